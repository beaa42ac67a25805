/*
 * Reads, saves, feeds and prints a chart field that exists in two forms. While m_pclDescription is
 * set, the chart is an old one: its engine parameters and series are derived from that
 * description, and several methods fall back to the ordinary image field. Without it, the
 * parameters are read and saved directly. ReinitialisePourImpression makes the chart,
 * RAZSeriesSurBloc and AjouteValeursSeries pass the printed blocks to m_pclParcours, and
 * bExporteGraphe or PreparePourImpression gets the drawing out. The parameter records are shared
 * with the live instance, so setters read them from it, change a word and send them back.
 */
#include "report/model/fields/CChampGrapheEtat.h"

#include <cstring>
#include <string>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/files/FICHIER.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "outputs/export/IInfoChampImpression.h"
#include "outputs/styles/CDecor9Images.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/charts/CDessinateurGraphe.h"
#include "report/model/charts/CSupportDessinGraphePRN.h"
#include "report/model/charts/STDescriptionGrapheEtat.h"
#include "report/model/fields/IFabriqueInfoChamp.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "report/model/objects/IContexteExecutionEtat.h"
#include "report/model/objects/PROPValeur.h"
#include "platform/vm/api/IInterfaceObjetBase.h"
#include "platform/vm/api/ValeursVM.h"
#include "print/interface/IImpression.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"

// The walker and the decoration are created with the field, so other methods use both without a
// null test. The destructor gives up the field's reference to each.
CChampGrapheEtat::CChampGrapheEtat(CEtatExe* pclEtat, CBlocExe* pclBloc)
    : NSPRN::CChampGrapheBaseCommun(pclEtat, pclBloc), m_pclParcours(new CParcoursSerieEtat), m_pclDecor9(new CDecor9Images) {}

CChampGrapheEtat::~CChampGrapheEtat() {
  // The language instance goes back to the gate that made it, so this must come before
  // Reinitialise(TRUE), which lets go of the gate too.
  if (m_pclInstanceLangage != nullptr && m_pclPasserelle != nullptr) m_pclPasserelle->LibereInstance(m_pclInstanceLangage);
  m_pclInstanceLangage = nullptr;
  // Must run while m_pclDescription is still held: the file names are built from its identity and
  // its next picture number.
  __SupprimeImagesAnciennes();
  if (m_pclDescription != nullptr) m_pclDescription->Release();
  m_pclDescription = nullptr;
  // The walker is released only after this reset, because the series and the extra made from the
  // old description were handed that same pointer.
  Reinitialise(TRUE);
  m_pclParcours->vRelease();
  m_pclDecor9->Release();
}

void CChampGrapheEtat::SetParent(CEtatExe* pclEtat) {
  // Recorded before the base call, while the old report can still be asked. A chart destroyed
  // after leaving its report has only this flag to decide whether its picture files go.
  if (pclEtat == nullptr && m_pclEtat != nullptr) m_bImagesASupprimer = !m_pclEtat->bGeometrieFigee;
  CChampImageEtat::SetParent(pclEtat);
}

