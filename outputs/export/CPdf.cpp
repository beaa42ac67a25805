// The PDF export: page format and margins pushed to the page object, page units of 1/1000 mm,
// its own current position, the PDF kinds of lines, framed boxes, images and barcodes, the
// protection options and the font warning.
#include "outputs/export/CPdf.h"

#include <string.h>

#include <cctype>
#include <cmath>
#include <cstring>

#include "foundation/errors/CXError.h"
#include "foundation/messages/MSG.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/css/CStyleCSSLight.h"
#include "outputs/devices/IInfoDC.h"
#include "foundation/host/HostServices.h"
#include "outputs/export/CInfoChampImpression_CodeBarre.h"
#include "outputs/images/CImageExt.h"
#include "outputs/settings/CPrinterInfo.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IPageHTML.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STFormatPageHote.h"
#include "outputs/elements/IPrnElement.h"
#include "foundation/errors/PRNErreur.h"
#include "foundation/errors/CPrintException.h"

namespace {

// All bits set: a side of a frame with this colour is not drawn.
constexpr COLORREF AUCUNE = COLORREF(-1);
// Compared exactly, which is sound because -1.0 has an exact binary form. As a margin it means
// "leave as it is", as a position it means "read without moving".
constexpr double NON_CHANGE = -1.0;

// Faces the PDF renders badly, matched on the start of the name.
constexpr const char* s_apszDeconseillees[] = {
    "Courier", "Fixedsys", "MS Sans Serif", "MS Serif", "Small Fonts", "System",    "Ms Shell Dlg", "Modern",
    "Roman",   "Script",   "Terminal",      "Mareltt",  "Symbol",      "Webdings", "Wingdings",
};

// Compares the face with an ASCII name, case ignored: over the name's length when bPrefixe,
// else over both whole texts.
bool bEgalAscii(const WCHAR* pszFace, const char* pszNom, bool bPrefixe) {
  // A face shorter than the name meets its final 0 here and fails. Characters above 0x7F are
  // refused before tolower, whose argument must fit an unsigned char.
  for (; *pszNom != 0; ++pszFace, ++pszNom) {
    const WCHAR c = *pszFace;
    if (c == 0 || c > 0x7F || std::tolower(int(c)) != std::tolower(static_cast<unsigned char>(*pszNom))) return false;
  }
  return bPrefixe || *pszFace == 0;
}

// The integer below the value, for values within the integer range: the truncation one lower
// for a negative fraction, without the rounding call every field's lengths would make.
int nPlancher(double d) {
  // The cast truncates towards zero: -2.5 gives -2, and as -2.5 is below -2 the result is -3. A
  // whole -2.0 stays -2.
  const int n = static_cast<int>(d);
  return n - (d < double(n) ? 1 : 0);
}

// Everything but the size and version is zero, so a field counts as given only once its flag is
// set.
STFormatPageHote stFormatVide() {
  STFormatPageHote st{};
  st.nTaille = STFormatPageHote::TAILLE;
  st.nVersion = STFormatPageHote::VERSION;
  return st;
}

// An 8-bit protection text widened character by character (the 8-bit texts are Latin-1).
void Elargit(std::u16string& s, const char* psz) {
  // Null gives the empty text. Reserving the full length first keeps the pushes from reallocating,
  // which would leave pieces of the text in freed memory where Efface cannot reach them. The cast
  // to unsigned char keeps 0xE9 as U+00E9 instead of spreading its sign bit.
  s.clear();
  s.reserve(psz != nullptr ? std::strlen(psz) : 0);
  for (; psz != nullptr && *psz != 0; ++psz) s.push_back(char16_t(static_cast<unsigned char>(*psz)));
}

// Zeroes the text where it lies: a record that still points at it reads the empty text.
void Efface(std::u16string& s) {
  // explicit_bzero is not dropped by the optimiser, as a plain memset on a buffer about to die may
  // be. The length of the string does not change.
  if (!s.empty()) explicit_bzero(s.data(), s.size() * sizeof(char16_t));
}

}  // namespace

CPdf::CPdf(const WCHAR* pszNom, IExportJob* pclJob, CPrinterInfo* pclReglages, BOOL)
    : CHtml(pszNom, pclJob, pclReglages, 1, 0) {
  m_nType = SORTIE_PDF;
}

