#include "platform/vm/lib/call/FonctionsLangageVM.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace klvm {

namespace {

// The number of n digits from the position, -1 when one is not a digit.
int nChiffres(const std::u16string& s, size_t nDebut, size_t n) {
  int v = 0;
  for (size_t i = nDebut; i < nDebut + n; ++i) {
    if (s[i] < u'0' || s[i] > u'9') return -1;
    v = v * 10 + (s[i] - u'0');
  }
  return v;
}

}  // namespace

int nSemaineISO(const std::u16string& sDate) {
  using namespace std::chrono;
  if (sDate.size() != 8) return 0;
  const int a = nChiffres(sDate, 0, 4), m = nChiffres(sDate, 4, 2), j = nChiffres(sDate, 6, 2);
  if (a < 0 || m < 0 || j < 0) return 0;
  const year_month_day ymd{year{a}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(j)}};
  if (!ymd.ok()) return 0;
  // the week belongs to the year of its Thursday
  const sys_days d{ymd};
  const sys_days jeudi = d + days{4 - static_cast<int>(weekday{d}.iso_encoding())};
  const sys_days premier{year_month_day{jeudi}.year() / January / 1};
  return static_cast<int>((jeudi - premier).count() / 7 + 1);
}

void AjouteFonctionsLangage(FonctionsHote& tabFonctions) {
  tabFonctions.try_emplace({MODULE_SEMAINE_VM, FONCTION_SEMAINE_VM}, [](const std::vector<std::u16string>& tab) -> CValeurVM {
    const int n = tab.empty() ? 0 : nSemaineISO(tab.back());
    if (n == 0) return std::monostate{};
    return static_cast<int32_t>(n);
  });
  const auto fnTemporaire = [](const std::vector<std::u16string>&) -> CValeurVM {
    std::error_code e;
    const std::filesystem::path che = std::filesystem::temp_directory_path(e);
    return e ? std::u16string() : che.u16string();
  };
  tabFonctions.try_emplace({MODULE_TEMPORAIRE_VM, FONCTION_TEMPORAIRE_VM}, fnTemporaire);
  // the stand-in host serves no web site: it has no site name, and a site's pages would go to its
  // temporary folder
  tabFonctions.try_emplace({MODULE_WEB_VM, FONCTION_NOM_WEB_VM},
                           [](const std::vector<std::u16string>&) -> CValeurVM { return std::u16string(); });
  tabFonctions.try_emplace({MODULE_WEB_VM, FONCTION_DOSSIER_WEB_VM}, fnTemporaire);
  // nobody sits at the stand-in host: a message counts as shown and a question as answered yes
  for (const int nFonction : {FONCTION_CONTEXTE_VM, FONCTION_TITRE_VM, FONCTION_QUESTION_VM, FONCTION_MESSAGE_VM})
    tabFonctions.try_emplace({MODULE_MESSAGES_VM, nFonction},
                             [](const std::vector<std::u16string>&) -> CValeurVM { return int32_t(1); });
}

}  // namespace klvm
