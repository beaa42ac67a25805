// The spill file of a held queue: commands come back from it as they went in, in order, and every
// reference a record holds goes back whether the record is read or dropped.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "outputs/commands/CCmd.h"
#include "print/commands/CCmdImprimeTexte.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "print/interface/IFabriqueElementsDebord.h"
#include "print/job/CDebordCommandes.h"
#include "tests/print/job/ElementEssai.h"

namespace {

using kljob::CElementEssai;

// A field that shows the page count.
class CChampNbPages : public CElementEssai {
 public:
  CChampNbPages() : CElementEssai(TRUE) {}
  BOOL bAfficheNbPages() override { return 1; }
};

// A counted object that says how many references it has.
class CCompte : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++m_n; }
  uint32_t Release() override { return --m_n; }
  uint32_t m_n = 1;
};

// Letters drawn from a seed: a text the blocks' compression cannot fold away.
std::u16string sTexteAuHasard(size_t n, unsigned nGraine) {
  std::u16string s(n, u'a');
  uint32_t x = 2463534242u + nGraine * 7919u;
  for (char16_t& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = char16_t(u'a' + x % 26);
  }
  return s;
}

CCmd* pclBloc(IPrnElement* pclElement, IAddRefRelease* pclImage) {
  CCmd* pcl = CMD_pNouvelleCommande(CMD_BLOC);
  pcl->AlloueParametres(2);
  pcl->bAjouteParamObjet(pclElement);
  pcl->bAjouteParamObjetCompte(pclImage);
  return pcl;
}

TEST(DebordCommandes, EveryKindOfValueComesBackInOrderAndTheFreeSlotsStayFree) {
  CDebordCommandes clDebord;
  CCmd* pclTexte = CMD_pNouvelleCommande(CMD_TEXTE);
  ASSERT_TRUE(pclTexte->AlloueParametres(8));
  pclTexte->bAjouteParamTexte(u"Total: 12 \u00e9\u20ac");
  pclTexte->bAjouteParamEntier(-7);
  pclTexte->bAjouteParamDouble(12.345678901234);
  pclTexte->bAjouteParamTexte(u"");
  pclTexte->bAjouteParamTexteA("abc");
  const uint8_t abOctets[] = {0, 1, 2, 255};
  pclTexte->bAjouteParamTexteLongueur(abOctets, sizeof(abOctets));
  pclTexte->bAjouteParamTexte(nullptr);  // the seventh; the eighth stays free
  CCmd* pclRien = CMD_pNouvelleCommande(CMD_SAUTPAGE);
  ASSERT_TRUE(clDebord.bEcrit(5, *pclTexte));
  ASSERT_TRUE(clDebord.bEcrit(6, *pclRien));
  ASSERT_TRUE(clDebord.bEcritTampon());
  delete pclTexte;
  delete pclRien;

  CCmd* pcl = clDebord.pclLit(5);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pcl->nGetType(), uint32_t(CMD_TEXTE));
  EXPECT_NE(dynamic_cast<CCmdImprimeTexte*>(pcl), nullptr);
  ASSERT_EQ(pcl->nGetNbParametres(), 8);
  EXPECT_EQ(std::u16string(pcl->pszGetTexte(0)), u"Total: 12 \u00e9\u20ac");
  EXPECT_EQ(pcl->nGetEntier(1), -7);
  EXPECT_EQ(pcl->dGetDouble(2), 12.345678901234);
  ASSERT_NE(pcl->pszGetTexte(3), nullptr);
  EXPECT_EQ(pcl->pszGetTexte(3)[0], u'\0');
  EXPECT_STREQ(pcl->pGetParam(4)->pszGetTexteA(), "abc");
  const CSimpleBuffer* pclOctets = pcl->pGetParam(5)->pclGetTexteLongueur();
  ASSERT_NE(pclOctets, nullptr);
  ASSERT_EQ(pclOctets->nGetTaille(), sizeof(abOctets));
  EXPECT_EQ(std::memcmp(pclOctets->pGetDonnees(), abOctets, sizeof(abOctets)), 0);
  EXPECT_EQ(pcl->pGetParam(6)->eGetTag(), PARAM_TEXTE);
  EXPECT_EQ(pcl->pszGetTexte(6), nullptr);
  EXPECT_EQ(pcl->pGetParam(7)->eGetTag(), PARAM_LIBRE);
  delete pcl;
  pcl = clDebord.pclLit(6);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pcl->nGetType(), uint32_t(CMD_SAUTPAGE));
  EXPECT_EQ(pcl->nGetNbParametres(), 0);
  delete pcl;
  EXPECT_TRUE(clDebord.bVide());
  EXPECT_EQ(clDebord.pclLit(7), nullptr);
}

