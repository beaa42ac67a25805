/*
 * Holds one thing to print and answers questions about its geometry, frame, background, image and
 * bookmarks. The rectangle, flags and frame style sit in the element itself, while its name, image
 * parameters, inner rectangles and children sit in a complement that may be absent. An element is
 * normally given a complement first, then filled from another element or from a report field,
 * because the filling steps skip complement values when there is none. Frame styles may be shared
 * between elements, so changes to borders or background go through one routine that makes a
 * private copy when needed. The state can also be written to a compact form and read back in the
 * same order.
 */
#include "report/model/printables/CPrnElement.h"

#include "print/interface/IFabriqueElementsDebord.h"

#include <new>

#include "foundation/host/MODEL.h"
#include "platform/vm/api/IMainModel.h"
#include "print/interface/IImpression.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"

#include "outputs/export/IInfoChampImpression.h"
#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "report/model/elements/CCommunExe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "report/model/printables/IInfoChampImpressionElement.h"
#include "report/model/printables/INoeudSignet.h"

namespace {

// Information of version 11 and above is made per element; older ones are shared.
constexpr int VERSION_INFO_CLONEE = 11;

// Borders by number: 1 top, 2 bottom, 3 left, 4 right.
constexpr int COTES[4] = {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_GAUCHE,
                          IStyleCadrePRN::COTE_DROIT};

}  // namespace

CPrnElement::CPrnElement() : m_pclStyleCadre(&PRN_rStyleCadreInvisible()) {}

// The information is dropped through AdopteInfoChampImpression so that its element side is told to
// forget this element before the pointer dies. The source is only cleared, not released: the
// element takes no reference on it anywhere.
CPrnElement::~CPrnElement() {
  __LibereComplement();
  AdopteInfoChampImpression(nullptr);
  m_pclSource = nullptr;
  if (m_pclStyleCadre != nullptr) m_pclStyleCadre->Release();
  delete m_pclSignets;
}

BOOL CPrnElement::bInit() {
  // an earlier complement goes with its children rather than leaking
  SetComplement(new CComplementBloc(u""));
  return 1;
}

// Ownership moves to the element without an AddRef. The old complement, with the children it
// holds, is released before the new one is stored, so the caller must pass a different object or
// null.
void CPrnElement::SetComplement(CComplementBloc* pclComplement) {
  __LibereComplement();
  m_pclComplement = pclComplement;
}

void CPrnElement::__LibereComplement() {
  if (m_pclComplement != nullptr) m_pclComplement->Release();
  m_pclComplement = nullptr;
}

// Relaxed order is enough here because the caller already holds a reference, so the element cannot
// disappear during the call.
uint32_t CPrnElement::AddRef() { return static_cast<uint32_t>(m_nReferences.fetch_add(1, std::memory_order_relaxed) + 1); }

uint32_t CPrnElement::Release() {
  // fetch_sub returns the value before the subtraction, hence the extra -1. Acquire-release order
  // makes the writes of other threads that released earlier visible to the thread that runs the
  // delete.
  const int32_t n = m_nReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (n == 0) {
    delete this;
    return 0;
  }
  return static_cast<uint32_t>(n);
}

