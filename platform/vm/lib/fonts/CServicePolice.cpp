/*
 * Asks fontconfig which installed font would stand for a requested face and reports the name to
 * show for it. CServicePolice loads a configuration and makes test fonts that share it; each one
 * runs sFaceRealisee when it is given a LOGFONTW and keeps the resulting name. Names cross between
 * UTF-16 and fontconfig's UTF-8 on the way in and out.
 */
#include "platform/vm/lib/fonts/CServicePolice.h"

#include <fontconfig/fontconfig.h>
#include <unicode/ustring.h>

#include <atomic>
#include <memory>

namespace klvm {

namespace {

std::string Utf8(const std::u16string& s) {
  UErrorCode nErreur = U_ZERO_ERROR;
  int32_t nOctets = 0;
  // This first call has no room and only counts, which leaves an overflow error; hence the reset
  // before the real conversion. A text that cannot be converted comes back empty.
  u_strToUTF8(nullptr, 0, &nOctets, s.data(), static_cast<int32_t>(s.size()), &nErreur);
  std::string sSortie(static_cast<size_t>(nOctets), '\0');
  nErreur = U_ZERO_ERROR;
  u_strToUTF8(sSortie.data(), nOctets, nullptr, s.data(), static_cast<int32_t>(s.size()), &nErreur);
  return U_SUCCESS(nErreur) ? sSortie : std::string();
}

std::u16string Utf16(const char* psz) {
  UErrorCode nErreur = U_ZERO_ERROR;
  int32_t nUnites = 0;
  u_strFromUTF8(nullptr, 0, &nUnites, psz, -1, &nErreur);
  std::u16string sSortie(static_cast<size_t>(nUnites), u'\0');
  nErreur = U_ZERO_ERROR;
  u_strFromUTF8(sSortie.data(), nUnites, nullptr, psz, -1, &nErreur);
  return U_SUCCESS(nErreur) ? sSortie : std::u16string();
}

struct CLiberePattern {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using CPattern = std::unique_ptr<FcPattern, CLiberePattern>;

bool bEgalSansCasse(const char* a, const char* b) {
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a), reinterpret_cast<const FcChar8*>(b)) == 0;
}

// The matched font stands for the request when fontconfig put its family among the strongly
// bound families of the request, as its "same" aliases do.
bool bJumelleLiee(const FcPattern* pRequete, const char* pszFamille) {
  FcValue stValeur;
  FcValueBinding nLien;
  for (int i = 0; FcPatternGetWithBinding(pRequete, FC_FAMILY, i, &stValeur, &nLien) == FcResultMatch; ++i) {
    // A weak binding marks a mere fallback, whose name must not pass for the requested one.
    if (nLien == FcValueBindingWeak) continue;
    if (stValeur.type == FcTypeString && bEgalSansCasse(reinterpret_cast<const char*>(stValeur.u.s), pszFamille)) {
      return true;
    }
  }
  return false;
}

class CPoliceTest final : public IPoliceTest {
 public:
  // Takes a reference of its own, given back in the destructor, so a test font may outlive the
  // service that made it.
  explicit CPoliceTest(FcConfig* pConfig) : m_pConfig(FcConfigReference(pConfig)) {}
  ULONG AddRef() override { return ++m_nReference; }
  ULONG Release() override {
    const ULONG n = --m_nReference;
    if (n == 0) delete this;
    return n;
  }
  void vSetLogFont(const LOGFONTW* pstLogFont) override {
    // Null leaves the previous face in place.
    if (pstLogFont == nullptr) return;
    const WCHAR* pszFace = pstLogFont->lfFaceName;
    // The scan stops at LF_FACESIZE, so a name that fills the array without a terminator is not
    // read past its end.
    size_t n = 0;
    while (n < LF_FACESIZE && pszFace[n] != 0) ++n;
    m_sFace = CServicePolice::sFaceRealisee(m_pConfig, std::u16string(pszFace, n), pstLogFont->lfWeight,
                                            pstLogFont->lfItalic != 0);
  }
  // The pointer lasts until the next vSetLogFont or the final Release.
  const WCHAR* pszGetNomFace(int) override { return m_sFace.c_str(); }

 private:
  ~CPoliceTest() { FcConfigDestroy(m_pConfig); }
  FcConfig* m_pConfig;
  std::atomic<ULONG> m_nReference{1};
  std::u16string m_sFace;
};

}  // namespace

std::u16string CServicePolice::sFaceRealisee(FcConfig* pConfig, const std::u16string& sFamille, int nPoids,
                                             bool bItalique) {
  CPattern pRequete(FcPatternCreate());
  if (!pRequete) return {};
  const std::string sFamilleUtf8 = Utf8(sFamille);
  if (!sFamilleUtf8.empty()) {
    // Without a family in the request, the choice is left to fontconfig's defaults.
    FcPatternAddString(pRequete.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(sFamilleUtf8.c_str()));
  }
  // Converts to fontconfig's own scale: 400 becomes 80 and 700 becomes 200.
  if (nPoids > 0) FcPatternAddInteger(pRequete.get(), FC_WEIGHT, FcWeightFromOpenType(nPoids));
  if (bItalique) FcPatternAddInteger(pRequete.get(), FC_SLANT, FC_SLANT_ITALIC);
  // Both substitutions must precede FcFontMatch. This one also writes the aliases into the
  // request, where bJumelleLiee looks for them afterwards.
  FcConfigSubstitute(pConfig, pRequete.get(), FcMatchPattern);
  FcDefaultSubstitute(pRequete.get());

  FcResult nResultat = FcResultNoMatch;
  CPattern pTrouve(FcFontMatch(pConfig, pRequete.get(), &nResultat));
  if (!pTrouve) return {};
  FcChar8* pszPremiere = nullptr;
  // The string belongs to pTrouve and is valid only while that pattern lives, so the returns below
  // convert it to a copy.
  if (FcPatternGetString(pTrouve.get(), FC_FAMILY, 0, &pszPremiere) != FcResultMatch) return {};
  // a font may carry several family names (localised ones among them): the request's wins
  FcChar8* pszFamille = nullptr;
  for (int i = 0; FcPatternGetString(pTrouve.get(), FC_FAMILY, i, &pszFamille) == FcResultMatch; ++i) {
    if (!sFamilleUtf8.empty() && bEgalSansCasse(reinterpret_cast<const char*>(pszFamille), sFamilleUtf8.c_str())) {
      // Gives the font's own spelling: a request for "arial" matched by Arial returns "Arial".
      return Utf16(reinterpret_cast<const char*>(pszFamille));
    }
  }
  // For a bound twin the caller gets its requested name back, not the family of the font found.
  if (!sFamilleUtf8.empty() && bJumelleLiee(pRequete.get(), reinterpret_cast<const char*>(pszPremiere))) return sFamille;
  return Utf16(reinterpret_cast<const char*>(pszPremiere));
}

// The process's default configuration would stay allocated for good; the service's own goes
// with its last user.
CServicePolice::CServicePolice() : m_pConfig(FcInitLoadConfigAndFonts()) {}

CServicePolice::~CServicePolice() {
  if (m_pConfig != nullptr) FcConfigDestroy(m_pConfig);
}

IPoliceTest* CServicePolice::pclCreePoliceTest() {
  // Null when the configuration could not be loaded; otherwise the object starts with one
  // reference, which is the caller's to release.
  return m_pConfig != nullptr ? new CPoliceTest(m_pConfig) : nullptr;
}

}  // namespace klvm
