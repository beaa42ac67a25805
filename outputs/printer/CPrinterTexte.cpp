// Text output and measures of the printer output: plain text is laid out by the host's drawing
// object of the page surface, which reports the size it used and the characters it placed.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "foundation/containers/CTStringArray.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "platform/vm/api/STAttributTexte.h"
#include "platform/vm/api/STRectEntier.h"
#include "foundation/host/HostServices.h"
#include "foundation/objects/CObjetTenu.h"
#include "foundation/strings/PRNChaine.h"
#include "foundation/text/TXT.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/fonts/CPrinterFont.h"
#include "outputs/printer/CInfoDCTenue.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/printer/IPrinterJob.h"
#include "outputs/printer/STZoneTexte.h"
#include "outputs/settings/IPrintJobAccess.h"
#include "outputs/commands/CCmd.h"
#include "platform/vm/api/IConvertisseurHtmlRtf.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "outputs/elements/CContenuHTML.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "outputs/elements/IPrnElement.h"
#include "outputs/justification/CUtilParseur.h"
#include "outputs/justification/IContenuParseur.h"
#include "outputs/justification/ISortieParseur.h"
#include "outputs/text/PRNTexteRtf.h"

namespace {

// The attributes of every layout call: words 4 and 8 cleared, words 12 and 16 the multi-line flag.
STAttributTexte stAttributs(BOOL bMultiligne) {
  STAttributTexte st;
  std::memset(&st, 0, sizeof(st));
  // Init runs after the memset, and the assignments below then override what it may have put in
  // those fields, so the order matters.
  st.Init(1, 1);
  st.n04 = 0;
  st.n08 = 0;
  st.n12 = st.n16 = bMultiligne ? 1 : 0;
  return st;
}

// The four values are edges in units, not a position with a width and a height.
STRectEntier stRect(int nGauche, int nHaut, int nDroite, int nBas) {
  STRectEntier st;
  st.SetLTRB(nGauche, nHaut, nDroite, nBas);
  return st;
}

// The printable height in millimetres, 0.0 without a device description.
double dHauteurUtile(IInfoDC* pclInfo) { return pclInfo ? pclInfo->dGetHauteurUtileMm() : 0.0; }
double dLargeurUtile(IInfoDC* pclInfo) { return pclInfo ? pclInfo->dGetLargeurUtileMm() : 0.0; }


// A reference on a font for the scope.
class CPoliceTenue {
 public:
  // A null font is accepted; get then returns null and the users of this class fall back on
  // ID_POLICE_DEFAUT.
  CPoliceTenue(std::recursive_mutex& cs, CFont* pcl) : m_pcl(pcl) {
    std::lock_guard<std::recursive_mutex> garde(cs);
    if (m_pcl) m_pcl->AddRef();
  }
  ~CPoliceTenue() {
    if (m_pcl) m_pcl->Release();
  }
  // Copying is forbidden because two holders would release the same reference twice.
  CPoliceTenue(const CPoliceTenue&) = delete;
  CPoliceTenue& operator=(const CPoliceTenue&) = delete;
  CFont* get() const { return m_pcl; }

 private:
  CFont* m_pcl;
};

// A null text counts as length 0.
int nLongueur(const WCHAR* psz) {
  int n = 0;
  while (psz && psz[n]) ++n;
  return n;
}

}  // namespace

// The result can still be null when the default font is not found either. The callers cope with it
// through their cast to CPrinterFont, which gives null for null.
CFont* CPrinter::__pGetPoliceOuDefaut(int nIdPolice) {
  CFont* pcl = pGetPolice(nIdPolice);
  return pcl ? pcl : pGetPolice(ID_POLICE_DEFAUT);
}

// Common path of the measures that need a single layout call. The sizes and the count are cleared
// first, so a caller can read them even after a false result, as nNbCaracteresDansRectangle does.
// anTaille receives the width at index 0 and the height at index 1, in units.
bool CPrinter::__bDessineTexte(CFont* pclPolice, const STAttributTexte& stAttr, const STRectEntier& stZone,
                               const WCHAR* pszTexte, int32_t anTaille[2], int32_t* pnPlaces) {
  anTaille[0] = anTaille[1] = 0;
  if (pnPlaces) *pnPlaces = 0;
  // A font of another class, like a null one, comes out as null here and ends the call.
  auto* pclPrinter = dynamic_cast<CPrinterFont*>(pclPolice);
  if (pclPrinter == nullptr) return false;
  COutputDC* pclSurface = pGetOutputDCPage(0, 0);
  // The lock spans both fetching the host font and using it. It has to be recursive, because
  // __dMesureContenuRiche holds it while the parser can call back into the text measures through
  // CSortieParseur.
  std::lock_guard<std::recursive_mutex> garde(m_csSortie);
  IPoliceHote* pclSysteme = pclPrinter->pGetPoliceSysteme(this, pclSurface, 0);
  ISurfaceHote* pclHote = pclSurface ? pclSurface->pGetSurfaceHote() : nullptr;
  if (pclSysteme == nullptr || pclHote == nullptr) return false;
  pclHote->DessineTexte(pclSysteme, &stAttr, &stZone, pszTexte ? pszTexte : u"", anTaille, pnPlaces);
  return true;
}