// Makes this element a copy of another one, read through its interface alone. Children are not
// copied, and complement values pass across only when both sides have a complement, so call bInit
// first on a new element. The self test matters because the bookmark list is emptied before the
// source's bookmarks are read.
void CPrnElement::InitDepuis(IPrnElement* pclSource) {
  if (pclSource == nullptr || pclSource == this) return;
  pclSource->GetRect(&m_rect);
  m_nType = pclSource->nGetType();
  __SetDrapeau(DRAPEAU_VISIBLE, pclSource->bEstInsecable());
  m_pclSource = pclSource->pclGetObjetSource();

  CComplementBloc* pclAutre = pclSource->pclGetComplement();
  if (m_pclComplement != nullptr && pclAutre != nullptr) {
    m_pclComplement->m_nParametreA = pclSource->nGetParametreA();
    m_pclComplement->m_nParametreB = pclSource->nGetParametreB();
    m_nCleTri = 0;
    m_pclComplement->SetRectContenu(*pclSource->pGetRectContenu());
    m_pclComplement->SetRectZone(*pclSource->pGetRectZone());
    m_pclComplement->m_nIndiceDansParent = pclAutre->m_nIndiceDansParent;
    m_pclComplement->m_sTexte = pclAutre->m_sTexte;
    m_pclComplement->SetInterface(pclAutre->pclGetInterface());
    m_pclComplement->SetMemoImage(pclAutre->pclGetMemoImage());
    // Only bit 0 comes from the source; the other flags of this complement stay. With 6 here and 3
    // in the source, the result is (6 & ~1) | (3 & 1) = 7.
    m_pclComplement->m_nDrapeaux = (m_pclComplement->m_nDrapeaux & ~1u) | (pclAutre->m_nDrapeaux & 1u);
  }

  IInfoChampImpression* pclInfo = pclSource->pGetInfoChampImpression();
  if (pclInfo != nullptr) {
    IInfoChampImpressionElement* pclCote = PRN_pclGetInfoElement(pclInfo);
    IInfoChampImpression* pclClone = nullptr;
    // Version 11 or above with an element side asks for a clone bound to this element; version 10
    // shares the source's information. A refused clone also falls back to sharing. The clone
    // arrives with its reference and is adopted, whereas the shared object needs a reference added
    // by SetInfoChampImpression.
    if (pclInfo->nGetVersion() >= VERSION_INFO_CLONEE && pclCote != nullptr) pclClone = pclCote->pclClonePour(this);
    if (pclClone != nullptr) {
      AdopteInfoChampImpression(pclClone);
    } else {
      SetInfoChampImpression(pclInfo);
    }
  }

  __SetDrapeau(DRAPEAU_DUPLIQUE, pclSource->bEstDuplique());

  const int nSignets = pclSource->nGetNbSignets();
  if (nSignets > 0) {
    if (m_pclSignets == nullptr) m_pclSignets = new CTabSignet;
    m_pclSignets->LibereTout();
    for (int i = 0; i < nSignets; ++i) {
      INoeudSignet* pclNoeud = pclSource->pclGetSignet(i);  // comes with its reference
      if (pclNoeud != nullptr) m_pclSignets->Ajoute(pclNoeud);
    }
  } else {
    // A source without bookmarks leaves a null list rather than an empty one, which
    // bPeutEcrireForme relies on: it refuses an element as soon as the list exists.
    delete m_pclSignets;
    m_pclSignets = nullptr;
  }

  // The new style is obtained before the old one is released, in case both elements hold the same
  // object. The result comes with its own reference, so it is stored without an AddRef.
  IStyleCadrePRN* pclStyle = STYLECADRE_pclCreePourElement(pclSource->pGetStyleCadre(), 0);
  if (m_pclStyleCadre != nullptr) m_pclStyleCadre->Release();
  m_pclStyleCadre = pclStyle;

  __SetDrapeau(DRAPEAU_OPTION_BLOC, pclSource->bGetOptionBloc());
}

// --- frame ---------------------------------------------------------------------------------------------

namespace {

// Whether the counted object has no holder but the one asking.
template <typename T>
bool bSeulDetenteur(T* pcl) {
  pcl->AddRef();
  return pcl->Release() == 1;
}

}  // namespace

// Gives a style this element may write to. The invisible style is replaced by a new plain one
// without background, a style with other holders is replaced by a copy, and one held by this
// element alone is returned as it is. Null means the copy could not be made; the old style is then
// kept and the caller must give up its change.
IStyleCadrePRN* CPrnElement::__pclStyleModifiable() {
  if (m_pclStyleCadre == nullptr || PRN_bEstStyleCadreInvisible(m_pclStyleCadre)) {
    m_pclStyleCadre = new CStyleCadreSimple(COULEUR_SANS_FOND);
  } else if (!bSeulDetenteur(m_pclStyleCadre)) {
    // the field's style, or one shared with copies of this element: elements already handed to
    // the page writer still draw with it, so this element changes a copy of its own
    IStyleCadrePRN* pclCopie = PRN_pclCopieStyleCadre(m_pclStyleCadre);
    if (pclCopie == nullptr) return nullptr;
    m_pclStyleCadre->Release();
    m_pclStyleCadre = pclCopie;
  }
  return m_pclStyleCadre;
}

