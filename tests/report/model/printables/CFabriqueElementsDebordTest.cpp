// The compact form of the report's printed fields and blocks: an element written and made again
// reads the same through every slot the outputs use, and keeps the same counted objects; what the
// form cannot keep is refused untouched; a short form makes nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "outputs/elements/CContenuHTML.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CFabriqueElementsDebord.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChampDeriv.h"
#include "report/model/printables/CStyleCadreSimple.h"
#include "tests/report/model/printables/PrnEssai.h"

namespace {

using kltest::CInfoPrnEssai;
using kltest::CNoeudEssai;

// Counts references without ever deleting itself, so it can live on a test's stack and its count
// can still be read after the last holder lets go. It starts at 1 for the test, so one more holder
// makes 2.
class CCompte final : public IAddRefRelease {
 public:
  uint32_t AddRef() override { return ++m_n; }
  uint32_t Release() override { return --m_n; }
  uint32_t m_n = 1;
};

// An information that may follow its element into the copy, as the report's field and block ones.
class CInfoSuivante final : public kltest::CInfoChampNeutre, public IInfoChampImpressionElement {
 public:
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_nReferences); }
  uint32_t Release() override {
    // The count is kept in a local because the member is gone after delete this and could no
    // longer be read for the return value.
    const int n = --m_nReferences;
    if (n == 0) delete this;
    return static_cast<uint32_t>(n);
  }
  void SetRectInterieur(const CRectBloc&, int) override {}
  IInfoChampImpression* pclClonePour(IPrnElement*) override { return nullptr; }
  BOOL bIndicateurImage() override { return 0; }
  intptr_t nGetObjetPredefini() override { return 0; }
  // Answering no leaves the field's own thousandths pair in use; an information that does give an
  // indentation pair replaces it in dGetMillieme1 and dGetMillieme2.
  BOOL bGetRetrait(int32_t*, int32_t*) override { return 0; }
  BOOL bASignature() override { return 0; }
  BOOL bSuitElement() override { return 1; }
  // This call and the next only note the element they were given and take no reference on it. The
  // pointer noted here outlives its element, so a test may compare it but must not follow it.
  void OublieElement(IPrnElement* pcl) override { m_pclOublie = pcl; }
  void RelieElement(IPrnElement* pcl) override { m_pclRelie = pcl; }
  IPrnElement* m_pclOublie = nullptr;
  IPrnElement* m_pclRelie = nullptr;
  std::atomic<int> m_nReferences{1};
};

CFabriqueElementsDebord& rFabrique() { return CFabriqueElementsDebord::rInstance(); }

// Writes the element, gives up the caller's reference, then makes a new element from the bytes. On
// success the caller's pointer is spent and the result carries one reference to release. If the
// writing is refused it returns null and the original still belongs to the caller.
IPrnElement* pclAllerRetour(IPrnElement* pcl) {
  CTabOctetsPages tab;
  if (!rFabrique().bEcrit(pcl, tab)) return nullptr;
  // The release comes before the reading, so nothing can be taken from the original. A counted
  // object that only the element held has to be kept alive by the written form in between.
  pcl->Release();
  return rFabrique().pclRelit(tab.data(), tab.size());
}

