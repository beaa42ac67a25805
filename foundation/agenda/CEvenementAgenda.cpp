/*
 * Works out when an appointment starts and ends, in layers: GetBornes derives the real bounds,
 * GetBornesAffichage fits them to the grid step, and GetBornesVisibles clips that result to the
 * visible days and hours. The stored start and end are read and left unchanged. pGetDebut, pGetFin
 * and bChevauche share the two computed members, so a pointer returned earlier shows the values of
 * the latest such call. The overlap layout is only stored here, as the caller sets it.
 */
#include "foundation/agenda/CEvenementAgenda.h"

#include "foundation/dates/DATE.h"
#include "foundation/strings/CTString.h"
#include "foundation/text/TXT.h"
#include "foundation/values/TXTDelimite.h"
#include "foundation/recurrence/RECURAgenda.h"

namespace {

constexpr int64_t MS_JOUR = 86400000;
constexpr int64_t MS_DEMI_JOUR = 43200000;
constexpr uint32_t MS_MIDI = 43200000;
constexpr uint32_t MS_FIN_JOURNEE = 86399000;  // 23:59:59.000

void JourneeEntiere(CDateHeure* pclDebut, CDateHeure* pclFin) {
  pclDebut->SetMinuit();
  pclFin->SetFinJournee();
  pclFin->m_nNanosecondes = 0;
}

// The delimited part of a category when it has one, else the whole text.
CTString sPartieCategorie(const WCHAR* pszTexte) {
  CTString s;
  if (!TXT_bExtraitTexteDelimite(pszTexte, &s)) s.Set(pszTexte);
  return s;
}

// A string without a buffer reads as empty text, so callers can look at the first character
// without a null test.
const WCHAR* pszTexte(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : TXT_pszTexteVide; }

// The date of one value with the time of day of another.
void DateAvecHeure(CDateHeure* pclDate, const CDateHeure& clJour, uint32_t nHeure) {
  // Both arguments may be the same object: GetBornesVisibles does this to change the time and keep
  // the day.
  pclDate->m_stDate.SetDate(clJour.m_stDate.dwGetDate());
  pclDate->m_stDate.nMillisecondes = nHeure;
  pclDate->m_nNanosecondes = 0;
}

}  // namespace

void CEvenementAgenda::GetBornes(CDateHeure* pclDebut, CDateHeure* pclFin, ICalculFin* pclCalcul) {
  *pclDebut = m_clDebut;
  *pclFin = m_clFin;
  // A punctual appointment leaves here, so duration, recurrence and all-day have no effect on its
  // real bounds.
  if (m_bPonctuel) {
    *pclFin = *pclDebut;
    return;
  }
  if (pclFin->nCompare(*pclDebut) < 0) *pclFin = *pclDebut;
  if (m_nGenreDuree != DUREE_AUCUNE) {
    // Without a calculator, any duration kind falls back to start plus duration: 5400000 ms from
    // 09:00 ends at 10:30.
    if (m_nGenreDuree == DUREE_FIXE || pclCalcul == nullptr || bFinParDuree(0)) {
      *pclFin = *pclDebut;
      DATE_bAjouteMillisecondes(&pclFin->m_stDate, m_nDuree);
    } else {
      // The calculator gets a pointer to a copy, so it cannot alter the stored duration.
      int64_t nDuree = m_nDuree;
      pclCalcul->bCalculeFin(*pclDebut, &nDuree, m_nGenreDuree, nCategorieNumerique(), pclFin);
    }
    // The minimum end applies only to an end that came from a duration, not to the stored end.
    if (m_clFinMinimale.bEstRenseigne() && pclFin->nCompare(m_clFinMinimale) < 0) *pclFin = m_clFinMinimale;
  }
  const STRecurrenceAgenda* pstRecurrence = m_pstRecurrence;
  if (pstRecurrence != nullptr && pstRecurrence->bActive && pstRecurrence->nGenre == RECUR_PERSONNALISEE &&
      !bOccurrenceResolue(0, pstRecurrence)) {
    CDateHeure clOccurrence;
    // The search starts from the stored start. When it finds nothing, the bounds worked out above
    // stay; otherwise both move to the occurrence and the end is then pushed out by the stored
    // length.
    if (RECUR_bOccurrenceDans(pstRecurrence, m_clDebut, m_clDebut, 0, &clOccurrence)) {
      *pclDebut = clOccurrence;
      *pclFin = clOccurrence;
      __AjusteDuree(pclFin);
    }
  }
  // Comes last, so the whole day is that of the occurrence when a recurrence moved the bounds.
  if (m_bJourneeEntiere) JourneeEntiere(pclDebut, pclFin);
}

