/*
 * Keeps the state of one printed field, copies it from another element and moves it to and from a
 * compact form. Barcode parameters and HTML content belong to the field alone and are deleted with
 * it, while the action interface and the RTF rendering are counted objects on which it holds one
 * reference each. A field that has either of the first two refuses the compact form, which has no
 * place for them. Writing and reading follow one fixed order, base element first, so a change to
 * one must be made in the other.
 */
#include "report/model/printables/CPrnChamp.h"

#include "print/interface/IFabriqueElementsDebord.h"

#include <cmath>

#include "platform/vm/api/IAddRefRelease.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "report/model/printables/IInfoChampImpressionElement.h"

CPrnChamp::~CPrnChamp() {
  if (m_pclInterfaceAction != nullptr) m_pclInterfaceAction->Release();
  // Setting null releases the reference held.
  SetContenuRTF(nullptr);
  delete m_pclContenuHTML;
  delete m_pclParamCodeBarre;
}

void CPrnChamp::SetInterfaceAction(IAddRefRelease* pclInterface) {
  // The new reference is taken before the old one is dropped: if the same object is set again and
  // this field holds its last reference, the reverse order would destroy it.
  if (pclInterface != nullptr) pclInterface->AddRef();
  if (m_pclInterfaceAction != nullptr) m_pclInterfaceAction->Release();
  m_pclInterfaceAction = pclInterface;
}

void CPrnChamp::SetContenuRTF(IAddRefRelease* pclRendu) {
  // Same order as for the action interface, for the same reason.
  if (pclRendu != nullptr) pclRendu->AddRef();
  if (m_pclContenuRTF != nullptr) m_pclContenuRTF->Release();
  m_pclContenuRTF = pclRendu;
}

CParamCodeBarre* CPrnChamp::pclGetParamCodeBarreCree() {
  // Once made, the object stays until the field is destroyed or InitDepuis drops it, and meanwhile
  // bPeutEcrireForme answers false.
  if (m_pclParamCodeBarre == nullptr) m_pclParamCodeBarre = new CParamCodeBarre;
  return m_pclParamCodeBarre;
}

CContenuHTML* CPrnChamp::pclGetContenuHTMLCree() {
  if (m_pclContenuHTML == nullptr) m_pclContenuHTML = new CContenuHTML;
  return m_pclContenuHTML;
}

CContenuHTML* CPrnChamp::pclGetContenuHTML() {
  // The field's own content comes first; without one the base element answers.
  return m_pclContenuHTML != nullptr ? m_pclContenuHTML : CPrnElement::pclGetContenuHTML();
}

void CPrnChamp::SetTexteHTML(const CXYString<WCHAR>& sTexte) {
  // Creates nothing: pclGetContenuHTMLCree must have been called before for the text to be kept.
  if (m_pclContenuHTML == nullptr) return;
  CXYStringA sTexteA;
  sTexteA.SetUTF8DepuisUnicode(sTexte);
  // Both versions, UTF-8 and wide, are set in one call so that they hold the same text.
  m_pclContenuHTML->SetTextes(sTexteA.pGetBuffer(), sTexte.pGetBuffer());
}

int CPrnChamp::nGetParametreImage() {
  IInfoChampImpression_Image* pclImage = PRN_pclGetImage(m_pclInfo);
  // A yes or no answer: 1 when the print information has an image side with an image object,
  // otherwise 0.
  return pclImage != nullptr && pclImage->pclGetObjetImage() != nullptr ? 1 : 0;
}

double CPrnChamp::dGetMillieme1() {
  IInfoChampImpressionElement* pclCote = m_pclInfoElement;
  int32_t n1 = 0, n2 = 0;
  // An indentation given by the print information wins over the stored pair. Dividing by 1000.0
  // keeps the fraction: 1250 gives 1.25.
  if (pclCote != nullptr && pclCote->bGetRetrait(&n1, &n2)) return n1 / 1000.0;
  return m_nMillieme1 / 1000.0;
}

double CPrnChamp::dGetMillieme2() {
  IInfoChampImpressionElement* pclCote = m_pclInfoElement;
  int32_t n1 = 0, n2 = 0;
  // The call fills both values at once; this method returns the second.
  if (pclCote != nullptr && pclCote->bGetRetrait(&n1, &n2)) return n2 / 1000.0;
  return m_nMillieme2 / 1000.0;
}

