// Printer selection and settings of the print job, the destination chosen for the next document
// and the PDF options. Settings go to the job's printer output; after each change the measuring
// output is brought into line so that later measures use the same paper and fonts.
#include <algorithm>
#include <clocale>
#include <cstring>

#include "foundation/containers/CTStringArray.h"
#include "foundation/files/FICHIER.h"
#include "outputs/base/COutput.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CPolicesGardees.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

// Copies at most nTaille - 1 units of the text and always ends the buffer.
void CopieTronquee(WCHAR* pszTampon, int nTaille, const WCHAR* pszTexte) {
  // Without this test the terminator written after the loop would land outside the buffer for a
  // size of 0, or through a null pointer.
  if (pszTampon == nullptr || nTaille <= 0) return;
  int n = 0;
  // With nTaille 5 and "ABCDEFG" the loop stops at n = 4, so "ABCD" is copied and the terminator
  // takes index 4. A null text copies nothing and leaves an empty string.
  for (; pszTexte != nullptr && pszTexte[n] != 0 && n < nTaille - 1; ++n) pszTampon[n] = pszTexte[n];
  pszTampon[n] = 0;
}

// Overwrites a text's characters before it is emptied, so that no copy of a password stays.
void EffaceTexte(std::string& s) {
  std::fill(s.begin(), s.end(), '\0');
  s.clear();
}

}  // namespace

// Common tail of the setting calls. A refused setting hands its result straight back and touches
// neither the flag nor the measuring output. After a success the flag is set first, so a failed
// synchronisation returns FALSE with the printer already marked as chosen.
BOOL CPrint::__bApresReglage(COutput* pclSortie, BOOL bReussi, int nMode) {
  if (!bReussi) return bReussi;
  {
    CXPrintAutoSynchro verrou(this);
    m_bImprimanteChoisie = TRUE;
  }
  // Without a measuring output there is nothing to align, and the result of the setting itself
  // stands.
  if (pGetSortieMesure() != nullptr && !bSynchroSortie(pclSortie, nMode)) return FALSE;
  return bReussi;
}

// --- parameters -------------------------------------------------------------------------------

BOOL CPrint::bSetParametre(const WCHAR* pszParametre, BOOL bDefaut) {
  // The flag is copied in a short locked block so that the lock is not held during the wait for
  // the worker further down.
  BOOL bPage;
  {
    CXPrintAutoSynchro verrou(this);
    bPage = m_bPageCommencee;
  }
  // Both conditions count: a document that has begun but has no page yet still takes the direct
  // path below.
  if (m_bDocumentCommence.load() && bPage) {
    // the worker applies it in its place among the drawing commands
    CXPrintAutoSynchro verrou(this);
    // On this path nothing is read back and the measuring output is not synchronised here; both
    // belong to the direct path.
    CCmd* pclCmd = NewCmd(CMD_PARAMETRE);
    if (pclCmd != nullptr && pclCmd->AlloueParametres(1)) pclCmd->bAjouteParamTexte(pszParametre);
    return TRUE;
  }
  // From here on the calling thread uses the printer output itself, so the worker must have
  // finished with it.
  WaitWorkerIdle(0);
  COutput* pclSortie = nullptr;
  if (!bGetSortieImprimanteAttente(&pclSortie)) return FALSE;
  const BOOL bApplique = pclSortie->bAppliqueParametre(pszParametre, bDefaut, TRUE, -1);
  // The read-back runs whether or not the parameter was accepted, so the job's copies of the three
  // words always match what the output reports.
  RelitParametres(pclSortie, bDefaut);
  // bDefaut also serves as the synchronisation mode of the measuring output.
  return __bApresReglage(pclSortie, bApplique, bDefaut);
}

// The output is read before the lock is taken, and the three values are then stored together under
// it, so that another thread never sees a mix of old and new ones.
void CPrint::RelitParametres(COutput* pclSortie, BOOL bDefaut) {
  const int nSpooler = pclSortie->nGetMotParametre1();
  const int nModeTexte = pclSortie->nGetMotParametre2();
  const int nCopies = pclSortie->nGetMotParametre3();
  {
    CXPrintAutoSynchro verrou(this);
    m_nMotSpooler = nSpooler;
    m_nModeTexte = nModeTexte;
    m_nCopies = nCopies;
  }
  // The copy count is sent back to the output as a parameter of its own: 3 gives "COPIES=3", while
  // 1 or 0 sends nothing.
  if (nCopies > 1) {
    CTString clParametre;
    clParametre.Format(u"COPIES=%d", nCopies);
    pclSortie->bAppliqueParametre(clParametre.pszGetTexte(), bDefaut, TRUE, -1);
  }
}

