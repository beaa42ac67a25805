// A small print job for the export suites: it plays the part the print job plays for an export
// (pages counted as the job starts them, the target path, the folders, the abort flag, the host
// service), with the printer settings the export shares, on the page surface. The print engine's job
// takes its place once it drives the exports.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/host/HostServices.h"
#include "foundation/sync/CSemaphore.h"
#include "outputs/devices/COutputDC.h"
#include "outputs/devices/IInfoDC.h"
#include "outputs/export/CHtml.h"
#include "outputs/export/IExportJob.h"
#include "outputs/images/CImageFondEtat.h"
#include "outputs/settings/CPrinterInfo.h"
#include "platform/vm/api/IPageHTML.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CCodeBarre.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "tests/support/HostFixture.h"
#include "tests/outputs/CJobCommun.h"
#include "tests/support/PrincipalInstalle.h"

namespace kltest {

class CJobExport : public CJobCommun<IExportJob> {
 public:
  // IPrinterJob
  int nGetTypeSortieCourante() override { return m_pclExport ? m_pclExport->nGetType() : 0; }
  int nGetMotSautPage() override { return 0; }
  int nGetModeImage() override { return 0; }
  ICodeBarreHote* pGetCodeBarre() override { return nullptr; }
  // IExportJob
  int nGetNbPages() override { return m_nPages; }
  int nGetNbPasses() override { return 1; }
  BOOL bModeEtat() override { return m_bModeEtat; }
  const WCHAR* pszGetCheminCible() override { return m_sCible.c_str(); }
  void SetNomFichierSortie(const WCHAR* pszNom) override { m_sFichierSortie = pszNom; }
  BOOL bGarderFichier() override { return m_bGarderFichier; }
  const STInfoRepertoire* pGetInfoRepertoire() override { return &m_stRepertoire; }
  uintptr_t nGetImageHote() override { return 0; }
  IVM* pGetObjetExterne() override { return nullptr; }
  BOOL bEstAnnule() override { return m_bAnnule; }
  void Abort(BOOL) override { m_bAnnule = 1; }
  void SetDocumentTermine() override { m_bDocumentTermine = 1; }
  void GetRepertoireTemporaire(WCHAR* pszDossier) override { pszDossier[0] = 0; }
  IVMPrincipal* pGetPrincipal() override { return m_pclPrincipal; }
  BOOL bGestionnaireEtat() override { return m_bGestionnaireEtat; }
  CImageFondEtat* pGetImagesFond() override { return m_pclFonds.get(); }

  // --- driving an export as the job does ---------------------------------------------------------
  virtual ~CJobExport() = default;
  // The export and its settings on the page surface (the settings outlive nothing of the export).
  void CreeExport(const std::u16string& sCible);
  // The export made by CreeExport: the HTML export; the suites of the derived exports make theirs.
  virtual CHtml* pclNouvelExport(CPrinterInfo* pclReglages) {
    return new CHtml(u"DEF_HTML_ZV7", this, pclReglages, 0, 0);
  }
  void DetruitExport();
  CHtml& Export() { return *m_pclExport; }
  BOOL bDebutDocument() { return m_pclExport->bDebutDocument(u"doc", u"", 0, &m_clSemaphore, 0, 0); }
  BOOL bDebutPage() {
    const BOOL b = m_pclExport->bDebutPage();
    ++m_nPages;
    return b;
  }
  // Selects a new font of the face and size (points) on the export.
  int nPolice(const WCHAR* pszNom, int nTaille, DWORD dwStyle = 1, COLORREF nCouleur = 0);
  // Millimetres from the printable area to page units (100 per inch) with the surface's margins;
  // they stay readable once the export is gone.
  double dPageX(double dMm);
  double dPageY(double dMm);

  IVMPrincipal* m_pclPrincipal = nullptr;
  std::u16string m_sCible;
  std::u16string m_sFichierSortie;
  STInfoRepertoire m_stRepertoire;
  int m_nPages = 0;
  BOOL m_bAnnule = 0;
  BOOL m_bModeEtat = 0;
  BOOL m_bGestionnaireEtat = 0;  // the host's report manager exists: report mode
  BOOL m_bGarderFichier = 0;
  BOOL m_bDocumentTermine = 0;
  std::unique_ptr<CImageFondEtat> m_pclFonds;
  double m_dMargeX = 0.0;  // the page surface's first margins, in mm
  double m_dMargeY = 0.0;

 private:
  class CProprietaire : public IPrinterSettingsOwner {
   public:
    bool bEstCalcul() const override { return false; }
    IPrinterSurface* pclCreeSurface() override { return new CScreenDC(m_pclJob, m_pclSortie); }
    IOutputJob* m_pclJob = nullptr;
    COutput* m_pclSortie = nullptr;
  };

  CSemaphore m_clSemaphore;
  CProprietaire m_clProprietaire;
  std::unique_ptr<CPrinterInfo> m_pclReglages;
  std::unique_ptr<CHtml> m_pclExport;
};

inline void CJobExport::CreeExport(const std::u16string& sCible) {
  DetruitExport();
  m_sCible = sCible;
  m_nPages = 0;
  m_clSemaphore.nCree(0, 1);
  m_pclReglages = std::make_unique<CPrinterInfo>(this, &m_clProprietaire, 0);
  m_pclExport.reset(pclNouvelExport(m_pclReglages.get()));
  m_clProprietaire.m_pclJob = this;
  m_clProprietaire.m_pclSortie = m_pclExport.get();
  IInfoDC* pclInfo = m_pclExport->pGetOutputDC(0, 0)->pGetInfoDC();
  m_dMargeX = pclInfo->dGetMargeGaucheMm();
  m_dMargeY = pclInfo->dGetMargeHautMm();
}

inline void CJobExport::DetruitExport() {
  // the surface goes with the settings while the export it serves still stands
  m_pclReglages.reset();
  m_pclExport.reset();
}

inline int CJobExport::nPolice(const WCHAR* pszNom, int nTaille, DWORD dwStyle, COLORREF nCouleur) {
  const int nId = m_pclExport->nAjoutePolice(pszNom, nTaille, dwStyle, 0, nCouleur, 0, 1, 0, nullptr);
  m_pclExport->bSelectionnePolice(nId);
  return nId;
}

inline double CJobExport::dPageX(double dMm) { return (dMm + m_dMargeX) * 100.0 / 25.4; }

inline double CJobExport::dPageY(double dMm) { return (dMm + m_dMargeY) * 100.0 / 25.4; }

// An export suite's host: the painter, the barcode object and the suite's page object of a module
// in a host main service installed as the library's, and the job that reaches them; the export
// goes with the test.
template <class TJob>
class CExportHoteTest : public ::testing::Test {
 protected:
  void InstalleHote(int nModule, klvm::CVMPrincipal::FabriqueObjet pfnPage) {
    InstalleServicesHote();
    klvm::EnregistrePeintre(m_clPrincipal);
    klvm::EnregistreCodeBarre(m_clPrincipal);
    m_clPrincipal.EnregistreClasse(IPageHTML::CLASSE, nModule, std::move(pfnPage));
    m_clJob.m_pclPrincipal = &m_clPrincipal;
  }
  void TearDown() override {
    m_clJob.DetruitExport();
  }

  klvm::CVMPrincipal m_clPrincipal;
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
  TJob m_clJob;
};

}  // namespace kltest
