/*
 * Loads and saves the versioned binary record that describes a report chart, and builds the series
 * objects it holds. bCharge empties the description, works out the version and the series count,
 * then hands the rest to one of two layouts: versions below 57, or 57 and later. Sauve writes the
 * later layout only, so its field order must stay in step with __bChargeCourant. There the chart
 * type comes before the series, because it decides which series class is built and so how many
 * feeds are read for each.
 */
#include "report/model/charts/STDescriptionGrapheEtat.h"

#include <string>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "report/model/definition/CLecteurDefinition.h"

namespace ZVEtatExe {

CSerie::CSerie(int32_t nNbAlims) : m_nNbAlims(nNbAlims) {
  for (int32_t i = 0; i < nNbAlims; ++i) m_tabAlims.Ajoute(new CAlimSerie);
}

CSerie::~CSerie() {
  for (int i = 0; i < m_tabAlims.nGetNombre(); ++i) delete m_tabAlims[i];
}

namespace {
// T's constructor fixes how many feeds the copy has, so the loop stops at the smaller of the two
// counts. The caller owns the result; m_sNom is not copied.
template <class T>
CSerie* pclCopie(const CSerie& cl) {
  auto* p = new T;
  p->m_nMotSerie = cl.m_nMotSerie;
  for (int i = 0; i < p->m_tabAlims.nGetNombre() && i < cl.m_tabAlims.nGetNombre(); ++i) {
    p->m_tabAlims[i]->sNom = cl.m_tabAlims[i]->sNom;
    p->m_tabAlims[i]->nGenre = cl.m_tabAlims[i]->nGenre;
  }
  return p;
}
struct CSerieSimple : CSerie {};
}  // namespace

CSerie* CSerie::pclClone() const { return pclCopie<CSerieSimple>(*this); }
CSerie* CSerieBoursier::pclClone() const { return pclCopie<CSerieBoursier>(*this); }
CSerie* CSeriePoint::pclClone() const { return pclCopie<CSeriePoint>(*this); }

void CSerie::SetAlim(int nIndice, const WCHAR* pszNom, int32_t nGenre) {
  CAlimSerie* p = pclGetAlim(nIndice);
  if (p == nullptr) return;
  p->sNom.Set(pszNom != nullptr ? pszNom : u"");
  p->nGenre = nGenre;
}

}  // namespace ZVEtatExe

// Types 9 to 16 map to 23 to 30 by adding 14; type 1 and unknown types give 1. Type 5 gives 0, so
// 0 is a real code here and not a sign of failure.
int32_t GRAPHE_nCodeMoteur(int32_t nType) {
  switch (nType) {
    case 2: return 9;
    case 3: return 2;
    case 4: return 5;
    case 5: return 0;
    case 6: return 6;
    case 7: return 8;
    case 8: return 7;
    default: return nType >= 9 && nType <= 16 ? nType + 14 : 1;
  }
}

namespace {

constexpr WCHAR SEPARATEUR_TYPE5[] = u" \u00A4";

// Chart types whose text E carries the type-5 number.
bool bPorteNombreType5(int32_t nType) { return nType == 5 || nType == 9 || nType == 12 || nType == 15 || nType == 16; }

void Texte(CZVBuffer& cl, const CTString& s) { cl.EcritChaine(s); }
void Mot(CZVBuffer& cl, int32_t n) { cl.EcritU32(static_cast<uint32_t>(n)); }

}  // namespace

namespace {
std::atomic<uint32_t> g_nIdentiteDescription{0};
}  // namespace

STDescriptionGrapheEtat::STDescriptionGrapheEtat() : m_sBlocSource(u"CORPS"), m_nIdentite(++g_nIdentiteDescription) {}

STDescriptionGrapheEtat::~STDescriptionGrapheEtat() { __Vide(); }

// The series are owned here: each is deleted before the slots are removed, which leaves an empty
// list for bCharge to fill again.
void STDescriptionGrapheEtat::__Vide() {
  for (int i = 0; i < nGetNombre(); ++i) delete (*this)[i];
  SupprimeFin(nGetNombre());
}

