// A recording output that also notes the shapes, barcodes, links, images, positions and margins
// the worker hands it, and measures line skips and text lines with fixed 5 mm lines so that the
// job's own position can be checked.
#pragma once
#include <string>
#include <vector>

#include "outputs/images/CImageExt.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "print/job/STPointMM.h"
#include "tests/print/job/SortieEnregistreuse.h"

// The texts are stored as copies, so an entry stays readable after the caller's strings are gone.
// Unlike the base log, it keeps no thread.
struct STAppelForme {
  std::string sOperation;
  std::vector<double> ad;
  std::vector<long> an;
  std::vector<std::u16string> as;
};

// There are two separate logs. Operations overridden here go to Formes, even
// vDessineRectangleCadre, which the base class would have put in Appels; those left alone, such as
// pages and lines, still go to Appels. The order between the two logs is not recorded.
class CSortieFormes : public CSortieEnregistreuse {
 public:
  static constexpr double LIGNE = 5.0;  // mm per line of every font

  CSortieFormes(CPrint* pclJob, int nType = SORTIE_PRINTER) : CSortieEnregistreuse(u"DEF_PRN_ZV7", pclJob, nType) {}

  void vDessineRectangle(IPrnElement*, int nNuance, COLORREF nCouleur, int nStyle, int nFond, int nBordure,
                         double dGauche, double dHaut, double dDroite, double dBas, double dStylo) override {
    Note("vDessineRectangle", {dGauche, dHaut, dDroite, dBas, dStylo}, {nNuance, long(nCouleur), nStyle, nFond, nBordure});
  }
  void vRemplitRectangle(int, COLORREF nCouleur, double dX1, double dY1, double dX2, double dY2) override {
    Note("vRemplitRectangle", {dX1, dY1, dX2, dY2}, {long(nCouleur)});
  }
  void vDessineRectangleCadre(int nNuance, COLORREF nCouleur, int nStyle, int nFond, double dGauche, double dHaut,
                              double dDroite, double dBas, double dStylo, double dDemiStylo) override {
    Note("vDessineRectangleCadre", {dGauche, dHaut, dDroite, dBas, dStylo, dDemiStylo},
         {nNuance, long(nCouleur), nStyle, nFond});
  }
  void vEmetRectangleHtml(IPrnElement*, int nNuance, COLORREF nCouleur, int nStyle, int nFond, double dGauche,
                          double dHaut, double dDroite, double dBas, double dRayonX, double dRayonY,
                          double dStylo) override {
    Note("vEmetRectangleHtml", {dGauche, dHaut, dDroite, dBas, dRayonX, dRayonY, dStylo},
         {nNuance, long(nCouleur), nStyle, nFond});
  }
  // The output is not told the count: the test says how many points to read.
  void vDessinePolygone(const STPointMM* pstPoints, int a, int b, double dStylo, int c, int d) override {
    // The pen width comes first, then the x, y pairs: with m_nPointsALire at 2 the list holds five
    // values. The setting must not exceed the number of points really passed, or the loop reads
    // beyond the array.
    std::vector<double> ad{dStylo};
    for (int i = 0; i < m_nPointsALire; ++i) {
      ad.push_back(pstPoints[i].x);
      ad.push_back(pstPoints[i].y);
    }
    Note("vDessinePolygone", ad, {a, b, c, d});
  }
  BOOL bImprimeCodeBarre(CParamCodeBarre* pclParam, double dX1, double dY1, double dX2, double dY2) override {
    Note("bImprimeCodeBarre", {dX1, dY1, dX2, dY2}, {pclParam->nGetTypeCodeBarre(), long(pclParam->nGetOption1())},
         {pclParam->pszGetValeur()});
    return TRUE;
  }
  void vImprimeLien(const WCHAR* pszTexte, const WCHAR* pszAdresse, BOOL bFenetre, const WCHAR* pszCible,
                    const WCHAR* pszTexte2) override {
    Note("vImprimeLien", {}, {bFenetre}, {pszTexte, pszAdresse, pszCible, pszTexte2});
  }
  // Logged as top, bottom, left, right, the order of the parameters.
  void vSetRectanglePage(CCmd* pclCmd, BOOL, double dHaut, double dBas, double dGauche, double dDroite) override {
    // the worker's margins command comes with its command; the job's own settings without
    Note(pclCmd != nullptr ? "vSetRectanglePage" : "vSetRectanglePageDirect", {dHaut, dBas, dGauche, dDroite});
  }
  double dSetPositionX(double dX) override {
    Note("dSetPositionX", {dX});
    return dX;
  }
  double dSetPositionY(double dY) override {
    Note("dSetPositionY", {dY});
    return dY;
  }
  // Only notes the request. The position is moved by vSauteLignesSimule, through the pointers it
  // is given.
  BOOL bSauteLignes(int nCompte) override {
    Note("bSauteLignes", {}, {nCompte});
    return FALSE;
  }
  void vSauteLignesSimule(int nCompte, int, double* pdX, double, double dLimite, double* pdY, int* pnPages) override {
    for (int i = 0; i < nCompte; ++i) {
      *pdX = 0.0;
      *pdY += LIGNE;
      // A line that ends exactly on the limit stays on the page. Beyond it, the line counts as the
      // first of the next page, so y restarts at 5 and not 0: three lines from y = 0 with a limit
      // of 12 give 5, 10, then 5 with one page more.
      if (*pdY > dLimite) {
        ++*pnPages;
        *pdY = LIGNE;
      }
    }
  }
  int nImprimeTexteMultiligne(CCmd*, const WCHAR* pszTexte, BOOL, double dLargeur, double dHauteur, BOOL bFluxVertical,
                              int, int, double* pdX, double* pdY, int*, int, int, int, int) override {
    Note("nImprimeTexteMultiligne", {dLargeur, dHauteur}, {bFluxVertical}, {pszTexte});
    // In vertical flow any text counts as one line, whatever its length or line breaks, and never
    // turns the page. Otherwise the position is left alone.
    if (bFluxVertical) {
      *pdX = 0.0;
      *pdY += LIGNE;
    }
    return 1;
  }
  CImageExt* pclChargeImageFichierMode(const WCHAR* pszNom, int nAffichage, double dX1, double dY1, double dX2,
                                       double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override {
    Note("pclChargeImageFichierMode", {dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2}, {nAffichage}, {pszNom});
    // The request is already noted, so a load set to fail still shows in the log.
    if (!m_bImageChargee) return nullptr;
    auto* pclImage = new CImageExt(pszNom, nullptr);
    // Takes a reference on behalf of the caller, who receives the image.
    pclImage->AddRef();
    return pclImage;
  }
  void vImprimeImage(CImageExt* pclImage, int nMot, const WCHAR*, const WCHAR*, double, double) override {
    Note("vImprimeImage", {}, {nMot}, {pclImage->GetNom().pszGetTexte()});
  }
  // Every type other than SORTIE_PRINTER answers as HTML.
  BOOL bEstHtml() override { return m_nType != SORTIE_PRINTER; }

  std::vector<STAppelForme> Formes() {
    std::lock_guard<std::mutex> verrou(m_csFormes);
    return m_tabFormes;
  }
  // Filters a copy by exact name and keeps the call order, without holding the lock during the
  // search.
  std::vector<STAppelForme> Formes(const std::string& sOperation) {
    std::vector<STAppelForme> tab;
    for (auto& a : Formes()) {
      if (a.sOperation == sOperation) tab.push_back(a);
    }
    return tab;
  }

  int m_nPointsALire = 0;
  bool m_bImageChargee = true;

 private:
  // The texts are copied before the lock is taken. A null pointer becomes "(null)", since building
  // a string from null is undefined.
  void Note(const char* psz, std::vector<double> ad, std::vector<long> an = {},
            std::vector<const WCHAR*> as = {}) {
    std::vector<std::u16string> tabTextes;
    for (const WCHAR* p : as) tabTextes.emplace_back(p != nullptr ? p : u"(null)");
    std::lock_guard<std::mutex> verrou(m_csFormes);
    m_tabFormes.push_back({psz, std::move(ad), std::move(an), std::move(tabTextes)});
  }

  std::mutex m_csFormes;
  std::vector<STAppelForme> m_tabFormes;
};