// Deletes nothing without an old description, when the report keeps its geometry, or when the
// temporary folder cannot be found.
void CChampGrapheEtat::__SupprimeImagesAnciennes() {
  // a report printed with its geometry kept leaves the files for whoever prints it next
  const bool bSupprime = m_pclEtat != nullptr ? !m_pclEtat->bGeometrieFigee : m_bImagesASupprimer;
  if (m_pclDescription == nullptr || !bSupprime) return;
  WCHAR szDossier[FICHIER_TAILLE_CHEMIN] = {};
  if (!FICHIER_GetRepertoireTemporaire(szDossier, nullptr)) return;
  FICHIER_AjouteSeparateur(szDossier);
  // The separator added above belongs to the prefix. With the folder C:\Temp\, the text
  // C:\Temp\a.emf qualifies, while C:\Temp\sub\a.emf, C:\Temp2\a.emf and the bare folder do not.
  const std::u16string sDossier(szDossier);
  const WCHAR* pszTexte = CCommunExe::sGetTexte().pszGetTexte();
  const std::u16string sTexte(pszTexte != nullptr ? pszTexte : u"");
  // only a file directly in the temporary folder is this chart's to remove
  const bool bDansDossier = sTexte.size() > sDossier.size() && sTexte.compare(0, sDossier.size(), sDossier) == 0 &&
                            sTexte.find_first_of(u"/\\", sDossier.size()) == std::u16string::npos;
  if (bDansDossier && FICHIER_bEstFichier(sTexte.c_str())) FICHIER_bSupprime(sTexte.c_str(), nullptr);
  const std::u16string sNom = sNomFichier();
  // m_nImageSuivante is the next free number, so the loop stops before it: a value of 4 covers
  // pictures 1, 2 and 3. The identity is written in hexadecimal, the picture number in decimal,
  // and the names must match those given when the pictures were drawn.
  for (int32_t i = 1; i < m_pclDescription->m_nImageSuivante; ++i) {
    CTString sChemin;
    sChemin.Format(u"%s%s_%x_%d.emf", szDossier, sNom.c_str(), m_pclDescription->nGetIdentite(), i);
    SetTexte(sChemin.pszGetTexte());
    if (FICHIER_bEstFichier(sChemin.pszGetTexte())) FICHIER_bSupprime(sChemin.pszGetTexte(), nullptr);
  }
}

BOOL CChampGrapheEtat::bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) {
  // Full reset first, so that nothing of a previous definition, gate included, survives into the
  // one being read.
  Reinitialise(TRUE);
  m_pclDescriptionConstruite = nullptr;
  if (!CChampImageEtat::bLitDescription(pclBuffer, nPageDeCode) || m_nTypeElement != eCHAMP_GRAPHE) return FALSE;
  // The chart part is read only if no old description is held once the base has read its share.
  // bEcritDescription makes the same choice, so the two must change together.
  if (m_pclDescription == nullptr) {
    if (!bLitParametresGraphe(*pclBuffer)) return FALSE;
    CLecteurDefinition cl(*pclBuffer);
    // The four bytes skipped are the zero word that bEcritDescription writes between the
    // parameters and the image style.
    if (!cl.bSaute(4) || !m_clStyleImage.Lit(*pclBuffer) || !m_pclDecor9->Lit(*pclBuffer)) return FALSE;
    // The style is optional: a definition may end after the decoration, and one of version 70 or
    // below does not have it. A field without a report has no version to check, so the remaining
    // bytes alone decide.
    if (cl.bReste() && (m_pclEtat == nullptr || __nVersionDefinition() > VERSION_SANS_STYLE)) {
      uint32_t bStyle = 0;
      uint32_t nFin = 0;
      if (!(cl.bLitU32(bStyle) && cl.bDebutBloc(nFin))) return FALSE;
      if (bStyle != 0 && !m_clStyle.bLoad(*pclBuffer)) return FALSE;
      if (!cl.bFinBloc(nFin)) return FALSE;
    }
  }
  // registered once read whole, so that a field refused never stays in the report's list
  if (m_pclEtat != nullptr) m_pclEtat->AjouteChampGraphe(this);
  return TRUE;
}

BOOL CChampGrapheEtat::bEcritDescription(CZVBuffer* pclBuffer) {
  if (!CChampImageEtat::bEcritDescription(pclBuffer)) return FALSE;
  // An old chart has no engine parameters to save, even when some were made from its description
  // for printing.
  if (m_pclDescription != nullptr) return TRUE;
  CZVBuffer& cl = *pclBuffer;
  EcritParametresGraphe(cl);
  cl.EcritU32(0);
  m_clStyleImage.Ecrit(cl);
  m_pclDecor9->Ecrit(cl);
  // The 1 announces that a style follows. The style then sits in a block with its own bounds,
  // which the reader opens and closes around m_clStyle.
  cl.EcritU32(1);
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  m_clStyle.bSave(cl);
  cl.nFinEcritureBloc(nDebut);
  return TRUE;
}