// Bits 0 to 3 of the mask stand for top, bottom, left and right, in the order of COTES, and higher
// bits are ignored. Mask 5 therefore shows top and left and hides the other two. The shortcut for
// an unchanged mask does not apply to the invisible style, so even mask 0 gives such an element
// its own style.
void CPrnElement::SetBorduresVisibles(int nMasque) {
  if (!PRN_bEstStyleCadreInvisible(m_pclStyleCadre) && (nMasque & 0xF) == nGetBorduresVisibles()) return;
  // the shared style draws nothing: an element asking for borders gets a style of its own
  IStyleCadrePRN* pclStyle = __pclStyleModifiable();
  if (pclStyle == nullptr) return;
  for (int i = 0; i < 4; ++i) {
    STTraitCadre* pst = pclStyle->pGetTrait9(COTES[i]);
    if (pst != nullptr) pst->bVisible = (nMasque >> i) & 1;
  }
}

// Builds the same mask that SetBorduresVisibles takes: visible top and right sides give 1 | 8 = 9.
// A side the style does not describe counts as hidden.
int CPrnElement::nGetBorduresVisibles() {
  int nMasque = 0;
  for (int i = 0; i < 4; ++i) {
    const STTraitCadre* pst = m_pclStyleCadre->pGetTrait9(COTES[i]);
    if (pst != nullptr && pst->bVisible != 0) nMasque |= 1 << i;
  }
  return nMasque;
}

BOOL CPrnElement::bBordure1Visible() { return (nGetBorduresVisibles() & 1) != 0; }
BOOL CPrnElement::bBordure2Visible() { return (nGetBorduresVisibles() & 2) != 0; }
BOOL CPrnElement::bBordure3Visible() { return (nGetBorduresVisibles() & 4) != 0; }
BOOL CPrnElement::bBordure4Visible() { return (nGetBorduresVisibles() & 8) != 0; }

// The top side answers for the whole frame here, as it does for the colour and line style below.
// Without a top line the answers are 0.0, 0 and 1.
double CPrnElement::dGetEpaisseurBordure() {
  const STTraitCadre* pst = m_pclStyleCadre->pGetTrait9(COTES[0]);
  return pst != nullptr ? pst->dEpaisseur : 0.0;
}

uint32_t CPrnElement::nGetCouleurTraitBordure() {
  const STTraitCadre* pst = m_pclStyleCadre->pGetTrait9(COTES[0]);
  return pst != nullptr ? pst->nCouleur : 0;
}

int CPrnElement::nGetStyleTraitBordure() {
  const STTraitCadre* pst = m_pclStyleCadre->pGetTrait9(COTES[0]);
  return pst != nullptr ? pst->nStyle : 1;
}

uint32_t CPrnElement::nGetCouleurFond() {
  const STFondCadre* pst = m_pclStyleCadre->pGetCouleurFond2();
  return pst != nullptr ? pst->nCouleur : COULEUR_SANS_FOND;
}

BOOL CPrnElement::bFondTransparent() { return STYLECADRE_bFondTransparent(nGetCouleurFond()); }

void CPrnElement::EffaceFond(BOOL b) {
  if (b && !bFondTransparent()) SetCouleurFond(COULEUR_SANS_FOND);
}

