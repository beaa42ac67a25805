// The report's properties that act on the data source of a running print, through the report
// printer attached to the report. Without a printer they answer false; once the source is
// opened their changes have no effect.
#include "foundation/errors/CXError.h"
#include "foundation/host/HostServices.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/IVMPrincipal.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImprimeurEtat.h"

namespace {

// The type errors carry the report's current source type as an argument; ERR_SANS_SOURCE and
// ERR_NOM_VIDE are reported without one.
constexpr uint32_t ERR_PAS_ZONE_MEMOIRE = 210028;
constexpr uint32_t ERR_PAS_VUE = 210029;
constexpr uint32_t ERR_SANS_SOURCE = 210033;
constexpr uint32_t ERR_NOM_VIDE = 210034;
constexpr uint32_t ERR_PAS_FICHIER = 210049;
constexpr uint32_t ERR_PAS_TABLE = 210050;
constexpr uint32_t ERR_PAS_ODBC = 210057;

// Returns FALSE whatever happens, so a property method can record the error and refuse in a single
// return statement. A null pclErreur is accepted: the refusal stays, only the details are lost.
BOOL bErreur(CXError* pclErreur, uint32_t nId, int32_t nTypeSource) {
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, nId, nTypeSource);
  return FALSE;
}

BOOL bErreur(CXError* pclErreur, uint32_t nId) {
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, nId);
  return FALSE;
}

// Returns TRUE so that it can end an expression whose first half tests the printer: with a null
// printer the && stops before the printer's name is read, and the value is left untouched.
BOOL bGetTexte(CAny* pclValeur, const WCHAR* psz) {
  PROPVAL_SetTexte(pclValeur, psz);
  return TRUE;
}

// A name given to a source: FALSE for an empty value, error 210034 for an empty text.
const WCHAR* pszNomDonne(CAny* pclValeur, CXError* pclErreur) {
  // Both refusals come back as null, so callers test only the pointer. An empty value is refused
  // without an error, while a text of no characters also records ERR_NOM_VIDE.
  if (pclValeur == nullptr || pclValeur->nGetType() == TYPE_VIDE) return nullptr;
  const WCHAR* psz = PROPVAL_pszLitTexte(pclValeur);
  if (psz == nullptr || *psz == 0) {
    bErreur(pclErreur, ERR_NOM_VIDE);
    return nullptr;
  }
  return psz;
}

// The ODBC connection string of each property, 0 to 4.
constexpr int ConnexionODBC(uint32_t nPropriete) { return nPropriete == 59 ? 4 : static_cast<int>(nPropriete) - 60; }

}  // namespace

// --- the names of the running source ------------------------------------------------------------

BOOL CEtatExe::bGetPropZoneMemoire(CAny* pclValeur, CXError* pclErreur) {
  // The type is tested before the printer, so a report of another source type gets an error even
  // when no printer is attached; a missing printer alone gives FALSE without one.
  if (nTypeSource != eSOURCE_ZONEMEMOIRE) return bErreur(pclErreur, ERR_PAS_ZONE_MEMOIRE, nTypeSource);
  return pclImprimeur != nullptr && bGetTexte(pclValeur, pclImprimeur->pszGetNomSource());
}

// The name is checked before the state of the source. An empty text is therefore refused even
// after the source was opened, while a usable name is then answered with TRUE and dropped.
BOOL CEtatExe::bSetPropZoneMemoire(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_ZONEMEMOIRE) return bErreur(pclErreur, ERR_PAS_ZONE_MEMOIRE, nTypeSource);
  const WCHAR* pszNom = pszNomDonne(pclValeur, pclErreur);
  if (pszNom == nullptr || pclImprimeur == nullptr) return FALSE;
  return !pclImprimeur->bSourceAOuvrir() || pclImprimeur->bSetNomSource(pszNom);
}

BOOL CEtatExe::bGetPropVue(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_VUE) return bErreur(pclErreur, ERR_PAS_VUE, nTypeSource);
  return pclImprimeur != nullptr && bGetTexte(pclValeur, pclImprimeur->pszGetNomSource());
}

