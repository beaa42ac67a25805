// Arbitrary file contents decoded by their byte-order mark and read line by line, by both line
// readers and at every capacity, through a memory stream.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/FICHIER.h"
#include "foundation/host/HostServices.h"
#include "foundation/streams/CRQMemoStream.h"
#include "platform/vm/lib/CVMMemoire.h"

namespace {

class CAcces : public IAccesMemo {
 public:
  CAcces(const uint8_t* p, size_t n) : m_p(p), m_n(uint32_t(n)) {}
  int nChargeMemo(const WCHAR*, const WCHAR*, const void** pp, uint32_t* pn) override {
    *pp = m_p;
    *pn = m_n;
    return 1;
  }
  int nEnregistreMemo(const WCHAR*, const WCHAR*, const void*, uint32_t) override { return 0; }

 private:
  const uint8_t* m_p;
  uint32_t m_n;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  static klvm::CVMMemoire s_clMemoire;
  g_pclVMMemoire = &s_clMemoire;
  if (nOctets < 1) return 0;
  const uint32_t nCapacite = 1 + pOctets[0] % 200;
  const uint32_t dwFlags = pOctets[0] & 1;

  std::vector<uint8_t> tab(pOctets + 1, pOctets + nOctets);
  {
    CXYString<WCHAR> clTexte;
    int nEncodage = -1;
    TXT_bDecodeOctets(clTexte, tab.data(), uint32_t(tab.size()), 1252, &nEncodage);
    if (nEncodage < 0 || nEncodage > 2) std::abort();
  }

  CAcces clAcces(pOctets + 1, nOctets - 1);
  for (bool bLarge : {false, true}) {
    auto* pcl = new CRQMemoStream(&clAcces, u"F", u"M");
    pcl->AddRef();
    if (pcl->bOuvre(u"m", 0x80000000, 0, 3, 0, nullptr)) {
      std::vector<WCHAR> tabW(nCapacite);
      std::vector<char> tabA(nCapacite);
      uint32_t bCoupe = 0;
      // every call moves on, so that a stream of n bytes takes at most n + 1 calls
      for (size_t nTour = 0; nTour <= nOctets; ++nTour) {
        int64_t nAvant = pcl->nGetPosition();
        BOOL bOk = bLarge ? pcl->bLitLigneW(tabW.data(), nCapacite, &bCoupe, dwFlags)
                          : pcl->bLitLigneA(tabA.data(), nCapacite, &bCoupe, dwFlags);
        if (!bOk) break;
        if (pcl->nGetPosition() <= nAvant) std::abort();
      }
    }
    pcl->Release();
  }
  return 0;
}