// Wipes the texts here too, for a document that was started but did not reach bFinDocument.
CPdf::~CPdf() {
  vLibereListePdf();
  __EffaceTextes();
}

// Null when the export job does not offer the PDF interface. Each caller tests for it and falls
// back to defaults or does nothing.
IJobPdf* CPdf::__pGetJobPdf() const { return dynamic_cast<IJobPdf*>(pGetJobExport()); }

void CPdf::__EffaceTextes() {
  Efface(m_sTexte1);
  Efface(m_sTexte2);
}

BOOL CPdf::bPoliceDeconseillee(const WCHAR* pszFace) {
  // "Courier New" is let through as a whole name, since the entry "Courier" would otherwise catch
  // it by its start. "Courier New Bold" is not an exact match, so it is still reported.
  if (pszFace == nullptr || bEgalAscii(pszFace, "Courier New", false)) return 0;
  for (const char* pszNom : s_apszDeconseillees) {
    if (bEgalAscii(pszFace, pszNom, true)) return 1;
  }
  return 0;
}

// --- settings and the page format -----------------------------------------------------------------

BOOL CPdf::__bPousseSi(BOOL bReussi) {
  // The argument is the base class's answer, so its work is over before the format is pushed from
  // the settings. A refused setting pushes nothing.
  if (!bReussi) return 0;
  vPousseFormatPage(0);
  return 1;
}

BOOL CPdf::bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int nPapier) {
  return __bPousseSi(CPrinter::bAppliqueParametre(pszTexte, bDefaut, bAppliquer, nPapier));
}

BOOL CPdf::bSetParamPrinter(const STParamPrinter& stParam, DWORD dwMasque, BOOL bDefaut, int nPapier) {
  return __bPousseSi(CPrinter::bSetParamPrinter(stParam, dwMasque, bDefaut, nPapier));
}

BOOL CPdf::bSetOrientation(int nOrientation) { return __bPousseSi(CPrinter::bSetOrientation(nOrientation)); }

BOOL CPdf::bAppliqueFormatPage(const CFormatPage* pclFormat) {
  return __bPousseSi(CPrinter::bAppliqueFormatPage(pclFormat));
}

// Builds a fresh record from the settings flagged as given and hands it to the page object. The
// margins are not part of it: vSetRectanglePage sends those in a record of its own.
void CPdf::vPousseFormatPage(BOOL bPremierePage) {
  if (m_pclPage == nullptr || m_pclReglages == nullptr) return;
  const CDriverInfo& r = *m_pclReglages;
  STFormatPageHote st = stFormatVide();
  if (r.m_bOrientationDonnee) {
    st.bOrientationDonnee = 1;
    // The first page takes the base orientation, later pushes the current one. Any value other
    // than 1 counts as landscape.
    st.bPaysage = (bPremierePage ? r.m_nOrientationBase : r.m_nOrientation) != 1;
  }
  if (r.m_bPapierDonne) {
    st.bFormatPapierDonne = 1;
    st.nFormatPapier = r.m_nFormatPapier;
  }
  // a size given overrides the paper code
  if (r.m_bHauteurDonnee) {
    // One dimension is enough to drop the paper code. A stored height of 2970 goes out as 297000,
    // which is 297 mm in thousandths.
    st.bFormatPapierDonne = 0;
    st.bHauteurDonnee = 1;
    st.nHauteur = r.m_nHauteurPage * 100;
  }
  if (r.m_bLargeurDonnee) {
    st.bFormatPapierDonne = 0;
    st.bLargeurDonnee = 1;
    st.nLargeur = r.m_nLargeurPage * 100;
  }
  m_pclPage->bSetFormatPage(&st, m_pclReglages);
}

