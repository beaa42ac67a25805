// What a caller of the print functions can rely on when things go wrong, through the loaded
// library and the stand-in host: files written whole or not at all, failures that come back with
// an error id, bad values refused, and no crash when the host and the job part in odd orders.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "examples/DocumentDemo.h"
#include "foundation/errors/CXError.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/Commande.h"
#include "tests/support/LitFichier.h"

namespace {

namespace fs = std::filesystem;
using klvm::CValeurVM;

constexpr int DESTINATION_PDF = 10006;
// Ids that the tests compare with nErreur(). The destination's id also answers for a password that
// cannot be used, so it covers more than bad paths.
constexpr uint32_t ERR_DESTINATION = 90004;
constexpr uint32_t ERR_VALEUR = 210019;
constexpr uint32_t ERR_IMAGE = 210123;

// Widens byte by byte, which is right for ASCII text alone: a character of several UTF-8 bytes
// would become several wrong units. The paths and texts given to it must stay ASCII.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }


// A directory is listed in no set order, so the names are sorted to let a test compare the whole
// list at once. An unexpected extra file then fails the comparison just as a missing one does.
std::vector<std::string> Contenu(const fs::path& cheDossier) {
  std::vector<std::string> a;
  for (const auto& e : fs::directory_iterator(cheDossier)) a.push_back(e.path().filename().string());
  std::sort(a.begin(), a.end());
  return a;
}

// The library loaded and started by the host, with one print component per host thread of
// calls (each its own CHoteAppels, as the host makes one component per caller).
class CHoteImpression {
 public:
  // A step that fails ends the construction early without a message, so a test must ask bPret()
  // before its first call. m_bOuverte is set before the components are made, so the destructor
  // closes the library even when one of them fails.
  explicit CHoteImpression(int nComposantes = 1) {
    if (!m_clBibliotheque.bEstChargee()) return;
    m_clBibliotheque.bExternalInitLibrary(static_cast<IVMPrincipal*>(&m_clHote.clPrincipal()));
    STOuvertureExecution stOuverture = m_clHote.stOuverture();
    m_clBibliotheque.Execution(eEXEC_OUVRE, &stOuverture, 0);
    m_bOuverte = true;
    for (int i = 0; i < nComposantes; ++i) {
      auto p = std::make_unique<klvm::CHoteAppels>(m_clBibliotheque.InfoComposante, m_clHote.clMemoire());
      IKLLibrary* pcl = p->bValide() ? p->pclGetComposante(9) : nullptr;
      // A component that does not start is not kept, so the destructor calls Termine() just on
      // those whose bInit() succeeded.
      if (pcl == nullptr || !pcl->bInit(0, 0)) return;
      m_tabAppels.push_back(std::move(p));
      m_tabComposantes.push_back(pcl);
    }
  }
  // The teardown reverses the construction: the components end while their call objects still
  // exist, and the library closes once these are gone.
  ~CHoteImpression() {
    for (IKLLibrary* pcl : m_tabComposantes) pcl->Termine(0, 0);
    m_tabAppels.clear();  // the host destroys the components, then the calls it kept
    if (m_bOuverte) {
      m_clBibliotheque.Execution(eEXEC_FERME, nullptr, 0);
      m_clBibliotheque.ExternalTermLibrary(nullptr);
    }
  }
  // The count must be the one given to the constructor: with two asked for and one started,
  // bPret(2) is false.
  bool bPret(int nComposantes = 1) const { return int(m_tabComposantes.size()) == nComposantes; }