// --- measures ------------------------------------------------------------------------------------

double CPrinter::dMesureTexteDansLargeur(int nIdPolice, const WCHAR* pszTexte, BOOL bMultiligne, double dLargeur,
                                         double dHauteurMax, int nJeuCaracteres, int, int* pnPlaces) {
  hGetDC();
  CInfoDCTenue info(*this);
  // Zero asks for a default limit of five printable heights: 280 mm gives 1400 mm. Without a
  // device description the limit remains 0.
  if (dHauteurMax == 0.0) dHauteurMax = 5 * dHauteurUtile(info.get());
  const STRectEntier stZone = stRect(0, 0, nMmVersUnite(1, dLargeur), nMmVersUnite(0, dHauteurMax));
  CFont* pclPolice = pGetPolice(nIdPolice);
  if (pclPolice == nullptr) return 0.0;
  if (auto* pcl = dynamic_cast<CPrinterFont*>(pclPolice)) pcl->SetSurface(pGetOutputDCPage(0, 0));
  STAttributTexte stAttr = stAttributs(bMultiligne);
  stAttr.SetChamp60(TXT_nPageCodeDeCharset(nJeuCaracteres));
  int32_t anTaille[2];
  int32_t nPlaces = 0;
  // The count goes through a local variable, so a failed layout does not clear the caller's.
  if (!__bDessineTexte(pclPolice, stAttr, stZone, pszTexte, anTaille, pnPlaces ? &nPlaces : nullptr)) return 0.0;
  if (pnPlaces) *pnPlaces = nPlaces;
  return dUniteVersMm(anTaille[1], 0);
}

// Gives a height, laid out in a fixed box of 1000 by 1000 units that does not depend on the paper.
double CPrinter::dMesureTexteSimple(const WCHAR* pszTexte, int nIdPolice) {
  hGetDC();
  STAttributTexte stAttr = stAttributs(1);
  stAttr.SetChamp44(1);
  int32_t anTaille[2];
  if (!__bDessineTexte(__pGetPoliceOuDefaut(nIdPolice), stAttr, stRect(0, 0, 1000, 1000), pszTexte, anTaille, nullptr))
    return 0.0;
  return dUniteVersMm(anTaille[1], 0);
}

double CPrinter::dMesureTexteZone(int nIdPolice, const WCHAR* pszTexte, double dLargeur) {
  hGetDC();
  CInfoDCTenue info(*this);
  const STRectEntier stZone = stRect(0, 0, nMmVersUnite(1, dLargeur), nMmVersUnite(0, 5 * dHauteurUtile(info.get())));
  int32_t anTaille[2];
  int32_t nPlaces = 0;
  // The number of placed characters is asked for so that a layout that placed none gives 0.0,
  // whatever size was reported with it.
  if (!__bDessineTexte(__pGetPoliceOuDefaut(nIdPolice), stAttributs(1), stZone, pszTexte, anTaille, &nPlaces) ||
      nPlaces < 1)
    return 0.0;
  return dUniteVersMm(anTaille[1], 0);
}

int CPrinter::nNbCaracteresDansRectangle(int nIdPolice, const WCHAR* pszTexte, double dX1, double dY1, double dX2,
                                         double dY2) {
  hGetDC();
  const STRectEntier stZone =
      stRect(nMmVersUnite(1, dX1), nMmVersUnite(0, dY1), nMmVersUnite(1, dX2), nMmVersUnite(0, dY2));
  int32_t anTaille[2];
  int32_t nPlaces = 0;
  // The result needs no test: on failure __bDessineTexte has already set nPlaces to 0, which is
  // then the answer.
  __bDessineTexte(__pGetPoliceOuDefaut(nIdPolice), stAttributs(1), stZone, pszTexte, anTaille, &nPlaces);
  return nPlaces;
}

// Measures a width through a trial run of nImprimeTexteMultiligne with horizontal flow: the run
// starts at 0, 0 and the advance left in dX is the result. It cannot pass 2 * dLargeur; if
// dLargeur is 0, the printable width is the cap instead. The page count is dropped.
double CPrinter::dMesureLargeurTexte(const WCHAR* pszTexte, int nIdPolice, int nLangue, double dLargeur) {
  hGetDC();
  CInfoDCTenue info(*this);
  const double dHauteur = dHauteurUtile(info.get());
  double dX = 0.0, dY = 0.0;
  int nPages = 0;
  nImprimeTexteMultiligne(nullptr, pszTexte, 1, 2 * dLargeur, 2 * dHauteur, 0, nIdPolice, nLangue, &dX, &dY, &nPages,
                          0, 0, 0, 0);
  return dX;
}