// Settles the four margins, passes them to the base class, then sends them to the page object in
// page units. The order matters: the base class and the page must both receive the corrected
// values, not the arguments.
void CPdf::vSetRectanglePage(CCmd* pclCmd, BOOL bRaz, double dHaut, double dBas, double dGauche, double dDroite) {
  if (m_pclPage == nullptr) return;
  double adMarges[4] = {dHaut, dBas, dGauche, dDroite};
  IJobPdf* pclJobPdf = __pGetJobPdf();
  if (pGetJobExport()->bMoteurActif() && pclJobPdf != nullptr && pclJobPdf->bMargesMoteur()) {
    // With all four at NON_CHANGE the last loop flags no margin, so the page object receives a
    // record that declares none.
    for (double& d : adMarges) d = NON_CHANGE;  // the layout keeps its own
  } else if (IInfoDC* pclInfo = __pGetInfoDC()) {
    // a margin of 0 is the device's non-printable offset
    const double dDecalageY = pclInfo->dUniteVersMm(pclInfo->nGetDecalageY(), 0);
    const double dDecalageX = pclInfo->dUniteVersMm(pclInfo->nGetDecalageX(), 1);
    // Indexes 0 and 1 are top and bottom and take the vertical offset, 2 and 3 are left and right.
    // A margin of -1 is not 0 and passes through untouched. Without device information a 0 stays
    // 0.
    for (int i = 0; i < 4; ++i) {
      if (adMarges[i] == 0.0) adMarges[i] = i < 2 ? dDecalageY : dDecalageX;
    }
  }
  CPrinter::vSetRectanglePage(pclCmd, bRaz, adMarges[0], adMarges[1], adMarges[2], adMarges[3]);
  if (bRaz) m_dX = m_dY = 0.0;

  STFormatPageHote st = stFormatVide();
  struct STMarge {
    int32_t* pbDonnee;
    int32_t* pnValeur;
    int nAxe;
  };
  // Same order as adMarges: each row points at the flag and the value inside st for the margin of
  // the same index, so the two arrays must be changed together.
  const STMarge astMarges[4] = {{&st.bMargeHautDonnee, &st.nMargeHaut, 0},
                                {&st.bMargeBasDonnee, &st.nMargeBas, 0},
                                {&st.bMargeGaucheDonnee, &st.nMargeGauche, 1},
                                {&st.bMargeDroiteDonnee, &st.nMargeDroite, 1}};
  for (int i = 0; i < 4; ++i) {
    if (adMarges[i] == NON_CHANGE) continue;
    *astMarges[i].pbDonnee = 1;
    *astMarges[i].pnValeur = nMmVersUnitePage(astMarges[i].nAxe, 0, 0, adMarges[i]);
  }
  // the printer name word stays 0: no printer name is handed over on this platform
  m_pclPage->bSetFormatPage(&st, m_pclReglages);
}

// --- position and units ------------------------------------------------------------------------------

double CPdf::dSetPositionX(double dX) {
  // The base class is told as well, but the answer comes from this class's own m_dX. Passing
  // NON_CHANGE therefore reads the position, which is how the line drawing uses it.
  CPrinter::dSetPositionX(dX);
  if (dX != NON_CHANGE) m_dX = dX;
  return m_dX;
}

double CPdf::dSetPositionY(double dY) {
  CPrinter::dSetPositionY(dY);
  if (dY != NON_CHANGE) m_dY = dY;
  return m_dY;
}

int CPdf::nMmVersUnitePage(int, BOOL, int, double dMm) {
  // a millionth of a unit absorbs the binary error of decimal lengths (25.4 mm x 1000 is 25400)
  return nPlancher(dMm * UNITES_PAR_MM + 1e-6);
}

// The way back to millimetres, with the device margin taken off on request: top for axis 0, left
// for any other. 12500 units are 12.5 mm, or 7.5 mm with a margin of 5 mm.
double CPdf::dUnitePageVersMm(int nValeur, int nAxe, BOOL bDecalage, int) {
  double dMm = nValeur / double(UNITES_PAR_MM);
  if (bDecalage) {
    if (IInfoDC* pclInfo = __pGetInfoDC()) dMm -= nAxe == 0 ? pclInfo->dGetMargeHautMm() : pclInfo->dGetMargeGaucheMm();
  }
  return dMm;
}

// --- document and pages ------------------------------------------------------------------------------

IPageHTML* CPdf::pCreePageHtml() {
  // A failed creation is reported to the user of the export and null is still returned, so the
  // caller has to cope with having no page.
  IPageHTML* pclPage = pCreePageModule(IPageHTML::MODULE_PDF);
  if (pclPage == nullptr) {
    PRN_SignaleErreur(MSG_CTStringMessage(&gstModuleDef, MESSAGE_PAS_DE_PAGE_PDF).pszGetTexte());
  }
  return pclPage;
}