void CPrnChamp::InitDepuis(IPrnElement* pclSource) {
  if (pclSource == nullptr || pclSource == this) return;
  CPrnElement::InitDepuis(pclSource);
  const CXYString<WCHAR>* psTexteFormate = pclSource->pGetTexteFormate();
  // A source without formatted text empties this one, so nothing of the earlier value remains.
  m_sTexteFormate = psTexteFormate != nullptr ? *psTexteFormate : CXYString<WCHAR>();
  SetHauteurVariable(pclSource->bHauteurVariable());
  m_nPolice = pclSource->nGetPolice();
  m_nCadrageHorizontal = pclSource->nGetCadrageHorizontal();
  m_nCadrageVertical = pclSource->nGetCadrageVertical();
  // Goes through the setter: a displayed value that was borrowing the old text gets its own copy
  // before the text changes.
  SetTexte(pclSource->pszGetTexte());
  SetAfficheNbPages(pclSource->bAfficheNbPages());
  m_nParamChamp1 = pclSource->nGetParamChamp1();
  m_nOptionChamp3 = pclSource->nGetOptionChamp3();
  m_sTexteAnnexe1.Set(pclSource->pszGetTexteAnnexe1());
  m_sTexteAnnexe2.Set(pclSource->pszGetTexteAnnexe2());
  m_nOptionChamp1 = pclSource->nGetOptionChamp1();
  m_nOptionChamp2 = pclSource->nGetOptionChamp2();
  SetDrapeauChamp(CHAMP_ACTIF, pclSource->bEstActif());

  // a report-side field's action interface is a counted one; other elements give none
  SetInterfaceAction(pclSource->bEstChamp() ? static_cast<IAddRefRelease*>(pclSource->pGetInterfaceAction()) : nullptr);

  SetDrapeauChamp(CHAMP_INDICATEUR3, pclSource->bGetIndicateurChamp3());
  m_nTypeValeur = pclSource->nGetTypeValeur();
  m_nTypeValeur2 = pclSource->nGetTypeValeur2();
  m_nParamChamp2 = pclSource->nGetParamChamp2();
  SetOptionTexte(pclSource->nGetOptionTexte());
  m_nCleTri = pclSource->nGetCleTri();

  CParamCodeBarre* pclCodeBarre = pclSource->pclGetParamCodeBarre();
  // A source without parameters removes this field's own; otherwise the contents are copied into
  // an object of its own, since each field deletes the one it holds and sharing would delete it
  // twice.
  if (pclCodeBarre == nullptr) {
    delete m_pclParamCodeBarre;
    m_pclParamCodeBarre = nullptr;
  } else if (pclCodeBarre != m_pclParamCodeBarre) {
    pclGetParamCodeBarreCree()->vCopieDe(pclCodeBarre);
  }

  CContenuHTML* pclHTML = pclSource->pclGetContenuHTML();
  // An HTML content with an empty text counts as none, so the field does not keep an object for
  // nothing.
  if (pclHTML == nullptr || pclHTML->bTexteAVide()) {
    delete m_pclContenuHTML;
    m_pclContenuHTML = nullptr;
  } else if (pclHTML != m_pclContenuHTML) {
    pclGetContenuHTMLCree()->SetTextes(pclHTML->pszGetTexteA(), pclHTML->pszGetTexteW());
  }

  // The rendering is shared, not copied: the setter adds this field's reference.
  SetContenuRTF(pclSource->pclGetContenuRTF());
  SetDrapeauChamp(CHAMP_INDICATEUR6, pclSource->bGetIndicateurChamp6());
  // Back from units to thousandths, cut toward zero: 12.5 is stored as 12500. If the source took
  // its pair from its print information, that is the value stored here.
  m_nMillieme1 = static_cast<int32_t>(std::trunc(pclSource->dGetMillieme1() * 1000.0));
  m_nMillieme2 = static_cast<int32_t>(std::trunc(pclSource->dGetMillieme2() * 1000.0));
  SetDrapeauChamp(CHAMP_INDICATEUR7, pclSource->bGetIndicateurChamp7());
}

// --- compact form ----------------------------------------------------------------------------------

