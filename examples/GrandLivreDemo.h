// The ledger report run as a host program runs a report: its compiled definition in the report
// store's folder, its sales in an SQLite data file, the destination chosen with the print
// functions (module 9) and the report printed by number with the report functions (module 21).
// Shared by the report demo, its test and the ledger benchmark.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "examples/DocumentDemo.h"
#include "foundation/errors/CXError.h"
#include "platform/vm/lib/reports/CMagasinEtats.h"
#include "examples/data/VENTES.h"
#include "examples/definition/EtatGrandLivre.h"

namespace kldemo {

constexpr uint32_t MODULE_IMPRESSION = 9, MODULE_ETAT = 21;
constexpr uint32_t FONCTION_DESTINATION = 20, FONCTION_IMPRIME_ETAT = 1;

// The definition's file in the store's folder.
inline std::string sFichierGrandLivre(const std::string& sDossier, const char16_t* pszNom = def::GRANDLIVRE_NOM) {
  return (std::filesystem::path(sDossier) /
          (std::string(pszNom, pszNom + std::char_traits<char16_t>::length(pszNom)) + klvm::CMagasinEtats::kExtension))
      .string();
}

// Writes the ledger's compiled definition (or another over its data) into the store's folder
// (made when missing).
inline bool bEcritDefinitionGrandLivre(const std::string& sDossier, std::string* psErreur,
                                       const def::Etat& stEtat = def::EtatGrandLivre()) {
  std::error_code ec;
  std::filesystem::create_directories(sDossier, ec);
  const std::vector<uint8_t> octets = def::OctetsCompresses(stEtat);
  const std::u16string sNom = stEtat.nom;
  const std::string sFichier = sFichierGrandLivre(sDossier, sNom.c_str());
  const std::string sTemporaire = sFichier + ".part";
  {
    std::ofstream f(sTemporaire, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
    if (octets.empty() || !f.flush()) {
      if (psErreur != nullptr) *psErreur = "cannot write " + sTemporaire;
      std::filesystem::remove(sTemporaire, ec);
      return false;
    }
  }
  std::filesystem::rename(sTemporaire, sFichier, ec);
  if (ec && psErreur != nullptr) *psErreur = "cannot write " + sFichier + ": " + ec.message();
  return !ec;
}

// Prints the ledger of the store's folder over the data file to the PDF file, by number only:
// the PDF destination (9.20), then the report (21.1). False with the reason when a call was
// refused or the report component reported an error.
inline bool bImprimeGrandLivre(CSession& clSession, const std::string& sDossier, const std::string& sBase,
                               const std::string& sPdf, std::string* psErreur,
                               const char16_t* pszEtat = def::GRANDLIVRE_NOM,
                               const std::vector<klvm::CValeurVM>& tabParametres = {}) {
  const auto bEchec = [psErreur](const std::string& s) {
    if (psErreur != nullptr) *psErreur = s;
    return false;
  };
  clSession.clHote().SetBaseDonnees(sBase);
  clSession.clAppels().clMagasin().SetDossier(sDossier);
  if (!clSession.bOuvreComposante(MODULE_ETAT)) return bEchec("the report component cannot be made");
  klvm::STResultatAppel r =
      clSession.clAppels().Appelle(MODULE_IMPRESSION, FONCTION_DESTINATION, 2, {DESTINATION_PDF, U16(sPdf)});
  if (!r.bAppele || r.bNonDisponible()) return bEchec("the PDF destination: " + r.sRefus);
  std::vector<klvm::CValeurVM> tabArguments{std::u16string(pszEtat)};
  tabArguments.insert(tabArguments.end(), tabParametres.begin(), tabParametres.end());
  r = clSession.clAppels().Appelle(MODULE_ETAT, FONCTION_IMPRIME_ETAT, 0, tabArguments);
  if (!r.bAppele || r.bNonDisponible()) return bEchec("printing the report: " + (r.bAppele ? "not available" : r.sRefus));
  const CXError* pclErreur = clSession.clAppels().pclGetComposante(MODULE_ETAT)->pclGetErreur();
  if (pclErreur != nullptr && pclErreur->nGetIdErreur() != 0) {
    const WCHAR* psz = pclErreur->pszGetMessage();
    std::string sMessage;
    for (; psz != nullptr && *psz != 0; ++psz) sMessage += *psz < 0x80 ? char(*psz) : '?';
    return bEchec("printing the report: error " + std::to_string(pclErreur->nGetIdErreur()) + " " + sMessage);
  }
  return true;
}

}  // namespace kldemo