BOOL CPdf::bDebutDocument(const WCHAR* pszTitre, const WCHAR* pszFichier, int, CSemaphore* pclSemaphorePage, int a,
                          int b) {
  IJobPdf* pclJobPdf = __pGetJobPdf();
  // Tested before the base class is asked to start, so the exception leaves no half-opened
  // document behind in this call.
  if (pclJobPdf != nullptr && (pclJobPdf->GetOptionsPdf().dwOptions & OPTION_PDF_PROTECTION_REFUSEE) != 0) {
    // protection was asked and cannot be given: no document rather than an unprotected one
    CPrintException clException = CPrintException::CPrintExceptionTexte(1, u"", 1, 1);
    clException.m_clErreur.SetErreur(&gstModuleDef, ERREUR_DESTINATION);
    clException.m_bAErreur = 1;
    throw clException;
  }
  const BOOL bResultat = CHtml::bDebutDocument(pszTitre, pszFichier, 0, pclSemaphorePage, a, b);
  // Done after the base class has started the document, since both calls do nothing while
  // m_pclPage is null. The first sets the margins and puts the position back to 0, the second
  // sends the format with the base orientation.
  if (bResultat && m_pclReglages != nullptr) {
    const CDriverInfo::STMargesPage& rc = m_pclReglages->m_rcPage;
    vSetRectanglePage(nullptr, 1, rc.dHaut, rc.dBas, rc.dGauche, rc.dDroite);
    vPousseFormatPage(1);
  }
  return bResultat;
}

BOOL CPdf::bFinDocument() {
  // The options record points straight into the two texts, so they are wiped after the base class
  // has finished with the document, not before.
  const BOOL bResultat = CHtml::bFinDocument();
  __EffaceTextes();
  return bResultat;
}

void CPdf::vInitPage(BOOL bFlag) {
  // Reset ahead of the base call, so that a position set during that call is not lost.
  m_dX = m_dY = 0.0;
  CHtml::vInitPage(bFlag);
}

// The base class fills the record first and the PDF values then replace its own. The record
// receives bare pointers into m_sTexte1 and m_sTexte2: their contents last until the next fill or
// the end of the document. Without a PDF job the default options are used.
void CPdf::vRemplitOptionsPage(STOptionsPageHTML& st) {
  CHtml::vRemplitOptionsPage(st);
  IJobPdf* pclJobPdf = __pGetJobPdf();
  const STOptionsPdf stPdf = pclJobPdf != nullptr ? pclJobPdf->GetOptionsPdf() : STOptionsPdf{};
  // Elargit alone would not erase the old text, because clear only resets the length. Writing 3
  // characters over 8 would leave the fifth to the eighth in memory.
  Efface(m_sTexte1);
  Elargit(m_sTexte1, stPdf.pszTexte1);
  st.pszTextePdf1 = m_sTexte1.c_str();
  st.dwOptions = stPdf.dwOptions;
  // Fields that depend on the version are written only when the record declares a version that has
  // them.
  if (st.nVersion >= 10) st.nNombrePdf = stPdf.nNombre;
  if (st.nVersion >= 27) {
    st.nMot134 = 1;
    COutput* pclSortie = pclJobPdf != nullptr ? pclJobPdf->pGetSortieCourante() : nullptr;
    CDriverInfo* pclReglages = pclSortie != nullptr ? pclSortie->pGetDriverInfo() : nullptr;
    // Replaces the default of 1 when the job has a current output with settings.
    if (pclReglages != nullptr) st.nMot134 = pclReglages->m_bSubstitutionArial;
    Efface(m_sTexte2);
    Elargit(m_sTexte2, stPdf.pszTexte2);
    st.pszTextePdf2 = m_sTexte2.c_str();
  }
}

