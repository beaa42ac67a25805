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
#include "report/sources/framework/ISourcePosition.h"
#include "report/sources/text/CSourceFichierTexteAuto.h"
#include "tests/support/CEtatSourceNeutre.h"

namespace {

// A report that only names its file and separator; its file's bytes come from the host.
class CEtatFichier final : public kltest::CEtatSourceNeutre {
 public:
  CEtatFichier(const uint8_t* p, size_t n, const WCHAR* pszSeparateur)
      : CEtatSourceNeutre(u"E", 6, u"fichier.txt"), m_p(p), m_n(n), m_psz(pszSeparateur) {}
  bool bTexteAutoDecrit() override { return true; }
  const WCHAR* pszGetSeparateur() override { return m_psz; }
  BOOL bDemandeFichier(const WCHAR*, CSimpleBuffer* pclOctets, CTString*) override {
    pclOctets->SetContenu(m_p, uint32_t(m_n));
    return TRUE;
  }

 private:
  const uint8_t* m_p;
  size_t m_n;
  const WCHAR* m_psz;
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
    // going back twice comes back to the same line
    const std::u16string sDerniere = pcl->sGetLigne();
    if (!pcl->bLitPrecedent()) std::abort();
    LitChamps(*pcl, nOctets);
    if (!pcl->bLitPrecedent() || pcl->sGetLigne() != sDerniere) std::abort();
    if (pclPosition != nullptr) {
      if (!pcl->bRestaurePosition(pclPosition)) std::abort();
      pclPosition->Release();
    }
    pcl->Ferme();
  }
  pcl->Release();
  return 0;
}
