// The standard drawing of one appointment: the rectangles, sort keys and colours of its band,
// body, title, description and frame, and the insets by overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "outputs/fonts/STPolice.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/agenda/CStyleAgendaEtat.h"
#include "report/model/fonts/IProxyPoliceTexte.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/printing/agenda/CConstructeurChampPRN_PlanningBase.h"
#include "foundation/agenda/AGENDA.h"
#include "foundation/conversions/COULEUR.h"
#include "foundation/images/CKLMemoImage.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "outputs/export/IInfoChampImpression.h"
#include "report/printing/printers/CImprimeEtatAgenda.h"
#include "report/model/fields/CChampAgendaEtat.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/report/CEtatExe.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "report/printing/driver/CBigImpression.h"
#include "tests/report/printing/DriverFixture.h"
#include "tests/report/printing/EtatsEssai.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TexteUtf16.h"

namespace {

// Fonts by number from 1001; texts measure 2 mm a character, lines 4 mm.
class CProxyEssai final : public IProxyPoliceTexte {
 public:
  uint32_t AddRef() override { return 1; }
  uint32_t vRelease() override { return 1; }
  BOOL bReserve2() override { return TRUE; }
  int nAjoutePolice(const LOGFONTW& lf, COLORREF nCouleur, uint32_t) override {
    tabPolices.push_back({lf, nCouleur});
    return 1000 + static_cast<int>(tabPolices.size());
  }
  double dMesureTexte(const WCHAR*, int, int, double) override { return 4.0; }
  double dMesureElement(const WCHAR* psz, int) override { return 2.0 * std::u16string_view(psz).size(); }
  const STPolice* pGetPolice(int) override { return nullptr; }
  struct STEnregistree {
    LOGFONTW lf;
    COLORREF nCouleur;
  };
  std::vector<STEnregistree> tabPolices;
};

// A body builder with a fixed line height and step, over a style of its own.
class CConstructeurEssai final : public CConstructeurChampPRN_PlanningBase {
 public:
  CConstructeurEssai(CProxyEssai* pclProxy, double dPas, CChampAgendaEtat* pclChamp = nullptr)
      : CConstructeurChampPRN_PlanningBase(pclChamp), m_dPas(dPas) {
    if (m_pclStyle == nullptr) m_pclStyle = new CStyleAgendaEtat();
    m_dHauteurLigne = 4.0;
    CConstructeurChampPRNBase::bConstruit(pclProxy, nullptr);  // keeps the proxy; no painter here
  }
  void CalculeRectRendezVous(CRendezVousAgenda*, CRectBloc*, STParamConstructionAgenda*) override {}
  void CalculeZoneRendezVous(CRendezVousAgenda*, CRectBloc*, STParamConstructionAgenda*) override {}
  double dGetPas() override { return m_dPas; }
  BOOL bContinue(STParamConstructionAgenda*, IPrnElement**) override { return TRUE; }