// With the layout engine active, takes the page's options, adjusts their PDF part, then gives the
// options back. Without the engine or a page nothing happens.
void CPdf::vReserve116(BOOL bOuverture) {
  if (m_pclPage == nullptr || !pGetJobExport()->bMoteurActif()) return;
  IOptionsPageHTML* pclOptions = m_pclPage->pGetOptions();
  if (pclOptions == nullptr) return;
  // Options without a PDF part skip the adjustments but are still handed back and released below.
  if (IPagePdf* pclPagePdf = pclOptions->pGetPagePdf()) {
    IJobPdf* pclJobPdf = __pGetJobPdf();
    // Opening asks for the word at index 0, any other call for the one at the current page count.
    const int nIndice = bOuverture ? 0 : pGetJobExport()->nGetNbPages();
    const uint32_t nMot = pclJobPdf != nullptr ? pclJobPdf->nGetMotPage(nIndice) : 0;
    int32_t anRect1[4] = {}, anRect2[4] = {};
    pclPagePdf->vGetRectangle1(anRect1);
    pclPagePdf->vGetRectangle2(anRect2);
    // Starts from the whole area and cuts in at the sides the word selects. With anRect1 starting
    // 210000, 297000 and anRect2 holding 5000 at index 0 and 7000 at index 2, bit 1 moves the left
    // edge to 5000 and bit 2 the right edge to 203000.
    int32_t anRect[4] = {0, 0, anRect1[0], anRect1[1]};
    if (nMot & 1) anRect[0] = anRect2[0];
    if (nMot & 2) anRect[2] = anRect1[0] - anRect2[2];
    pclPagePdf->vSetRectangle(anRect);
    if (pclPagePdf->nGetNombre() > 1 && pclJobPdf != nullptr && pclJobPdf->bNomExport()) {
      pclPagePdf->vSetNomExport(pszGetNomFichierSortie(), pclJobPdf->nGetMotNomExport());
    }
    pclPagePdf->vLibere();
  }
  // The options are released after this call because it still uses them.
  m_pclPage->vSetOptionPdf(pclOptions);
  pclOptions->vLibere();
}

// --- lines and framed boxes ----------------------------------------------------------------------------

void CPdf::vDessineLigneHorizontale(COLORREF nCouleur, int nStyle, double dX1, double dX2, double dEpaisseur) {
  if (m_pclPage != nullptr) __LignePdf(TRUE, nCouleur, nStyle, dX1, dX2, dEpaisseur);
}

void CPdf::vDessineLigneVerticale(COLORREF nCouleur, int nStyle, double dY1, double dY2, double dEpaisseur) {
  if (m_pclPage != nullptr) __LignePdf(FALSE, nCouleur, nStyle, dY1, dY2, dEpaisseur);
}

// A line from d1 to d2 at the current position of the other axis. Its ends are pulled in by half
// its width: the page object draws them with square caps, so the line covers d1..d2.
void CPdf::__LignePdf(BOOL bHorizontale, COLORREF nCouleur, int nStyle, double d1, double d2, double dEpaisseur) {
  __EmetFondPage();
  // A missing or negative width becomes 1 point, so the line still shows.
  if (dEpaisseur <= 0.0) dEpaisseur = 1.0;
  const double dLargeurMm = dEpaisseur * MM_PAR_POINT;
  // For a width of 0.4 mm, h is 0.2 and a line from 10 to 50 is sent as 10.2 to 49.8. With the
  // layout engine active the ends are left as given.
  const double h = pGetJobExport()->bMoteurActif() ? 0.0 : dLargeurMm / 2;
  double dX, dX2, dY, dY2;
  if (bHorizontale) {
    dX = d1 + h;
    dX2 = d2 - h;
    // Reads the current height without moving it; the vertical case does the same with the
    // abscissa. A caller must therefore set the other axis before asking for a line.
    dY = dY2 = dSetPositionY(NON_CHANGE);
  } else {
    dX = dX2 = dSetPositionX(NON_CHANGE);
    dY = d1 + h;
    dY2 = d2 - h;
  }
  IElementPageHTML* pclElement = __pCreeTrait(bHorizontale ? ELEMENTPAGE_LIGNE_H_PDF : ELEMENTPAGE_LIGNE_V_PDF, dX,
                                              dY, dX2, dY2, dLargeurMm, nStyle);
  if (pclElement == nullptr) return;
  pclElement->vSetOptionLigne1(0);
  pclElement->vSetOptionLigne2(0);
  __AjouteTrait(pclElement, nCouleur);
}

