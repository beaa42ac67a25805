// The print job of the PDF and XML export suites: the export job, plus what those exports read of
// the job (the PDF protection options, the warnings handed to the host, the messages shown), with
// the host's page object watched: every element and page-format record it is given is kept.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "outputs/export/CPdf.h"
#include "outputs/export/CXml.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STFormatPageHote.h"
#include "platform/vm/lib/page/CEcrivainPdf.h"
#include "platform/vm/lib/page/CEcrivainXml.h"
#include "platform/vm/lib/page/CElementPageHTML.h"
#include "platform/vm/lib/page/CPageHTML.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "platform/win/WinFile.h"
#include "tests/outputs/export/ExportTestSupport.h"
#include "tests/outputs/export/JobExportTest.h"
#include "tests/support/HostFixture.h"

namespace kltest {

// What the page object was given.
struct STTemoinPage {
  std::vector<klvm::STElementPage> aElements;
  std::vector<STFormatPageHote> aFormats;
  int nOptionsPdf = 0;  // options handed back to the page object
  // the options object handed out instead of the page object's own, when set
  IOptionsPageHTML* pclOptions = nullptr;
  void Vide() {
    aElements.clear();
    aFormats.clear();
  }
};

// The host's page object of a format, watched.
class CPageTemoin final : public IPageHTML {
 public:
  CPageTemoin(std::unique_ptr<klvm::IEcrivainPage> pEcrivain, STTemoinPage& st)
      : m_pclPage(new klvm::CPageHTML(std::move(pEcrivain))), m_st(st) {}
  uint32_t vLibere() override {
    m_pclPage->vLibere();
    delete this;
    return 0;
  }
  IOptionsPageHTML* pGetOptions() override {
    if (m_st.pclOptions == nullptr) return m_pclPage->pGetOptions();
    m_st.pclOptions->AddRef();
    return m_st.pclOptions;
  }
  BOOL bOuvre(const WCHAR* psz, IOptionsPageHTML* pcl) override { return m_pclPage->bOuvre(psz, pcl); }
  BOOL bSetFormatPage(const void* p, void* q) override {
    m_st.aFormats.push_back(*static_cast<const STFormatPageHote*>(p));
    return m_pclPage->bSetFormatPage(p, q);
  }
  void vSetOptionPdf(IOptionsPageHTML* pcl) override {
    ++m_st.nOptionsPdf;
    m_pclPage->vSetOptionPdf(pcl);
  }
  IElementPageHTML* pCreeElement() override { return m_pclPage->pCreeElement(); }
  BOOL bAjouteElement(IElementPageHTML* e) override {
    m_st.aElements.push_back(static_cast<klvm::CElementPageHTML*>(e)->stInstantane());
    return m_pclPage->bAjouteElement(e);
  }
  BOOL bNouvellePage() override { return m_pclPage->bNouvellePage(); }
  BOOL bTermine() override { return m_pclPage->bTermine(); }
  int nGetNombrePages() override { return m_pclPage->nGetNombrePages(); }
  void vAbandonne() override { m_pclPage->vAbandonne(); }

 private:
  ~CPageTemoin() = default;
  klvm::CPageHTML* m_pclPage;
  STTemoinPage& m_st;
};

// The host's execution object of the job: it only counts its holds.
class CVMTemoin final : public IVM {
 public:
  const WCHAR* pszGetInfo(int, int) override { return u""; }
  int nAcquiert() override { return ++m_nTenues; }
  int nLibere() override { return --m_nTenues; }
  int nGetContexteAppel() override { return 0; }
  BOOL bRenvoieResultat(uintptr_t, const void*, uint32_t) override { return 0; }
  BOOL bRenvoieValeurPropriete(STContextePropriete*, const void*, uint32_t) override { return 0; }
  int m_nTenues = 0;
};

class CJobPdfXml : public CJobExport, public IJobPdf, public IJobXml {
 public:
  // An error handed to the host: its id and message.
  struct STAvertissement {
    uint32_t nId;
    std::u16string sMessage;
  };

  CHtml* pclNouvelExport(CPrinterInfo* pclReglages) override {
    if (m_bXml) return new CXml(u"DEF_XML_ZV7", this, pclReglages);
    return new CPdf(u"DEF_PDF_ZV7", this, pclReglages);
  }
  CPdf& Pdf() { return static_cast<CPdf&>(Export()); }