// Follows the same order as the memory zone setter: type, name, printer, then state. bSetNomSource
// is reached only while the source is still to be opened, and its result becomes the answer.
BOOL CEtatExe::bSetPropVue(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_VUE) return bErreur(pclErreur, ERR_PAS_VUE, nTypeSource);
  const WCHAR* pszNom = pszNomDonne(pclValeur, pclErreur);
  if (pszNom == nullptr || pclImprimeur == nullptr) return FALSE;
  return !pclImprimeur->bSourceAOuvrir() || pclImprimeur->bSetNomSource(pszNom);
}

BOOL CEtatExe::bGetPropSourceDonnees(CAny* pclValeur, CXError*) {
  switch (nTypeSource) {
    // These types answer from the report's own copy of the name, so they can be read without a
    // printer.
    case eSOURCE_REQUETE:
    case eSOURCE_TABLE:
    case eSOURCE_13:
      return bGetTexte(pclValeur, sNomSource.pGetBuffer());
    // For these types the name is asked of the running source, so the read fails when no printer
    // is attached.
    case eSOURCE_ZONEMEMOIRE:
    case eSOURCE_VUE:
    case eSOURCE_FICHIER:
    case eSOURCE_DATABINDING:
      return pclImprimeur != nullptr && bGetTexte(pclValeur, pclImprimeur->pszGetNomSource());
    // Any other type, including a report without a source, reads as an empty text and succeeds.
    default:
      return bGetTexte(pclValeur, u"");
  }
}

BOOL CEtatExe::bSetPropSourceDonnees(CAny* pclValeur, CXError* pclErreur) {
  if (pclImprimeur == nullptr) return FALSE;
  // Tested before the type and the name: once the source is opened, any value is accepted without
  // effect or error, even an empty one.
  if (!pclImprimeur->bSourceAOuvrir()) return TRUE;
  if (nTypeSource == eSOURCE_AUCUNE) return bErreur(pclErreur, ERR_SANS_SOURCE);
  const WCHAR* psz = PROPVAL_pszLitTexte(pclValeur);
  if (psz == nullptr || *psz == 0) return bErreur(pclErreur, ERR_NOM_VIDE);
  const CTString sNom(psz);
  if (nTypeSource == eSOURCE_REQUETE) nMotSource = 0;
  // A leading colon turns a text file source with option 0 into a data-bound one. The printer must
  // replace its source before bSetNomSource below, so that the name reaches the new source and not
  // the old one.
  if (nTypeSource == eSOURCE_FICHIERTEXTE && nOptionFichierTexte == 0 && sNom.nGetCaractere(0) == u':') {
    nTypeSource = eSOURCE_DATABINDING;
    if (!pclImprimeur->bRemplaceSourceLiee()) return FALSE;
  }
  // The printer receives the name as given, colon included, while the report keeps it without the
  // colon: ":Client" goes to the printer and "Client" into sNomSource. Nothing below runs if the
  // printer refuses the name.
  if (!pclImprimeur->bSetNomSource(sNom.pszGetTexte())) return FALSE;
  // Copied before sNomSource is overwritten, because the old name is needed to recognise the
  // bindings to rename.
  const CTString sAncien(sNomSource.pGetBuffer());
  const WCHAR* pszSansDeuxPoints = sNom.pszGetTexte() + (sNom.nGetCaractere(0) == u':' ? 1 : 0);
  sNomSource = pszSansDeuxPoints;
  // fields bound to an item of the old source follow it to the new one
  if (!sAncien.bEstVide()) {
    // The dot belongs to the prefix so that "Client" does not match "ClientOld.Name". With old
    // name "Client" and new name ":Order", the binding "Client.Name" matches "Client.", the text
    // from position 7 is "Name", and the field is bound to "Order.Name".
    CTString sPrefixe;
    sPrefixe.SetConcatene(sAncien.pszGetTexte(), u".");
    for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
      for (int j = 0; j < tabBlocs[i]->nGetNbChamps(); ++j) {
        CChampExe* pclChamp = tabBlocs[i]->pclGetChamp(j);
        const CTString sLiaison(pclChamp->sGetLiaison().pGetBuffer());
        if (!sLiaison.bCommencePar(sPrefixe.pszGetTexte())) continue;
        CTString sReste, sNouvelle;
        sLiaison.Milieu(sReste, sPrefixe.nLongueur());
        sNouvelle.Format(u"%s.%s", pszSansDeuxPoints, sReste.pszGetTexte());
        pclChamp->SetLiaison(sNouvelle.pszGetTexte());
      }
    }
  }
  return TRUE;
}