 private:
  double m_dPas;
};

struct STElement {
  int nType, nCle;
  double h, b, g, d;
  bool operator==(const STElement&) const = default;
};
std::ostream& operator<<(std::ostream& os, const STElement& e) {
  return os << "{type " << e.nType << " key " << e.nCle << " " << e.h << "," << e.b << "," << e.g << "," << e.d << "}";
}

std::vector<STElement> Elements(CPrnBloc* pclBloc) {
  std::vector<STElement> v;
  CTabPrnElements* pcl = pclBloc->pclGetListeElements();
  for (int i = 0; i < pcl->nGetNombre(); ++i) {
    CRectBloc r;
    (*pcl)[i]->GetRect(&r);
    v.push_back({(*pcl)[i]->nGetType(), (*pcl)[i]->nGetCleTri(), r.dHaut, r.dBas, r.dGauche, r.dDroite});
  }
  return v;
}

struct CEssai {
  CProxyEssai clProxy;
  CConstructeurEssai* pclConstructeur;
  CPrnBloc* pclBloc;
  CRendezVousAgenda* pclRdv = new CRendezVousAgenda();
  explicit CEssai(double dPas = 8.0) : pclConstructeur(new CConstructeurEssai(&clProxy, dPas)) {
    pclBloc = pclConstructeur->pclCreeBloc();
    pclRdv->m_sTitre = u"Revue";
    pclRdv->m_sContenu = u"salle 2";
    pclRdv->m_sCategorie = u"Travail";
  }
  ~CEssai() {
    pclRdv->Release();
    pclBloc->Release();
    pclConstructeur->Release();
  }
};

TEST(RendezVousStandard, ExactRectanglesOfTheBandBodyTextsAndFrame) {
  CEssai cl;
  // the inset of 1 mm on every side brings {-1, 21, -1, 31} to {0, 20, 0, 30}
  CRectBloc r{-1, 21, -1, 31};
  cl.pclConstructeur->AjouteRendezVous(cl.pclRdv, nullptr, &r, cl.pclBloc);
  const std::vector<STElement> attendu = {
      {17, 5, 0, 5, 0, 30},   // band, as high as a line and 1 mm
      {17, 3, 10, 20, 0, 30}, // white lower half
      {17, 4, 5, 19, 0, 30},  // white body under the band
      {14, 6, 0, 5, 1, 30},   // title
      {14, 6, 5, 20, 1, 30},  // description
      {17, 7, 0, 20, 0, 30},  // frame
  };
  EXPECT_EQ(Elements(cl.pclBloc), attendu);
  CTabPrnElements& tab = *cl.pclBloc->pclGetListeElements();
  // the band has the category's colour (no colour of its own), the body is white
  EXPECT_EQ(tab[0]->nGetCouleurFond(), AGENDA_nCouleurCategorie(u"Travail", 0));
  EXPECT_EQ(tab[1]->nGetCouleurFond(), 0xFFFFFFu);
  EXPECT_EQ(kltest::sTexte(tab[3]->pszGetTexte()), u"Revue");
  EXPECT_EQ(kltest::sTexte(tab[4]->pszGetTexte()), u"salle 2");
  EXPECT_EQ(tab[5]->nGetCouleurTraitBordure(), 0xC0C0C0u);
  EXPECT_EQ(tab[5]->nGetBorduresVisibles(), 0xF);
}

TEST(RendezVousStandard, AnImageGivesAnIconAndNarrowsTheDescription) {
  kltest::InstalleServicesHote();  // the image memo keeps its texts in host strings
  CEssai cl;
  cl.pclRdv->m_sNomImage = u"/icones/revue.png";
  CRectBloc r{-1, 21, -1, 31};
  cl.pclConstructeur->AjouteRendezVous(cl.pclRdv, nullptr, &r, cl.pclBloc);
  const std::vector<STElement> v = Elements(cl.pclBloc);
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v[4], (STElement{14, 6, 5, 20, 1, 23.65}));
  EXPECT_EQ(v[5], (STElement{18, 6, 0, 6.35, 23.65, 30}));
  EXPECT_EQ(v[6].nCle, 7);
  IPrnElement* pclIcone = (*cl.pclBloc->pclGetListeElements())[5];
  EXPECT_EQ(pclIcone->nGetBorduresVisibles(), 0);
  IInfoChampImpression_Image* pclImage = PRN_pclGetImage(pclIcone->pGetInfoChampImpression());
  ASSERT_NE(pclImage, nullptr);
  ASSERT_NE(pclImage->pclGetObjetImage(), nullptr);
  EXPECT_EQ(kltest::sTexte(pclImage->pclGetObjetImage()->pszGetNomFichier()), u"/icones/revue.png");

  // 5 mm wide: the title is narrower than the icon, which is left out
  CEssai clEtroit;
  clEtroit.pclRdv->m_sNomImage = u"/icones/revue.png";
  CRectBloc rEtroit{-1, 21, -1, 6};
  clEtroit.pclConstructeur->AjouteRendezVous(clEtroit.pclRdv, nullptr, &rEtroit, clEtroit.pclBloc);
  for (const STElement& e : Elements(clEtroit.pclBloc)) EXPECT_NE(e.nType, 18);
}

TEST(RendezVousStandard, ALowAppointmentGetsNoTitleAndItsOwnColourWins) {
  CEssai cl;
  cl.pclRdv->m_nCouleur = 0x00FF00;
  CRectBloc r{-1, 4, -1, 31};  // 3 mm high once inset: the band is cut to 3 mm
  cl.pclConstructeur->AjouteRendezVous(cl.pclRdv, nullptr, &r, cl.pclBloc);
  const std::vector<STElement> v = Elements(cl.pclBloc);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], (STElement{17, 5, 0, 3, 0, 30}));
  EXPECT_EQ(v[3].nCle, 7);
  EXPECT_EQ((*cl.pclBloc->pclGetListeElements())[0]->nGetCouleurFond(), 0x00FF00u);
}

TEST(RendezVousStandard, TheTitleColourFollowsTheAppointmentsLightness) {
  struct {
    COLORREF nRdv;
    double dLuminosite;
  } const cas[] = {{0x202020, 90}, {0xE0E0E0, 0.3 * 87.843}};  // dark: 90; light: 0.3 of its own
  for (const auto& c : cas) {
    CEssai cl;
    cl.pclRdv->m_nCouleur = c.nRdv;
    const int nPolice = cl.pclConstructeur->nGetPoliceTitre(cl.pclRdv, CRectBloc{0, 5, 0, 30});
    ASSERT_EQ(nPolice, 1000 + static_cast<int>(cl.clProxy.tabPolices.size()));
    double hls[3];
    COULEUR_RGBVersHLS(hls, cl.clProxy.tabPolices.back().nCouleur);
    EXPECT_NEAR(hls[1], c.dLuminosite, 0.5) << std::hex << c.nRdv;
  }
}

