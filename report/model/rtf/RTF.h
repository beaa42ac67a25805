// Operations on RTF texts that the rich-text fields share.
#pragma once
#include "foundation/strings/CXYString.h"

// The text with every font size that follows a "\fs" control word scaled by b / a (the integer
// part, toward zero); a "\fs" without digits stays as it is.
CXYString<char> RTF_ReduitPolice(const CXYString<char>& sTexte, double a, double b);
// Whether 8-bit bytes begin like an RTF document ("{\rtf1" or "{\rtf{").
bool RTF_bEstRTF(const CXYString<char>& sTexte);
