// The self-described text file: one record per line (lines end with LF or CR LF), its fields
// split at the report's separator text and read as "RUBRIQUEn" or "ITEMn", field n from 1.
// The file is decoded by its byte-order mark (UTF-16 either way, UTF-8), as UTF-8 when its bytes
// are valid UTF-8, else in the host's code page.
#pragma once
#include <string>

#include "foundation/containers/CSimpleBuffer.h"
#include "report/sources/framework/CSource.h"

inline constexpr uint32_t ERR_FICHIER_TEXTE_ILLISIBLE = 210059;

class CSourceFichierTexteAuto final : public CSource {
 public:
  CSourceFichierTexteAuto(IEtatSource* pclEtat, IRQContexte* pclContexte);

  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  // The line before the current one; false on the first line.
  BOOL bLitPrecedent() override;
  void Ferme() override;
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetNomSource(const WCHAR* pszNom) override { m_sNom = pszNom != nullptr ? pszNom : u""; }
  ISourcePosition* pclSauvePosition() override;
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override;

  const std::u16string& sGetSeparateur() const { return m_sSeparateur; }
  const std::u16string& sGetLigne() const { return m_sLigne; }

 private:
  // Reads and decodes the file (or the host's bytes for it); false when it cannot be read.
  bool __bCharge();
  // Makes the line that begins at nDebut current; false past the last line.
  bool __bLitLigne(size_t nDebut);
  // Where the line before the one beginning at nDebut begins.
  size_t __nDebutPrecedent(size_t nDebut) const;

  std::u16string m_sSeparateur;
  std::u16string m_sTexte;
  bool m_bCharge = false;
  std::u16string m_sLigne;
  size_t m_nDebut = 0;  // where the current line begins
  size_t m_nSuite = 0;  // where the next line begins
  bool m_bCourant = false;
  CSimpleBuffer m_clOctets;  // the bytes the host gave for the file, if any
};
