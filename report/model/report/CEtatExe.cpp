/*
 * Holds the running report's ownership, searches, parameters, page geometry and visitor walk. The
 * report owns its blocks, sub-reports, breaks and sorts; fields are reached through their blocks,
 * so searches by name or index follow block order. Initialisation, stretching and the search by
 * name go through nAccepteVisiteur, which takes a visitor over the report, its blocks and its
 * sub-reports. Counted objects are released, while breaks, sorts and parameters are deleted
 * outright, so pointers to breaks must be cleared before the breaks go if the blocks stay.
 */
#include "report/model/report/CEtatExe.h"

#include "report/model/fields/CChampGrapheEtat.h"

#include "foundation/images/CKLMemoImage.h"

#include <cmath>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/host/MODEL.h"
#include "foundation/messages/MSG.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IMainModel.h"
#include "platform/vm/api/IParametresProjet.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/IVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/elements/CGroupe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CRubTri.h"
#include "report/model/report/IImprimeurEtat.h"
#include "report/model/visitors/CVisiteurObjetAPCodeETA.h"
#include "report/model/visitors/VisiteursEtat.h"

CEtatExe::CEtatExe() = default;

CEtatExe::~CEtatExe() {
  // The blocks go before the breaks, because blocks and fields may point at them.
  __LibereBlocs();
  __LibereSousEtats();
  __LibereRuptures();
  __LibereTris();
  VideParametres();
  for (IAddRefRelease* p : {pclObjetParametres, pclObjetContexte, pclObjetLie}) {
    if (p != nullptr) p->Release();
  }
  if (pclContexteRQ != nullptr) pclContexteRQ->Release();
  if (pclImageFond != nullptr) pclImageFond->Release();
  // a context made for the report is its own to give back; one it was lent is not
  LibereVM();
}

void CEtatExe::__LibereBlocs() {
  // a block or field someone still holds must not reach back into this report; the
  // calculations go with their fields
  tabCalculs.SupprimeFin(tabCalculs.nGetNombre());
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    // The parent is cleared before the release, which may be the last one and destroy the block.
    tabBlocs[i]->SetParent(nullptr);
    tabBlocs[i]->Release();
  }
  tabBlocs.SupprimeFin(tabBlocs.nGetNombre());
}

void CEtatExe::__LibereRuptures() {
  // Breaks are not counted: a block or field that stays must have dropped its pointer first, as
  // LibereRupturesEtTris sees to.
  for (int i = 0; i < tabRuptures.nGetNombre(); ++i) delete tabRuptures[i];
  tabRuptures.SupprimeFin(tabRuptures.nGetNombre());
}

void CEtatExe::__LibereTris() {
  for (int i = 0; i < tabTris.nGetNombre(); ++i) delete tabTris[i];
  tabTris.SupprimeFin(tabTris.nGetNombre());
}

void CEtatExe::__LibereSousEtats() {
  for (int i = 0; i < tabSousEtats.nGetNombre(); ++i) tabSousEtats[i]->Release();
  tabSousEtats.SupprimeFin(tabSousEtats.nGetNombre());
}

bool CEtatExe::bRelocaliseChemin(const WCHAR* pszChemin, CTString& clSortie) const {
  // Without both folders, or when they are the same, there is nothing to move; on false the output
  // is left as it was.
  if (pszChemin == nullptr || sRepertoireCompilation.bEstVide() || sCheminChargement.bEstVide() ||
      sRepertoireCompilation.bEgalSansCasse(sCheminChargement)) {
    return false;
  }
  const CTString sChemin(pszChemin);
  if (!sChemin.bCommencePar(sRepertoireCompilation.pszGetTexte())) return false;
  CTString sReste;
  sChemin.Milieu(sReste, sRepertoireCompilation.nLongueur());
  const WCHAR* pszReste = sReste.pszGetTexte();
  // For a compilation folder C:\Proj and a loading folder /srv/app, C:\Proj\img\a.png leaves
  // \img\a.png here and becomes /srv/app/img\a.png: only the joining separator is adapted, those
  // inside the rest are kept.
  if (*pszReste == u'\\') ++pszReste;
  // the separator of the folder the report was loaded from
  const WCHAR cSeparateur = sCheminChargement.nChercheCaractere(u'/', 0) >= 0 ? u'/' : u'\\';
  const WCHAR szSeparateur[2] = {cSeparateur, 0};
  clSortie.SetConcatene(sCheminChargement.pszGetTexte(), szSeparateur, pszReste);
  return true;
}