size_t CPrnChamp::nTailleMemoire() {
  // each text: its units, its zero and the heap's own word or two
  const auto nTexte = [](const CTString& s) { return s.bEstVide() ? 0 : size_t(s.nLongueur() + 1) * sizeof(WCHAR) + 16; };
  // An estimate: a text of 9 units counts (9 + 1) * 2 + 16 = 36 bytes, an empty one nothing. A
  // displayed value borrowed from the text is therefore not counted twice.
  return CPrnElement::nTailleMemoire() + nTexte(m_sTexte) + nTexte(m_sTexteAnnexe1) + nTexte(m_sTexteAnnexe2) +
         nTexte(m_sValeurBrute) + nTexte(m_sValeurAffichee) + nTexte(m_sTexteHTML) + m_sTexteFormate.nGetCapacite();
}

bool CPrnChamp::bPeutEcrireForme() {
  // The factory asks this before it writes anything; a refusal leaves the element as it is.
  return m_pclParamCodeBarre == nullptr && m_pclContenuHTML == nullptr && CPrnElement::bPeutEcrireForme();
}

void CPrnChamp::EcritForme(CFormeEcrite& clForme) {
  CPrnElement::EcritForme(clForme);
  // These thirteen values are read back by bLitForme in exactly this order.
  clForme.Ecrit(m_nDrapeauxChamp);
  clForme.Ecrit(m_nPolice);
  clForme.Ecrit(m_nCadrageVertical);
  clForme.Ecrit(m_nCadrageHorizontal);
  clForme.Ecrit(m_nOptionChamp1);
  clForme.Ecrit(m_nOptionChamp2);
  clForme.Ecrit(m_nTypeValeur);
  clForme.Ecrit(m_nTypeValeur2);
  clForme.Ecrit(m_nOptionChamp3);
  clForme.Ecrit(m_nParamChamp2);
  clForme.Ecrit(m_nParamChamp1);
  clForme.Ecrit(m_nMillieme1);
  clForme.Ecrit(m_nMillieme2);
  // The displayed value is taken through its getter, so a borrowed one is written out in full.
  for (const WCHAR* psz : {m_sTexte.pszGetTexte(), m_sTexteAnnexe1.pszGetTexte(), m_sTexteAnnexe2.pszGetTexte(),
                           m_sValeurBrute.pszGetTexte(), pszGetValeurAffichee(), m_sTexteHTML.pszGetTexte()})
    clForme.EcritTexte(psz);
  clForme.EcritTexte(m_sTexteFormate);
  for (IAddRefRelease* pcl : {m_pclInterfaceAction, m_pclContenuRTF}) {
    // The form holds a reference of its own, so the object stays alive even if this field is
    // destroyed before the form is read back.
    if (pcl != nullptr) pcl->AddRef();
    clForme.EcritPointeur(pcl);
  }
}

bool CPrnChamp::bLitForme(CFormeLue& clForme) {
  if (!CPrnElement::bLitForme(clForme)) return false;
  bool bOk = clForme.bLitSuite(m_nDrapeauxChamp, m_nPolice, m_nCadrageVertical, m_nCadrageHorizontal, m_nOptionChamp1,
                               m_nOptionChamp2, m_nTypeValeur, m_nTypeValeur2, m_nOptionChamp3, m_nParamChamp2,
                               m_nParamChamp1, m_nMillieme1, m_nMillieme2);
  // The form carries the displayed value as a separate text, so the field read back must not
  // borrow it from m_sTexte.
  m_bAfficheeEstTexte = false;
  // After the first failure nothing more is read, and the method ends by answering false.
  for (CTString* ps : {&m_sTexte, &m_sTexteAnnexe1, &m_sTexteAnnexe2, &m_sValeurBrute, &m_sValeurAffichee, &m_sTexteHTML})
    bOk = bOk && clForme.bLitTexte(*ps);
  bOk = bOk && clForme.bLitTexte(m_sTexteFormate);
  // the field takes over the form's references
  IAddRefRelease* apcl[2] = {nullptr, nullptr};
  // Read into locals, so the field's present objects are not released until the whole form has
  // been read.
  bOk = bOk && clForme.bLitPointeur(apcl[0]) && clForme.bLitPointeur(apcl[1]);
  if (!bOk) return false;
  if (m_pclInterfaceAction != nullptr) m_pclInterfaceAction->Release();
  // Assigned directly: SetInterfaceAction would add a second reference to the one the form already
  // gives.
  m_pclInterfaceAction = apcl[0];
  if (m_pclContenuRTF != nullptr) m_pclContenuRTF->Release();
  m_pclContenuRTF = apcl[1];
  return true;
}
