/*
 * Gives the data sources their shared behaviour: running the report's filter and read processes,
 * filling fields, saving positions and reading items through the database layer. An item name is
 * split and resolved once, then kept in one of two tables; bLitValeurResolue takes that result,
 * gets a description from the layer and reads the value from it. The layer's errors are copied
 * into the report's error object, and some helpers also stop or cancel the print. The tables
 * follow the source's name, so a reference they gave must not be held across a change of that
 * name.
 */
#include "report/sources/framework/CSource.h"

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IRQContexte.h"
#include "report/sources/framework/CSourcePosition.h"
#include "report/model/names/STR.h"
#include "report/sources/framework/RQ.h"
#include "report/sources/framework/SRC.h"

namespace {

// A process's answer as an integer; a value that is not an integer is refused.
bool bEntier(CAny& clResultat, int* pn) {
  if (VALEUR_bEchec(clResultat.nConvertit(TYPE_I4, 0, 0))) return false;
  // The type is looked at again after the conversion, so that only these three integer types reach
  // nGetEntier.
  const int nType = clResultat.nGetType();
  if (nType != TYPE_I4 && nType != TYPE_UI4 && nType != TYPE_BOOL) return false;
  return clResultat.nGetEntier(pn) < 100;
}

}  // namespace

CSource::CSource(IEtatSource* pclEtat, IRQContexte* pclContexte) : m_pclContexte(pclContexte), m_pclEtat(pclEtat) {}

CSource::~CSource() {
  if (m_pclPositionMemorisee != nullptr) m_pclPositionMemorisee->Release();
}

uint32_t CSource::AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t CSource::Release() {
  // fetch_sub gives the count before the subtraction, so 1 means the last reference has gone. The
  // acquire-release order lets the deleting thread see what the others wrote before their own
  // Release.
  const uint32_t n = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (n == 1) delete this;
  return n - 1;
}

const WCHAR* CSource::pszGetNom() { return m_sNom.pGetBuffer() != nullptr ? m_sNom.pGetBuffer() : u""; }

// Gives 2 when the print is already cancelled or the process fails, the failure also ending the
// print. A process that answers nothing gives 1, and an integer answer is passed on as it stands.
int CSource::nExecuteFiltre(CObjetAPCodeETA* pclObjet) {
  if (m_pclEtat->bImpressionAnnulee()) return 2;
  CAny clResultat;
  if (!m_pclEtat->bExecuteFiltre(pclObjet, &clResultat)) {
    m_pclEtat->TermineImpression();
    return 2;
  }
  if (clResultat.nGetType() == TYPE_VIDE) return 1;
  int n = 0;
  return bEntier(clResultat, &n) ? n : 0;  // an answer that is no number skips the record
}

// Works as nExecuteFiltre does, except that a cancelled print or a failed process gives 0. The
// integer answer is passed on unchanged, not reduced to true or false.
int CSource::bExecuteLecture() {
  if (m_pclEtat->bImpressionAnnulee()) return 0;
  CAny clResultat;
  if (!m_pclEtat->bExecuteLecture(&clResultat)) {
    m_pclEtat->TermineImpression();
    return 0;
  }
  if (clResultat.nGetType() == TYPE_VIDE) return 1;
  int n = 0;
  return bEntier(clResultat, &n) ? n : 0;  // an answer that is no number stops
}

BOOL CSource::bRemplitChamp(CChampExe* pclChamp) {
  const WCHAR* pszRubrique = m_pclEtat->pszGetRubriqueChamp(pclChamp);
  if (pszRubrique == nullptr) return FALSE;
  STOptionsLecture stOptions;
  stOptions.nOptions = m_pclEtat->bValeurBrute(pclChamp) ? uint32_t(LECTURE_VALEUR_BRUTE) : 0u;
  CAny clValeur;
  bool bLu = false;
  const int nType = m_pclEtat->nGetTypeElementChamp(pclChamp);
  if (nType == 18 || nType == 23) {  // image fields read their memo through the layer first
    stOptions.nOptions |= LECTURE_IMAGE;
    CXYString<WCHAR> clNom(pszRubrique);
    bLu = bLitRubriqueLiee(clNom, &clValeur, 0);
  }
  if (!bLu) bLitRubrique(pszRubrique, &clValeur, &stOptions);
  // The field is set whether or not the read worked, and the result follows the value's type
  // rather than the read's own answer: an item read as empty also gives FALSE.
  m_pclEtat->SetValeurChamp(pclChamp, clValeur);
  return clValeur.nGetType() != TYPE_VIDE;
}