int32_t STDescriptionGrapheEtat::Release() {
  const int32_t n = --m_nCompte;
  if (n < 1) delete this;
  return n;
}

ZVEtatExe::CSerie* STDescriptionGrapheEtat::pclNouvelleSerie() const {
  if (m_nTypeGraphe == 4) return new ZVEtatExe::CSeriePoint;
  if (m_nTypeGraphe >= 6 && m_nTypeGraphe <= 8) return new ZVEtatExe::CSerieBoursier;
  return new ZVEtatExe::CSerie;
}

bool STDescriptionGrapheEtat::bCharge(CZVBuffer& clBuffer) {
  __Vide();
  CLecteurDefinition cl(clBuffer);
  uint32_t w = 0;
  if (!cl.bLitU32(w)) return false;
  uint32_t nVersion = w;
  uint32_t nSeries = w;
  // Below 55 the first word is the series count itself and no version is stored: a first word of 3
  // means 3 series in the old layout. From 55 on it is the version, and the count follows.
  if (w >= 55 && !cl.bLitU32(nSeries)) return false;
  return nVersion < 57 ? __bChargeAncien(clBuffer, nVersion, nSeries) : __bChargeCourant(clBuffer, nVersion, nSeries);
}

bool STDescriptionGrapheEtat::__bChargeAncien(CZVBuffer& clBuffer, uint32_t nVersion, uint32_t nSeries) {
  CLecteurDefinition cl(clBuffer);
  struct STAncienne {
    int32_t nMot = 0;
    CTString sNom;
    int32_t nGenre = 0;
  };
  // each old series takes at least two words and an empty text
  if (nSeries > cl.nGetRestant() / 9) return false;
  // The check above bounds the count before this allocation: with 90 bytes left, at most 10 series
  // are accepted.
  std::vector<STAncienne> tab(nSeries);
  for (STAncienne& a : tab)
    if (!(cl.bLitI32(a.nMot) && cl.bLitTexte(a.sNom) && cl.bLitI32(a.nGenre))) return false;
  cl.bLitTexte(m_sRubriqueLibelle);
  if (nVersion == 56) cl.bLitI32(m_nGenreLibelle);
  int32_t k = 0;
  cl.bLitTexte(m_sTexteB) && cl.bLitI32(m_bRedemarre) && cl.bLitI32(k);
  if (!cl.bValide()) return false;
  // Old codes fold into current types: 1 and 2 both become type 1, 5 and 6 both become type 5. An
  // unlisted code leaves the type as it was.
  switch (k) {
    case 1: case 2: m_nTypeGraphe = 1; break;
    case 3: m_nTypeGraphe = 3; break;
    case 4: m_nTypeGraphe = 4; break;
    case 5: case 6: m_nTypeGraphe = 5; break;
    default: break;
  }
  // This keeps the difference that the fold above loses: codes 1 and 5 clear m_bBorne, while 2 and
  // 6 leave it unchanged.
  if (k == 1 || k == 3 || k == 4 || k == 5) m_bBorne = 0;
  // Here the old series stand for feeds: the first two become the two feeds of a single
  // CSeriePoint, which takes the series word of the first.
  if (k == 4) {
    if (!tab.empty()) {
      auto* p = new ZVEtatExe::CSeriePoint;
      p->m_nMotSerie = tab[0].nMot;
      p->SetAlim(0, tab[0].sNom.pszGetTexte(), tab[0].nGenre);
      if (tab.size() > 1) p->SetAlim(1, tab[1].sNom.pszGetTexte(), tab[1].nGenre);
      Ajoute(p);
    }
  } else {
    for (const STAncienne& a : tab) {
      auto* p = new ZVEtatExe::CSerie;
      p->m_nMotSerie = a.nMot;
      p->SetAlim(0, a.sNom.pszGetTexte(), a.nGenre);
      Ajoute(p);
    }
  }
  cl.bLitI32(m_bSansAlim) && cl.bLitTexte(m_sTexteC) && cl.bLitTexte(m_sTexteD) && cl.bLitTexte(m_sTexteE) &&
      cl.bLitTexte(m_sBlocSource) && cl.bLitI32(m_nMotMoteur1) && cl.bLitI32(m_nMotMoteur2) &&
      cl.bLitDouble(m_dDouble1) && cl.bLitDouble(m_dDouble2) && cl.bLitDouble(m_dBorneBasse) &&
      cl.bLitDouble(m_dBorneHaute);
  return cl.bValide();
}

