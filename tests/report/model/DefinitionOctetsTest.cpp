// Compiled definitions written byte by byte from the record layouts, with a builder of raw items
// of its own (not the fixture writer, which shares the loader's reading): a report with one
// body block holding a barcode field and a data item with a value list, at the versions that
// change the records. Each loads with every member as written (what a version does not store
// keeps its default), and the newest version writes back its own bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "outputs/styles/CParamCodeBarre.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "tests/report/model/EtatEssai.h"
#include "tests/support/TexteUtf16.h"

namespace {

using Octets = std::vector<uint8_t>;

// Raw items, little-endian.
struct Brut {
  Octets o;
  void u8(uint8_t n) { o.push_back(n); }
  void u16(uint32_t n) {
    u8(uint8_t(n));
    u8(uint8_t(n >> 8));
  }
  void u32(uint32_t n) {
    for (int i = 0; i < 4; ++i) u8(uint8_t(n >> (8 * i)));
  }
  void f64(double d) {
    uint64_t n = 0;
    std::memcpy(&n, &d, 8);
    u32(uint32_t(n));
    u32(uint32_t(n >> 32));
  }
  // The marked UTF-8 record: begin mark, length n + 13, the bytes and their NUL, end mark.
  void marque(const std::string& s) {
    u32(0xF188CEFF);
    u32(uint32_t(s.size() + 13));
    for (char c : s) u8(uint8_t(c));
    u8(0);
    u32(0xE198EDFE);
  }
  // A stored text: the empty-text byte for an empty text.
  void texte(const std::string& s) {
    if (s.empty()) {
      u8(0);
    } else {
      marque(s);
    }
  }
  // Element order: top, bottom, left, right.
  void rect(double a, double b, double c, double d) {
    for (double x : {a, b, c, d}) f64(x);
  }
  // A length word counted from its own first byte, patched by fin.
  size_t debut() {
    const size_t n = o.size();
    u32(0);
    return n;
  }
  void fin(size_t nDebut) {
    const uint32_t n = uint32_t(o.size() - nDebut);
    for (int i = 0; i < 4; ++i) o[nDebut + size_t(i)] = uint8_t(n >> (8 * i));
  }
  // 28 bytes of LOGFONTW, then the face name as a marked record.
  void police(int32_t nHauteur, int32_t nGraisse, const std::string& sNom) {
    u32(uint32_t(nHauteur));
    for (int i = 0; i < 3; ++i) u32(0);
    u32(uint32_t(nGraisse));
    for (int i = 0; i < 8; ++i) u8(0);
    marque(sNom);
  }
};

struct Element {
  std::string nom;
  uint64_t id;
  double rect[4];
  uint16_t type;
  std::string liaison;
  uint32_t hauteurVariable;
  std::string texte;
  uint32_t modeImage;
  double contenu[4];
};

const Element CORPS = {"Corps", 0x0000000200000001ull, {0, 30, 0, 190}, 4, "", 1, "fond.png", 2, {5, 25, 10, 180}};
const Element CODE = {"Code", 0x0000000400000003ull, {2, 20, 10, 80}, 24, "Client.Code", 0, "", 1, {0, 0, 0, 0}};
const Element ETAT = {"Etat", 0, {2, 8, 100, 150}, 15, "Client.Etat", 1, "", 1, {0, 0, 0, 0}};

// The element record. Below the newest version the frame is in items 9 to 12 and the extension
// is version 0; the newest carries it in the frame style's own record (extension 4).
void EcritElement(Brut& b, uint16_t v, const Element& e) {
  const bool bExtension = v >= 86;
  b.texte(e.nom);
  b.u32(uint32_t(e.id));
  b.u32(uint32_t(e.id >> 32));
  b.rect(e.rect[0], e.rect[1], e.rect[2], e.rect[3]);
  b.u16(e.type);
  b.texte(e.liaison);
  b.u32(1);  // print option word
  b.u32(1);  // visible
  b.u32(e.hauteurVariable);
  b.f64(bExtension ? 0.0 : 0.5);
  b.u16(bExtension ? 0 : 0x0F);
  b.u32(bExtension ? 0 : 0xFF);
  b.u32(bExtension ? 0 : 2);
  b.u32(1);  // transparent
  b.u32(0xFF000000);
  b.texte(e.texte);
  b.u16(e.modeImage);
  b.u16(3);
  b.rect(e.contenu[0], e.contenu[1], e.contenu[2], e.contenu[3]);
  b.rect(0, 0, 0, 0);
  if (v < 60) return;
  b.f64(0.0);
  b.f64(0.0);
  if (!bExtension) {
    b.u32(0);
    for (int i = 0; i < 4; ++i) b.u32(0);
    return;
  }
  b.u32(4);
  const size_t nExtension = b.debut();
  const size_t nCadre = b.debut();
  b.u32(1);
  for (int i = 0; i < 4; ++i) {  // kind, thickness, colour, visible of each side
    b.u32(2);
    b.f64(0.5);
    b.u32(0xFF);
    b.u32(1);
  }
  b.u32(0xFF000000);
  b.u32(0);
  b.u32(0);
  for (int i = 0; i < 4; ++i) {
    b.u32(0);
    b.f64(0.0);
    b.f64(0.0);
  }
  b.fin(nCadre);
  b.u32(0);  // block option word
  b.u32(0);  // nine-part decoration flag
  const size_t nDecor = b.debut();
  b.u32(1);
  for (uint32_t n : {30, 30, 20, 50, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}) b.u32(n);
  b.fin(nDecor);
  b.u32(e.modeImage);
  b.u32(3);
  b.fin(nExtension);
}

// The sub-version each version is written with (none before 73).
uint32_t SousVersion(uint16_t v) { return v >= 86 ? 14 : v >= 84 ? 10 : v >= 73 ? 6 : 0; }

// The extension items that the sub-version enables, after the class part.
void EcritExtension(Brut& b, uint32_t s, uint32_t nListeActive) {
  if (s >= 3 && s <= 8) b.u32(2);
  if (s >= 4) {
    b.u32(1);
    b.f64(1.5);
    b.f64(0.75);
  }
  if (s >= 5) b.u32(1);
  if (s >= 6) {
    b.u32(3);
    b.u32(100);
    b.u32(200);
  }
  if (s >= 7) b.texte("Suivi");
  if (s >= 9) {
    b.u32(2);
    b.u32(2);
    b.u32(5);
  }
  if (s >= 10) {
    b.u32(300);
    b.u32(400);
  }
  if (s >= 14) b.u32(nListeActive);
}

void EcritContenuVide(Brut& b) {
  b.u32(8);
  b.u32(0);
  b.u32(0xFFFFFFFF);
}

constexpr uint32_t COULEUR_CODE = 0x00112233;

void EcritCodeBarre(Brut& b, uint16_t v) {
  EcritElement(b, v, CODE);
  b.u32(0x00EEDDCC);
  b.u32(0);
  EcritContenuVide(b);
  b.u32(0);
  b.texte("codes");
  if (v >= 57) b.u32(5);
  b.u32(8);     // barcode type
  b.u32(0x40);  // option 1
  b.u32(0);
  b.u32(1);
  b.u32(2);
  b.u32(5);
  b.police(-16, 700, "Arial");
  b.u32(COULEUR_CODE);
  b.texte("");
  b.u32(0);  // mask: the number 0
  b.u32(0);
  b.u32(0xFFFFFFFF);
  b.texte("");
  b.u32(21);
  if (v >= 61) b.u32(22);
  b.u32(0);  // no chart description
  b.u32(0);
  b.u32(0);
  b.u16(0);
  b.u16(0);
  b.u32(0);
  b.texte("");
  if (v >= 63) b.u32(23);
  if (v >= 64) b.u32(24);
  if (v < 65) return;
  const size_t nExtension = b.debut();
  if (const uint32_t s = SousVersion(v); s > 0) {
    b.u32(s);
    // the class part: its version, the design text, the barcode parameters
    const size_t nPartie = b.debut();
    b.u32(3);
    b.texte("");
    const size_t nParam = b.debut();
    b.u32(3);
    b.u32(COULEUR_CODE);
    b.u32(0x00FFFFFF);
    b.u32(8);
    b.texte("");
    for (int i = 0; i < 4; ++i) b.u32(0);
    b.u32(0x40);
    b.u32(7);
    b.u32(9);
    b.f64(1.5);
    b.u32(3);
    b.f64(0.0);
    b.u32(0);
    b.u32(6);
    b.fin(nParam);
    b.fin(nPartie);
    EcritExtension(b, s, 0);
  }
  b.fin(nExtension);
}

void EcritRubrique(Brut& b, uint16_t v) {
  EcritElement(b, v, ETAT);
  b.u32(0x00FFFFFF);
  b.u32(1);
  EcritContenuVide(b);
  b.u32(0);
  b.texte("");
  if (v >= 57) b.u32(2);
  b.u32(1);
  b.u32(0);
  b.u32(3);
  b.u32(6);
  b.police(-13, 400, "Courier New");
  b.u32(0xFF);
  b.texte("");
  b.u32(1);  // mask: a text
  b.texte("999");
  b.u32(1);
  b.texte("un\r\ndeux\r\ntrois");
  b.u32(31);
  if (v >= 61) b.u32(32);
  b.u32(0);
  b.u32(20);
  b.u32(1);
  b.u16(2);
  b.u16(3);
  b.u32(4);
  b.texte("Total");
  if (v >= 63) b.u32(33);
  if (v >= 64) b.u32(34);
  if (v < 65) return;
  const size_t nExtension = b.debut();
  if (const uint32_t s = SousVersion(v); s > 0) {
    b.u32(s);
    EcritExtension(b, s, 1);
  }
  b.fin(nExtension);
}

void EcritCorps(Brut& b, uint16_t v) {
  EcritElement(b, v, CORPS);
  b.u32(0);
  b.u32(0xFFFFFFFF);
  b.u32(11);
  b.u32(12);
  b.u32(1);
  b.u32(16);
  b.u32(13);
  b.u32(2);
  for (auto pfn : {EcritCodeBarre, EcritRubrique}) {
    if (v >= 84) {
      const size_t n = b.debut();
      pfn(b, v);
      b.fin(n);
    } else {
      pfn(b, v);
    }
  }
  if (v < 65) return;
  const size_t nSection = b.debut();
  b.u32(17);
  if (v >= 66) b.u32(18);
  if (v >= 68) b.u32(19);
  if (v >= 81) {
    b.u32(2);
    b.u32(500);
  }
  if (v >= 82) b.u32(20);
  b.fin(nSection);
}

// The report record of version v; nDernier is the last tail item written (30: the record ends
// right after item 30).
Octets Definition(uint16_t v, int nDernier = 54) {
  Brut b;
  b.u16(v);
  b.texte("Ventes");
  b.u32(7);
  b.u32(5);
  b.texte("A");
  b.u32(1);  // form
  b.u32(0);  // no data source
  b.u32(41);
  b.u32(2);
  b.u32(0);
  b.u32(0);
  b.texte("B");
  b.texte("C");
  b.texte("Montants");
  b.texte("");
  b.texte("");
  b.u32(0);
  b.texte("");
  b.u32(42);
  b.u32(9);
  for (double d : {297.0, 210.0, 10.0, 11.0, 12.0, 13.0, 0.0, 0.0, 1.0, 2.0}) b.f64(d);
  b.u32(0);
  b.u32(1);
  b.u32(1);
  b.u16(25);
  b.u32(1);
  b.u32(43);
  b.u32(1);
  EcritCorps(b, v);
  b.u32(3);
  for (uint8_t n : {1, 2, 3}) b.u8(n);
  b.u32(1);
  b.u32(1);
  b.u32(47);
  if (nDernier <= 30) return b.o;
  b.u32(1);
  b.u32(0);
  b.u32(49);
  b.u32(0x1FFFF);
  // the barcode field's parameters: option 2, option 3, value 1, index (present), option 5
  b.u16(7);
  b.u16(9);
  b.f64(1.5);
  b.u32(0xFF03);
  b.u32(6);
  b.u32(0);
  b.u32(2);
  b.u32(4);
  b.texte("C:\\Etats");
  b.u32(96);
  b.u32(7);
  b.u32(50);
  b.u32(51);
  if (v >= 62) b.u32(52);
  if (v < 65) return b.o;
  const size_t nSection = b.debut();
  b.u32(2);
  b.u32(0);
  if (v >= 70) {
    b.texte("fond.png");
    for (double d : {5.0, 10.0, 25.0, 180.0}) b.f64(d);  // top, left, bottom, right
  }
  if (v >= 74) b.u32(1);
  if (v >= 77) b.u32(1);
  if (v >= 78) b.u32(3);
  if (v >= 79) b.u32(1);
  if (v >= 84) {
    const size_t n = b.debut();
    b.u32(53);
    if (v >= 85) b.u32(54);
    b.fin(n);
  }
  if (v >= 69) {
    const size_t n = b.debut();
    b.u32(0);
    b.fin(n);
  }
  b.fin(nSection);
  return b.o;
}

std::string U8(const char16_t* psz) { return kltest::sUtf8(psz); }

void VerifieElement(CCommunExe& c, uint16_t v, const Element& e) {
  EXPECT_EQ(U8(c.pszGetNom()), e.nom);
  EXPECT_EQ(c.nGetIdCode(), e.id);
  const STRectElement& r = c.rectGet();
  EXPECT_EQ((std::vector<double>{r.dHaut, r.dBas, r.dGauche, r.dDroite}),
            (std::vector<double>{e.rect[0], e.rect[1], e.rect[2], e.rect[3]}));
  EXPECT_EQ(c.nGetTypeElementCode(), e.type);
  EXPECT_EQ(U8(c.sGetLiaison().pGetBuffer()), e.liaison);
  EXPECT_EQ(U8(c.sGetTexte().pszGetTexte()), e.texte);
  EXPECT_EQ(c.nGetModeAffichageImage(), e.modeImage);
  EXPECT_EQ(c.nGetTypeSourceImage(), 3u);
  EXPECT_EQ(c.rectGetContenu().dDroite, e.contenu[3]);
  CStyleCadreElement* s = c.pclGetStyleCadre();
  EXPECT_EQ(s->pGetCouleurFond(), 0xFF000000u);
  for (STTraitCadre* t : {s->pGetTrait1(), s->pGetTrait3(), s->pGetTrait5(), s->pGetTrait7()}) {
    EXPECT_EQ(t->nStyle, 2) << v;
    EXPECT_EQ(t->dEpaisseur, 0.5) << v;
    EXPECT_EQ(t->nCouleur, 0xFFu) << v;
    EXPECT_EQ(t->bVisible, 1) << v;
  }
}

// What both fields store alike, by the version's sub-version.
void VerifieExtension(CChampExe& c, uint16_t v) {
  const uint32_t s = SousVersion(v);
  EXPECT_EQ(c.m_nOptionAffichage2, v >= 61 ? c.m_nOptionAffichage1 + 1 : 0u);
  EXPECT_EQ(c.m_bMargesPropres, s >= 4 ? 1u : 0u);
  EXPECT_EQ(c.m_dMargeHorizontale, s >= 4 ? 1.5 : 0.0);
  EXPECT_EQ(c.m_dMargeVerticale, s >= 4 ? 0.75 : 0.0);
  EXPECT_EQ(c.m_bRubriqueHierarchique, s >= 5 ? 1u : 0u);
  EXPECT_EQ((std::vector<uint32_t>{c.m_nAncrage, c.m_nAncrageDeplacementX, c.m_nAncrageLargeur}),
            (s >= 6 ? std::vector<uint32_t>{3, 100, 200} : std::vector<uint32_t>{0, 0, 0}));
  EXPECT_EQ(U8(c.m_sChampAttache.pszGetTexte()), s >= 7 ? "Suivi" : "");
  std::vector<uint32_t> aPlans;
  for (int i = 0; i < c.m_tabPlans.nGetNombre(); ++i) aPlans.push_back(c.m_tabPlans[i]);
  const std::vector<uint32_t> aAttendus = s >= 9 ? std::vector<uint32_t>{2, 5} : s >= 3 ? std::vector<uint32_t>{2} : std::vector<uint32_t>{};
  EXPECT_EQ(aPlans, aAttendus);
  EXPECT_EQ(c.m_nAncrageDeplacementY, s >= 10 ? 300u : 0u);
  EXPECT_EQ(c.m_nAncrageHauteur, s >= 10 ? 400u : 0u);
}

void VerifieCodeBarre(CChampExe& c, uint16_t v, bool bQueue) {
  VerifieElement(c, v, CODE);
  EXPECT_EQ(c.m_nCouleurFond, 0x00EEDDCCu);
  EXPECT_EQ(c.m_bFondTransparent, 0u);
  EXPECT_EQ(U8(c.m_sGroupes.pszGetTexte()), "codes");
  EXPECT_EQ(c.m_bMasqueRepetition, 1u);
  EXPECT_EQ(c.m_bOptionRepetition, 0u);
  EXPECT_EQ(c.m_bMasqueRepetitionSaut, 1u);
  EXPECT_EQ(c.m_bVideSiZero, 1u);
  EXPECT_EQ(c.m_nCadrageHorizontal, 2u);
  EXPECT_EQ(c.m_nCadrageVertical, 5u);
  EXPECT_EQ(c.m_stPolice.lfHeight, -16);
  EXPECT_EQ(c.m_stPolice.lfWeight, 700);
  EXPECT_EQ(U8(c.m_stPolice.lfFaceName), "Arial");
  EXPECT_EQ(c.m_nCouleur, COULEUR_CODE);
  EXPECT_EQ(c.m_clMasque.nGetType(), TYPE_I4);
  EXPECT_EQ(c.m_nTypeValeur, -1);
  EXPECT_EQ(c.m_nOptionAffichage1, 21u);
  // a record older than the third option keeps its default
  EXPECT_EQ(c.m_nOptionAffichage3, v >= 63 ? 23u : 1u);
  EXPECT_EQ(c.m_nParamImpression, v >= 64 ? 24u : 0u);
  EXPECT_EQ(c.m_bListeValeurs, v >= 86 ? 0u : 1u);
  VerifieExtension(c, v);
  // the barcode type and option 1 of its own items, the bars in the text colour
  const CParamCodeBarre* p = c.pclGetParamCodeBarre();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nGetTypeCodeBarre(), 8);
  EXPECT_EQ(p->nGetOption1(), 0x40u);
  EXPECT_EQ(p->nGetOptionChamp(), COULEUR_CODE);
  // from the report record's tail (and, from sub-version 2, the class part)
  EXPECT_EQ(p->nGetOption2(), bQueue ? 7u : 0u);
  EXPECT_EQ(p->nGetOption3(), bQueue ? 9u : 0u);
  EXPECT_EQ(p->dGetValeur1(), bQueue ? 1.5 : 0.0);
  EXPECT_EQ(p->nGetIndex(), bQueue ? 3u : 0xFFFFFFFFu);
  EXPECT_EQ(p->nGetOption5(), bQueue ? 6u : 0u);
}