// bLargeur selects the answer: the width when it is set, otherwise the height. A null text is
// measured as an empty one.
double CPrinter::dMesureTexteUtile(const WCHAR* pszTexte, BOOL bLargeur, int nIdPolice) {
  hGetDC();
  CInfoDCTenue info(*this);
  const std::u16string sCopie = pszTexte ? pszTexte : u"";
  if (bLargeur) return dMesureLargeurTexte(sCopie.c_str(), nIdPolice, TXT_nGetLangueHote(), dLargeurUtile(info.get()));
  return dMesureTexteSimple(sCopie.c_str(), nIdPolice);
}

// --- multi-line layout ---------------------------------------------------------------------------

namespace {

// Whether the part handed to the host holds a break opportunity after the placed characters,
// with a character after it: then the lines placed end where they would in the whole text,
// since the host breaks a line by the words that follow it only up to the next break.
bool bCoupureApres(const std::u16string& sPartie, int nPlaces) {
  // The bound i + 1 leaves out the last character, since a break there has nothing after it. For
  // "ab cd" with 2 characters placed, the space at index 2 is followed by c and the answer is
  // true; for "ab " with 2 placed it is false.
  for (size_t i = size_t(nPlaces); i + 1 < sPartie.size(); ++i) {
    const WCHAR c = sPartie[i];
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') return true;
  }
  return false;
}

// A first guess of how much of the text a rectangle holds: its lines times twice the average
// characters of a line, and some more.
int nEstimationPlaces(const STRectEntier& stZone, const TEXTMETRICW& tm) {
  // The max calls in this function prevent a division by zero. With a height of 100 and a tmHeight
  // of 20 there are 5 + 2 = 7 lines; a width of 200 and an average of 8 give 25 * 2 + 16 = 66 per
  // line, so the estimate is 7 * 66 + 64 = 526.
  const long long nLignes = stZone.nHauteur / std::max<long long>(1, tm.tmHeight) + 2;
  const long long nLargeur = std::max<long long>(0, stZone.nLargeur);
  const long long nParLigne = nLargeur / std::max<long long>(1, tm.tmAveCharWidth) * 2 + 16;
  // The product is formed in long long and capped before the cast, so a very large area cannot
  // overflow the int. The added 64 also keeps the estimate above zero, which the doubling in the
  // caller depends on.
  return int(std::min<long long>(nLignes * nParLigne + 64, 1 << 30));
}

}  // namespace

