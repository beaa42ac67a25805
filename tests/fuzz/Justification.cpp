// Arbitrary texts, as reports and programs hand them to a justified text zone, laid out in a box
// of any size and range, then walked element by element and cut into a sub-range: nothing is
// read outside the text, every element stays a piece of it, and the position of what fits stays
// within the justifier's working copy (a word cut for being too wide gains a space there).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "outputs/justification/CParseurJustification.h"
#include "tests/support/CSortieParseurMuette.h"

namespace {

// An output whose characters are 2.5 mm wide and 4 mm high, at 4 units a millimetre.
class CSortieFixe final : public CSortieParseurMuette {
 public:
  int nMmVersUnite(int, double dMm) override { return static_cast<int>(dMm * 4.0); }
  double dMesureTexteUtile(LPCWSTR psz, BOOL bLargeur, int) override {
    return bLargeur ? 2.5 * std::char_traits<char16_t>::length(psz) : 4.0;
  }
  int nGetTypeSortie() override { return 9; }
};

void Parcourt(IParseur* p, int32_t nHauteur, size_t nLongueur) {
  const STTaille taille{0, nHauteur};
  p->bAnalyse(0, &taille);
  for (int i = 0; i < p->nGetNbElements(); ++i) {
    IElementParseur* pElement = p->pGetElement(i);
    if (pElement == nullptr) std::abort();
    RECT rc;
    pElement->nGetRectangle(&rc);
    if (IElementParseurTexte* pTexte = pElement->pGetElementTexte())
      if (std::char_traits<char16_t>::length(pTexte->pGetTexte()) > nLongueur) std::abort();
    pElement->Release();
  }
  const int nPosition = p->nPositionEnIndice(0, &taille);
  if (nPosition < 0 || static_cast<size_t>(nPosition) > 2 * nLongueur) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  // four bytes choose the alignment, the range and the box; the rest is the text, UTF-16LE
  if (nOctets < 4 || nOctets > (1u << 14)) return 0;
  const int nCadrage = pOctets[0] % 8;
  const int nPremier = int(pOctets[1] % 16) - 2;
  const int nDernier = int(pOctets[2] % 64) - 2;
  const double dLargeurMm = (pOctets[3] & 0x0F) * 7.5;
  const double dHauteurMm = (pOctets[3] >> 4) * 5.0;
  std::u16string sTexte;
  for (size_t i = 4; i + 1 < nOctets; i += 2) sTexte.push_back(char16_t(pOctets[i] | (pOctets[i + 1] << 8)));
  sTexte = sTexte.substr(0, sTexte.find(u'\0'));

  CSortieFixe clSortie;
  auto* p = new CParseurJustification(&clSortie, sTexte.c_str(), 1, nCadrage, nPremier, nDernier, dLargeurMm, dHauteurMm);
  Parcourt(p, static_cast<int32_t>(dHauteurMm * 4.0), sTexte.size());
  if (IParseur* pSous = p->pCreeSousParseur(nDernier / 2, nDernier)) {
    Parcourt(pSous, static_cast<int32_t>(dHauteurMm * 2.0), sTexte.size());
    pSous->Release();
  }
  p->Release();
  return 0;
}