// --- the printer --------------------------------------------------------------------------------

BOOL CPrint::bGetSortieImprimanteAttente(COutput** ppclSortie) {
  // Gives the printer output after carrying out a selection left pending by
  // SetImprimanteEnAttente. The name is copied under the lock and stays empty when no selection is
  // pending or when it was suppressed; the ordinary printer output is then returned.
  CTString clNom;
  {
    CXPrintAutoSynchro verrou(this);
    if (m_nSelectionEnAttente == 1 && !m_bSelectionSupprimee && !m_clImprimanteEnAttente.bEstVide()) {
      clNom = m_clImprimanteEnAttente;
    }
  }
  if (clNom.bEstVide()) return bGetSortieImprimante(ppclSortie);
  // The selection resets the job and may replace its outputs, so the output is fetched only
  // afterwards; a pointer taken before this call could be stale.
  bSelectionneImprimante(clNom.pszGetTexte(), 1, FALSE, TRUE);
  {
    CXPrintAutoSynchro verrou(this);
    // The name is emptied whatever the selection gave, so it is tried once. m_nSelectionEnAttente
    // keeps its value, and the empty name is what stops a second attempt.
    m_clImprimanteEnAttente.Vide();
  }
  *ppclSortie = pGetSortieCourante();
  return *ppclSortie != nullptr;
}

// Changes the printer in a fixed order: keep the fonts, reset the job, get the printer output
// again, give the fonts back, select by name, then align the measuring output.
BOOL CPrint::bSelectionneImprimante(const WCHAR* pszNom, int nValeur, BOOL bMarges, BOOL bAttendre) {
  if (bAttendre) WaitWorkerIdle(0);
  // the fonts of the output survive the reset that a new printer means
  CPolicesGardees clPolices;
  // This must come before the reset, which can delete the current output and restores the default
  // font settings.
  clPolices.bPrend(pGetSortieCourante());
  bReinitialise(FALSE, bAttendre);
  COutput* pclSortie = nullptr;
  if (!bGetSortieImprimante(&pclSortie)) return FALSE;
  clPolices.bRend(pclSortie);
  const BOOL bChoisie = pclSortie->bSelectionneImprimante(pszNom, nValeur);
  // The margin flag is set even when the output refuses the printer.
  if (bMarges) {
    CXPrintAutoSynchro verrou(this);
    m_bMargesMesure = TRUE;
  }
  // A refused printer is not passed on to the measuring output; a failed synchronisation turns an
  // accepted one into FALSE.
  if (bChoisie && pGetSortieMesure() != nullptr && !bSynchroSortie(pclSortie, 0)) return FALSE;
  return bChoisie;
}

// Frame for the printer operations that make sense only between documents. Once a document has
// begun the operation is not run and the answer is TRUE, so TRUE does not prove that a setting
// changed.
template <typename F>
BOOL CPrint::__bOperationImprimante(F&& operation) {
  WaitWorkerIdle(0);
  if (m_bDocumentCommence.load()) return TRUE;
  COutput* pclSortie = nullptr;
  if (!bGetSortieImprimante(&pclSortie)) return FALSE;
  // The operation runs while the arguments are evaluated, hence before the flag is set and the
  // measuring output is aligned.
  return __bApresReglage(pclSortie, operation(pclSortie), 0);
}

BOOL CPrint::bParametreImprimante() {
  return __bOperationImprimante([](COutput* pclSortie) { return pclSortie->bParametreImprimante(0, 0); });
}

BOOL CPrint::bConfigureImprimante(int nMode) {
  // the process's locale is the host's: the library's own conversions use the "C" locale locally
  return __bOperationImprimante([nMode](COutput* pclSortie) { return pclSortie->bConfigureImprimante(nMode); });
}