STDescriptionGrapheEtat* CChampGrapheEtat::pclGetDescriptionGraphe(BOOL bCree) {
  // The new description's first reference belongs to the field; callers get the pointer without
  // one of their own.
  if (m_pclDescription == nullptr && bCree) m_pclDescription = new STDescriptionGrapheEtat;
  return m_pclDescription;
}

void CChampGrapheEtat::AttacheDescriptionGraphe(STDescriptionGrapheEtat* pclDescription) {
  // Drops the instance but keeps the gate, since parameters made from the former description no
  // longer apply.
  Reinitialise(FALSE);
  // This pointer is compared by address and holds no reference. Left in place, it could match a
  // new description allocated where the freed one was, and the chart would not be rebuilt.
  m_pclDescriptionConstruite = nullptr;
  // The new reference is taken before the old one is dropped, so attaching the description already
  // held does not destroy it.
  if (pclDescription != nullptr) pclDescription->AddRef();
  if (m_pclDescription != nullptr) m_pclDescription->Release();
  m_pclDescription = pclDescription;
}

void CChampGrapheEtat::NouvelleDescription() {
  auto* pclDescription = new STDescriptionGrapheEtat;
  AttacheDescriptionGraphe(pclDescription);
  // Attaching added a second reference; giving up the creator's leaves the field as sole holder.
  pclDescription->Release();
}

void CChampGrapheEtat::ReinitialisePourImpression() {
  CChampImageEtat::ReinitialisePourImpression();
  // Values collected by an earlier print must not mix with those of the next one.
  m_pclParcours->VideValeurs();
  // an old chart is made from its description, which the field keeps so that it saves as it
  // was read; its series are made once and fed at every print
  if (m_pclDescription != nullptr) {
    // Conversion happens once per description. Later prints skip it and reuse the same parameters
    // and series.
    if (m_pclDescription != m_pclDescriptionConstruite) {
      __ConstruitDepuisDescription();
      m_pclDescriptionConstruite = m_pclDescription;
    }
    PrepareGraphe();
    return;
  }
  // a chart of a report with code is made only when the running code lets its reports make
  // their host objects
  IContexteExecutionEtat* pclContexte = pclGetContexteExecution(this);
  // Without a virtual machine the gate is open. With one, a missing context or an execution word
  // of zero leaves the chart unmade.
  if (!bSansVM() && (pclContexte == nullptr || pclContexte->nGetMotExecution() == 0)) return;
  PrepareGraphe();
  __RetablitPointeurs();
}

void CChampGrapheEtat::AbonneImpression() {
  if (m_pclInstance == nullptr || m_pclEtat == nullptr) return;
  IAccrocheImpressionGraphe* pclAccroche = m_pclInstance->pclGetAccrocheImpression(m_pclEtat);
  if (pclAccroche == nullptr) return;
  pclAccroche->Accroche(0, bDestinationCompatible() ? TRUE : FALSE);
  pclAccroche->Release();
}

BOOL CChampGrapheEtat::bACodeAttache(uint32_t nTraitement) {
  return m_pclDescription == nullptr && CChampImageEtat::bACodeAttache(nTraitement);
}

CChampExe* CChampGrapheEtat::pclDuplique(const WCHAR* pszNom, int32_t nOption, double x, double y) {
  CChampExe* pclCopie = CChampImageEtat::pclDuplique(pszNom, nOption, x, y);
  // The copy's chart is made at once instead of waiting for a first print. The cast leaves alone a
  // null result or a field of another class.
  if (auto* pclGraphe = dynamic_cast<CChampGrapheEtat*>(pclCopie)) pclGraphe->ReinitialisePourImpression();
  return pclCopie;
}

