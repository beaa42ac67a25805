// The self-described text file: one record per line (lines end with CR LF; a lone LF or CR is
// a character of its line; a last line without CR LF is a record), its fields split at the
// report's separator text and read as "RUBRIQUEn" or "ITEMn", field n from 1. The file is
// decoded by its byte-order mark (UTF-16 either way, UTF-8), as UTF-8 when its bytes are valid
// UTF-8, else in the host's code page. The source keeps the current line and the one read before
// it: going back exchanges the two.
#pragma once
#include <string>

#include "foundation/containers/CSimpleBuffer.h"
#include "report/sources/framework/CSource.h"

inline constexpr uint32_t ERR_FICHIER_TEXTE_ILLISIBLE = 210059;

class CSourceFichierTexteAuto final : public CSource {
 public:
  CSourceFichierTexteAuto(IEtatSource* pclEtat, IRQContexte* pclContexte);

  BOOL bLitPremier() override;
  // nArgument 0 exchanges the current and previous lines; otherwise the next line.
  BOOL bLitSuivant(uintptr_t nArgument) override;
  // Exchanges the current and previous lines: twice in a row comes back to the same line.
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
  // Makes the line at the offset current, the current one the previous; true when the end of the
  // text is reached (nothing is read when the offset is already there).
  bool __bLitLigne();
  void __EchangeLignes();

  std::u16string m_sSeparateur;
  std::u16string m_sTexte;
  bool m_bCharge = false;
  std::u16string m_sLigne, m_sPrecedente;
  // where the two lines begin in the text, so that a position names the line that is current
  size_t m_nDebut = 0, m_nDebutPrecedente = 0;
  size_t m_nOffset = 0;  // where the next line begins
  CSimpleBuffer m_clOctets;  // the bytes the host gave for the file, if any
};
