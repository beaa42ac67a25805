/*
 * Builds counted appointment objects from the host's records and selects those that meet a period.
 * AGENDA_RendezVousPeriode walks the records and passes each to AGENDA_Occurrences, which yields
 * the appointment itself or, for a repeated one, a separate object for each occurrence that meets
 * the period. Such an occurrence holds a reference on the base appointment, which therefore
 * outlives the function that built it.
 */
#include "report/model/agenda/CRendezVousAgenda.h"

#include <string_view>

#include "foundation/dates/CDuree.h"
#include "foundation/dates/DATE.h"
#include "report/model/agenda/AGENDAInstant.h"

namespace {

bool bTexte(const WCHAR* psz) { return psz != nullptr && *psz != 0; }

// An occurrence: the appointment moved to the start, with its own length.
CRendezVousAgenda* pclOccurrence(CRendezVousAgenda& clModele, const CDateHeure& clDebut, int64_t nLongueur,
                                 const STRendezVousHote& st) {
  // Building from the same record brings over the texts and colours; the repetition is then
  // cleared so that the occurrence stands for one date. A base from 09:00 to 10:30 has a length of
  // 5,400,000 ms, so an occurrence starting at 09:00 the next day ends at 10:30 that day.
  CRendezVousAgenda* pcl = AGENDA_pclCreeRendezVous(st, clModele.m_nIndiceHote);
  pcl->m_stRecurrence = STRecurrenceAgenda();
  pcl->m_clDebut = clDebut;
  pcl->m_clFin = clDebut;
  DATE_bAjouteMillisecondes(&pcl->m_clFin.m_stDate, nLongueur);
  pcl->SetReference(&clModele);
  return pcl;
}

bool bRencontre(CRendezVousAgenda& cl, const CDateHeure& clDebut, const CDateHeure& clFin) {
  return cl.bChevauche(clDebut, clFin, 0, nullptr) != 0;
}

}  // namespace

CRendezVousAgenda::~CRendezVousAgenda() {
  if (m_pclReference) m_pclReference->Release();
}

void CRendezVousAgenda::SetReference(CRendezVousAgenda* pcl) {
  // The new reference is taken before the old one is dropped, so setting the same object again
  // cannot delete it.
  if (pcl) pcl->AddRef();
  if (m_pclReference) m_pclReference->Release();
  m_pclReference = pcl;
}

uint32_t CRendezVousAgenda::Release() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

CRendezVousAgenda* AGENDA_pclCreeRendezVous(const STRendezVousHote& st, int nIndice) {
  auto* pcl = new CRendezVousAgenda();
  pcl->m_clDebut = AGENDA_clDepuisHote(st.stDebut);
  pcl->m_clFin = AGENDA_clDepuisHote(st.stFin);
  // an appointment that ends before it starts is shown as starting and ending at its start
  if (pcl->m_clFin.nCompare(pcl->m_clDebut) < 0) pcl->m_clFin = pcl->m_clDebut;
  if (bTexte(st.pszTitre)) pcl->m_sTitre = st.pszTitre;
  if (bTexte(st.pszContenu)) pcl->m_sContenu = st.pszContenu;
  if (bTexte(st.pszCategorie)) pcl->m_sCategorie = st.pszCategorie;
  if (bTexte(st.pszRessource)) pcl->m_sRessource = st.pszRessource;
  if (bTexte(st.pszImage)) pcl->m_sNomImage = st.pszImage;
  // A progress colour of 0 is replaced by the default, whereas nCouleur is taken as it comes, 0
  // included.
  pcl->m_nCouleurAvancement = st.nCouleurAvancement != 0 ? st.nCouleurAvancement : CRendezVousAgenda::COULEUR_DEFAUT;
  pcl->m_nCouleur = st.nCouleur;
  pcl->m_bJourneeEntiere = st.bJourneeEntiere;
  pcl->m_nIndiceHote = nIndice;
  // A kind beyond RECUR_ANNUELLE is not kept as a repetition, so the appointment is handled as a
  // single one.
  if (st.bRecurrent && st.nGenreRecurrence <= RECUR_ANNUELLE) {
    pcl->m_stRecurrence.bActive = 1;
    pcl->m_stRecurrence.nGenre = st.nGenreRecurrence;
    pcl->m_stRecurrence.nNbOccurrences = st.nNbOccurrences;
    pcl->m_stRecurrence.clJusquA = AGENDA_clDepuisHote(st.stJusqua);
    pcl->m_stRecurrence.nModeFin = RECUR_FIN_AUCUNE;
  }
  return pcl;
}

void AGENDA_Occurrences(const STRendezVousHote& st, int nIndice, const CDateHeure& clDebut, const CDateHeure& clFin,
                        std::vector<CRendezVousAgenda*>& tabSortie) {
  CRendezVousAgenda* pcl = AGENDA_pclCreeRendezVous(st, nIndice);
  const STRecurrenceAgenda& stRec = pcl->m_stRecurrence;
  if (!stRec.bActive) {
    if (bRencontre(*pcl, clDebut, clFin)) tabSortie.push_back(pcl);
    else pcl->Release();
    return;
  }
  int64_t nLongueur = 0;
  DATE_bEcartMillisecondes(&pcl->m_clFin.m_stDate, &pcl->m_clDebut.m_stDate, &nLongueur);
  // The count applies only without an end date. With 3 occurrences and no end date, k = 0, 1 and 2
  // are built and the loop stops at k = 3.
  const bool bParNombre = stRec.nNbOccurrences >= 1 && !stRec.clJusquA.bEstRenseigne();
  CDateHeure clOccurrence = pcl->m_clDebut;
  // The walk starts at the appointment's own start, not at clDebut, so occurrences before the
  // period also use up the count and this bound. The bound ends a series that has neither count
  // nor end date.
  for (uint32_t k = 0; k < RECUR_MAX_OCCURRENCES; ++k) {
    if (bParNombre && k >= stRec.nNbOccurrences) break;
    // An occurrence starting exactly at the end date is still kept.
    if (stRec.clJusquA.bEstRenseigne() && clOccurrence.nCompare(stRec.clJusquA) > 0) break;
    if (clOccurrence.nCompare(clFin) > 0) break;
    CRendezVousAgenda* pclOcc = pclOccurrence(*pcl, clOccurrence, nLongueur, st);
    if (bRencontre(*pclOcc, clDebut, clFin)) tabSortie.push_back(pclOcc);
    else pclOcc->Release();
    if (!RECUR_bAvance(&stRec, &clOccurrence)) break;
  }
  // Drops the local reference: the base lives on through the occurrences kept, or is deleted here
  // when there are none. It must come after the loop, since stRec refers into it.
  pcl->Release();
}

void AGENDA_RendezVousPeriode(IModeleAgendaHote* pclModele, const CDateHeure& clDebut, const CDateHeure& clFin,
                              const WCHAR* pszRessource, std::vector<CRendezVousAgenda*>& tabSortie) {
  if (pclModele == nullptr) return;
  const int n = pclModele->nGetNbRendezVous();
  for (int i = 0; i < n; ++i) {
    STRendezVousHote st{};
    if (!pclModele->bGetRendezVous(i, &st)) continue;
    // An empty or null filter lets all records through; otherwise the name must match exactly,
    // case included, and a record without a resource is skipped.
    if (bTexte(pszRessource) && (st.pszRessource == nullptr || std::u16string_view(st.pszRessource) != pszRessource))
      continue;
    AGENDA_Occurrences(st, i, clDebut, clFin, tabSortie);
  }
}
