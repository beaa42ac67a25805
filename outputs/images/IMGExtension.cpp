/*
 * Finds the extension in a file name and tells whether it stands for a vector format, by
 * comparisons that ignore case and accents.
 */
#include "outputs/images/IMGExtension.h"

#include <cstdint>
#include <initializer_list>

#include "foundation/text/TXT.h"

namespace {

constexpr uint32_t COMPARE_SANS_CASSE_NI_ACCENTS = 3;

bool bVide(const WCHAR* psz) { return psz == nullptr || *psz == 0; }

}  // namespace

const WCHAR* IMG_pszExtension(const WCHAR* pszNom) {
  if (bVide(pszNom)) return nullptr;
  const WCHAR* pszPoint = nullptr;
  // A separator forgets the dots before it, so "a.b/plan" gives null while "a.b/plan.old.svg"
  // gives ".svg".
  for (const WCHAR* p = pszNom; *p != 0; ++p) {
    if (*p == u'/' || *p == u'\\') pszPoint = nullptr;
    else if (*p == u'.') pszPoint = p;
  }
  return pszPoint;
}

bool IMG_bEgalExtension(const WCHAR* pszExtension, const WCHAR* pszAttendue) {
  return TXT_nCompareLangue(pszExtension, pszAttendue, COMPARE_SANS_CASSE_NI_ACCENTS) == 0;
}

BOOL IMG_bEstExtensionVectorielle(const WCHAR* pszExtensionTexte) {
  if (bVide(pszExtensionTexte)) return 0;
  // One leading dot is skipped because IMG_pszExtension returns it and the list below has none.
  if (*pszExtensionTexte == u'.') ++pszExtensionTexte;
  for (const WCHAR* psz : {u"pdf", u"svg", u"emf"})
    if (IMG_bEgalExtension(pszExtensionTexte, psz)) return 1;
  return 0;
}

BOOL IMG_bEstFichierVectoriel(const WCHAR* pszNom) { return IMG_bEstExtensionVectorielle(IMG_pszExtension(pszNom)); }