bool CChampGrapheEtat::bDestinationCompatible() {
  IImpression* pclImpression =
      m_pclEtat != nullptr && m_pclEtat->pclImpression != nullptr ? m_pclEtat->pclImpression->pclGetInterfaceImpression() : nullptr;
  if (pclImpression == nullptr) return false;
  const int n = pclImpression->nGetDestination();
  // Accepted values are 1, 2, 3, 13, 16 to 1000 inclusive, and 12351. So 15 and 1001 are refused,
  // as is a field with no print job.
  return n == 1 || n == 2 || n == 3 || n == 13 || (n >= 16 && n <= 1000) || n == 12351;
}

// --- the old description -------------------------------------------------------------------------

void CChampGrapheEtat::ConvertitDescription() {
  if (m_pclDescription == nullptr) return;
  // The parameters must be built while the description is still there. Once it is null, the field
  // saves and behaves as a chart with its own parameters.
  __ConstruitDepuisDescription();
  m_pclDescription->Release();
  m_pclDescription = nullptr;
  m_pclDescriptionConstruite = nullptr;
}

void CChampGrapheEtat::__SetMot376(uint32_t nOctet, int32_t n) {
  // The record is refreshed from the instance before one word changes; otherwise sending it back
  // would overwrite the instance's other parameters with stale values.
  if (m_pclInstance != nullptr) bEchangeParametres(1, FALSE);
  m_r376.SetMot(nOctet, n);
  if (m_pclInstance != nullptr) bEchangeParametres(0, FALSE);
}

void CChampGrapheEtat::__SetTexteDescription(int i, const CTString& s) {
  m_asTextes[i] = s;
  bEchangeTexte(i, 0);
}

namespace {

// Packs two integers into one text separated by a tab: 3 and 1 give "3", a tab, then "1". The
// series sources receive their kind and restart flag this way.
CTString sDeuxNombres(int32_t a, int32_t b) {
  CTString s;
  s.AjouteEntier(a);
  s.AjouteCaractere(u'\t');
  s.AjouteEntier(b);
  return s;
}

}  // namespace

