/*
 * Appointments, resource names and view settings are kept in reference-counted objects that types,
 * window controls and elements share. Dates travel as fixed-width digit texts: stLit turns them
 * into calendar values, the step functions compute on those, and stEcrit writes them back.
 * Settings and resource names are saved through CEcrivain and read through CLecteur in the same
 * field order, and a failed load leaves the object as it was. Appointments are addressed by their
 * position in the list, so deleting or sorting changes what an index means.
 */
#include "platform/vm/lib/agenda/CAgendaVM.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace klvm {

namespace {

using namespace std::chrono;

constexpr int64_t MS_JOUR = 86400000;

// When bValide is false the date could not be read and the other fields must not be used.
struct STInstant {
  year_month_day ymd{};
  int64_t nMs = 0;
  bool bValide = false;
};

// Stops at the first character that is not a digit, so it never reads beyond a terminator. The
// answer is then -1, which no real number gives.
int nChiffres(const WCHAR* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < u'0' || p[i] > u'9') return -1;
    v = v * 10 + (p[i] - u'0');
  }
  return v;
}

// Reads year, month, day, hour, minute, second and milliseconds at fixed positions. For example
// 20240229093000000 gives 29 February 2024 and 34200000 ms.
STInstant stLit(const STInstantHote& st) {
  STInstant r;
  const WCHAR* p = st.szTexte;
  const int a = nChiffres(p, 4), m = nChiffres(p + 4, 2), j = nChiffres(p + 6, 2);
  if (a < 0 || m < 0 || j < 0) return r;
  r.ymd = year{a} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(j)};
  if (!r.ymd.ok()) return r;
  const int h = nChiffres(p + 8, 2), mi = nChiffres(p + 10, 2), s = nChiffres(p + 12, 2), ms = nChiffres(p + 14, 3);
  // A date without a readable time is still valid and counts as midnight.
  if (h >= 0 && mi >= 0 && s >= 0 && ms >= 0) r.nMs = ((h * 60 + mi) * 60 + s) * 1000 + ms;
  r.bValide = true;
  return r;
}

// Fills from the last digit backwards, so small values get leading zeros: 7 on two digits gives
// 07. Digits beyond the width are dropped.
void Chiffres(WCHAR* p, int n, int v) {
  for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = static_cast<WCHAR>(u'0' + v % 10);
}

STInstantHote stEcrit(const year_month_day& ymd, int64_t nMs) {
  STInstantHote st{};
  Chiffres(st.szTexte, 4, static_cast<int>(ymd.year()));
  Chiffres(st.szTexte + 4, 2, static_cast<int>(static_cast<unsigned>(ymd.month())));
  Chiffres(st.szTexte + 6, 2, static_cast<int>(static_cast<unsigned>(ymd.day())));
  // A time within one day is at most 86399999 ms and fits an int.
  const int n = static_cast<int>(nMs);
  Chiffres(st.szTexte + 8, 2, n / 3600000);
  Chiffres(st.szTexte + 10, 2, n / 60000 % 60);
  Chiffres(st.szTexte + 12, 2, n / 1000 % 60);
  Chiffres(st.szTexte + 14, 3, n % 1000);
  return st;
}

// Goes through a count of days, so month ends and leap years come out right.
year_month_day ymdPlusJours(const year_month_day& ymd, int n) { return year_month_day{sys_days{ymd} + days{n}}; }

// The first day of the step that holds the date.
year_month_day ymdDebutPas(int nVue, const year_month_day& ymd) {
  if (nVue == IModeleAgendaHote::VUE_MOIS) return ymd.year() / ymd.month() / day{1};
  if (nVue == IModeleAgendaHote::VUE_SEMAINE) {
    const weekday j{sys_days{ymd}};
    // Sunday is encoded as 0. Wednesday, 3, gives (3 + 6) % 7 = 2 days back, and Sunday gives 6.
    return ymdPlusJours(ymd, -static_cast<int>((j.c_encoding() + 6) % 7));  // weeks start on Monday
  }
  return ymd;
}