// Slots of one family get different values (11 and 12, 21 to 23, 31 and 32), so two of them
// swapped in the form would show.
TEST(CFabriqueElementsDebordTest, AFieldComesBackWithEveryValueAndItsCountedObjects) {
  auto* pcl = new CPrnChampDeriv(nullptr, u"Customer");
  auto* pclComplement = static_cast<CComplementChampDeriv*>(pcl->pclGetComplement());
  pclComplement->m_nMot = 7;
  pclComplement->m_nIndiceDansParent = 3;
  pclComplement->m_sTexte = u"complement";
  pclComplement->m_nTypeAffichage = 2;
  pclComplement->m_bHauteurVariable = 1;
  pclComplement->m_nDrapeaux = 5;
  // The order is top, bottom, left, right, so 60.125 is the right edge. The fractions are exact in
  // binary, which lets the checks below use plain equality.
  const CRectBloc rect{10.5, 15.25, 20.0, 60.125}, rectContenu{1, 2, 3, 4}, rectZone{5, 6, 7, 8};
  pcl->SetRect(&rect);
  pcl->SetRectContenu(&rectContenu);
  pcl->SetRectZone(&rectZone);
  pcl->SetParametreA(11);
  pcl->SetParametreB(12);
  pcl->SetType(14);
  pcl->SetCleTri(99);
  // A fresh element answers TRUE, so only FALSE shows that the value was carried.
  pcl->SetInsecable(FALSE);
  // 5 is binary 101: the first and third borders show, the second and fourth do not. Setting
  // borders also gives the field a frame style of its own, leaving the shared one as it was.
  pcl->SetBorduresVisibles(5);
  pcl->SetCouleurFond(0x00C0FFEE);
  pcl->SetTexte(u"Baker & Sons");
  pcl->SetTexteAnnexe1(u"one");
  pcl->SetTexteAnnexe2(u"two");
  pcl->SetValeurBrute(u"raw");
  pcl->SetValeurAffichee(u"shown");
  pcl->SetTexteHTMLAffiche(u"<b>html</b>");
  pcl->pGetTexteFormate()->nSetSz(u"{\\rtf1 Page [%NBPAGES%]}");
  // The mark counts in the length: the 24 characters of the text become 25, and the checks below
  // take one off to compare the text alone.
  pcl->pGetTexteFormate()->nAjouteMarqueFin();
  pcl->SetPolice(3);
  pcl->SetCadrageHorizontal(2);
  pcl->SetCadrageVertical(4);
  pcl->SetOptionChamp1(21);
  pcl->SetOptionChamp2(22);
  pcl->SetOptionChamp3(23);
  pcl->SetTypeValeur(5);
  pcl->SetTypeValeur2(6);
  pcl->SetParamChamp1(31);
  pcl->SetParamChamp2(32);
  // The pair is given in thousandths and read back divided: 1500 gives 1.5 and -2500 gives -2.5,
  // so the sign is covered too.
  pcl->SetPaireMillieme(1500, -2500);
  pcl->SetHauteurVariable(TRUE);
  pcl->SetOptionTexte(2);
  pcl->SetDrapeauChamp(CPrnChamp::CHAMP_INDICATEUR6, TRUE);
  CCompte clAction, clRtf;
  // This setter and the next each take a reference, bringing both counts from 1 to 2.
  pcl->SetInterfaceAction(&clAction);
  pcl->SetContenuRTF(&clRtf);
  auto* pclInfo = new CInfoSuivante;
  // Adoption takes over the reference the object was created with, so the count stays at 1 and the
  // test holds none of its own until it asks for one.
  pcl->AdopteInfoChampImpression(pclInfo);
  IStyleCadrePRN* pclStyle = pcl->pGetStyleCadre();
  // Without this reference the style could go with the first element, and comparing its address
  // later would prove nothing.
  pclStyle->AddRef();

  IPrnElement* pclRefait = pclAllerRetour(pcl);
  ASSERT_NE(pclRefait, nullptr);
  EXPECT_TRUE(pclRefait->bEstChamp());
  CRectBloc r;
  pclRefait->GetRect(&r);
  EXPECT_EQ(r.dHaut, rect.dHaut);
  EXPECT_EQ(r.dBas, rect.dBas);
  EXPECT_EQ(r.dGauche, rect.dGauche);
  EXPECT_EQ(r.dDroite, rect.dDroite);
  EXPECT_EQ(pclRefait->pGetRectContenu()->dDroite, 4.0);
  EXPECT_EQ(pclRefait->pGetRectZone()->dHaut, 5.0);
  EXPECT_EQ(pclRefait->nGetParametreA(), 11);
  EXPECT_EQ(pclRefait->nGetParametreB(), 12);
  EXPECT_EQ(pclRefait->nGetIndiceDansParent(), 3);
  // The checked cast makes sure the remade complement is of the field's own kind, not just some
  // complement, before its members are read.
  auto* pclComplementRefait = dynamic_cast<CComplementChampDeriv*>(pclRefait->pclGetComplement());
  ASSERT_NE(pclComplementRefait, nullptr);
  EXPECT_EQ(pclComplementRefait->m_nMot, 7);
  EXPECT_EQ(std::u16string(pclComplementRefait->sGetNom().pszGetTexte()), u"Customer");
  EXPECT_EQ(std::u16string(pclComplementRefait->m_sTexte.pGetBuffer()), u"complement");
  EXPECT_EQ(pclComplementRefait->m_nTypeAffichage, 2);
  EXPECT_EQ(pclComplementRefait->m_bHauteurVariable, 1u);
  EXPECT_EQ(pclComplementRefait->m_nDrapeaux, 5u);
  EXPECT_EQ(pclRefait->nGetType(), 14);
  EXPECT_EQ(pclRefait->nGetCleTri(), 99);
  EXPECT_FALSE(pclRefait->bEstInsecable());
  EXPECT_EQ(pclRefait->pGetStyleCadre(), pclStyle);
  EXPECT_EQ(pclRefait->nGetBorduresVisibles(), 5);
  EXPECT_EQ(pclRefait->nGetCouleurFond(), 0x00C0FFEEu);
  EXPECT_EQ(std::u16string(pclRefait->pszGetTexte()), u"Baker & Sons");
  EXPECT_EQ(std::u16string(pclRefait->pszGetTexteAnnexe1()), u"one");
  EXPECT_EQ(std::u16string(pclRefait->pszGetTexteAnnexe2()), u"two");
  EXPECT_EQ(std::u16string(pclRefait->pszGetValeurBrute()), u"raw");
  EXPECT_EQ(std::u16string(pclRefait->pszGetValeurAffichee()), u"shown");
  EXPECT_EQ(std::u16string(static_cast<CPrnChamp*>(pclRefait)->pszGetTexteHTMLAffiche()), u"<b>html</b>");
  const CXYString<WCHAR>* pFormate = pclRefait->pGetTexteFormate();
  EXPECT_TRUE(pFormate->bEstMarque());
  EXPECT_EQ(pFormate->nLongueur(), std::char_traits<char16_t>::length(u"{\\rtf1 Page [%NBPAGES%]}") + 1);
  EXPECT_EQ(std::u16string(pFormate->pGetBuffer(), pFormate->nLongueur() - 1), u"{\\rtf1 Page [%NBPAGES%]}");
  EXPECT_EQ(pclRefait->nGetPolice(), 3);
  EXPECT_EQ(pclRefait->nGetCadrageHorizontal(), 2);
  EXPECT_EQ(pclRefait->nGetCadrageVertical(), 4);
  EXPECT_EQ(pclRefait->nGetOptionChamp1(), 21);
  EXPECT_EQ(pclRefait->nGetOptionChamp2(), 22);
  EXPECT_EQ(pclRefait->nGetOptionChamp3(), 23);
  EXPECT_EQ(pclRefait->nGetTypeValeur(), 5);
  EXPECT_EQ(pclRefait->nGetTypeValeur2(), 6);
  EXPECT_EQ(pclRefait->nGetParamChamp1(), 31);
  EXPECT_EQ(pclRefait->nGetParamChamp2(), 32);
  EXPECT_DOUBLE_EQ(pclRefait->dGetMillieme1(), 1.5);
  EXPECT_DOUBLE_EQ(pclRefait->dGetMillieme2(), -2.5);
  EXPECT_TRUE(pclRefait->bHauteurVariable());
  EXPECT_EQ(pclRefait->nGetOptionTexte(), 2);
  EXPECT_TRUE(pclRefait->bGetIndicateurChamp6());
  EXPECT_EQ(pclRefait->pGetInterfaceAction(), &clAction);
  EXPECT_EQ(pclRefait->pclGetContenuRTF(), &clRtf);
  // the information followed its element: told it went, then given the new one
  EXPECT_EQ(pclRefait->pGetInfoChampImpression(), static_cast<IInfoChampImpression*>(pclInfo));
  // The first element is gone and its memory may have been handed to the new one, so its address
  // says nothing. What matters is that the call was made.
  EXPECT_NE(pclInfo->m_pclOublie, nullptr);
  EXPECT_EQ(pclInfo->m_pclRelie, pclRefait);
  // every counted object has the references it had before, one of them the new element's
  EXPECT_EQ(clAction.m_n, 2u);
  EXPECT_EQ(clRtf.m_n, 2u);
  EXPECT_EQ(pclInfo->m_nReferences.load(), 1);
  // The element holds the only reference, and releasing the element would delete the information
  // before its count could be read. With this one the count goes to 2, then back to 1.
  pclInfo->AddRef();
  EXPECT_EQ(pclRefait->Release(), 0u);
  EXPECT_EQ(clAction.m_n, 1u);
  EXPECT_EQ(clRtf.m_n, 1u);
  EXPECT_EQ(pclInfo->m_nReferences.load(), 1);
  // The test's reference is the last one, which shows that neither element nor the written form
  // kept the style.
  EXPECT_EQ(pclStyle->Release(), 0u);
  pclInfo->Release();
}

