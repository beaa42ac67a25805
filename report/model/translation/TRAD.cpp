/*
 * Loads a serialized report definition, then either copies its texts into a tree of records or
 * writes such a tree back and saves the result. Both directions go through pclCharge and work on a
 * temporary report that they release before returning. Extraction follows the order of blocks and
 * fields, while replacement ignores that order and looks each field up by name in the whole
 * report. The element type of the field decides which members of a record are used, so
 * pclExtraitChamp and RemplaceChamp have to stay in step.
 */
#include "report/model/translation/TRAD.h"

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/translation/CEtatRessourcesML.h"

namespace {

// The loaded report with one reference, or null: the loader's error is not the host's concern.
CEtatExe* pclCharge(const void* pOctets, uint32_t nOctets, uint32_t nOptionChargement) {
  // A null pointer is refused only when a size comes with it; null with zero bytes goes on to the
  // loader, which then decides.
  if (pOctets == nullptr && nOctets != 0) return nullptr;
  CZVBuffer clBuffer(1, 0, 64);
  if (!clBuffer.EcritEncode(pOctets, nOctets)) return nullptr;
  // Bytes that still await decoding must be decoded before the loader reads them; a failure here
  // ends the load.
  if (clBuffer.bDecodeEnAttente() && !clBuffer.bDecodeOuStocke()) return nullptr;
  clBuffer.SeekLecture(0, 0);
  _CXErrorModule9 clErreur;
  auto* pclEtat = new CEtatExe;
  if (!pclEtat->bCharge(&clBuffer, nullptr, nOptionChargement, &clErreur)) {
    // A failed load still leaves the reference taken by new, so it is released here and the caller
    // has nothing to free.
    pclEtat->Release();
    return nullptr;
  }
  return pclEtat;
}

bool bGenreTraduit(uint32_t nGenre) { return nGenre >= 17 && nGenre <= 19; }

// Label, link and the predefined kinds that show a text.
bool bPorteTexte(uint16_t nType, uint32_t nGenre) {
  return nType == eCHAMP_LIBELLE || nType == eCHAMP_LIEN || (nType == eCHAMP_PREDEFINI && bGenreTraduit(nGenre));
}

// Every field gets a record, even one whose type carries no text; such a record holds just the
// name and the type.
CChampRessourcesML* pclExtraitChamp(CChampExe* pclChamp) {
  auto* pcl = new CChampRessourcesML;
  const uint16_t nType = pclChamp->nGetTypeElementCode();
  pcl->sNomChamp.Set(pclChamp->sGetNom().pszGetTexte());
  pcl->nTypeElement = nType;
  if (bPorteTexte(nType, pclChamp->m_nTypeCalcul)) {
    pcl->sTexte.Set(pclChamp->pszGetTexteCourant());
    // The kind is recorded for predefined fields only, because RemplaceChamp tests it and writes
    // it back.
    if (nType == eCHAMP_PREDEFINI) pcl->nGenrePredefini = pclChamp->m_nTypeCalcul;
  } else if (nType == eCHAMP_RTF) {
    pcl->sTexteRTF = pclChamp->sGetContenu();
  } else if (nType == eCHAMP_SAISIE) {
    pcl->sTexte.Set(pclChamp->pszGetTexteCourant());
    pcl->sLibelle = pclChamp->m_sSaisieTexte;
  }
  return pcl;
}

void RemplaceChamp(CChampExe* pclChamp, const CChampRessourcesML& clTextes) {
  const uint16_t nType = pclChamp->nGetTypeElementCode();
  // For a predefined field the kind tested is the record's, not the field's. A record left at kind
  // 0 changes nothing, while one with kind 18 sets both the text and the kind of the field. The
  // cast turns a negative kind into a large number, which is outside 17 to 19 as well.
  if (nType == eCHAMP_LIBELLE || nType == eCHAMP_LIEN ||
      (nType == eCHAMP_PREDEFINI && bGenreTraduit(static_cast<uint32_t>(clTextes.nGenrePredefini)))) {
    pclChamp->OublieTexteDiffere();
    pclChamp->m_sTexteChamp = clTextes.sTexte;
    if (nType == eCHAMP_PREDEFINI) pclChamp->m_nTypeCalcul = static_cast<uint16_t>(clTextes.nGenrePredefini);
  } else if (nType == eCHAMP_RTF) {
    // the record belongs to the host: decode a copy of its bytes
    const CZVBuffer& clSource = clTextes.clBufferRTF;
    CZVBuffer clRTF(1, 0, 64);
    clRTF.EcritEncode(clSource.pGetDonnees(), clSource.nGetTaille());
    if (clRTF.bDecodeEnAttente()) clRTF.Decode();
    CXYString<char> sRTF;
    sRTF.nSetOctets(clRTF.pGetDonnees(), clRTF.nGetTaille(), 0);
    pclChamp->SetContenu(sRTF);
  } else if (nType == eCHAMP_SAISIE) {
    pclChamp->OublieTexteDiffere();
    pclChamp->m_sTexteChamp = clTextes.sTexte;
    pclChamp->m_sSaisieTexte = clTextes.sLibelle;
    // The limit applies to m_sSaisieTexte alone, and a maximum of 0 or less means no limit. With a
    // maximum of 10, a text of 14 is cut at 10 and one of 8 is kept.
    if (pclChamp->m_nLongueurMax > 0 && pclChamp->m_sSaisieTexte.nLongueur() > pclChamp->m_nLongueurMax)
      pclChamp->m_sSaisieTexte.Tronque(pclChamp->m_nLongueurMax);
  }
}

}  // namespace