BOOL CPrint::bSetIdentifiantImprimante(int nValeur) {
  WaitWorkerIdle(0);
  COutput* pclSortie = nullptr;
  if (!bGetSortieImprimante(&pclSortie)) return FALSE;
  pclSortie->vSetIdentifiant(nValeur);
  return TRUE;
}

// Chooses the output a setting goes to. With bImprimante FALSE it is the current output, taken
// without waiting and possibly null; with TRUE the worker is awaited first and the printer output
// is obtained.
COutput* CPrint::__pSortieReglage(BOOL bImprimante) {
  if (!bImprimante) return pGetSortieCourante();
  WaitWorkerIdle(0);
  COutput* pclSortie = nullptr;
  return bGetSortieImprimante(&pclSortie) ? pclSortie : nullptr;
}

BOOL CPrint::bReglageImprimanteBool(int nValeur, BOOL bImprimante) {
  COutput* pclSortie = __pSortieReglage(bImprimante);
  return pclSortie != nullptr && pclSortie->bReglageImprimante(nValeur, bImprimante);
}

int CPrint::nReglageSortie(int a, int b, BOOL bImprimante) {
  COutput* pclSortie = __pSortieReglage(bImprimante);
  if (pclSortie == nullptr) return 0;
  pclSortie->vReglageSortie(a, b);
  // The output's call gives no result, so 1 says only that there was an output to receive the
  // setting.
  return 1;
}

BOOL CPrint::bLitInfoImprimante(WCHAR* pszTampon, int nTaille, int nQuoi) {
  WaitWorkerIdle(0);
  COutput* pclSortie = nullptr;
  if (!bGetSortieImprimante(&pclSortie)) return FALSE;
  CTString clListe;
  pclSortie->bGetListeImprimantes(clListe, nQuoi);
  CopieTronquee(pszTampon, nTaille, clListe.pszGetTexte());
  return TRUE;
}

BOOL CPrint::bListeImprimantes(WCHAR* pszTampon, int nTaille, int nQuoi, int nPartie, int nMode) {
  // When a current output exists the printer output is only looked up by name, and the call fails
  // if it is not there.
  COutput* pclSortie = pGetSortieCourante() != nullptr ? pChercheSortie(NOM_IMPRIMANTE) : pGetSortieImprimante();
  if (pclSortie == nullptr) return FALSE;
  CTString clListe;
  pclSortie->bGetListeImprimantes(clListe, nQuoi);
  // The list holds fields separated by tabs: parts 1 and 2 take the second and third field, any
  // other value the first.
  const int nChamp = nPartie == 1 ? 1 : nPartie == 2 ? 2 : 0;
  CTString clChamp;
  clListe.bExtraitMotCar(nChamp, u'\t', clChamp);
  // Line breaks become tabs only after the field is extracted; done earlier, the new tabs would
  // count as separators and shift the fields. "A\r\nB" becomes "A\tB".
  if (nMode == 1 || nMode == 2) clChamp.Remplace(u"\r\n", u"\t", 0);
  CopieTronquee(pszTampon, nTaille, clChamp.pszGetTexte());
  return TRUE;
}

// Only records the name; the selection takes place in bGetSortieImprimanteAttente or
// vSelectionneImprimanteEnAttente. A null or empty name cancels the pending selection.
void CPrint::SetImprimanteEnAttente(const WCHAR* pszNom) {
  CXPrintAutoSynchro verrou(this);
  m_clImprimanteEnAttente = pszNom != nullptr ? pszNom : u"";
  m_nSelectionEnAttente = m_clImprimanteEnAttente.bEstVide() ? 0 : 1;
}

// Carries out the pending selection on request. Unlike bGetSortieImprimanteAttente it looks at the
// name alone, not at the selection state or the suppression flag.
void CPrint::vSelectionneImprimanteEnAttente() {
  CTString clNom;
  {
    CXPrintAutoSynchro verrou(this);
    clNom = m_clImprimanteEnAttente;
  }
  if (clNom.bEstVide()) return;
  bSelectionneImprimante(clNom.pszGetTexte(), 1, FALSE, TRUE);
  CXPrintAutoSynchro verrou(this);
  m_clImprimanteEnAttente.Vide();
}