// A displayed value held as the field's text comes back as a value of its own.
TEST(CFabriqueElementsDebordTest, ADisplayedValueHeldAsTheTextComesBackOnItsOwn) {
  auto* pcl = new CPrnChampDeriv(nullptr, u"Amount");
  pcl->SetTexte(u"1 234,50");
  pcl->SetValeurAfficheeCommeTexte();
  IPrnElement* pclRefait = pclAllerRetour(pcl);
  ASSERT_NE(pclRefait, nullptr);
  EXPECT_EQ(std::u16string(pclRefait->pszGetValeurAffichee()), u"1 234,50");
  // If the displayed value still followed the text, it would now read as the plus signs.
  pclRefait->SetTexte(u"+++++");
  EXPECT_EQ(std::u16string(pclRefait->pszGetValeurAffichee()), u"1 234,50");
  pclRefait->Release();
}

// Fields read back one after another, each gone before the next comes, take the memory the last
// one gave back: each still reads its own values, an empty text as none, and a complement someone
// else holds outlives its field.
TEST(CFabriqueElementsDebordTest, FieldsReadBackInTurnReadTheirOwnValuesAndTheirComplementsLiveOn) {
  struct STCas {
    const char16_t* pszNom;
    const char16_t* pszTexte;
    const char16_t* pszBrute;
    int nPolice;
  };
  // The longest text comes first, then an empty text with no raw value, so anything left over in
  // reused memory would show in the second case.
  const STCas atab[] = {
      {u"Customer", u"Baker & Sons, a name longer than the next ones", u"raw", 3},
      {u"Amount", u"", nullptr, 1},
      {u"Date", u"31/12", u"20261231", 2},
  };
  std::vector<CComplementBloc*> tabGardes;
  for (const STCas& c : atab) {
    auto* pcl = new CPrnChampDeriv(nullptr, c.pszNom);
    pcl->SetTexte(c.pszTexte);
    pcl->SetValeurBrute(c.pszBrute);
    pcl->SetPolice(c.nPolice);
    IPrnElement* pclRefait = pclAllerRetour(pcl);
    ASSERT_NE(pclRefait, nullptr) << std::string(c.pszNom, c.pszNom + std::char_traits<char16_t>::length(c.pszNom));
    // Building a string from a null pointer is undefined, so null is turned into an empty text; an
    // empty text and none therefore compare equal.
    const auto sTexte = [](const char16_t* psz) { return std::u16string(psz != nullptr ? psz : u""); };
    EXPECT_EQ(sTexte(pclRefait->pszGetTexte()), sTexte(c.pszTexte));
    EXPECT_EQ(sTexte(pclRefait->pszGetValeurBrute()), sTexte(c.pszBrute));
    EXPECT_EQ(pclRefait->nGetPolice(), c.nPolice);
    CComplementBloc* pclComplement = pclRefait->pclGetComplement();
    ASSERT_NE(pclComplement, nullptr);
    // Taken before the field's release, so that the complement stays alive when the field goes.
    pclComplement->AddRef();
    tabGardes.push_back(pclComplement);
    EXPECT_EQ(pclRefait->Release(), 0u);
  }
  for (size_t i = 0; i < tabGardes.size(); ++i) {
    // Checked only after the loop, when later fields have come and gone, so a name tied to its
    // field's memory would no longer read right.
    EXPECT_EQ(std::u16string(tabGardes[i]->sGetNom().pszGetTexte()), atab[i].pszNom);
    EXPECT_EQ(tabGardes[i]->Release(), 0u);
  }
}