void CEtatExe::RelocaliseChemins() {
  CTString sNouveau;
  // The new path is built in a second string, since the text being read belongs to the string that
  // will be replaced.
  if (bRelocaliseChemin(sImageFond.pGetBuffer(), sNouveau)) sImageFond = sNouveau.pszGetTexte();
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    CBlocExe* pclBloc = tabBlocs[i];
    pclBloc->AjusteCheminTexte(*this);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) pclBloc->pclGetChamp(j)->AjusteCheminTexte(*this);
  }
}

void CEtatExe::LibereRupturesEtTris() {
  // The blocks and fields survive this call, so each one drops its break before the breaks are
  // deleted.
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    CBlocExe* pclBloc = tabBlocs[i];
    pclBloc->SetRupture(nullptr);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) pclBloc->pclGetChamp(j)->SetRupture(nullptr);
  }
  __LibereRuptures();
  __LibereTris();
  LibereVM();
}

void CEtatExe::LibereVM() {
  IVM* pcl = pclVM;
  const bool bPropre = bContextePropre;
  // cleared first: nothing reaches the context through the report while it goes
  pclVM = nullptr;
  bContextePropre = false;
  // A lent context is only forgotten. A second call finds null and stops here, so the destructor
  // may follow LibereRupturesEtTris.
  if (pcl == nullptr || !bPropre) return;
  // The context lets go of its attached object before it is freed.
  pcl->SetObjetAttache(nullptr);
  pcl->nLibere();
}

void CEtatExe::SupprimeTri(int i) {
  if (i < 0 || i >= tabTris.nGetNombre()) return;
  delete tabTris[i];
  tabTris.Supprime(i);
}

// --- blocks and fields ----------------------------------------------------------------------------

CBlocExe* CEtatExe::pclGetBlocParType(int nType) const {
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    const int n = tabBlocs[i]->nGetTypeElementCode();
    // The first block in list order wins. The match on eBLOC_FINDOCUMENT_268 goes one way: asking
    // for it also accepts an eBLOC_FINDOCUMENT block, but asking for eBLOC_FINDOCUMENT does not
    // accept the other code.
    if (n == nType || (nType == eBLOC_FINDOCUMENT_268 && n == eBLOC_FINDOCUMENT)) return tabBlocs[i];
  }
  return nullptr;
}