TEST(DebordCommandes, AnElementKeepsItsReferenceInTheRecordAndGetsItBackReadOrDropped) {
  auto* pclElement = new CElementEssai(TRUE);
  CCompte clImage;
  IAddRefRelease* pclImage = &clImage;
  {
    CDebordCommandes clDebord;
    for (int i = 0; i < 3; ++i) {
      CCmd* pcl = pclBloc(pclElement, pclImage);
      ASSERT_TRUE(clDebord.bEcrit(i, *pcl));
      delete pcl;
    }
    // the last record stays in the buffer: it is read from there as well
    ASSERT_TRUE(clDebord.bEcritTampon());
    CCmd* pcl = pclBloc(pclElement, pclImage);
    ASSERT_TRUE(clDebord.bEcrit(3, *pcl));
    delete pcl;
    EXPECT_EQ(pclElement->nGetCompte(), 5u);
    pcl = clDebord.pclLit(0);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->pclGetElement(0), pclElement);
    EXPECT_EQ(pcl->pclGetObjetCompte(1), pclImage);
    delete pcl;
    EXPECT_EQ(pclElement->nGetCompte(), 4u);
    // a record asked for under another index is not the one the worker is at
    EXPECT_EQ(clDebord.pclLit(7), nullptr);
    EXPECT_EQ(pclElement->nGetCompte(), 3u);
  }
  // the two records never read back are released with the spill
  EXPECT_EQ(pclElement->nGetCompte(), 1u);
  EXPECT_EQ(clImage.m_n, 1u);
  pclElement->Release();
}

TEST(DebordCommandes, WhatTheCompactFormCannotHoldStaysInMemory) {
  auto* pclChamp = new CChampNbPages();
  auto* pclElement = new CElementEssai(TRUE);
  CCmd* pclNbPages = pclBloc(pclChamp, nullptr);
  CCmd* pclOrdinaire = pclBloc(pclElement, nullptr);
  CCmd* pclFin = CMD_pNouvelleCommande(CMD_FINDOCUMENT);
  CCmd* pclBuffer = CMD_pNouvelleCommande(CMD_BUFFER);
  CZVBuffer clBuffer;
  pclBuffer->AlloueParametres(1);
  pclBuffer->bAjouteParamBuffer(clBuffer);
  EXPECT_FALSE(CDebordCommandes::bEncodable(*pclFin));
  EXPECT_FALSE(CDebordCommandes::bEncodable(*pclBuffer));
  // a page-count field goes like any other: its total is written in once it is read back
  EXPECT_TRUE(CDebordCommandes::bEncodable(*pclNbPages));
  EXPECT_TRUE(CDebordCommandes::bEncodable(*pclOrdinaire));
  CDebordCommandes clDebord;
  EXPECT_FALSE(clDebord.bEcrit(0, *pclBuffer));
  EXPECT_TRUE(clDebord.bVide());
  for (CCmd* pcl : {pclNbPages, pclOrdinaire, pclFin, pclBuffer}) delete pcl;
  pclChamp->Release();
  pclElement->Release();
}