// A pending printer answers before the current one, so the caller reads back the name it set even
// though the selection has not happened yet. Otherwise the first field of the current output's
// list is the name.
BOOL CPrint::bGetNomImprimante(WCHAR* pszNom, int nTaille) {
  CTString clNom;
  {
    CXPrintAutoSynchro verrou(this);
    clNom = m_clImprimanteEnAttente;
  }
  if (clNom.bEstVide()) {
    COutput* pclSortie = pGetSortieCourante();
    if (pclSortie == nullptr) return FALSE;
    CTString clListe;
    pclSortie->bGetListeImprimantes(clListe, 0);
    clListe.bExtraitMotCar(0, u'\t', clNom);
  }
  CopieTronquee(pszNom, nTaille, clNom.pszGetTexte());
  return TRUE;
}

// --- reset --------------------------------------------------------------------------------------

BOOL CPrint::bReinitialise(BOOL bComplet, BOOL bAttendre) {
  if (m_bAnnule.load()) return FALSE;
  if (bAttendre) WaitWorkerIdle(0);
  // Once a document has begun its outputs and printer settings are left alone; only the PDF part
  // below can still be reset.
  if (!m_bDocumentCommence.load()) {
    __SupprimeSorties();
    // the close makes the printer output again on first need; its measuring output stays
    CloseJob();
    COutput* pclSortie = nullptr;
    bGetSortieImprimante(&pclSortie);
    // Both outputs go back to the same defaults, since measures must agree with what will be
    // printed.
    for (COutput* pcl : {pclSortie, pGetSortieMesure()}) {
      if (pcl == nullptr) continue;
      pcl->vReinitialisePolice();
      pcl->vInitDefauts();
    }
    CXPrintAutoSynchro verrou(this);
    m_bImprimanteChoisie = FALSE;
    m_nCopies = 1;
    m_nModeTexte = 0;
  }
  if (bComplet) {
    CXPrintAutoSynchro verrou(this);
    // The option texts are shared state, so they are erased while the lock is held.
    __EffaceOptionsPdf();
    m_dwOptionsPdf = 0;
    m_nNombrePdf = 18;
    m_nModeImage = 0;
  }
  return TRUE;
}

// --- the destination ------------------------------------------------------------------------------

BOOL CPrint::bChoisitDestination(int nCode, const WCHAR* pszNom) {
  WaitWorkerIdle(0);
  const BOOL bNom = pszNom != nullptr && pszNom[0] != 0;
  {
    CXPrintAutoSynchro verrou(this);
    // This has to be noted before the next statement turns 12351 into 1, after which the two
    // requests look alike.
    m_bMarqueDestination = nCode == 12351 && m_bDemandeDestination;
  }
  if (nCode == 12351) nCode = 1;
  // Moving to destination 11 from another one drops the existing outputs; choosing 11 again keeps
  // them.
  if (nCode == 11 && nGetDestination() != 11) __SupprimeSorties();
  {
    CXPrintAutoSynchro verrou(this);
    m_nDestination = nCode;
    m_clTitre = bNom ? pszNom : u"Document";
    m_bTitreDonne = bNom;
    if (bNom && (nCode == 14 || bDestinationExport(nCode))) {
      // the name is the file the document goes to; its file name part titles the document
      m_clNomFichier = pszNom;
      WCHAR szNom[FICHIER_TAILLE_CHEMIN];
      FICHIER_DecoupeCheminDossier(pszNom, nullptr, szNom, nullptr);
      m_clTitre = szNom;
    }
    if (nCode == 14) {
      // Codes 14 and 15 are both stored as destination 0. What still tells them apart is the file
      // name kept for 14 and the m_bDestinationNommee flag set for 15.
      m_nDestination = 0;
    } else if (nCode == 15) {
      m_nDestination = 0;
      m_bDestinationNommee = TRUE;
      // Without a name the previous target is kept, and the next statement makes it the title in
      // place of "Document".
      if (bNom) m_clNomCible = pszNom;
      m_clTitre = m_clNomCible;
    }
  }
  if (COutput* pclCourante = pGetSortieCourante()) {
    pclCourante->vNotifieDestination(0, 0);
    // The measuring output can be the current output itself; the comparison keeps it from being
    // notified twice.
    if (COutput* pclMesure = pGetSortieMesure(); pclMesure != nullptr && pclMesure != pclCourante) {
      pclMesure->vNotifieDestination(0, 0);
    }
  }
  return TRUE;
}