TEST(CFabriqueElementsDebordTest, ABlockComesBackWithItsComplementOrAfterLosingIt) {
  for (const bool bDetache : {false, true}) {
    SCOPED_TRACE(bDetache ? "detached" : "with its complement");
    CPrnBlocDeriv* pcl = CPrnBlocDeriv::pclCree(u"Body", nullptr);
    pcl->nNbPagesEnLargeur = 3;
    pcl->SetType(2);
    auto* pclComplement = static_cast<CComplementBlocDeriv*>(pcl->pclGetComplement());
    pclComplement->m_nNumeroRupture = 4;
    pclComplement->m_nMotImprimeur = 8;
    pclComplement->m_nDrapeauxMiseEnPage = CComplementBlocDeriv::CONTIENT_ETAT_INTERNE;
    // The complement goes with the detachment, so its values had to be set before and
    // pclComplement must not be used after. The type and the pages across belong to the block
    // itself and stay.
    if (bDetache) pcl->Detache();
    IPrnElement* pclRefait = pclAllerRetour(pcl);
    ASSERT_NE(pclRefait, nullptr);
    auto* pclBloc = dynamic_cast<CPrnBlocDeriv*>(pclRefait);
    ASSERT_NE(pclBloc, nullptr);
    EXPECT_FALSE(pclBloc->bEstChamp());
    EXPECT_EQ(pclBloc->nGetType(), 2);
    EXPECT_EQ(pclBloc->nNbPagesEnLargeur, 3);
    // The cast of a null pointer gives null, so the same line serves both rounds.
    auto* pclComplementRefait = dynamic_cast<CComplementBlocDeriv*>(pclBloc->pclGetComplement());
    if (bDetache) {
      EXPECT_EQ(pclBloc->pclGetComplement(), nullptr);
    } else {
      ASSERT_NE(pclComplementRefait, nullptr);
      EXPECT_EQ(pclComplementRefait->m_nNumeroRupture, 4);
      EXPECT_EQ(pclComplementRefait->m_nMotImprimeur, 8);
      EXPECT_EQ(pclComplementRefait->m_nDrapeauxMiseEnPage, uint32_t(CComplementBlocDeriv::CONTIENT_ETAT_INTERNE));
      EXPECT_EQ(std::u16string(pclComplementRefait->sGetNom().pszGetTexte()), u"Body");
    }
    pclRefait->Release();
  }
}