BOOL CEtatExe::bGetPropRubriqueParcours(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_FICHIER) return bErreur(pclErreur, ERR_PAS_FICHIER, nTypeSource);
  return pclImprimeur != nullptr && bGetTexte(pclValeur, pclImprimeur->pszGetRubriqueParcours());
}

// Here the printer and the state are tested before the type, so after opening the answer is TRUE
// for every source type.
BOOL CEtatExe::bSetPropRubriqueParcours(CAny* pclValeur, CXError* pclErreur) {
  if (pclImprimeur == nullptr) return FALSE;
  if (!pclImprimeur->bSourceAOuvrir()) return TRUE;
  if (nTypeSource != eSOURCE_FICHIER) return bErreur(pclErreur, ERR_PAS_FICHIER, nTypeSource);
  const WCHAR* psz = PROPVAL_pszLitTexte(pclValeur);
  // Only a null text is refused here; an empty one is passed to the printer. The report's own copy
  // is updated after the printer accepts, so a refused item leaves it as it was.
  if (psz == nullptr || !pclImprimeur->bSetRubriqueParcours(psz)) return FALSE;
  sRubriqueParcours.Set(psz);
  return TRUE;
}

// --- ODBC connection strings ----------------------------------------------------------------------

#define KL_CONNEXION_ODBC(n, Nom)                                                                 \
  BOOL CEtatExe::bGetProp##Nom(CAny* pclValeur, CXError* pclErreur) {                             \
    if (nTypeSource != eSOURCE_ODBC) return bErreur(pclErreur, ERR_PAS_ODBC, nTypeSource);        \
    return pclImprimeur != nullptr && bGetTexte(pclValeur, pclImprimeur->pszGetConnexionODBC(ConnexionODBC(n))); \
  }                                                                                               \
  BOOL CEtatExe::bSetProp##Nom(CAny* pclValeur, CXError* pclErreur) {                             \
    if (nTypeSource != eSOURCE_ODBC) return bErreur(pclErreur, ERR_PAS_ODBC, nTypeSource);        \
    if (pclImprimeur == nullptr) return FALSE;                                                    \
    if (!pclImprimeur->bSourceAOuvrir()) return TRUE;                                             \
    const WCHAR* psz = PROPVAL_pszLitTexte(pclValeur);                                            \
    return psz != nullptr && pclImprimeur->bSetConnexionODBC(ConnexionODBC(n), psz);              \
  }
// ConnexionODBC maps properties 60 to 63 to strings 0 to 3, and 59 to string 4. The order of the
// numbers does not follow the names: ConnexionODBC1 is property 62 and so string 2, ConnexionODBC5
// is property 59 and so string 4. The setters accept an empty text but not a null one.
KL_CONNEXION_ODBC(59, ConnexionODBC5)
KL_CONNEXION_ODBC(60, ConnexionODBC3)
KL_CONNEXION_ODBC(61, ConnexionODBC4)
KL_CONNEXION_ODBC(62, ConnexionODBC1)
KL_CONNEXION_ODBC(63, ConnexionODBC2)
#undef KL_CONNEXION_ODBC

// --- record counts --------------------------------------------------------------------------------

BOOL CEtatExe::bGetPropNbEnregistrementsMax(CAny* pclValeur, CXError*) {
  if (pclImprimeur == nullptr) return FALSE;
  PROPVAL_SetEntier(pclValeur, pclImprimeur->nGetNbEnregistrementsMax());
  return TRUE;
}

BOOL CEtatExe::bSetPropNbEnregistrementsMax(CAny* pclValeur, CXError*) {
  if (pclImprimeur == nullptr) return FALSE;
  // The limit is handed over without asking bSourceAOuvrir, unlike the names and connection
  // strings above. A limit of 0 means none.
  pclImprimeur->SetNbEnregistrementsMax(PROPVAL_nLitEntier(pclValeur, 0));
  return TRUE;
}

BOOL CEtatExe::bGetPropNbEnregistrementsImprimes(CAny* pclValeur, CXError*) {
  if (pclImprimeur == nullptr) return FALSE;
  PROPVAL_SetEntier(pclValeur, pclImprimeur->nGetNbEnregistrementsImprimes());
  return TRUE;
}