  IVM* pGetObjetVM() override {
    if (!m_bAvecVM) return nullptr;
    m_clVM.nAcquiert();
    return &m_clVM;
  }
  // IJobPdf
  const STOptionsPdf& GetOptionsPdf() override { return m_stOptions; }
  BOOL bMoteurActif() override { return m_bMoteur; }
  BOOL bMargesMoteur() override { return m_bMargesMoteur; }
  uint32_t nGetMotPage(int nIndice) override {
    return nIndice >= 0 && size_t(nIndice) < m_anMotsPage.size() ? m_anMotsPage[size_t(nIndice)] : 0;
  }
  BOOL bNomExport() override { return m_bNomExport; }
  int nGetMotNomExport() override { return 77; }
  COutput* pGetSortieCourante() override { return &Export(); }
  int nInterrogeVM(IVM* pclObjet, CXError* pclErreur) override {
    if (pclObjet == nullptr || pclErreur == nullptr) return 0;
    m_aAvertissements.push_back({pclErreur->nGetIdErreur(), pclErreur->pszGetMessage()});
    return 1;
  }
  // IJobXml
  int nGetIdAppelant() override { return 7; }
  BOOL bAppelleFonctionsHote(IVM*, int, const WCHAR* pszTexte, const WCHAR*, int nFlags) override {
    m_aMessages.emplace_back(pszTexte != nullptr ? pszTexte : u"");
    m_nFlagsMessage = nFlags;
    return 1;
  }

  bool m_bXml = false;
  bool m_bAvecVM = false;
  BOOL m_bMoteur = 0;  // a report is laid out
  BOOL m_bMargesMoteur = 0;
  BOOL m_bNomExport = 0;
  std::vector<uint32_t> m_anMotsPage;
  CVMTemoin m_clVM;
  STOptionsPdf m_stOptions;
  std::vector<STAvertissement> m_aAvertissements;
  std::vector<std::u16string> m_aMessages;
  int m_nFlagsMessage = 0;
};

// A suite of the PDF or XML export on the host's page object of that format.
class ExportFichierTest : public CExportHoteTest<CJobPdfXml> {
 protected:
  void Installe(bool bXml) {
    const int nModule = bXml ? IPageHTML::MODULE_XML : IPageHTML::MODULE_PDF;
    InstalleHote(nModule, [this, bXml](int nGenre, CXError*) -> void* {
      if (nGenre != IPageHTML::GENRE) return nullptr;
      std::unique_ptr<klvm::IEcrivainPage> pEcrivain;
      if (bXml) {
        pEcrivain = std::make_unique<klvm::CEcrivainXml>();
      } else {
        pEcrivain = std::make_unique<klvm::CEcrivainPdf>();
      }
      return static_cast<IPageHTML*>(new CPageTemoin(std::move(pEcrivain), m_stTemoin));
    });
    m_clJob.m_bXml = bXml;
  }

  // The export with its document and first page begun, in Arial 12.
  void Commence(const std::string& sNom) {
    m_clJob.CreeExport(sCible(sNom));
    ASSERT_TRUE(m_clJob.bDebutDocument());
    ASSERT_TRUE(m_clJob.bDebutPage());
    m_clJob.nPolice(u"Arial", 12);
  }
  void Termine() {
    m_clJob.Export().bFinPage();
    EXPECT_TRUE(m_clJob.Export().bFinDocument());
  }
  // The file the export wrote, as the system names it.
  std::string sFichier() const {
    std::string s;
    return WIN_bCheminPosix(m_clJob.m_sFichierSortie.c_str(), s) ? s : std::string();
  }

  std::u16string sCible(const std::string& sNom) const {
    const std::string s = m_clDossier.sFichier(sNom);
    return std::u16string(s.begin(), s.end());
  }
  // The elements of a kind, in the order they joined.
  std::vector<const klvm::STElementPage*> Elements(eELEMENTPAGE eType) const {
    std::vector<const klvm::STElementPage*> a;
    for (const klvm::STElementPage& st : m_stTemoin.aElements) {
      if (st.eType == eType) a.push_back(&st);
    }
    return a;
  }

  STTemoinPage m_stTemoin;
  CDossierTemporaire m_clDossier;
};

}  // namespace kltest