// A file that cannot grow (the disk is full): the write fails with the system's reason, and the
// records it could not write are still read back and their references released.
TEST(DebordCommandes, AFileThatCannotGrowFailsTheWriteAndLosesNoReference) {
  auto* pclElement = new CElementEssai(TRUE);
  rlimit stAvant{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &stAvant), 0);
  const auto pfnAvant = std::signal(SIGXFSZ, SIG_IGN);
  rlimit stPetit = stAvant;
  stPetit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &stPetit), 0);
  bool bEcrit = true;
  int nErrno = 0;
  {
    CDebordCommandes clDebord;
    clDebord.SetLimite(0);  // every block goes to the file
    for (int i = 0; i < 8; ++i) {
      CCmd* pcl = pclBloc(pclElement, nullptr);
      CCmd* pclTexte = CMD_pNouvelleCommande(CMD_TEXTE);
      pclTexte->AlloueParametres(1);
      // texts that do not compress to nothing, so that the blocks outgrow the file's limit
      pclTexte->bAjouteParamTexte(sTexteAuHasard(1000, unsigned(i)).c_str());
      // the write that goes past the limit fails; the records stay in memory
      for (auto [n, pclUne] : {std::pair{2 * i, pcl}, std::pair{2 * i + 1, pclTexte}}) {
        if (!clDebord.bEcrit(n, *pclUne) && bEcrit) {
          bEcrit = false;
          nErrno = errno;
        }
      }
      delete pcl;
      delete pclTexte;
    }
    if (bEcrit) {
      bEcrit = clDebord.bEcritTampon();
      nErrno = errno;
    }
    EXPECT_TRUE(clDebord.bFichierUtilise());
    CCmd* pcl = clDebord.pclLit(0);
    EXPECT_NE(pcl, nullptr);
    delete pcl;
  }
  setrlimit(RLIMIT_FSIZE, &stAvant);
  std::signal(SIGXFSZ, pfnAvant);
  EXPECT_FALSE(bEcrit);
  EXPECT_EQ(nErrno, EFBIG);
  EXPECT_EQ(pclElement->nGetCompte(), 1u);
  pclElement->Release();
}

}  // namespace

// A maker that keeps an element of its own kind as its field type alone, refuses the others, and
// makes nothing of a form marked broken.
class CFabriqueEssai final : public IFabriqueElementsDebord {
 public:
  size_t nTailleMemoire(IPrnElement* pcl) override { return pcl->nGetType() == TYPE_CONNU ? 1000 : 0; }
  bool bEcrit(IPrnElement* pcl, CTabOctetsPages& tab) override {
    if (pcl->nGetType() != TYPE_CONNU) return false;
    CFormeEcrite(tab).Ecrit(uint8_t(m_bCasse ? 0 : 1));
    return true;
  }
  IPrnElement* pclRelit(const uint8_t* p, size_t n) override {
    uint8_t nValide = 0;
    CFormeLue clForme(p, n);
    if (!clForme.bLit(nValide) || !clForme.bFini() || nValide == 0) return nullptr;
    ++m_nRefaits;
    return new CElementEssai(TRUE, TYPE_CONNU);
  }
  static constexpr int TYPE_CONNU = 14;
  bool m_bCasse = false;
  int m_nRefaits = 0;
};

// Installs the maker for the life of the object.
class CInstalle {
 public:
  explicit CInstalle(IFabriqueElementsDebord* pcl) : m_pclAvant(PRN_pclFabriqueElementsDebord()) {
    PRN_InstalleFabriqueElementsDebord(pcl);
  }
  ~CInstalle() { PRN_InstalleFabriqueElementsDebord(m_pclAvant); }

 private:
  IFabriqueElementsDebord* m_pclAvant;
};