// Draws the requested sides as separate lines, then the shading as a rectangle. When the job has a
// state manager, the base class does the whole frame instead.
void CPdf::vEmetCadreHtml(IPrnElement* pclElement, int nNuance, const STQuatreMots& stCouleurs, int nStyle, int nFond,
                          int nBordure, double dGauche, double dHaut, double dDroite, double dBas, double dStylo) {
  if (m_pclPage == nullptr) return;
  __EmetFondPage();
  // A negative pen would make h negative and push the shading outside the frame.
  if (dStylo < 0.0) dStylo = 0.0;
  if (pGetJobExport()->bGestionnaireEtat()) {
    CHtml::vEmetCadreHtml(pclElement, nNuance, stCouleurs, nStyle, nFond, nBordure, dGauche, dHaut, dDroite, dBas,
                          dStylo);
    return;
  }
  const double h = dStylo * MM_PAR_POINT / 2;
  if (nBordure > 0 && dStylo > 0.0) {
    // The lines take their other coordinate from the current position, so it is moved for each
    // side and must be restored for the caller.
    const double dXAvant = m_dX, dYAvant = m_dY;
    // mask bit, side colour index, horizontal, position on the other axis
    struct STCote {
      int nBit;
      int nCouleur;
      BOOL bHorizontal;
      double dPosition;
    };
    // Each line runs half a pen inside its edge, so its thickness ends on the edge: with h at 0.2
    // a top of 20 puts the line at 20.2, covering 20 to 20.4. A mask of 5 draws the top and the
    // left. The colours are indexed clockwise from the top, not in the order of the bits.
    const STCote astCotes[4] = {{4, 0, TRUE, dHaut + h},
                                {8, 2, TRUE, dBas - h},
                                {1, 3, FALSE, dGauche + h},
                                {2, 1, FALSE, dDroite - h}};
    for (const STCote& st : astCotes) {
      const COLORREF nCouleur = COLORREF(stCouleurs.an[st.nCouleur]);
      // The colour is tested per side, so a frame may lack one side even though its bit is set.
      if (!(nBordure & st.nBit) || nCouleur == AUCUNE) continue;
      if (st.bHorizontal) {
        dSetPositionY(st.dPosition);
        vDessineLigneHorizontale(nCouleur, nStyle, dGauche, dDroite, dStylo);
      } else {
        dSetPositionX(st.dPosition);
        vDessineLigneVerticale(nCouleur, nStyle, dHaut, dBas, dStylo);
      }
    }
    dSetPositionX(dXAvant);
    dSetPositionY(dYAvant);
  }
  // The borders are already drawn at this point; without a shade the frame is complete.
  if (nNuance <= 0) return;
  const COLORREF nPremiere = COLORREF(stCouleurs.an[0]);
  // A missing element is treated as a field.
  const int nCategorie = pclElement == nullptr || pclElement->bEstChamp() ? 2 : 0;
  // The rectangle is inset by half the pen on the four sides, whichever of them the mask selected,
  // so it stops at the middle of the border lines.
  __BoiteDessin(ELEMENTPAGE_RECTANGLE, dGauche + h, dHaut + h, dDroite - h, dBas - h, nCategorie,
                [&](IElementPageHTML* pcl, IPseudoElementCSS* pclProprietes) {
                  pcl->vSetCouleurFond(nFond);
                  // The top colour also serves as the base of the shading. When it is absent no
                  // shade is computed, but nFond has already been set on the element.
                  if (pclProprietes != nullptr && nPremiere != AUCUNE) {
                    pclProprietes->vSetCouleurFond(PRN_nNuanceCouleur(nPremiere, nNuance));
                    pclProprietes->vSetCouleur(nPremiere);
                  }
                });
}

void CPdf::vImprimeCadreChamp(CCmd* pclCmd, IPrnElement* pclElement) { vEmetBlocHtml(pclCmd, pclElement, 16); }

// --- barcodes and images -------------------------------------------------------------------------------

