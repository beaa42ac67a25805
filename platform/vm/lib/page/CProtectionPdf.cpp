/*
 * Holds two passwords and a mask of refusals, and turns them into qpdf encryption settings.
 * bChiffre hands a whole document and this object to bFinitPdf, while vAppliqueA sets the
 * parameters on a qpdf document before it is written. With neither password nor refusal, both
 * leave the document as it is, and bChiffre returns true.
 */
#include "platform/vm/lib/page/CProtectionPdf.h"

#include "platform/vm/lib/page/CFinitionPdf.h"

#include <qpdf/qpdf-c.h>

#include <random>

namespace klvm {

namespace {

// A wipe that the optimiser cannot drop as a dead store.
void Efface(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
}

// An owner password that nobody is told, for documents that refuse uses without naming an owner.
std::string sMotDePasseAleatoire() {
  std::random_device clAlea;
  static constexpr char s_szChiffres[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) s.push_back(s_szChiffres[clAlea() & 15]);
  return s;
}

}  // namespace

// Bits outside REFUS are dropped, so that bActive does not turn true on a bit that refuses
// nothing: 0x1004 is kept as 0x004.
CProtectionPdf::CProtectionPdf(std::string sOuverture, std::string sProprietaire, uint32_t nOptions)
    : m_sOuverture(std::move(sOuverture)), m_sProprietaire(std::move(sProprietaire)), m_nOptions(nOptions & REFUS) {}

CProtectionPdf::CProtectionPdf(CProtectionPdf&& cl) noexcept { *this = std::move(cl); }

CProtectionPdf& CProtectionPdf::operator=(CProtectionPdf&& cl) noexcept {
  if (this == &cl) return *this;
  __Efface();
  // This object's strings are empty by now, so the swap leaves the source empty and, with its
  // options at 0, inactive.
  m_sOuverture.swap(cl.m_sOuverture);
  m_sProprietaire.swap(cl.m_sProprietaire);
  m_nOptions = cl.m_nOptions;
  cl.m_nOptions = 0;
  return *this;
}

CProtectionPdf::~CProtectionPdf() { __Efface(); }

void CProtectionPdf::__Efface() {
  // Efface overwrites size() bytes, so it has to run before clear() brings the size to 0.
  Efface(m_sOuverture);
  Efface(m_sProprietaire);
  m_sOuverture.clear();
  m_sProprietaire.clear();
}

bool CProtectionPdf::bActive() const { return !m_sOuverture.empty() || !m_sProprietaire.empty() || m_nOptions != 0; }

bool CProtectionPdf::bChiffre(std::string& sPdf) const { return !bActive() || bFinitPdf(sPdf, {}, *this); }

void CProtectionPdf::vAppliqueA(_qpdf_data* pDocument) const {
  if (!bActive()) return;
  std::string sProprietaire = m_sProprietaire.empty() ? sMotDePasseAleatoire() : m_sProprietaire;
  const auto refuse = [this](uint32_t nBit) { return (m_nOptions & nBit) != 0; };
  // The full refusal is tested first and wins: 0x804 gives no printing, 0x800 alone low
  // resolution.
  const qpdf_r3_print_e eImpression = refuse(REFUS_IMPRESSION)        ? qpdf_r3p_none
                                      : refuse(REFUS_IMPRESSION_FINE) ? qpdf_r3p_low
                                                                      : qpdf_r3p_full;
  // qpdf keeps its own copies of the passwords for the writing
  qpdf_set_r6_encryption_parameters2(pDocument, m_sOuverture.c_str(), sProprietaire.c_str(), !refuse(REFUS_ACCESSIBILITE),
                                     !refuse(REFUS_COPIE), !refuse(REFUS_ASSEMBLAGE), !refuse(REFUS_ANNOTATION),
                                     !refuse(REFUS_FORMULAIRE), !refuse(REFUS_MODIFICATION), eImpression, QPDF_TRUE);
  Efface(sProprietaire);
}

}  // namespace klvm
