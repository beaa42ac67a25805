// The language functions every stand-in host session answers: the ISO week of a date, across
// the turns of years where the week belongs to the neighbouring year, and texts that are no date.
#include <gtest/gtest.h>

#include <string>

#include "platform/vm/lib/call/FonctionsLangageVM.h"
#include "tests/support/TexteUtf16.h"

namespace {

TEST(FonctionsLangage, TheWeekOfADateIsItsIsoWeek) {
  struct {
    const char16_t* pszDate;
    int nSemaine;
  } const cas[] = {
      {u"20240101", 1},   // a Monday
      {u"20240107", 1},   // its Sunday
      {u"20240108", 2},
      {u"20241230", 1},   // the Monday of the week of 2 January 2025
      {u"20210103", 53},  // a Sunday of 2020's last week
      {u"20201231", 53},
      {u"20230101", 52},  // a Sunday of 2022's last week
      {u"20260101", 1},   // a Thursday
      {u"20240229", 9},
      {u"20240230", 0},   // no such day
      {u"2024011", 0},
      {u"2024A108", 0},
      {u"", 0},
  };
  for (const auto& c : cas) EXPECT_EQ(klvm::nSemaineISO(c.pszDate), c.nSemaine) << kltest::sUtf8(c.pszDate);
}

TEST(FonctionsLangage, TheWeekFunctionAnswersByItsNumberAndKeepsACallersOwn) {
  klvm::FonctionsHote tab;
  klvm::AjouteFonctionsLangage(tab);
  const auto it = tab.find({klvm::MODULE_SEMAINE_VM, klvm::FONCTION_SEMAINE_VM});
  ASSERT_NE(it, tab.end());
  EXPECT_EQ(std::get<int32_t>(it->second({u"20240110"})), 2);
  // no date, no value
  EXPECT_TRUE(std::holds_alternative<std::monostate>(it->second({u"x"})));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(it->second({})));
  klvm::FonctionsHote tabPropre;
  tabPropre[{klvm::MODULE_SEMAINE_VM, klvm::FONCTION_SEMAINE_VM}] = [](const std::vector<std::u16string>&) -> klvm::CValeurVM {
    return int32_t{40};
  };
  klvm::AjouteFonctionsLangage(tabPropre);
  EXPECT_EQ(std::get<int32_t>(tabPropre.at({klvm::MODULE_SEMAINE_VM, klvm::FONCTION_SEMAINE_VM})({u"20240110"})), 40);
}

}  // namespace