// Lays text out from the position in *pdX and *pdY, in millimetres, and leaves the position
// reached there. The return value is the number of characters placed. With bFluxVertical the text
// runs down and, if bCoupure allows it, continues on further pages; otherwise one layout pass
// advances along the line. It draws through the same host call as the measures.
int CPrinter::nImprimeTexteMultiligne(CCmd*, const WCHAR* pszTexte, BOOL bCoupure, double dLargeurMax,
                                      double dHauteurMax, BOOL bFluxVertical, int nIdPolice, int, double* pdX,
                                      double* pdY, int* pnPages, int nDebut, int, int, int) {
  hGetDC();
  CFont* pclPolice = __pGetPoliceOuDefaut(nIdPolice);
  {
    CInfoDCTenue info(*this);
    // Zero limits mean the printable area. The description is held just for this block.
    if (dLargeurMax == 0.0) dLargeurMax = dLargeurUtile(info.get());
    if (dHauteurMax == 0.0) dHauteurMax = dHauteurUtile(info.get());
  }
  auto* pclPrinter = dynamic_cast<CPrinterFont*>(pclPolice);
  COutputDC* pclSurface = pGetOutputDCPage(0, 0);
  IPoliceHote* pclSysteme = pclPrinter ? pclPrinter->pGetPoliceSysteme(this, pclSurface, 0) : nullptr;
  ISurfaceHote* pclHote = pclSurface ? pclSurface->pGetSurfaceHote() : nullptr;
  // Both position pointers are required, unlike pnPages, which may be null.
  if (pclSysteme == nullptr || pclHote == nullptr || pdX == nullptr || pdY == nullptr) return 0;
  TEXTMETRICW tm;
  {
    std::lock_guard<std::recursive_mutex> garde(m_csSortie);
    PRN_GetTextMetrics(pclHote, &tm, pclSysteme);
  }
  const int nTotal = nLongueur(pszTexte);
  // A CR LF that ends the text is held back from the part that reaches the end.
  const int nFin = nTotal >= 2 && pszTexte[nTotal - 2] == u'\r' && pszTexte[nTotal - 1] == u'\n' ? 2 : 0;
  int nPlacesEnTout = 0;
  int nPages = 0;
  // A start outside the text is brought back to one of its ends, so pszTexte + nDebut never points
  // beyond it.
  nDebut = std::clamp(nDebut, 0, nTotal);
  std::u16string sPartie;
  // Each pass lays out what fits from (x, y); a pass that starts at the top of the area and
  // places nothing would do the same on every following page, so the layout stops there.
  for (;;) {
    // Noted before the position changes, because both stop tests below ask whether this pass began
    // at the top.
    const bool bHautDeZone = *pdX == 0.0 && *pdY == 0.0;
    const STRectEntier stZone =
        stRect(nMmVersUnite(1, *pdX), nMmVersUnite(0, *pdY), nMmVersUnite(1, dLargeurMax), nMmVersUnite(0, dHauteurMax));
    if (stZone.nHauteur < 0 || stZone.nHauteur < tm.tmHeight) {
      *pdX = *pdY = 0.0;
      // Less than one line is left, so the text goes on at the top of a new page. If this pass
      // already began there, a later page would have no more room and the loop would not end.
      if (!bCoupure || bHautDeZone) break;
      ++nPages;
      continue;
    }
    STAttributTexte stAttr = stAttributs(bFluxVertical);
    int32_t anTaille[2] = {0, 0};
    int32_t nPlaces = 0;
    // The host is handed only as much of the rest as the area can hold, so that a long text
    // costs its length once and not once per page; the part grows when it proves too short.
    const int nReste = nTotal - nDebut;
    // With fewer than two characters left there is no full CR LF to hold back, and cutting two
    // would take the size below zero.
    const int nFinPasse = nReste >= 2 ? nFin : 0;
    int nPart = std::min(nReste, nEstimationPlaces(stZone, tm));
    // The part doubles until it is accepted, capped at the rest: with an estimate of 526 and 3000
    // characters left, the tries are 526, 1052, 2104 and 3000.
    for (;; nPart = int(std::min<long long>(nReste, 2LL * nPart))) {
      const bool bEntier = nPart == nReste;
      sPartie.assign(pszTexte + nDebut, size_t(nPart));
      if (bEntier) sPartie.resize(sPartie.size() - size_t(nFinPasse));
      {
        std::lock_guard<std::recursive_mutex> garde(m_csSortie);
        pclHote->DessineTexte(pclSysteme, &stAttr, &stZone, sPartie.c_str(), anTaille, &nPlaces);
      }
      // The count moves nDebut and the total, so it is limited to the characters that were handed
      // over.
      nPlaces = std::clamp<int32_t>(nPlaces, 0, int32_t(sPartie.size()));
      // A part is accepted when it is the whole rest, or when the host stopped inside it with a
      // break still ahead. If all of it was placed, the area may hold more and a longer part is
      // tried.
      if (bEntier || (nPlaces < int32_t(sPartie.size()) && bCoupureApres(sPartie, nPlaces))) break;
    }
    if (nPlaces > 0) {
      // Vertical flow returns to the left edge and goes down by the height used; horizontal flow
      // goes right by the width used. The position is then capped at the area.
      if (bFluxVertical) {
        *pdX = 0.0;
        *pdY += dUniteVersMm(anTaille[1], 0);
      } else {
        *pdX = std::min(*pdX + dUniteVersMm(anTaille[0], 1), dLargeurMax);
      }
    }
    *pdY = std::min(*pdY, dHauteurMax);
    *pdX = std::min(*pdX, dLargeurMax);
    nPlacesEnTout += nPlaces;
    nDebut += nPlaces;
    // Ends once the text is used up, apart from the held-back CR LF. Without page breaks, or with
    // horizontal flow, it ends after this layout pass, so the returned count can be less than the
    // length of the text.
    if (nDebut >= nTotal - nFinPasse || !bCoupure || !bFluxVertical) break;
    // A pass that began lower down and placed nothing does go on, since a fresh page may have the
    // room it lacked.
    if (nPlaces == 0 && bHautDeZone) break;
    *pdX = *pdY = 0.0;
    ++nPages;
  }
  // The pages are added to the caller's counter, which must therefore be initialised.
  if (pnPages) *pnPages += nPages;
  return nPlacesEnTout;
}

// Plays line skips on the caller's variables without moving the real output position. The height
// of a line is the measured height of a single space. Either position pointer may be null, and a
// count of 0 or less changes nothing.
void CPrinter::vSauteLignesSimule(int nCompte, int nIdPolice, double* pdX, double dLargeur, double dLimite, double* pdY,
                                  int* pnPages) {
  const double dHauteur = dMesureTexteDansLargeur(nIdPolice, u" ", 1, dLargeur, 0.0, TXT_nGetLangueHote(), 0, nullptr);
  for (int i = 0; i < nCompte; ++i) {
    if (pdX) *pdX = 0.0;
    if (pdY == nullptr) continue;
    const double dSuivante = *pdY + dHauteur;
    // After a page change the skipped line counts on the new page, so y restarts at one line
    // height and not at 0. With lines of 5 mm and a limit of 280, y = 278 would give 283, so the
    // page count rises and y becomes 5.
    if (dSuivante > dLimite) {
      if (pnPages) ++*pnPages;
      *pdY = dHauteur;
    } else {
      *pdY = dSuivante;
    }
  }
}