  // One call; the answer (monostate when the function answers nothing).
  CValeurVM Appelle(uint32_t nFonction, uint32_t nSyntaxe, const std::vector<CValeurVM>& tabArguments, int i = 0) {
    const klvm::STResultatAppel r = m_tabAppels[size_t(i)]->Appelle(9, nFonction, nSyntaxe, tabArguments);
    // This checks that the call was made, not that it succeeded. A value the library refuses still
    // passes here, and the refusal shows in the answer and in nErreur().
    EXPECT_TRUE(r.bAppele && !r.bNonDisponible()) << nFonction << "." << nSyntaxe << " " << r.sRefus;
    return r.tabResultats.empty() ? CValeurVM() : r.tabResultats[0].xValeur;
  }
  // The warnings one call handed to the host.
  std::vector<klvm::CAppelVM::STAvertissement> Avertissements(uint32_t nFonction, uint32_t nSyntaxe,
                                                              const std::vector<CValeurVM>& tabArguments) {
    const klvm::STResultatAppel r = m_tabAppels[0]->Appelle(9, nFonction, nSyntaxe, tabArguments);
    EXPECT_TRUE(r.bAppele && !r.bNonDisponible()) << nFonction << "." << nSyntaxe << " " << r.sRefus;
    return r.tabAvertissements;
  }
  // Reads an integer, a boolean or a real as a truth value. No answer, or a text, gives false too,
  // so a false alone does not prove a refusal; the error id does.
  bool bVrai(uint32_t nFonction, uint32_t nSyntaxe, const std::vector<CValeurVM>& tabArguments, int i = 0) {
    const CValeurVM x = Appelle(nFonction, nSyntaxe, tabArguments, i);
    if (const int32_t* pn = std::get_if<int32_t>(&x)) return *pn != 0;
    if (const bool* pb = std::get_if<bool>(&x)) return *pb;
    if (const double* pd = std::get_if<double>(&x)) return *pd != 0.0;
    return false;
  }
  // The error the component's last failing call left (0 for none), and its message.
  uint32_t nErreur(int i = 0) const { return m_tabComposantes[size_t(i)]->pclGetErreur()->nGetIdErreur(); }
  std::u16string sMessage(int i = 0) const {
    const WCHAR* psz = m_tabComposantes[size_t(i)]->pclGetErreur()->pszGetMessage();
    return psz != nullptr ? std::u16string(psz) : std::u16string();
  }

  // A small document of some pages to that file: a title and a paragraph on each.
  void Destination(const std::string& sFichier, int i = 0) {
    EXPECT_TRUE(bVrai(20, 2, {DESTINATION_PDF, U16(sFichier)}, i));
  }
  // Function 6 comes between pages and not before the first, whose text opens the document. Two
  // pages thus give the calls 3, 37, 6, 3, 37.
  void Page(int nPage, int i = 0) {
    if (nPage > 1) Appelle(6, 0, {}, i);
    Appelle(3, 0, {U16("Page " + std::to_string(nPage))}, i);
    Appelle(37, 0, {U16(kldemo::PARAGRAPHES[0]), 20.0, 40.0, 190.0, 120.0}, i);
  }
  // The destination is set before the first text because that text opens the document. The result
  // is the answer of function 40, which ends it.
  bool bDocument(const std::string& sFichier, int nPages, int i = 0) {
    Destination(sFichier, i);
    for (int n = 1; n <= nPages; ++n) Page(n, i);
    return bVrai(40, 0, {}, i);
  }

 private:
  // Members are destroyed in reverse order of declaration, so the library, declared first,
  // outlives the host and the call objects that use its code.
  klvm::CBibliothequeKL m_clBibliotheque;
  klvm::CHoteVM m_clHote;
  std::vector<std::unique_ptr<klvm::CHoteAppels>> m_tabAppels;
  // Borrowed pointers: each belongs to the CHoteAppels at the same index in m_tabAppels and must
  // not be used after that vector is cleared.
  std::vector<IKLLibrary*> m_tabComposantes;
  bool m_bOuverte = false;
};

class SortiesFiablesE2E : public kltest::DossierEssaiTest {
 protected:
  SortiesFiablesE2E() : DossierEssaiTest("klprint-fiable-") {}
  std::string sChemin(const std::string& sNom) const { return (m_cheDossier / sNom).string(); }

