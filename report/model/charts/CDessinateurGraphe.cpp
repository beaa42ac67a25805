/*
 * Prints one chart into a destination rectangle: the support is pointed at the target surface, the
 * drawing object at the support, and then it is told to draw. The gate, the drawing object and the
 * support are held by reference until Libere, after which bDessine returns FALSE.
 */
#include "report/model/charts/CDessinateurGraphe.h"

CDessinateurGraphe::CDessinateurGraphe(IPasserelleGraphe* pclMoteur, IDessinGraphe* pclGraphe, const STRectGraphe& rect,
                                       const CStyleChampGrapheEtat& clStyle, uint32_t nOption, const WCHAR* pszNom,
                                       void* pclSupport)
    : m_pclMoteur(pclMoteur),
      m_pclGraphe(pclGraphe),
      m_sNom(pszNom),
      m_Style(clStyle),
      m_rect(rect),
      m_pclSupport(new CSupportDessinGraphePRN(pclSupport)) {
  if (m_pclMoteur != nullptr) m_pclMoteur->AddRef();
  if (m_pclGraphe != nullptr) m_pclGraphe->AddRef();
  m_pclSupport->SetOption(1, nOption);
}

CDessinateurGraphe::CDessinateurGraphe(const CDessinateurGraphe& cl)
    : m_pclMoteur(cl.m_pclMoteur),
      m_pclGraphe(cl.m_pclGraphe),
      m_bEchelleAFaire(cl.m_bEchelleAFaire),
      m_sNom(cl.m_sNom),
      m_Style(cl.m_Style),
      m_rect(cl.m_rect),
      m_pclSupport(cl.m_pclSupport) {
  if (m_pclMoteur != nullptr) m_pclMoteur->AddRef();
  if (m_pclGraphe != nullptr) m_pclGraphe->AddRef();
  m_pclSupport->AddRef();
}

CDessinateurGraphe::~CDessinateurGraphe() { Libere(); }

uint32_t CDessinateurGraphe::Release() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

BOOL CDessinateurGraphe::bDessine(ISurfaceHote* pclCible, const RECT& rc) {
  if (pclCible == nullptr || m_pclGraphe == nullptr || m_pclSupport == nullptr) return FALSE;
  // The scale is set by the first drawing alone: a chart 100 mm wide sent to a rectangle 400 units
  // wide gets a horizontal scale of 4, and a later rectangle of another size keeps that 4.
  if (m_bEchelleAFaire != 0) {
    m_bEchelleAFaire = 0;
    const double dHauteur = m_rect.dBas - m_rect.dHaut, dLargeur = m_rect.dDroite - m_rect.dGauche;
    // a chart without size keeps the unit scale
    m_pclSupport->SetEchelles(dLargeur > 0 ? (rc.right - rc.left) / dLargeur : 1.0,
                              dHauteur > 0 ? (rc.bottom - rc.top) / dHauteur : 1.0);
  }
  m_pclSupport->SetCible(pclCible, rc);
  m_pclGraphe->SetSupport(m_pclSupport);
  m_pclGraphe->SetObjet2(m_pclObjet2);
  return m_pclGraphe->bDessine();
}

void CDessinateurGraphe::Libere() {
  if (m_pclSupport != nullptr) m_pclSupport->Release();
  m_pclSupport = nullptr;
  // The gate, when there is one, takes the drawing object back, so it must be let go last. Nulling
  // each pointer lets the destructor run this again after an explicit call without releasing
  // twice.
  if (m_pclGraphe != nullptr) {
    if (m_pclMoteur != nullptr)
      m_pclMoteur->RendObjetDessin(m_pclGraphe);
    else
      m_pclGraphe->Release();
  }
  m_pclGraphe = nullptr;
  if (m_pclMoteur != nullptr) m_pclMoteur->vLibere();
  m_pclMoteur = nullptr;
}