CBlocExe* CEtatExe::pclGetBlocParNomStandard(const WCHAR* pszNom) const {
  if (pszNom == nullptr) return nullptr;
  static constexpr struct {
    uint32_t nMessage;
    int nType;
  } astNoms[] = {{2089, 1}, {2087, 2}, {2090, 4}, {2091, 8}, {2088, 11}, {2092, 12}};
  const CTString sNom(pszNom);
  CTString sStandard;
  for (const auto& st : astNoms) {
    // A name whose text cannot be loaded is passed over. A matching name ends the search, even
    // with null when the report has no block of that type.
    if (MSG_bChargeTexte(&gstModuleDef, st.nMessage, sStandard) && sNom.bEgalSansCasse(sStandard)) return pclGetBlocParType(st.nType);
  }
  // What remains is a two-character prefix followed by one digit, so break levels above 9 cannot
  // be named this way.
  if (sNom.nLongueur() != 3) return nullptr;
  const WCHAR cNiveau = sNom.nGetCaractere(2);
  if (cNiveau < u'0' || cNiveau > u'9') return nullptr;
  const int nNiveau = cNiveau - u'0';
  CTString sPrefixe;
  sNom.Gauche(sPrefixe, 2);
  CTString sEntete, sPied;
  MSG_bChargeTexte(&gstModuleDef, 2093, sEntete);
  MSG_bChargeTexte(&gstModuleDef, 2094, sPied);
  if (sPrefixe.bEgalSansCasse(sEntete)) {
    int n = 0;
    for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
      // A header's level is its rank among the break headers: the third one in the list is level
      // 3.
      if (tabBlocs[i]->nGetTypeElementCode() == eBLOC_HAUTRUPTURE && ++n == nNiveau) return tabBlocs[i];
    }
  } else if (sPrefixe.bEgalSansCasse(sPied)) {
    int nOuverts = 0;
    for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
      const int nType = tabBlocs[i]->nGetTypeElementCode();
      if (nType == eBLOC_HAUTRUPTURE) ++nOuverts;
      if (nType == eBLOC_BASRUPTURE) {
        // Footers close the headers like brackets, innermost first. For header, header, footer,
        // footer, the count is 2 at the first footer, which is level 2, and 1 at the second, which
        // is level 1.
        if (nOuverts == nNiveau) return tabBlocs[i];
        --nOuverts;
      }
    }
  }
  return nullptr;
}

CChampExe* CEtatExe::pclGetChampParIndice(int n) const {
  // The index starts at 1 and runs on from block to block. With blocks of 3 and 2 fields, 5
  // becomes 2 after the first block and gives the second field of the second; 6 runs past the end
  // and gives null.
  if (n < 1) return nullptr;
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    if (n <= tabBlocs[i]->nGetNbChamps()) return tabBlocs[i]->pclGetChamp(n - 1);
    n -= tabBlocs[i]->nGetNbChamps();
  }
  return nullptr;
}

CChampExe* CEtatExe::pclChercheChamp(const WCHAR* pszNom) const {
  if (pszNom == nullptr) return nullptr;
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    for (int j = 0; j < tabBlocs[i]->nGetNbChamps(); ++j) {
      CChampExe* pclChamp = tabBlocs[i]->pclGetChamp(j);
      if (pclChamp->sGetNom().bEgalSansCasse(pszNom)) return pclChamp;
    }
  }
  return nullptr;
}

void CEtatExe::SupprimeChamp(CChampExe* pclChamp) {
  CBlocExe* pclBloc = pclChamp != nullptr ? pclChamp->pclGetBloc() : nullptr;
  bool bDuRapport = false;
  // The field's block is looked for among this report's own blocks, so a null field or one from
  // another report changes nothing.
  for (int i = 0; i < tabBlocs.nGetNombre() && !bDuRapport; ++i) bDuRapport = tabBlocs[i] == pclBloc;
  if (!bDuRapport || !pclBloc->bRetireChamp(pclChamp)) return;
  // The printer, the chart list and the context are all told while the field still exists; its
  // release comes last.
  if (pclImprimeur != nullptr) pclImprimeur->RetireChamp(pclChamp);
  // the chart list does not hold its fields: a removed one must not be fed again
  for (int i = tabGraphes.nGetNombre() - 1; i >= 0; --i)
    if (static_cast<CChampExe*>(tabGraphes[i]) == pclChamp) tabGraphes.Supprime(i);
  if (pclVM != nullptr) {
    IObjetAPCodeETA* pclFacade = pclChamp->pclGetInterface();
    // The context is told before the reference on the facade is given back.
    pclVM->SignaleObjetSupprime(pclFacade);
    if (pclFacade != nullptr) pclFacade->Release();
  }
  // the block's reference: the field's destructor takes its calculation out of tabCalculs
  pclChamp->Release();
}

CRupture* CEtatExe::pclChercheRupture(int32_t nNumero) const {
  for (int i = 0; i < tabRuptures.nGetNombre(); ++i) {
    if (tabRuptures[i]->m_nNumero == nNumero) return tabRuptures[i];
  }
  return nullptr;
}

void CEtatExe::AppliqueResolutionPolices(uint32_t nResolution) {
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) tabBlocs[i]->AppliqueResolutionPolices(nResolution);
}