BOOL CPdf::bImprimeCodeBarre(CParamCodeBarre* pclParam, double dX1, double dY1, double dX2, double dY2) {
  if (m_pclPage == nullptr || pclParam == nullptr) return 0;
  const WCHAR* pszValeur = pclParam->pszGetValeur();
  // An empty value has nothing to draw and counts as success, before the check that could refuse
  // it.
  if (pszValeur == nullptr || *pszValeur == 0) return 1;
  // the page object draws the barcode when the document is written: a barcode it cannot draw is
  // reported now, as the printer output does, instead of leaving a blank
  if (!__bVerifieCodeBarre(*pclParam)) return 0;
  __EmetFondPage();
  // The information copies the parameters, so the caller may change or free pclParam once this
  // method returns, even though the drawing comes later.
  auto* pclInfo = new CInfoChampImpression_CodeBarre(*pclParam, g_pclVMPrincipal);
  __BoiteDessin(ELEMENTPAGE_CODEBARRE_PDF, dX1, dY1, dX2, dY2, 3,
                [&](IElementPageHTML* pclElement, IPseudoElementCSS*) { pclElement->vSetInfoChamp(pclInfo); });
  // Gives up the creator's reference. If nothing else took one, for instance because no element
  // was made, the information is destroyed here.
  pclInfo->Release();
  return 1;
}

// Places the image from its destination rectangle in device units: each edge goes to millimetres,
// loses the device margin and then becomes page units. The size and the radii are lengths and go
// without the margin.
void CPdf::vImprimeImage(CImageExt* pclImage, int, const WCHAR* pszTexte1, const WCHAR* pszTexte2, double dRayonX,
                         double dRayonY) {
  if (m_pclPage == nullptr || pclImage == nullptr || pclImage->pGetImage() == nullptr) return;
  __EmetFondPage();
  IInfoDC* pclInfo = __pGetInfoDC();
  // Without device information the margins count as 0 and the edges are used as they are.
  const double dMargeX = pclInfo != nullptr ? pclInfo->dGetMargeGaucheMm() : 0.0;
  const double dMargeY = pclInfo != nullptr ? pclInfo->dGetMargeHautMm() : 0.0;
  const RECT& rc = pclImage->GetRectangleDestination();
  const int nX = nMmVersUnitePage(1, 0, 0, dUniteVersMm(rc.left, 1) - dMargeX);
  const int nY = nMmVersUnitePage(0, 0, 0, dUniteVersMm(rc.top, 0) - dMargeY);
  // The far corner is converted like the near one and the size taken as the difference, so images
  // that share an edge still meet after rounding. From 10.0006 to 20.0012 mm gives 10000 and
  // 20001; converting the width of 10.0006 mm alone would end one unit short.
  const int nX2 = nMmVersUnitePage(1, 0, 0, dUniteVersMm(rc.right, 1) - dMargeX);
  const int nY2 = nMmVersUnitePage(0, 0, 0, dUniteVersMm(rc.bottom, 0) - dMargeY);
  IElementPageHTML* pclElement = __pCreeElement();
  if (pclElement == nullptr) return;
  pclElement->vSetActif(1);
  pclElement->vSetType(ELEMENTPAGE_IMAGE);
  pclElement->vSetX(nX);
  pclElement->vSetY(nY);
  pclElement->vSetLargeur(nX2 - nX);
  pclElement->vSetHauteur(nY2 - nY);
  // Copies the size read back from the element, so it has to follow the two calls that set it.
  pclElement->vSetLargeurContenu(pclElement->nGetLargeur());
  pclElement->vSetHauteurContenu(pclElement->nGetHauteur());
  pclElement->vSetCategorie(1);
  pclElement->vSetImage(pclImage->pGetImage());
  pclElement->vSetStyleImage(&pclImage->GetStyle());
  // radii are lengths: the device's margins do not move them
  pclElement->vSetRayonX(nMmVersUnitePage(1, 0, 0, dRayonX));
  pclElement->vSetRayonY(nMmVersUnitePage(0, 0, 0, dRayonY));
  pclElement->vSetInfoChamp(pclImage->pGetInfoChamp());
  pclElement->vSetDC(reinterpret_cast<uintptr_t>(hGetDC()));
  pclElement->vSetResolution(pclInfo != nullptr ? pclInfo->nGetResolutionX() : 0);
  if (pszTexte1 != nullptr && *pszTexte1 != 0) pclElement->vSetTexteAnnexe1(pszTexte1);
  if (pszTexte2 != nullptr && *pszTexte2 != 0) pclElement->vSetTexteAnnexe2(pszTexte2);
  // The defaults stand if the style leaves a scale unset.
  double dEchelleX = 1.0, dEchelleY = 1.0;
  pclImage->GetStyle().vGetEchelle(&dEchelleX, &dEchelleY);
  IImageHote* pclHote = pclImage->pGetImage();
  // The displayed size comes from the image's own dimensions times the style's scale, not from the
  // destination rectangle: an image 100 mm wide at a scale of 0.5 gives 50000.
  pclElement->vSetLargeurAffichee(nMmVersUnitePage(1, 0, 0, dUniteVersMm(pclHote->nGetLargeur(), 1) * dEchelleX));
  pclElement->vSetHauteurAffichee(nMmVersUnitePage(0, 0, 0, dUniteVersMm(pclHote->nGetHauteur(), 0) * dEchelleY));
  __AjouteEtLibere(pclElement);
}