// Both early returns avoid needless allocation: the invisible style already has no background, and
// an equal colour changes nothing. The style must be fetched through __pclStyleModifiable before
// writing, or the new colour would also appear on other elements that share it.
void CPrnElement::SetCouleurFond(uint32_t nCouleur) {
  if (PRN_bEstStyleCadreInvisible(m_pclStyleCadre) && STYLECADRE_bFondTransparent(nCouleur)) return;
  // an unchanged colour costs no copy of a shared style
  if (nGetCouleurFond() == nCouleur) return;
  IStyleCadrePRN* pclStyle = __pclStyleModifiable();
  STFondCadre* pst = pclStyle != nullptr ? pclStyle->pGetCouleurFond2() : nullptr;
  if (pst != nullptr) pst->nCouleur = nCouleur;
}

double CPrnElement::dGetRayonCoinX() {
  const STCoinCadre* pst = m_pclStyleCadre->pGetDescripteurB1();
  return pst != nullptr ? pst->dTaille1 : 0.0;
}

double CPrnElement::dGetRayonCoinY() {
  const STCoinCadre* pst = m_pclStyleCadre->pGetDescripteurB1();
  return pst != nullptr ? pst->dTaille2 : 0.0;
}

// A chart is transparent when its background is, or when the model service reports a partial
// shape. Any other type needs both a transparent background and an information whose element side
// sets its image indicator, so an element without information answers 0 even with no background.
BOOL CPrnElement::bEstTransparent() {
  if (m_nType == eCHAMP_GRAPHE_PRN) return bFondTransparent() || bFormePartielleSelonModele();
  if (!bFondTransparent() || m_pclInfo == nullptr) return 0;
  IInfoChampImpressionElement* pclCote = m_pclInfoElement;
  return pclCote != nullptr && pclCote->bIndicateurImage();
}

bool CPrnElement::bFormePartielleSelonModele() const {
  // the model knows the chart by its frame style; no service counts as a full shape
  IServiceModele* pclService = MODEL_pclGetServiceModele(nullptr);
  if (pclService == nullptr) return false;
  // The address of the frame style serves as the key, so replacing the style, for instance by a
  // private copy, also changes what the service is asked about.
  const bool bPartielle = pclService->bFormePartielle(reinterpret_cast<uintptr_t>(m_pclStyleCadre)) != 0;
  pclService->Release();
  return bPartielle;
}

// The new style gains its reference before the old one loses its own, so passing the style already
// held cannot destroy it. Null selects the shared invisible style.
void CPrnElement::SetStyleCadre(IStyleCadrePRN* pclStyle) {
  if (pclStyle == nullptr) pclStyle = &PRN_rStyleCadreInvisible();
  pclStyle->AddRef();
  if (m_pclStyleCadre != nullptr) m_pclStyleCadre->Release();
  m_pclStyleCadre = pclStyle;
}

// Takes over the look but leaves this element's own rectangle, type, flags, source and information
// alone. The last four values go through the setters so that an image information already attached
// here learns the new display mode and zone.
void CPrnElement::CopieCadreDepuis(IPrnElement* pclAutre) {
  if (pclAutre == nullptr || pclAutre == this) return;
  IStyleCadrePRN* pclStyle = STYLECADRE_pclCreePourElement(pclAutre->pGetStyleCadre(), 0);
  if (m_pclStyleCadre != nullptr) m_pclStyleCadre->Release();
  m_pclStyleCadre = pclStyle;
  CComplementBloc* pclComplementAutre = pclAutre->pclGetComplement();
  if (pclComplementAutre != nullptr && m_pclComplement != nullptr) {
    m_pclComplement->m_sTexte = pclComplementAutre->m_sTexte;
    m_pclComplement->SetInterface(pclComplementAutre->pclGetInterface());
    m_pclComplement->SetMemoImage(pclComplementAutre->pclGetMemoImage());
  }
  SetParametreA(pclAutre->nGetParametreA());
  SetParametreB(pclAutre->nGetParametreB());
  SetRectZone(pclAutre->pGetRectZone());
  SetRectContenu(pclAutre->pGetRectContenu());
}

// --- rectangles, complement, information ---------------------------------------------------------------