// --- sub-reports, groups, parameters ----------------------------------------------------------------

CEtatExe* CEtatExe::pclGetSousEtat(int i) const {
  return i >= 0 && i < tabSousEtats.nGetNombre() ? tabSousEtats[i] : nullptr;
}

void CEtatExe::AjouteSousEtat(CEtatExe* pclEtat) {
  // Only a composite report that is not itself a part accepts parts; null, the report itself or a
  // part already listed is ignored without a sign to the caller.
  if (pclEtat == nullptr || nTypeEtat != eETAT_COMPOSITE || bEstSousEtat || pclEtat == this) return;
  for (int i = 0; i < tabSousEtats.nGetNombre(); ++i) {
    if (tabSousEtats[i] == pclEtat) return;
  }
  // From here on a visitor meets this report through nVisiteEtatInterne instead of nVisiteEtat.
  pclEtat->bEstSousEtat = true;
  pclEtat->AddRef();
  tabSousEtats.Ajoute(pclEtat);
}

void CEtatExe::ListeChampsDuGroupe(const WCHAR* pszGroupe, CTTableauPtr<CChampExe>& tabSortie) const {
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    for (int j = 0; j < tabBlocs[i]->nGetNbChamps(); ++j) {
      CChampExe* pclChamp = tabBlocs[i]->pclGetChamp(j);
      // Fields are added after whatever the list already holds, and no reference is taken on them.
      if (pclChamp->bFaitPartieDuGroupe(pszGroupe)) tabSortie.Ajoute(pclChamp);
    }
  }
}

CGroupe* CEtatExe::pclCreeGroupe(const WCHAR* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) return nullptr;
  CTString sGroupe;
  for (int i = 0; sGroupes.bExtraitMotCar(i, u',', sGroupe); ++i) {
    // Spaces around the commas do not count, so "A, B" declares B as well as A.
    sGroupe.pszSupprimeEspaces();
    // Each successful call makes a new group object, under the name as the caller wrote it.
    if (sGroupe.bEgalSansCasse(pszNom)) return new CGroupe(pszNom, this);
  }
  return nullptr;
}

namespace {

// Finds the first block or field of a name, in walk order.
class CVisiteurChercheNom final : public IVisiteurEtatExe {
 public:
  explicit CVisiteurChercheNom(const WCHAR* pszNom) : m_pszNom(pszNom) {}
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int) override { return bTrouve(pclBloc) ? VISITE_ARRETE : VISITE_DESCEND; }
  int nVisiteChamp(CChampExe* pclChamp, int) override { return bTrouve(pclChamp) ? VISITE_ARRETE : VISITE_SAUTE; }
  // Answering skip keeps the search out of a part's blocks when reports are visited before their
  // contents.
  int nVisiteEtatInterne(CEtatExe*, int) override { return VISITE_SAUTE; }
  CObjetAPCodeETA* pclGetTrouve() const { return m_pclTrouve; }

 private:
  bool bTrouve(CObjetAPCodeETA* pcl) {
    if (!pcl->sGetNom().bEgalSansCasse(m_pszNom)) return false;
    m_pclTrouve = pcl;
    return true;
  }
  // The text is borrowed, so it must outlive the visitor.
  const WCHAR* m_pszNom;
  CObjetAPCodeETA* m_pclTrouve = nullptr;
};

}  // namespace

// The group made here is the caller's to release, like every object found here once the caller
// takes a reference on it; a found block or field is not referenced.
CObjetAPCodeETA* CEtatExe::pclChercheElement(const WCHAR* pszNom, int) {
  if (pszNom == nullptr) return nullptr;
  CVisiteurChercheNom clVisiteur(pszNom);
  nAccepteVisiteur(&clVisiteur, 0);
  // A block or field hides a group of the same name.
  if (clVisiteur.pclGetTrouve() != nullptr) return clVisiteur.pclGetTrouve();
  return pclCreeGroupe(pszNom);
}