CDateHeure* CEvenementAgenda::pGetDebut() {
  // No calculator is passed, so the end kept beside the start may differ from the one pGetFin
  // gives; call pGetFin when the end matters.
  GetBornes(&m_clDebutCalcule, &m_clFinCalculee, nullptr);
  return &m_clDebutCalcule;
}

CDateHeure* CEvenementAgenda::pGetFin(ICalculFin* pclCalcul) {
  GetBornes(&m_clDebutCalcule, &m_clFinCalculee, pclCalcul);
  return &m_clFinCalculee;
}

void CEvenementAgenda::__AjusteDuree(CDateHeure* pclFin) const {
  CDuree clLongueur;
  // When the gap cannot be computed the end is left alone, which after a recurrence means at the
  // occurrence's start.
  if (clLongueur.nEcart(m_clFin, m_clDebut) == DATE_OK) pclFin->bAjouteDuree(clLongueur);
}

void CEvenementAgenda::GetBornesAffichage(CDateHeure* pclDebut, CDateHeure* pclFin, const CDuree& clPas,
                                          ICalculFin* pclCalcul) {
  GetBornes(pclDebut, pclFin, pclCalcul);
  // GetBornes returns early for a punctual appointment, so one that is also all-day gets its full
  // day only here.
  if (m_bJourneeEntiere) {
    JourneeEntiere(pclDebut, pclFin);
    return;
  }
  // With steps of a day or more, an end from noon on counts its whole day, while an earlier end
  // falls back to that day's midnight and leaves the day out.
  if (clPas.m_nMillisecondes >= MS_JOUR) {
    pclDebut->SetMinuit();
    if (pclFin->m_stDate.nMillisecondes >= MS_MIDI) {
      pclFin->SetFinJournee();
      pclFin->m_nNanosecondes = 0;
    } else {
      pclFin->SetMinuit();
    }
  } else if (clPas.m_nMillisecondes == MS_DEMI_JOUR && clPas.m_nNanosecondes == 0) {
    pclDebut->nArrondit(clPas, nullptr);
    // An end in the last second of the day is treated before rounding and a midnight end after it,
    // so these three calls must keep their order.
    if (pclFin->m_stDate.nMillisecondes >= MS_FIN_JOURNEE) pclFin->bFinJourneeVersLendemain();
    pclFin->nArrondit(clPas, nullptr);
    pclFin->bMinuitVersVeille();
  }
  // Gives at least one step to what would be empty: 09:00 to 10:00 on a daily grid has become
  // midnight to midnight and now lasts one day.
  if (pclFin->nCompare(*pclDebut) <= 0) {
    *pclFin = *pclDebut;
    pclFin->bAjouteDuree(clPas);
  }
}

void CEvenementAgenda::GetBornesVisibles(CDateHeure* pclDebut, CDateHeure* pclFin, const CDuree& clPas,
                                         CDateHeure& clPremiereHeure, CDateHeure& clDerniereHeure,
                                         CDateHeure& clPremierJour, CDateHeure& clDernierJour,
                                         ICalculFin* pclCalcul) {
  GetBornesAffichage(pclDebut, pclFin, clPas, pclCalcul);
  // Days are clipped before hours. With hours from 09:00 to 18:00, a start before the first day
  // becomes that day at 00:00, which the hour test below moves to 09:00.
  if (DATE_nCompareTextes(pclDebut->pszGetDate(), clPremierJour.pszGetDate()) < 0)
    DateAvecHeure(pclDebut, clPremierJour, 0);
  if (DATE_nCompareTextes(pclFin->pszGetDate(), clDernierJour.pszGetDate()) > 0)
    DateAvecHeure(pclFin, clDernierJour, MS_FIN_JOURNEE);

  const uint32_t nPremiere = clPremiereHeure.m_stDate.nMillisecondes;
  const uint32_t nDerniere = clDerniereHeure.m_stDate.nMillisecondes;
  auto nCompareHeure = [](CDateHeure& a, CDateHeure& b) {
    return DATE_nCompareTextesN(pszTexte(a.GetHeureMinute()), pszTexte(b.GetHeureMinute()));
  };
  // A start after the last visible hour moves to the next day's first hour, since nothing of it
  // shows on its own day.
  if (nCompareHeure(*pclDebut, clDerniereHeure) > 0) {
    DATE_bAjouteJours(&pclDebut->m_stDate, 1);
    DateAvecHeure(pclDebut, *pclDebut, nPremiere);
  } else if (nCompareHeure(*pclDebut, clPremiereHeure) < 0) {
    DateAvecHeure(pclDebut, *pclDebut, nPremiere);
  }
  if (nCompareHeure(*pclFin, clDerniereHeure) > 0) {
    DateAvecHeure(pclFin, *pclFin, nDerniere);
  } else if (nCompareHeure(*pclFin, clPremiereHeure) < 0) {
    // The mirror case: with the same hours, an end on Tuesday at 08:00 becomes Monday at 18:00.
    DATE_bAjouteJours(&pclFin->m_stDate, -1);
    DateAvecHeure(pclFin, *pclFin, nDerniere);
  }
}

