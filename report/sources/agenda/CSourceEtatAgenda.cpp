/*
 * Feeds an agenda or planning report by loading appointments into the model behind its agenda
 * field, then presenting the result as a series of periods. bOuvre does the loading: it reads the
 * report's date bounds, empties the model, fills it from records or from a window's control, and
 * counts the periods to print. After that the reading methods only move m_nPeriode between 0 and
 * m_nNbPeriodes - 1, without touching the wrapped source. Saved positions pair that index with the
 * wrapped source's own position.
 */
#include "report/sources/agenda/CSourceEtatAgenda.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/CAny.h"
#include "platform/vm/api/IAgendaHote.h"
#include "platform/vm/api/REGLAGE.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CRendezVousAgenda.h"
#include "report/model/agenda/IInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "platform/win/WinMath.h"
#include "report/sources/framework/IEtatSource.h"

namespace {

// Works on a copy, since the value passed in is const. A null value counts as a failure, which
// lets callers tell it from an empty text.
bool bTexte(const CAny& clValeur, CXYStringW& s) {
  CAny cl(clValeur);
  if (cl.bEstNull()) return false;
  return !VALEUR_bEchec(cl.nGetTexteW(&s, 0));
}

bool bNomme(const WCHAR* psz) { return psz != nullptr && *psz != 0; }

// The value of the named item of the current record, as text.
bool bLitTexte(ISourceEtat* pclSource, const WCHAR* pszNom, CXYStringW& s) {
  CAny cl;
  const STOptionsLecture stOptions{LECTURE_RESTAURE, 0};
  return pclSource->bLitRubrique(pszNom, &cl, &stOptions) && bTexte(cl, s);
}

// Reports failure for an absent, empty or unreadable date alike, and the record loop drops the
// record in all three cases.
bool bLitDate(ISourceEtat* pclSource, const WCHAR* pszNom, CDateHeure& clDate) {
  CXYStringW s;
  if (!bLitTexte(pclSource, pszNom, s) || s.bEstVide()) return false;
  return clDate.nSetTexte(s.pGetBuffer()) == 0;
}

// The item converted to the type, its 32-bit value.
bool bLitMot(ISourceEtat* pclSource, const WCHAR* pszNom, int nType, uint32_t& n) {
  // n is written on success only, so the caller's default is still there when the item is null or
  // cannot be converted.
  CAny cl;
  const STOptionsLecture stOptions{LECTURE_RESTAURE, 0};
  if (!pclSource->bLitRubrique(pszNom, &cl, &stOptions) || cl.bEstNull() || VALEUR_bEchec(cl.nConvertit(nType, 0, 0)))
    return false;
  int nValeur = 0;
  if (VALEUR_bEchec(cl.nGetEntier(&nValeur))) return false;
  n = static_cast<uint32_t>(nValeur);
  return true;
}

const WCHAR* pszDe(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

// The model's first and last hours shown, as the "HHMM" texts a range is set with.
void LitPlageHoraire(IModeleAgendaHote* pclModele, CXYStringW& sPremiere, CXYStringW& sDerniere) {
  STInstantHote stPremiere{}, stDerniere{};
  pclModele->GetPremiereHeure(&stPremiere);
  pclModele->GetDerniereHeure(&stDerniere);
  sPremiere = AGENDA_clDepuisHote(stPremiere).GetHeureMinute();
  sDerniere = AGENDA_clDepuisHote(stDerniere).GetHeureMinute();
}

// Both hours are read before either is written, so source and target may be the same model, as at
// the end of bOuvre.
void CopiePlageHoraire(IModeleAgendaHote* pclSource, IModeleAgendaHote* pclCible) {
  CXYStringW sPremiere, sDerniere;
  LitPlageHoraire(pclSource, sPremiere, sDerniere);
  pclCible->SetPlageHoraire(pszDe(sPremiere), pszDe(sDerniere));
}

// Releases at the end of the scope a reference that was already counted for the caller; the
// constructor adds none. Null is accepted. Copying is forbidden because two holders would release
// the same reference twice.
template <typename T>
struct CTenu {
  T* p;
  explicit CTenu(T* pcl) : p(pcl) {}
  ~CTenu() {
    if (p) p->Release();
  }
  CTenu(const CTenu&) = delete;
  CTenu& operator=(const CTenu&) = delete;
};

// The control's colour, unless it gives none: the style's own stays.
void SetCouleurDonnee(IStyleAgendaEtat* pclStyle, int nPartie, uint32_t nCouleur) {
  if (nCouleur != STApparenceAgendaHote::COULEUR_NON_DONNEE) pclStyle->SetCouleur(nPartie, nCouleur);
}

void SetPoliceDonnee(IStyleAgendaEtat* pclStyle, int nPartie, const LOGFONTW& lf, uint32_t nCouleur) {
  // An empty face name leaves the style's font alone. With a font but no colour, the default
  // colour is passed rather than keeping the style's.
  if (lf.lfFaceName[0] == 0) return;  // the control gives no font
  const COLORREF n = nCouleur != STApparenceAgendaHote::COULEUR_NON_DONNEE ? nCouleur : CRendezVousAgenda::COULEUR_DEFAUT;
  pclStyle->SetPolice(nPartie, &lf, &n);
}

}  // namespace

// ---- position ------------------------------------------------------------------------------------------

CSourcePositionEtatAgenda::CSourcePositionEtatAgenda(int nPeriode, ISourcePosition* pclPositionEnveloppee)
    : m_nPeriode(nPeriode), m_pclPositionEnveloppee(pclPositionEnveloppee) {
  // The position takes its own hold on the wrapped one and gives it back in the destructor, so it
  // stays usable after the code that created it has dropped its hold.
  if (m_pclPositionEnveloppee) m_pclPositionEnveloppee->AddRef();
}

CSourcePositionEtatAgenda::~CSourcePositionEtatAgenda() {
  if (m_pclPositionEnveloppee) m_pclPositionEnveloppee->Release();
}

// ---- source ----------------------------------------------------------------------------------------------

CSourceEtatAgenda::CSourceEtatAgenda(IEtatSource* pclEtat, ISourceEtat* pclSource) : m_pclEtat(pclEtat), m_pclSource(pclSource) {
  // The wrapped source is held for the life of this object. The report is kept as a plain pointer
  // with no hold, so it has to outlive the source.
  m_pclSource->AddRef();
}

CSourceEtatAgenda::~CSourceEtatAgenda() {
  if (m_pclInfoData) m_pclInfoData->Release();
  if (m_pclPositionMemorisee) m_pclPositionMemorisee->Release();
  m_pclSource->Release();
}

// fetch_sub returns the count before the decrement, so 1 means that the last hold has just gone.
// The result comes from that local value because the members no longer exist after the delete.
uint32_t CSourceEtatAgenda::Release() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

// Reads the report's first and last dates. A missing or null bound stays empty, meaning open on
// that side; one that is present but unreadable makes bOuvre fail.
BOOL CSourceEtatAgenda::__bLitBornes() {
  m_clPremiereDate.RAZ();
  m_clDerniereDate.RAZ();
  if (const CAny* pcl = m_pclEtat->pclGetBorne(false); pcl != nullptr && !pcl->bEstNull()) {
    CXYStringW s;
    if (!bTexte(*pcl, s) || m_clPremiereDate.nSetTexte(pszDe(s)) != 0) return FALSE;
  }
  if (const CAny* pcl = m_pclEtat->pclGetBorne(true); pcl != nullptr && !pcl->bEstNull()) {
    CXYStringW s;
    if (!bTexte(*pcl, s) || m_clDerniereDate.nSetTexte(pszDe(s)) != 0) return FALSE;
    // a date alone means the whole day; a time of exactly midnight, the day before
    if (s.nLongueur() == 8) m_clDerniereDate.SetFinJournee();
    else if (s.nLongueur() >= 12 && m_clDerniereDate.m_stDate.nMillisecondes == 0) m_clDerniereDate.bMinuitVersVeille();
    // The adjusted end goes back to the report, so that code reading the bound later sees the date
    // used here: "20240315" comes back as the end of 15 March.
    CAny clFin;
    clFin.SetTexteW(m_clDerniereDate.GetTexte());
    m_pclEtat->SetBorneFin(clFin);
  }
  return TRUE;
}

// Turns the records of the wrapped source into appointments. The item names are copied once before
// the loop. A record lacking a usable start, end or title is skipped without an error, while an
// unreadable content, extra text, colour or all-day flag just falls back to empty or to its
// default.
CSourceEtatAgenda::eCHARGEMENT CSourceEtatAgenda::__eChargeEnregistrements(IModeleAgendaHote* pclModele) {
  // For a text source that does not describe itself the records are still read and filtered, but
  // none becomes an appointment.
  const bool bTexteSansDescription = m_pclEtat->nGetTypeSource() == 6 && !m_pclEtat->bTexteAutoDecrit();
  const CXYStringW sTitre(m_pclInfoData->pszGetTexte(IInfoDataAgenda::TEXTE_TITRE));
  const CXYStringW sDebut(m_pclInfoData->pszGetTexte(IInfoDataAgenda::TEXTE_DEBUT));
  const CXYStringW sFin(m_pclInfoData->pszGetTexte(IInfoDataAgenda::TEXTE_FIN));
  const CXYStringW sContenu(m_pclInfoData->pszGetTexte(IInfoDataAgenda::TEXTE_CONTENU));
  const CXYStringW sExtra1(m_pclInfoData->pszGetTexte(IInfoDataAgenda::TEXTE_EXTRA1));
  const CXYStringW sExtra2(m_pclInfoData->pszGetTexte(IInfoDataAgenda::TEXTE_EXTRA2));
  const CXYStringW sCouleur(m_pclInfoData->pszGetTexte(IInfoDataAgenda::TEXTE_COULEUR));
  const CXYStringW sJournee(m_pclInfoData->pszGetTexte(IInfoDataAgenda::TEXTE_JOURNEE_ENTIERE));
  const bool bFiltre = m_pclEtat->bATraitementFiltre();

  for (BOOL bLu = m_pclSource->bLitPremier(); bLu; bLu = m_pclSource->bLitSuivant(1)) {
    if (bFiltre) {
      // The filter answers 1 to keep the record and 2 to end the reading; other results skip it.
      // After a 2, bOuvre still succeeds but sets the number of periods to zero.
      const int n = m_pclSource->nExecuteFiltre(nullptr);
      if (n == 2) return eARRETE;
      if (n != 1) continue;
    }
    if (bTexteSansDescription) continue;
    if (!bNomme(sTitre.pGetBuffer()) || !bNomme(sDebut.pGetBuffer()) || !bNomme(sFin.pGetBuffer())) continue;
    CDateHeure clDebut, clFin;
    if (!bLitDate(m_pclSource, sDebut.pGetBuffer(), clDebut) || !bLitDate(m_pclSource, sFin.pGetBuffer(), clFin)) continue;
    CXYStringW sValeurTitre, sValeurContenu, sValeurExtra1, sValeurExtra2;
    if (!bLitTexte(m_pclSource, sTitre.pGetBuffer(), sValeurTitre)) continue;
    if (bNomme(sContenu.pGetBuffer())) bLitTexte(m_pclSource, sContenu.pGetBuffer(), sValeurContenu);
    if (bNomme(sExtra1.pGetBuffer())) bLitTexte(m_pclSource, sExtra1.pGetBuffer(), sValeurExtra1);
    if (bNomme(sExtra2.pGetBuffer())) bLitTexte(m_pclSource, sExtra2.pGetBuffer(), sValeurExtra2);
    uint32_t nCouleur = CRendezVousAgenda::COULEUR_DEFAUT, bJournee = 0;
    if (bNomme(sCouleur.pGetBuffer()) && !bLitMot(m_pclSource, sCouleur.pGetBuffer(), TYPE_UI4, nCouleur))
      nCouleur = CRendezVousAgenda::COULEUR_DEFAUT;
    if (bNomme(sJournee.pGetBuffer()) && !bLitMot(m_pclSource, sJournee.pGetBuffer(), TYPE_BOOL, bJournee)) bJournee = 0;

    // The structure only points into the local strings above, so they must stay alive and
    // unchanged until nAjouteRendezVous has returned.
    STRendezVousHote st{};
    st.stDebut = AGENDA_stVersHote(clDebut);
    st.stFin = AGENDA_stVersHote(clFin);
    st.pszTitre = pszDe(sValeurTitre);
    st.pszExtra1 = pszDe(sValeurExtra1);
    st.pszExtra2 = pszDe(sValeurExtra2);
    st.nCouleur = nCouleur;
    const int nIndice = pclModele->nAjouteRendezVous(st);
    if (nIndice < 0) continue;
    // the control knows whether the record repeats: a repeated one stays when one of its
    // occurrences falls within the bounds
    if (!__bDansBornes(pclModele, nIndice, clDebut, clFin)) {
      // The appointment had to be added before it could be tested, so one outside the bounds is
      // taken out again, before its content is set.
      pclModele->SupprimeRendezVous(nIndice);
      continue;
    }
    if (!sValeurContenu.bEstVide()) pclModele->SetContenu(nIndice, sValeurContenu.pGetBuffer());
    pclModele->SetJourneeEntiere(nIndice, bJournee != 0);
  }
  return eCHARGE;
}

// Tries the full name first, then what follows the first dot: "WIN_A.AGENDA_B" is looked up again
// as "AGENDA_B". A name ending in its only dot leaves nothing to look up and gives null. The
// control comes back with a hold that the caller gives back through CTenu.
IControleAgendaHote* CSourceEtatAgenda::__pclTrouveControle() {
  const CXYStringW sNom(m_pclEtat->pszGetFichier());
  IControleAgendaHote* pcl = m_pclEtat->pclGetControleAgenda(pszDe(sNom));
  if (pcl != nullptr) return pcl;
  // "window.control": the control alone, as the calling code's window knows it
  const std::u16string_view v(pszDe(sNom));
  const size_t n = v.find(u'.');
  const std::u16string sControle(n == std::u16string_view::npos ? v : v.substr(n + 1));
  return sControle.empty() ? nullptr : m_pclEtat->pclGetControleAgenda(sControle.c_str());
}

// The ceiling on the number of periods, taken from a setting or its default. The upper limit stays
// one below the largest int, so a count just past the ceiling still fits the type.
int CSourceEtatAgenda::nPeriodesMax() {
  return int(klvm::REGLAGE_nEntier("KLPRINT_AGENDA_PERIODS", PERIODES_MAX_DEFAUT, std::numeric_limits<int>::max() - 1));
}

// Copies the appointments straight from a control of a window. A control that is missing or of
// another kind sets an error and stops the print.
CSourceEtatAgenda::eCHARGEMENT CSourceEtatAgenda::__eChargeControle(IModeleAgendaHote* pclModele) {
  CTenu<IControleAgendaHote> clControle(__pclTrouveControle());
  const int nGenre = clControle.p != nullptr ? clControle.p->nGetGenre() : 0;
  if (nGenre != IControleAgendaHote::GENRE_AGENDA && nGenre != IControleAgendaHote::GENRE_PLANNING) {
    m_pclEtat->pclGetErreur()->SetErreur(&gstModuleDef, ERR_CONTROLE_AGENDA_INCONNU, m_pclEtat->pszGetFichier());
    m_pclEtat->ArreteImpression();
    return eECHEC;
  }
  CTenu<IModeleAgendaHote> clSource(clControle.p->pclGetModele());
  if (clSource.p == nullptr) return eECHEC;
  // Resources are copied index for index, ahead of the appointments, and only into a model whose
  // resources interface is at version 4 or later.
  CTenu<IRessourcesAgendaHote> clRessourcesSource(clSource.p->pclGetRessources());
  CTenu<IRessourcesAgendaHote> clRessources(pclModele->pclGetRessources());
  if (clRessourcesSource.p != nullptr && clRessources.p != nullptr && clRessources.p->nGetVersion() >= 4)
    for (int i = 0; i < clRessourcesSource.p->nGetNombre(); ++i)
      clRessources.p->SetRessource(i, clRessourcesSource.p->pszGetRessource(i));
  const int n = clSource.p->nGetNbRendezVous();
  for (int i = 0; i < n; ++i) {
    STRendezVousHote st{};
    if (!clSource.p->bGetRendezVous(i, &st)) continue;
    // Unlike the record loader, this tests the appointment before adding it: the structure read
    // from the control already says whether it repeats.
    if (__bCopieRetenue(st, i)) pclModele->nAjouteRendezVous(st);
  }
  if (clControle.p->bEstAffiche()) __CopieAffichage(clControle.p, clSource.p, pclModele);
  return eCHARGE;
}

// Decides whether an appointment of the control falls within the report's bounds. A temporary
// appointment object is built to get comparable dates and the recurrence, and it is released on
// return.
bool CSourceEtatAgenda::__bCopieRetenue(const STRendezVousHote& st, int nIndice) {
  CTenu<CRendezVousAgenda> cl(AGENDA_pclCreeRendezVous(st, nIndice));
  if (cl.p->m_stRecurrence.bActive) {
    // A repeating appointment stays if one occurrence at least lies within the bounds. An open
    // side is replaced by a far date, from 1970 to the end of 9999. The occurrences are needed for
    // the count alone, so they are released at once.
    const CDateHeure clDepuis = m_clPremiereDate.bEstRenseigne() ? m_clPremiereDate : CDateHeure(u"197001010000");
    const CDateHeure clJusqua = m_clDerniereDate.bEstRenseigne() ? m_clDerniereDate : CDateHeure(u"999912312359");
    std::vector<CRendezVousAgenda*> tab;
    AGENDA_Occurrences(st, nIndice, clDepuis, clJusqua, tab);
    for (CRendezVousAgenda* pcl : tab) pcl->Release();
    return !tab.empty();
  }
  const CDateHeure& S = cl.p->m_clDebut;
  const CDateHeure& E = cl.p->m_clFin;
  // With a first date of 10:00, an appointment from 9:00 to 10:00 is dropped, while one that both
  // starts and ends at 10:00 is kept. The same rule applies in mirror image at the last date.
  const bool bPonctuel = S.nCompare(E) == 0;
  // an appointment that ends at the first date, or starts at the last, is outside, unless it
  // is a single instant
  if (m_clPremiereDate.bEstRenseigne()) {
    const int c = m_clPremiereDate.nCompare(E);
    if (c > 0 || (c == 0 && !bPonctuel)) return false;
  }
  if (m_clDerniereDate.bEstRenseigne()) {
    const int c = m_clDerniereDate.nCompare(S);
    if (c < 0 || (c == 0 && !bPonctuel)) return false;
  }
  return true;
}

// Carries over how the control is displayed: hours, view, durations, resource orientation, fonts
// and colours. The all-day band is converted from pixels, so 48 becomes 48 x 25400 / 96 = 12700
// thousandths of a millimetre.
void CSourceEtatAgenda::__CopieAffichage(IControleAgendaHote* pclControle, IModeleAgendaHote* pclSource,
                                         IModeleAgendaHote* pclModele) {
  if (pclControle->nGetGenre() == IControleAgendaHote::GENRE_PLANNING) m_pclInfoData->SetParametre13(8);
  CopiePlageHoraire(pclSource, pclModele);
  pclModele->SetVue(pclSource->nGetVue());
  for (int nGenre : {0, 2, 3}) pclModele->SetDuree(nGenre, pclSource->nGetDuree(nGenre));
  pclModele->nEcritReglage(0, pclSource->nLitReglage(0, 0));
  CTenu<IRessourcesAgendaHote> clRessourcesSource(pclSource->pclGetRessources());
  CTenu<IRessourcesAgendaHote> clRessources(pclModele->pclGetRessources());
  if (clRessourcesSource.p != nullptr && clRessources.p != nullptr)
    clRessources.p->SetOrientation(clRessourcesSource.p->nGetOrientation());
  // the all-day band's height, pixels at 96 dpi to thousandths of a millimetre
  m_pclInfoData->SetParametre22(static_cast<uint32_t>(MulDiv(pclControle->nGetHauteurJourneeEntiere(), 25400, 96)));
  CTenu<IStyleAgendaEtat> clStyle(m_pclInfoData->pclGetStyle());
  if (clStyle.p == nullptr) return;
  STApparenceAgendaHote st{};
  // Marks the colours as not given before asking the control. Left at zero, a colour the control
  // does not fill in would be taken for black and would overwrite the style's own.
  for (uint32_t& n : st.anCouleurs) n = STApparenceAgendaHote::COULEUR_NON_DONNEE;
  st.nCouleurRessources = st.nCouleurFondRessources = st.nCouleurRendezVous = STApparenceAgendaHote::COULEUR_NON_DONNEE;
  pclControle->GetApparence(&st);
  // Resource font and background are taken from a planning only; the appointment font and the
  // first general colour apply to both kinds.
  if (pclControle->nGetGenre() == IControleAgendaHote::GENRE_PLANNING) {
    SetPoliceDonnee(clStyle.p, 0, st.lfRessources, st.nCouleurRessources);
    SetCouleurDonnee(clStyle.p, 1, st.nCouleurFondRessources);
  }
  SetPoliceDonnee(clStyle.p, 2, st.lfRendezVous, st.nCouleurRendezVous);
  SetCouleurDonnee(clStyle.p, 0, st.anCouleurs[0]);
}

// Reads the appointment back from the model, because that is where its repetition is known. A
// plain one must end after the first date and start before the last; touching a bound is not
// enough, even for a single instant.
bool CSourceEtatAgenda::__bDansBornes(IModeleAgendaHote* pclModele, int nIndice, const CDateHeure& clDebut,
                                      const CDateHeure& clFin) {
  STRendezVousHote st{};
  if (!pclModele->bGetRendezVous(nIndice, &st)) return false;
  if (!st.bRecurrent) {
    if (m_clPremiereDate.bEstRenseigne() && m_clPremiereDate.nCompare(clFin) >= 0) return false;
    return !(m_clDerniereDate.bEstRenseigne() && m_clDerniereDate.nCompare(clDebut) <= 0);
  }
  const CDateHeure clDepuis = m_clPremiereDate.bEstRenseigne() ? m_clPremiereDate : CDateHeure(u"197001010000");
  const CDateHeure clJusqua = m_clDerniereDate.bEstRenseigne() ? m_clDerniereDate : CDateHeure(u"999912312359");
  std::vector<CRendezVousAgenda*> tab;
  AGENDA_Occurrences(st, nIndice, clDepuis, clJusqua, tab);
  for (CRendezVousAgenda* pcl : tab) pcl->Release();
  return !tab.empty();
}

// Works out the span to print and how many periods it takes. With no appointment and at least one
// bound missing there is no span: the count stays 0 and the opening still succeeds.
BOOL CSourceEtatAgenda::__bCompteperiodes(IModeleAgendaHote* pclModele) {
  pclModele->Trie();
  m_nNbPeriodes = 0;
  const int n = pclModele->nGetNbRendezVous();
  if (n == 0 && !(m_clPremiereDate.bEstRenseigne() && m_clDerniereDate.bEstRenseigne())) return TRUE;
  // A bound that is given wins; a missing one is widened by the loop. Appointments of 10 to 12
  // March and 5 to 6 March, without bounds, give a span from 5 to 12 March.
  CDateHeure clDebut = m_clPremiereDate, clFin = m_clDerniereDate;
  // without bounds, from the first appointment's start to the latest end
  for (int i = 0; i < n; ++i) {
    STRendezVousHote st{};
    if (!pclModele->bGetRendezVous(i, &st)) return FALSE;
    CRendezVousAgenda* pcl = AGENDA_pclCreeRendezVous(st, i);
    if (!m_clPremiereDate.bEstRenseigne() && (clDebut.bEstVide() || pcl->m_clDebut.nCompare(clDebut) < 0)) clDebut = pcl->m_clDebut;
    if (!m_clDerniereDate.bEstRenseigne() && (clFin.bEstVide() || pcl->m_clFin.nCompare(clFin) > 0)) clFin = pcl->m_clFin;
    pcl->Release();
  }
  // The model is placed on the start of the span, which is the period bLitPremier begins with.
  pclModele->SetDateCourante(AGENDA_stVersHote(clDebut));
  const int nPlafond = nPeriodesMax();
  m_nNbPeriodes = m_pclInfoData->nCalculeNbIntervalles(clDebut, clFin, nPlafond);
  if (m_nNbPeriodes > nPlafond) {
    // appointments centuries apart would lay a page per period of the whole span
    m_nNbPeriodes = 0;
    // Past the ceiling the count is cleared, the error names the report and the limit, and the
    // print is stopped, so no partial agenda is laid out.
    m_pclEtat->pclGetErreur()->SetErreur(&gstModuleDef, ERR_PERIODES_AGENDA, m_pclEtat->pszGetNom(), nPlafond);
    m_pclEtat->ArreteImpression();
    return FALSE;
  }
  return TRUE;
}

// Loads the agenda and prepares the periods; it must succeed before the reading methods mean
// anything. The agenda information is fetched on the first opening, kept for later ones and
// released by the destructor.
BOOL CSourceEtatAgenda::bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) {
  if (m_pclInfoData == nullptr) m_pclInfoData = m_pclEtat->pclGetInfoDataAgenda();
  // a report without an agenda or planning field has nothing to load its appointments into
  if (m_pclInfoData == nullptr) return FALSE;
  IModeleAgendaHote* pclModele = m_pclInfoData->pclGetChamp();
  if (pclModele == nullptr) return FALSE;
  // The bounds come first: when they are unreadable, the wrapped source is not opened at all.
  BOOL bOk = __bLitBornes() && m_pclSource->bOuvre(nOptionA, nOptionB);
  if (bOk) {
    // Emptied at each opening, otherwise a second one would add the same appointments again.
    pclModele->Vide();
    eCHARGEMENT eCharge = eCHARGE;
    switch (m_pclEtat->nGetTypeSource()) {
      case 0: break;  // no source: nothing to read
      case SOURCE_CONTROLE: eCharge = __eChargeControle(pclModele); break;
      default: eCharge = __eChargeEnregistrements(pclModele);
    }
    // a stop of the filter keeps what was loaded and opens without periods
    if (eCharge == eECHEC) bOk = FALSE;
    else if (eCharge == eCHARGE) bOk = __bCompteperiodes(pclModele);
    else m_nNbPeriodes = 0;
  }
  // Reads the model's hours and sets them again as "HHMM" texts, which brings them to whole
  // minutes.
  if (bOk) CopiePlageHoraire(pclModele, pclModele);
  pclModele->Release();
  return bOk;
}

