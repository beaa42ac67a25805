#include "report/printing/informations/CInfoChampImpression_Saisie.h"

#include <memory>
#include <string>

#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/masks/CMasqueNumerique.h"
#include "foundation/text/TXT.h"
#include "foundation/strings/CXYString.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "outputs/justification/JUST.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/IInfoLangueHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"
#include "report/printing/printers/MASQUEHote.h"

CInfoChampImpression_Saisie::CInfoChampImpression_Saisie(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs)
    : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs) {
  if (pclChamp == nullptr) return;
  m_pclChamp = pclChamp;
  m_pclChamp->AddRef();
  if (IVM* pclVM = pclChamp->pclGetVM()) m_pclLangue = pclVM->pclGetInfoLangue();
  {
    CAny clMasque(pclChamp->m_clMasque);
    const WCHAR* psz = nullptr;
    if (!VALEUR_bEchec(clMasque.nGetPtrTexteW(&psz, 0)) && psz != nullptr) m_sMasque.Set(psz);
  }
  // the printed value is the input's text
  m_clValeur.SetTexteWN(pclChamp->m_sSaisieTexte.pszGetTexte());
  m_nLongueurMax = pclChamp->m_nLongueurMax;
  m_sTexteCourant.Set(pclChamp->pszGetTexteCourant());
  m_nCouleurPolice = pclChamp->m_nSaisieCouleur;
  m_nCouleurFond = pclChamp->m_nSaisieCouleurFond;
  m_stPolice = pclChamp->m_stSaisiePolice;
  m_bOptionTexte = pclChamp->bOptionTexteActive() ? 1 : 0;
  CEtatExe* pclEtat = pclChamp->pclGetEtat();
  if (pclEtat != nullptr && pclEtat->pclImpression != nullptr)
    m_nIdPolice = pclEtat->pclImpression->nAjoutePolice(m_stPolice, m_nCouleurPolice, 0);
  const double dX = pclChamp->m_bMargesPropres != 0 ? pclChamp->m_dMargeHorizontale
                    : pclEtat != nullptr        ? pclEtat->dMargeInterneHorizontale
                                                : 0.0;
  const double dY = pclChamp->m_bMargesPropres != 0 ? pclChamp->m_dMargeVerticale
                    : pclEtat != nullptr        ? pclEtat->dMargeInterneVerticale
                                                : 0.0;
  m_nDecalageX = static_cast<int32_t>(dX * 1000.0);
  m_nDecalageY = static_cast<int32_t>(dY * 1000.0);
}

CInfoChampImpression_Saisie::CInfoChampImpression_Saisie(const CInfoChampImpression_Saisie& clAutre)
    : CInfoChampImpression_BaseChamp(clAutre),
      m_pclChamp(clAutre.m_pclChamp),
      m_pclLangue(clAutre.m_pclLangue),
      m_sMasque(clAutre.m_sMasque),
      m_sTexteAffiche(clAutre.m_sTexteAffiche),
      m_sValeurTexte(clAutre.m_sValeurTexte),
      m_nLongueurMax(clAutre.m_nLongueurMax),
      m_sTexteCourant(clAutre.m_sTexteCourant),
      m_nCouleurPolice(clAutre.m_nCouleurPolice),
      m_nCouleurFond(clAutre.m_nCouleurFond),
      m_stPolice(clAutre.m_stPolice),
      m_nIdPolice(clAutre.m_nIdPolice),
      m_bOptionTexte(clAutre.m_bOptionTexte),
      m_nDecalageX(clAutre.m_nDecalageX),
      m_nDecalageY(clAutre.m_nDecalageY) {
  if (m_pclChamp != nullptr) m_pclChamp->AddRef();
  if (m_pclLangue != nullptr) m_pclLangue->AddRef();
}

CInfoChampImpression_Saisie::~CInfoChampImpression_Saisie() {
  if (m_pclChamp != nullptr) m_pclChamp->Release();
  if (m_pclLangue != nullptr) m_pclLangue->Release();
}

IInfoChampImpression* CInfoChampImpression_Saisie::pclClonePour(IPrnElement* pclElement) {
  auto* pcl = new CInfoChampImpression_Saisie(*this);
  pcl->Lie(pclElement);
  return pcl;
}

void CInfoChampImpression_Saisie::SetValeur(const CAny& clValeur) {
  if (&clValeur == &m_clValeur) return;
  if (m_nLongueurMax <= 0) {
    CInfoChampImpression_BaseChamp::SetValeur(clValeur);
    return;
  }
  CAny clCopie(clValeur);
  CAny clTexte(clValeur);
  const WCHAR* psz = nullptr;
  if (!VALEUR_bEchec(clTexte.nConvertit(TYPE_DSTRW, 0, 1)) && !VALEUR_bEchec(clTexte.nGetPtrTexteW(&psz, 0))) {
    CXYStringW sTexte;
    sTexte = psz != nullptr ? psz : u"";
    if (static_cast<int32_t>(sTexte.nLongueur()) > m_nLongueurMax) sTexte.Tronque(m_nLongueurMax);
    clCopie.SetTexteW(sTexte);
  }
  m_clValeur = clCopie;
}

void CInfoChampImpression_Saisie::GetTailleContenu(int32_t anRect[4]) {
  int32_t anTaille[4] = {0, 0, 0, 0};
  GetTaille(anTaille);
  anRect[0] = m_nDecalageX;
  anRect[1] = m_nDecalageY;
  anRect[2] = anTaille[2] - m_nDecalageX;
  anRect[3] = anTaille[3] - m_nDecalageY;
  if (m_bOptionTexte) {
    anRect[2] -= anRect[0];
    anRect[0] = 0;
  }
}