TEST(DebordCommandes, AnElementItsMakerKnowsLeavesMemoryAndComesBackMadeAgain) {
  CFabriqueEssai clFabrique;
  CInstalle clInstalle(&clFabrique);
  auto* pclConnu = new CElementEssai(TRUE, CFabriqueEssai::TYPE_CONNU);
  auto* pclAutre = new CElementEssai(TRUE, 4);
  CCmd* pclAvecConnu = pclBloc(pclConnu, nullptr);
  CCmd* pclSans = pclBloc(nullptr, nullptr);
  // the maker's count of the element is in the command's
  EXPECT_EQ(CDebordCommandes::nTailleMemoire(*pclAvecConnu), CDebordCommandes::nTailleMemoire(*pclSans) + 1000);
  delete pclSans;
  CDebordCommandes clDebord;
  ASSERT_TRUE(clDebord.bEcrit(0, *pclAvecConnu));
  delete pclAvecConnu;
  // the form holds no reference: the element goes with its command
  EXPECT_EQ(pclConnu->nGetCompte(), 1u);
  CCmd* pclAvecAutre = pclBloc(pclAutre, nullptr);
  ASSERT_TRUE(clDebord.bEcrit(1, *pclAvecAutre));
  delete pclAvecAutre;
  EXPECT_EQ(pclAutre->nGetCompte(), 2u);
  clFabrique.m_bCasse = true;
  CCmd* pclCasse = pclBloc(pclConnu, nullptr);
  ASSERT_TRUE(clDebord.bEcrit(2, *pclCasse));
  delete pclCasse;

  CCmd* pcl = clDebord.pclLit(0);
  ASSERT_NE(pcl, nullptr);
  IPrnElement* pclRefait = pcl->pclGetElement(0);
  ASSERT_NE(pclRefait, nullptr);
  EXPECT_NE(pclRefait, pclConnu);
  EXPECT_EQ(pclRefait->nGetType(), CFabriqueEssai::TYPE_CONNU);
  EXPECT_EQ(static_cast<CElementEssai*>(pclRefait)->nGetCompte(), 1u);  // the command's alone
  delete pcl;
  pcl = clDebord.pclLit(1);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pcl->pclGetElement(0), pclAutre);
  delete pcl;
  EXPECT_EQ(pclAutre->nGetCompte(), 1u);
  // a form its maker cannot make again fails the record
  errno = 0;
  EXPECT_EQ(clDebord.pclLit(2), nullptr);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(clFabrique.m_nRefaits, 1);
  pclConnu->Release();
  pclAutre->Release();
}

// The job asks which queue index the file gives back next, to tell spilled commands from
// executed ones without a slot for each.
TEST(DebordCommandes, TheNextIndexFollowsTheRecordsReadBack) {
  CDebordCommandes clDebord;
  EXPECT_EQ(clDebord.nIndiceProchain(), INT_MAX);
  for (int i : {3, 5, 9}) {
    CCmd* pcl = CMD_pNouvelleCommande(CMD_SAUTPAGE);
    ASSERT_TRUE(clDebord.bEcrit(i, *pcl));
    delete pcl;
    if (i == 5) { ASSERT_TRUE(clDebord.bEcritTampon()); }  // one record in the file, the last in the buffer
  }
  for (int i : {3, 5, 9}) {
    EXPECT_EQ(clDebord.nIndiceProchain(), i);
    delete clDebord.pclLit(i);
  }
  EXPECT_EQ(clDebord.nIndiceProchain(), INT_MAX);
}

namespace {

// A long text of its own for each queue index, repetitive like a report's lines.
std::u16string sLigne(int i) {
  std::u16string s;
  const std::string sNombre = std::to_string(i);
  while (s.size() < 2000) {
    s += u"Dalton Trading 2026-01-06 Stapler ";
    s.append(sNombre.begin(), sNombre.end());
  }
  return s;
}

void EcritLignes(CDebordCommandes& clDebord, int nDebut, int nFin) {
  for (int i = nDebut; i < nFin; ++i) {
    CCmd* pcl = CMD_pNouvelleCommande(CMD_TEXTE);
    pcl->AlloueParametres(1);
    pcl->bAjouteParamTexte(sLigne(i).c_str());
    ASSERT_TRUE(clDebord.bEcrit(i, *pcl));
    delete pcl;
  }
}

void LitLignes(CDebordCommandes& clDebord, int nDebut, int nFin) {
  for (int i = nDebut; i < nFin; ++i) {
    ASSERT_EQ(clDebord.nIndiceProchain(), i);
    CCmd* pcl = clDebord.pclLit(i);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(std::u16string(pcl->pGetParam(0)->pszGetTexte()), sLigne(i)) << i;
    delete pcl;
  }
}

}  // namespace

