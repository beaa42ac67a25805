// What the job's image and drawn-object tests share: a report manager that makes image and
// signature print informations and keeps them for the test, and an output that converts with
// different scales along x and y and notes the elements the worker hands it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "foundation/images/CKLMemoImage.h"
#include "foundation/strings/CTString.h"
#include "outputs/commands/CCmd.h"
#include "platform/vm/api/IVM.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "tests/outputs/printer/ManagerEssai.h"
#include "tests/print/job/SortieFormes.h"
#include "tests/support/HostFixture.h"

namespace kltest {

// A print information with an image part, and a frame part when asked; both note what the job
// gives them.
class CInfoEssai final : public IInfoChampImpression, public IInfoChampImpressionImage, public IInfoChampImpressionCadre {
 public:
  CInfoEssai(int nType, const int32_t anTaille[4], bool bImage, bool bCadre)
      : m_nType(nType), m_bImage(bImage), m_bCadre(bCadre) {
    // The length comes from the member: anTaille is a plain pointer here, so its own sizeof would
    // give the size of a pointer and not the 16 bytes of four integers.
    std::memcpy(m_anTaille, anTaille, sizeof(m_anTaille));
  }
  // CPartie has no destructor that gives back its memo image and host context, so the owner
  // empties it before the members go.
  ~CInfoEssai() { m_clPartie.Vide(); }
  uint32_t AddRef() override { return ++m_nCompte; }
  // The new count is kept in a local because m_nCompte no longer exists once delete this has run.
  // With a count of 1, Release deletes the object and still answers 0.
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  int nGetVersion() override { return 21; }
  int nGetTypeChamp() override { return m_nType; }
  BOOL bADessiner(uint32_t* pdw) override { return *pdw != 0; }
  BOOL bDessine(ISurfaceHote*, const RECT&, uint32_t) override { return 0; }
  void GetTailleContenu(int32_t an[4]) override { std::memcpy(an, m_anTaille, sizeof(m_anTaille)); }
  void SetObjetCadre(IConvertisseurPeintre*, BOOL) override {}
  void SetObjetLie(IConvertisseurCouleur*) override {}
  IInfoChampImpression_Saisie* pclGetSaisie() override { return nullptr; }
  int nGetModeCadre() override { return 2; }
  // The part is a member and is handed out without a reference, so the pointer is good only while
  // this information lives. Null stands for an information without an image.
  IInfoChampImpression_Image* pclGetImage() override { return m_bImage ? &m_clPartie : nullptr; }
  // Unlike the image part, the frame goes out with a reference added to the whole information,
  // which stays alive until a matching Release. A null answer adds none.
  IInfoChampImpression_CadreEtat* pclGetCadreEtat() override {
    if (!m_bCadre) return nullptr;
    AddRef();
    return &m_clCadre;
  }

  class CPartie final : public IInfoChampImpression_Image {
   public:
    int nGetVersion() override { return 4; }
    void SetModeAffichage(int n) override { m_nModeAffichage = n; }
    void SetParametre2(int n) override { m_nParametre2 = n; }
    void SetParametre3(int) override {}
    void SetRect(const double*) override {}
    // The flag tells a source rectangle that was given from one that was not, since an all-zero
    // rectangle would look like the initial value. The pointer is read without a test and must not
    // be null.
    void SetRectSource(const RECT* prc) override {
      m_bSource = true;
      m_rcSource = *prc;
    }
    void SetNomFichier(const WCHAR*) override {}
    // The new image is acquired before the old one is released. If the same image is set again
    // with a count of 1, it goes to 2 and back to 1; the other order would pass through 0 and
    // could destroy it.
    void SetObjetImage(CKLMemoImage* pcl) override {
      if (pcl != nullptr) pcl->AddRef();
      if (m_pclMemo != nullptr) m_pclMemo->Release();
      m_pclMemo = pcl;
    }
    void SetParamDecor9Images(const STParamDecor9Images*) override {}
    // Acquires before it releases, for the same reason as SetObjetImage.
    void SetContexteHote(IVM* pcl) override {
      if (pcl != nullptr) pcl->nAcquiert();
      if (m_pclContexte != nullptr) m_pclContexte->nLibere();
      m_pclContexte = pcl;
    }
    int nGetModeAffichage() override { return m_nModeAffichage; }
    int nGetParametre2() override { return m_nParametre2; }
    int nGetParametre3() override { return 1; }
    STParamDecor9Images* pGetParamDecor9Images() override { return nullptr; }
    void GetNomFichier(CTString& cl) override { cl.Vide(); }
    CKLMemoImage* pclGetObjetImage() override { return m_pclMemo; }
    // Passing null to both setters gives back what is held and leaves null pointers, so a second
    // call has nothing to release.
    void Vide() {
      SetObjetImage(nullptr);
      SetContexteHote(nullptr);
    }

    // The value -1 means that the mode was not set, which a test can tell from a mode of 0.
    int m_nModeAffichage = -1;
    int m_nParametre2 = -1;
    bool m_bSource = false;
    RECT m_rcSource{};
    CKLMemoImage* m_pclMemo = nullptr;
    IVM* m_pclContexte = nullptr;
  };