void CInfoChampImpression_Saisie::DessineContenu(ISurfaceHote* pclSurface, const RECT& rc) {
  if (pclSurface == nullptr) return;
  // a transparent input paints a white box
  const COLORREF nCouleur = STYLECADRE_bFondTransparent(m_nCouleurFond) ? 0x00FFFFFFu : m_nCouleurFond;
  const CBrosse clBrosse(nCouleur);
  STParamMesure stPlume;
  JUST_InitParamMesure(&stPlume, 0, 2, nGetCouleurBordure());
  pclSurface->vDessineRectangle(rc, &clBrosse, bBordure() ? &stPlume : nullptr);
}

int CInfoChampImpression_Saisie::nGetTypeMasque() const {
  const int n = m_pclChamp != nullptr ? m_pclChamp->m_nTypeValeur : 0;
  return n >= 1 && n <= 3 ? n : 0;
}

const WCHAR* CInfoChampImpression_Saisie::pszGetValeurTexte() {
  CAny clCopie(m_clValeur);
  const WCHAR* psz = nullptr;
  if (!VALEUR_bEchec(clCopie.nConvertit(TYPE_DSTRW, 0, 1)) && !clCopie.bEstNull() && clCopie.nGetType() == TYPE_DSTRW &&
      !VALEUR_bEchec(clCopie.nGetPtrTexteW(&psz, 0)))
    m_sValeurTexte.Set(psz != nullptr ? psz : u"");
  return m_sValeurTexte.pszGetTexte();
}

int CInfoChampImpression_Saisie::nGetCadrage() const {
  const uint32_t n = m_pclChamp != nullptr ? m_pclChamp->m_nCadrageHorizontal : 1;
  return n >= 1 && n <= 3 ? static_cast<int>(n) : 1;
}

void CInfoChampImpression_Saisie::GetPoliceChamp(LOGFONTW* pstSortie) const {
  *pstSortie = m_pclChamp != nullptr ? m_pclChamp->m_stSaisiePolice : m_stPolice;
}

COLORREF CInfoChampImpression_Saisie::nGetCouleurTexte() const {
  return m_pclChamp != nullptr ? m_pclChamp->m_nSaisieCouleur : m_nCouleurPolice;
}

COLORREF CInfoChampImpression_Saisie::GetCouleurFond() const {
  const COLORREF n = m_pclChamp != nullptr ? m_pclChamp->pclGetStyleCadre()->pGetCouleurFond() : COULEUR_SANS_FOND;
  return STYLECADRE_bFondTransparent(n) ? 0xFFFFFFFFu : n;
}

int CInfoChampImpression_Saisie::nGetPropriete8() const {
  return m_pclChamp != nullptr ? m_pclChamp->bGetHauteurVariable() : 0;
}

const WCHAR* CInfoChampImpression_Saisie::pszGetTexteAffiche() {
  const int nType = nGetTypeMasque();
  if (m_sMasque.bEstVide() || nType == 0) return pszGetValeurTexte();
  const WCHAR* pszValeur = pszGetValeurTexte();
  CTString sSortie;
  if (nType == 1) {
    std::unique_ptr<CMasqueNumerique> pclMasque(MASQUE_pclCreeMasqueNumeriqueHote(m_sMasque.pszGetTexte()));
    if (pclMasque == nullptr) return pszValeur;
    // the mask keeps a reference of its own
    if (m_pclLangue != nullptr) m_pclLangue->AddRef();
    pclMasque->SetMasque(m_pclLangue, 4, TXT_nPageCodeDeCharset(m_stPolice.lfCharSet));
    if (!pclMasque->Formate(pszValeur, sSortie, &m_clValeur)) return pszValeur;
    // the input area shows plain spaces; the mask writes a group space that must not break as
    // U+FFA0, which an input area would show as a character of its own
    const int n = sSortie.nLongueur();
    std::u16string s(sSortie.pszGetTexte(), static_cast<size_t>(n));
    for (char16_t& c : s)
      if (c == 0x00A0 || c == 0xFFA0) c = u' ';
    m_sTexteAffiche.Set(s.c_str());
    return m_sTexteAffiche.pszGetTexte();
  }
  CMasqueDateHeure clMasque(m_sMasque.pszGetTexte(), nType == 2, nullptr);
  if (!clMasque.Formate(pszValeur, sSortie, &m_clValeur)) return pszValeur;
  m_sTexteAffiche = sSortie;
  return m_sTexteAffiche.pszGetTexte();
}

const WCHAR* CInfoChampImpression_Saisie::pszGetNomChamp() const {
  return m_pclChamp != nullptr ? m_pclChamp->pszGetNom() : u"";
}

void CInfoChampImpression_Saisie::SetTexte(const WCHAR* pszTexte) {
  CAny clTexte;
  clTexte.SetTexteWN(pszTexte != nullptr ? pszTexte : u"");
  SetValeur(clTexte);
}

int CInfoChampImpression_Saisie::nGetLongueurMax() const { return m_pclChamp != nullptr ? m_pclChamp->m_nLongueurMax : 0; }

BOOL CInfoChampImpression_Saisie::bBordure() const {
  if (m_pclChamp == nullptr) return 0;
  CStyleCadreElement* pclStyle = m_pclChamp->pclGetStyleCadre();
  for (int nCote : {IStyleCadrePRN::COTE_HAUT, IStyleCadrePRN::COTE_BAS, IStyleCadrePRN::COTE_GAUCHE, IStyleCadrePRN::COTE_DROIT}) {
    const STTraitCadre* pst = pclStyle->pGetTrait9(nCote);
    if (pst != nullptr && pst->bVisible != 0) return 1;
  }
  return 0;
}