  // Runs the function in a child process; its exit code (128 + signal when killed).
  template <typename F>
  static int nEnfant(F&& f, pid_t* pnPid = nullptr, bool bAttendre = true) {
    // The child leaves through _exit, so it runs neither the test program's exit handlers nor the
    // remaining tests. Objects local to f are still destroyed when f returns. A failed EXPECT in
    // the child is not counted by the parent, which learns just the exit code.
    const pid_t n = fork();
    if (n == 0) {
      const int nCode = f();
      _exit(nCode);
    }
    if (pnPid != nullptr) *pnPid = n;
    // Without waiting, the 0 says nothing about the child. The caller must then take the pid and
    // pass it to nAttend() to collect it.
    if (!bAttendre) return 0;
    return nAttend(n);
  }
  static int nAttend(pid_t n) {
    int nStatut = 0;
    waitpid(n, &nStatut, 0);
    // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137, which stays apart from the small
    // codes that the functions return.
    return WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : 128 + WTERMSIG(nStatut);
  }

};

TEST_F(SortiesFiablesE2E, AHostKilledMidDocumentLeavesTheEarlierPdfAsItWas) {
  const std::string sPdf = sChemin("rapport.pdf");
  ASSERT_EQ(nEnfant([&] {
              CHoteImpression cl;
              return cl.bPret() && cl.bDocument(sPdf, 1) ? 0 : 1;
            }),
            0);
  const std::string sAvant = kltest::sLitFichier(sPdf);
  // The earlier file must be a complete PDF, or finding it unchanged later would prove little.
  ASSERT_NE(sAvant.find("%%EOF"), std::string::npos);

  int anTube[2];
  // The pipe tells the parent when the child is mid-document, so the kill does not depend on a
  // guessed delay.
  ASSERT_EQ(pipe(anTube), 0);
  pid_t nPid = 0;
  nEnfant(
      [&] {
        close(anTube[0]);
        CHoteImpression cl;
        if (!cl.bPret()) return 1;
        cl.Destination(sPdf);
        for (int n = 1; n <= 3; ++n) cl.Page(n);
        // the pages are queued and drawn: the host dies before the document's end
        cl.Appelle(35, 0, {});
        if (write(anTube[1], "x", 1) != 1) return 1;
        // The child stays here with its document open. Returning would run the destructor of cl
        // and end the component in the orderly way, which is not the case under test.
        pause();
        return 0;
      },
      &nPid, false);
  // With the parent's copy of the write end closed, a child that dies early closes the last one.
  // poll() then wakes at once and read() returns 0, so the test fails without waiting the full two
  // minutes.
  close(anTube[1]);
  pollfd st{anTube[0], POLLIN, 0};
  ASSERT_EQ(poll(&st, 1, 120000), 1) << "the child never reached the middle of its document";
  char c = 0;
  ASSERT_EQ(read(anTube[0], &c, 1), 1);
  close(anTube[0]);
  // the document being written is a file without a name: nothing stands beside the destination
  EXPECT_EQ(Contenu(m_cheDossier), std::vector<std::string>{"rapport.pdf"}) << "mid-document";
  kill(nPid, SIGKILL);
  // SIGKILL cannot be caught, so no cleanup code ran in the child. What the folder holds now is
  // what the system left by itself.
  EXPECT_EQ(nAttend(nPid), 128 + SIGKILL);

  EXPECT_EQ(kltest::sLitFichier(sPdf), sAvant) << "the earlier PDF is untouched";
  EXPECT_EQ(Contenu(m_cheDossier), std::vector<std::string>{"rapport.pdf"}) << "no temporary file left";
  int nCode = -1;
  const std::string sCheck = kltest::sExecute("qpdf --check '" + sPdf + "'", &nCode);
  EXPECT_EQ(nCode, 0) << sCheck;
}

TEST_F(SortiesFiablesE2E, AFullFileSystemFailsTheEndWithAnErrorAndLeavesNoPartialFile) {
  const std::string sPdf = sChemin("plein.pdf");
  int anTube[2];
  ASSERT_EQ(pipe(anTube), 0);
  // The size limit applies to a whole process, so it is set in a child and the other tests keep
  // theirs. The results come back as text through the pipe, and the exit codes 1, 2 and 3 tell
  // which preparation step failed.
  const int nCode = nEnfant([&] {
    close(anTube[0]);
    // a file system with room for 4 KB: the document is larger
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
    // process, so the library meets a failed write as it would on a full disk.
    rlimit st{};
    getrlimit(RLIMIT_FSIZE, &st);
    st.rlim_cur = 4096;
    if (setrlimit(RLIMIT_FSIZE, &st) != 0) return 2;
    CHoteImpression cl;
    if (!cl.bPret()) return 1;
    const bool bFin = cl.bDocument(sPdf, 3);
    const bool bEchec = cl.bVrai(39, 0, {});
    // The error id and message are read after function 39 was called, so they must survive the
    // question about the failure flag.
    const std::string s = std::to_string(bFin) + " " + std::to_string(cl.nErreur()) + " " + std::to_string(bEchec) +
                          " " + std::to_string(cl.sMessage().find(u"plein.pdf") != std::u16string::npos);
    return write(anTube[1], s.data(), s.size()) == ssize_t(s.size()) ? 0 : 3;
  });
  close(anTube[1]);
  char a[64] = {};
  // The short text fits in the pipe's buffer, so the child can write it and exit before it is
  // read. The last byte of the zeroed array is kept back as the terminator.
  const ssize_t n = read(anTube[0], a, sizeof a - 1);
  close(anTube[0]);
  ASSERT_EQ(nCode, 0);
  ASSERT_GT(n, 0);
  // the end answers 0 with the destination's error naming the file; the failure flag is set
  EXPECT_EQ(std::string(a), "0 " + std::to_string(ERR_DESTINATION) + " 1 1");
  EXPECT_EQ(Contenu(m_cheDossier), std::vector<std::string>{}) << "neither the file nor a temporary one";
}

TEST_F(SortiesFiablesE2E, ADestinationThatCannotBeWrittenFailsTheDocumentWithAnError) {
  fs::create_directory(sChemin("dossier.pdf"));
  { std::ofstream(sChemin("fichier")) << "x"; }
  struct STCas {
    const char* pszCas;
    std::string sFichier;
  };
  // Each path fails for its own reason. /proc is used for the last because it refuses new files
  // even to root, whom a folder's permissions would not stop.
  const STCas aCas[] = {
      {"a folder", sChemin("dossier.pdf")},
      {"a parent that is a file", sChemin("fichier/doc.pdf")},
      {"a folder nobody can write", "/proc/klprint-doc.pdf"},
  };
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  for (const STCas& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    // Destination() expects function 20 to answer true even for these paths: the failure is due
    // when the first text opens the document, not when the name is given.
    cl.Destination(c.sFichier);
    EXPECT_FALSE(cl.bVrai(3, 0, {u"text"})) << "the text that opens the document";
    EXPECT_EQ(cl.nErreur(), ERR_DESTINATION);
    EXPECT_FALSE(cl.sMessage().empty());
    EXPECT_TRUE(cl.bVrai(39, 0, {})) << "the failure flag";
    EXPECT_FALSE(cl.bVrai(40, 0, {})) << "the document's end";
    EXPECT_EQ(cl.nErreur(), ERR_DESTINATION);
  }
  EXPECT_EQ(Contenu(m_cheDossier), (std::vector<std::string>{"dossier.pdf", "fichier"}));
  EXPECT_FALSE(fs::exists("/proc/klprint-doc.pdf"));
  // the next document starts afresh
  EXPECT_TRUE(cl.bDocument(sChemin("bon.pdf"), 1));
  EXPECT_FALSE(cl.bVrai(39, 0, {}));
  EXPECT_TRUE(fs::exists(sChemin("bon.pdf")));
}

TEST_F(SortiesFiablesE2E, AProtectionThatCannotBeTakenWritesNoUnprotectedPdf) {
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  const std::vector<std::vector<CValeurVM>> aRefusees = {
      {std::u16string(u"\u4e2d\u6587")},  // not in code page 1252
      {std::u16string(300, u'a')},       // longer than AES-256 takes
  };
  for (size_t i = 0; i < aRefusees.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string sPdf = sChemin("protege" + std::to_string(i) + ".pdf");
    // The password is refused before a destination is set. The refusal must outlast that next call
    // and stop the document at its first text, or the text would be written unprotected.
    EXPECT_FALSE(cl.bVrai(49, 0, aRefusees[i]));
    EXPECT_EQ(cl.nErreur(), ERR_DESTINATION);
    cl.Destination(sPdf);
    EXPECT_FALSE(cl.bVrai(3, 0, {u"secret"}));
    EXPECT_EQ(cl.nErreur(), ERR_DESTINATION);
    EXPECT_FALSE(cl.bVrai(40, 0, {}));
    EXPECT_FALSE(fs::exists(sPdf));
  }
  // a protection that can be taken lifts the refusal, and the document needs its password
  const std::string sPdf = sChemin("protege.pdf");
  // 127 bytes is the longest password that a PDF's AES-256 protection uses, so this is the upper
  // edge of what must be accepted.
  EXPECT_TRUE(cl.bVrai(49, 0, {std::u16string(127, u'b')}));
  EXPECT_TRUE(cl.bDocument(sPdf, 1));
  int nCode = -1;
  // The check without a password must fail and the one with it must succeed: the first shows that
  // the file is protected, the second that it is whole.
  kltest::sExecute("qpdf --check '" + sPdf + "'", &nCode);
  EXPECT_NE(nCode, 0) << "opened without a password";
  const std::string s = kltest::sExecute("qpdf --check --password=" + std::string(127, 'b') + " '" + sPdf + "'", &nCode);
  EXPECT_EQ(nCode, 0) << s;
}

TEST_F(SortiesFiablesE2E, DestinationsThatWouldWriteNoFileAreRefusedWithAnError) {
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  // 20.2 and 51.1 both take a code and a file name
  for (const auto& [nFonction, nSyntaxe] : {std::pair{20u, 2u}, std::pair{51u, 1u}}) {
    for (int nCode : {5, 10002}) {
      SCOPED_TRACE(std::to_string(nFonction) + " with " + std::to_string(nCode));
      const std::string sFichier = sChemin("document-" + std::to_string(nCode) + ".htm");
      EXPECT_FALSE(cl.bVrai(nFonction, nSyntaxe, {nCode, U16(sFichier)}));
      EXPECT_EQ(cl.nErreur(), ERR_DESTINATION);
      // a document printed after the refusal goes nowhere near that file
      cl.Page(1);
      // The answer is left unchecked because the proof is the folder, which must still be empty
      // after the four pairs of function and code.
      cl.Appelle(40, 0, {});
    }
  }
  EXPECT_TRUE(Contenu(m_cheDossier).empty());
}

TEST_F(SortiesFiablesE2E, MillimetresThatAreNotFiniteOrBeyondAnyPageAreRefused) {
  const double dNaN = std::numeric_limits<double>::quiet_NaN();
  const double dInfini = std::numeric_limits<double>::infinity();
  struct STCas {
    uint32_t nFonction, nSyntaxe;
    std::vector<CValeurVM> tabArguments;
  };
  // Each case holds one bad number, most of them among good ones. 3e9 is finite but larger than a
  // 32-bit integer holds. The image case expects the value's error although nothing here creates
  // image.png, so the measures are judged before the file.
  const std::vector<STCas> aCas = {
      {8, 1, {dNaN}},
      {9, 1, {-dInfini}},
      {22, 1, {10.0, 10.0, 1e300, 10.0, 0.5}},
      {15, 6, {10.0, 10.0, 50.0, dNaN, 1.0, 0, 0, 1, 0}},
      {37, 0, {std::u16string(u"zone"), 10.0, 10.0, 3e9, 50.0}},
      {29, 2, {std::u16string(u"image.png"), dInfini, 10.0, 50.0, 50.0}},
  };
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  cl.Destination(sChemin("mesures.pdf"));
  cl.Page(1);
  for (const STCas& c : aCas) {
    SCOPED_TRACE(std::to_string(c.nFonction) + "." + std::to_string(c.nSyntaxe));
    EXPECT_FALSE(cl.bVrai(c.nFonction, c.nSyntaxe, c.tabArguments));
    EXPECT_EQ(cl.nErreur(), ERR_VALEUR);
  }
  // The refused calls came while a page was open, and they must leave the document able to end
  // well and give a valid file.
  EXPECT_TRUE(cl.bVrai(40, 0, {}));
  int nCode = -1;
  const std::string s = kltest::sExecute("qpdf --check '" + sChemin("mesures.pdf") + "'", &nCode);
  EXPECT_EQ(nCode, 0) << s;
}

TEST_F(SortiesFiablesE2E, AnImageThatCannotBeLoadedSaysWhy) {
  fs::create_directory(sChemin("dossier.png"));
  { std::ofstream(sChemin("texte.png")) << "not a picture"; }
  // a bare header that declares 12 000 x 12 000 pixels, past the decoder's bound
  std::string sPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // The lengths are given because a string literal with zero bytes would otherwise be cut at the
  // first. The loop adds the width, then the height, high byte first: 0x2EE0 is 12000.
  for (int n = 0; n < 2; ++n) sPng += std::string("\0\0\x2e\xe0", 4);
  sPng += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
  { std::ofstream(sChemin("immense.png"), std::ios::binary) << sPng; }
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  cl.Destination(sChemin("images.pdf"));
  cl.Page(1);
  for (const char* pszNom : {"dossier.png", "texte.png", "absente.png", "immense.png"}) {
    SCOPED_TRACE(pszNom);
    EXPECT_FALSE(cl.bVrai(29, 2, {U16(sChemin(pszNom)), 10.0, 10.0, 50.0, 50.0}));
    EXPECT_EQ(cl.nErreur(), ERR_IMAGE);
    const std::u16string sMessage = cl.sMessage();
    // The four causes share one error id, so the file's name in the message is what tells the host
    // which picture failed.
    EXPECT_NE(sMessage.find(U16(pszNom)), std::u16string::npos) << std::string(sMessage.begin(), sMessage.end());
  }
  // A picture that cannot be loaded fails its own call, not the document, which still ends with
  // true.
  EXPECT_TRUE(cl.bVrai(40, 0, {}));
}

TEST_F(SortiesFiablesE2E, BarcodesThatCannotBeDrawnAreReported) {
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  struct STCas {
    const char* pszCas;
    std::u16string sValeur;
    int nType;
    std::u16string sRaison;
  };
  const STCas aCas[] = {
      {"an unknown type", u"ABC", 9999, u"Unknown barcode type"},
      {"letters in an EAN-13", u"ABCDEFGHIJKL", 1, u""},
  };
  for (size_t i = 0; i < std::size(aCas); ++i) {
    SCOPED_TRACE(aCas[i].pszCas);
    cl.Destination(sChemin("code" + std::to_string(i) + ".pdf"));
    cl.Page(1);
    cl.Appelle(34, 0, {aCas[i].sValeur, aCas[i].nType, 20.0, 150.0, 120.0, 180.0});
    cl.Appelle(40, 0, {});
    // The message is read after function 40, since a barcode's failure may reach the host as late
    // as the end of the document.
    const std::u16string s = cl.sMessage();
    EXPECT_NE(s.find(u"The barcode \"" + aCas[i].sValeur + u"\" cannot be drawn."), std::u16string::npos)
        << std::string(s.begin(), s.end());
    EXPECT_NE(s.find(aCas[i].sRaison), std::u16string::npos) << std::string(s.begin(), s.end());
  }

}

TEST_F(SortiesFiablesE2E, AFaceTheSystemDoesNotHaveIsReportedAsAWarning) {
  constexpr uint32_t AVERT_POLICE_SUBSTITUEE = 90036;
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  cl.Destination(sChemin("polices.pdf"));
  cl.Page(1);
  struct STCas {
    int nId;
    std::u16string sFace;
    bool bSubstituee;
  };
  const STCas aCas[] = {
      {11, u"Nowhere Grotesk", true},
      {12, u"Liberation Serif", false},  // installed
      {13, u"liberation mono", false},   // installed, named in another case
      {14, u"Arial", false},             // the system's twin of it stands for it
      {15, u"Times New Roman", false},
      {16, u"Courier New", false},
  };
  for (const STCas& c : aCas) {
    SCOPED_TRACE(std::string(c.sFace.begin(), c.sFace.end()));
    // The warning is expected twice, when the font is created and when it is selected. Each face
    // has its own id, so no case reuses the font of another.
    const auto tabCreation = cl.Avertissements(1, 0, {c.nId, 12, 0, c.sFace});
    const auto tabSelection = cl.Avertissements(2, 0, {c.nId});
    if (!c.bSubstituee) {
      EXPECT_TRUE(tabCreation.empty() && tabSelection.empty());
      continue;
    }
    const std::u16string sAttendu = u"The font \"" + c.sFace + u"\" is not available; another font was used in its place.";
    for (const auto* ptab : {&tabCreation, &tabSelection}) {
      ASSERT_EQ(ptab->size(), 1u);
      EXPECT_EQ((*ptab)[0].nIdErreur, AVERT_POLICE_SUBSTITUEE);
      EXPECT_EQ((*ptab)[0].sMessage, sAttendu) << std::string((*ptab)[0].sMessage.begin(), (*ptab)[0].sMessage.end());
    }
    // a warning, not a failure: the text is printed and the document ends well
    cl.Appelle(37, 0, {u"Unmistakable words", 20.0, 200.0, 190.0, 220.0});
  }
  EXPECT_TRUE(cl.bVrai(40, 0, {}));
  // The substituted face left two warnings but no error, so a host that tests just the error id
  // sees a success.
  EXPECT_EQ(cl.nErreur(), 0u);
  EXPECT_NE(kltest::sExecute("pdftotext '" + sChemin("polices.pdf") + "' -").find("Unmistakable words"), std::string::npos);
}

// The worker draws the barcode while the caller goes on: its failure must neither land on the
// error of the caller's next call nor be written while the host reads that error, and it reaches
// the host by the end of the document at the latest.
TEST_F(SortiesFiablesE2E, ABarcodeTheWorkerCannotDrawReachesTheHostOnItsOwnThread) {
  const std::u16string sCodeBarre = u"The barcode \"ABCDEFGHIJKL\" cannot be drawn.";
  {
    // In this first document the call after the barcode fails by itself, so two failures compete
    // and the image's must be the one reported for its call.
    CHoteImpression cl;
    ASSERT_TRUE(cl.bPret());
    cl.Destination(sChemin("code-puis-image.pdf"));
    cl.Page(1);
    cl.Appelle(34, 0, {u"ABCDEFGHIJKL", 1, 20.0, 150.0, 120.0, 180.0});
    EXPECT_FALSE(cl.bVrai(29, 2, {U16(sChemin("absente.png")), 10.0, 10.0, 50.0, 50.0}));
    EXPECT_EQ(cl.nErreur(), ERR_IMAGE) << "the image call's own error";
    EXPECT_NE(cl.sMessage().find(u"absente.png"), std::u16string::npos);
    cl.Appelle(40, 0, {});
  }
  // In the second document the calls after the barcode have no failure of their own, so the
  // barcode's message must be found once the document has ended.
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  cl.Destination(sChemin("code-puis-texte.pdf"));
  cl.Page(1);
  cl.Appelle(34, 0, {u"ABCDEFGHIJKL", 1, 20.0, 150.0, 120.0, 180.0});
  cl.Appelle(3, 0, {u"more text"});
  cl.Appelle(40, 0, {});
  const std::u16string s = cl.sMessage();
  EXPECT_NE(s.find(sCodeBarre), std::u16string::npos) << std::string(s.begin(), s.end());
}

TEST_F(SortiesFiablesE2E, FileNamesComeBackWithTheSeparatorOfThePath) {
  fs::create_directory(sChemin("sub2"));
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  ASSERT_TRUE(cl.bDocument(sChemin("sub2/name.pdf"), 1));
  // Function 66 is asked after the document ended and still gives its full path as text, with the
  // slashes that were passed in.
  const CValeurVM x = cl.Appelle(66, 0, {});
  const std::u16string* ps = std::get_if<std::u16string>(&x);
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(std::string(ps->begin(), ps->end()), sChemin("sub2/name.pdf"));
}

TEST_F(SortiesFiablesE2E, AComponentDestroyedMidDocumentLetsTheHostGoCleanly) {
  // under the address checker a hold given back to a call the host already freed fails the run
  const std::string sPdf = sChemin("laisse.pdf");
  {
    CHoteImpression cl;
    ASSERT_TRUE(cl.bPret());
    cl.Destination(sPdf);
    cl.Appelle(3, 0, {u"one"});
    cl.Appelle(3, 0, {u"two"});
    // Nothing has failed at this point, so the block's end destroys a component whose document is
    // simply still open, with function 40 never called.
    EXPECT_FALSE(cl.bVrai(39, 0, {}));
  }
  // Loading the library again in the same process shows that the abandoned document does not stop
  // a later one.
  CHoteImpression cl;
  ASSERT_TRUE(cl.bPret());
  EXPECT_TRUE(cl.bDocument(sChemin("ensuite.pdf"), 1));
}

TEST_F(SortiesFiablesE2E, TwoComponentsOnTwoThreadsPrintTheirDocumentsOneAfterTheOther) {
  // Both components share one loaded library and one host. The index i gives each thread its own
  // component and call object.
  CHoteImpression cl(2);
  ASSERT_TRUE(cl.bPret(2));
  bool abFait[2] = {false, false};
  std::vector<std::thread> aThreads;
  for (int i = 0; i < 2; ++i) {
    // i is captured by value because the loop goes on changing it. The other captures are
    // references, which stay valid because the threads are joined before the test ends; each
    // thread writes its own element of abFait, read after the join.
    aThreads.emplace_back([&, i] { abFait[i] = cl.bDocument(sChemin("fil" + std::to_string(i) + ".pdf"), 2, i); });
  }
  for (std::thread& t : aThreads) t.join();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(abFait[i]);
    const std::string sPdf = sChemin("fil" + std::to_string(i) + ".pdf");
    int nCode = -1;
    const std::string s = kltest::sExecute("pdfinfo '" + sPdf + "'", &nCode);
    EXPECT_EQ(nCode, 0) << s;
    // The spaces are those pdfinfo puts in its output. If the two jobs mixed their pages, the
    // counts would differ from two.
    EXPECT_NE(s.find("Pages:           2"), std::string::npos) << "each document has its own two pages\n" << s;
  }
}

}  // namespace