BOOL CSource::bEvalueNom(const CXYString<WCHAR>& clNom, CAny* pclValeur) {
  return m_pclEtat->bEvalueNom(clNom.pGetBuffer() != nullptr ? clNom.pGetBuffer() : u"", pclValeur);
}

BOOL CSource::bLitRubriqueChaine(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) {
  STOptionsLecture stOptions;
  // A non-zero supplement sets LECTURE_RESTAURE and travels with it; zero leaves the default
  // options.
  if (nSupplement != 0) stOptions = {LECTURE_RESTAURE, nSupplement};
  return bLitRubrique(clNom.pGetBuffer() != nullptr ? clNom.pGetBuffer() : u"", pclValeur, &stOptions);
}

// --- positions -----------------------------------------------------------------------------------------

ISourcePosition* CSource::pclSauvePosition() {
  if (m_pclContexte == nullptr) return nullptr;
  int nId = -1;
  if (!m_pclContexte->bSauveIdPosition(&nId, pszGetNom(), nullptr)) return nullptr;
  auto* pcl = new (std::nothrow) CSourcePositionFichier(m_pclContexte);
  if (pcl == nullptr) {
    // No object owns the saved id yet, so it is freed by hand; after SetId the position's
    // destructor does it.
    m_pclContexte->LiberePosition(nId);
    return nullptr;
  }
  pcl->SetId(nId);
  return pcl;
}

BOOL CSource::bRestaurePosition(ISourcePosition* pclPosition) {
  if (pclPosition == nullptr) return TRUE;
  // only a position of the layer can be restored here
  auto* pcl = dynamic_cast<CSourcePositionFichier*>(pclPosition);
  if (pcl == nullptr || pcl->pclGetContexte() == nullptr) return FALSE;
  // The id was saved in the context the position holds, so that context restores it, not
  // m_pclContexte.
  return pcl->pclGetContexte()->bRestaureIdPosition(pcl->nGetId(), IRQContexte::eRESTAURE_SOURCE);
}

void CSource::MemorisePosition() {
  if (m_pclPositionMemorisee != nullptr) m_pclPositionMemorisee->Release();
  // The previous position is already released here: when the save fails none is memorised, and
  // pclGetPositionMemorisee tries again at its next call.
  m_pclPositionMemorisee = pclSauvePosition();
  if (m_pclPositionMemorisee != nullptr) m_pclPositionMemorisee->AddRef();
}

ISourcePosition* CSource::pclGetPositionMemorisee() {
  if (m_pclPositionMemorisee == nullptr) MemorisePosition();
  // Lent without a reference of its own, and null when the save failed; the next MemorisePosition
  // may end its life.
  return m_pclPositionMemorisee;
}

void CSource::MemoriseValeursChamps(ISourcePosition* pclPosition) {
  if (pclPosition == nullptr) pclPosition = m_pclPositionMemorisee;
  if (pclPosition == nullptr) return;
  CHashTableBounce* pclTable = pclPosition->pclGetTableValeurs();
  // a plain text-file report keeps every field of its body blocks
  const bool bLarge = m_pclEtat->nGetTypeSource() == 6 && !m_pclEtat->bTexteAutoDecrit();
  for (int b = 0; b < m_pclEtat->nGetNbBlocs(); ++b) {
    const int nTypeBloc = m_pclEtat->nGetTypeBloc(b);
    const bool bBlocLarge = bLarge && nTypeBloc >= 3 && nTypeBloc <= 8;
    for (int c = 0; c < m_pclEtat->nGetNbChamps(b); ++c) {
      CChampExe* pclChamp = m_pclEtat->pclGetChamp(b, c);
      if (pclChamp == nullptr || (!bBlocLarge && !m_pclEtat->bGardeAvecPosition(pclChamp))) continue;
      // Entries are keyed by field name, so saving again at the same position overwrites the
      // earlier value instead of adding an entry.
      STValeurPosition* pst = CSourcePosition::pstEntree(pclTable, m_pclEtat->pszGetNomChamp(pclChamp), true);
      const CAny* pclValeur = m_pclEtat->pclGetValeurChamp(pclChamp);
      if (pst != nullptr && pclValeur != nullptr) pst->clValeur = *pclValeur;
    }
  }
}

