/*
 * Passes reads and a few writes straight through to the report's blocks and fields, keeping no
 * state of its own. The block accessors accept a null block, while the field accessors need a real
 * field. The private counting functions serve the PourChaqueChamp loop, which supplies them with
 * indexes in range.
 */
#include "report/printing/driver/CLecteurEtat.h"

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"

CBlocExe* CLecteurEtat::pclBlocParType(const CEtatExe& clEtat, int nType) { return clEtat.pclGetBlocParType(nType); }
int CLecteurEtat::nVisibilite(const CBlocExe* pclBloc) { return pclBloc != nullptr ? pclBloc->bEstVisible() : 0; }
void CLecteurEtat::SetVisibilite(CBlocExe* pclBloc, int nVisibilite) {
  if (pclBloc != nullptr) pclBloc->SetVisible(nVisibilite);
}
// A missing block has height 0, so callers can add it without a test; a block from 2 to 5 gives 3.
double CLecteurEtat::dHauteur(const CBlocExe* pclBloc) {
  return pclBloc != nullptr ? pclBloc->rectGet().dBas - pclBloc->rectGet().dHaut : 0.0;
}
// Returns a reference into the field itself, valid only while the field lives.
const LOGFONTW& CLecteurEtat::lfPolice(const CChampExe* pclChamp) { return pclChamp->m_stPolice; }
COLORREF CLecteurEtat::nCouleurPolice(const CChampExe* pclChamp) { return pclChamp->m_nCouleur; }
uint32_t CLecteurEtat::nExtraPolice(const CChampExe* pclChamp) { return pclChamp->m_nStylePolice; }
int CLecteurEtat::nIdPolice(const CChampExe* pclChamp) { return pclChamp->m_nIdPolice; }
void CLecteurEtat::SetIdPolice(CChampExe* pclChamp, int nId) { pclChamp->m_nIdPolice = nId; }
const WCHAR* CLecteurEtat::pszNom(const CChampExe* pclChamp) { return pclChamp->sGetNom().pszGetTexte(); }
int CLecteurEtat::nNbBlocs(const CEtatExe& clEtat) { return clEtat.nGetNbBlocs(); }
int CLecteurEtat::nNbChamps(const CEtatExe& clEtat, int nBloc) { return clEtat.pclGetBloc(nBloc)->nGetNbChamps(); }
CChampExe* CLecteurEtat::pclChamp(const CEtatExe& clEtat, int nBloc, int nChamp) {
  return clEtat.pclGetBloc(nBloc)->pclGetChamp(nChamp);
}