TEST(RendezVousStandard, InsetsByOverlapRank) {
  struct {
    int nRang, nNombre;
    double dPas;
    CRectBloc attendu;
  } const cas[] = {
      {0, 0, 8.0, {1, 19, 1, 29}},   // alone: every side
      {0, 2, 8.0, {1, 20, 1, 30}},   // first of three: top and left
      {1, 2, 8.0, {1, 20, 0, 30}},   // middle: top
      {2, 2, 8.0, {1, 19, 0, 29}},   // last: top, right, bottom
      {0, 0, 2.0, {0.5, 19.5, 0.5, 29.5}},  // a step of 2 mm: a quarter of it
  };
  for (const auto& c : cas) {
    CEssai cl(c.dPas);
    cl.pclRdv->m_nRang = c.nRang;
    cl.pclRdv->m_nNbSuperposes = c.nNombre;
    CRectBloc r{0, 20, 0, 30};
    cl.pclConstructeur->RetraitRendezVous(cl.pclRdv, &r);
    EXPECT_EQ((STElement{0, 0, r.dHaut, r.dBas, r.dGauche, r.dDroite}),
              (STElement{0, 0, c.attendu.dHaut, c.attendu.dBas, c.attendu.dGauche, c.attendu.dDroite}))
        << c.nRang << "/" << c.nNombre;
  }
}

TEST(RendezVousStandard, AddingAreasStacksThemInTheBlock) {
  CEssai cl;
  IPrnElement* pclBloc = nullptr;
  CRectBloc r1{0, 50, 0, 100};
  cl.pclConstructeur->AjouteZone(&pclBloc, &r1);
  ASSERT_NE(pclBloc, nullptr);
  CRectBloc r2{0, 20, 0, 100};
  cl.pclConstructeur->AjouteZone(&pclBloc, &r2);
  EXPECT_EQ((STElement{0, 0, r2.dHaut, r2.dBas, r2.dGauche, r2.dDroite}), (STElement{0, 0, 50, 70, 0, 100}));
  CRectBloc rBloc;
  pclBloc->GetRect(&rBloc);
  EXPECT_EQ(rBloc.dBas, 70);
  pclBloc->Release();
}

