/*
 * Reads the items of a data source by name, following links to other files where the name has
 * them. A name is cut into tab parts and each part into dotted names; without links the value
 * comes through the source itself, while each link reads a value, searches it as a key in the
 * linked file and goes on from the record found. The walk therefore moves the current records of
 * the database layer, which the linked reads share, and a restore table can put them back on
 * leaving. Memos take the same walk but end in a stream read.
 */
#include "report/sources/framework/SRC.h"

#include <memory>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/streams/CRQMemoStream.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/win/WinFile.h"
#include "report/model/names/STR.h"
#include "report/sources/framework/CSource.h"
#include "report/sources/framework/CSourcePosition.h"
#include "report/sources/framework/ISourceEtat.h"
#include "report/sources/framework/RQ.h"

namespace {

// The memo load of the stream, through the layer's context.
class CAccesMemoRQ final : public IAccesMemo {
 public:
  // The context is borrowed without a reference, so it must outlive this object and the stream
  // that uses it.
  explicit CAccesMemoRQ(IRQContexte* pclContexte) : m_pclContexte(pclContexte) {}
  int nChargeMemo(const WCHAR* pszNom1, const WCHAR* pszNom2, const void** ppDonnees, uint32_t* pnTaille) override {
    return m_pclContexte->nChargeMemo(pszNom1, pszNom2, ppDonnees, pnTaille);
  }
  int nEnregistreMemo(const WCHAR* pszNom1, const WCHAR* pszNom2, const void* pDonnees, uint32_t nOctets) override {
    return m_pclContexte->nEnregistreMemo(pszNom1, pszNom2, pDonnees, nOctets);
  }

 private:
  IRQContexte* m_pclContexte;
};

}  // namespace

// True is returned only when the layer itself denies the item; a missing argument, a link, a third
// dotted name or a malformed index all give false. With a source named CLIENT, "NOM[2]" asks the
// layer about CLIENT and NOM.
bool SRC_bRubriqueInconnue(ISourceEtat* pclSource, IRQContexte* pclContexte, const WCHAR* pszNom) {
  if (pclSource == nullptr || pclContexte == nullptr || pszNom == nullptr || pszNom[0] == 0) return false;
  CTString sPartie;
  if (!SRC_bPartie(pszNom, 0, sPartie) || SRC_bPartie(pszNom, 1, sPartie)) return false;
  // The test for a second part has just emptied sPartie, so it is filled again from the name.
  sPartie.Set(pszNom);
  STNomRubrique stNom;
  SRC_DecoupePartie(sPartie, stNom);
  if (!stNom.sTroisieme.bEstVide()) return false;
  if (stNom.sFichier.bEstVide()) stNom.sFichier.Set(pclSource->pszGetNom());
  int nIndice = -1;
  if (!SRC_nLitIndiceRubrique(stNom.sRubrique, &nIndice)) return false;
  return !pclContexte->bRubriqueExiste(stNom.sFichier.pszGetTexte(), stNom.sRubrique.pszGetTexte());
}

bool SRC_bPartie(const WCHAR* pszNom, int nPartie, CTString& clSortie) {
  clSortie.Vide();
  CTString clNom(pszNom);
  if (!clNom.bExtraitMotCar(nPartie, u'\t', clSortie)) return false;
  // An empty part counts as absent, so two tabs in a row end the name for callers that walk the
  // parts in order.
  return clSortie.nLongueur() >= 1;
}

void SRC_DecoupePartie(const CTString& clPartie, STNomRubrique& st) {
  // Cleared first, so names from an earlier split never survive into a shorter one. "a" gives the
  // item a, "a.b" the file a and item b, and "a.b.c" adds c as the third name.
  st = STNomRubrique{};
  if (clPartie.nChercheCaractere(u'.', 0) < 0) {
    st.sRubrique = clPartie;
    return;
  }
  clPartie.bExtraitMotCar(0, u'.', st.sFichier);
  clPartie.bExtraitMotCar(1, u'.', st.sRubrique);
  clPartie.bExtraitMotCar(2, u'.', st.sTroisieme);
}

BOOL SRC_nLitIndiceRubrique(CTString& clNom, int* pnIndice) {
  *pnIndice = -1;
  const int nOuvre = clNom.nChercheCaractere(u'[', 0);
  if (nOuvre < 0) return TRUE;
  // A refused name is left uncut, with the index still at -1.
  if (clNom.nChercheCaractere(u']', nOuvre) < 0) return FALSE;
  int n = 0;
  for (int i = nOuvre + 1; i < clNom.nLongueur(); ++i) {
    const WCHAR c = clNom.nGetCaractere(i);
    if (c < u'0' || c > u'9') break;
    // Decimal digits add up until the first other character: for "T[12]" n goes 1, then 1 * 10 + 2
    // = 12, and the name becomes "T".
    n = n * 10 + (c - u'0');
  }
  *pnIndice = n;
  clNom.Tronque(nOuvre);
  return TRUE;
}