void CPrnElement::SetRect(const CRectBloc* pRect) {
  if (pRect == nullptr) return;
  m_rect = *pRect;
  IInfoChampImpressionElement* pclCote = m_pclInfoElement;
  // The information keeps its own inner rectangle, so it has to be told of each new position set
  // here.
  if (pclCote != nullptr) pclCote->SetRectInterieur(m_rect, 0);
}

void CPrnElement::SetInsecable(BOOL b) { __SetDrapeau(DRAPEAU_VISIBLE, b & 1); }

void CPrnElement::GetDonneeImage(CTString& clFichier) {
  IInfoChampImpression_Image* pclImage = PRN_pclGetImage(m_pclInfo);
  if (pclImage == nullptr) {
    clFichier.Vide();
    return;
  }
  pclImage->GetNomFichier(clFichier);
}

// Without a complement the rectangle reads stand for the element's own, as the engine's bare
// elements answer.
void CPrnElement::GetRectContenu(CRectBloc* pRect) { *pRect = *pGetRectContenu(); }
CRectBloc* CPrnElement::pGetRectContenu() { return m_pclComplement != nullptr ? m_pclComplement->pGetRectContenu() : &m_rect; }
CRectBloc* CPrnElement::pGetRectZone() { return m_pclComplement != nullptr ? m_pclComplement->pGetRectZone() : &m_rect; }

// The children live in the complement, so an element without one has no list at all and callers
// must expect null.
CTabPrnElements* CPrnElement::pclGetListeElements() {
  return m_pclComplement != nullptr ? &m_pclComplement->tabGetElements() : nullptr;
}

void CPrnElement::SetTexteComplement(const WCHAR* pszTexte) {
  if (m_pclComplement != nullptr) m_pclComplement->m_sTexte = CXYStringW(pszTexte);
  IInfoChampImpression_Image* pclImage = PRN_pclGetImage(m_pclInfo);
  if (pclImage != nullptr) pclImage->SetNomFichier(pszTexte);
}

void CPrnElement::SetParametreA(int n) {
  if (m_pclComplement != nullptr) m_pclComplement->m_nParametreA = n;
}

// The value is kept twice, in the complement for reading back and in the image information as its
// display mode. Without a complement the image is still told, but nGetParametreB answers 0.
void CPrnElement::SetParametreB(int n) {
  if (m_pclComplement != nullptr) m_pclComplement->m_nParametreB = n;
  IInfoChampImpression_Image* pclImage = PRN_pclGetImage(m_pclInfo);
  if (pclImage != nullptr) pclImage->SetModeAffichage(n);
}

int CPrnElement::nGetParametreA() { return m_pclComplement != nullptr ? m_pclComplement->m_nParametreA : 0; }
int CPrnElement::nGetParametreB() { return m_pclComplement != nullptr ? m_pclComplement->m_nParametreB : 0; }
int CPrnElement::nGetIndiceDansParent() { return m_pclComplement != nullptr ? m_pclComplement->m_nIndiceDansParent : -1; }

void CPrnElement::SetRectContenu(const CRectBloc* pRect) {
  if (m_pclComplement != nullptr && pRect != nullptr) m_pclComplement->SetRectContenu(*pRect);
}

void CPrnElement::SetRectZone(const CRectBloc* pRect) {
  if (m_pclComplement == nullptr || pRect == nullptr) return;
  const CRectBloc rect = *pRect;  // the rectangle may be this complement's own
  m_pclComplement->SetRectZone(rect);
  IInfoChampImpression_Image* pclImage = PRN_pclGetImage(m_pclInfo);
  if (pclImage != nullptr) {
    // The image takes its edges as top, bottom, left, right.
    const double ad[4] = {rect.dHaut, rect.dBas, rect.dGauche, rect.dDroite};
    pclImage->SetRect(ad);
  }
}