// Goes back to period 0. There is something to print when the model holds an appointment, or when
// both bounds are given, in which case an empty agenda is laid out for the span.
BOOL CSourceEtatAgenda::bLitPremier() {
  m_nPeriode = 0;
  if (m_pclInfoData == nullptr) return FALSE;
  IModeleAgendaHote* pclModele = m_pclInfoData->pclGetChamp();
  const int n = pclModele != nullptr ? pclModele->nGetNbRendezVous() : 0;
  if (pclModele) pclModele->Release();
  return n > 0 || (m_clPremiereDate.bEstRenseigne() && m_clDerniereDate.bEstRenseigne());
}

// With 3 periods the index goes 0, 1, 2; the next call returns FALSE and stays on 2. The step
// argument is ignored.
BOOL CSourceEtatAgenda::bLitSuivant(uintptr_t) {
  if (m_nPeriode + 1 >= m_nNbPeriodes) return FALSE;
  ++m_nPeriode;
  return TRUE;
}

BOOL CSourceEtatAgenda::bLitPrecedent() {
  if (m_nPeriode == 0) return FALSE;
  --m_nPeriode;
  return TRUE;
}

// Holds the wrapped position while the new object is built, then drops that hold, which leaves the
// one the new position took for itself. A null wrapped position is passed through.
ISourcePosition* CSourceEtatAgenda::pclSauvePosition() {
  ISourcePosition* pclEnveloppee = m_pclSource->pclSauvePosition();
  if (pclEnveloppee) pclEnveloppee->AddRef();
  auto* pcl = new CSourcePositionEtatAgenda(m_nPeriode, pclEnveloppee);
  if (pclEnveloppee) pclEnveloppee->Release();
  return pcl;
}

BOOL CSourceEtatAgenda::bRestaurePosition(ISourcePosition* pclPosition) {
  // A null position, or one made by another kind of source, is refused before anything changes.
  auto* pcl = dynamic_cast<CSourcePositionEtatAgenda*>(pclPosition);
  if (pcl == nullptr) return FALSE;
  const BOOL b = m_pclSource->bRestaurePosition(pcl->pclGetPositionEnveloppee());
  // The period is restored even when the wrapped source could not go back; the result then reports
  // that source's failure.
  m_nPeriode = pcl->nGetPeriode();
  return b;
}

void CSourceEtatAgenda::MemorisePosition() {
  // The new position is taken and held before the old one is released, and the destructor releases
  // whichever was memorised last.
  ISourcePosition* pcl = pclSauvePosition();
  if (pcl) pcl->AddRef();
  if (m_pclPositionMemorisee) m_pclPositionMemorisee->Release();
  m_pclPositionMemorisee = pcl;
}