BOOL CEtatExe::bGetPropNbEnregistrementsLus(CAny* pclValeur, CXError*) {
  if (pclImprimeur == nullptr) return FALSE;
  PROPVAL_SetEntier(pclValeur, pclImprimeur->nGetNbEnregistrementsLus());
  return TRUE;
}

// --- table-control sources ------------------------------------------------------------------------

BOOL CEtatExe::bGetPropLignesSelectionnees(CAny* pclValeur, CXError* pclErreur) {
  // Read from the report's own flag, so it needs a table source but no printer.
  if (nTypeSource != eSOURCE_TABLE) return bErreur(pclErreur, ERR_PAS_TABLE, nTypeSource);
  PROPVAL_SetBooleen(pclValeur, bLignesSelectionnees);
  return TRUE;
}

BOOL CEtatExe::bSetPropLignesSelectionnees(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_TABLE) return bErreur(pclErreur, ERR_PAS_TABLE, nTypeSource);
  const bool b = PROPVAL_nLitEntier(pclValeur, 0) != 0;
  // An unchanged choice succeeds at once, even without a printer, and spares the running source
  // from being replaced by an identical one.
  if (b == bLignesSelectionnees) return TRUE;
  bLignesSelectionnees = b;
  return pclImprimeur != nullptr && pclImprimeur->bRemplaceSourceTable(b);
}

BOOL CEtatExe::bGetPropControleTable(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_TABLE) return bErreur(pclErreur, ERR_PAS_TABLE, nTypeSource);
  PROPVAL_SetBooleen(pclValeur, bOptionSourceTable);
  return TRUE;
}

BOOL CEtatExe::bSetPropControleTable(CAny* pclValeur, CXError* pclErreur) {
  if (nTypeSource != eSOURCE_TABLE) return bErreur(pclErreur, ERR_PAS_TABLE, nTypeSource);
  // The report keeps the option even when no printer is attached and the answer is FALSE.
  bOptionSourceTable = PROPVAL_nLitEntier(pclValeur, 0) != 0;
  if (pclImprimeur == nullptr) return FALSE;
  pclImprimeur->SetOptionSourceTable(bOptionSourceTable);
  return TRUE;
}

// Gives the report its query context. The caller's context is shared when no separate one is asked
// for, by bDemande or bContexteRQPropre, or when the report has no source; otherwise a new one is
// obtained from the virtual machine and linked to the caller's.
BOOL CEtatExe::pclCreeContexteRQ(BOOL bDemande, IRQContexte* pclContexte, CXError* pclErreur) {
  if (!(bDemande || bContexteRQPropre) || nTypeSource == eSOURCE_AUCUNE) {
    SetContexteRQ(pclContexte);
    return TRUE;
  }
  // Errors are collected locally first, so that the level can be looked at before anything reaches
  // the caller's error.
  CXError clErreur(&gstModuleDef);
  auto* pclNouveau = g_pclVMPrincipal == nullptr
                         ? nullptr
                         : static_cast<IRQContexte*>(g_pclVMPrincipal->pclGetProxyModule(
                               IRQContexte::GENRE, IRQContexte::MODULE, IRQContexte::VERSION, 1, IRQContexte::CLASSE, 9,
                               &clErreur));
  // the new context reads what the printing report reads, with records of its own
  if (pclNouveau != nullptr && pclContexte != nullptr && !pclNouveau->bLieContexte(pclContexte)) {
    // A context that cannot be linked is given up and then handled below like one that was never
    // obtained.
    pclNouveau->Release();
    pclNouveau = nullptr;
  }
  if (pclNouveau == nullptr) {
    // An error of level 1 is not passed on: the caller then gets FALSE with its own error
    // unchanged.
    if (pclErreur != nullptr && clErreur.nGetNiveau() != 1) pclErreur->Copie(clErreur);
    return FALSE;
  }
  SetContexteRQ(pclNouveau);
  // SetContexteRQ took a reference for the report, so the one received at creation is given back
  // and the report's remains.
  pclNouveau->Release();
  return TRUE;
}

// The new context gains its reference before the old one loses its own, so setting the context
// already held cannot destroy it in between. Null simply drops the current one.
void CEtatExe::SetContexteRQ(IRQContexte* pclContexte) {
  if (pclContexte != nullptr) pclContexte->AddRef();
  if (pclContexteRQ != nullptr) pclContexteRQ->Release();
  pclContexteRQ = pclContexte;
}