TEST(CFabriqueElementsDebordTest, WhatTheFormCannotKeepIsRefusedUntouched) {
  CNoeudEssai clNoeud;
  CInfoPrnEssai clInfoFixe;  // a kind that cannot follow its element
  struct {
    const char* pszCas;
    // The lambdas capture nothing, which lets them convert to this plain function pointer; the
    // objects a case needs are passed in instead.
    void (*Prepare)(CPrnChampDeriv*, CNoeudEssai*, CInfoPrnEssai*);
  } aCas[] = {
      {"held elsewhere too", [](CPrnChampDeriv* p, CNoeudEssai*, CInfoPrnEssai*) { p->AddRef(); }},
      {"a bookmark",
       [](CPrnChampDeriv* p, CNoeudEssai* pN, CInfoPrnEssai*) {
         CTTableauPtr_vRelease<INoeudSignet> tab(2);
         // The list releases what it holds, so it needs a reference of its own to give back. The
         // element takes another, and the node ends at 2.
         pN->AddRef();
         tab.Ajoute(pN);
         p->RecupereSignetsEnAttente(&tab);
       }},
      {"a child", [](CPrnChampDeriv* p, CNoeudEssai*, CInfoPrnEssai*) { p->pclGetListeElements()->Ajoute(new CPrnChamp); }},
      {"a shared complement", [](CPrnChampDeriv* p, CNoeudEssai*, CInfoPrnEssai*) { p->pclGetComplement()->AddRef(); }},
      {"barcode parameters", [](CPrnChampDeriv* p, CNoeudEssai*, CInfoPrnEssai*) { p->pclGetParamCodeBarreCree(); }},
      {"an HTML content", [](CPrnChampDeriv* p, CNoeudEssai*, CInfoPrnEssai*) { p->pclGetContenuHTMLCree(); }},
      {"an information that cannot follow",
       [](CPrnChampDeriv* p, CNoeudEssai*, CInfoPrnEssai* pI) { p->SetInfoChampImpression(pI); }},
  };
  for (const auto& c : aCas) {
    SCOPED_TRACE(c.pszCas);
    auto* pcl = new CPrnChampDeriv(nullptr, u"Qty");
    pcl->SetTexte(u"12");
    c.Prepare(pcl, &clNoeud, &clInfoFixe);
    // One byte is already there, so a refusal that cleared the bytes or left part of a form behind
    // would change the size.
    CTabOctetsPages tab{0xAB};
    EXPECT_FALSE(rFabrique().bEcrit(pcl, tab));
    EXPECT_EQ(tab.size(), 1u);
    EXPECT_EQ(std::u16string(pcl->pszGetTexte()), u"12");
    CComplementBloc* pclComplement = pcl->pclGetComplement();
    // AddRef returns the new count, which tells whether the case shared the complement. Shared, it
    // goes from 2 to 3, and the two releases leave 1. Not shared, it goes from 1 to 2, and the
    // second release alone leaves 1. Either way the element's own reference remains.
    if (pclComplement != nullptr && pclComplement->AddRef() > 2) pclComplement->Release();
    if (pclComplement != nullptr) pclComplement->Release();
    // whatever the case added is undone by releasing as many references as it holds
    while (pcl->Release() > 0) {
    }
  }
  // Both objects are back at the test's single reference, so neither the refusals nor the elements
  // kept one.
  EXPECT_EQ(clNoeud.m_nReferences.load(), 1);
  EXPECT_EQ(clInfoFixe.m_nReferences.load(), 1);
  // an element of another kind is not the maker's
  auto* pclAutre = new CPrnChamp;
  CTabOctetsPages tab;
  // A plain CPrnChamp is a field too, so being a field is not enough: the kind itself decides.
  EXPECT_FALSE(rFabrique().bEcrit(pclAutre, tab));
  EXPECT_EQ(rFabrique().nTailleMemoire(pclAutre), 0u);
  EXPECT_TRUE(tab.empty());
  pclAutre->Release();
}