void VerifieRubrique(CChampExe& c, uint16_t v) {
  VerifieElement(c, v, ETAT);
  EXPECT_EQ(c.m_nCouleurFond, 0x00FFFFFFu);
  EXPECT_EQ(c.m_bFondTransparent, 1u);
  EXPECT_EQ(c.m_bMasqueRepetition, 0u);
  EXPECT_EQ(c.m_bOptionRepetition, 1u);
  EXPECT_EQ(c.m_nCadrageHorizontal, 3u);
  EXPECT_EQ(c.m_nCadrageVertical, 6u);
  EXPECT_EQ(c.m_stPolice.lfHeight, -13);
  EXPECT_EQ(U8(c.m_stPolice.lfFaceName), "Courier New");
  EXPECT_EQ(c.m_nCouleur, 0xFFu);
  CAny clMasque = c.m_clMasque;
  const WCHAR* psz = nullptr;
  clMasque.nGetPtrTexteW(&psz, 0);
  EXPECT_EQ(U8(psz), "999");
  EXPECT_EQ(c.m_nTypeValeur, 1);
  EXPECT_EQ(U8(c.m_sListeValeurs.pszGetTexte()), "un\r\ndeux\r\ntrois");
  // the list applies at every version: only the newest stores the switch
  EXPECT_EQ(c.m_bListeValeurs, 1u);
  EXPECT_EQ(c.m_nOptionAffichage1, 31u);
  EXPECT_EQ(c.m_nLongueurMax, 20);
  EXPECT_EQ(c.m_bConversionDevise, 1u);
  EXPECT_EQ(c.m_nDeviseSource, 2);
  EXPECT_EQ(c.m_nDeviseCible, 3);
  EXPECT_EQ(c.m_nOptionDevise, 4u);
  EXPECT_EQ(U8(c.m_sChampLie.pszGetTexte()), "Total");
  EXPECT_EQ(c.m_nOptionAffichage3, v >= 63 ? 33u : 1u);
  EXPECT_EQ(c.m_nParamImpression, v >= 64 ? 34u : 0u);
  VerifieExtension(c, v);
}