bool STDescriptionGrapheEtat::__bChargeCourant(CZVBuffer& clBuffer, uint32_t nVersion, uint32_t nSeries) {
  CLecteurDefinition cl(clBuffer);
  if (!cl.bLitI32(m_nTypeGraphe)) return false;
  // a series record takes at least two words
  if (nSeries > cl.nGetRestant() / 8) return false;
  for (uint32_t s = 0; s < nSeries; ++s) {
    ZVEtatExe::CSerie* p = pclNouvelleSerie();
    // The series joins the array before its fields are read, so if a read fails __Vide still
    // deletes it.
    Ajoute(p);
    uint32_t nVersionSerie = 0;
    if (!(cl.bLitU32(nVersionSerie) && cl.bLitI32(p->m_nMotSerie))) return false;
    for (int i = 0; i < p->nGetNbAlims(); ++i) {
      ZVEtatExe::CAlimSerie* a = p->pclGetAlim(i);
      if (!(cl.bLitTexte(a->sNom) && cl.bLitI32(a->nGenre))) return false;
    }
  }
  cl.bLitTexte(m_sRubriqueLibelle) && cl.bLitI32(m_nGenreLibelle) && cl.bLitTexte(m_sTexteB) &&
      cl.bLitI32(m_bRedemarre) && cl.bLitI32(m_bSansAlim) && cl.bLitTexte(m_sTexteC) && cl.bLitTexte(m_sTexteD) &&
      cl.bLitTexte(m_sTexteE) && cl.bLitTexte(m_sBlocSource) && cl.bLitI32(m_nMotMoteur1) &&
      cl.bLitI32(m_nMotMoteur2) && cl.bLitDouble(m_dDouble1) && cl.bLitDouble(m_dDouble2) &&
      cl.bLitDouble(m_dBorneBasse) && cl.bLitDouble(m_dBorneHaute) && cl.bLitI32(m_bBorne) &&
      cl.bLitI32(m_nMotMoteur3);
  if (nVersion == 58) cl.bLitI32(m_nNombreType5);
  if (!cl.bValide()) return false;
  // From version 59 the number travels inside text E, behind the two-character separator: "Total",
  // the separator and 3 give the text "Total" and m_nNombreType5 = 3. A value above 4, or no
  // digit, gives 0.
  if (nVersion >= 59 && bPorteNombreType5(m_nTypeGraphe)) {
    const std::u16string s(m_sTexteE.pszGetTexte());
    const size_t nSep = s.find(SEPARATEUR_TYPE5);
    m_nNombreType5 = 0;
    if (nSep != std::u16string::npos) {
      int32_t n = 0;
      bool bChiffres = false;
      // Stopping once n reaches 100000 keeps it well inside int32_t: the largest value it can take
      // is 999999.
      for (size_t i = nSep + 2; i < s.size() && s[i] >= u'0' && s[i] <= u'9' && n < 100000; ++i) {
        n = n * 10 + (s[i] - u'0');
        bChiffres = true;
      }
      m_nNombreType5 = bChiffres && n <= 4 ? n : 0;
      m_sTexteE.SetN(s.c_str(), static_cast<int>(nSep));
    }
  }
  if (nVersion >= 60) {
    cl.bLitI32(m_anMotsMoteur4a11[0]) && cl.bLitI32(m_anMotsMoteur4a11[1]);
  } else {
    m_anMotsMoteur4a11[1] = 0;
  }
  if (nVersion >= 61) cl.bLitI32(m_anMotsMoteur4a11[2]) && cl.bLitI32(m_anMotsMoteur4a11[3]);
  if (nVersion >= 62)
    for (int i = 4; i < 8; ++i) cl.bLitI32(m_anMotsMoteur4a11[i]);
  if (!cl.bValide()) return false;
  if (nVersion < 63) return true;
  const uint32_t nDebut = cl.nGetPosition();
  uint32_t nTaille = 0;
  if (!cl.bLitU32(nTaille)) return false;
  if (nVersion >= 64) cl.bLitI32(m_anMotsMoteur12a13[0]) && cl.bLitI32(m_anMotsMoteur12a13[1]);
  // The size counts its own four bytes, so a value under 4 is refused; Sauve writes 12, for the
  // size and two more words.
  return nTaille >= 4 && cl.bFinSection(nDebut, nTaille);
}

