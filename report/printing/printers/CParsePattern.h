// The "[%" expression "%]" parts of a printed text: a short-lived parser splits the text into
// literal parts and tags, evaluates each tag for the current record (a bound name after ":", an
// item of the data source, a field of the report, a name the report's code evaluates) and joins
// the text again. CParsePattern<char> works on 8-bit RTF texts, CParsePattern<WCHAR> on UTF-16
// plain texts (labels, text fields, HTML contents).
#pragma once
#include <cstdint>
#include <string>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CXYString.h"
#include "foundation/strings/CXYStringArray.h"
#include "platform/win/WinTypes.h"

class CAny;
class CChampExe;
class ISourceEtat;

// One evaluated part: its text and the character-set value of the field that gave it.
template <typename T>
class CTagParsing {
 public:
  CTagParsing(const CXYString<T>& sResultat, int nJeu) : m_sResultat(sResultat), m_nJeu(nJeu) {}
  CXYString<T> m_sResultat;
  int m_nJeu;
};

template <typename T>
class CParsePattern {
 public:
  using Texte = std::basic_string<T>;

  // bRTF: the text is RTF (the 8-bit parser); pclChamp: the report field the printed text comes
  // from (its report is searched for field names); either pointer may be null.
  CParsePattern(const CXYString<T>& sTexte, int bRTF, CChampExe* pclChamp, ISourceEtat* pclSource);
  virtual ~CParsePattern() = default;
  CParsePattern(const CParsePattern&) = delete;
  CParsePattern& operator=(const CParsePattern&) = delete;
  void DetruitEtLibere() { delete this; }

  // Sets the code-page flag when the text declares "\ansicpg" exactly once, followed by "1252".
  void DetecteCp1252();
  // Splits the text and evaluates every tag. A "[%" without its "%]" ends the scan: it and the
  // rest of the text stay as they are.
  void Analyse();
  // The literal parts with the tag results between them; *pnJeu gets 65001 when a tag's value
  // came from a UTF-8 field, else 0.
  void GetResultat(CXYString<T>& sTexte, int* pnJeu) const;

  int nGetNbTags() const { return m_tabTags.nGetNombre(); }
  int nGetNbLitteraux() const { return m_tabLitteraux.nGetNombre(); }
  bool bAnsi1252() const { return m_bAnsi1252 != 0; }

  // "\'hh" becomes the byte it gives, a backslash drops itself and the character after it.
  static Texte DecodeExpressionRTF(const Texte& sExpression);
  // UTF-16 units as RTF bytes: ASCII as it stands, Windows-1252 bytes when the text declares that
  // code page, anything else as "\u" numbers inside one "{\uc0" group per run.
  void EncodeRTF(const std::u16string& sTexte, std::string& sSortie) const;

 private:
  // The value of the expression for the current record; false when nothing resolves it (the
  // result is then the tag as it was written) or when a ":" binding fails (empty result).
  bool bEvalueExpression(const Texte& sExpression, Texte& sResultat, int* pnJeu);
  bool bValeurExpression(const std::u16string& sNom, CAny& clValeur, int* pnJeu, bool* pbEcrit);
  // The value as a text of the parser's width; false for a NULL value or a failed conversion.
  bool bFormateValeur(CAny& clValeur, Texte& sResultat) const;

  CTTableauPtr_DeleteRCV<CTagParsing<T>> m_tabTags{20};
  CXYStringArray<T> m_tabLitteraux{10, 10};
  CXYString<T> m_sTexte;
  int m_bRTF;
  CChampExe* m_pclChamp;
  ISourceEtat* m_pclSource;
  int m_bUTF8 = 0;
  int m_bAnsi1252 = 0;
};

extern template class CParsePattern<char>;
extern template class CParsePattern<WCHAR>;
