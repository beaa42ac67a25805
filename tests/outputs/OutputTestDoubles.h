// Stand-ins for what the outputs reach outside themselves: a print job, an output with neutral
// bodies for every operation the base leaves to its subclasses, and the host painter registered
// in a host main service of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "foundation/host/HostServices.h"
#include "outputs/base/COutput.h"
#include "outputs/base/IOutputJob.h"
#include "outputs/devices/CTabInfoDC.h"
#include "outputs/devices/IInfoDC.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/painter/CPeintre.h"
#include "tests/outputs/CJobCommun.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PrincipalInstalle.h"

namespace kltest {

// A job that lets a test see which page an output asked about and which device description it
// stored. Page n sits at index n of m_tabInfoDC. Everything else, from the lock to the count of
// ended pages, comes from CJobCommun.
class CJobTest : public CJobCommun<IOutputJob> {
 public:
  // Non-zero and different for each page, where the common job answers 0 throughout: page 0 gives
  // 1000, page 3 gives 1003.
  uintptr_t nGetEntreePage(int nIndice) override { return 1000 + uintptr_t(nIndice); }
  // A copy for the page, the list filled up with copies of the last entry below it.
  void SetInfoDC(int nPage, IInfoDC* pclInfo) override {
    // Fills the gap so that page nPage lands at index nPage. On an empty list with nPage 2, the
    // loop adds a copy of pclInfo, then a copy of that copy, and the page itself goes in at index
    // 2. Nothing is added here when the page is already listed or comes next.
    while (m_tabInfoDC.nGetNombre() < nPage) {
      // An empty list has no last entry, so the first filler is taken from pclInfo, which must not
      // be null.
      IInfoDC* pclCopie = (m_tabInfoDC.nGetNombre() ? m_tabInfoDC.pGetDernier() : pclInfo)->pDuplique();
      m_tabInfoDC.vAjoute(pclCopie);
      pclCopie->vRelease();
    }
    // The list receives a duplicate and not the caller's object, so the caller's own reference to
    // pclInfo is left as it was.
    IInfoDC* pclCopie = pclInfo->pDuplique();
    // The count is now at least nPage, so an index below it is replaced and an equal one is
    // appended: with three entries, page 1 is replaced and page 3 added. This relies on nPage
    // being zero or more.
    if (nPage < m_tabInfoDC.nGetNombre()) m_tabInfoDC.vRemplace(pclCopie, nPage);
    else m_tabInfoDC.vAjoute(pclCopie);
    // Gives up the reference obtained from pDuplique, leaving the entry to the list. The release
    // has to come after the insertion, as for the fillers above, because the copy has no other
    // holder before it.
    pclCopie->vRelease();
  }

  // Public so that a test can read back the description kept for a page.
  CTabInfoDC m_tabInfoDC;
};

// Every operation the base leaves abstract answers nothing here.
class CSortieNeutre : public COutput {
 public:
  // The base constructor takes only the name and the job, so the type is set afterwards and is not
  // yet in place while the base is being built.
  CSortieNeutre(const WCHAR* pszNom, IOutputJob* pclJob, int nType = SORTIE_BASE) : COutput(pszNom, pclJob) {
    m_nType = nType;
  }