void CChampGrapheEtat::__ConstruitDepuisDescription() {
  STDescriptionGrapheEtat& d = *m_pclDescription;
  // With the instance gone, the setters below only touch the local records and texts, with no
  // exchange for each word.
  Reinitialise(FALSE);
  // an earlier making of the same chart leaves nothing behind
  __LibereSeries();
  // Words 104 and 188 are given their values further down; 196, 200 and 220 stay at zero.
  for (uint32_t o : {104u, 188u, 200u, 196u, 220u}) __SetMot376(o, 0);
  SetMot208(0);
  SetMot212(0);
  __SetTexteDescription(1, d.m_sTexteE);
  __SetTexteDescription(2, d.m_sTexteD);
  const int32_t nType = GRAPHE_nCodeMoteur(d.m_nTypeGraphe);
  __SetMot376(4, nType);
  m_nTypeGrapheSauve = nType;
  // A stored bound of 0.0 means automatic, so an old chart cannot ask for a bound of exactly zero.
  // A stored 100.0 passes through unchanged.
  SetBorneAxe1(d.m_dBorneBasse == 0.0 ? BORNE_AUTOMATIQUE : d.m_dBorneBasse);
  SetBorneAxe2(d.m_dBorneHaute == 0.0 ? BORNE_AUTOMATIQUE : d.m_dBorneHaute);
  // the description's engine words in their stored order: 1 to 4, then 5 the mode, 6, 7 the
  // angle in degrees, 8, 9, 10, 11 the value the bound switch lets through, 12 and 13
  const int32_t* m = d.m_anMotsMoteur4a11;
  __SetMot376(20, d.m_nMotMoteur1);
  __SetMot376(12, d.m_nMotMoteur2);
  __SetMot376(184, d.m_nMotMoteur3);
  __SetMot376(188, m[0]);
  // The mode is translated, not copied: a stored 1 becomes 3, and anything else becomes 4.
  __SetMot376(8, m[1] == 1 ? 3 : 4);
  // Degrees become radians: a stored 90 gives about 1.5708.
  m_r376.SetReel(64, m[3] * 3.14159265359 / 180.0);  // the instance went with the reset above
  __SetMot376(104, m[2]);
  __SetMot376(52, m[4]);
  const int32_t nMot4 = d.m_bBorne != 0 ? m[7] : 0;
  __SetMot376(16, nMot4);
  m_nMot4Sauve = nMot4;
  SetMot212(m[5]);
  SetMot208(m[6]);
  m_r176.SetMot(88, d.m_anMotsMoteur12a13[0]);
  m_r176.SetMot(92, d.m_anMotsMoteur12a13[1]);
  __SetTexteDescription(0, d.m_sTexteC);

  // Extra and series come from the gate. If none can be had, the parameters are still set but the
  // chart gets no series.
  CreePasserelle();
  if (m_pclPasserelle != nullptr) {
    // without feeds the series are the description's own: none is declared to the walker
    const bool bSansAlim = d.m_bSansAlim != 0;
    // Kind 6 is also the value RemplitInfoSupport puts in its first slot when it hands over the
    // walker.
    const int nGenre = bSansAlim ? 0 : 6;
    if ((m_pclExtra = m_pclPasserelle->pclNouvelExtra()) != nullptr) {
      m_pclExtra->SetMotCompte(static_cast<uint32_t>(d.nGetNombre()));
      m_pclExtra->SetGenre(nGenre);
      m_pclExtra->SetParcours(m_pclParcours);
      m_pclExtra->SetSource(bSansAlim ? u"" : d.m_sRubriqueLibelle.pszGetTexte(),
                            sDeuxNombres(d.m_nGenreLibelle, d.m_bRedemarre).pszGetTexte(), d.m_sBlocSource.pszGetTexte());
    }
    for (int s = 0; s < d.nGetNombre(); ++s) {
      ZVEtatExe::CSerie& serie = *d[s];
      // Each feed of a described series becomes an engine series of its own, so a series with two
      // feeds yields two, and one with none yields nothing.
      for (int v = 0; v < serie.m_tabAlims.nGetNombre(); ++v) {
        ISerie* pcl = m_pclPasserelle->pclNouvelleSerie();
        if (pcl == nullptr) continue;
        CTString sNom = serie.m_sNom;
        // Unnamed series get a name from their one-based positions: the second feed of the third
        // series is S3V2.
        if (sNom.bEstVide()) {
          sNom.SetCaractere(u'S');
          sNom.AjouteEntier(s + 1);
          sNom.AjouteCaractere(u'V');
          sNom.AjouteEntier(v + 1);
        }
        pcl->SetNom(sNom.pszGetTexte());
        pcl->SetCouleur(static_cast<uint32_t>(serie.m_nMotSerie));
        pcl->SetGenre(nGenre);
        pcl->SetParcours(m_pclParcours);
        const ZVEtatExe::CAlimSerie& alim = *serie.m_tabAlims[v];
        // The source names the feed, its kind with the restart flag, and the source block, which
        // tells the walker what to collect and when.
        if (!bSansAlim)
          pcl->SetSource(alim.sNom.pszGetTexte(), sDeuxNombres(alim.nGenre, d.m_bRedemarre).pszGetTexte(),
                         d.m_sBlocSource.pszGetTexte());
        m_tabSeries.Ajoute(pcl);
      }
    }
  }
  m_bParametresCharges = 1;
}

IPrnElement* CChampGrapheEtat::CreeElementsImpression(int nMot) {
  CTString sNom;
  // Run for its effect on the field's text, which becomes the exported path. If the export fails,
  // the element is still made, with the text as it was.
  bExporteGraphe(sNom);
  return CChampImageEtat::CreeElementsImpression(nMot);
}

