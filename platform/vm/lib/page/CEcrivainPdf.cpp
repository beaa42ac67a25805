#include "platform/vm/lib/page/CEcrivainPdf.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/vm/api/IInfoChampHote.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/REGLAGE.h"
#include "platform/vm/lib/page/CAssemblagePdf.h"
#include "platform/vm/lib/page/CFinitionPdf.h"
#include "platform/vm/lib/page/CLiberationDifferee.h"
#include "platform/vm/lib/page/CSurfacePagePdf.h"
#include "platform/vm/lib/page/CTexteFormatePdf.h"
#include "platform/vm/lib/page/TexteMarque.h"
#include "platform/vm/lib/painter/CImageHote.h"

namespace klvm {
namespace {

constexpr double TAILLE_POLICE_DEFAUT = 12.0;  // points
// Parts drawing side by side: by default as many as the cores leave, up to four (beyond, the
// export that makes the pages is the bound); the setting KLVM_PDF_THREADS says otherwise.
constexpr uint64_t PARTIES_PAR_DEFAUT_MAX = 4;
constexpr uint64_t PARTIES_MAX = 64;
constexpr size_t PAGES_PREMIERE_PARTIE = 8;
// Texts are shaped on three threads when the pages are drawn on several parts: a long report's
// many different texts (amounts, dates) keep two busy, with the pages' elements read there too,
// while the export makes the pages.
constexpr size_t FACONNEURS_PLUSIEURS_PARTIES = 3;

double dMm(int nUnites) { return nUnites * MM_PAR_UNITE_PDF; }

// Element positions count from the corner of the printable area: the page's top and left
// margins come first.
struct STRepere {
  double dX0 = 0.0, dY0 = 0.0;
  double dX(int n) const { return dX0 + dMm(n); }
  double dY(int n) const { return dY0 + dMm(n); }
  STRectMm rcBoite(const STElementPage& st) const {
    return {dX(std::min(st.nX, st.nX + st.nLargeur)), dY(std::min(st.nY, st.nY + st.nHauteur)),
            dMm(std::abs(st.nLargeur)), dMm(std::abs(st.nHauteur))};
  }
  STRectMm rcDeuxCoins(const STElementPage& st) const {
    return {dX(std::min(st.nX, st.nX2)), dY(std::min(st.nY, st.nY2)), dMm(std::abs(st.nX2 - st.nX)),
            dMm(std::abs(st.nY2 - st.nY))};
  }
};

// A length of the style records in points (page units are thousandths of a millimetre).
double dPoints(const STStylePage::STLongueur& st, double dDefaut) {
  switch (st.nUnite) {
    case 3: return st.dValeur * 72.0 / 2.54;
    case 4: return st.dValeur * 72.0 / 25.4;
    case 5: return st.dValeur * 72.0;
    case 6: return st.dValeur;
    case 7: return st.dValeur * 12.0;
    case 8: return dMm(int(st.dValeur)) * 72.0 / 25.4;
    case 9: return dDefaut * st.dValeur / 100.0;
    default: return dDefaut;
  }
}

// The pen styles of the drawing surfaces: 2 dashes, 3 dots, 4 dash-dot, 5 dash-dot-dot.
eTraitPdf eStyle(int nStyleTrait) {
  switch (nStyleTrait) {
    case 2: return eTraitPdf::Tirets;
    case 3: return eTraitPdf::Points;
    case 4: return eTraitPdf::TiretPoint;
    case 5: return eTraitPdf::TiretPointPoint;
    default: return eTraitPdf::Plein;
  }
}

// A print information draws the parts of the mask on the page, over the rectangle, on a surface
// that counts nParPouce units to the inch (96: pixels of the sheet). A line is never thinner than
// one dot at nResolution, when one is given.
void DessineInfoSurPage(CDessinPdf& clDessin, IInfoChampHote& clInfo, const STRectMm& rc, uint32_t dwMasque,
                        int nParPouce = 96, int nResolution = 0) {
  auto nUnites = [nParPouce](double dMm) { return int(std::lround(dMm * nParPouce / 25.4)); };
  const RECT rcUnites{nUnites(rc.dX), nUnites(rc.dY), nUnites(rc.dX + rc.dLargeur), nUnites(rc.dY + rc.dHauteur)};
  clDessin.vDessineDirect([&](cairo_t* pCairo) {
    auto* pclSurface = new CSurfacePagePdf(pCairo, nUnites(clDessin.dGetLargeurPagePt() * 25.4 / 72.0),
                                           nUnites(clDessin.dGetHauteurPagePt() * 25.4 / 72.0), nParPouce);
    if (nResolution > 0) pclSurface->vSetEpaisseurMinimum(nParPouce / nResolution);
    clInfo.bDessine(pclSurface, rcUnites, dwMasque);
    pclSurface->vLibere();
  });
}

// A field of a host document draws itself on the page, over its box.
bool bDessineChampDocument(CDessinPdf& clDessin, const STRepere& r, const STElementPage& st) {
  // a text element's information is always a field's that draws itself
  auto* pclInfo = static_cast<IInfoChampHote*>(st.pInfoChamp.get());
  if (pclInfo == nullptr || !pclInfo->bEstDocument()) return false;
  DessineInfoSurPage(clDessin, *pclInfo, r.rcBoite(st), 0x4);
  return true;
}

// The parts of the mode the element's information has to draw; 0 for an element without one.
uint32_t nPartiesInfo(const STElementPage& st) {
  auto* pclInfo = static_cast<IInfoChampHote*>(st.pInfoChamp.get());
  if (pclInfo == nullptr || st.nModeDessin == 0 || pclInfo->bEstDocument()) return 0;
  uint32_t dwMasque = st.nModeDessin;
  return pclInfo->bADessiner(&dwMasque) ? dwMasque : 0;
}

// The parts a report's field or block draws itself over its box (background, image, content,
// frame lines). The export hands it converters to page units, thousandths of a millimetre.
void DessineInfoChamp(CDessinPdf& clDessin, const STRepere& r, const STElementPage& st) {
  constexpr int UNITES_PAR_POUCE = 25400;
  DessineInfoSurPage(clDessin, *static_cast<IInfoChampHote*>(st.pInfoChamp.get()), r.rcBoite(st), st.nModeDessin,
                     UNITES_PAR_POUCE, st.nResolution > 0 ? st.nResolution : 96);
}

// How a text element's text is drawn, from its style.
STTextePdf stTextePdf(const STElementPage& st) {
  STTextePdf stTexte;
  stTexte.sTexte = TEXTE_sUtf8(st.sTexte);
  if (!st.stStyle.sFamillePolice.empty()) stTexte.sFamille = TEXTE_sUtf8(st.stStyle.sFamillePolice);
  stTexte.dTaillePt = dPoints(st.stStyle.stTaillePolice, TAILLE_POLICE_DEFAUT);
  if (nGraissePage(st.stStyle.nGraisse) != 0) stTexte.nGraisse = nGraissePage(st.stStyle.nGraisse);
  stTexte.bItalique = st.stStyle.nStylePolice == 2;
  stTexte.bSouligne = (st.stStyle.nDecoration & 2) != 0;
  stTexte.nCouleur = bCouleurPage(st.stStyle.nCouleur) ? st.stStyle.nCouleur : 0;
  stTexte.nCadrage = st.stStyle.nCadrageHorizontal == 2 ? 1 : st.stStyle.nCadrageHorizontal == 3 ? 2 : 0;
  stTexte.nCadrageVertical = st.stStyle.nCadrageVertical == 6 ? 1 : st.stStyle.nCadrageVertical == 7 ? 2 : 0;
  return stTexte;
}

bool bEstTexte(const STElementPage& st) {
  return st.eType == ELEMENTPAGE_TEXTE || st.eType == ELEMENTPAGE_LIEN || st.eType == ELEMENTPAGE_LIEN_TEXTE;
}

// The text of the element, from its text and glyphs when they were prepared.
void DessineTexte(CDessinPdf& clDessin, const STRepere& r, const STElementPage& st, const STTextePrepare* pstPrepare) {
  const STRectMm rc = r.rcBoite(st);
  if (bCouleurPage(st.stStyle.nCouleurFond)) {
    const uint32_t nFond = st.stStyle.nCouleurFond;
    clDessin.vRectangle(rc, nullptr, &nFond);
  }
  if (CTexteFormatePdf::bEstFormate(st.sTexte)) {
    CTexteFormatePdf(CTexteRtf::Lit(st.sTexte), stTextePdf(st)).vDessine(clDessin, rc);
  } else if (pstPrepare != nullptr) {
    clDessin.vTexte(rc, pstPrepare->stTexte, pstPrepare->pGlyphes.get());
  } else {
    clDessin.vTexte(rc, stTextePdf(st));
  }
  if (st.eType != ELEMENTPAGE_TEXTE) clDessin.vLien(rc, TEXTE_sUtf8(st.sTexteAnnexe1));
}

void DessineLigne(CDessinPdf& clDessin, const STRepere& r, const STElementPage& st) {
  STTraitPdf stTrait;
  stTrait.dEpaisseurMm = dMm(std::max(st.nEpaisseur, 1));
  stTrait.nCouleur = bCouleurPage(st.stStyle.nCouleur) ? st.stStyle.nCouleur : 0;
  stTrait.eStyle = eStyle(st.nStyleTrait);
  if (st.eType != ELEMENTPAGE_LIGNE) {
    // the export pulled the ends in by half the width: square ends bring them back
    stTrait.eBout = eBoutPdf::Carre;
  } else if (st.nRayonX == 1 && st.nRayonY == 1) {
    stTrait.eBout = eBoutPdf::Rond;
  }
  clDessin.vLigne(r.dX(st.nX), r.dY(st.nY), r.dX(st.nX2), r.dY(st.nY2), stTrait);
}

// With bFond false the box's information paints the background in its own shape.
void DessineBoite(CDessinPdf& clDessin, const STRepere& r, const STElementPage& st, bool bFond) {
  STRectMm rc = r.rcDeuxCoins(st);
  const uint32_t nFond = st.stStyle.nCouleurFond;
  const uint32_t* pnFond = bFond && bCouleurPage(st.stStyle.nCouleurFond) ? &nFond : nullptr;
  STTraitPdf stCadre;
  const STTraitPdf* pstCadre = nullptr;
  if (st.nEpaisseurBordure > 0 && bCouleurPage(st.nCouleurBordure)) {
    stCadre.dEpaisseurMm = dMm(st.nEpaisseurBordure);
    stCadre.nCouleur = st.nCouleurBordure;
    stCadre.eStyle = eStyle(st.nStyleTrait);
    pstCadre = &stCadre;
    // the border lies inside the box, as in the other formats
    const double h = stCadre.dEpaisseurMm / 2;
    rc = {rc.dX + h, rc.dY + h, std::max(rc.dLargeur - 2 * h, 0.0), std::max(rc.dHauteur - 2 * h, 0.0)};
  }
  if (st.eType == ELEMENTPAGE_ELLIPSE) {
    clDessin.vEllipse(rc, pstCadre, pnFond);
  } else {
    clDessin.vRectangle(rc, pstCadre, pnFond, dMm(st.nRayonX), dMm(st.nRayonY));
  }
}

void DessineImage(CDessinPdf& clDessin, const STRepere& r, const STElementPage& st) {
  auto* pclImage = dynamic_cast<CImageHote*>(st.pImage.get());
  if (pclImage == nullptr) {
    // an image the job placed through the report manager comes as a print information that
    // loads and draws the picture itself
    if (nPartiesInfo(st) != 0) DessineInfoChamp(clDessin, r, st);
    return;
  }
  if (pclImage->bEstVectorielle()) clDessin.vImageVectorielle(r.rcBoite(st), *pclImage);
  else clDessin.vImage(r.rcBoite(st), pclImage->pGetSurface());
}

// The export gives a barcode element the print information of its barcode, which draws it
// through the host's barcode object.
void DessineCodeBarre(CDessinPdf& clDessin, const STRepere& r, const STElementPage& st) {
  auto* pclInfo = static_cast<IInfoChampHote*>(st.pInfoChamp.get());
  if (pclInfo != nullptr) DessineInfoSurPage(clDessin, *pclInfo, r.rcDeuxCoins(st), 0x4);
}

// A protection text of the options record in UTF-8.
std::string sTexteProtection(const WCHAR* psz) { return psz != nullptr ? TEXTE_sUtf8(psz) : std::string(); }

void EffaceTout(std::string& s) {
  // the capacity too: a moved-from or shortened text keeps its old bytes
  if (s.capacity() > 0) explicit_bzero(s.data(), s.capacity());
  s.clear();
}

}  // namespace

CEcrivainPdf::~CEcrivainPdf() {
  vAbandonne();
  EffaceTout(m_sPdf);
}

CEcrivainPdf::STSortiePartie::~STSortiePartie() {
  if (nFichier >= 0) close(nFichier);
  EffaceTout(sOctets);
}

void CEcrivainPdf::__Sortie(std::string_view s) {
  if (m_pclFichier != nullptr) {
    m_pclFichier->vEcrit(s);
  } else {
    m_sPdf.append(s);
  }
}

bool CEcrivainPdf::__bAjoutePartie() {
  auto pSortie = std::make_unique<STSortiePartie>();
  if (m_pclFichier != nullptr) {
    // unnamed: a process killed mid-document leaves nothing of it behind
    pSortie->nFichier = open(m_sDossier.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (pSortie->nFichier < 0) {
      std::string sModele = m_sDossier + "/.klprint-part-XXXXXX";
      pSortie->nFichier = mkostemp(sModele.data(), O_CLOEXEC);
      if (pSortie->nFichier < 0) return false;
      unlink(sModele.c_str());
    }
  }
  STSortiePartie* pstSortie = pSortie.get();
  m_aSorties.push_back(std::move(pSortie));
  m_aParties.push_back(std::make_unique<CPartiePdf>(
      [pstSortie](std::string_view s) {
        if (pstSortie->nFichier < 0) {
          pstSortie->sOctets.append(s);
          return;
        }
        while (!pstSortie->bErreur && !s.empty()) {
          const ssize_t n = write(pstSortie->nFichier, s.data(), s.size());
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) pstSortie->bErreur = true;
          else s.remove_prefix(size_t(n));
        }
      },
      [this](CDessinPdf& clDessin, const STPageADessiner& stPage) { __DessinePage(clDessin, stPage); }));
  return true;
}

void CEcrivainPdf::vDessineElement(CDessinPdf& clDessin, const STElementPage& st, double dMargeGauche,
                                   double dMargeHaut, const STTextePrepare* pstTexte) {
  if (!st.bActif) return;
  const STRepere r{dMargeGauche, dMargeHaut};
  switch (st.eType) {
    case ELEMENTPAGE_TEXTE:
    case ELEMENTPAGE_LIEN:
    case ELEMENTPAGE_LIEN_TEXTE:
      if (!bDessineChampDocument(clDessin, r, st))
        DessineTexte(clDessin, r, st, pstTexte);
      break;
    case ELEMENTPAGE_IMAGE: DessineImage(clDessin, r, st); break;
    case ELEMENTPAGE_LIGNE:
    case ELEMENTPAGE_LIGNE_H_PDF:
    case ELEMENTPAGE_LIGNE_V_PDF: DessineLigne(clDessin, r, st); break;
    case ELEMENTPAGE_RECTANGLE:
    case ELEMENTPAGE_ELLIPSE:
    {
      constexpr uint32_t FOND = 0x2;
      const uint32_t dwParties = nPartiesInfo(st);
      DessineBoite(clDessin, r, st, (dwParties & FOND) == 0);
      if (dwParties != 0) DessineInfoChamp(clDessin, r, st);
      break;
    }
    case ELEMENTPAGE_CODEBARRE_PDF: DessineCodeBarre(clDessin, r, st); break;
    default: break;  // styled elements have no drawing
  }
}

bool CEcrivainPdf::bDebut(CFichierPage& clFichier, const STOptionsPageHTML& stOptions) {
  if ((stOptions.dwOptions & OPTION_PDF_PROTECTION_REFUSEE) != 0) return false;
  std::string sOuverture = sTexteProtection(stOptions.pszTextePdf1);
  std::string sProprietaire = sTexteProtection(stOptions.pszTextePdf2);
  // a longer password would be cut by the cipher: the document would open with less than asked
  const bool bUtilisable =
      sOuverture.size() <= TAILLE_MAX_MOT_DE_PASSE_PDF && sProprietaire.size() <= TAILLE_MAX_MOT_DE_PASSE_PDF;
  if (bUtilisable) m_clProtection = CProtectionPdf(std::move(sOuverture), std::move(sProprietaire), stOptions.dwOptions);
  EffaceTout(sOuverture);
  EffaceTout(sProprietaire);
  if (!bUtilisable) return false;
  // what the host's documents before this one left is gone before it holds as much
  CLiberationDifferee::vAttendsHote();
  m_pclFichier = m_clProtection.bActive() ? nullptr : &clFichier;
  const std::string& sChemin = clFichier.GetChemin();
  const size_t nBarre = sChemin.rfind('/');
  m_sDossier = nBarre == std::string::npos ? "." : nBarre == 0 ? "/" : sChemin.substr(0, nBarre);
  // a part on each of a few cores, leaving some to the report and the export that make the pages
  const unsigned nCoeurs = std::thread::hardware_concurrency();
  const uint64_t nDefaut = std::clamp<uint64_t>(nCoeurs > 2 ? nCoeurs - 2 : 1, 1, PARTIES_PAR_DEFAUT_MAX);
  m_nPartiesMax = size_t(std::max<uint64_t>(1, REGLAGE_nEntier("KLVM_PDF_THREADS", nDefaut, PARTIES_MAX)));
  m_aParties.reserve(m_nPartiesMax);
  m_aParties.push_back(std::make_unique<CPartiePdf>(
      [this](std::string_view s) { __Sortie(s); },
      [this](CDessinPdf& clDessin, const STPageADessiner& stPage) { __DessinePage(clDessin, stPage); }));
  m_pPremiere = m_aParties.front().get();
  m_nPagesDonnees = 0;
  const size_t nFaconneurs = m_nPartiesMax > 1 ? FACONNEURS_PLUSIEURS_PARTIES : 1;
  std::lock_guard<std::mutex> verrou(m_mtxFaconneurs);
  m_aFaconneurs.assign(1, STFaconneur{&m_pPremiere->Dessin(), false});
  while (m_aFaconneurs.size() < nFaconneurs) {
    m_aDessinsTextes.push_back(std::make_unique<CDessinPdf>(CDessinPdf::FnSortie{}));
    m_aDessinsTextes.back()->vPartageGlyphes(m_pPremiere->Dessin());
    m_aFaconneurs.push_back(STFaconneur{m_aDessinsTextes.back().get(), false});
  }
  return true;
}

CDessinPdf& CEcrivainPdf::__PrendFaconneur() {
  std::unique_lock<std::mutex> verrou(m_mtxFaconneurs);
  STFaconneur* pst = nullptr;
  m_cvFaconneurs.wait(verrou, [&] {
    for (STFaconneur& st : m_aFaconneurs) {
      if (!st.bPris) {
        pst = &st;
        return true;
      }
    }
    return false;
  });
  pst->bPris = true;
  return *pst->pDessin;
}

void CEcrivainPdf::__RendFaconneur(CDessinPdf& clDessin) {
  {
    std::lock_guard<std::mutex> verrou(m_mtxFaconneurs);
    for (STFaconneur& st : m_aFaconneurs) {
      if (st.pDessin == &clDessin) st.bPris = false;
    }
  }
  m_cvFaconneurs.notify_one();
}

namespace {

// The texts of a page and their glyphs, in the order of their elements.
class CPreparationPdf final : public IPreparationPage {
 public:
  struct STTexte {
    size_t nElement;
    STTextePrepare stTexte;
  };
  std::vector<STTexte> aTextes;
};

}  // namespace

std::unique_ptr<IPreparationPage> CEcrivainPdf::pPrepare(const CTabElementsPage& tabElements) {
  if (m_pPremiere == nullptr) return nullptr;
  auto pPreparation = std::make_unique<CPreparationPdf>();
  struct STFaconneurPris {
    CEcrivainPdf& clEcrivain;
    CDessinPdf& clDessin;
    ~STFaconneurPris() { clEcrivain.__RendFaconneur(clDessin); }
  } stPris{*this, __PrendFaconneur()};
  for (size_t i = 0; i < tabElements.size(); ++i) {
    const STElementPage& st = tabElements[i];
    if (!st.bActif || !bEstTexte(st) || st.sTexte.empty() || CTexteFormatePdf::bEstFormate(st.sTexte)) continue;
    // the box's width does not depend on the page's margins
    STTextePdf stTexte = stTextePdf(st);
    CDessinPdf::PtrGlyphesTexte pGlyphes = stPris.clDessin.pGlyphes(dMm(std::abs(st.nLargeur)), stTexte);
    pPreparation->aTextes.push_back({i, {std::move(stTexte), std::move(pGlyphes)}});
  }
  return pPreparation;
}

void CEcrivainPdf::__DessinePage(CDessinPdf& clDessin, const STPageADessiner& stPage) {
  clDessin.vNouvellePage(stPage.dLargeurMm, stPage.dHauteurMm);
  // a page not prepared has its texts shaped now, as the pages prepared are: one cache of glyphs
  // for the document, not one a part
  std::unique_ptr<IPreparationPage> pPreparation;
  if (stPage.pPreparation == nullptr) pPreparation = pPrepare(stPage.tabElements);
  const auto* pclTextes = static_cast<const CPreparationPdf*>(pPreparation ? pPreparation.get() : stPage.pPreparation.get());
  size_t nTexte = 0;
  for (size_t i = 0; i < stPage.tabElements.size(); ++i) {
    const STTextePrepare* pstTexte = nullptr;
    if (pclTextes != nullptr && nTexte < pclTextes->aTextes.size() && pclTextes->aTextes[nTexte].nElement == i)
      pstTexte = &pclTextes->aTextes[nTexte++].stTexte;
    vDessineElement(clDessin, stPage.tabElements[i], stPage.dMargeGaucheMm, stPage.dMargeHautMm, pstTexte);
  }
}

void CEcrivainPdf::vPagePreparee(CFichierPage& clFichier, const CTabElementsPage& tabElements, int nPage,
                                 IPreparationPage*) {
  vPageDonnee(clFichier, CTabElementsPage(tabElements), nPage, nullptr);
}

void CEcrivainPdf::vPageDonnee(CFichierPage&, CTabElementsPage&& tabElements, int,
                               std::unique_ptr<IPreparationPage> pPreparation) {
  if (m_pPremiere == nullptr) return;
  // a short document is drawn as one; a part more each time it doubles from PAGES_PREMIERE_PARTIE
  // pages, so that its fonts are not embedded many times over for a few pages (each part has
  // its own); a part that cannot be made leaves its pages to those there are
  size_t nParties = 1;
  for (size_t n = PAGES_PREMIERE_PARTIE; size_t(m_nPagesDonnees) >= n; n *= 2) ++nParties;
  // a part opens with its first page: one without any would make a blank page of its own
  const size_t nPartie = size_t(m_nPagesDonnees) % std::min(nParties, m_nPartiesMax);
  if (nPartie == m_aParties.size() && !__bAjoutePartie()) m_nPartiesMax = m_aParties.size();
  STPageADessiner stPage;
  stPage.nPage = m_nPagesDonnees++;
  stPage.dLargeurMm = m_clFormat.dLargeurMm();
  stPage.dHauteurMm = m_clFormat.dHauteurMm();
  stPage.dMargeGaucheMm = m_clFormat.dMargeGaucheMm();
  stPage.dMargeHautMm = m_clFormat.dMargeHautMm();
  stPage.tabElements = std::move(tabElements);
  stPage.pPreparation = std::move(pPreparation);
  m_aParties[std::min(nPartie, m_aParties.size() - 1)]->vDonne(std::move(stPage));
}

bool CEcrivainPdf::bGardeFichier(const std::string& sChemin, int nPage) {
  m_stGarde = STFichierGardePdf{sChemin, nPage};
  return true;
}

namespace {

// How the assembly reads a part written to an unnamed file.
CAssemblagePdf::FnLecture fnLitFichier(int nFichier) {
  return [nFichier](uint64_t nPosition, size_t n, std::string& s) {
    s.resize(n);
    size_t nLus = 0;
    while (nLus < n) {
      const ssize_t nLu = pread(nFichier, s.data() + nLus, n - nLus, off_t(nPosition + nLus));
      if (nLu < 0 && errno == EINTR) continue;
      if (nLu <= 0) break;
      nLus += size_t(nLu);
    }
    s.resize(nLus);
    return nLus > 0;
  };
}

}  // namespace

bool CEcrivainPdf::__bAssemble(CFichierPage& clFichier, std::vector<STLienPdf>& aLiens) {
  // the parts end side by side, each on its own thread
  for (const auto& pPartie : m_aParties) pPartie->vDemandeFin();
  bool bReussi = true;
  for (const auto& pPartie : m_aParties) bReussi = pPartie->bAttendsFin() && bReussi;
  for (const auto& pSortie : m_aSorties) bReussi = bReussi && !pSortie->bErreur;
  if (!bReussi) return false;
  // a link is on a page of its part: the whole's page is the one that part drew there
  for (const auto& pPartie : m_aParties) {
    for (STLienPdf st : pPartie->Dessin().GetLiens()) {
      st.nPage = pPartie->GetPages()[size_t(st.nPage)];
      aLiens.push_back(std::move(st));
    }
  }
  std::stable_sort(aLiens.begin(), aLiens.end(), [](const STLienPdf& a, const STLienPdf& b) { return a.nPage < b.nPage; });
  if (m_aParties.size() == 1) return true;
  // the first part is where the whole goes: the others follow it
  CAssemblagePdf clAssemblage([this](std::string_view s) { __Sortie(s); });
  const int64_t nPremiere = m_pclFichier != nullptr ? clFichier.nGetTaille() : int64_t(m_sPdf.size());
  const CAssemblagePdf::FnLecture fnPremiere =
      m_pclFichier != nullptr
          ? CAssemblagePdf::FnLecture([&clFichier](uint64_t nPosition, size_t n, std::string& s) {
              return clFichier.bLitA(nPosition, n, s);
            })
          : CAssemblagePdf::fnLitMemoire(m_sPdf);
  if (nPremiere < 0 || !clAssemblage.bAjoute(fnPremiere, uint64_t(nPremiere), m_aParties[0]->GetPages())) return false;
  for (size_t i = 1; i < m_aParties.size(); ++i) {
    const STSortiePartie& st = *m_aSorties[i - 1];
    const off_t nTaille = st.nFichier >= 0 ? lseek(st.nFichier, 0, SEEK_END) : off_t(st.sOctets.size());
    if (nTaille < 0 ||
        !clAssemblage.bAjoute(st.nFichier >= 0 ? fnLitFichier(st.nFichier) : CAssemblagePdf::fnLitMemoire(st.sOctets), uint64_t(nTaille),
                              m_aParties[i]->GetPages()))
      return false;
  }
  return clAssemblage.bTermine();
}

bool CEcrivainPdf::__bFinit(CFichierPage& clFichier) {
  std::vector<STLienPdf> aLiens;
  if (!__bAssemble(clFichier, aLiens)) return false;
  const STFichierGardePdf* pstGarde = m_stGarde ? &*m_stGarde : nullptr;
  if (m_pclFichier == nullptr) {
    if (!bFinitPdf(m_sPdf, aLiens, m_clProtection, pstGarde)) return false;
    clFichier.vEcrit(m_sPdf);
    return true;
  }
  // the document is in the file already: it comes back only when links are to be added or it
  // goes over a kept file
  if (!bFinitionNecessaire(aLiens, m_clProtection, pstGarde)) return true;
  std::string sPdf;
  if (!clFichier.bRelit(sPdf) || !bFinitPdf(sPdf, aLiens, m_clProtection, pstGarde)) return false;
  clFichier.vRemplace(sPdf);
  return true;
}

void CEcrivainPdf::__OublieDessins() {
  // nothing shapes any more: the parts have stopped, and the page object's threads before them
  std::lock_guard<std::mutex> verrou(m_mtxFaconneurs);
  m_aFaconneurs.clear();
  m_pPremiere = nullptr;
}

void CEcrivainPdf::vAbandonne() {
  for (const auto& pPartie : m_aParties) pPartie->vAbandonne();
  __OublieDessins();
  m_aDessinsTextes.clear();
  m_aParties.clear();
  m_aSorties.clear();
}

void CEcrivainPdf::vFin(CFichierPage& clFichier) {
  if (m_pPremiere == nullptr) return;
  if (!__bFinit(clFichier)) clFichier.vEchec();
  // Every part has ended, made or failed: their drawings and those of the texts hold only what
  // they kept (glyphs, layouts, fonts), which goes on the host's thread for that. Their sinks
  // are not written to any more.
  struct STDessins {
    std::vector<std::unique_ptr<CDessinPdf>> aDessinsTextes;
    std::vector<std::unique_ptr<CPartiePdf>> aParties;
  };
  __OublieDessins();
  CLiberationDifferee::vDonneAuHote(
      std::make_shared<STDessins>(STDessins{std::move(m_aDessinsTextes), std::move(m_aParties)}));
  m_aDessinsTextes.clear();
  m_aParties.clear();
  vAbandonne();
  EffaceTout(m_sPdf);
  m_pclFichier = nullptr;
  m_clProtection = CProtectionPdf();
  m_stGarde.reset();
}

}  // namespace klvm
