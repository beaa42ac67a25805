// The print component over a recording print interface, and calls of module 9's syntaxes as the
// host makes them: the arguments laid out by the syntax's parameter codes into a host call, the
// call context installed in the component, the syntax's entry stub called.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/component/CCompoPrn.h"
#include "host/descriptors/DESC.h"
#include "host/stubs/CorpsModule9.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/call/CHoteAppels.h"
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/HostFixture.h"

namespace kltest {

inline constexpr int ID_APPEL = 77;  // the caller id of every call made here

struct STAppelCompo {
  bool bAppele = false;
  std::vector<klvm::STRenvoiVM> tabResultats;
  int nFinsTraitement = 0;
};

class CompoPrnFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalleServicesHote();
    clCompo.bInitComposante(0, 0);
    clImpression.Nomme(clCompo.pclGetErreur(), "erreur");
    clImpression.Vide();
  }
  void TearDown() override { g_stCorpsModule9 = {}; }

  static klvm::CHoteAppels& Hote() {
    static klvm::CHoteAppels clHote(&DESC_nInfoComposante, MemoireHote());
    return clHote;
  }
  static const klvm::CDescripteurHote& Module9() { return *Hote().pGetModule(9); }

  // One call of a syntax through its stub; the component's error object is cleared first.
  STAppelCompo Appelle(uint32_t nFonction, uint32_t nSyntaxe, const std::vector<klvm::CValeurVM>& tabArguments) {
    STAppelCompo st;
    const auto stSyntaxe = Module9().GetSyntaxe(nFonction, nSyntaxe);
    if (!stSyntaxe || stSyntaxe->pstSyntaxe->pfnStub == nullptr) return st;
    klvm::CAppelVM clAppel(MemoireHote(), ID_APPEL, Module9().tabTypesExternes());
    for (size_t i = 0; i < tabArguments.size(); ++i) {
      if (!clAppel.bAjouteArgument(stSyntaxe->tabParametres[i], tabArguments[i])) {
        ADD_FAILURE() << "argument " << i << ": " << clAppel.sGetErreur();
        return st;
      }
    }
    clCompo.ReinitialiseErreur();
    STContexteAppel* pstPrecedent = clCompo.pSetContexteAppel(&clAppel.stGetContexte());
    stSyntaxe->pstSyntaxe->pfnStub(&clAppel.stGetContexte(), &clCompo, clAppel.ppGetArguments());
    clCompo.pSetContexteAppel(pstPrecedent);
    st.bAppele = true;
    st.tabResultats = clAppel.tabResultats();
    st.nFinsTraitement = clAppel.nGetFinsTraitement();
    return st;
  }

  CImpressionEnregistree clImpression;
  CCompoPrn clCompo{&clImpression, &clImpression};
};

}  // namespace kltest