// Moves the real output position, where vSauteLignesSimule works on variables. It returns 1 as
// soon as one line needed a new page, and the lines still to skip are not carried over; 0 means
// that all of them fitted on the page.
BOOL CPrinter::bSauteLignes(int nCompte) {
  // The reference keeps the current font alive while its identifier is read and the lines are
  // skipped.
  CPoliceTenue police(m_csSortie, m_pclPoliceCourante);
  hGetDC();
  CInfoDCTenue info(*this);
  const int nIdPolice = police.get() ? police.get()->m_nId : ID_POLICE_DEFAUT;
  const double dHauteur =
      dMesureTexteDansLargeur(nIdPolice, u" ", 1, dLargeurUtile(info.get()), 0.0, TXT_nGetLangueHote(), 0, nullptr);
  for (int i = 0; i < nCompte; ++i) {
    dSetPositionX(0.0);
    // An argument of -1.0 serves as a query here: the returned value is taken as the current
    // position, and the new one is set from it below.
    const double dY = dSetPositionY(-1.0);
    if (dY + dHauteur > dHauteurUtile(info.get())) {
      const double dX = dSetPositionX(-1.0);
      // bDebutPage is not called when bFinPage fails, and X is put back when both succeed. Y is
      // set to one line height in either case.
      if (bFinPage() && bDebutPage()) dSetPositionX(dX);
      dSetPositionY(dHauteur);
      return 1;
    }
    dSetPositionY(dY + dHauteur);
  }
  return 0;
}

// --- lines of text ---------------------------------------------------------------------------------

void CPrinter::vImprimeTexteRect(CCmd*, const WCHAR*, DWORD, double, double, double, double) { hGetDC(); }

void CPrinter::vImprimeLigneTexte(CCmd* pclCmd, const WCHAR* pszTexte, BOOL bCoupure, BOOL bNouvelleLigne,
                                  CTStringArray* pclLignes) {
  __ImprimeLigne(pclCmd, pszTexte, bCoupure, bNouvelleLigne, pclLignes);
}

// A link is handled like a plain line that ends with a new line; its other arguments are not used.
void CPrinter::vImprimeLien(const WCHAR* pszTexte, const WCHAR*, BOOL, const WCHAR*, const WCHAR*) {
  __ImprimeLigne(nullptr, pszTexte, 0, 1, nullptr);
}

void CPrinter::__ImprimeLigne(CCmd*, const WCHAR* pszTexte, BOOL, BOOL bNouvelleLigne, CTStringArray* pclLignes) {
  hGetDC();
  // The line is recorded although nothing is drawn, and a null text is added as an empty one, so
  // the list gains one entry per call.
  if (pclLignes) pclLignes->Ajoute(pszTexte ? pszTexte : u"");
  CPoliceTenue police(m_csSortie, m_pclPoliceCourante);
  const int nIdPolice = police.get() ? police.get()->m_nId : ID_POLICE_DEFAUT;
  // The printer surface of this platform draws no text: a line that should wrap would go on
  // with all of itself and draw nothing again, so every line ends as one that does not wrap.
  if (bNouvelleLigne) {
    dSetPositionY(dSetPositionY(-1.0));
    dSetPositionX(0.0);
  } else {
    // Without a new line the position moves on by the measured width: from 20 mm, a text 35 mm
    // wide leaves X at 55 mm.
    dSetPositionX(dSetPositionX(-1.0) + dMesureTexteUtile(pszTexte ? pszTexte : u"", 1, nIdPolice));
  }
}

// --- rich content ----------------------------------------------------------------------------------

namespace {

// The parser request of one rich measure: a content (HTML), or a raw text with its box.
class CParseurCode : public IContenuParseur {
 public:
  virtual ~CParseurCode() = default;

  // The HTML getters answer from m_clContenu and pszGetTexte from m_sTexte. The measuring methods
  // fill one of the two before the request reaches the parser.
  const char* pszGetHtmlA() override { return m_clContenu.pszGetTexteA(); }
  const WCHAR* pszGetHtmlW() override { return m_clContenu.pszGetTexteW(); }
  const char* pszGetRtf() override { return nullptr; }
  const WCHAR* pszGetTexte() override { return m_sTexte.c_str(); }
  int nGetPolice() override { return m_nPolice; }
  int nGetCadrageVertical() override { return m_nCadrage; }
  double dGetLargeurMm() override { return m_dLargeur; }
  double dGetHauteurMm() override { return m_dHauteur; }
  // Replaces the box that the request was built with, so the getters above can answer differently
  // after this call.
  void SetBoiteMm(double dLargeur, double dHauteur) override {
    m_dLargeur = dLargeur;
    m_dHauteur = dHauteur;
  }