  int m_nType;
  bool m_bImage, m_bCadre;
  int32_t m_anTaille[4];
  CPartie m_clPartie;
  CStyleCadreEssai m_clStyle;
  CCadreEssai<CInfoEssai> m_clCadre{*this};
  // Starts at 1, the reference owned by whoever calls new; atomic so that counts made on two
  // threads are not lost.
  std::atomic<uint32_t> m_nCompte{1};
};

// Keeps a reference on each image and signature information it makes.
class CManagerInfos final : public CManagerEssai {
 public:
  // Gives back just the manager's own references; an information still held elsewhere outlives the
  // manager.
  ~CManagerInfos() override {
    for (auto* p : m_tabImages) p->Release();
    for (auto* p : m_tabSignatures) p->Release();
  }
  IInfoChampImpression* pclCreeInfoImage(const int32_t anTaille[4]) override {
    // m_bAvecImage is read at creation, so changing it affects the informations made later and not
    // those already in the list.
    return pclGarde(m_tabImages, new CInfoEssai(IInfoChampImpression::IMAGE, anTaille, m_bAvecImage, false));
  }
  IInfoChampImpression* pclCreeInfoSignature(const int32_t anTaille[4]) override {
    return pclGarde(m_tabSignatures, new CInfoEssai(IInfoChampImpression::SIGNATURE, anTaille, true, true));
  }
  std::vector<CInfoEssai*> m_tabImages;
  std::vector<CInfoEssai*> m_tabSignatures;
  bool m_bAvecImage = true;

 private:
  // A new information has a count of 1, which goes to the caller with the returned pointer; AddRef
  // makes it 2 for the list. A caller that releases its own reference therefore leaves the listed
  // pointer valid for the test.
  static CInfoEssai* pclGarde(std::vector<CInfoEssai*>& tab, CInfoEssai* pcl) {
    pcl->AddRef();
    tab.push_back(pcl);
    return pcl;
  }
};

// 10 device units per mm along x, 20 along y; "logo.png" measures 40 x 30 units. Page and block
// commands are noted with their element.
class CSortieElements final : public CSortieFormes {
 public:
  explicit CSortieElements(CPrint* pclJob) : CSortieFormes(pclJob) {}
  // Axis 1 is x and any other value is taken as y: 20 units are 2.0 mm along x but 1.0 mm along y,
  // so a mixed-up axis shows in the results.
  double dUniteVersMm(int n, int nAxe) override { return n / (nAxe == 1 ? 10.0 : 20.0); }
  // The cast drops the fraction: 1.26 mm gives 12 units along x (12.6) and 25 along y (25.2).
  int nMmVersUnite(int nAxe, double d) override { return int(d * (nAxe == 1 ? 10 : 20)); }
  // The name must match exactly, without a folder. For a null or different name the answer is 0
  // and the array is left untouched.
  BOOL bGetTailleImage(const WCHAR* psz, int* an) override {
    if (psz == nullptr || std::u16string(psz) != u"logo.png") return 0;
    an[0] = 40;
    an[1] = 30;
    return 1;
  }
  void vTraiteCommandePage(CCmd* pclCmd, DWORD*) override { Note(pclCmd); }
  void vImprimeChamp(CCmd* pclCmd, int, IPrnElement*, int, int, CImageExt*) override { Note(pclCmd); }

  // A copy of what the element held when it was noted. The text is copied too, but pclInfo is a
  // bare pointer without a reference and relies on another holder, such as CManagerInfos, to stay
  // valid.
  struct STElement {
    uint32_t nTypeCmd;
    int nNbParametres;
    bool bObjetCompte;  // a counted object stands after the element
    uint16_t nType;
    IInfoChampImpression* pclInfo;
    CRectBloc rc;
    std::u16string sTexte;
    int nPolice, nCadrageH, nCadrageV;
  };
  // Returns a copy made under the lock, so the caller can walk it while the worker goes on adding.
  std::vector<STElement> Elements() {
    std::lock_guard<std::mutex> verrou(m_cs);
    return m_tabElements;
  }

 private:
  // Commands without an element in place 0 are left out. Place 1 is asked for only when there is
  // more than one parameter, and a null text becomes an empty string. The lock covers just the
  // addition to the list.
  void Note(CCmd* pclCmd) {
    IPrnElement* pcl = pclCmd->pclGetElement(0);
    if (pcl == nullptr) return;
    STElement st{pclCmd->nGetType(), pclCmd->nGetNbParametres(),
                 pclCmd->nGetNbParametres() > 1 && pclCmd->pclGetObjetCompte(1) != nullptr, pcl->nGetType(),
                 pcl->pGetInfoChampImpression(), {}, pcl->pszGetTexte() ? pcl->pszGetTexte() : u"",
                 pcl->nGetPolice(), pcl->nGetCadrageHorizontal(), pcl->nGetCadrageVertical()};
    pcl->GetRect(&st.rc);
    std::lock_guard<std::mutex> verrou(m_cs);
    m_tabElements.push_back(st);
  }

  std::mutex m_cs;
  std::vector<STElement> m_tabElements;
};

// A job whose current and measuring output is a CSortieElements, with the report manager above.
class CTestJobElements : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalleServicesHote();
    m_pclJob = new CPrint(7, nullptr);
    m_pclSortie = new CSortieElements(m_pclJob);
    ASSERT_TRUE(m_pclJob->bAjouteSortie(m_pclSortie, TRUE, TRUE));
  }
  // The worker must be idle before the job is released. The manager, being a member, is destroyed
  // after TearDown, so its informations last through the worker's final commands.
  void TearDown() override {
    m_pclJob->WaitWorkerIdle(0);
    m_pclJob->Release();
  }
  // Waits first, so the list holds what was queued before the call.
  std::vector<CSortieElements::STElement> Elements() {
    m_pclJob->WaitWorkerIdle(0);
    return m_pclSortie->Elements();
  }

  CManagerInfos m_clManager;
  CPrint* m_pclJob = nullptr;
  CSortieElements* m_pclSortie = nullptr;
};

}  // namespace kltest