// Appends a fresh copy of each non-null element to this one's children. bInit must come before
// InitDepuis, otherwise the copy would have no complement to receive the name, parameters and
// inner rectangles. The copies are shallow, since InitDepuis leaves children out, and their first
// reference is left to the list. The result is 1 even when nothing could be added.
int CPrnElement::AjouteCopies(const CTabPrnElements* pclListe) {
  CTabPrnElements* pclEnfants = pclGetListeElements();
  if (pclListe == nullptr || pclEnfants == nullptr) return 1;
  for (int i = 0; i < pclListe->nGetNombre(); ++i) {
    IPrnElement* pclModele = (*pclListe)[i];
    if (pclModele == nullptr) continue;
    CPrnChamp* pclCopie = new CPrnChamp;
    pclCopie->bInit();
    pclCopie->InitDepuis(pclModele);
    pclEnfants->Ajoute(pclCopie);
  }
  return 1;
}

void CPrnElement::TrieElements(BOOL bParPosition) {
  if (m_pclComplement != nullptr) m_pclComplement->TrieElements(bParPosition);
}

// Sheds the heavy parts of an element that others may still hold. Afterwards the inner rectangle
// reads fall back to m_rect, the parameters to 0 and the index in the parent to -1. The
// information stays if PRN_bInfoEncoreUtile says it is still of use.
void CPrnElement::Detache() {
  __LibereComplement();
  if (m_pclInfo != nullptr && !PRN_bInfoEncoreUtile(m_pclInfo, m_pclInfoElement)) {
    m_pclInfo->Release();
    m_pclInfo = nullptr;
    m_pclInfoElement = nullptr;
  }
}

void CPrnElement::SetInfoChampImpression(IInfoChampImpression* pclInfo) {
  if (pclInfo == m_pclInfo) return;
  if (pclInfo != nullptr) pclInfo->AddRef();
  AdopteInfoChampImpression(pclInfo);
}

// The cached element side must always change together with m_pclInfo, which is why both are
// replaced here. The old information is told to forget this element before its reference is
// dropped, because that release may destroy it. Null simply detaches the current information.
void CPrnElement::AdopteInfoChampImpression(IInfoChampImpression* pclInfo) {
  IInfoChampImpression* pclAncienne = m_pclInfo;
  IInfoChampImpressionElement* pclAncienCote = m_pclInfoElement;
  m_pclInfo = pclInfo;
  m_pclInfoElement = PRN_pclGetInfoElement(pclInfo);
  if (pclAncienne == nullptr) return;
  if (pclAncienCote != nullptr) pclAncienCote->OublieElement(this);
  pclAncienne->Release();
}

intptr_t CPrnElement::pclGetObjetPredefini() {
  IInfoChampImpressionElement* pclCote = m_pclInfoElement;
  return pclCote != nullptr ? pclCote->nGetObjetPredefini() : 0;
}

// --- bookmarks, names, shared empties ------------------------------------------------------------------

int CPrnElement::nGetNbSignets() { return m_pclSignets != nullptr ? m_pclSignets->nGetNombre() : 0; }

INoeudSignet* CPrnElement::pclGetSignet(int i) {
  if (m_pclSignets == nullptr || i < 0 || i >= m_pclSignets->nGetNombre()) return nullptr;
  INoeudSignet* pclNoeud = (*m_pclSignets)[i];
  if (pclNoeud != nullptr) pclNoeud->AddRef();
  return pclNoeud;
}

// Null and empty differ: null leaves the existing bookmarks in place, while an empty list deletes
// them. The copy has to be made before the waiting list is emptied, and emptying it keeps the next
// element from receiving the same bookmarks.
void CPrnElement::RecupereSignetsEnAttente(CTTableauPtr_vRelease<INoeudSignet>* pclEnAttente) {
  if (pclEnAttente == nullptr) return;  // no report printer
  if (pclEnAttente->nGetNombre() == 0) {
    delete m_pclSignets;
    m_pclSignets = nullptr;
    return;
  }
  if (m_pclSignets == nullptr) m_pclSignets = new CTabSignet;
  m_pclSignets->CopieDe(*pclEnAttente);
  pclEnAttente->LibereTout();
}