  CContenuHTML m_clContenu;
  std::u16string m_sTexte;
  // No measuring method in this file changes the font or the vertical alignment, so the parser is
  // given these two defaults.
  int m_nPolice = -1;
  int m_nCadrage = 4;
  double m_dLargeur = 0.0;
  double m_dHauteur = 0.0;
};

// The printer output as the formatted-text utilities see it.
class CSortieParseur : public ISortieParseur {
 public:
  // Keeps a reference to the output and a bare job pointer without taking ownership, so it must
  // not outlive them. The job may be null; the synchronisation calls then do nothing.
  CSortieParseur(CPrinter& clSortie, IPrinterJob* pclJob) : m_clSortie(clSortie), m_pclJob(pclJob) {}

  int nGetMargeGauche() override { return m_clSortie.nGetMargeGauche(); }
  int nGetMargeHaut() override { return m_clSortie.nGetMargeHaut(); }
  int nMmVersUnite(int nAxe, double dMm) override { return m_clSortie.nMmVersUnite(nAxe, dMm); }
  double dMesureTexteUtile(LPCWSTR pszTexte, BOOL bLargeur, int nPolice) override {
    return m_clSortie.dMesureTexteUtile(pszTexte, bLargeur, nPolice);
  }
  void vSetModeSurface(int nMode) override { m_clSortie.vSetModeSurface(nMode); }
  void vActiveModeHtml() override { m_clSortie.vActiveModeHtml(); }
  void vDesactiveModeHtml() override { m_clSortie.vDesactiveModeHtml(); }
  int nGetTypeSortie() override { return m_clSortie.nGetType(); }
  // Text elements are not drawn through this adapter.
  void vDessineElementTexte(IElementParseurTexte*, const RECT*, int) override {}
  void vDessineImageContenu(void* pImage, const RECT* pRect, const RECT* pClip) override {
    // The output takes the rectangle by reference, so a null one ends the call. A null pClip
    // passes through and means no clipping. The void pointer must really be a CSourceImageContenu,
    // since the cast checks nothing.
    if (pRect) m_clSortie.vDessineImageContenu(static_cast<const CSourceImageContenu*>(pImage), *pRect, pClip);
  }
  void vDessineCadreStyle(void* pCadre, const RECT* pRect) override {
    if (pRect) m_clSortie.vDessineCadreStyle(static_cast<const CStyleBordureContenu*>(pCadre), *pRect);
  }
  void vDessineFondStyle(void* pFond, const RECT* pRect) override {
    if (pRect) m_clSortie.vDessineFondStyle(static_cast<const CFondContenu*>(pFond), *pRect);
  }
  void DebutSynchroJob() override {
    if (m_pclJob) m_pclJob->DebutSynchro();
  }
  void FinSynchroJob() override {
    if (m_pclJob) m_pclJob->FinSynchro();
  }
  int nGetNbPassesJob() override { return 1; }

 private:
  CPrinter& m_clSortie;
  IPrinterJob* m_pclJob;
};

}  // namespace

// A null content gives an empty request, which is measured all the same. Kind 1 goes with HTML
// content and kind 2 with raw text, as in the next method. The box is not stored in the request
// here; it reaches the parser through the rectangle.
double CPrinter::dMesureTexteRiche(const CContenuHTML* pclContenu, int, int b, double dLargeur, double dHauteurMax,
                                   int* pnMesure, int c) {
  CParseurCode clRequete;
  if (pclContenu) clRequete.m_clContenu.SetTextes(pclContenu->pszGetTexteA(), pclContenu->pszGetTexteW());
  return __dMesureContenuRiche(clRequete, 1, dLargeur, dHauteurMax, pnMesure, b, c);
}

double CPrinter::dMesureTexteRicheLargeur(const WCHAR* pszTexte, int nLongueur, int nMot, double dLargeur,
                                          double dHauteurMax, int, int b, int c) {
  CParseurCode clRequete;
  // A negative length takes the text up to its terminator. Otherwise exactly nLongueur characters
  // are read, so the text must hold at least that many.
  if (pszTexte) clRequete.m_sTexte = nLongueur < 0 ? std::u16string(pszTexte) : std::u16string(pszTexte, size_t(nLongueur));
  clRequete.m_dLargeur = dLargeur;
  clRequete.m_dHauteur = dHauteurMax;
  return __dMesureContenuRiche(clRequete, 2, dLargeur, dHauteurMax, nullptr, nMot, b + c);
}

double CPrinter::dMesureHauteurTexte(const WCHAR* pszTexte, int nLongueur, double dLargeur) {
  // the request is built and dropped: this output gives no height for it
  CParseurCode clRequete;
  if (pszTexte) clRequete.m_sTexte = nLongueur < 0 ? std::u16string(pszTexte) : std::u16string(pszTexte, size_t(nLongueur));
  clRequete.m_dLargeur = dLargeur;
  return 0.0;
}

double CPrinter::dMesureTexteRicheParam(const CContenuHTML* pclContenu, int a, int b, double dLargeur) {
  // The height of 0.0 leaves the limit to __dMesureContenuRiche, which then uses 100 printable
  // heights.
  return dMesureTexteRiche(pclContenu, 1, a, dLargeur, 0.0, nullptr, b);
}