// --- items -----------------------------------------------------------------------------------------------

const CSource::STPremierePartie& CSource::stPremierePartie(const WCHAR* pszNom) {
  if (const STPremierePartie* pst = m_clPremieresParties.pstTrouveTexte(pszNom, pszGetNom())) return *pst;
  const std::u16string_view sNom = CNomsResolus<STPremierePartie>::sVue(pszNom);
  STPremierePartie st;
  st.sNom.Set(pszNom);
  // With a source named CLIENT, "NOM" becomes "CLIENT.NOM", while "COMMANDE.NOM" already has its
  // file and is left alone.
  if (st.sNom.nChercheCaractere(u'.', 0) < 0) {
    CTString clComplet;
    clComplet.SetConcatene(pszGetNom(), u".", pszNom);
    st.sNom = clComplet;
  }
  CTString clPartie;
  SRC_bPartie(st.sNom.pszGetTexte(), 0, clPartie);
  SRC_DecoupePartie(clPartie, st.st);
  // Asked only after the split above, since clPartie is used again as the output; just the answer
  // is kept, to tell that links follow.
  st.bLiens = SRC_bPartie(st.sNom.pszGetTexte(), 1, clPartie);
  ResoutRubrique(st.st.sFichier.pszGetTexte(), st.st.sRubrique.pszGetTexte(), st.stRubrique);
  if (const STPremierePartie* pst = m_clPremieresParties.pstGarde(sNom, st)) return *pst;
  // With 1024 names kept, a new one is left in st and moves to this single member. The reference
  // given then holds only until the next name that finds the table full.
  m_stPartieLocale = std::move(st);
  return m_stPartieLocale;
}

const CSource::STRubrique& CSource::stRubrique(const WCHAR* pszFichier, const WCHAR* pszRubrique, STRubrique& stLocal) {
  // the key's room is kept from one read to the next
  std::u16string& sCle = m_sCleRubrique;
  sCle.assign(CNomsResolus<STRubrique>::sVue(pszFichier));
  // Without a separator, file "AB" with item "C" and file "A" with item "BC" would share the key
  // "ABC" and each other's answer.
  sCle += u'\0';  // no file name holds it
  sCle += CNomsResolus<STRubrique>::sVue(pszRubrique);
  if (const STRubrique* pst = m_clRubriques.pstTrouve(sCle, pszGetNom())) return *pst;
  ResoutRubrique(pszFichier, pszRubrique, stLocal);
  if (const STRubrique* pst = m_clRubriques.pstGarde(sCle, stLocal)) return *pst;
  // The caller's own object is given back here, so stLocal must outlive the use of the result.
  return stLocal;
}

void CSource::ResoutRubrique(const WCHAR* pszFichier, const WCHAR* pszRubrique, STRubrique& st) {
  st.sRubrique.Set(pszRubrique);
  // The "[n]" is taken off st.sRubrique in place and its index goes to nIndice. A false answer is
  // kept too, and makes bLitValeurResolue refuse the item without asking the layer.
  st.bValide = SRC_nLitIndiceRubrique(st.sRubrique, &st.nIndice) != FALSE;
  st.bFichierSource = STR_bEgalSansBlancs(CXYStringW(pszFichier), pszGetNom());
}

BOOL CSource::bLitValeurRubriqueIndicee(const WCHAR* pszFichier, const WCHAR* pszRubrique, CAny* pclValeur) {
  STRubrique stLocal;
  return bLitValeurResolue(pszFichier, stRubrique(pszFichier, pszRubrique, stLocal), pclValeur);
}

BOOL CSource::bLitValeurPremierePartie(const STPremierePartie& stPartie, CAny* pclValeur) {
  return bLitValeurResolue(stPartie.st.sFichier.pszGetTexte(), stPartie.stRubrique, pclValeur);
}