void CPrnElement::GetNomCompletSource(CXYString<WCHAR>& clNom) {
  if (m_pclSource == nullptr) {
    clNom = CXYString<WCHAR>();
    return;
  }
  CTString sNom;
  m_pclSource->GetNomComplet(sNom);
  clNom = CXYString<WCHAR>(sNom.pszGetTexte());
}

// The address of one static object goes to every caller, so writing through it would change the
// text seen by other elements that use this version.
CXYString<WCHAR>* CPrnElement::pGetTexteFormate() {
  static CXYString<WCHAR> s_sVide;
  return &s_sVide;
}

CContenuHTML* CPrnElement::pclGetContenuHTML() {
  // the shared empty content, never destroyed and off the heap, as the invisible frame style
  alignas(CContenuHTML) static unsigned char s_abVide[sizeof(CContenuHTML)];
  static CContenuHTML* const s_pclVide = new (s_abVide) CContenuHTML;
  return s_pclVide;
}

namespace {

// The image kind of a frame drawn from a field when the report asks for its second image form.
constexpr int IMAGE_SECONDE_FORME = 5;

// The report's own flag decides first; the printer option is consulted only when that flag is off.
// A field without a report, or a report without a printer, answers false.
bool bSecondeFormeImage(const CChampExe& clChamp) {
  CEtatExe* pclEtat = clChamp.pclGetEtat();
  if (pclEtat == nullptr) return false;
  if (pclEtat->bSecondeImage) return true;
  IImpression* pclImpression = pclEtat->pclImpression != nullptr ? pclEtat->pclImpression->pclGetInterfaceImpression() : nullptr;
  return pclImpression != nullptr && pclImpression->bOptionPDF40() != 0;
}

}  // namespace

// Fills frame, text, image, inner rectangles and background from a report field. The style has to
// be set first because the background colour is written into it at the end, through
// SetCouleurFond, which copies a style other holders still use. Complement values are skipped when
// there is no complement.
void CPrnElement::InitCadreDepuisChamp(CChampExe* pclChamp, BOOL bAlterne) {
  if (pclChamp == nullptr) return;
  // a field of its own colour and no override keeps its frame's background even when it has none
  const bool bCouleurPropre = pclChamp->m_nModeCouleur == CChampExe::MODE_COULEUR_PROPRE;
  const bool bTransparent = pclChamp->m_bFondTransparent != 0;
  const BOOL bGarde = bTransparent && !(bCouleurPropre && pclChamp->m_bCouleurForcee == 0) ? FALSE : TRUE;
  IStyleCadrePRN* pclStyle = STYLECADRE_pclCreePourElement(pclChamp->pclGetStyleCadre(), bGarde);
  SetStyleCadre(pclStyle);
  // SetStyleCadre took a reference of its own, so the one received at creation is given back.
  if (pclStyle != nullptr) pclStyle->Release();
  SetTexteComplement(pclChamp->sGetTexte().pszGetTexte());
  // the image value the field holds for this record (an image field bound to a picture item)
  if (m_pclComplement != nullptr) m_pclComplement->SetMemoImage(pclChamp->pclGetImage());
  const STRectElement& z = pclChamp->rectGetZone();
  const CRectBloc rectZone{z.dHaut, z.dBas, z.dGauche, z.dDroite};
  SetRectZone(&rectZone);
  const STRectElement& c = pclChamp->rectGetContenu();
  const CRectBloc rectContenu{c.dHaut, c.dBas, c.dGauche, c.dDroite};
  SetRectContenu(&rectContenu);
  // The second image form overrides the field's own kind of image source.
  SetParametreA(bSecondeFormeImage(*pclChamp) ? IMAGE_SECONDE_FORME : static_cast<int>(pclChamp->nGetTypeSourceImage()));
  SetParametreB(static_cast<int>(pclChamp->nGetModeAffichageImage()));
  if (bAlterne != 0 && bCouleurPropre) {
    // alternate records: the field's own colour, none when it is overridden
    SetCouleurFond(pclChamp->m_bCouleurForcee == 0 ? pclChamp->m_nCouleurPropre : COULEUR_SANS_FOND);
  } else if (!bTransparent) {
    SetCouleurFond(pclChamp->m_nCouleurFond);
  } else if (!PRN_bEstStyleCadreInvisible(m_pclStyleCadre)) {
    SetCouleurFond(COULEUR_SANS_FOND);
  }
}