// Records go in blocks compressed in memory up to the bound and to the file past it; they come
// back in order from the file, from memory and from the block still being filled, also when more
// are written once the reading has begun.
TEST(DebordCommandes, RecordsComeBackInOrderFromTheFileFromMemoryAndFromTheOpenBlock) {
  CDebordCommandes clDebord;
  clDebord.SetLimite(0);
  EcritLignes(clDebord, 0, 200);
  EXPECT_TRUE(clDebord.bFichierUtilise());
  EXPECT_EQ(clDebord.nOctetsMemoire(), 0u);
  clDebord.SetLimite(size_t(64) << 20);
  EcritLignes(clDebord, 200, 1200);  // 4 MB of texts: full blocks and an open one
  // the full blocks are held compressed
  EXPECT_LT(clDebord.nOctetsMemoire(), size_t(1000) * 4000 / 2);
  LitLignes(clDebord, 0, 1150);
  EcritLignes(clDebord, 1200, 1260);
  LitLignes(clDebord, 1150, 1260);
  EXPECT_TRUE(clDebord.bVide());
  EXPECT_EQ(clDebord.nIndiceProchain(), INT_MAX);
}

// The bound counts the records before compression: commands that compress well still go to the
// file once they stand for more than the bound, and what stays in memory stands for no more.
TEST(DebordCommandes, TheBoundCountsTheRecordsBeforeCompression) {
  CDebordCommandes clDebord;
  clDebord.SetLimite(size_t(2) << 20);
  EcritLignes(clDebord, 0, 1000);  // 4 MB of texts, a fraction of that compressed
  EXPECT_TRUE(clDebord.bFichierUtilise());
  EXPECT_LE(clDebord.nOctetsRetenus(), size_t(2) << 20);
  LitLignes(clDebord, 0, 1000);
  EXPECT_TRUE(clDebord.bVide());
}

// Once the queue is let go, a document that outgrew the bound has every record in the file (the
// blocks still in memory and the open one join it) and loses none of them; one that never did
// keeps its records in memory. A queue held again afterwards writes and reads on as before.
TEST(DebordCommandes, LettingTheQueueGoSendsTheRestToAFileInUseAndLosesNothing) {
  struct Cas {
    size_t nLimite;
    bool bFichier;
  };
  for (const Cas& c : {Cas{size_t(1) << 20, true}, Cas{size_t(64) << 20, false}}) {
    SCOPED_TRACE(c.nLimite);
    CDebordCommandes clDebord;
    clDebord.SetLimite(c.nLimite);
    EcritLignes(clDebord, 0, 1300);  // 5 MB of texts: full blocks, the last one open
    ASSERT_EQ(clDebord.bFichierUtilise(), c.bFichier);
    ASSERT_GT(clDebord.nOctetsMemoire(), 0u);
    LitLignes(clDebord, 0, 10);
    ASSERT_TRUE(clDebord.bFinRetenue());
    EXPECT_EQ(clDebord.nOctetsMemoire() == 0, c.bFichier);
    LitLignes(clDebord, 10, 700);
    EcritLignes(clDebord, 1300, 1350);
    LitLignes(clDebord, 700, 1350);
    EXPECT_TRUE(clDebord.bVide());
  }
}

// The records that cannot join the file stay readable, and every reference they hold goes back.
TEST(DebordCommandes, AFileThatCannotTakeTheRestFailsTheLettingGoAndLosesNoReference) {
  auto* pclElement = new CElementEssai(TRUE);
  rlimit stAvant{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &stAvant), 0);
  const auto pfnAvant = std::signal(SIGXFSZ, SIG_IGN);
  bool bLache = true;
  int nErrno = 0;
  {
    CDebordCommandes clDebord;
    clDebord.SetLimite(0);
    CCmd* pcl = pclBloc(pclElement, nullptr);
    ASSERT_TRUE(clDebord.bEcrit(0, *pcl));  // in the file
    delete pcl;
    ASSERT_TRUE(clDebord.bFichierUtilise());
    clDebord.SetLimite(size_t(64) << 20);
    for (int i = 1; i < 40; ++i) {
      pcl = CMD_pNouvelleCommande(CMD_TEXTE);
      pcl->AlloueParametres(2);
      pcl->bAjouteParamTexte(sTexteAuHasard(1000, unsigned(i)).c_str());
      pcl->bAjouteParamObjet(pclElement);
      ASSERT_TRUE(clDebord.bEcrit(i, *pcl));
      delete pcl;
    }
    rlimit stPetit = stAvant;
    stPetit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &stPetit), 0);
    bLache = clDebord.bFinRetenue();
    nErrno = errno;
    setrlimit(RLIMIT_FSIZE, &stAvant);
    EXPECT_EQ(pclElement->nGetCompte(), 41u);
    delete clDebord.pclLit(0);
    CCmd* pclTexte = clDebord.pclLit(1);
    ASSERT_NE(pclTexte, nullptr);
    EXPECT_EQ(std::u16string(pclTexte->pszGetTexte(0)), sTexteAuHasard(1000, 1u));
    delete pclTexte;
  }
  std::signal(SIGXFSZ, pfnAvant);
  EXPECT_FALSE(bLache);
  EXPECT_EQ(nErrno, EFBIG);
  EXPECT_EQ(pclElement->nGetCompte(), 1u);
  pclElement->Release();
}

