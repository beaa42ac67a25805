#include "report/printing/informations/CInfoChampImpression_Saisie.h"

#include "foundation/strings/CXYString.h"
#include "platform/vm/api/CBrosse.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"

CInfoChampImpression_Saisie::CInfoChampImpression_Saisie(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs)
    : CInfoChampImpression_BaseChamp(pclElement, pclChamp, nImprimeurs) {
  if (pclChamp == nullptr) return;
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
  pclSurface->vRemplitRectangle(rc, CBrosse(nCouleur));
}