// --- compact form ----------------------------------------------------------------------------------

size_t CPrnElement::nTailleMemoire() {
  size_t n = sizeof(CPrnChamp);
  if (m_pclComplement != nullptr) n += m_pclComplement->nTailleMemoire();
  if (m_pclStyleCadre != nullptr && !PRN_bEstStyleCadreInvisible(m_pclStyleCadre)) n += sizeof(CStyleCadreSimple);
  // an information of a field or a block with its key and value
  if (m_pclInfo != nullptr) n += 256;
  return n;
}

// Even an empty bookmark list blocks writing. An information must have an element side that can
// follow the element, and no other holder. The frame style may be shared, because the form takes a
// reference on it.
bool CPrnElement::bPeutEcrireForme() {
  if (m_nReferences.load() != 1 || m_pclSignets != nullptr) return false;
  if (m_pclComplement != nullptr && !m_pclComplement->bPeutEcrireForme()) return false;
  if (m_pclInfo == nullptr) return true;
  IInfoChampImpressionElement* pclCote = m_pclInfoElement;
  return pclCote != nullptr && pclCote->bSuitElement() && bSeulDetenteur(m_pclInfo);
}

// The order of the writes is the format: bLitForme reads the same sequence, and derived classes
// append after it. The style gets an extra reference on behalf of the form, whereas the source is
// written as a bare pointer because the element only borrows it.
void CPrnElement::EcritForme(CFormeEcrite& clForme) {
  CComplementBloc::EcritForme(m_pclComplement, clForme);
  clForme.Ecrit(m_nDrapeaux);
  clForme.Ecrit(m_rect);
  clForme.Ecrit(m_nType);
  clForme.Ecrit(m_nCleTri);
  clForme.EcritPointeur(m_pclSource);
  PRN_EcritFormeInfo(m_pclInfo, m_pclInfoElement, clForme);
  if (m_pclStyleCadre != nullptr) m_pclStyleCadre->AddRef();
  clForme.EcritPointeur(m_pclStyleCadre);
}

// Reads in exactly the order EcritForme wrote. On failure, the parts already installed stay with
// the element and are released by its destructor, so a false result leaves an incomplete element
// that can still be destroyed.
bool CPrnElement::bLitForme(CFormeLue& clForme) {
  CComplementBloc* pclComplement = nullptr;
  if (!CComplementBloc::bLitForme(clForme, pclComplement, pclReserveRelecture())) return false;
  SetComplement(pclComplement);
  IInfoChampImpression* pclInfo = nullptr;
  IStyleCadrePRN* pclStyle = nullptr;
  if (!clForme.bLitSuite(m_nDrapeaux, m_rect, m_nType, m_nCleTri) || !clForme.bLitPointeur(m_pclSource) ||
      !PRN_bLitFormeInfo(clForme, pclInfo))
    return false;
  // the element holds the information made from the form even when the rest is cut short
  AdopteInfoChampImpression(pclInfo);
  // Possible only after the adoption, which is what finds the element side of the information just
  // read.
  if (m_pclInfoElement != nullptr) m_pclInfoElement->RelieElement(this);
  if (!clForme.bLitPointeur(pclStyle)) return false;
  // The current style is dropped only once another has been read, so a form cut short leaves the
  // element with its earlier style. The reference taken by EcritForme passes to the element, hence
  // no AddRef.
  if (m_pclStyleCadre != nullptr) m_pclStyleCadre->Release();
  m_pclStyleCadre = pclStyle;
  return true;
}
