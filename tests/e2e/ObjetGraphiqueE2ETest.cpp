// Function 65 through the loaded library: a graphic object of the language prints as a signature
// area made by the library's own report manager, which the host hands to the print engine as
// "ManagerEtatExe". Without that manager the object is refused and nothing of it is printed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/vm/api/CanalExecution.h"
#include "platform/vm/api/IKLLibrary.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "platform/vm/lib/CBibliothequeKL.h"
#include "platform/vm/lib/CHoteVM.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "tests/support/Commande.h"

namespace {

namespace fs = std::filesystem;
using klvm::CValeurVM;
using klvm::STObjetVM;

constexpr int DESTINATION_PDF = 10006;


// Writes one member through its descriptor's own write function, which takes an array of argument
// addresses. T must be the exact type that member reads, since the address passes as void* and
// nothing converts it. x is a copy that lives until the call ends.
template <typename T>
void Ecrit(const STMembreDesc& stMembre, void* pValeur, T x) {
  void* apArguments[] = {&x};
  stMembre.pfnEcrit(pValeur, apArguments, 0, 0);
}

// A call with no result, or with a value that is neither int32_t nor bool, counts as false; any
// non-zero integer counts as true.
bool bVrai(const klvm::STResultatAppel& r) {
  if (r.tabResultats.empty()) return false;
  const CValeurVM& x = r.tabResultats[0].xValeur;
  if (const int32_t* pn = std::get_if<int32_t>(&x)) return *pn != 0;
  if (const bool* pb = std::get_if<bool>(&x)) return *pb;
  return false;
}

// The library started and opened by the host, which serves the library's proxies when asked.
class CSessionObjet {
 public:
  // The types are added before the library is told that they are loaded, and the component is
  // asked for only after the opening. An early return leaves m_pclComposante null, which is how
  // bPrete reports a failed start.
  explicit CSessionObjet(bool bServeBibliotheque) {
    if (!m_clBibliotheque.bEstChargee() || !m_clHote.bEstPret()) return;
    if (bServeBibliotheque) m_clHote.ServeBibliotheque(m_clBibliotheque.InfoComposante, m_clBibliotheque.pQueryProxy);
    for (const char16_t* psz : {u"+:000:0:VM:Cadre", u"+:008:2:STD:Certificat", u"+:061:5:PNT:Trait", u"+:061:6:PNT:Coin"})
      m_clHote.clTypes().pclAjouteType(psz);
    m_clBibliotheque.bExternalInitLibrary(static_cast<IVMPrincipal*>(&m_clHote.clPrincipal()));
    m_stOuverture = m_clHote.stOuverture();
    m_clBibliotheque.Execution(eEXEC_OUVRE, &m_stOuverture, 0);
    m_clBibliotheque.Execution(eEXEC_TYPESCHARGES, nullptr, 0);
    m_bOuverte = true;
    m_pclAppels = std::make_unique<klvm::CHoteAppels>(m_clBibliotheque.InfoComposante, m_clHote.clMemoire());
    if (!m_pclAppels->bValide()) return;
    m_pclAppels->ResoutTypes(m_clHote.clTypes());
    m_pclComposante = m_pclAppels->pclGetComposante(9);
    // A component that fails to start is dropped, so that the destructor does not call Termine on
    // it.
    if (m_pclComposante != nullptr && !m_pclComposante->bInit(0, 0)) m_pclComposante = nullptr;
  }
  // Undoes the constructor backwards: the object goes before its component, the call helpers
  // before the channel closes, and the library is withdrawn from the host last. The tests on null
  // and on m_bOuverte cover a start that stopped half way.
  ~CSessionObjet() {
    if (m_pclObjet != nullptr) m_pclObjet->Release();
    if (m_pclComposante != nullptr) m_pclComposante->Termine(0, 0);
    m_pclAppels.reset();
    m_pclVM.reset();
    if (m_bOuverte) {
      m_clBibliotheque.Execution(eEXEC_FERME, nullptr, 0);
      m_clBibliotheque.ExternalTermLibrary(nullptr);
    }
    m_clHote.RetireBibliotheque();
  }
  bool bPrete() const { return m_pclComposante != nullptr; }
  klvm::STResultatAppel Appelle(uint32_t nFonction, uint32_t nSyntaxe, const std::vector<CValeurVM>& tab) {
    return m_pclAppels->Appelle(9, nFonction, nSyntaxe, tab);
  }
  // A graphic object of the language at (x, y), of that size, with a text.
  STObjetVM Objet(double x, double y, double dLargeur, double dHauteur, const char16_t* pszTexte) {
    const STTypeDesc& stType = *m_pclAppels->pGetModule(9)->tabTypes()[0];
    // Held in a member because the object is made with this call context and outlives this method;
    // the destructor releases the object first.
    m_pclVM = std::make_unique<klvm::CAppelVM>(m_clHote.clMemoire(), 1, std::span<const char* const>{});
    m_pclVM->SetTypes(&m_clHote.clTypes());
    STContextePropriete stContexte{0, 0, m_pclVM.get()};
    // Method 0 of the type is its factory. The session keeps one such pointer to release, so Objet
    // is called once per session.
    m_pclObjet = static_cast<IObjetComposante*>(stType.pMethodes->pfnMethode(0, &stContexte, 0));
    void* pValeur = m_pclObjet->pclGetObjet();
    // The index picks the member: 2 is the text, 7 and 8 the position, 9 and 10 the size. The cast
    // makes T a const WCHAR*.
    Ecrit(stType.pMembres[2], pValeur, static_cast<const WCHAR*>(pszTexte));
    Ecrit(stType.pMembres[7], pValeur, x);
    Ecrit(stType.pMembres[8], pValeur, y);
    Ecrit(stType.pMembres[9], pValeur, dLargeur);
    Ecrit(stType.pMembres[10], pValeur, dHauteur);
    return STObjetVM{m_pclObjet, "+:009:1:PRN:pdfSignature"};
  }