IInfoChampImpression* CChampGrapheEtat::pclCreeInfoChampImpression(CPrnChamp* pclPrn) {
  IFabriqueInfoChamp* pclFabrique = CHAMP_pclGetFabriqueInfo();
  // An old chart, a missing factory or a null element gets the image field's information.
  if (m_pclDescription != nullptr || pclFabrique == nullptr || pclPrn == nullptr)
    return CChampImageEtat::pclCreeInfoChampImpression(pclPrn);
  return pclFabrique->pclCreeInfoGraphe(pclPrn, this);
}

void CChampGrapheEtat::PreparePourImpression(CPrnBloc* pclBloc, int) {
  // The printed element is looked up by the field's name in the block, and its information must
  // accept a chart drawer; otherwise nothing is handed over.
  IPrnElement* pclElement = pclBloc != nullptr ? pclBloc->pclChercheElement(pszGetNom()) : nullptr;
  auto* pclInfo = pclElement != nullptr ? dynamic_cast<IInfoChampGraphe*>(pclElement->pGetInfoChampImpression()) : nullptr;
  if (pclInfo == nullptr || m_pclInstance == nullptr || m_pclPasserelle == nullptr) return;
  IDessinGraphe* pclDessin = m_pclInstance->pclGetObjetDessin();
  if (pclDessin == nullptr) return;
  // The order here is top, bottom, left, right.
  const STRectGraphe rect{m_rect.dHaut, m_rect.dBas, m_rect.dGauche, m_rect.dDroite};
  auto* pclDessinateur = new CDessinateurGraphe(m_pclPasserelle, pclDessin, rect, m_clStyle, bDestinationCompatible() ? 1 : 0,
                                                pszGetNom(), nullptr);
  pclInfo->SetDessinateurGraphe(pclDessinateur);
  // Gives up the creator's reference once the drawer has been handed over. The drawing object, by
  // contrast, goes back through the gate, as in bExporteGraphe.
  pclDessinateur->Release();
  m_pclPasserelle->RendObjetDessin(pclDessin);
}

bool CChampGrapheEtat::bExporteGraphe(CTString& sNom) {
  if (m_pclInstance == nullptr || m_pclPasserelle == nullptr) return FALSE;
  IDessinGraphe* pclDessin = m_pclInstance->pclGetObjetDessin();
  if (pclDessin == nullptr) return FALSE;
  // The engine is given a size, not a position: a field from 10 to 110 across and 20 to 80 down is
  // exported as 100 by 60.
  const WCHAR* pszChemin = pclDessin->pszExporte(pszGetNom(), m_rect.dDroite - m_rect.dGauche, m_rect.dBas - m_rect.dHaut);
  const bool b = pszChemin != nullptr;
  if (b) {
    // The path is copied into both texts before the drawing is returned, so the engine's pointer
    // is not used afterwards.
    sNom.Set(pszChemin);
    SetTexte(pszChemin);
  }
  m_pclPasserelle->RendObjetDessin(pclDessin);
  return b;
}

// --- properties --------------------------------------------------------------------------------------

BOOL CChampGrapheEtat::bGetProp85(CAny* pclValeur, CXError* pclErreur) {
  if (m_pclDescription != nullptr) return CChampImageEtat::bGetProp85(pclValeur, pclErreur);
  // The live instance may hold a newer text than the field, so it is fetched before being
  // returned.
  bEchangeTexte(0, 1);
  PROPVAL_SetTexte(pclValeur, m_asTextes[0].pszGetTexte());
  return TRUE;
}

BOOL CChampGrapheEtat::bSetProp85(CAny* pclValeur, CXError* pclErreur) {
  if (m_pclDescription != nullptr) return CChampImageEtat::bSetProp85(pclValeur, pclErreur);
  m_asTextes[0].Set(PROPVAL_pszLitTexteOuVide(pclValeur));
  bEchangeTexte(0, 0);
  return TRUE;
}

BOOL CChampGrapheEtat::bGetPropValeur(CAny* pclValeur, CXError*) {
  PROPVAL_SetTexte(pclValeur, pszGetNom());
  TexteVersVM(pclValeur);
  return TRUE;
}

