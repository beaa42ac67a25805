// The PDF export: an export whose host page object writes a PDF file. Page units are thousandths
// of a millimetre; the page size, orientation, paper code and margins go to the page object as a
// page-format record; lines, framed boxes, images and barcodes become elements of the PDF's own
// kinds; the job's PDF protection options go into the options record; and a text in a face the
// PDF renders badly draws a warning to the host.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "outputs/export/CHtml.h"

class CXError;
struct STFormatPageHote;

// The job's PDF protection options as the program stored them. The texts are 8-bit, never null
// (the empty text when none), and are passwords: they are read, never copied out or logged.
struct STOptionsPdf {
  uint32_t dwOptions = 0;
  const char* pszTexte1 = "";
  const char* pszTexte2 = "";
  int nNombre = 0;
};

// What the PDF export reads of its job beyond what every export reads. The print job implements
// it; a job without it gives no protection, no per-page words and takes no warnings.
class IJobPdf {
 public:
  virtual const STOptionsPdf& GetOptionsPdf() = 0;
  // While a report is laid out and this word is set, the export keeps the layout's margins.
  virtual BOOL bMargesMoteur() = 0;
  // The report's word of the page at the index (bits 1 and 2 choose the page's rectangle), 0
  // past the list's end.
  virtual uint32_t nGetMotPage(int nIndice) = 0;
  // The export-name flag and its associated word.
  virtual BOOL bNomExport() = 0;
  virtual int nGetMotNomExport() = 0;
  // The job's current output, or null.
  virtual COutput* pGetSortieCourante() = 0;
  // Hands the error to the object given (else the job's execution object) when it collects
  // warnings; its answer, 0 when nobody took it.
  virtual int nInterrogeVM(IVM* pclObjet, CXError* pclErreur) = 0;

 protected:
  ~IJobPdf() = default;
};

class CPdf : public CHtml {
 public:
  static constexpr int ERREUR_POLICE = 90042;
  static constexpr int MESSAGE_PAS_DE_PAGE_PDF = 3344;
  static constexpr int UNITES_PAR_MM = 1000;

  // The settings are the printer output's, shared as for every export (bPartage says so).
  CPdf(const WCHAR* pszNom, IExportJob* pclJob, CPrinterInfo* pclReglages, BOOL bPartage = 1);
  ~CPdf() override;

  // A face the PDF output renders badly ("Courier New" is not one of them).
  static BOOL bPoliceDeconseillee(const WCHAR* pszFace);

  // --- settings: each change that succeeds pushes the page format --------------------------
  BOOL bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int nPapier) override;
  BOOL bSetParamPrinter(const STParamPrinter& stParam, DWORD dwMasque, BOOL bDefaut, int nPapier) override;
  BOOL bSetOrientation(int nOrientation) override;
  BOOL bAppliqueFormatPage(const CFormatPage* pclFormat) override;
  // The margins (0.0: the device's offset) applied and pushed to the page object.
  void vSetRectanglePage(CCmd* pclCmd, BOOL bRaz, double dHaut, double dBas, double dGauche, double dDroite) override;

  // --- geometry: the printer output's usable sizes, the export's own position -----------------
  double dGetHauteurUtile(int nIdPolice) override { return CPrinter::dGetHauteurUtile(nIdPolice); }
  double dGetLargeurUtile(int nIdPolice) override { return CPrinter::dGetLargeurUtile(nIdPolice); }
  double dSetPositionX(double dX) override;
  double dSetPositionY(double dY) override;

  // --- document -----------------------------------------------------------------------------
  BOOL bDebutDocument(const WCHAR* pszTitre, const WCHAR* pszFichier, int nMot, CSemaphore* pclSemaphorePage, int a,
                      int b) override;
  // The protection texts lent to the page object are wiped with the document.
  BOOL bFinDocument() override;

  // --- drawings -----------------------------------------------------------------------------
  void vDessineLigneVerticale(COLORREF nCouleur, int nStyle, double dY1, double dY2, double dEpaisseur) override;
  void vDessineLigneHorizontale(COLORREF nCouleur, int nStyle, double dX1, double dX2, double dEpaisseur) override;
  void vEmetCadreHtml(IPrnElement* pclElement, int nNuance, const STQuatreMots& stCouleurs, int nStyle, int nFond,
                      int nBordure, double dGauche, double dHaut, double dDroite, double dBas, double dStylo) override;
  BOOL bImprimeCodeBarre(CParamCodeBarre* pclParam, double dX1, double dY1, double dX2, double dY2) override;
  void vImprimeImage(CImageExt* pclImage, int nMot, const WCHAR* pszTexte1, const WCHAR* pszTexte2, double dRayonX,
                     double dRayonY) override;
  // The page options of a report's page (its PDF rectangles and export name).
  void vReserve116(BOOL bOuverture) override;
  void vImprimeCadreChamp(CCmd* pclCmd, IPrnElement* pclElement) override;
  // A field's formatted text or HTML content reaches the page as RTF, which the page object
  // draws with its formats: without it the field would print nothing.
  BOOL bConvertitHtmlVersRtf(IPrnElement* pclElement, CTString& clTexte) override {
    return nConvertitContenuRtf(pclElement, clTexte);
  }

  // --- the export's own operations ----------------------------------------------------------
  int nReserve152() override { return 1; }
  int nReserve153() override { return 1; }
  IPageHTML* pCreePageHtml() override;
  const WCHAR* pszExtension() override { return u".pdf"; }
  // floor(mm x 1000); the other arguments do not matter.
  int nMmVersUnitePage(int nAxe, BOOL bDecalage, int nResolution, double dMm) override;
  double dUnitePageVersMm(int nValeur, int nAxe, BOOL bDecalage, int nResolution) override;
  int nValeurPage158(double dMm) override { return nMmVersUnite(0, dMm); }
  void vRemplitOptionsPage(STOptionsPageHTML& stOptions) override;
  void vInitPage(BOOL bFlag) override;
  void vPrepareListePdf(IElementPageHTML* pclElement, const int32_t* pnValeurs, int nNombre) override;
  int nReserve165Pdf(IElementPageHTML* pclElement, uint32_t nMot) override;
  void vLibereListePdf() override;
  BOOL bImprimeFondPdf(IPrnElement* pclElement) override;
  void vVerifiePolicePdf(const WCHAR* pszFace) override;
  BOOL bPoliceSignalee(const WCHAR* pszFace) override;

  // Pushes the page format of the settings to the page object; the first page of a document
  // takes the base orientation.
  virtual void vPousseFormatPage(BOOL bPremierePage);

  double dGetPositionXPdf() const { return m_dX; }
  double dGetPositionYPdf() const { return m_dY; }

 private:
  IJobPdf* __pGetJobPdf() const;
  // A settings change that succeeded pushes the page format.
  BOOL __bPousseSi(BOOL bReussi);
  void __LignePdf(BOOL bHorizontale, COLORREF nCouleur, int nStyle, double d1, double d2, double dEpaisseur);
  void __EffaceTextes();

  double m_dX = 0.0;
  double m_dY = 0.0;
  std::vector<int32_t> m_anListe;
  // The protection texts widened for the options record, for as long as the document; wiped.
  std::u16string m_sTexte1, m_sTexte2;
};
