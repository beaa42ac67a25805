// The host's report store: compiled report definitions found by name in a folder (a setting of
// the host) or by file path, handed to the library on its description requests.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vm/api/STDemandeDescription.h"

namespace klvm {

inline constexpr uint32_t MAGASIN_ERREUR_ILLISIBLE = 1026;
inline constexpr uint32_t MAGASIN_ERREUR_PAS_UN_ETAT = 1027;

class CMagasinEtats {
 public:
  // The extension of a definition's file; a report named N is the file N + it in the folder.
  static constexpr const char* kExtension = ".etat";

  // The folder of the store; by default the setting KLVM_ETATS_DIR, else none (names are then
  // never found, paths still are).
  CMagasinEtats();
  void SetDossier(std::string sDossier) { m_sDossier = std::move(sDossier); }
  const std::string& sGetDossier() const { return m_sDossier; }

  // Answers one request: 0 with the bytes given to the request's receiver and the path where
  // they were found, else the error id (its message in ppszMessage, valid until the next call).
  uint32_t nCharge(STDemandeDescription& stDemande, const WCHAR** ppszMessage);
  int nGetNbDemandes() const { return m_nDemandes; }
  // The load mode of the last request.
  uint32_t nGetDernierMode() const { return m_nDernierMode; }
  // The kind of description the store answers (0 unless set).
  void SetGenre(uint32_t nGenre) { m_nGenre = nGenre; }

 private:
  uint32_t __nErreur(uint32_t nId, const std::u16string& sMessage, const WCHAR** ppszMessage);

  std::string m_sDossier;
  std::u16string m_sMessage;
  int m_nDemandes = 0;
  uint32_t m_nDernierMode = 0;
  uint32_t m_nGenre = 0;
};

}  // namespace klvm
