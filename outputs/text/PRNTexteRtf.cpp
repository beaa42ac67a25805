#include "outputs/text/PRNTexteRtf.h"

#include "foundation/strings/CXYString.h"
#include "platform/vm/api/IConvertisseurHtmlRtf.h"
#include "foundation/text/STRRemplace.h"

void PRN_ConvertitTexte(IConvertisseurHtmlRtf* pConvertisseur, const char* pszTexte, CXYString<WCHAR>* pResultat) {
  if (pConvertisseur == nullptr || pResultat == nullptr) return;
  CXYString<WCHAR> clHtml;
  clHtml.nSetDepuisMultiOctet(pszTexte != nullptr ? pszTexte : "", -1, 0, CP_UTF8, 0);
  const WCHAR* pszHtml = clHtml.pGetBuffer() != nullptr ? clHtml.pGetBuffer() : u"";
  // whatever the converter answers, its result is tidied
  pConvertisseur->bConvertit(pszHtml, -1, 0, pResultat);
  STR_RemplaceTexte(pResultat, u"\r\n", 2, u"\n", 1, 0);
}