// --- PDF parts of elements -------------------------------------------------------------------------------

void CPdf::vPrepareListePdf(IElementPageHTML* pclElement, const int32_t* pnValeurs, int nNombre) {
  // The element's version is checked before its PDF part is asked for.
  if (pnValeurs == nullptr || nNombre <= 0 || pclElement == nullptr || pclElement->nGetVersion() < 1) return;
  IElementPdf* pclPartie = pclElement->pGetPartiePdf();
  if (pclPartie == nullptr) return;
  m_anListe.resize(size_t(nNombre));
  // The values are horizontal, hence axis 1, and no margin is taken off. They are kept in the
  // member, so the pointer given to the part stays good until the next call refills the list or
  // vLibereListePdf drops it.
  for (int i = 0; i < nNombre; ++i) m_anListe[size_t(i)] = nMmVersUnitePage(1, 0, 0, dUniteVersMm(pnValeurs[i], 1));
  pclPartie->vSetPositions(m_anListe.data(), nNombre);
  pclPartie->vSetIndicateur(1);
  pclPartie->vLibere();
}

// Answers 1 when the word was handed over. A part that holds no entries is left alone and gives 0,
// as does an element without a PDF part.
int CPdf::nReserve165Pdf(IElementPageHTML* pclElement, uint32_t nMot) {
  IElementPdf* pclPartie = pclElement != nullptr ? pclElement->pGetPartiePdf() : nullptr;
  if (pclPartie == nullptr) return 0;
  // Remembered before the release, after which the part may no longer be read.
  const bool bDonne = pclPartie->nGetNombre() > 0;
  if (bDonne) pclPartie->vSetMot(int(nMot));
  pclPartie->vLibere();
  return bDonne;
}

void CPdf::vLibereListePdf() {
  m_anListe.clear();
  // clear alone keeps the memory; this asks for it to be given back.
  m_anListe.shrink_to_fit();
}

// Passes no command along and reports success whatever the background drawing did.
BOOL CPdf::bImprimeFondPdf(IPrnElement* pclElement) {
  vImprimeFondChamp(nullptr, pclElement, 0);
  return 1;
}

BOOL CPdf::bPoliceSignalee(const WCHAR* pszFace) { return bPoliceDeconseillee(pszFace); }

void CPdf::vVerifiePolicePdf(const WCHAR* pszFace) {
  if (pszFace == nullptr) return;
  // every field drawn names its face, and a document names a few: the last answer is kept
  thread_local std::u16string s_sDerniere;
  thread_local BOOL s_bDeconseillee = 0;
  // The starting pair, an empty text with the answer 0, is already correct because an empty face
  // matches no name in the table. Each thread has its own pair, so no lock is needed.
  if (s_sDerniere != pszFace) {
    s_sDerniere = pszFace;
    s_bDeconseillee = bPoliceDeconseillee(pszFace);
  }
  // What is remembered is the verdict, not the warning: a discouraged face reaches the job again
  // each time it is checked.
  if (!s_bDeconseillee) return;
  IJobPdf* pclJobPdf = __pGetJobPdf();
  if (pclJobPdf == nullptr) return;
  IVM* pclVM = pGetJobExport()->pGetObjetVM();
  if (pclVM == nullptr) return;
  _CXErrorModule9 clErreur(ERREUR_POLICE, pszFace);
  // The answer is not used, so a discouraged face does not stop the printing here.
  pclJobPdf->nInterrogeVM(pclVM, &clErreur);
  // The reference obtained from the job is given back once the error has been passed on.
  pclVM->nLibere();
}
