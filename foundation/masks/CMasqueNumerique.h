// Numeric and currency masks. A mask is written with digit places ("9" optional, "0" forced),
// the decimal character ",", group places (" ", and "." as long as "." is not the decimal
// character), sign places ("+", "-"), parentheses for negative values, "$" for the currency
// symbol and "%" for percentages; up to four sections separated by ";" give the forms of
// positive, negative and zero values and a fourth form, and a section may name its colour in
// brackets ("[Rouge]", "[#FF8000]"). "MoneySystemMask", "MoneySystemMask$" and "NumSystemMask"
// build a mask from the regional settings or the language object; "DiskSize" shows a byte
// count in units of 1024.
//
// Values come as canonical digit texts: an optional "-", digits, an optional "." and decimals.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/masks/CMasque.h"

struct STFormatNombreHote;
struct STFormatMonetaireHote;

// The overflow text (shown for values that do not fit); a null function gives "+++++".
using PFNTEXTEDEPASSEMENT = void (*)(CTString& clTexte);

inline constexpr COLORREF MASQUE_SANS_COULEUR = 0xFBADC0DE;
inline constexpr int MASQUE_TAILLE_SYMBOLE = 32;
inline constexpr WCHAR MASQUE_SYMBOLE_DEFAUT[] = u"\u20AC";

enum : int {
  MASQUE_OPTION_MOT_CLE = 0x1,
  MASQUE_OPTION_SYMBOLE = 0x2,
  MASQUE_OPTION_SEPARATEURS_PROPRES = 0x4,  // the mask keeps its own separators
  MASQUE_OPTION_DECIMALES_LIBRES = 0x8,     // nGetNbDecimales(TRUE) answers -1
};

// The number format of the process, shared by every numeric mask: regional values read at the
// first mask construction, or imposed by the host.
struct STFormatNumerique {
  WCHAR cSeparateurDecimal;
  WCHAR cSeparateurMilliers;
  WCHAR szSymboleMonetaire[MASQUE_TAILLE_SYMBOLE];
  BOOL bFormatImpose[3];  // decimal separator, group separator, currency symbol
};
// A copy taken under the format's lock.
STFormatNumerique MASQUE_GetFormatNumerique();
// nGenre 0 the decimal separator, 1 the group separator (first character of the text), 2 the
// currency symbol (at most 31 units); the kind is then imposed.
void MASQUE_SetFormatNumerique(int nGenre, const WCHAR* pszTexte);
// A number that changes whenever the process's number format does: a mask made while it stays
// the same is the one a new mask of the same text would be.
uint32_t MASQUE_nGenerationFormatNumerique();

class CMasqueNumerique : public CMasque {
 public:
  CMasqueNumerique(const WCHAR* pszMasque, PFNTEXTEDEPASSEMENT pfnTexteDepassement);
  ~CMasqueNumerique() override = default;

  // The mask cut at its ";" into at most four sections, each without its colour brackets.
  struct STSection {
    std::u16string sTexte;
    std::u16string sCouleur;  // the name in the first brackets
    bool bExiste = false;
    // Read from sTexte once, for every value shown with it: the position of its decimal
    // character (npos for none), the digit places before it and after it (up to the first
    // character other than a place or a space), and the positions of its last digit place, of
    // its last "9" and of its last character other than a space, ")", "-" or "+" (-1 for none).
    size_t nDecimal = std::u16string::npos;
    int nPlacesEntieres = 0;
    int nDecimales = 0;
    int nDernierePlace = -1;
    int nDernierNeuf = -1;
    int nDernierSignificatif = -1;
  };
  struct STSections {
    STSection tab[4];
    bool bPointVirgule = false;
    bool bParentheses = false;  // the negative form puts the value in parentheses
    bool bPourcentage = false;  // the first section shows a percentage
  };