BOOL SRC_bLitValeurRubrique(int nMode, IRQDescriptionRubrique* pclDescription, CAny* pclValeur, int nIndice,
                            CXError*) {
  if (pclDescription == nullptr) {
    pclValeur->SetType(TYPE_VIDE);
    return FALSE;
  }
  STValeurRQ st;
  if (pclDescription->bGetPropriete(nIndice, IRQDescriptionRubrique::ePROPRIETE_NULL, &st)) {
    CAny clNull;
    RQ_VersValeur(st, &clNull);
    int n = 0;
    const int nType = clNull.nGetType();
    // The indicator counts only when it is an integer or a boolean, converts with a code under 100
    // and is not zero. Anything else falls through to the ordinary read below.
    if ((nType == TYPE_I4 || nType == TYPE_UI4 || nType == TYPE_BOOL) && clNull.nGetEntier(&n) < 100 && n != 0) {
      pclValeur->SetType(TYPE_VIDE);
      return TRUE;
    }
  }
  // The same record served for the indicator, so it is reset before the value is read into it.
  st = STValeurRQ{};
  if (!pclDescription->bLit(&st, nIndice)) {
    pclValeur->SetType(TYPE_VIDE);
    return FALSE;
  }
  RQ_VersValeur(st, pclValeur);
  if (nMode == 1 && pclValeur->nGetType() == TYPE_MEMOIMG) pclValeur->nConvertit(TYPE_BIN, 0, 0);
  return TRUE;
}

BOOL SRC_bLitRubriqueLiaison(CSource* pclSource, const WCHAR* pszFichier, const WCHAR* pszRubrique,
                             const WCHAR* pszFichierLie, const WCHAR* pszCleLiee) {
  CAny clValeur;
  if (!pclSource->bLitValeurRubriqueIndicee(pszFichier, pszRubrique, &clValeur)) return FALSE;
  IRQContexte* pclContexte = pclSource->pclGetContexte();
  // The view leans on clValeur, which stays alive until the search is over.
  const STValeurRQ st = RQ_stVue(clValeur);
  if (pclContexte->bRechercheCle(pszFichierLie, pszCleLiee, &st, IRQContexte::OPTION_LECTURE)) return TRUE;
  // A key that is simply not found also returns FALSE but leaves the error object untouched; the
  // layer's error level tells the two cases apart.
  if (RQ_nNiveauErreur(pclContexte) != ERR_NIVEAU_AUCUNE) RQ_CopieErreur(pclContexte, pclSource->pclGetErreur());
  return FALSE;
}

namespace {

// The final read of a name: the item's value, or its memo whole.
BOOL bLitFinal(CSource* pclSource, const CTString& clFichier, const CTString& clRubrique, CAny* pclValeur, bool bMemo) {
  if (bMemo) return SRC_bLitMemoBinaire(pclSource, clFichier.pszGetTexte(), clRubrique.pszGetTexte(), pclValeur);
  return pclSource->bLitValeurRubriqueIndicee(clFichier.pszGetTexte(), clRubrique.pszGetTexte(), pclValeur);
}

BOOL bAnalyse(CSource* pclSource, const WCHAR* pszNom, CAny* pclValeur, BOOL bRestaure, bool bMemo) {
  if (pszNom == nullptr || pszNom[0] == 0) return FALSE;
  const CSource::STPremierePartie& stPremiere = pclSource->stPremierePartie(pszNom);
  if (!stPremiere.bLiens) {
    if (!bMemo) return pclSource->bLitValeurPremierePartie(stPremiere, pclValeur);
    return bLitFinal(pclSource, stPremiere.st.sFichier, stPremiere.st.sRubrique, pclValeur, bMemo);
  }

  // the links read on through the layer: the kept entry is not held across it
  const CTString clNom = stPremiere.sNom;
  // Copied like the name, because the reads below may change the entry the source keeps.
  const STNomRubrique st = stPremiere.st;
  CTString clPartie;
  SRC_bPartie(clNom.pszGetTexte(), 1, clPartie);
  STNomRubrique st1;
  SRC_DecoupePartie(clPartie, st1);
  // Without a third name the key itself is the item read. "CDE.NUMCLI", tab, "CLIENT.NUM.NOM"
  // reads NUMCLI, finds the CLIENT record whose NUM equals it and reads NOM; with "CLIENT.NUM"
  // alone it reads NUM.
  if (st1.sTroisieme.bEstVide()) st1.sTroisieme = st1.sRubrique;
  // leaving, the linked files go back where they were (the second link's file first)
  CTabAutoRestaurePosition clRestaure(pclSource->pclGetContexte(), bRestaure);
  // Registered before the search moves the file, so that leaving through a failed link is covered
  // as well.
  clRestaure.Ajoute(st1.sFichier.pszGetTexte(), st1.sRubrique.pszGetTexte());
  if (!SRC_bLitRubriqueLiaison(pclSource, st.sFichier.pszGetTexte(), st.sRubrique.pszGetTexte(),
                               st1.sFichier.pszGetTexte(), st1.sRubrique.pszGetTexte()))
    return FALSE;
  if (!SRC_bPartie(clNom.pszGetTexte(), 2, clPartie))
    return bLitFinal(pclSource, st1.sFichier, st1.sTroisieme, pclValeur, bMemo);

  STNomRubrique st2;
  SRC_DecoupePartie(clPartie, st2);
  if (st2.sTroisieme.bEstVide()) st2.sTroisieme = st2.sRubrique;
  clRestaure.Ajoute(st2.sFichier.pszGetTexte(), st2.sRubrique.pszGetTexte());
  // The second search starts from the item the first link delivers, which is its key only when no
  // third name was given.
  if (!SRC_bLitRubriqueLiaison(pclSource, st1.sFichier.pszGetTexte(), st1.sTroisieme.pszGetTexte(),
                               st2.sFichier.pszGetTexte(), st2.sRubrique.pszGetTexte()))
    return FALSE;
  return bLitFinal(pclSource, st2.sFichier, st2.sTroisieme, pclValeur, bMemo);
}

}  // namespace