BOOL CEvenementAgenda::bChevauche(const CDateHeure& clDebutPeriode, const CDateHeure& clFinPeriode,
                                  uint32_t nDrapeaux, ICalculFin* pclCalcul) {
  if (clDebutPeriode.bEstVide() || clFinPeriode.bEstVide()) return FALSE;
  if ((nDrapeaux & AGENDA_CHEVAUCHE_DEPUIS_DEBUT) == 0) {
    GetBornes(&m_clDebutCalcule, &m_clFinCalculee, pclCalcul);
    // Touching counts as overlapping: an appointment ending at 10:00 overlaps a period that starts
    // at 10:00.
    return clFinPeriode.nCompare(m_clDebutCalcule) >= 0 && clDebutPeriode.nCompare(m_clFinCalculee) <= 0;
  }
  // The start is the stored one here, so a moved occurrence is not considered. The computed-end
  // flag has an effect only on this path.
  if (clFinPeriode.nCompare(m_clDebut) < 0) return FALSE;
  const CDateHeure& clFin = (nDrapeaux & AGENDA_CHEVAUCHE_FIN_CALCULEE) != 0 ? *pGetFin(pclCalcul) : m_clFin;
  return clDebutPeriode.nCompare(clFin) <= 0;
}

BOOL CEvenementAgenda::nCalculeRecurrence(const CDateHeure& clDepuis, const CDateHeure& clJusqua) {
  if (m_pstRecurrence == nullptr || !m_pstRecurrence->bActive) return FALSE;
  // Local bounds keep the shared computed members untouched; only the start is used, so no
  // calculator is needed.
  CDateHeure clDebut, clFin;
  GetBornes(&clDebut, &clFin, nullptr);
  return RECUR_bOccurrenceAvant(m_pstRecurrence, clDebut, clDepuis, clJusqua);
}

void CEvenementAgenda::RAZSuperposition() {
  m_nRang = 0;
  m_nNbSuperposes = 0;
  m_nEtendue = 1;
  m_nColonne = 0;
}

// Leaves the column as it was, while SetColonneSuperposition leaves rank and extent. Both write
// the count, so the later call decides it.
void CEvenementAgenda::SetSuperposition(int nRang, int nNombre, int nEtendue) {
  m_nRang = nRang;
  m_nNbSuperposes = nNombre;
  m_nEtendue = nEtendue;
}

void CEvenementAgenda::SetColonneSuperposition(int nColonne, int nNombre) {
  m_nColonne = nColonne;
  m_nNbSuperposes = nNombre;
}

BOOL CEvenementAgenda::bCategorieEgale(const WCHAR* pszCategorie) const {
  // Both sides are reduced the same way, and a null argument counts as empty text, so it equals an
  // appointment without category.
  const CTString sMienne = sPartieCategorie(pszTexte(m_sCategorie));
  const CTString sAutre = sPartieCategorie(pszCategorie != nullptr ? pszCategorie : TXT_pszTexteVide);
  // 2: accents ignored as well as case
  return TXT_nCompareSansCasse(sMienne.pszGetTexte(), sAutre.pszGetTexte(), 2) == 0;
}

int CEvenementAgenda::nCategorieNumerique() const {
  const WCHAR* psz = pszTexte(m_sCategorie);
  if (*psz == 0) return 0;
  // Only the first character is tested, so a leading space or minus sign also gives -1, while
  // "12abc" goes on to the number.
  if (*psz < u'0' || *psz > u'9') return -1;
  return DATE_nWtoi(psz);
}