  BOOL bEstVide() const override { return m_sMasque.bEstVide(); }
  // A leading "+" of the value is ignored. Always 1.
  BOOL Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny* pclValeur = nullptr) override;
  // dwOptions bit 0 and bit 1: currency (bit 0 also keeps the symbol as it is, and asks a
  // keyword mask for the symbol).
  void SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) override;
  BOOL bMasqueEtendu() const override;
  void GetMasqueSaisie(CTString& clSortie) const override;

  // The canonical digit text of a value (decimal, float or currency numbers rounded to
  // nDecimales, -1 keeping what they have) as a UTF-16 text value: trailing zeros after the point
  // removed, the point kept. Non-finite floats give the overflow text; a currency amount that is
  // NULL or cannot be read gives an empty text; other types an empty text.
  static void ValeurEnTexte(const CAny& clValeur, CAny& clResultat, int nDecimales,
                            PFNTEXTEDEPASSEMENT pfnTexteDepassement);
  // The same text itself (empty, and false, where the value gives an empty text).
  static bool bTexteArrondi(const CAny& clValeur, int nDecimales, PFNTEXTEDEPASSEMENT pfnTexteDepassement,
                            std::u16string& sTexte);

  BOOL bPourcentage() const;
  int nGetNbDecimales(BOOL bLibres) const;
  // The colour of the section that the value is shown with; nReserve is not read.
  COLORREF nGetCouleurSection(const WCHAR* pszValeur, int nReserve) const;
  COLORREF nGetCouleurQuatrieme() const;
  void SymboleMonetaire(CTString& clSortie) const;
  // The symbol "$" stands for (a symbol the process imposes still wins).
  void SetSymbole(const WCHAR* pszSymbole) { m_sSymbole.Set(pszSymbole != nullptr ? pszSymbole : u""); }
  WCHAR cSeparateurDecimal() const;
  WCHAR cSeparateurMilliers() const;

  const CTString& GetMasque() const { return m_sMasque; }
  int nGetOptions() const { return m_nOptions; }
  // Bits 2 and 3 are the caller's to set.
  void SetOptionsAppelant(int nOptions) {
    m_nOptions = (m_nOptions & 0x3) | (nOptions & (MASQUE_OPTION_SEPARATEURS_PROPRES | MASQUE_OPTION_DECIMALES_LIBRES));
  }

 private:
  void __ResoutMotCle();
  void __MasqueSysteme(int nChiffres, bool bSymbole, bool bMonetaire, CTString& clSortie) const;
  void __FormateTailleDisque(double dTaille, CTString& clSortie) const;
  void __TexteDepassement(CTString& clSortie) const;
  // The separators and symbol under the process's format st.
  WCHAR __cDecimal(const STFormatNumerique& st) const;
  WCHAR __cMilliers(const STFormatNumerique& st) const;
  const WCHAR* __pszSymbole(const STFormatNumerique& st) const;

  CTString m_sMasque;
  // of m_sMasque: cut again wherever the mask text changes, not per value; masks of one text
  // share one cut
  std::shared_ptr<const STSections> m_pstSections;
  WCHAR m_cSeparateurMilliers = u' ';
  WCHAR m_cSeparateurDecimal = u',';
  CTString m_sSymbole;
  int m_nOptions = 0;
  int m_nChiffres = -1;
  PFNTEXTEDEPASSEMENT m_pfnTexteDepassement;
};

CMasqueNumerique* MASQUE_pclCreeMasqueNumerique(const WCHAR* pszMasque, PFNTEXTEDEPASSEMENT pfnTexteDepassement);

// Colour of a section name (French or English, any case; "#RRGGBB"; "transparent" gives -1);
// MASQUE_SANS_COULEUR for any other name.
COLORREF MASQUE_nCouleurNommee(const WCHAR* pszNom);
// The mask of nChiffres integer digits (-1: 17) and nDecimales decimals in the given mask
// characters, with a sign place in front.
void MASQUE_ConstruitMasqueNumerique(int nChiffres, int nDecimales, WCHAR cMilliers, WCHAR cDecimal, CTString& clSortie);
// Places "$" by the regional position of the currency symbol.
void MASQUE_AjouteSymboleMonetaire(CTString& clMasque);
void MASQUE_MasqueDepuisFormat(const STFormatNombreHote& stFormat, CTString& clSortie);
void MASQUE_MasqueMonetaire(const STFormatMonetaireHote& stFormat, CTString& clSortie);
// The value times 100, by moving its point.
void MASQUE_MultipliePar100(const WCHAR* pszValeur, CTString& clSortie);