void* CChampGrapheEtat::pGetInterfaceSpecifique(int nGenre) {
  if (void* p = CChampImageEtat::pGetInterfaceSpecifique(nGenre)) return p;
  if (nGenre != 2) return nullptr;
  // The language instance is made on first request and kept until the field is destroyed, so later
  // calls return the same object.
  if (m_pclDescription != nullptr && m_pclInstanceLangage == nullptr) {
    CreePasserelle();
    if (m_pclPasserelle != nullptr) m_pclInstanceLangage = m_pclPasserelle->pclInstanceLangage(pszGetNom());
  }
  IInstanceGraphe* pcl = m_pclDescription != nullptr ? m_pclInstanceLangage : m_pclInstance;
  if (pcl != nullptr) pcl->AddRef();
  // The address leaves as an untyped pointer to IInstanceGraphe, so the caller must convert it
  // back to exactly that type. Null is returned when no instance exists.
  return pcl;
}

BOOL CChampGrapheEtat::bGetElementIndice(CAny* pclValeur, CXError* pclErreur) {
  if (pclValeur == nullptr) return FALSE;
  IAddRefRelease* pcl = pclGetSerieIndice(*pclValeur, pclErreur);
  if (pcl == nullptr) return FALSE;
  auto* pclObjet = dynamic_cast<IInterfaceObjetBase*>(pcl);
  if (pclObjet != nullptr) PROPVAL_SetObjetHote(pclValeur, pclObjet);
  // The lookup's reference is given up whether or not the series is a host object; in the latter
  // case the value is left untouched and the call fails.
  pcl->Release();
  return pclObjet != nullptr;
}

// A chart's text cannot be set through this property: the call fails whatever the value, and
// reports why if an error object is given.
BOOL CChampGrapheEtat::bSetPropTexte(CAny*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, ERR_TEXTE_GRAPHE_REFUSE, 0);
  return FALSE;
}

// --- what the chart base asks ------------------------------------------------------------------------

BOOL CChampGrapheEtat::bSansVM() { return m_pclEtat == nullptr || m_pclEtat->bSansVM; }

IVM* CChampGrapheEtat::pclGetVMGraphe() { return bSansVM() ? nullptr : pclGetVM(); }

IRQContexte* CChampGrapheEtat::pclGetContexteRQGraphe() { return pclGetContexteRQ(); }

IVMPrincipal* CChampGrapheEtat::pclGetServicesVM() { return g_pclVMPrincipal; }

void CChampGrapheEtat::CreeSupportDessin() {
  if (m_pclInstance == nullptr) return;
  auto* pclSupport = new CSupportDessinGraphePRN(nullptr, bSansVM());
  m_pclInstance->bSetSupportDessin(pclSupport);
  pclSupport->Release();
}

void CChampGrapheEtat::RemplitInfoSupport(uintptr_t* an) {
  if (an == nullptr) return;
  an[0] = 6;
  // The array must have at least seven slots. The walker is converted to its interface before
  // becoming an integer, because a base class may sit at another address than the object; the
  // reader must convert back to that same interface. No reference is added.
  an[6] = reinterpret_cast<uintptr_t>(static_cast<IParcoursSeriePerso*>(m_pclParcours));
}