namespace {

// A batch of commands, each a block holding the element and a text that does not compress away.
std::vector<std::pair<int, CCmd*>> tabLot(IPrnElement* pclElement, int nDebut, int nFin, uint32_t nType = CMD_TEXTE) {
  std::vector<std::pair<int, CCmd*>> tab;
  for (int i = nDebut; i < nFin; ++i) {
    CCmd* pcl = CMD_pNouvelleCommande(nType);
    pcl->AlloueParametres(2);
    pcl->bAjouteParamTexte(sTexteAuHasard(1000, unsigned(i)).c_str());
    pcl->bAjouteParamObjet(pclElement);
    tab.emplace_back(i, pcl);
  }
  return tab;
}

// Batches handed over come back in order, read ahead of the reader once let go, whether the
// reader takes them all, gives the executed ones back to be deleted, or drops the rest.
TEST(DebordCommandes, BatchesHandedOverComeBackInOrderAndEveryReferenceGoesBack) {
  auto* pclElement = new CElementEssai(TRUE);
  for (const bool bToutLire : {true, false}) {
    SCOPED_TRACE(bToutLire ? "read through" : "dropped halfway");
    CDebordCommandes clDebord;
    clDebord.SetLimite(8000);  // some blocks go to the file, the last ones stay in memory
    constexpr int N = 3000;
    for (int i = 0; i < N; i += 500) {
      auto tab = tabLot(pclElement, i, i + 500);
      ASSERT_TRUE(clDebord.bConfie(tab));
      EXPECT_TRUE(tab.empty());
    }
    ASSERT_TRUE(clDebord.bEnCours());
    ASSERT_FALSE(clDebord.bVide());  // once the thread is done with the last batch
    EXPECT_EQ(pclElement->nGetCompte(), uint32_t(N + 1));
    ASSERT_TRUE(clDebord.bFinRetenue());
    const int nLus = bToutLire ? N : N / 2;
    for (int i = 0; i < nLus; ++i) {
      ASSERT_EQ(clDebord.nIndiceProchain(), i);
      CCmd* pcl = clDebord.pclLit(i);
      ASSERT_NE(pcl, nullptr) << i;
      ASSERT_EQ(std::u16string(pcl->pszGetTexte(0)), sTexteAuHasard(1000, unsigned(i))) << i;
      clDebord.Efface(pcl, true);
    }
    EXPECT_EQ(clDebord.bVide(), bToutLire);
    clDebord.Repos();
    EXPECT_EQ(pclElement->nGetCompte(), uint32_t(N - nLus + 1));
  }
  EXPECT_EQ(pclElement->nGetCompte(), 1u);
  pclElement->Release();
}

// Nothing held: the worker's executed blocks go to a thread that only deletes; every one is
// gone once a command that may end the page waits for them or the worker rests, another
// command or one executed elsewhere goes at once, and holding the queue again after that works
// as from the start.
TEST(DebordCommandes, WithNothingHeldTheExecutedCommandsAreGoneWhenTheWorkerWaitsOrRests) {
  auto* pclElement = new CElementEssai(TRUE);
  {
    CDebordCommandes clDebord;
    const auto Efface = [&](int nDebut, int nFin, bool bTravailleur, uint32_t nType) {
      for (auto& [i, pcl] : tabLot(pclElement, nDebut, nFin, nType)) clDebord.Efface(pcl, bTravailleur);
    };
    Efface(0, 100, true, CMD_BLOC);
    clDebord.AttendEffaces();
    EXPECT_EQ(pclElement->nGetCompte(), 1u);
    Efface(0, 137, true, CMD_BLOC);
    clDebord.Repos();
    EXPECT_EQ(pclElement->nGetCompte(), 1u);
    Efface(0, 5, false, CMD_BLOC);
    EXPECT_EQ(pclElement->nGetCompte(), 1u);
    Efface(0, 70, true, CMD_TEXTE);
    EXPECT_EQ(pclElement->nGetCompte(), 1u);
    Efface(0, 20, true, CMD_BLOC);
    auto tab = tabLot(pclElement, 0, 300);
    ASSERT_TRUE(clDebord.bConfie(tab));
    ASSERT_TRUE(clDebord.bFinRetenue());
    for (int i = 0; i < 300; ++i) {
      CCmd* pcl = clDebord.pclLit(i);
      ASSERT_NE(pcl, nullptr) << i;
      clDebord.Efface(pcl, true);
    }
    clDebord.Repos();
    EXPECT_TRUE(clDebord.bVide());
    EXPECT_EQ(pclElement->nGetCompte(), 1u);
    Efface(0, 10, true, CMD_BLOC);
  }
  // the last ones went with the spill
  EXPECT_EQ(pclElement->nGetCompte(), 1u);
  pclElement->Release();
}

// A file that cannot grow, met by the spill's thread: the next batch and the letting go report
// the system's reason, and the commands of every batch are deleted, their references released.
// The process's file size limit lowered for the life of the object (or until given back), going
// past it failing the write instead of raising a signal.
class CLimiteFichier {
 public:
  explicit CLimiteFichier(rlim_t nOctets) {
    getrlimit(RLIMIT_FSIZE, &m_stAvant);
    m_pfnAvant = std::signal(SIGXFSZ, SIG_IGN);
    rlimit st = m_stAvant;
    st.rlim_cur = nOctets;
    m_bPose = setrlimit(RLIMIT_FSIZE, &st) == 0;
  }
  ~CLimiteFichier() {
    Rend();
    std::signal(SIGXFSZ, m_pfnAvant);
  }
  bool bPose() const { return m_bPose; }
  void Rend() { setrlimit(RLIMIT_FSIZE, &m_stAvant); }

