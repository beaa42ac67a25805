// Arbitrary bytes as a self-described text file that the host hands over: the first byte picks
// the separator; the source decodes the rest, walks its lines forwards and back, reads fields by
// number and returns to saved lines. Every line read must lie inside the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "platform/vm/lib/CVMMemoire.h"
#include "report/sources/framework/IEtatSource.h"
#include "report/sources/framework/ISourcePosition.h"
#include "report/sources/text/CSourceFichierTexteAuto.h"

namespace {

// A report that only names its file and separator; its file's bytes come from the host.
class CEtatFichier final : public IEtatSource {
 public:
  CEtatFichier(const uint8_t* p, size_t n, const WCHAR* pszSeparateur) : m_p(p), m_n(n), m_psz(pszSeparateur) {}
  const WCHAR* pszGetNom() override { return u"E"; }
  int nGetTypeEtat() override { return 1; }
  int nGetTypeSource() override { return 6; }
  uint32_t nGetVersionDefinition() override { return 86; }
  const WCHAR* pszGetFichier() override { return u"fichier.txt"; }
  const WCHAR* pszGetRubriqueParcours() override { return u""; }
  const CAny* pclGetValeurSource() override { return nullptr; }
  const CAny* pclGetBorne(bool) override { return nullptr; }
  bool bATraitementFiltre() override { return false; }
  bool bATraitementLecture() override { return false; }
  bool bImagesEnBinaire() override { return false; }
  bool bTexteAutoDecrit() override { return true; }
  bool bLignesSelectionnees() override { return false; }
  const WCHAR* pszGetSeparateur() override { return m_psz; }
  BOOL bDemandeFichier(const WCHAR*, CSimpleBuffer* pclOctets, CTString*) override {
    pclOctets->SetContenu(m_p, uint32_t(m_n));
    return TRUE;
  }
  int nGetNbTris() override { return 0; }
  CRubTri* pclGetTri(int) override { return nullptr; }
  void SupprimeTri(int) override {}
  void* pclCreeProcedureTri(CRubTri*, int) override { return nullptr; }
  BOOL bEvalueProcedure(void*, CAny*) override { return FALSE; }
  void LibereProcedure(void*) override {}
  BOOL bExecuteFiltre(CObjetAPCodeETA*, CAny*) override { return FALSE; }
  BOOL bExecuteLecture(CAny*) override { return FALSE; }
  BOOL bEvalueNom(const WCHAR*, CAny*) override { return FALSE; }
  int nGetNbBlocs() override { return 0; }
  int nGetTypeBloc(int) override { return 0; }
  int nGetNbChamps(int) override { return 0; }
  CChampExe* pclGetChamp(int, int) override { return nullptr; }
  const WCHAR* pszGetNomChamp(CChampExe*) override { return u""; }
  bool bGardeAvecPosition(CChampExe*) override { return false; }
  const CAny* pclGetValeurChamp(CChampExe*) override { return nullptr; }
  const WCHAR* pszGetRubriqueChamp(CChampExe*) override { return nullptr; }
  bool bValeurBrute(CChampExe*) override { return false; }
  int nGetTypeElementChamp(CChampExe*) override { return 0; }
  void SetValeurChamp(CChampExe*, const CAny&) override {}
  CXError* pclGetErreur() override { return &m_clErreur; }
  IVM* pclGetVM() override { return nullptr; }
  int nGetContexteAppel() override { return 0; }
  uintptr_t nGetIdentiteProprietaire(CXError*) override { return 0; }
  bool bImpressionAnnulee() override { return false; }
  void ArreteImpression() override {}
  void TermineImpression() override {}
  void AnnuleImpression() override {}
  void AjouteEnregistrementLu() override {}
  void RazEnregistrementsLus() override {}

 private:
  const uint8_t* m_p;
  size_t m_n;
  const WCHAR* m_psz;
  _CXErrorModule9 m_clErreur;
};

void LitChamps(CSourceFichierTexteAuto& cl, size_t nTexte) {
  if (cl.sGetLigne().size() > nTexte) std::abort();
  for (const char16_t* psz : {u"RUBRIQUE1", u"RUBRIQUE2", u"ITEM3", u"RUBRIQUE99"}) {
    CAny clValeur;
    if (!cl.bLitRubrique(psz, &clValeur, nullptr) || clValeur.nGetType() != TYPE_DSTRW) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  static klvm::CVMMemoire s_clMemoire;
  g_pclVMMemoire = &s_clMemoire;
  if (nOctets < 1) return 0;
  static const WCHAR* const s_aSeparateurs[] = {u"TAB", u";", u";;", u"", u"\r", u"TABTAB"};
  CEtatFichier clEtat(pOctets + 1, nOctets - 1, s_aSeparateurs[pOctets[0] % 6]);
  auto* pcl = new CSourceFichierTexteAuto(&clEtat, nullptr);
  if (pcl->bOuvre(0, 0)) {
    // a text of n bytes has at most n lines
    size_t nLignes = 0;
    ISourcePosition* pclPosition = nullptr;
    for (BOOL b = pcl->bLitPremier(); b; b = pcl->bLitSuivant(1)) {
      if (++nLignes > nOctets) std::abort();
      LitChamps(*pcl, nOctets);
      if (nLignes == 2 && pclPosition == nullptr && (pclPosition = pcl->pclSauvePosition()) != nullptr)
        pclPosition->AddRef();
    }
    size_t nRetours = 0;
    while (pcl->bLitPrecedent()) {
      if (++nRetours >= nLignes) std::abort();  // back to the first line, never past it
      LitChamps(*pcl, nOctets);
    }
    if (nLignes > 0 && nRetours + 1 != nLignes) std::abort();
    if (pclPosition != nullptr) {
      if (!pcl->bRestaurePosition(pclPosition)) std::abort();
      pclPosition->Release();
    }
    pcl->Ferme();
  }
  pcl->Release();
  return 0;
}
