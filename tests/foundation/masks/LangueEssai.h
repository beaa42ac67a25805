// A language object whose answers a test sets, with the references it is given back counted;
// and the text of a mask's output as a standard string.
#pragma once
#include <memory>
#include <string>

#include "foundation/strings/CTString.h"
#include "platform/vm/api/IInfoLangueHote.h"
#include "platform/vm/lib/locale/CInfoLangueHote.h"

namespace kltest {

class CLangueEssai final : public IInfoLangueHote {
 public:
  CLangueEssai() {
    m_stNombre = {2, 1, 3, 1, u",", u" "};
    m_stMonnaie = {2, 1, 3, u",", u" ", 3, 8, u"EUR"};
  }

  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override { return --m_nReferences; }
  BOOL bEspaceInsecable() override { return m_bEspaceInsecable; }
  const STFormatNombreHote* pGetFormatNombre() override { return &m_stNombre; }
  const STFormatMonetaireHote* pGetFormatMonetaire() override { return &m_stMonnaie; }
  const STTextesLangueHote* pGetInfoHeure() override { return m_bSansHeure ? nullptr : &m_stHeure; }
  const STTextesLangueHote* pGetInfoDate() override { return m_bSansDate ? nullptr : &m_stDate; }
  BOOL bFormatNombreStandard() override { return m_bStandard; }
  BOOL bFormatMonetaireStandard(int, BOOL) override { return m_bStandard; }
  BOOL bHeureStandard() override { return m_bStandard; }
  BOOL bDateStandard() override { return m_bStandard; }
  BOOL bUnitesTailleStandard() override { return m_bStandard; }
  const WCHAR* pszUnitesTaille() override { return m_pszUnites; }
  const STTextesLangueHote* pGetInfoDuree() override { return m_bSansDuree ? nullptr : &m_stDuree; }

  int m_nReferences = 1;
  BOOL m_bStandard = FALSE;
  BOOL m_bEspaceInsecable = FALSE;
  bool m_bSansHeure = false, m_bSansDate = false, m_bSansDuree = false;
  STFormatNombreHote m_stNombre;
  STFormatMonetaireHote m_stMonnaie;
  STTextesLangueHote m_stHeure{};
  STTextesLangueHote m_stDate{};
  STTextesLangueHote m_stDuree{};
  const WCHAR* m_pszUnites = u"octet(s);Ko;Mo;Go;To;Po";
};

inline std::u16string sTexte(const CTString& cl) { return cl.pszGetTexte(); }

// The stand-in host's language object of a tag, released with its holder.
struct CLibereLangue {
  void operator()(IInfoLangueHote* p) const {
    if (p) p->Release();
  }
};
using PLangue = std::unique_ptr<IInfoLangueHote, CLibereLangue>;
inline PLangue Langue(const WCHAR* pszTag) { return PLangue(klvm::CInfoLangueHote::pclCree(pszTag)); }

}  // namespace kltest

#include <cstdlib>
#include <optional>

#include "foundation/masks/MASQUE.h"

namespace kltest {

// The regional settings of a language for the life of the object: the environment names it and
// the cache of regional values starts empty; both are put back afterwards.
class CRegionEssai {
 public:
  explicit CRegionEssai(const char* pszTag) {
    if (const char* psz = std::getenv("LC_ALL")) m_sAncien = psz;
    setenv("LC_ALL", pszTag, 1);
    Vide();
  }
  ~CRegionEssai() {
    Vide();
    if (m_sAncien) setenv("LC_ALL", m_sAncien->c_str(), 1);
    else unsetenv("LC_ALL");
  }
  static void Vide() {
    for (STInfoLocale& st : MASQUE_tabInfoLocale) st.bCache.store(0);
  }

 private:
  std::optional<std::string> m_sAncien;
};

}  // namespace kltest