 private:
  rlimit m_stAvant{};
  void (*m_pfnAvant)(int) = nullptr;
  bool m_bPose = false;
};

TEST(DebordCommandes, ABatchThatCannotBeWrittenFailsTheNextOneAndTheLettingGo) {
  auto* pclElement = new CElementEssai(TRUE);
  bool bSuivant = true, bLache = true;
  int nErrnoSuivant = 0, nErrnoLache = 0;
  {
    CLimiteFichier clLimite(4096);
    ASSERT_TRUE(clLimite.bPose());
    CDebordCommandes clDebord;
    clDebord.SetLimite(0);
    auto tab = tabLot(pclElement, 0, 40);
    const bool bPremier = clDebord.bConfie(tab);
    tab = tabLot(pclElement, 40, 80);
    bSuivant = clDebord.bConfie(tab);
    nErrnoSuivant = errno;
    bLache = clDebord.bFinRetenue();
    nErrnoLache = errno;
    clLimite.Rend();
    EXPECT_TRUE(bPremier) << "the first batch is handed over before it is written";
    EXPECT_TRUE(tab.empty());
  }
  EXPECT_FALSE(bSuivant);
  EXPECT_EQ(nErrnoSuivant, EFBIG);
  EXPECT_FALSE(bLache);
  EXPECT_EQ(nErrnoLache, EFBIG);
  EXPECT_EQ(pclElement->nGetCompte(), 1u);
  pclElement->Release();
}

}  // namespace