// Copies one series style between m_clStyle and the instance. The style block starts with a
// four-byte size, so the font and colour begin at byte 4. An index out of range returns FALSE.
BOOL CChampGrapheEtat::AppliqueStyleSerie(int n, BOOL bLit, BOOL bForce) {
  if (n < 0 || n >= NB_STYLES) return FALSE;
  constexpr uint32_t TAILLE = TAILLE_STYLE - 4;  // a font description and its colour word
  STPolice& st = m_clStyle.m_astPolices[n];
  if (bLit) {
    // Reading starts from the field's own block, filled with current values. The instance may
    // redirect the pointer to another block or clear it, hence the null test before copying back.
    __pStyle(n) = __pStylePropre(n);
    uint8_t* pBloc = __pStylePropre(n);
    const uint32_t nTaille = TAILLE_STYLE;
    std::memcpy(pBloc, &nTaille, 4);
    std::memcpy(pBloc + 4, &st, TAILLE);
    if (m_pclInstance == nullptr) return FALSE;
    const BOOL b = m_pclInstance->bGetStyleSerie(n, &__pStyle(n));
    if (__pStyle(n) != nullptr) std::memcpy(&st, __pStyle(n) + 4, TAILLE);
    return b;
  }
  // A font that was not defined leaves the instance's own style in place, and this counts as
  // success.
  if (!m_clStyle.bPoliceDefinie(n)) return TRUE;
  if (bForce) __pStyle(n) = __pStylePropre(n);
  // Only the field's own block is filled from m_clStyle. A block supplied by the instance is sent
  // back as it stands unless bForce has switched to the own one.
  if (__pStyle(n) == __pStylePropre(n)) std::memcpy(__pStylePropre(n) + 4, &st, TAILLE);
  return m_pclInstance != nullptr && m_pclInstance->bSetStyleSerie(n, __pStyle(n));
}

void CChampGrapheEtat::EnvoieParametres() {
  if (m_pclInstance == nullptr) return;
  bEchangeParametres(1, FALSE);
  // The eight series words occupy bytes 72 to 103 of the record, the last starting at 72 + 4 * 7 =
  // 100. Reading the record first keeps every other word as the instance has it.
  for (int i = 0; i < 8; ++i) m_r376.SetMot(72 + 4 * static_cast<uint32_t>(i), static_cast<int32_t>(m_anMotsSerie[i]));
  bEchangeParametres(0, FALSE);
}

void CChampGrapheEtat::LitParametres() {
  // Reverse of EnvoieParametres, but with no exchange: the record must already hold the instance's
  // current values.
  for (int i = 0; i < 8; ++i) m_anMotsSerie[i] = static_cast<uint32_t>(m_r376.nMot(72 + 4 * static_cast<uint32_t>(i)));
}

// --- the report printer's calls ------------------------------------------------------------------------

BOOL CChampGrapheEtat::RAZSeriesSurBloc(const WCHAR* pszBloc, int) {
  // The walker compares blocks by name; a chart with no block passes an empty one.
  const WCHAR* pszPropre = m_pclBloc != nullptr ? m_pclBloc->pszGetNom() : u"";
  m_pclParcours->RedemarreSeries(pszPropre, pszBloc);
  return TRUE;
}

BOOL CChampGrapheEtat::AjouteValeursSeries(const WCHAR* pszBloc, CXError* pclErreur, IEvaluateurSerie* pclEvaluateur) {
  // Evaluation problems are left to pclErreur, since the return value is TRUE in every case.
  m_pclParcours->AlimenteSeries(pszBloc, pclEvaluateur, this, pclErreur);
  return TRUE;
}

void CChampGrapheEtat::__SetBorne(double d, uint32_t nOctetDrapeau, uint32_t nOctetBorne) {
  if (m_pclInstance != nullptr) EchangeRecord176(1);
  // Exact comparison works because -2000000000 has an exact double form and callers pass the
  // constant itself. An automatic bound stores flag 1 and value 0.0; a bound of 50.0 stores flag 0
  // and 50.0.
  const bool bAuto = d == BORNE_AUTOMATIQUE;
  m_r176.SetMot(nOctetDrapeau, bAuto ? 1 : 0);
  m_r176.SetReel(nOctetBorne, bAuto ? 0.0 : d);
  if (m_pclInstance != nullptr) EchangeRecord176(0);
}

// Flag at byte 4 and value at byte 8 for the first axis, bytes 16 and 24 for the second.
void CChampGrapheEtat::SetBorneAxe1(double d) { __SetBorne(d, 4, 8); }
void CChampGrapheEtat::SetBorneAxe2(double d) { __SetBorne(d, 16, 24); }