int CPrinter::nMesureTexteRicheRectangle(const CContenuHTML* pclContenu, int a, int b, double dX1, double dY1,
                                         double dX2, double dY2) {
  int nMesure = 0;
  // The returned height is ignored. What counts is nMesure, which stays 0 when no parsing utility
  // could be created.
  dMesureTexteRiche(pclContenu, 1, a, dX2 - dX1, dY2 - dY1, &nMesure, b);
  return nMesure;
}

// Common end of the rich measures: a parsing utility lays the request out in a rectangle at 0, 0
// and gives a height in units, which is converted to millimetres. pnMesure may be null and is
// passed on to the utility.
double CPrinter::__dMesureContenuRiche(IContenuParseur& clRequete, int nGenre, double dLargeur, double dHauteurMax,
                                       int* pnMesure, int nParam, int nMode) {
  double dHauteur = 0.0;
  double dLimite = 0.0;
  {
    // The lock is held for the whole parse, because the utility reaches back into the output
    // through clSortie.
    std::lock_guard<std::recursive_mutex> garde(m_csSortie);
    hGetDC();
    CInfoDCTenue info(*this);
    dLimite = 100 * dHauteurUtile(info.get());
    if (dHauteurMax == 0.0) dHauteurMax = dLimite;
    const RECT rc{0, 0, nMmVersUnite(1, dLargeur), nMmVersUnite(0, dHauteurMax)};
    CUtilParseur* pclUtilitaire = UTILPARSEUR_pCreeUtilitaire(nGenre, 0, 0);
    if (pclUtilitaire) {
      CSortieParseur clSortie(*this, m_pclJobImprimante);
      const int nUnites =
          pclUtilitaire->nMesureCoupure(&clSortie, &clRequete, UINT_PTR(nParam), nMode, &rc, 0, pnMesure, -1);
      // The utility serves one measure and is released at once. If none was created, the height
      // stays 0.
      pclUtilitaire->Release();
      dHauteur = dUniteVersMm(nUnites, 0);
    }
  }
  if (dHauteur > 0.0) dHauteur += 0.1;
  // Outside an export, a height less than 10 mm below the limit of 100 printable heights, or
  // beyond it, is answered as 0.0. With 280 mm the limit is 28000: 27990 has become 27990.1, and
  // 10 more passes it. Without a device description the limit is 0, so the answer is 0.0 too.
  if (!__bSortieCouranteExport() && dHauteur + 10.0 > dLimite) return 0.0;
  return dHauteur;
}

// --- font warnings -----------------------------------------------------------------------------

namespace {

constexpr uint32_t ERR_POLICE_SUBSTITUEE = 90036;
constexpr uint32_t MSG_POLICE_SUBSTITUEE = 8308;
constexpr uint32_t NIVEAU_AVERTISSEMENT = 65537;

// The host's call context of the job, held for the scope.
using CContexteTenu = CObjetTenu<IVM, &IVM::nLibere>;

}  // namespace

// Builds a warning that names the element and the substituted font, and hands it to the report
// manager. It ends silently when the job has no context, messages are refused, the font is unknown
// or not substituted, or the element or the manager is absent.
void CPrinter::vSignalePoliceSubstituee(IPrnElement* pclElement, int nIdPolice) {
  // A missing job gives a null context, caught by the next test. The holder releases the context
  // on every way out.
  CContexteTenu clContexte(m_pclJobImprimante != nullptr ? m_pclJobImprimante->pGetObjetVM() : nullptr);
  if (clContexte.get() == nullptr || !clContexte.get()->bAccepteMessages()) return;
  BOOL bSubstituee = 0;
  CXYString<WCHAR> sFace;
  {
    std::lock_guard<std::recursive_mutex> garde(m_csSortie);
    // -1 asks for the element's own font, or for the default font when there is no element.
    if (nIdPolice == -1) nIdPolice = pclElement != nullptr ? pclElement->nGetPolice() : ID_POLICE_DEFAUT;
    CFont* pclPolice = pGetPolice(nIdPolice);
    if (pclPolice == nullptr) return;
    bSubstituee = pclPolice->m_bSubstitution;
    sFace = pclPolice->pszGetNom(0);
  }
  IManagerEtatExe* pclManager = PRN_pGetManagerEtatExe();
  // The flag and the name were read under the lock, but the message is built after it, so the
  // output is not blocked while texts are loaded and the manager is called.
  if (!bSubstituee || pclElement == nullptr || pclManager == nullptr) return;
  CXYString<WCHAR> sNom, sMessage;
  pclElement->GetNomCompletSource(sNom);
  MSG_pChargeTexteFormateXY(sMessage, &gstModuleDef, MSG_POLICE_SUBSTITUEE, sFace.pGetBuffer() ? sFace.pGetBuffer() : u"");
  CXYString<WCHAR> sTexte;
  // The element's name goes in front, so an element DETAIL gives "<DETAIL> : " followed by the
  // loaded message.
  PRN_FormateChaine(sTexte, u"<%s> : %s", sNom.pGetBuffer() ? sNom.pGetBuffer() : u"",
                    sMessage.pGetBuffer() ? sMessage.pGetBuffer() : u"");
  _CXErrorModule9 clErreur;
  clErreur.SetErreurTexte(&gstModuleDef, ERR_POLICE_SUBSTITUEE, sTexte.pGetBuffer() ? sTexte.pGetBuffer() : u"");
  clErreur.SetNiveau(NIVEAU_AVERTISSEMENT);
  pclManager->LibereValeurObjet(pclElement, &clErreur);
}