IAddRefRelease* CEtatExe::pclGetObjetContexte() {
  // The caller receives a reference of its own and must release it.
  if (pclObjetContexte != nullptr) pclObjetContexte->AddRef();
  return pclObjetContexte;
}

void CEtatExe::SetObjetContexte(IAddRefRelease* pclObjet) {
  // The new object is referenced before the old one is released: if both are the same and this is
  // the last reference, the reverse order would destroy it.
  if (pclObjet != nullptr) pclObjet->AddRef();
  if (pclObjetContexte != nullptr) pclObjetContexte->Release();
  pclObjetContexte = pclObjet;
}

void CEtatExe::SetObjetLie(IAddRefRelease* pclObjet) {
  // Same order as in SetObjetContexte, for the case where the object is set again.
  if (pclObjet != nullptr) pclObjet->AddRef();
  if (pclObjetLie != nullptr) pclObjetLie->Release();
  pclObjetLie = pclObjet;
}

IAddRefRelease* CEtatExe::pclPrendObjetLie() {
  IAddRefRelease* pcl = pclObjetLie;
  // The report's reference passes to the caller, hence no AddRef; the destructor then finds
  // nothing to release.
  pclObjetLie = nullptr;
  return pcl;
}

void CEtatExe::SetParametre(int i, const CAny& clValeur) {
  // Missing slots are filled with null: setting index 3 in an empty list leaves 0 to 2 null, so
  // pclGetParametre answers null both for a slot not set and for one out of range.
  if (i < 0) return;
  while (tabParametres.nGetNombre() <= i) tabParametres.Ajoute(nullptr);
  if (tabParametres[i] != nullptr) {
    *tabParametres[i] = clValeur;
  } else {
    tabParametres[i] = new CAny(clValeur);
  }
}

const CAny* CEtatExe::pclGetParametre(int i) const {
  return i >= 0 && i < tabParametres.nGetNombre() ? tabParametres[i] : nullptr;
}

void CEtatExe::VideParametres() {
  for (int i = 0; i < tabParametres.nGetNombre(); ++i) delete tabParametres[i];
  tabParametres.SupprimeFin(tabParametres.nGetNombre());
}

void CEtatExe::RecopieParametres(CEtatExe* pclAutre) {
  if (pclAutre == nullptr || pclAutre == this) return;
  // The first parameter of the other report also serves as the start bound and the second as the
  // end bound, each only if this report uses that bound.
  if (bBorneDebut && pclAutre->nGetNbParametres() >= 1 && pclAutre->pclGetParametre(0) != nullptr) {
    SetBorneDebut(*pclAutre->pclGetParametre(0));
  }
  if (bBorneFin && pclAutre->nGetNbParametres() >= 2 && pclAutre->pclGetParametre(1) != nullptr) {
    SetBorneFin(*pclAutre->pclGetParametre(1));
  }
  SetValeurSource(pclAutre->vValeurSource);
  // Slots that are null in the other report, and those beyond its count, keep the value they have
  // here.
  for (int i = 0; i < pclAutre->nGetNbParametres(); ++i) {
    if (pclAutre->pclGetParametre(i) != nullptr) SetParametre(i, *pclAutre->pclGetParametre(i));
  }
  // Both reports may already hold the same object, so it is referenced before this report's
  // reference is released.
  if (pclAutre->pclObjetParametres != nullptr) pclAutre->pclObjetParametres->AddRef();
  if (pclObjetParametres != nullptr) pclObjetParametres->Release();
  pclObjetParametres = pclAutre->pclObjetParametres;
}

void CEtatExe::SetValeurSource(const CAny& clValeur) {
  if (&clValeur != &vValeurSource) vValeurSource = clValeur;
  // a memory-zone or view report also takes the value as its source's name; what that answers
  // is not the caller's concern
  if (nTypeSource != eSOURCE_ZONEMEMOIRE && nTypeSource != eSOURCE_VUE) return;
  // The setters receive a pointer they could write through, so they are given a copy and the
  // stored value stays as it was set.
  CAny clNom(vValeurSource);
  CXError clErreur(&gstModuleDef);
  if (nTypeSource == eSOURCE_ZONEMEMOIRE)
    bSetPropZoneMemoire(&clNom, &clErreur);
  else
    bSetPropVue(&clNom, &clErreur);
}