void STDescriptionGrapheEtat::Sauve(CZVBuffer& cl) const {
  const uint32_t nDebutRecord = cl.nGetCurseur();
  cl.EcritU32(VERSION);
  cl.EcritU32(static_cast<uint32_t>(nGetNombre()));
  Mot(cl, m_nTypeGraphe);
  for (int s = 0; s < nGetNombre(); ++s) {
    const ZVEtatExe::CSerie* p = (*this)[s];
    cl.EcritU32(2);
    Mot(cl, p->m_nMotSerie);
    for (int i = 0; i < p->m_tabAlims.nGetNombre(); ++i) {
      Texte(cl, p->m_tabAlims[i]->sNom);
      Mot(cl, p->m_tabAlims[i]->nGenre);
    }
  }
  Texte(cl, m_sRubriqueLibelle);
  Mot(cl, m_nGenreLibelle);
  Texte(cl, m_sTexteB);
  Mot(cl, m_bRedemarre);
  Mot(cl, m_bSansAlim);
  Texte(cl, m_sTexteC);
  Texte(cl, m_sTexteD);
  // every type whose reader splits text E gets its number, unless the text already carries one
  const std::u16string sE(m_sTexteE.pszGetTexte());
  if (bPorteNombreType5(m_nTypeGraphe) && sE.find(SEPARATEUR_TYPE5) == std::u16string::npos) {
    std::u16string s = sE + SEPARATEUR_TYPE5;
    for (char c : std::to_string(m_nNombreType5)) s += static_cast<char16_t>(c);
    Texte(cl, CTString(s.c_str()));
  } else {
    Texte(cl, m_sTexteE);
  }
  Texte(cl, m_sBlocSource);
  Mot(cl, m_nMotMoteur1);
  Mot(cl, m_nMotMoteur2);
  cl.EcritDouble(m_dDouble1);
  cl.EcritDouble(m_dDouble2);
  cl.EcritDouble(m_dBorneBasse);
  cl.EcritDouble(m_dBorneHaute);
  Mot(cl, m_bBorne);
  Mot(cl, m_nMotMoteur3);
  // These are the ten words a newly built description holds after reading a version 59 record, so
  // they can be left out without loss when they match. The second is 0 because the reader clears
  // it below version 60; a new description starts with 1 there and is therefore saved in full.
  static constexpr int32_t COURTE[10] = {30, 0, 1, 0, 0, 1, 5, 10, 0, 0};
  bool bCourte = true;
  for (int i = 0; i < 10; ++i) bCourte = bCourte && (i < 8 ? m_anMotsMoteur4a11[i] : m_anMotsMoteur12a13[i - 8]) == COURTE[i];
  if (bCourte) {
    const uint32_t nFin = cl.nGetCurseur();
    // The version 59 layout ends after m_nMotMoteur3, so changing the version word is enough. The
    // cursor then goes back to the end, or the next write would land on top of this record.
    cl.Seek(static_cast<int>(nDebutRecord), 0);
    cl.EcritU32(VERSION_COURTE);
    cl.Seek(static_cast<int>(nFin), 0);
    return;
  }
  for (int32_t n : m_anMotsMoteur4a11) Mot(cl, n);
  cl.EcritU32(12);
  for (int32_t n : m_anMotsMoteur12a13) Mot(cl, n);
}
