/*
 * Turns recorded calls back into text and looks up the answers a test has set. An argument becomes
 * a string when its call is made, and the queries here only join, filter or count those strings,
 * so objects that change or end later do not affect them. The lookups take an operation's name as
 * key and fall back to 0 for a number, null for a text and nothing to run for an action.
 */
#include "tests/support/CImpressionEnregistree.h"
#include "tests/support/TexteUtf16.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "foundation/strings/CXYString.h"
#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinText.h"

namespace kltest {

namespace {
}  // namespace

std::string CImpressionEnregistree::STAppel::sTexte() const {
  std::string s = sOperation + "(";
  // The separator goes before each argument but the first: no argument gives bSautPage(), two give
  // SetMasqueOptions(3, 1).
  for (size_t i = 0; i < tabArguments.size(); ++i) s += (i ? ", " : "") + tabArguments[i];
  return s + ")";
}

std::vector<std::string> CImpressionEnregistree::tabTextes() const {
  std::vector<std::string> tab;
  for (const STAppel& st : m_tabAppels) tab.push_back(st.sTexte());
  return tab;
}

std::vector<std::string> CImpressionEnregistree::tabTextes(std::string_view sOperation) const {
  std::vector<std::string> tab;
  for (const STAppel& st : m_tabAppels)
    if (st.sOperation == sOperation) tab.push_back(st.sTexte());
  return tab;
}

int CImpressionEnregistree::nAppels(std::string_view sOperation) const {
  return int(std::count_if(m_tabAppels.begin(), m_tabAppels.end(),
                           [&](const STAppel& st) { return st.sOperation == sOperation; }));
}

std::string CImpressionEnregistree::__Formate(const WCHAR* const& psz) const {
  return psz ? "\"" + kltest::sUtf8(psz) + "\"" : "null";
}
std::string CImpressionEnregistree::__Formate(const char* const& psz) const {
  return psz ? "\"" + std::string(psz) + "\"" : "null";
}
std::string CImpressionEnregistree::__Formate(const CXYString<char>& cl) const {
  if (cl.pGetBuffer() == nullptr) return "null";
  return "\"" + std::string(cl.pGetBuffer(), cl.nGetOctets()) + "\"";
}

std::string CImpressionEnregistree::__Formate(const CAny& cl) const {
  void* pObjet = nullptr;
  // Only an object value has its pointer fetched; for other types pObjet stays null and the third
  // part reads null.
  if (cl.nGetType() == TYPE_DINO) cl.pclValeur()->nGetValeur(&pObjet);
  char szDrapeaux[16];
  std::snprintf(szDrapeaux, sizeof szDrapeaux, "0x%x", unsigned(cl.wGetType() & 0xFF00));
  return "valeur(" + std::to_string(cl.nGetType()) + ", " + szDrapeaux + ", " + __FormatePointeur(pObjet) + ")";
}

std::string CImpressionEnregistree::__FormatePointeur(const void* p) const {
  if (p == nullptr) return "null";
  // The VM is tested before the name table, so a name given to that pointer with Nomme does not
  // show while it is the job's VM.
  if (p == m_pclVMJob) return "vm";
  const auto it = m_tabNoms.find(p);
  return it != m_tabNoms.end() ? it->second : "ptr";
}

std::string CImpressionEnregistree::FormateReel(double d) {
  char sz[64];
  // Whole reals lose their decimals: 10.0 gives 10, and 2.50 gives 2.5, so expected texts must use
  // that form.
  const auto r = std::to_chars(sz, sz + sizeof sz, d);
  return std::string(sz, r.ptr);
}

void CImpressionEnregistree::__Agit(const std::string& sOperation) {
  const auto it = m_tabActions.find(sOperation);
  if (it != m_tabActions.end() && it->second) it->second();
}

double CImpressionEnregistree::dResultat(const std::string& sOperation) const {
  const auto it = m_tabResultats.find(sOperation);
  return it != m_tabResultats.end() ? it->second : 0.0;
}

const WCHAR* CImpressionEnregistree::pszTexte(const std::string& sOperation) const {
  const auto it = m_tabTextes.find(sOperation);
  return it != m_tabTextes.end() ? it->second.c_str() : nullptr;
}

void CImpressionEnregistree::RemplitTampon(const std::string& sOperation, WCHAR* pszTampon, int nTaille) const {
  if (pszTampon == nullptr || nTaille <= 0) return;
  const WCHAR* psz = pszTexte(sOperation);
  const std::u16string_view s = psz ? psz : u"";
  // One place is kept for the terminator: "ABCDE" with nTaille 4 copies 3 characters and ends at
  // index 3.
  const size_t n = std::min(s.size(), size_t(nTaille - 1));
  std::copy_n(s.data(), n, pszTampon);
  pszTampon[n] = 0;
}

void CImpressionEnregistree::RemplitValeur(const std::string& sOperation, CAny* pclValeur) const {
  if (pclValeur != nullptr) pclValeur->SetEntier(int(dResultat(sOperation)));
}

}  // namespace kltest
