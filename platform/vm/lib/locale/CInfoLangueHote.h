// The host's description of a language, filled from the locale data of the platform (ICU, through
// the Windows layer's GetLocaleInfoEx and ICU's unit names): number and currency formats, the
// morning and afternoon markers and the time mask, the date mask and the day and month names,
// the units of sizes and a duration mask in the language's unit abbreviations.
//
// An object made without a tag describes "the user's regional settings": every standard
// question answers 1, so that the masks use their own regional values.
#pragma once
#include <atomic>
#include <string>
#include <list>

#include "platform/vm/api/IInfoLangueHote.h"

namespace klvm {

class CInfoLangueHote final : public IInfoLangueHote {
 public:
  // A new object with one reference; null when the tag is not well formed.
  static CInfoLangueHote* pclCree(const WCHAR* pszTag);

  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override;
  BOOL bEspaceInsecable() override { return FALSE; }
  const STFormatNombreHote* pGetFormatNombre() override { return &m_stNombre; }
  const STFormatMonetaireHote* pGetFormatMonetaire() override { return &m_stMonnaie; }
  const STTextesLangueHote* pGetInfoHeure() override { return &m_stHeure; }
  const STTextesLangueHote* pGetInfoDate() override { return &m_stDate; }
  BOOL bFormatNombreStandard() override { return m_bStandard; }
  BOOL bFormatMonetaireStandard(int, BOOL) override { return m_bStandard; }
  BOOL bHeureStandard() override { return m_bStandard; }
  BOOL bDateStandard() override { return m_bStandard; }
  BOOL bUnitesTailleStandard() override { return m_bStandard || m_sUnites.empty(); }
  const WCHAR* pszUnitesTaille() override { return m_sUnites.c_str(); }
  const STTextesLangueHote* pGetInfoDuree() override { return m_sMasqueDuree.empty() ? nullptr : &m_stDuree; }

  const std::u16string& GetTag() const { return m_sTag; }

 private:
  explicit CInfoLangueHote(const std::u16string& sTag) : m_sTag(sTag), m_bStandard(sTag.empty()) {}
  ~CInfoLangueHote() = default;
  bool __bRemplit();
  const WCHAR* __pszGarde(std::u16string s);

  std::atomic<uint32_t> m_nReferences{1};
  std::u16string m_sTag;
  BOOL m_bStandard;
  std::list<std::u16string> m_tabTextes;  // the records point into them
  std::u16string m_sUnites;
  std::u16string m_sMasqueDuree;
  STFormatNombreHote m_stNombre{};
  STFormatMonetaireHote m_stMonnaie{};
  STTextesLangueHote m_stHeure{};
  STTextesLangueHote m_stDate{};
  STTextesLangueHote m_stDuree{};
};

}  // namespace klvm
