// The protection of an exported PDF: standard PDF encryption with AES-256 (qpdf), from the job's
// two protection texts and its option bits. The texts are passwords: they are handed to the
// encryption and nowhere else (never logged or written out), and wiped when the object goes.
#pragma once
#include <cstdint>
#include <string>

struct _qpdf_data;

namespace klvm {

class CProtectionPdf {
 public:
  // Option bits: each refuses one use of the document to whoever opens it without the owner's
  // password. They sit where the PDF permission word keeps the same uses.
  static constexpr uint32_t REFUS_IMPRESSION = 0x004;
  static constexpr uint32_t REFUS_MODIFICATION = 0x008;
  static constexpr uint32_t REFUS_COPIE = 0x010;
  static constexpr uint32_t REFUS_ANNOTATION = 0x020;
  static constexpr uint32_t REFUS_FORMULAIRE = 0x100;
  static constexpr uint32_t REFUS_ACCESSIBILITE = 0x200;
  static constexpr uint32_t REFUS_ASSEMBLAGE = 0x400;
  static constexpr uint32_t REFUS_IMPRESSION_FINE = 0x800;
  static constexpr uint32_t REFUS = 0xF3C;

  CProtectionPdf() = default;
  // sOuverture: the password that opens the document (empty: it opens freely);
  // sProprietaire: the owner's password (empty: one nobody knows, so that refusals hold).
  CProtectionPdf(std::string sOuverture, std::string sProprietaire, uint32_t nOptions);
  CProtectionPdf(const CProtectionPdf&) = delete;
  CProtectionPdf& operator=(const CProtectionPdf&) = delete;
  CProtectionPdf(CProtectionPdf&&) noexcept;
  CProtectionPdf& operator=(CProtectionPdf&&) noexcept;
  ~CProtectionPdf();

  // A password or a refusal was given: the document is to be encrypted.
  bool bActive() const;
  // Encrypts the PDF document held in sPdf in place; false (sPdf unchanged) when qpdf refuses
  // the document.
  bool bChiffre(std::string& sPdf) const;
  // Sets the encryption of a document being rewritten (nothing when not active).
  void vAppliqueA(_qpdf_data* pDocument) const;

 private:
  void __Efface();

  std::string m_sOuverture;
  std::string m_sProprietaire;
  uint32_t m_nOptions = 0;
};

}  // namespace klvm