BOOL SRC_bAnalyseNomRubrique(CSource* pclSource, const WCHAR* pszNom, CAny* pclValeur, BOOL bRestaure) {
  return bAnalyse(pclSource, pszNom, pclValeur, bRestaure, false);
}

BOOL SRC_bAnalyseNomMemo(CSource* pclSource, const WCHAR* pszNom, CAny* pclValeur, BOOL bRestaure) {
  return bAnalyse(pclSource, pszNom, pclValeur, bRestaure, true);
}

IRQDescriptionRubrique* SRC_pclGetDescriptionRubrique(CSource* pclSource, const WCHAR* pszNom) {
  IRQContexte* pclContexte = pclSource->pclGetContexte();
  if (pszNom == nullptr || pszNom[0] == 0 || pclContexte == nullptr) return nullptr;
  const CSource::STPremierePartie& stPremiere = pclSource->stPremierePartie(pszNom);
  // A linked name has no description here, since no link is followed.
  if (stPremiere.bLiens) return nullptr;
  // Worked on as a copy, because cutting the index changes the name and the source keeps its entry
  // for later reads.
  STNomRubrique st = stPremiere.st;
  int nIndice = -1;
  if (!SRC_nLitIndiceRubrique(st.sRubrique, &nIndice)) return nullptr;
  IEtatSource* pclEtat = pclSource->pclGetEtat();
  // The layer's calls run inside this call context. It must be closed on each way out, so do not
  // add a return before FermeContexteAppel.
  pclContexte->OuvreContexteAppel(pclEtat->pclGetVM(), pclEtat->nGetContexteAppel());
  IRQDescriptionRubrique* pcl = nullptr;
  if (pclContexte->bRubriqueExiste(st.sFichier.pszGetTexte(), st.sRubrique.pszGetTexte()))
    pcl = pclContexte->pclGetDescriptionRubrique(st.sFichier.pszGetTexte(), st.sRubrique.pszGetTexte());
  pclContexte->FermeContexteAppel();
  return pcl;
}

BOOL SRC_bLitMemoBinaire(CSource* pclSource, const WCHAR* pszFichier, const WCHAR* pszRubrique, CAny* pclValeur) {
  IRQContexte* pclContexte = pclSource->pclGetContexte();
  if (pclContexte == nullptr) return FALSE;
  CAccesMemoRQ clAcces(pclContexte);
  auto* pclFlux = new (std::nothrow) CRQMemoStream(&clAcces, pszFichier, pszRubrique);
  if (pclFlux == nullptr) return FALSE;
  // This reference keeps the stream alive until the Release at the end, which runs whether or not
  // the opening succeeded.
  pclFlux->AddRef();
  BOOL bLu = FALSE;
  if (pclFlux->bOuvre(pszFichier, GENERIC_READ, 3, OPEN_EXISTING, 0x10000000, nullptr)) {
    const int64_t nTaille = pclFlux->nGetTaille();
    std::vector<uint8_t> a;
    uint32_t nLu = 0;
    // The bound keeps the size within the 32-bit count that bLit takes; a negative or larger size
    // leaves bLu false.
    if (nTaille >= 0 && nTaille < 0x7FFFFF00) {
      a.resize(size_t(nTaille));
      // A short read is a failure, so a truncated memo is never handed on.
      bLu = pclFlux->bLit(a.data(), uint32_t(nTaille), &nLu) && nLu == uint32_t(nTaille);
    }
    // The caller's value is touched only once the whole memo is in memory; on failure it keeps
    // what it held.
    if (bLu) {
      pclValeur->SetType(TYPE_BIN);
      pclValeur->pclValeur()->nSetDonnees(a.data(), nLu);
    }
    pclFlux->Ferme();
  }
  pclFlux->Release();
  return bLu;
}
