// Conversion of an HTML text to RTF through the host's converter.
#pragma once

class IConvertisseurHtmlRtf;
template <typename T>
class CXYString;

// Decodes the UTF-8 text (null reads as empty), has the converter turn it into RTF in *pResultat
// and leaves its line ends as LF. Nothing without a converter or a result string.
void PRN_ConvertitTexte(IConvertisseurHtmlRtf* pConvertisseur, const char* pszTexte, CXYString<char16_t>* pResultat);
