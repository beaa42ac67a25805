#include "platform/vm/lib/call/CHoteAppels.h"

namespace klvm {

CHoteAppels::CHoteAppels(PFN_InfoComposante pfnInfoComposante, IVMMemoire& clMemoire)
    : m_stChaine(LitChaineDescripteurs(pfnInfoComposante)), m_clMemoire(clMemoire) {}

IKLLibrary* CHoteAppels::pclGetComposante(uint32_t nModule) {
  const auto it = m_tabComposantes.find(nModule);
  if (it != m_tabComposantes.end()) return it->second;
  const CDescripteurHote* pclDescripteur = pGetModule(nModule);
  if (pclDescripteur == nullptr || pclDescripteur->stGet().pfnCreeComposante == nullptr) return nullptr;
  IKLLibrary* pclComposante = pclDescripteur->stGet().pfnCreeComposante();
  if (pclComposante != nullptr) m_tabComposantes[nModule] = pclComposante;
  return pclComposante;
}

STResultatAppel CHoteAppels::Appelle(uint32_t nModule, uint32_t nFonction, uint32_t nSyntaxe,
                                     const std::vector<CValeurVM>& tabArguments) {
  STResultatAppel stResultat;
  const CDescripteurHote* pclDescripteur = pGetModule(nModule);
  if (pclDescripteur == nullptr) {
    stResultat.sRefus = "no component describes module " + std::to_string(nModule);
    return stResultat;
  }
  const auto stSyntaxe = pclDescripteur->GetSyntaxe(nFonction, nSyntaxe);
  if (!stSyntaxe) {
    stResultat.sRefus = "module " + std::to_string(nModule) + " has no function " + std::to_string(nFonction) +
                        " with a syntax " + std::to_string(nSyntaxe);
    return stResultat;
  }
  if (stSyntaxe->pstSyntaxe->pfnStub == nullptr) {
    stResultat.sRefus = "the syntax has no entry point";
    return stResultat;
  }
  if (tabArguments.size() != stSyntaxe->tabParametres.size()) {
    stResultat.sRefus = "the syntax takes " + std::to_string(stSyntaxe->tabParametres.size()) + " arguments, not " +
                        std::to_string(tabArguments.size());
    return stResultat;
  }
  CAppelVM clAppel(m_clMemoire, ++m_nIdAppel, pclDescripteur->tabTypesExternes());
  for (size_t i = 0; i < tabArguments.size(); ++i)
    if (!clAppel.bAjouteArgument(stSyntaxe->tabParametres[i], tabArguments[i])) {
      stResultat.sRefus = clAppel.sGetErreur();
      return stResultat;
    }
  STContexteAppel& stContexte = clAppel.stGetContexte();
  stResultat.nStatut = stSyntaxe->pstSyntaxe->pfnStub(&stContexte, pclGetComposante(nModule), clAppel.ppGetArguments());
  stResultat.bAppele = true;
  stResultat.nMot1 = stContexte.nMot1;
  stResultat.nMot2 = stContexte.nMot2;
  stResultat.tabResultats = clAppel.tabResultats();
  return stResultat;
}

}  // namespace klvm