 private:
  // Declared first, hence destroyed last: the host and the helpers below work with functions and
  // objects of this library.
  klvm::CBibliothequeKL m_clBibliotheque;
  klvm::CHoteVM m_clHote;
  STOuvertureExecution m_stOuverture{};
  bool m_bOuverte = false;
  std::unique_ptr<klvm::CHoteAppels> m_pclAppels;
  std::unique_ptr<klvm::CAppelVM> m_pclVM;
  IKLLibrary* m_pclComposante = nullptr;
  IObjetComposante* m_pclObjet = nullptr;
};

TEST(ObjetGraphiqueE2E, AGraphicObjectPrintsThroughTheLibrarysOwnReportManager) {
  const fs::path cheDossier = fs::temp_directory_path() / ("klprint-objet-" + std::to_string(getpid()));
  fs::remove_all(cheDossier);
  fs::create_directories(cheDossier);
  struct STCas {
    const char* pszCas;
    bool bServe;
    bool bImprime;
  };
  for (const STCas& c : {STCas{"the host hands the library's manager", true, true},
                         STCas{"the host has no report manager", false, false}}) {
    SCOPED_TRACE(c.pszCas);
    const std::string sPdf = (cheDossier / (std::string(c.bServe ? "avec" : "sans") + ".pdf")).string();
    {
      // The session ends with this block, before the PDF is read.
      CSessionObjet cl(c.bServe);
      ASSERT_TRUE(cl.bPrete());
      ASSERT_TRUE(bVrai(cl.Appelle(20, 2, {DESTINATION_PDF, std::u16string(sPdf.begin(), sPdf.end())})));
      cl.Appelle(3, 0, {std::u16string(u"Contract page")});
      const STObjetVM stObjet = cl.Objet(30.0, 60.0, 80.0, 25.0, u"Signed for the shop");
      const klvm::STResultatAppel r = cl.Appelle(65, 2, {stObjet});
      // The call is accepted in both cases; a refused object shows as a false result, not as an
      // unavailable function.
      ASSERT_TRUE(r.bAppele && !r.bNonDisponible()) << r.sRefus;
      EXPECT_EQ(bVrai(r), c.bImprime);
      // The last call of the print, which must succeed even after a refused object.
      EXPECT_TRUE(bVrai(cl.Appelle(40, 0, {})));
    }
    int nCode = -1;
    const std::string sCheck = kltest::sExecute("qpdf --check '" + sPdf + "'", &nCode);
    ASSERT_EQ(nCode, 0) << sCheck;
    const std::string sTexte = kltest::sExecute("pdftotext -layout '" + sPdf + "' -", &nCode);
    EXPECT_NE(sTexte.find("Contract page"), std::string::npos) << sTexte;
    // Compares two truths: the object's text must be there with the manager and absent without it,
    // while "Contract page" prints both times.
    EXPECT_EQ(sTexte.find("Signed for the shop") != std::string::npos, c.bImprime) << sTexte;
  }
  fs::remove_all(cheDossier);
}

}  // namespace