void CPrint::vSetModeInfoDC(int nValeur) {
  if (m_bAnnule.load()) return;
  if (!bOuvreDocument(FALSE, FALSE)) return;
  if (bEchecImpression()) return;
  WaitWorkerIdle(0);
  COutput* pclMesure = pGetSortieMesure();
  COutput* pclCourante = pGetSortieCourante();
  if (pclMesure != nullptr) pclMesure->vSetModeInfoDC(nValeur);
  if (pclCourante != nullptr && pclCourante != pclMesure) pclCourante->vSetModeInfoDC(nValeur);
}

// --- PDF options and the duplicate copy --------------------------------------------------------------

BOOL CPrint::bOptionsPDF(DWORD dwBits, const char* pszTexte1, const char* pszTexte2, int nNombre) {
  WaitWorkerIdle(0);
  CXPrintAutoSynchro verrou(this);
  // Starting from 0, a request of 0x1000 is stored as 0x1040. A later request of 0x1004 then finds
  // 0x40 set, loses 0x1000 and is stored as 0x44.
  if (m_dwOptionsPdf & 0x40) {
    // a protection once asked stays; the default request no longer applies
    dwBits &= ~DWORD(0x1000);
    dwBits |= 0x40;
  } else if (dwBits & 0x1000) {
    dwBits |= 0x40;
  }
  m_dwOptionsPdf = dwBits;
  // The old texts are erased before the new ones are assigned; the other way round would wipe the
  // new ones. A null text therefore leaves its option empty.
  __EffaceOptionsPdf();
  if (pszTexte1 != nullptr) m_sTextePdf1.assign(pszTexte1, strlen(pszTexte1));
  if (pszTexte2 != nullptr) m_sTextePdf2.assign(pszTexte2, strlen(pszTexte2));
  m_nNombrePdf = nNombre == 0 ? 16 : nNombre;
  return TRUE;
}

DWORD CPrint::dwGetOptionsPDF() {
  CXPrintAutoSynchro verrou(this);
  return m_dwOptionsPdf;
}

// The structure is refilled at each call, and its text pointers lead into the job's own strings.
// They hold only until the options are next set or erased.
const STOptionsPdf& CPrint::GetOptionsPdf() {
  CXPrintAutoSynchro verrou(this);
  m_stOptionsPdf.dwOptions = m_dwOptionsPdf;
  m_stOptionsPdf.pszTexte1 = m_sTextePdf1.c_str();
  m_stOptionsPdf.pszTexte2 = m_sTextePdf2.c_str();
  m_stOptionsPdf.nNombre = m_nNombrePdf;
  return m_stOptionsPdf;
}

void CPrint::__EffaceOptionsPdf() {
  EffaceTexte(m_sTextePdf1);
  EffaceTexte(m_sTextePdf2);
  // The structure is cleared along with the strings because its pointers refer to their former
  // contents.
  m_stOptionsPdf = STOptionsPdf{};
}

BOOL CPrint::bIndicateurJob() {
  // no attached destination object exists on this platform
  return FALSE;
}

void CPrint::SetParamDuplicata(int nValeur, const WCHAR* const apszTextes[5]) {
  CXPrintAutoSynchro verrou(this);
  m_nDuplicata = nValeur;
  // A null array, or a null entry in it, empties the slot, so nothing remains from an earlier
  // call.
  for (int i = 0; i < 5; ++i) m_aclDuplicata[i] = apszTextes != nullptr && apszTextes[i] != nullptr ? apszTextes[i] : u"";
}

// --- text options, the job value and the named destination --------------------------------------------

namespace {

// The slot of a bit that carries a text (1, 2, 4, 8, 16), or -1.
int nIndiceOptionTexte(int nBit) {
  // Only single bits have a slot: 8 gives 3, while a combination such as 3 gives -1.
  switch (nBit) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    default: return -1;
  }
}