TEST(CFabriqueElementsDebordTest, AShortOrLongFormMakesNothing) {
  auto* pcl = new CPrnChampDeriv(nullptr, u"Amount");
  pcl->SetTexte(u"1 234.50");
  // The size takes in more than the object itself, so it has to exceed sizeof.
  EXPECT_GT(rFabrique().nTailleMemoire(pcl), sizeof(CPrnChampDeriv));
  CTabOctetsPages tab;
  ASSERT_TRUE(rFabrique().bEcrit(pcl, tab));
  pcl->Release();
  // Every shorter length is tried, from 0 to one byte less than the whole, so the form is cut
  // inside each value as well as between them.
  for (size_t n = 0; n < tab.size(); ++n) EXPECT_EQ(rFabrique().pclRelit(tab.data(), n), nullptr) << n << " bytes";
  // One byte too many is refused as well: the form must be used up exactly.
  tab.push_back(0);
  EXPECT_EQ(rFabrique().pclRelit(tab.data(), tab.size()), nullptr);
  tab.pop_back();
  // The same bytes still make the element after all the failed readings, so a failure must leave
  // them usable.
  IPrnElement* pclRefait = rFabrique().pclRelit(tab.data(), tab.size());
  ASSERT_NE(pclRefait, nullptr);
  EXPECT_EQ(std::u16string(pclRefait->pszGetTexte()), u"1 234.50");
  pclRefait->Release();
  // The first byte tells the kind. The length is right again, so the kind alone causes this
  // refusal.
  tab[0] = 9;  // no kind of the maker's
  EXPECT_EQ(rFabrique().pclRelit(tab.data(), tab.size()), nullptr);
}

}  // namespace