// --- text zones and conversions ----------------------------------------------------------------------

void CPrinter::vDecritZoneTexte(CCmd* pclCmd, void* pstZone, RECT* prc, int* pnMot1, int* pnMot2) {
  // Any command other than a block, or a missing zone or rectangle, leaves the outputs untouched,
  // and so does a block without an element.
  if (pclCmd == nullptr || pclCmd->nGetType() != CMD_BLOC || pstZone == nullptr || prc == nullptr) return;
  // the element of a queued block is read under the job's lock
  CPrintJobLock verrou(m_pclJobImprimante);
  IPrnElement* pclElement = pclCmd->pclGetElement(POSITION_ELEMENT);
  if (pclElement != nullptr) {
    // pstZone must point to an STZoneTexte, since the cast checks nothing.
    auto& stZone = *static_cast<STZoneTexte*>(pstZone);
    const double dMargeX = pclElement->dGetMillieme1(), dMargeY = pclElement->dGetMillieme2();
    stZone.pszTexte = pclElement->pszGetTexte();
    stZone.nPolice = pclElement->nGetPolice();
    stZone.nCadrageVertical = pclElement->nGetCadrageVertical();
    // Each margin is taken off on both sides: a width of 100 with a margin of 5 leaves 90. The
    // rectangle below shrinks in the same way, from 20 to 120 down to 25 to 115, so the two agree.
    stZone.dLargeur = pclElement->dGetLargeur() - 2 * dMargeX;
    stZone.dHauteur = pclElement->dGetHauteur() - 2 * dMargeY;
    CRectBloc r;
    pclElement->GetRect(&r);
    *prc = __rcUnites(r.dGauche + dMargeX, r.dHaut + dMargeY, r.dDroite - dMargeX, r.dBas - dMargeY);
    // The last two results are optional, and either pointer may be null.
    if (pnMot1 != nullptr) *pnMot1 = pclElement->nGetParamChamp1();
    if (pnMot2 != nullptr) *pnMot2 = pclElement->nGetOptionChamp3();
  }
}

void CPrinter::vReserve137(const WCHAR*, int, CTString&) { hGetDC(); }

// Does no conversion here: it answers 1 and leaves the text as it was.
BOOL CPrinter::bConvertitHtmlVersRtf(IPrnElement*, CTString&) { return 1; }

// Returns 0 when the element's text has been replaced, and 1 when there is no element or nothing
// to convert. A non-empty formatted text takes precedence over the HTML content, and only that
// branch also sets the variable height.
int CPrinter::nConvertitContenuRtf(IPrnElement* pclElement, CTString& clTexte) {
  if (pclElement == nullptr) return 1;
  const CXYString<WCHAR>* pclFormate = pclElement->pGetTexteFormate();
  if (pclFormate && !pclFormate->bEstVide()) {
    vReserve137(pclFormate->pGetBuffer(), 0, clTexte);
    pclElement->SetTexte(clTexte.pszGetTexte());
    pclElement->SetHauteurVariable(1);
    return 0;
  }
  const CContenuHTML* pclContenu = pclElement->pclGetContenuHTML();
  if (pclContenu == nullptr || pclContenu->bTexteAVide()) return 1;
  // The converter is created on first use and kept in the member for later elements. As long as it
  // is null, each call that gets this far tries again.
  if (m_pclConvertisseur == nullptr && g_pclVMPrincipal) {
    _CXErrorModule9 clErreur;  // a converter that cannot be made gives an empty text
    m_pclConvertisseur = static_cast<IConvertisseurHtmlRtf*>(
        g_pclVMPrincipal->pclCreeObjetModule(GENRE_CONVERTISSEUR, MODULE_CONVERTISSEUR, CLASSE_CONVERTISSEUR, &clErreur));
  }
  CXYString<WCHAR> clRtf;
  PRN_ConvertitTexte(m_pclConvertisseur, pclContenu->pszGetTexteA(), &clRtf);
  // The result goes both to the caller's string and to the element; a null buffer becomes an empty
  // text.
  clTexte = clRtf.pGetBuffer() ? clRtf.pGetBuffer() : u"";
  pclElement->SetTexte(clTexte.pszGetTexte());
  return 0;
}