TEST(RendezVousEtat, TheNamedElementsOfTheAppointmentReportTakeItsColours) {
  CEssai cl;
  cl.pclRdv->m_nCouleur = 0x3366CC;
  cl.pclRdv->m_nCouleurAvancement = 0x00AA00;
  struct Cas {
    const char16_t* pszNom;
    COLORREF nFond, nAttendu;
  };
  // the progress band named first, then the title band: both are coloured; a background set
  // in the report stays, and other elements keep theirs
  const Cas cas[] = {
      {u"LIB_FondAvancement", CRendezVousAgenda::COULEUR_DEFAUT, 0x00AA00},
      {u"lib_titrerdv", CRendezVousAgenda::COULEUR_DEFAUT, 0x3366CC},
      {u"LIB_TitreRDV", 0x123456, 0x123456},
      {u"Autre", CRendezVousAgenda::COULEUR_DEFAUT, CRendezVousAgenda::COULEUR_DEFAUT},
  };
  for (const Cas& c : cas) {
    CPrnChamp* pcl = cl.pclConstructeur->pclCreeChamp(cl.pclBloc, FALSE);
    pcl->SetComplement(new CComplementBloc(c.pszNom));
    pcl->SetCouleurFond(c.nFond);
    cl.pclBloc->AjouteElement(pcl);
  }
  cl.pclConstructeur->ColoreModeleRendezVous(cl.pclRdv, cl.pclBloc);
  CTabPrnElements& tab = *cl.pclBloc->pclGetListeElements();
  ASSERT_EQ(tab.nGetNombre(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tab[i]->nGetCouleurFond(), cas[i].nAttendu) << kltest::sUtf8(cas[i].pszNom);

  // without a progress colour of its own, the style's colour number 4
  CEssai clSans;
  CPrnChamp* pcl = clSans.pclConstructeur->pclCreeChamp(clSans.pclBloc, FALSE);
  pcl->SetComplement(new CComplementBloc(u"LIB_FondAvancement"));
  pcl->SetCouleurFond(CRendezVousAgenda::COULEUR_DEFAUT);
  clSans.pclBloc->AjouteElement(pcl);
  clSans.pclConstructeur->ColoreModeleRendezVous(clSans.pclRdv, clSans.pclBloc);
  EXPECT_EQ((*clSans.pclBloc->pclGetListeElements())[0]->nGetCouleurFond(), 0xF2AD7Bu);
}

TEST(RendezVousEtat, WithoutAReportPrinterTheAppointmentAddsNothing) {
  CEssai cl;
  cl.pclConstructeur->AjouteRendezVousEtat(cl.pclRdv, CRectBloc{0, 20, 0, 30}, cl.pclBloc);
  EXPECT_TRUE(Elements(cl.pclBloc).empty());
}

// A field whose appointments print through a report of their own, on a report the driver runs.
class CAgendaEssai final : public CChampAgendaEtat {
 public:
  using CChampAgendaEtat::CChampAgendaEtat;
  ITypeAgendaHote* pclGetTypeControle() override { return new klvm::CTypeAgendaVM(false); }
};

class RendezVousEtatTest : public klessai::DriverFixture {};

TEST_F(RendezVousEtatTest, EachAppointmentGivesBackItsOpeningAndItsContextWhenItIsDone) {
  kltest::InstalleServicesHote();
  CEtatExe* pclEtat = Etat(u"AG");
  auto* pclImprimeurChamp = new CImprimeEtatAgenda(m_pclDriver, &m_clComposante, pclEtat, m_pclInterface, nullptr, nullptr);
  pclEtat->pclImprimeur = pclImprimeurChamp;
  auto* pclChamp = new CAgendaEssai(pclEtat, nullptr);
  pclChamp->InitApresCreation();
  pclChamp->pclGetInfoData()->SetTexte24(CXYStringW(u"CARTE"));

  // the calling context makes the contexts; live ones are those still held
  std::vector<std::unique_ptr<klvm::CAppelVM>> tabFaits;
  auto Vivants = [&] {
    return std::count_if(tabFaits.begin(), tabFaits.end(), [](const auto& p) { return p->nGetHolds() > 0; });
  };
  klvm::CAppelVM clAppel(kltest::MemoireHote(), 7, {});
  clAppel.SetFabriqueContexte([&](uintptr_t) -> klvm::CAppelVM* {
    tabFaits.emplace_back(new klvm::CAppelVM(kltest::MemoireHote(), 20, {}));  // made with the caller's hold
    return tabFaits.back().get();
  });
  m_clComposante.m_pclContexte = &clAppel;
  // each opening a new report in a context of its own, held by the report, as the component makes them
  std::vector<CEtatExe*> tabOuverts;
  m_clComposante.m_fnOuvre = [&](const WCHAR*) {
    CEtatExe* pcl = klessai::pclEtatEssai(u"CARTE", -1.0, -1.0);
    pcl->SetVMPropre(clAppel.nService100(0, 3, 0));
    pcl->AddRef();  // the test's, to look at it afterwards
    tabOuverts.push_back(pcl);
    return pcl;
  };
  int nLiberations = 0;
  m_clComposante.m_fnLibereContexte = [&](CEtatExe* pcl) {
    ++nLiberations;
    if (pcl->bContextePropre) pcl->LibereVM();
  };

  CProxyEssai clProxy;
  auto* pclConstructeur = new CConstructeurEssai(&clProxy, 8.0, pclChamp);
  CPrnBloc* pclBloc = pclConstructeur->pclCreeBloc();
  const int nImprimeurs = m_pclDriver->nGetNbImprimeurs();
  for (int i = 0; i < 3; ++i) {
    auto* pclRdv = new CRendezVousAgenda();
    pclRdv->m_sTitre = u"Revue";
    pclConstructeur->AjouteRendezVousEtat(pclRdv, CRectBloc{10.0 * i, 10.0 * i + 8, 0, 30}, pclBloc);
    pclRdv->Release();
    EXPECT_EQ(Vivants(), 0) << "appointment " << i;
  }
  // one opening and one appointment context each, both given back with their appointment
  EXPECT_EQ(m_clComposante.m_tabOuverts.size(), 3u);
  EXPECT_EQ(tabFaits.size(), 6u);
  EXPECT_EQ(nLiberations, 3) << "the component is told at the end of each appointment";
  for (CEtatExe* pcl : tabOuverts) EXPECT_EQ(pcl->pclGetVM(), nullptr);
  EXPECT_EQ(m_pclDriver->nGetNbImprimeurs(), nImprimeurs) << "each appointment's printer is removed";
  for (CEtatExe* pcl : tabOuverts) {
    EXPECT_EQ(pcl->pclImprimeur, nullptr);
    pcl->Release();
  }
  pclBloc->Release();
  pclConstructeur->Release();
  pclChamp->Release();
  pclEtat->pclImprimeur = nullptr;
  delete pclImprimeurChamp;
}

}  // namespace
