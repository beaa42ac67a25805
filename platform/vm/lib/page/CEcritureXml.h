// A small writer of well-formed XML: it escapes what needs it, drops the characters that XML 1.0
// cannot carry (control characters, lone surrogates, U+FFFE and U+FFFF) and closes what it
// opened. Names of elements and attributes are the program's own and are written as given.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace klvm {

class CEcritureXml {
 public:
  // Appends to the text given.
  explicit CEcritureXml(std::string& sSortie) : m_sSortie(sSortie) {}

  void vDeclaration();
  // A start tag; attributes follow until the element gets content or is closed.
  void vOuvre(std::string_view sNom);
  void vAttribut(std::string_view sNom, std::string_view sValeurUtf8);
  void vAttribut(std::string_view sNom, std::u16string_view sValeur);
  void vAttribut(std::string_view sNom, long long nValeur);
  void vAttribut(std::string_view sNom, double dValeur);
  void vTexte(std::string_view sUtf8);
  void vTexte(std::u16string_view s);
  // Closes the innermost open element (an empty one as <name/>).
  void vFerme();
  // Closes everything still open.
  void vFermeTout();
  size_t nProfondeur() const { return m_aOuverts.size(); }

 private:
  void __FinitBalise();
  void __Echappe(std::string_view sUtf8, bool bAttribut);

  std::string& m_sSortie;
  std::vector<std::string> m_aOuverts;
  bool m_bBaliseOuverte = false;  // the start tag of the innermost element is not ended yet
};

}  // namespace klvm