BOOL CSource::bLitValeurResolue(const WCHAR* pszFichier, const STRubrique& stNom, CAny* pclValeur) {
  if (!stNom.bValide || m_pclContexte == nullptr) return FALSE;
  const WCHAR* pszItem = stNom.sRubrique.pszGetTexte();
  // the source's own file without a current record reads through the source's access name; the
  // record number is asked only of a source that has another name
  const WCHAR* pszAutre = stNom.bFichierSource ? pszGetNomAcces(pszFichier) : pszFichier;
  // read through the file's own name, a description given says the item exists: whether it does
  // is asked only when none is given
  IRQDescriptionRubrique* pclDescription =
      pszAutre == pszFichier ? m_pclContexte->pclGetDescriptionRubrique(pszFichier, pszItem) : nullptr;
  if (pclDescription == nullptr) {
    if (!m_pclContexte->bRubriqueExiste(pszFichier, pszItem)) {
      // an item the report reads from its own data file that the file lacks: the report cannot be
      // printed from this file, rather than with empty values
      if (!stNom.bFichierSource) return FALSE;
      // bEchecLecture goes by the layer's current error level, so the description is asked for
      // just before it; should one come back, it is freed unused.
      if (IRQDescriptionRubrique* pcl = m_pclContexte->pclGetDescriptionRubrique(pszFichier, pszItem)) pcl->Libere();
      return bEchecLecture();
    }
    const WCHAR* pszAcces = pszFichier;
    if (pszAutre != pszFichier) {
      // The number stays at -1 when there is no current record, and the access name is then used;
      // with record 12 current, the item is read through pszFichier.
      int64_t nNumero = -1;
      m_pclContexte->nGetNumeroEnregistrement(&nNumero, pszFichier);
      if (nNumero == -1) pszAcces = pszAutre;
    }
    pclDescription = m_pclContexte->pclGetDescriptionRubrique(pszAcces, pszItem);
    if (pclDescription == nullptr) {
      RQ_CopieErreur(m_pclContexte, pclGetErreur());
      return FALSE;
    }
  }
  const BOOL b = SRC_bLitValeurRubrique(m_pclEtat->bImagesEnBinaire() ? 1 : 0, pclDescription, pclValeur,
                                        stNom.nIndice, pclGetErreur());
  if (!b) RQ_CopieErreur(m_pclContexte, pclGetErreur());
  // The description is freed whether or not the read worked, which is why the result waits in b.
  pclDescription->Libere();
  return b;
}

void CSource::RemonteErreurRQ() {
  if (RQ_nNiveauErreur(m_pclContexte) == ERR_NIVEAU_AUCUNE) return;
  RQ_CopieErreur(m_pclContexte, pclGetErreur(), ERR_NIVEAU_ERREUR);
  m_pclEtat->ArreteImpression();
}

// The answer is FALSE even when the layer has no error, so that callers can return it directly; in
// that case nothing is reported and the print goes on.
BOOL CSource::bEchecLecture() {
  if (RQ_nNiveauErreur(m_pclContexte) == ERR_NIVEAU_AUCUNE) return FALSE;
  RQ_CopieErreur(m_pclContexte, pclGetErreur(), ERR_NIVEAU_ERREUR);
  // The layer's reason has to be in the error object before this call, which puts the report's own
  // error above it.
  RQ_ErreurAvecRaison(pclGetErreur(), ERR_LECTURE_SOURCE, m_pclEtat->pszGetNom());
  m_pclEtat->AnnuleImpression();
  return FALSE;
}

void CSource::CopieErreurRQ() {
  if (RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) RQ_CopieErreur(m_pclContexte, pclGetErreur());
}

bool CSource::bLectureVide(const WCHAR* pszNom) {
  if (m_pclContexte == nullptr || RQ_nNiveauErreur(m_pclContexte) != ERR_NIVEAU_AUCUNE) return false;
  int nHors = 0;
  // When bHorsFichier itself fails the answer is false, so a refusal is not taken for the end of
  // the records.
  return m_pclContexte->bHorsFichier(&nHors, pszNom) && nHors != 0;
}