CEtatRessourcesML* TRAD_pclExtraitTextes(const void* pOctets, uint32_t nOctets, uint32_t nOptionChargement) {
  CEtatExe* pclEtat = pclCharge(pOctets, nOctets, nOptionChargement);
  if (pclEtat == nullptr) return nullptr;
  auto* pclTextes = new CEtatRessourcesML;
  pclTextes->sNomEtat.Set(pclEtat->sGetNom().pszGetTexte());
  pclTextes->sTexteEtat1 = pclEtat->sTexteB;
  pclTextes->sTexteEtat2 = pclEtat->sTexteC;
  for (int b = 0; b < pclEtat->nGetNbBlocs(); ++b) {
    CBlocExe* pclBloc = pclEtat->pclGetBloc(b);
    auto* pclTextesBloc = new CBlocRessourcesML;
    pclTextesBloc->sNomBloc.Set(pclBloc->sGetNom().pszGetTexte());
    for (int c = 0; c < pclBloc->nGetNbChamps(); ++c) pclTextesBloc->tabChamps.Ajoute(pclExtraitChamp(pclBloc->pclGetChamp(c)));
    pclTextes->tabBlocs.Ajoute(pclTextesBloc);
  }
  pclEtat->Release();
  return pclTextes;
}

BOOL TRAD_bRemplaceTextes(const void* pOctets, uint32_t nOctets, CSimpleBuffer& clSortie,
                          const CEtatRessourcesML* pclTextes, uint32_t nOptionChargement) {
  if (pclTextes == nullptr) return FALSE;
  CEtatExe* pclEtat = pclCharge(pOctets, nOctets, nOptionChargement);
  if (pclEtat == nullptr) return FALSE;
  pclEtat->sTexteB = pclTextes->sTexteEtat1;
  pclEtat->sTexteC = pclTextes->sTexteEtat2;
  for (int b = 0; b < pclTextes->tabBlocs.nGetNombre(); ++b) {
    const CBlocRessourcesML* pclBloc = pclTextes->tabBlocs[b];
    // The host may leave null entries in either table; they are skipped and the rest is still
    // applied.
    if (pclBloc == nullptr) continue;
    for (int c = 0; c < pclBloc->tabChamps.nGetNombre(); ++c) {
      const CChampRessourcesML* pclChamp = pclBloc->tabChamps[c];
      if (pclChamp == nullptr) continue;
      CChampExe* pclCible = pclEtat->pclChercheChamp(pclChamp->sNomChamp.pszGetTexte());
      // A name that the report does not hold is passed over without failing the call. If two
      // records lead to the same field, the later one is applied last.
      if (pclCible != nullptr) RemplaceChamp(pclCible, *pclChamp);
    }
  }
  // The result is kept in a variable because the report must be saved before its reference is
  // dropped.
  const BOOL bSauve = pclEtat->bSauveDansBuffer(clSortie);
  pclEtat->Release();
  return bSauve;
}