int CEtatExe::nGetModeParametresSource() const {
  switch (nTypeSource) {
    case eSOURCE_ZONEMEMOIRE:
    case eSOURCE_VUE:
      return 1;
    case eSOURCE_FICHIER:
      // A file source counts its parts: a start and an end bound without the additional parameter
      // give 2.
      return (bBorneDebut ? 1 : 0) + (bBorneFin ? 1 : 0) + (bParametreSupplementaire ? 1 : 0);
    default:
      return 0;
  }
}

// --- print preparation and geometry ----------------------------------------------------------------

void CEtatExe::InitChamp() {
  CVisitInitialise clInit;
  nAccepteVisiteur(&clInit, 0);
  // The second walk works from the list the first one gathered, so their order is fixed and clInit
  // must live until the end.
  CVisitClean clClean(clInit.tabGetVMs());
  nAccepteVisiteur(&clClean, 0);
}

void CEtatExe::AjusteTaillePage(double dLargeurUtile, double dHauteurUtile) {
  // Labels and reports with a fixed page size keep their dimensions.
  if (nTypeEtat == eETAT_ETIQUETTE || bTaillePageFixe) return;
  const double dLargeur = dLargeurPage - dMargeGauche - dMargeDroite;
  const double dHauteur = dHauteurPage - dMargeHaut - dMargeBas;
  // 0.1 mm or more, with room for the binary fraction of 0.1
  constexpr double TOLERANCE = 0.1 - 1e-9;
  if (std::fabs(dLargeurUtile - dLargeur) < TOLERANCE && std::fabs(dHauteurUtile - dHauteur) < TOLERANCE) return;
  // The margins stay and the page takes the difference: a page 210 wide with margins of 10 has 190
  // usable, and asking for 200 makes it 220.
  dLargeurPage = dLargeurUtile + dMargeGauche + dMargeDroite;
  dHauteurPage = dHauteurUtile + dMargeHaut + dMargeBas;
  // The stretch needs the usable sizes from before the change, which is why they were computed
  // before the page was altered.
  AppliqueEtirementAncrage(dLargeur, dLargeurUtile, dHauteur, dHauteurUtile);
}

void CEtatExe::AppliqueEtirementAncrage(double dAncienneLargeur, double dNouvelleLargeur, double dAncienneHauteur,
                                        double dNouvelleHauteur) {
  // Mode 1 stretches from the widths alone; modes 2 and 3 also pass the heights, with 3 as a flag
  // to the same visitor. In any other mode the page changes and the elements do not.
  if (nModeEtirement == 1) {
    IServiceModele* pclService = MODEL_pclGetServiceModele(nullptr);
    CVisiteurStretchAutomatique clVisiteur(dAncienneLargeur, dNouvelleLargeur, pclService);
    nAccepteVisiteur(&clVisiteur, 0);
    // Released only after the walk, during which the visitor holds it.
    if (pclService != nullptr) pclService->Release();
  } else if (nModeEtirement == 2 || nModeEtirement == 3) {
    CVisiteurStretchAncrage clVisiteur(dAncienneLargeur, dNouvelleLargeur, dAncienneHauteur, dNouvelleHauteur, nModeEtirement == 3);
    nAccepteVisiteur(&clVisiteur, 0);
  }
}

bool CEtatExe::bOptionProjetActive() const {
  // 2 means on and 0 asks the project; any other value means off.
  if (nOptionProjet == 2) return true;
  if (nOptionProjet != 0 || pclVM == nullptr) return false;
  // "as the project": the host's project settings answer; without them the option is off
  IParametresProjet* pclParametres = pclVM->pclGetParametresProjet();
  if (pclParametres == nullptr) return false;
  const bool bActive = pclParametres->bOptionProjet() != FALSE;
  pclParametres->Release();
  return bActive;
}