constexpr int BIT_OPTION_DOSSIER = 8;
constexpr DWORD BIT_OPTION_VALEUR = 64;

}  // namespace

void CPrint::SetOptionsJob(DWORD dwBits, int nValeur) {
  CXPrintAutoSynchro verrou(this);
  // Bits are only added here; SetOptionTexte with an empty text is what removes one.
  m_dwOptionsTexte |= dwBits;
  // The value is stored only when the request is exactly 64; with 65 the bits are added but the
  // stored value does not change.
  if (dwBits == BIT_OPTION_VALEUR) m_nValeurOption64 = nValeur;
}

void CPrint::SetOptionTexte(int nBit, const WCHAR* pszTexte) {
  const BOOL bTexte = pszTexte != nullptr && pszTexte[0] != 0;
  // the folder is made outside the lock: the file system may take its time
  if (bTexte && nBit == BIT_OPTION_DOSSIER && !FICHIER_bEstRepertoire(pszTexte)) FICHIER_bCreeRepertoire(pszTexte, nullptr);
  CXPrintAutoSynchro verrou(this);
  if (bTexte) {
    m_dwOptionsTexte |= DWORD(nBit);
  } else {
    // An empty text withdraws the option: its bit goes, and its slot, if it has one, is emptied
    // below.
    m_dwOptionsTexte &= ~DWORD(nBit);
  }
  const int i = nIndiceOptionTexte(nBit);
  if (i >= 0) m_aclOptionsTexte[i] = bTexte ? pszTexte : u"";
}

DWORD CPrint::dwGetOptionsTexte() {
  CXPrintAutoSynchro verrou(this);
  return m_dwOptionsTexte;
}

CTString CPrint::GetOptionTexte(int nBit) {
  const int i = nIndiceOptionTexte(nBit);
  CXPrintAutoSynchro verrou(this);
  return i >= 0 ? m_aclOptionsTexte[i] : CTString();
}

int CPrint::nGetValeurOption64() {
  CXPrintAutoSynchro verrou(this);
  return m_nValeurOption64;
}

void CPrint::SetValeurJob(int nValeur) {
  CXPrintAutoSynchro verrou(this);
  m_nValeurJob = nValeur;
  m_bValeurJobDonnee = true;
}

// Gives 0 until SetValeurJob has been called, whereas nLitValeurJob returns the field without
// looking at that flag.
int CPrint::nGetValeurJobDonnee() {
  CXPrintAutoSynchro verrou(this);
  return m_bValeurJobDonnee ? m_nValeurJob : 0;
}

int CPrint::nLitValeurJob() {
  CXPrintAutoSynchro verrou(this);
  return m_nValeurJob;
}

void CPrint::SetNomDestination(const WCHAR* pszNom) {
  CXPrintAutoSynchro verrou(this);
  m_clNomDestination = pszNom != nullptr ? pszNom : u"";
}

CTString CPrint::GetNomDestination() {
  CXPrintAutoSynchro verrou(this);
  return m_clNomDestination;
}

void CPrint::__FermeDestination() {
  m_bReglagesSortie = FALSE;
  m_bSortieGenerique = FALSE;
  m_bTitreDonne = FALSE;
  m_nDuplicata = 0;
  for (CTString& cl : m_aclDuplicata) cl.Vide();
  m_clRepertoireChemin.Vide();
  m_clRepertoireWeb.Vide();
  m_clRepertoireLocal.Vide();
  m_stInfoRepertoire = STInfoRepertoire{1, u"", u"", u""};
  // The default request had brought in 0x40 along with 0x1000, so both go: 0x1044 becomes 0x04. A
  // value of 0x44, without 0x1000, is kept for the next document.
  if (m_dwOptionsPdf & 0x1000) m_dwOptionsPdf &= ~DWORD(0x1040);
  // the option texts live only as long as the document
  __EffaceOptionsPdf();
}

// --- read-backs -------------------------------------------------------------------------------------

int CPrint::nGetCopies() {
  CXPrintAutoSynchro verrou(this);
  return m_nCopies;
}

BOOL CPrint::bImprimanteChoisie() {
  CXPrintAutoSynchro verrou(this);
  return m_bImprimanteChoisie;
}

const CTString& CPrint::GetTitre() { return m_clTitre; }
