// Conversion of an HTML text to RTF through the host's converter.
#pragma once

class IConvertisseurHtmlRtf;
template <typename T>
class CXYString;

// Decodes the UTF-8 text (null reads as empty), has the converter turn it into RTF in *pResultat
// and leaves its line ends as LF. Nothing without a converter or a result string.
void PRN_ConvertitTexte(IConvertisseurHtmlRtf* pConvertisseur, const char* pszTexte, CXYString<char16_t>* pResultat);

// Replaces every sCherche in the text runs of an RTF text: not in control words, nor in the
// groups that hold no printed text (font, colour and style tables, document information,
// pictures and "\*" destinations). A match must lie in one run, unbroken by a control word or a
// group. Answers the number of replacements.
int PRN_nRemplaceDansTexteRtf(CXYString<char16_t>& sRtf, const char16_t* pszCherche, const char16_t* pszRemplace);