  CDriverInfo* pGetDriverInfo() override { return nullptr; }
  COutputDC* pGetOutputDC(int, int) override { return nullptr; }
  COutputDC* pGetOutputDCPage(int, int) override { return nullptr; }
  HANDLE hGetDC() override { return nullptr; }
  BOOL bSelectionneImprimante(const WCHAR*, int) override { return 0; }
  BOOL bConfigureImprimante(int) override { return 0; }
  BOOL bAppliqueParametre(const WCHAR*, BOOL, BOOL, int) override { return 0; }
  BOOL bParametreImprimante(int, int) override { return 0; }
  BOOL bSetParamPrinter(const STParamPrinter&, DWORD, BOOL, int) override { return 0; }
  // The structure stays as the caller passed it. The same goes for each method here that takes a
  // pointer or reference for a result, so callers must initialise what they hand over.
  BOOL bGetParamPrinter(STParamPrinter&, DWORD) override { return 0; }
  int nGetMotParametre1() override { return 0; }
  int nGetMotParametre2() override { return 0; }
  int nGetMotParametre3() override { return 0; }
  void vSetIdentifiant(int) override { }
  BOOL bGetListeImprimantes(CTString&, int) override { return 0; }
  BOOL bReglageImprimante(int, BOOL) override { return 0; }
  void vInitDefauts() override { }
  void vReglageSortie(int, int) override { }
  int nGetMargeGauche() override { return 0; }
  int nGetMargeDroite() override { return 0; }
  int nGetMargeHaut() override { return 0; }
  int nGetMargeBas() override { return 0; }
  // The useful area is 0 by 0, so a test of code that divides by a page size has to override these
  // two.
  double dGetHauteurUtile(int) override { return 0.0; }
  double dGetLargeurUtile(int) override { return 0.0; }
  void vSetRectanglePage(CCmd*, BOOL, double, double, double, double) override { }
  double dSetPositionX(double) override { return 0.0; }
  double dSetPositionY(double) override { return 0.0; }
  BOOL bSauteLignes(int) override { return 0; }
  // Both directions of the conversion give zero whatever the arguments, so a length does not
  // survive a round trip. A subclass that needs real lengths overrides them.
  double dUniteVersMm(int, int) override { return 0.0; }
  int nMmVersUnite(int, double) override { return 0; }
  BOOL bGetMargesEffectives(double*) override { return 0; }
  BOOL nCreePoliceSurface(int, int, int, const WCHAR*, int, DWORD, COLORREF) override { return 0; }
  double dMesureTexteDansLargeur(int, const WCHAR*, BOOL, double, double, int, int, int*) override { return 0.0; }
  double dMesureTexteSimple(const WCHAR*, int) override { return 0.0; }
  double dMesureLargeurTexte(const WCHAR*, int, int, double) override { return 0.0; }
  void vSetModeInfoDC(int) override { }
  // Tells the caller that no document was started. bFinPage is not overridden in this class, so
  // ending a page still runs the base's code and reaches the job.
  BOOL bDebutDocument(const WCHAR*, const WCHAR*, int, CSemaphore*, int, int) override { return 0; }
  BOOL bFinDocument() override { return 0; }
  BOOL bAbandonneDocument() override { return 0; }
  BOOL bDebutPage() override { return 0; }
  void vImprimeTexteRect(CCmd*, const WCHAR*, DWORD, double, double, double, double) override { }
  void vImprimeFondChamp(CCmd*, IPrnElement*, int) override { }
  void vImprimeLigneTexte(CCmd*, const WCHAR*, BOOL, BOOL, CTStringArray*) override { }
  void vImprimeChamp(CCmd*, int, IPrnElement*, int, int, CImageExt*) override { }
  void vDessineLigne(COLORREF, int, BOOL, double, double, double, double, double) override { }
  void vDessineLigneVerticale(COLORREF, int, double, double, double) override { }
  void vDessineLigneHorizontale(COLORREF, int, double, double, double) override { }
  void vDessineTrait(int, COLORREF, double, double, double, double, double) override { }
  // The base's vDessineRectangle arrives here, so a subclass that overrides this one method can
  // see what a rectangle call was turned into.
  void vEmetCadreHtml(IPrnElement*, int, const STQuatreMots&, int, int, int, double, double, double, double, double) override { }
  void vDessineRectangleCadre(int, COLORREF, int, int, double, double, double, double, double, double) override { }
  void vEmetRectangleHtml(IPrnElement*, int, COLORREF, int, int, double, double, double, double, double, double, double) override { }
  int nReserve68() override { return 0; }
  double dMesureTexteRiche(const CContenuHTML*, int, int, double, double, int*, int) override { return 0.0; }
  double dMesureTexteRicheLargeur(const WCHAR*, int, int, double, double, int, int, int) override { return 0.0; }
  double dMesureHauteurTexte(const WCHAR*, int, double) override { return 0.0; }
  void vRemplitRectangle(int, COLORREF, double, double, double, double) override { }
  double dMesureTexteZone(int, const WCHAR*, double) override { return 0.0; }
  double dMesureTexteRicheParam(const CContenuHTML*, int, int, double) override { return 0.0; }
  // No character ever fits, so a loop that prints the fitting part and continues with the rest
  // would not advance on this output.
  int nNbCaracteresDansRectangle(int, const WCHAR*, double, double, double, double) override { return 0; }
  int nMesureTexteRicheRectangle(const CContenuHTML*, int, int, double, double, double, double) override { return 0; }
  void vImprimeLien(const WCHAR*, const WCHAR*, BOOL, const WCHAR*, const WCHAR*) override { }
  BOOL bImprimeCodeBarre(CParamCodeBarre*, double, double, double, double) override { return 0; }
  void vEmetBlocHtml(CCmd*, IPrnElement*, DWORD) override { }
  double dHauteurImageValeur(IObjetImage*) override { return 0.0; }
  double dHauteurImage(const STDescripteurImage*) override { return 0.0; }
  double dHauteurImageFichier(const WCHAR*) override { return 0.0; }
  double dLargeurImageValeur(IObjetImage*) override { return 0.0; }
  double dLargeurImage(const STDescripteurImage*) override { return 0.0; }
  double dLargeurImageFichier(const WCHAR*) override { return 0.0; }
  void vImprimeImage(CImageExt*, int, const WCHAR*, const WCHAR*, double, double) override { }
  void vSelectionnePoliceDesc(const CSourceTexteContenu*, const RECT*, int) override { }
  void vDessineImageContenu(const CSourceImageContenu*, const RECT&, const RECT*) override { }
  void vDessineCadreStyle(const CStyleBordureContenu*, const RECT&) override { }
  void vDessineFondStyle(const CFondContenu*, const RECT&) override { }
  // One identifier for every description, so two different fonts cannot be told apart by it.
  int nGetIdPolice(const CDescPolice*, BOOL) override { return 0; }
  void vSetModeSurface(int) override { }
  // None of the image loaders creates an object: callers must accept null and have nothing to
  // release.
  CImageExt* pclChargeImageDescripteur(const STDescripteurImage*, int, int, double, double, double, double, double, double, double, double, double, double, double, double, double) override { return nullptr; }
  CImageExt* pclChargeImageFichier(const WCHAR*, int, int, double, double, double, double, double, double, double, double, double, double, double, double, double) override { return nullptr; }
  CImageExt* pclChargeImageValeurMode(IObjetImage*, int, double, double, double, double, double, double, double, double) override { return nullptr; }
  CImageExt* pclChargeImageDescripteurMode(const STDescripteurImage*, int, double, double, double, double, double, double, double, double) override { return nullptr; }
  CImageExt* pclChargeImageFichierMode(const WCHAR*, int, double, double, double, double, double, double, double, double) override { return nullptr; }
  int nImprimeTexteMultiligne(CCmd*, const WCHAR*, BOOL, double, double, BOOL, int, int, double*, double*, int*, int, int, int, int) override { return 0; }
  void vSauteLignesSimule(int, int, double*, double, double, double*, int*) override { }
  void vDecritZoneTexte(CCmd*, void*, RECT*, int*, int*) override { }
  BOOL bGetTailleImage(const WCHAR*, int*) override { return 0; }
  double dMesureTexteUtile(const WCHAR*, BOOL, int) override { return 0.0; }};

// The painter "MainPnt" in a host main service installed as the library's.
class CPeintreTest : public ::testing::Test {
 protected:
  // The members are built before SetUp runs, so m_clPrincipal is already installed when the
  // painter is registered in it. A derived fixture with its own SetUp must call this one, or the
  // painter is absent.
  void SetUp() override {
    InstalleServicesHote();
    klvm::EnregistrePeintre(m_clPrincipal);
  }

  // Must stay declared before m_clInstalle, which takes its address. Members are destroyed in
  // reverse order, so the installer goes while the principal still exists.
  klvm::CVMPrincipal m_clPrincipal;
  kltest::CPrincipalInstalle m_clInstalle{&m_clPrincipal};
};

}  // namespace kltest
