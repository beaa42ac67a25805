#include "platform/vm/lib/page/CElementPageHTML.h"

#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IStyleCSS.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IStyleImage.h"

namespace klvm {
namespace {

STStylePage::STLongueur stLongueur(IPseudoElementCSS::eUNITCSS nUnite, double dValeur) {
  STStylePage::STLongueur st;
  // the override marker (-1) means "not set" to a writer
  if (static_cast<int>(nUnite) > 0) {
    st.nUnite = static_cast<int>(nUnite);
    st.dValeur = dValeur;
  }
  return st;
}

COLORREF nCouleurSimple(DWORD nCouleur) { return (nCouleur & 0xFF000000) == 0 ? nCouleur : STStylePage::AUCUNE; }

}  // namespace

STStylePage stLitStyle(IStyleCSS* pclStyle) {
  STStylePage st;
  LitStyle(pclStyle, st);
  return st;
}

void LitStyle(IStyleCSS* pclStyle, STStylePage& st) {
  st = STStylePage{};
  IPseudoElementCSS* pclProprietes = pclStyle != nullptr ? pclStyle->pGetPseudoElement(1) : nullptr;
  if (pclProprietes == nullptr) return;
  st.bDefini = true;
  st.nCouleur = nCouleurSimple(pclProprietes->nGetCouleurResolue());
  st.nCouleurFond = nCouleurSimple(pclProprietes->nGetCouleurFondResolue());
  const WCHAR* pszFamille = pclProprietes->pszGetFamillePolice();
  if (pszFamille != nullptr) st.sFamillePolice = pszFamille;
  st.stTaillePolice = stLongueur(pclProprietes->nGetUniteTaillePolice(), pclProprietes->dGetTaillePolice());
  st.stHauteurLigne = stLongueur(pclProprietes->nGetUniteHauteurLigne(), pclProprietes->dGetHauteurLigne());
  st.nGraisse = pclProprietes->nGetGraisse();
  st.nStylePolice = pclProprietes->nGetStylePolice();
  st.nDecoration = pclProprietes->nGetDecoration();
  st.nCadrageHorizontal = pclProprietes->nGetCadrageHorizontal();
  st.nCadrageVertical = pclProprietes->nGetCadrageVertical();
  st.nJeuCaracteres = pclProprietes->nGetJeuCaracteres();
}

int nGraissePage(int nCode) {
  // weight codes 1 to 13: normal, bold, bolder, lighter, then 100 to 900
  static constexpr int s_anGraisses[13] = {400, 700, 900, 200, 100, 200, 300, 400, 500, 600, 700, 800, 900};
  return nCode >= 1 && nCode <= 13 ? s_anGraisses[nCode - 1] : 0;
}

CElementPageHTML::~CElementPageHTML() {
  __Remplace(m_pclStyle, nullptr);
  __Remplace(m_pclStyleContenu, nullptr);
}

STElementPage CElementPageHTML::stInstantane() const {
  STElementPage st = m_st;
  __LitStyles(st);
  return st;
}

void CElementPageHTML::vAjouteA(CTabElementsPage& tabElements, bool bValeurs) {
  STElementPage* pst = nullptr;
  if (bValeurs) {
    pst = &tabElements.emplace_back(m_st);
  } else {
    // the values step aside while the element is copied, and come back whatever happens
    struct STDeCote {
      STElementPage& st;
      std::u16string sAffichee = std::move(st.sValeurAffichee), sBrute = std::move(st.sValeurBrute);
      ~STDeCote() {
        st.sValeurAffichee = std::move(sAffichee);
        st.sValeurBrute = std::move(sBrute);
      }
    } stDeCote{m_st};
    pst = &tabElements.emplace_back(m_st);
  }
  __LitStyles(*pst);
}

void CElementPageHTML::vRecycle() {
  // texts longer than this give their room back: most are a field's few words
  constexpr size_t CAPACITE_GARDEE = 256;
  STElementPage st;
  for (std::u16string STElementPage::*pTexte :
       {&STElementPage::sTexte, &STElementPage::sValeurAffichee, &STElementPage::sValeurBrute, &STElementPage::sTexteAnnexe1,
        &STElementPage::sTexteAnnexe2, &STElementPage::sTexteLien, &STElementPage::sNomFichierImage,
        &STElementPage::sContenuStyle}) {
    std::u16string& s = m_st.*pTexte;
    if (s.capacity() > CAPACITE_GARDEE) continue;
    s.clear();
    st.*pTexte = std::move(s);
  }
  m_st = std::move(st);
  __Remplace(m_pclStyle, nullptr);
  __Remplace(m_pclStyleContenu, nullptr);
  m_pclStyleImage = nullptr;
}

void CElementPageHTML::__LitStyles(STElementPage& st) const {
  LitStyle(m_pclStyle, st.stStyle);
  LitStyle(m_pclStyleContenu, st.stStyleContenu);
}

void CElementPageHTML::__Remplace(IStyleCSS*& pclGarde, IStyleCSS* pclNouveau) {
  if (pclNouveau == pclGarde) return;
  if (pclNouveau != nullptr) pclNouveau->AddRef();
  if (pclGarde != nullptr) pclGarde->vRelease();
  pclGarde = pclNouveau;
}

void CElementPageHTML::vSetStyleImage(IStyleImage* pclStyle) {
  m_pclStyleImage = pclStyle;
  m_st.stStyleImage = STStyleImagePage{};
  if (pclStyle == nullptr) return;
  STStyleImagePage& st = m_st.stStyleImage;
  st.bDefini = true;
  st.nMode = pclStyle->nGetMode();
  st.nAlignement = pclStyle->nGetAlignement();
  pclStyle->vGetEchelle(&st.dEchelleX, &st.dEchelleY);
}

namespace {

// A view of the element's model, holding the element while the export uses it.
class CPartiePdf final : public IElementPdf {
 public:
  CPartiePdf(IElementPageHTML& clElement, STElementPage& st) : m_clElement(clElement), m_st(st) { m_clElement.AddRef(); }
  uint32_t vLibere() override {
    m_clElement.vLibere();
    delete this;
    return 0;
  }
  int nGetNombre() override { return 1; }
  void vSetMot(int nMot) override { m_st.nModeDessin = uint32_t(nMot); }
  void vSetPositions(const int32_t*, int) override {}
  void vSetIndicateur(int) override {}

 private:
  IElementPageHTML& m_clElement;
  STElementPage& m_st;
};

}  // namespace

IElementPdf* CElementPageHTML::pGetPartiePdf() { return new CPartiePdf(*this, m_st); }

void CElementPageHTML::vSetInfoChamp(IAddRefRelease* pclInfo) {
  if (pclInfo == nullptr) {
    m_st.pInfoChamp.reset();
    return;
  }
  pclInfo->AddRef();
  m_st.pInfoChamp.reset(pclInfo, [](IAddRefRelease* p) { p->Release(); });
}

void CElementPageHTML::vSetImage(IImageHote* pclImage) {
  if (pclImage == nullptr) {
    m_st.pImage.reset();
    return;
  }
  pclImage->AddRef();
  m_st.pImage.reset(pclImage, [](IImageHote* p) { p->vLibere(); });
}

}  // namespace klvm