// For a week the argument must already be its Monday, since six days are simply added. For a month
// any of its days will do.
year_month_day ymdDernierJour(int nVue, const year_month_day& ymdDebut) {
  if (nVue == IModeleAgendaHote::VUE_MOIS) return year_month_day{ymdDebut.year() / ymdDebut.month() / last};
  if (nVue == IModeleAgendaHote::VUE_SEMAINE) return ymdPlusJours(ymdDebut, 6);
  return ymdDebut;
}

std::u16string sCopie(const WCHAR* psz) { return psz != nullptr ? std::u16string(psz) : std::u16string(); }

// Little-endian words and UTF-16 texts of the saved data.
struct CEcrivain {
  std::vector<uint8_t> tab;
  void U32(uint32_t n) {
    for (int i = 0; i < 4; ++i) tab.push_back(static_cast<uint8_t>(n >> (8 * i)));
  }
  void Texte(const std::u16string& s) {
    // The length counts UTF-16 units, not bytes; CLecteur::Texte relies on this.
    U32(static_cast<uint32_t>(s.size()));
    for (char16_t c : s) {
      tab.push_back(static_cast<uint8_t>(c));
      tab.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  // Returns the full size even when the buffer is null or too small, so a caller can ask for the
  // size first and compare it with its capacity afterwards.
  uint32_t nCopie(uint8_t* p, uint32_t nCapacite) const {
    if (p != nullptr) std::memcpy(p, tab.data(), std::min<size_t>(nCapacite, tab.size()));
    return static_cast<uint32_t>(tab.size());
  }
};

// A failed read clears bOk for good, so callers may read several fields and test it once. The
// position never passes n, which keeps n - i from wrapping.
struct CLecteur {
  const uint8_t* p;
  uint32_t n;
  uint32_t i = 0;
  bool bOk = true;
  uint32_t U32() {
    if (n - i < 4) {
      bOk = false;
      return 0;
    }
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t{p[i + k]} << (8 * k);
    i += 4;
    return v;
  }
  std::u16string Texte() {
    const uint32_t nUnites = U32();
    // Halving the bytes left avoids doubling the count, which could overflow: 2147483648 units
    // times two would wrap to 0.
    if (!bOk || nUnites > (n - i) / 2) {
      bOk = false;
      return {};
    }
    std::u16string s;
    for (uint32_t k = 0; k < nUnites; ++k, i += 2) s.push_back(static_cast<char16_t>(p[i] | p[i + 1] << 8));
    return s;
  }
};

}  // namespace

// ---- resources ------------------------------------------------------------------------------------

uint32_t CRessourcesAgendaVM::Release() {
  // The count is kept in a local because the member is gone after the delete.
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

// Writes five words, then the names, so an empty table takes 20 bytes. bCharge refuses data that
// does not begin with the same 1.
uint32_t CRessourcesAgendaVM::nSauve(uint8_t* pOctets, uint32_t nCapacite) {
  CEcrivain cl;
  cl.U32(1);
  cl.U32(static_cast<uint32_t>(m_nCleMasque));
  cl.U32(static_cast<uint32_t>(m_nPagination));
  cl.U32(static_cast<uint32_t>(m_nOrientation));
  cl.U32(static_cast<uint32_t>(m_tabNoms.size()));
  for (const auto& s : m_tabNoms) cl.Texte(s);
  return cl.nCopie(pOctets, nCapacite);
}

BOOL CRessourcesAgendaVM::bCharge(const uint8_t* pOctets, uint32_t nOctets) {
  CLecteur cl{pOctets, nOctets};
  if (cl.U32() != 1) return FALSE;
  const int nCle = static_cast<int>(cl.U32());
  const int nPagination = static_cast<int>(cl.U32());
  const int nOrientation = static_cast<int>(cl.U32());
  const uint32_t nNombre = cl.U32();
  std::vector<std::u16string> tab;
  // Ends at the first failed read, so a count larger than the data cannot keep the loop going. The
  // members are replaced only after everything was read.
  for (uint32_t i = 0; cl.bOk && i < nNombre; ++i) tab.push_back(cl.Texte());
  if (!cl.bOk) return FALSE;
  m_nCleMasque = nCle;
  m_nPagination = nPagination;
  m_nOrientation = nOrientation;
  m_tabNoms = std::move(tab);
  return TRUE;
}

// The pointer leads into the stored name and holds only until the table changes.
const WCHAR* CRessourcesAgendaVM::pszGetRessource(int nIndice) {
  if (nIndice < 0 || nIndice >= nGetNombre()) return nullptr;
  return m_tabNoms[static_cast<size_t>(nIndice)].c_str();
}

// An index outside the table appends the name, whatever the index was; -1 is thus a way to add.
void CRessourcesAgendaVM::SetRessource(int nIndice, const WCHAR* pszNom) {
  if (nIndice >= 0 && nIndice < nGetNombre()) m_tabNoms[static_cast<size_t>(nIndice)] = sCopie(pszNom);
  else m_tabNoms.push_back(sCopie(pszNom));
}

// The comparison is exact, case included, and the first of several equal names wins.
int CRessourcesAgendaVM::nChercheRessource(const WCHAR* pszNom) {
  const std::u16string s = sCopie(pszNom);
  for (size_t i = 0; i < m_tabNoms.size(); ++i)
    if (m_tabNoms[i] == s) return static_cast<int>(i);
  return -1;
}

// ---- model ------------------------------------------------------------------------------------------

CModeleAgendaVM::CModeleAgendaVM(bool bPlanning) {
  // Without a planning the pointer stays null, and nAjouteRendezVous uses that to tell the two
  // apart.
  if (bPlanning) m_pclRessources = new CRessourcesAgendaVM();
}

CModeleAgendaVM::~CModeleAgendaVM() {
  if (m_pclRessources) m_pclRessources->Release();
}

uint32_t CModeleAgendaVM::Release() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

// The caller receives its own reference and must release it; the answer is null outside a
// planning.
IRessourcesAgendaHote* CModeleAgendaVM::pclGetRessources() {
  if (m_pclRessources) m_pclRessources->AddRef();
  return m_pclRessources;
}

// Only the view, the hours and the band are saved; appointments, resources and durations are not.
uint32_t CModeleAgendaVM::nSauve(uint8_t* pOctets, uint32_t nCapacite) {
  CEcrivain cl;
  cl.U32(1);
  cl.U32(static_cast<uint32_t>(m_nVue));
  cl.U32(static_cast<uint32_t>(m_nPremiereMinute));
  cl.U32(static_cast<uint32_t>(m_nDerniereMinute));
  cl.U32(m_bBande ? 1 : 0);
  return cl.nCopie(pOctets, nCapacite);
}

BOOL CModeleAgendaVM::bCharge(const uint8_t* pOctets, uint32_t nOctets) {
  CLecteur cl{pOctets, nOctets};
  if (cl.U32() != 1) return FALSE;
  // The declarators are evaluated from left to right, which must match the order written by
  // nSauve.
  const uint32_t nVue = cl.U32(), nPremiere = cl.U32(), nDerniere = cl.U32(), nBande = cl.U32();
  if (!cl.bOk || nVue > 2 || nPremiere >= 24 * 60 || nDerniere >= 24 * 60) return FALSE;
  m_nVue = static_cast<int>(nVue);
  m_nPremiereMinute = static_cast<int>(nPremiere);
  m_nDerniereMinute = static_cast<int>(nDerniere);
  m_bBande = nBande != 0;
  return TRUE;
}

// Both results are cleared first, so an unreadable current date leaves them empty. In the week
// view, 15 May 2024 gives Monday 13 May at midnight to Sunday 19 May at 23:59:59.999.
void CModeleAgendaVM::GetPremierPas(STInstantHote* pstDebut, STInstantHote* pstFin) {
  *pstDebut = STInstantHote{};
  *pstFin = STInstantHote{};
  const STInstant st = stLit(m_stCourante);
  if (!st.bValide) return;
  *pstDebut = stEcrit(ymdDebutPas(m_nVue, st.ymd), 0);
  GetFinPas(*pstDebut, pstFin);
}

// The month view lands on the first of the next month, since 31 January plus one month would be no
// valid date. The time of day is kept. A caller that loops must notice when the date no longer
// moves.
void CModeleAgendaVM::Avance(STInstantHote* pstDate) {
  const STInstant st = stLit(*pstDate);
  if (!st.bValide) return;
  year_month_day ymd = st.ymd;
  if (m_nVue == VUE_MOIS) ymd = year_month_day{(ymd.year() / ymd.month() + months{1}) / day{1}};
  else ymd = ymdPlusJours(ymd, m_nVue == VUE_SEMAINE ? 7 : 1);
  if (!ymd.ok() || ymd.year() > year{9999}) return;  // the end of the calendar: the date stays
  *pstDate = stEcrit(ymd, st.nMs);
}

// The end is inclusive: the last millisecond of the last day, written as 235959999.
void CModeleAgendaVM::GetFinPas(const STInstantHote& stDebut, STInstantHote* pstFin) {
  const STInstant st = stLit(stDebut);
  if (!st.bValide) {
    *pstFin = STInstantHote{};
    return;
  }
  *pstFin = stEcrit(ymdDernierJour(m_nVue, st.ymd), MS_JOUR - 1);
}

// Only the time part carries information; the date is a fixed filler. Minute 480 is written as
// 080000000.
void CModeleAgendaVM::GetPremiereHeure(STInstantHote* pstHeure) {
  *pstHeure = stEcrit(year{2000} / 1 / 1, int64_t{m_nPremiereMinute} * 60000);
}

void CModeleAgendaVM::GetDerniereHeure(STInstantHote* pstHeure) {
  *pstHeure = stEcrit(year{2000} / 1 / 1, int64_t{m_nDerniereMinute} * 60000);
}

// Both values stay within 0 to 1439, the range bCharge also demands, so 1440 becomes 23:59.
void CModeleAgendaVM::SetHeures(int nPremiereMinute, int nDerniereMinute) {
  m_nPremiereMinute = std::clamp(nPremiereMinute, 0, 24 * 60 - 1);
  m_nDerniereMinute = std::clamp(nDerniereMinute, 0, 24 * 60 - 1);
}

// Takes hours and minutes as four digits: 0830 gives 510. A null or unreadable text keeps the
// present value of that bound.
void CModeleAgendaVM::SetPlageHoraire(const WCHAR* pszPremiere, const WCHAR* pszDerniere) {
  auto nMinutes = [](const WCHAR* p, int nDefaut) {
    if (p == nullptr) return nDefaut;
    // The minutes are read only after valid hours, so a text shorter than two characters is not
    // read past its end.
    const int h = nChiffres(p, 2), m = h >= 0 ? nChiffres(p + 2, 2) : -1;
    return h >= 0 && m >= 0 && h < 24 && m < 60 ? h * 60 + m : nDefaut;
  };
  SetHeures(nMinutes(pszPremiere, m_nPremiereMinute), nMinutes(pszDerniere, m_nDerniereMinute));
}

int64_t CModeleAgendaVM::nGetDuree(int nGenre) { return nGenre >= 0 && nGenre < 4 ? m_anDurees[nGenre] : 0; }

void CModeleAgendaVM::SetDuree(int nGenre, int64_t nMillisecondes) {
  if (nGenre >= 0 && nGenre < 4) m_anDurees[nGenre] = nMillisecondes;
}

int CModeleAgendaVM::nLitReglage(int nSelecteur, int) { return nSelecteur == 0 && m_bBande ? 1 : 0; }

// Only selector 0 changes a setting; any other is merely remembered, and the answer is 1 either
// way.
int CModeleAgendaVM::nEcritReglage(int nSelecteur, int nValeur) {
  if (nSelecteur == 0) m_bBande = nValeur != 0;
  m_nReglage74 = nSelecteur;
  return 1;
}

namespace {

// The repetition rule of an extra text; false when the text is none.
bool bLitRegle(const std::u16string& s, STRendezVousHote& st) {
  // The parts are kind, count and last day, separated by semicolons. HEBDOMADAIRE;10;20241231
  // gives kind 1, ten occurrences and an end on 31 December 2024 at 23:59:59.999.
  if (s.empty()) return false;
  // Starts with one empty part, so back() and parties[0] exist before any semicolon is met.
  std::vector<std::u16string> parties{{}};
  for (char16_t c : s) {
    if (c == u';') parties.emplace_back();
    else parties.back().push_back(c);
  }
  static const char16_t* const s_genres[] = {u"QUOTIDIEN", u"HEBDOMADAIRE", u"MENSUEL", u"ANNUEL"};
  int nGenre = -1;
  for (int i = 0; i < 4; ++i)
    if (parties[0] == s_genres[i]) nGenre = i;
  // Nothing has been written to st yet, so a text that is no rule leaves the caller's recurrence
  // fields alone.
  if (nGenre < 0) return false;
  st.bRecurrent = TRUE;
  st.nGenreRecurrence = static_cast<uint32_t>(nGenre);
  // A recognised kind resets the limits; a missing or unreadable count or date then means none was
  // given.
  st.nNbOccurrences = 0;
  st.stJusqua = STInstantHote{};
  if (parties.size() >= 2 && !parties[1].empty()) {
    const int n = nChiffres(parties[1].c_str(), static_cast<int>(parties[1].size()));
    if (n > 0) st.nNbOccurrences = static_cast<uint32_t>(n);
  }
  if (parties.size() >= 3 && parties[2].size() == 8) {
    STInstantHote stJusqua{};
    for (int i = 0; i < 8; ++i) stJusqua.szTexte[i] = parties[2][static_cast<size_t>(i)];
    const STInstant stLu = stLit(stJusqua);
    if (stLu.bValide) st.stJusqua = stEcrit(stLu.ymd, MS_JOUR - 1);
  }
  return true;
}

}  // namespace

// Must run just before st is copied out. Growing, erasing or sorting the list moves the strings,
// and a short text may be stored inside its string object, so earlier pointers would dangle.
void CModeleAgendaVM::STStocke::Pointe() {
  st.pszTitre = sTitre.c_str();
  st.pszContenu = sContenu.c_str();
  st.pszCategorie = sCategorie.c_str();
  st.pszRessource = sRessource.c_str();
  st.pszExtra1 = sExtra1.c_str();
  st.pszExtra2 = sExtra2.c_str();
  st.pszImage = sImage.c_str();
}

int CModeleAgendaVM::nAjouteRendezVous(const STRendezVousHote& stRendezVous) {
  // Both dates must be readable; otherwise nothing is stored and the answer is -1.
  if (!stLit(stRendezVous.stDebut).bValide || !stLit(stRendezVous.stFin).bValide) return -1;
  // The texts are copied, but st still holds the caller's pointers until Pointe replaces them.
  STStocke cl{stRendezVous,
              sCopie(stRendezVous.pszTitre),
              sCopie(stRendezVous.pszContenu),
              sCopie(stRendezVous.pszCategorie),
              sCopie(stRendezVous.pszRessource),
              sCopie(stRendezVous.pszExtra1),
              sCopie(stRendezVous.pszExtra2),
              sCopie(stRendezVous.pszImage)};
  if (cl.sCategorie.empty()) cl.sCategorie = cl.sExtra1;
  // a planning's appointment belongs to the resource its first extra text names
  if (cl.sRessource.empty() && m_pclRessources != nullptr) cl.sRessource = cl.sExtra1;
  bLitRegle(cl.sExtra2, cl.st);
  m_tabRendezVous.push_back(std::move(cl));
  return nGetNbRendezVous() - 1;
}

// The texts in the result belong to the model and hold only until the list or that appointment
// changes.
BOOL CModeleAgendaVM::bGetRendezVous(int nIndice, STRendezVousHote* pstRendezVous) {
  if (nIndice < 0 || nIndice >= nGetNbRendezVous()) return FALSE;
  STStocke& cl = m_tabRendezVous[static_cast<size_t>(nIndice)];
  cl.Pointe();
  *pstRendezVous = cl.st;
  return TRUE;
}

void CModeleAgendaVM::SupprimeRendezVous(int nIndice) {
  // Later appointments move down by one, so indices kept by callers or elements then refer to the
  // next one.
  if (nIndice >= 0 && nIndice < nGetNbRendezVous()) m_tabRendezVous.erase(m_tabRendezVous.begin() + nIndice);
}

void CModeleAgendaVM::SetContenu(int nIndice, const WCHAR* pszContenu) {
  if (nIndice >= 0 && nIndice < nGetNbRendezVous()) m_tabRendezVous[static_cast<size_t>(nIndice)].sContenu = sCopie(pszContenu);
}

void CModeleAgendaVM::SetJourneeEntiere(int nIndice, BOOL bJourneeEntiere) {
  if (nIndice >= 0 && nIndice < nGetNbRendezVous()) m_tabRendezVous[static_cast<size_t>(nIndice)].st.bJourneeEntiere = bJourneeEntiere;
}

// Fixed-width digits from year to millisecond make text order the same as time order. The stable
// sort keeps appointments with equal starts in their present order.
void CModeleAgendaVM::Trie() {
  std::stable_sort(m_tabRendezVous.begin(), m_tabRendezVous.end(), [](const STStocke& a, const STStocke& b) {
    return std::u16string_view(a.st.stDebut.szTexte) < std::u16string_view(b.st.stDebut.szTexte);
  });
}

// ---- type ---------------------------------------------------------------------------------------------

CTypeAgendaVM::~CTypeAgendaVM() {
  if (m_pclDernier) m_pclDernier->Release();
}

uint32_t CTypeAgendaVM::Release() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

IModeleAgendaHote* CTypeAgendaVM::pclCreeModele() {
  // The first reference goes to the caller. Releasing the previous model drops only the type's
  // hold, so it lives on while others use it.
  auto* pcl = new CModeleAgendaVM(m_bPlanning);
  pcl->AddRef();  // the type's own hold
  if (m_pclDernier) m_pclDernier->Release();
  m_pclDernier = pcl;
  return pcl;
}

// The index is checked only now, against appointments or, for any other kind, against resources. A
// model without resources counts as having none.
IElementAgendaHote* CTypeAgendaVM::pclCreeElement(IModeleAgendaHote* pclModele, int nGenre, int nIndice) {
  if (pclModele == nullptr || nIndice < 0) return nullptr;
  if (nGenre == IElementAgendaHote::ELEMENT_RENDEZVOUS) {
    if (nIndice >= pclModele->nGetNbRendezVous()) return nullptr;
  } else {
    IRessourcesAgendaHote* pcl = pclModele->pclGetRessources();
    const int n = pcl != nullptr ? pcl->nGetNombre() : 0;
    // pclGetRessources added a reference, which must go back before either return.
    if (pcl) pcl->Release();
    if (nIndice >= n) return nullptr;
  }
  return new CElementAgendaVM(pclModele, nGenre, nIndice);
}

// ---- elements and window controls ----------------------------------------------------------------------

CElementAgendaVM::CElementAgendaVM(IModeleAgendaHote* pclModele, int nGenre, int nIndice)
    : m_pclModele(pclModele), m_nGenre(nGenre), m_nIndice(nIndice) {
  // Keeps the model alive as long as the element, even after its type or control has gone.
  m_pclModele->AddRef();
}

CElementAgendaVM::~CElementAgendaVM() { m_pclModele->Release(); }

uint32_t CElementAgendaVM::Release() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

CControleAgendaVM::CControleAgendaVM(int nGenre)
    : m_nGenre(nGenre), m_pclModele(new CModeleAgendaVM(nGenre == GENRE_PLANNING)) {
  // Each colour starts with the value that means not given, so it can be told from one that was
  // really set.
  for (uint32_t& n : m_stApparence.anCouleurs) n = STApparenceAgendaHote::COULEUR_NON_DONNEE;
  m_stApparence.nCouleurRessources = m_stApparence.nCouleurFondRessources = m_stApparence.nCouleurRendezVous =
      STApparenceAgendaHote::COULEUR_NON_DONNEE;
}

// Gives up only the control's own reference; a model obtained through pclGetModele stays valid for
// its holder.
CControleAgendaVM::~CControleAgendaVM() { m_pclModele->Release(); }

uint32_t CControleAgendaVM::Release() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

IModeleAgendaHote* CControleAgendaVM::pclGetModele() {
  m_pclModele->AddRef();
  return m_pclModele;
}

}  // namespace klvm