void VerifieEtat(CEtatExe& e, uint16_t v, bool bQueue) {
  EXPECT_EQ(U8(e.sGetNom().pszGetTexte()), "Ventes");
  EXPECT_EQ(e.nGetIdCode(), 0x0000000500000007ull);
  EXPECT_EQ(U8(e.sTexteA.pszGetTexte()), "A");
  EXPECT_EQ(e.nTypeEtat, 1);
  EXPECT_EQ(e.nTypeSource, 0);
  EXPECT_EQ(e.nMotEtat1, 41u);
  EXPECT_EQ(e.nModeEtirement, 2u);
  EXPECT_EQ(U8(e.sTexteB.pszGetTexte()), "B");
  EXPECT_EQ(U8(e.sTexteC.pszGetTexte()), "C");
  EXPECT_EQ(U8(e.sGroupes.pszGetTexte()), "Montants");
  EXPECT_EQ(e.nMotEtat2, 42u);
  EXPECT_EQ(e.nFormatPapier, 9u);
  EXPECT_EQ((std::vector<double>{e.dHauteurPage, e.dLargeurPage, e.dMargeGauche, e.dMargeDroite, e.dMargeHaut, e.dMargeBas,
                                 e.dMargeInterneVerticale, e.dMargeInterneHorizontale}),
            (std::vector<double>{297, 210, 10, 11, 12, 13, 1, 2}));
  EXPECT_EQ(e.nNbExemplairesEtiquette, 1);
  EXPECT_TRUE(e.bPortrait);
  EXPECT_EQ(e.nMotEtat5, 25u);
  EXPECT_TRUE(e.bOption26);
  EXPECT_EQ(e.nMotEtat6, 43u);
  EXPECT_EQ(e.bufDonnees.nGetTaille(), 3u);
  EXPECT_TRUE(e.bContexteRQPropre);
  EXPECT_TRUE(e.bAnnuleSansDonnees);
  EXPECT_EQ(e.nMotEtat7, 47u);
  // items 31 to 43: all there, or all at their defaults when the record ends after item 30
  EXPECT_EQ(e.bParametreSupplementaire, bQueue);
  EXPECT_EQ(e.bReserveBasFixe, !bQueue);
  EXPECT_EQ(e.nMotEtat9, bQueue ? 49u : 1u);
  EXPECT_EQ(e.nMasqueOptions, 0x1FFFFu);
  EXPECT_EQ(e.nOptionDebutDocument, bQueue ? 2 : 0);
  EXPECT_EQ(e.nDrapeauxMiseEnPage, bQueue ? 4u : 0u);
  EXPECT_EQ(U8(e.sRepertoireCompilation.pszGetTexte()), bQueue ? "C:\\Etats" : "");
  EXPECT_EQ(e.nResolutionPolices, bQueue ? 96u : 0u);
  EXPECT_EQ(e.nValeur80, bQueue ? 7 : -1);
  EXPECT_EQ(e.nMotEtat10, bQueue ? 50u : 0u);
  EXPECT_EQ(e.nMotEtat11, bQueue ? 51u : 0u);
  EXPECT_EQ(e.nMotEtat12, bQueue && v >= 62 ? 52u : 0u);
  EXPECT_EQ(e.nNbColonnes, v >= 65 ? 2 : 1);
  // the background: stored from 70, before that the body block's; printed when the page size
  // is not fixed before 74; an old record that ends after item 30 keeps none
  const bool bFond = bQueue || v >= 65;
  EXPECT_EQ(U8(e.sImageFond.pGetBuffer()), bFond ? "fond.png" : "");
  EXPECT_EQ((std::vector<double>{e.rectImageFond.a0, e.rectImageFond.a1, e.rectImageFond.a2, e.rectImageFond.a3}),
            bFond ? (std::vector<double>{5, 25, 10, 180}) : (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(e.bImprimeImageFond, bFond);
  EXPECT_EQ(e.bPlusieursPagesEnLargeur, v >= 77);
  EXPECT_EQ(e.nNbPagesEnLargeur, v >= 78 ? 3 : 1);
  EXPECT_EQ(e.bOptionSourceTable, v >= 79);
  EXPECT_EQ(e.nMotEtat13, v >= 84 ? 53u : 0u);
  EXPECT_EQ(e.nMotEtat14, v >= 85 ? 54u : v == 84 ? 0u : 1u);
  EXPECT_EQ(e.nGetNbSousEtats(), 0);

  ASSERT_EQ(e.nGetNbBlocs(), 1);
  CBlocExe& b = *e.pclGetBloc(0);
  VerifieElement(b, v, CORPS);
  EXPECT_EQ((std::vector<uint32_t>{b.m_nMotBloc1, b.m_nMotBloc2, b.m_nMotBloc3, b.m_nMotBloc6, b.m_bCompleteAvecCorps}),
            (std::vector<uint32_t>{11, 12, 13, 16, 1}));
  EXPECT_EQ(b.m_nNumeroRupture, -1);
  EXPECT_EQ(b.m_nMotBloc7, v >= 65 ? 17u : 0u);
  EXPECT_EQ(b.m_nMotBloc8, v >= 66 ? 18u : 0u);
  EXPECT_EQ(b.m_nMotBloc9, v >= 68 ? 19u : 0u);
  EXPECT_EQ(b.m_nDrapeauxAncrage, v >= 81 ? 2u : 0u);
  EXPECT_EQ(b.m_nTauxAncrage, v >= 81 ? 500 : 0);
  EXPECT_EQ(b.m_nMotBloc10, v >= 82 ? 20u : 0u);
  ASSERT_EQ(b.nGetNbChamps(), 2);
  {
    SCOPED_TRACE("barcode field");
    VerifieCodeBarre(*b.pclGetChamp(0), v, bQueue);
  }
  {
    SCOPED_TRACE("data item");
    VerifieRubrique(*b.pclGetChamp(1), v);
  }
}

TEST(DefinitionOctets, EachVersionLoadsWithEveryMemberAsWritten) {
  struct Cas {
    uint16_t v;
    int nDernier;
  };
  const Cas aCas[] = {{58, 54}, {58, 30}, {64, 30}, {65, 54}, {73, 54}, {84, 54}, {86, 54}};
  for (const Cas& c : aCas) {
    SCOPED_TRACE(testing::Message() << "version " << c.v << ", last item " << c.nDernier);
    CXError clErreur(&gstModuleDef);
    essai::EtatTenu etat = essai::Charge(Definition(c.v, c.nDernier), clErreur);
    ASSERT_NE(etat.pcl, nullptr) << clErreur.nGetIdErreur();
    VerifieEtat(*etat.pcl, c.v, c.nDernier > 30);
  }
}

TEST(DefinitionOctets, TheNewestVersionWritesBackItsOwnBytes) {
  const Octets octets = Definition(86);
  CXError clErreur(&gstModuleDef);
  essai::EtatTenu etat = essai::Charge(octets, clErreur);
  ASSERT_NE(etat.pcl, nullptr);
  const Octets ecrits = essai::Ecrit(*etat.pcl);
  ASSERT_EQ(ecrits.size(), octets.size());
  for (size_t i = 0; i < octets.size(); ++i) ASSERT_EQ(ecrits[i], octets[i]) << "first difference at byte " << i;
  // an older record written back reads to the same members in the newest form
  for (uint16_t v : {58, 73}) {
    SCOPED_TRACE(v);
    essai::EtatTenu ancien = essai::Charge(Definition(v), clErreur);
    ASSERT_NE(ancien.pcl, nullptr);
    essai::EtatTenu relu = essai::Charge(essai::Ecrit(*ancien.pcl), clErreur);
    ASSERT_NE(relu.pcl, nullptr);
    EXPECT_EQ(essai::Arbre(*relu.pcl), essai::Arbre(*ancien.pcl));
  }
}

}  // namespace
