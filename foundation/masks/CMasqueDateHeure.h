// Date and time masks. A stored value ("AAAAMMJJ", "HHMMSS" or a date-time storage format) is
// read token by token into a broken-down record and written again through the display mask
// (JJ/MM/AAAA, Jjjj J Mmmm AAAA, HH:MM AM ...); parts that are missing show as underscores.
// Names of days and months come from the language object, else from the library's messages.
// The keywords "UseSystemMask", "UseDatePickerDateMask", "UseDatePickerTimeMask" and
// "UseDatePickerDateTimeMask" stand for the user's regional formats.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/masks/CMasque.h"
#include "platform/win/WinTime.h"

// Year, month, day of week (0 Sunday), day, hour, minute, second, milliseconds; 65535 = missing.
using STDateHeureMasque = SYSTEMTIME;
inline constexpr WORD MASQUE_MANQUANT = 0xFFFF;

// A token of the date and time masks.
struct STJetonMasque {
  WCHAR szJeton[12];
  int32_t nLongueur;  // characters
  int32_t nLargeur;   // digits read; 0 for day names
  int32_t nGenre;
};
static_assert(sizeof(STJetonMasque) == 36, "a token entry is 36 bytes");

enum : int {
  MASQUE_JETON_FIN = 0,
  MASQUE_JETON_LITTERAL = 1,
  MASQUE_NOMBRE_JETONS_DATE = 39,
  MASQUE_PREMIER_JETON_HEURE = 29,  // a date mask searches the entries before, a time mask from it
};
extern const STJetonMasque MASQUE_tabJetonsDate[MASQUE_NOMBRE_JETONS_DATE];

// A mask or storage format read into its tokens, once for every value shown through it.
struct STJetonsLus {
  struct STJeton {
    int nGenre;
    const STJetonMasque* pstJeton;  // null for a literal
    WCHAR cTexte;                   // the token's first character (a literal's character)
    WCHAR cSuivant;                 // the character after the token, NUL at the end
  };
  std::vector<STJeton> tab;
  int nLongueur = 0;        // of the text
  bool bMarqueur = false;   // the text holds a morning/afternoon marker
  bool bMoisNomme = false;  // the text holds a month name, abbreviated or whole
  bool bJourNomme = false;  // the text holds a day's name or initial
};

class CMasqueDateHeure : public CMasque {
 public:
  // pszFormatStockage null: "AAAAMMJJ" for a date mask, "HHMMSS" for a time mask.
  CMasqueDateHeure(const WCHAR* pszMasque, BOOL bDate, const WCHAR* pszFormatStockage);
  ~CMasqueDateHeure() override = default;

  // Always 1: a value that cannot be read still shows what was read of it.
  BOOL Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny* pclValeur = nullptr) override;
  // The years of the bounds' dates ("AAAAMMJJ" texts); an empty value leaves its bound.
  void SetBornes(const CAny& clMinimum, const CAny& clMaximum) override;
  void SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode) override;
  BOOL bGetMasque(CTString& clSortie) const override;

  BOOL bEstDate() const { return m_bDate; }
  int nGetAnneeMin() const { return m_nAnneeMin; }
  int nGetAnneeMax() const { return m_nAnneeMax; }
  const CTString& GetFormatStockage() const { return m_sFormatStockage; }

 private:
  void __ResoutMotCle();
  // The tokens of the mask and of the format values are read with, read again wherever the
  // mask changes.
  void __LitJetons();
  // Reads v with the format's tokens into the record; 0 when a slice cannot be read (the fields
  // read before stay set).
  BOOL __bAnalyse(const WCHAR* pszValeur, const STJetonsLus& stFormat, STDateHeureMasque& stDate) const;
  void __Ecrit(const STDateHeureMasque& stDate, const STJetonsLus& stMasque, std::u16string& s) const;
  int __nChercheMois(const WCHAR* pszTranche, int nDrapeaux) const;
  void __Marqueurs(const WCHAR** ppszMatin, const WCHAR** ppszApresMidi) const;

  CTString m_sMasque;
  BOOL m_bDate;
  int m_nAnneeMin = 1900;
  int m_nAnneeMax = 2999;
  CTString m_sFormatStockage;
  CTString m_sMasqueOrigine;
  [[maybe_unused]] int m_nReserve = 0;
  bool m_bFormatDateHeure;  // the storage format is one of the date-time formats
  STJetonsLus m_stJetonsMasque;  // of m_sMasque
  STJetonsLus m_stJetonsSource;  // of the storage format, or of m_sMasque without one
};

CMasqueDateHeure* MASQUE_pclCreeMasqueDate(const WCHAR* pszMasque, const WCHAR* pszFormatStockage);
CMasqueDateHeure* MASQUE_pclCreeMasqueHeure(const WCHAR* pszMasque, const WCHAR* pszFormatStockage);

// The regional masks, in the tokens of the masks; the language object's own, when it has one.
void MASQUE_GetMasqueDateSysteme(IInfoLangueHote* pclLangue, CTString& clSortie);
void MASQUE_GetMasqueHeureSysteme(IInfoLangueHote* pclLangue, CTString& clSortie);
// Day of week 0 (Sunday) .. 6, month 1 .. 12; an empty text for others.
void MASQUE_GetNomJour(IInfoLangueHote* pclLangue, int nJourSemaine, CTString& clSortie);
void MASQUE_GetNomMois(IInfoLangueHote* pclLangue, int nMois, CTString& clSortie);
// The text holds a morning/afternoon marker ("AM" not followed by "M", "AP" or "PM").
BOOL MASQUE_bAMarqueurMatinSoir(const WCHAR* pszTexte);
// One of the six storage formats of dates with times.
BOOL MASQUE_bFormatDateHeure(const WCHAR* pszFormat);
// Two digits; "__" when missing, 99 above 100.
void MASQUE_AjouteDeuxChiffres(CTString& clSortie, WORD nValeur);
void MASQUE_CalculeJourSemaine(STDateHeureMasque& stDate);