bool CEtatExe::bOptionProjetImpression() const {
  // The frozen answer replaces only the question to the project; an explicit setting on the report
  // still decides. A negative value means nothing is frozen.
  if (nOptionProjet == 0 && nOptionProjetFigee >= 0) return nOptionProjetFigee != 0;
  return bOptionProjetActive();
}

void CEtatExe::FigeOptionProjetImpression(bool bFigee) {
  nOptionProjetFigee = -1;
  // The answer is taken from bOptionProjetActive, which does not look at the frozen value, so
  // freezing again picks up the current project setting.
  if (bFigee) nOptionProjetFigee = bOptionProjetActive() ? 1 : 0;
}

// --- replaced operations ------------------------------------------------------------------------------

const WCHAR* CEtatExe::pszGetNomSource() {
  switch (nTypeSource) {
    case eSOURCE_TABLE:
    case eSOURCE_ZONEMEMOIRE:
    case eSOURCE_FICHIER:
    case eSOURCE_DATABINDING:
    case eSOURCE_13:
      // For these sources a missing name becomes empty text, so the caller does not get null.
      return sNomSource.pGetBuffer() != nullptr ? sNomSource.pGetBuffer() : u"";
    case eSOURCE_REQUETE:
    case eSOURCE_VUE: {
      // queries and views name what the running source holds: nothing without a printer
      const WCHAR* psz = pclImprimeur != nullptr ? pclImprimeur->pszGetNomSource() : nullptr;
      // With a printer but no name, a query gives empty text and a view gives null; without a
      // printer both give null.
      return psz == nullptr && pclImprimeur != nullptr && nTypeSource == eSOURCE_REQUETE ? u"" : psz;
    }
    default:
      return nullptr;
  }
}

void CEtatExe::SignaleTraitement(uint32_t nTraitement) {
  // The marks are only ever set here, and other codes are ignored.
  if (nTraitement == eTRAIT_LECTURE) bTraitementLecture = true;
  if (nTraitement == eTRAIT_FILTRE) bTraitementFiltre = true;
}

int CEtatExe::nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) {
  if (pclVisiteur == nullptr) return 0;
  // The adapter lives on the stack, so it serves for this walk only.
  CVisiteurObjetAPCodeETA clAdaptateur(pclVisiteur);
  return nAccepteVisiteur(&clAdaptateur, 0);
}

int CEtatExe::nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int nContexte) {
  if (pclVisiteur == nullptr) return 0;
  auto fnVisiteEtat = [&] {
    return bEstSousEtat ? pclVisiteur->nVisiteEtatInterne(this, nContexte) : pclVisiteur->nVisiteEtat(this, nContexte);
  };
  int nResultat = 0;
  // Bit 0 of the order chooses when the report itself is visited: clear for before its contents,
  // set for after them.
  if ((pclVisiteur->nGetOrdre(nContexte) & 1) == 0) {
    nResultat = fnVisiteEtat();
    // Skip and stop both leave the contents unvisited, and the caller sees which one it was.
    if (nResultat != VISITE_DESCEND) return nResultat;
  }
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    nResultat = tabBlocs[i]->nAccepteVisiteur(pclVisiteur, nContexte);
    // Only a stop ends the walk; a skip answered by one block does not keep the next ones from
    // being visited.
    if (nResultat == VISITE_ARRETE) return VISITE_ARRETE;
  }
  for (int i = 0; i < tabSousEtats.nGetNombre() && tabSousEtats[i] != nullptr; ++i) {
    nResultat = tabSousEtats[i]->nAccepteVisiteur(pclVisiteur, nContexte);
    if (nResultat == VISITE_ARRETE) return VISITE_ARRETE;
  }
  // The report was already visited first, so the result is that of the last block or sub-report,
  // or VISITE_DESCEND if there were none.
  if ((pclVisiteur->nGetOrdre(nContexte) & 1) == 0) return nResultat;
  return fnVisiteEtat();
}
