// Arbitrary bytes read as the outputs' stored records (font record, image style, nine-part
// decoration and its parameter record, barcode parameters). Every reader must stay inside the
// data and, for blocks, end at or before the block.
#include <cstdint>
#include <cstdlib>

#include "foundation/buffers/CZVBuffer.h"
#include "outputs/fonts/STPolice.h"
#include "outputs/styles/CDecor9Images.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/styles/CStyleImage.h"

namespace {

template <class F>
void Lit(const uint8_t* p, size_t n, F fnLecture) {
  CZVBuffer cl;
  cl.Ecrit(p, static_cast<uint32_t>(n));
  cl.Seek(0, 0);
  fnLecture(cl);
  if (cl.nGetCurseur() > cl.nGetTaille()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
  if (n > (1u << 20)) return 0;
  Lit(p, n, [](CZVBuffer& cl) {
    STPolice st;
    st.Init();
    st.Lit(cl);
  });
  Lit(p, n, [](CZVBuffer& cl) {
    CStyleImageLocal clStyle;
    clStyle.Lit(cl);
  });
  Lit(p, n, [](CZVBuffer& cl) {
    STParamDecor9Images st;
    st.Init();
    st.Lit(cl);
    auto* pcl = new CDecor9Images;
    pcl->Lit(cl);
    pcl->Release();
  });
  Lit(p, n, [](CZVBuffer& cl) {
    CParamCodeBarre clParam;
    clParam.Lit(cl);
    clParam.pszGetValeur();
  });
  return 0;
}
