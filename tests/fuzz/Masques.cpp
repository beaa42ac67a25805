// Arbitrary masks and stored values, as report definitions and data sources hand them over,
// through every kind of display mask and the duration reader: nothing is read outside the texts.
#include <cstdint>
#include <string>

#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/masks/CMasqueDuree.h"
#include "foundation/masks/CMasqueNumerique.h"
#include "foundation/masks/CMasqueTextePredefini.h"
#include "foundation/masks/TXTChiffres.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pOctets, size_t nOctets) {
  // the first NUL unit separates the mask from the value; the last byte chooses formats
  std::u16string sTexte;
  for (size_t i = 0; i + 1 < nOctets; i += 2) sTexte.push_back(char16_t(pOctets[i] | (pOctets[i + 1] << 8)));
  const size_t nSeparation = sTexte.find(u'\0');
  const std::u16string sMasque = sTexte.substr(0, nSeparation);
  const std::u16string sValeur = nSeparation == std::u16string::npos ? std::u16string() : sTexte.substr(nSeparation + 1);
  const uint8_t nChoix = nOctets > 0 ? pOctets[nOctets - 1] : 0;
  static const WCHAR* const s_tabFormats[] = {nullptr, u"", u"AAAAMMJJHHmmSSCCC", u"JJ Mmm AAAA", u"HH:MM:SS AM"};
  const WCHAR* pszFormat = s_tabFormats[nChoix % 5];
  const WCHAR* psz = sValeur.c_str();

  CTString cl;
  CMasqueDateHeure(sMasque.c_str(), nChoix & 1, pszFormat).Formate(psz, cl);
  CMasqueDateHeure(u"AAAAMMJJHHmmSSCCC", TRUE, sMasque.c_str()).Formate(psz, cl);  // the value read with the mask
  CMasqueDuree(sMasque.c_str(), (nChoix & 2) ? u"" : sMasque.c_str()).Formate(psz, cl);
  int64_t n = 0;
  DUREE_nDepuisTexteMasque(&n, psz, sMasque.c_str());
  CMasqueNumerique clNombre(sMasque.c_str(), nullptr);
  clNombre.Formate(psz, cl);
  clNombre.GetMasqueSaisie(cl);
  clNombre.nGetCouleurSection(psz, 0);
  clNombre.nGetNbDecimales(FALSE);
  CMasqueTextePredefini(nChoix % 80).Formate(psz, cl);
  TXT_NormaliseNombre(psz, cl, nChoix % 9, int(nChoix % 7) - 1, nChoix % 3, nChoix & 1, nChoix & 4, nChoix & 8);
  return 0;
}
