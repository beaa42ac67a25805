// Arbitrary bytes loaded as a stored record and walked by the buffer's record readers: blocks,
// words, doubles, rectangles, texts of every format, byte blocks and font descriptions.
// The first byte chooses the encoding (compression, cipher) the bytes are loaded under.
#include <cstdint>
#include <cstdlib>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/compression/CCompresseurBase.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/strings/CTString.h"
#include "platform/win/WinGdi.h"
#include "foundation/geometry/STRectDouble.h"

namespace {
// At most eight entries are read, each starting before the block's end. An entry opens with a
// 32-bit word: its value modulo 10 picks the reader, and its higher bits give formats, code page
// or capacity where the reader needs them.
void LitBloc(CZVBuffer& cl, int nProfondeur) {
  uint32_t nLongueur = 0;
  const uint32_t nFin = cl.nDebutLectureBloc(&nLongueur);
  // An empty block is let off the second test: only a block with a length must end at or after the
  // cursor.
  if (nFin > cl.nGetTaille() || (nLongueur && nFin < cl.nGetCurseur())) std::abort();
  for (int i = 0; i < 8 && cl.nGetCurseur() < nFin; ++i) {
    uint32_t nType = 0;
    if (!cl.LitU32(&nType)) break;
    switch (nType % 10) {
      case 0: {
        double d;
        cl.LitDouble(&d);
        break;
      }
      case 1: {
        STRectDouble r;
        r.Lit(cl);
        break;
      }
      case 2:
        // Levels 0 to 4 are walked; at level 4 an entry of this type takes up its word and nothing
        // more, which bounds the recursion.
        if (nProfondeur < 4) LitBloc(cl, nProfondeur + 1);
        break;
      case 3: {
        uint8_t ab[64];
        cl.nLitMax(ab, nType % 64);
        break;
      }
      case 5: {
        CTString s;
        cl.LitChaineCp(s, static_cast<int>(nType >> 8) % 6, (nType >> 16) & 1 ? 65001 : 1252);
        break;
      }
      case 6: {
        WCHAR ab[40];
        // 0 to 41 less 1 gives -1 to 40, so the largest capacity is exactly the size of ab.
        const int nCapacite = static_cast<int>((nType >> 8) % 42) - 1;  // -1 only measures
        const int n = cl.nLitTexteW(nCapacite >= 0 ? ab : nullptr, nCapacite, static_cast<int>(nType >> 16) % 5, 1252);
        if (nCapacite > 0 && n > nCapacite) std::abort();
        if (nCapacite > 0 && n >= 0 && ab[nCapacite - 1] != 0) std::abort();
        break;
      }
      case 7:
        cl.bPasseChaine(static_cast<int>(nType >> 8) % 5);
        break;
      case 8: {
        CSimpleBuffer bloc;
        cl.LitBuffer(bloc);
        break;
      }
      case 9: {
        LOGFONTW lf;
        if (CZVBuffer::bLitLogFont(cl, &lf) && lf.lfFaceName[LF_FACESIZE - 1] != 0) std::abort();
        break;
      }
      default:
        // Words ending in decimal 4 land here and skip an even count of bytes from 0 to 30: 34 %
        // 32 skips 2.
        cl.SeekLecture(static_cast<int>(nType % 32), 1);
    }
  }
  cl.FinLectureBloc(nFin);
  if (cl.nGetCurseur() > cl.nGetTaille()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  if (nTaille < 1 || nTaille > (1u << 20)) return 0;
  CCompresseurBase::SetTailleMaxDecompressee(16u << 20);
  const uint8_t nMode = pDonnees[0];
  // Bits 0 and 1 turn compression on and bit 2 the cipher, before the bytes go in: 5 asks for
  // both, 8 for neither.
  CZVBuffer cl(nMode & 3 ? 1 : 0, 0, 64);
  if (nMode & 4) cl.SetModeCryptage(1);
  cl.EcritEncode(pDonnees + 1, static_cast<uint32_t>(nTaille - 1));
  cl.Seek(0, 0);
  for (int i = 0; i < 16 && cl.nGetRestant() > 0; ++i) {
    const uint32_t nAvant = cl.nGetCurseur();
    LitBloc(cl, 0);
    if (cl.nGetCurseur() != nAvant) continue;
    cl.SeekLecture(1, 1);  // step over a byte that starts no block
    if (cl.nGetCurseur() == nAvant) break;
  }
  return 0;
}
