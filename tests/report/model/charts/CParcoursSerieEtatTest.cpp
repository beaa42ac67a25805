// The series walker of a chart and its series records: declarations from the engine, values
// collected when the source block prints, restarts, copies and the value index.
#include "report/model/charts/CParcoursSerieEtat.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/values/CAny.h"
#include "report/model/objects/PROPValeur.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SerieEssai.h"

namespace {

using kltest::SerieEssai;

// Values by source name; unknown names fail.
class EvaluateurEssai final : public IEvaluateurSerie {
 public:
  bool bEvalue(const WCHAR* psz, CAny& cl) override {
    auto it = m.find(psz);
    if (it == m.end()) return false;
    cl.SetEntier(it->second);
    return true;
  }
  std::map<std::u16string, int> m;
};

int Valeur(CParcoursSerieEtat& p, SerieEssai& s, int i) {
  CAny cl;
  cl.SetEntier(-99);
  p.bGetValeur(0, s.nCle(), i, &cl);
  int n = 0;
  cl.nGetEntier(&n);
  return n;
}

class ParcoursSerie : public kltest::ValeursHoteTest {};

TEST_F(ParcoursSerie, DeclaresFeedsRestartsAndReadsValues) {
  CParcoursSerieEtat p;
  SerieEssai a, b, autre(0);
  EXPECT_FALSE(p.bDeclareSerie(&autre, u"X", nullptr, u"CORPS"));  // not a report series
  ASSERT_TRUE(p.bDeclareSerie(&a, u"MONTANT", u"0\t1", u"CORPS"));
  ASSERT_TRUE(p.bDeclareSerie(&b, u"QTE", nullptr, u"PIED"));
  ASSERT_TRUE(p.bDeclareSerie(&b, u"QTE", u"2\t0", u"Corps"));  // the same object: one record, updated
  EXPECT_EQ(p.nGetNbSeries(), 2u);
  EXPECT_EQ(p.pclGetSerie(b.nCle())->m_nGenreSource, 2);
  ASSERT_TRUE(p.bDeclareSerie(&b, u"QTE", u"0", u"Corps"));  // no tab: the restart flag stays
  EXPECT_EQ(p.pclGetSerie(a.nCle())->m_bRedemarre, 1);
  EXPECT_EQ(p.pclGetSerie(b.nCle())->m_bRedemarre, 0);

  EvaluateurEssai ev;
  ev.m = {{u"MONTANT", 10}, {u"QTE", 3}};
  p.AlimenteSeries(u"corps", &ev, nullptr, nullptr);  // names compare without case
  ev.m = {{u"MONTANT", 20}, {u"QTE", 4}};
  p.AlimenteSeries(u"CORPS", &ev, nullptr, nullptr);
  p.AlimenteSeries(u"ENTETE", &ev, nullptr, nullptr);  // another block adds nothing
  EXPECT_EQ(p.pclGetSerie(a.nCle())->nGetNbValeurs(), 2);
  EXPECT_EQ(Valeur(p, a, 1), 10);
  EXPECT_EQ(Valeur(p, a, 2), 20);
  EXPECT_EQ(Valeur(p, a, 0), -99);  // before the first value
  EXPECT_EQ(Valeur(p, a, 3), -99);
  EXPECT_EQ(Valeur(p, b, 2), 4);

  p.RedemarreSeries(u"PIED", u"pied");  // only the series marked to restart
  EXPECT_EQ(p.pclGetSerie(a.nCle())->nGetNbValeurs(), 0);
  EXPECT_EQ(p.pclGetSerie(b.nCle())->nGetNbValeurs(), 2);
  p.RedemarreSeries(u"PIED", u"AUTRE");
  EXPECT_EQ(p.pclGetSerie(b.nCle())->nGetNbValeurs(), 2);

  // copies are independent; a missing key gives an empty walker
  IParcoursSeriePerso* pCopie = p.pclDupliqueSerie(77, b.nCle());
  auto* pc = static_cast<CParcoursSerieEtat*>(pCopie);
  ASSERT_NE(pc->pclGetSerie(77), nullptr);
  p.pclGetSerie(b.nCle())->VideValeurs();
  EXPECT_EQ(pc->pclGetSerie(77)->nGetNbValeurs(), 2);
  pCopie->vRelease();
  IParcoursSeriePerso* pVide = p.pclDupliqueSerie(78, 12345);
  EXPECT_EQ(static_cast<CParcoursSerieEtat*>(pVide)->nGetNbSeries(), 0u);
  pVide->vRelease();

  p.SupprimeSerie(a.nCle());
  p.SupprimeSerie(999);
  EXPECT_EQ(p.nGetNbSeries(), 1u);
  p.Vide();
  EXPECT_EQ(p.nGetNbSeries(), 0u);
  CAny cl;
  EXPECT_FALSE(p.bGetValeur(0, b.nCle(), 1, &cl));
  EXPECT_TRUE(p.bDeclareSerie(&a, u"M", nullptr, u"CORPS"));
}

TEST_F(ParcoursSerie, FeedFailuresReachTheErrorObjectAndKeepTheValues) {
  struct Cas {
    const char16_t* sSource;
    int nGenre;
    uint32_t nErreur;
  };
  const Cas tabCas[] = {{u"", 0, ERR_SERIE_SANS_SOURCE}, {u"INCONNU", 0, ERR_SERIE_EVALUATION},
                        {u"CHAMP", 1, ERR_SERIE_ELEMENT_INCONNU}};
  for (const Cas& c : tabCas) {
    STSerieDonnees s;
    s.m_sSource.Set(c.sSource);
    s.m_nGenreSource = c.nGenre;
    s.m_sBlocSource.Set(u"CORPS");
    EvaluateurEssai ev;
    CXError clErreur(&gstModuleDef);
    s.AjouteValeur(u"CORPS", &ev, nullptr, &clErreur);
    EXPECT_EQ(clErreur.nGetIdErreur(), c.nErreur) << c.nGenre;
    EXPECT_EQ(s.nGetNbValeurs(), 0);
  }
  STSerieDonnees s;
  s.m_sSource.Set(u"X");
  s.m_nGenreSource = 5;  // other kinds collect an empty value
  s.m_sBlocSource.Set(u"CORPS");
  EvaluateurEssai ev;
  s.AjouteValeur(u"CORPS", &ev, nullptr, nullptr);
  s.AjouteValeur(u"CORPS", nullptr, nullptr, nullptr);  // no evaluation context: nothing
  EXPECT_EQ(s.nGetNbValeurs(), 1);
}

}  // namespace
