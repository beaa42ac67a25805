// Page-format properties of the print job, set and read one by one. A property given before the
// document's first page goes straight to the printer output; one given while pages are being
// produced travels as a page-format command that the worker applies at the next page break; in
// report mode each is also registered for its page in the job's page-format manager.
#include <cstring>
#include <string>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CSimpleBuffer.h"
#include "foundation/dates/DATE.h"
#include "foundation/values/CAny.h"
#include "foundation/values/CAny_KL.h"
#include "outputs/base/COutput.h"
#include "outputs/paper/CFormatPage.h"
#include "outputs/paper/PAPIER.h"
#include "outputs/printer/CPrinter.h"
#include "outputs/commands/CCmd.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

constexpr uint32_t ERREUR_PROPRIETE_INCONNUE = 90005;
// Property ids double as mask bits: the value that picks a field here is also passed as dwMasque
// when the field is applied or read back, so an id and its mask must stay equal.
constexpr DWORD PROPRIETE_TEXTE = 0x80;
constexpr DWORD PROPRIETE_OCTETS = PRN_MASQUE_DONNEES_PILOTE;
constexpr DWORD PROPRIETE_NOM = PRN_MASQUE_NOM_IMPRIMANTE;

// The integer field of the record that a property id names; null for the text and byte fields
// and for ids outside the record.
INT* pChampEntier(STParamPrinter& st, DWORD nId) {
  // The result points into st, so it lives only as long as that record. Callers use null to tell
  // that an id needs another path or is unknown.
  switch (nId) {
    case 0x2: return &st.m_nIdentifiant;
    case 0x4: return &st.m_nOrientation;
    case 0x8: return &st.m_nFormatPapier;
    case 0x20: return &st.m_nLongueurPage;
    case 0x40: return &st.m_nLargeurPage;
    case 0x100: return &st.m_nFormat5;
    case 0x200: return &st.m_anMots8a11[0];
    case 0x400: return &st.m_anMots8a11[1];
    case 0x800: return &st.m_anMots8a11[2];
    case 0x1000: return &st.m_anMots8a11[3];
    case 0x2000: return &st.m_nCopies;
    case 0x4000: return &st.m_anMots13a15[0];
    case 0x8000: return &st.m_anMots13a15[1];
    case 0x10000: return &st.m_anMots13a15[2];
    case 0x80000: return &st.m_nMot16;
    default: return nullptr;
  }
}

CTString* pChampTexte(STParamPrinter& st, DWORD nId) {
  return nId == PROPRIETE_TEXTE ? &st.m_clTexte1 : nId == PROPRIETE_NOM ? &st.m_clNomImprimante : nullptr;
}

BOOL bProprieteConnue(DWORD nId) {
  // The record is a throwaway: only whether a lookup finds a field matters, and no field value is
  // read.
  STParamPrinter st;
  return pChampEntier(st, nId) != nullptr || pChampTexte(st, nId) != nullptr || nId == PROPRIETE_OCTETS;
}

// The driver data is a UTF-16 host string used as bytes: an odd count ends in a zero byte.
void SetOctetsPilote(CXYString<WCHAR>& clPilote, const void* pOctets, uint32_t nOctets) {
  // The byte count is rounded up to whole 16-bit units: 5 bytes need (5 + 1) / 2 = 3 units, and
  // the sixth byte stays zero from the fill. The copy is skipped for 0 bytes, when pOctets may be
  // null.
  std::u16string s((nOctets + 1) / 2, u'\0');
  if (nOctets > 0) memcpy(s.data(), pOctets, nOctets);
  clPilote.nSet(s.data(), uint32_t(s.size()));
}

// Whether the read-back bytes begin with the bytes asked.
BOOL bCommencePar(const CXYString<WCHAR>& clLu, const void* pAttendu, uint32_t nOctets) {
  // Only a prefix is compared because the stored block may be longer than the request, by the
  // padding byte for instance: 5 bytes asked match 6 held. An empty request matches whatever was
  // read.
  return clLu.nGetOctets() >= nOctets && (nOctets == 0 || memcmp(clLu.pGetBuffer(), pAttendu, nOctets) == 0);
}

}  // namespace

void CPrint::__SignaleProprieteInconnue() {
  CXPrintAutoSynchro verrou(this);
  m_clErreur.SetErreur(&gstModuleDef, ERREUR_PROPRIETE_INCONNUE);
}

// --- applying ---------------------------------------------------------------------------------------

BOOL CPrint::bAppliqueFormatPage(const STParamPrinter& stParam, DWORD dwMasque, int nDrapeau, int nPage) {
  // Two paths: before the first page the printer output is set directly and the outcome returned;
  // afterwards the measuring output takes the format at once while the worker gets it as a command
  // in the queue, behind the drawing already recorded. The lock covers only the read of the flag
  // and is dropped before the wait for the worker.
  BOOL bPage;
  {
    CXPrintAutoSynchro verrou(this);
    bPage = m_bPageCommencee;
  }
  if (!m_bDocumentCommence.load() || !bPage) {
    WaitWorkerIdle(0);
    // started meanwhile, before its first page: nothing is applied
    if (m_bDocumentCommence.load()) return TRUE;
    COutput* pclSortie = nullptr;
    if (!bGetSortieImprimanteAttente(&pclSortie)) return FALSE;
    const BOOL bApplique = pclSortie->bSetParamPrinter(stParam, dwMasque, nDrapeau, nPage);
    // The settings are read again whether or not the output accepted them, and __bApresReglage
    // receives that outcome to settle the result.
    RelitParametres(pclSortie, nDrapeau);
    return __bApresReglage(pclSortie, bApplique, nDrapeau);
  }
  auto* pclFormat = new (std::nothrow) CFormatPage;
  if (pclFormat == nullptr) return FALSE;
  pclFormat->bSetChamps(stParam, dwMasque);
  if (COutput* pclMesure = pGetSortieMesure()) {
    // The measuring output changes now, ahead of the worker, because text laid out from here on
    // must fit the new page. Its usable width and height then replace the zone kept by the job.
    pclMesure->bSetParamPrinter(*pclFormat, pclFormat->m_nMasque, nDrapeau, nPage);
    const double dLargeur = pclMesure->dGetLargeurUtile(-1);
    const double dHauteur = pclMesure->dGetHauteurUtile(-1);
    CXPrintAutoSynchro verrou(this);
    m_dLargeurZone = dLargeur;
    m_dHauteurZone = dHauteur;
  }
  // A format with no field in its mask changes nothing, so no command is queued.
  if (pclFormat->m_nMasque != 0) {
    CZVBuffer clBuffer;
    pclFormat->Ecrit(clBuffer);
    // The lock is held from the creation of the command until its parameter is stored. The format
    // travels as a counted block of bytes, which LitFormatPageCommande turns back into a
    // CFormatPage.
    CXPrintAutoSynchro verrou(this);
    CCmd* pclCmd = NewCmd(CMD_FORMATPAGE);
    if (pclCmd != nullptr && pclCmd->AlloueParametres(1)) {
      pclCmd->bAjouteParamTexteLongueur(clBuffer.pGetDonnees(), clBuffer.nGetTaille());
    }
  }
  pclFormat->vRelease();
  return TRUE;
}

// Reads the masked fields from the printer output into stParam; it sets nothing on the device. The
// worker is waited for first, and the answer is 0 when there is no printer output. The setters use
// it to check what really took effect.
int CPrint::nAppliqueProprieteImprimante(STParamPrinter& stParam, DWORD dwMasque) {
  WaitWorkerIdle(1);
  COutput* pclImprimante = pGetSortieImprimante();
  return pclImprimante != nullptr && pclImprimante->bGetParamPrinter(stParam, dwMasque);
}

// -1 stands for the current page, whose index is turned into a number: index 4 gives page 5. Other
// values pass unchanged.
int CPrint::__nPageEtat(int nPage) { return nPage == -1 ? nGetIndicePageCourante() + 1 : nPage; }

// --- setters -----------------------------------------------------------------------------------------

int CPrint::nSetProprieteFormatPageEntier(int nId, int nValeur, STParamPrinter& stParam, int nDrapeau, int nPage) {
  const DWORD dwId = DWORD(nId);
  // The text property takes the number in decimal form, so 12 becomes "12" and follows the string
  // path.
  if (dwId == PROPRIETE_TEXTE) {
    CTString clTexte;
    clTexte.Format(u"%d", nValeur);
    return nSetProprieteFormatPageChaine(nId, clTexte.pszGetTexte(), stParam, nDrapeau, nPage);
  }
  if (dwId == PROPRIETE_OCTETS) {
    // The driver data receives the bytes of the integer itself, in memory order, not its digits.
    SetOctetsPilote(stParam.m_clDonneesPilote, &nValeur, sizeof(nValeur));
  } else if (INT* pn = pChampEntier(stParam, dwId)) {
    *pn = nValeur;
  } else {
    // An unknown id is reported and leaves before anything is registered or applied.
    __SignaleProprieteInconnue();
    return 0;
  }
  BOOL bInscrit = FALSE;
  // The manager is given the page number after -1 has been resolved, while bAppliqueFormatPage
  // below receives nPage as it came.
  if (bModeEtat()) bInscrit = m_clGestionFormatPage.bSetFormatPage(__nPageEtat(nPage), stParam, dwId);
  bAppliqueFormatPage(stParam, dwId, nDrapeau, nPage);
  // Once the manager has taken the value the call succeeds without a read-back. Otherwise success
  // is judged by what the printer reports, not by the result of bAppliqueFormatPage.
  if (bInscrit) return 1;
  // A fresh record keeps the read-back apart from the request in stParam; reading into stParam
  // would compare the value with itself if the field were left untouched.
  STParamPrinter stLu;
  if (!nAppliqueProprieteImprimante(stLu, dwId)) return 0;
  if (dwId == PROPRIETE_OCTETS) return bCommencePar(stLu.m_clDonneesPilote, &nValeur, sizeof(nValeur));
  // pChampEntier cannot be null here: the unknown ids, the text property and the driver data have
  // all left earlier.
  return *pChampEntier(stLu, dwId) == nValeur;
}

int CPrint::nSetProprieteFormatPageChaine(int nId, const WCHAR* pszTexte, STParamPrinter& stParam, int nDrapeau,
                                          int nPage) {
  const DWORD dwId = DWORD(nId);
  if (pszTexte == nullptr) pszTexte = u"";
  // The record's own field is kept as a pointer and also serves below to choose between comparing
  // text and comparing bytes.
  CTString* pclChamp = pChampTexte(stParam, dwId);
  CXYString<char> clOctets;
  if (pclChamp != nullptr) {
    *pclChamp = pszTexte;
  } else if (dwId == PROPRIETE_OCTETS) {
    // the text's own length in bytes plus its terminator
    clOctets.nSetDepuisUnicode(pszTexte, -1, 0, 1252, 0, nullptr);
    const uint32_t nOctets = clOctets.nGetOctets();
    std::string sOctets(clOctets.pGetBuffer() != nullptr ? clOctets.pGetBuffer() : "", nOctets);
    // The terminator is sent with the text: "ab" gives 3 bytes, which SetOctetsPilote stores as 2
    // units.
    sOctets.push_back('\0');
    SetOctetsPilote(stParam.m_clDonneesPilote, sOctets.data(), uint32_t(sOctets.size()));
  } else {
    // Integer properties given as text go to the integer setter, which also reports unknown ids.
    // The two setters cannot call each other endlessly: that one sends back only the text
    // property, and pChampTexte handles it here.
    return nSetProprieteFormatPageEntier(nId, DATE_nWtoi(pszTexte), stParam, nDrapeau, nPage);
  }
  bAppliqueFormatPage(stParam, dwId, nDrapeau, nPage);
  STParamPrinter stLu;
  if (!nAppliqueProprieteImprimante(stLu, dwId)) return 0;
  // Case is ignored, so a printer name returned with other capitals still counts as set.
  if (pclChamp != nullptr) return pChampTexte(stLu, dwId)->bEgalSansCasse(pszTexte);
  // The terminator is left out of the comparison, so a block holding only the text's bytes also
  // matches.
  return bCommencePar(stLu.m_clDonneesPilote, clOctets.pGetBuffer(), clOctets.nGetOctets());
}

int CPrint::nSetProprieteFormatPage(int nId, const CXYString<char>& clOctets, STParamPrinter& stParam, int nDrapeau,
                                    int nPage) {
  // Raw bytes make sense only for the driver data; another id is reported and nothing is applied.
  if (DWORD(nId) != PROPRIETE_OCTETS) {
    __SignaleProprieteInconnue();
    return 0;
  }
  SetOctetsPilote(stParam.m_clDonneesPilote, clOctets.pGetBuffer(), clOctets.nGetOctets());
  bAppliqueFormatPage(stParam, PROPRIETE_OCTETS, nDrapeau, nPage);
  STParamPrinter stLu;
  if (!nAppliqueProprieteImprimante(stLu, PROPRIETE_OCTETS)) return 0;
  return bCommencePar(stLu.m_clDonneesPilote, clOctets.pGetBuffer(), clOctets.nGetOctets());
}

int CPrint::nSetProprieteFormatPageDefaut(IFormatPage* pclInterface, int nPage) {
  // The cast is unchecked: the interface must be a CFormatPage, such as those pCreeFormatPage
  // makes. Its own mask selects the fields registered and applied, and the result is 1 for any
  // format that is not null.
  auto* pclFormat = static_cast<CFormatPage*>(pclInterface);
  if (pclFormat == nullptr) return 0;
  const BOOL bEtat = bModeEtat();
  if (bEtat) m_clGestionFormatPage.bSetFormatPage(__nPageEtat(nPage), *pclFormat, pclFormat->m_nMasque);
  bAppliqueFormatPage(*pclFormat, pclFormat->m_nMasque, bEtat, nPage);
  return 1;
}

// --- reading -------------------------------------------------------------------------------------------

BOOL CPrint::bGetProprieteFormatPage(CAny* pclValeur, int nId, STParamPrinter& stParam) {
  const DWORD dwId = DWORD(nId);
  // Two failures are told apart: an unknown id gives 0 and FALSE, while a known property that the
  // printer could not supply gives -1 and TRUE.
  if (!bProprieteConnue(dwId)) {
    __SignaleProprieteInconnue();
    pclValeur->SetEntier(0);
    return FALSE;
  }
  if (bModeEtat()) {
    // In report mode a value held by the manager wins over the device; -1 means it has none, and
    // the printer is then asked.
    const int nChamp = m_clGestionFormatPage.nGetChampDernierFormat(dwId);
    if (nChamp != -1) {
      pclValeur->SetEntier(nChamp);
      return TRUE;
    }
  }
  if (!nAppliqueProprieteImprimante(stParam, dwId)) {
    pclValeur->SetEntier(-1);
    return TRUE;
  }
  if (INT* pn = pChampEntier(stParam, dwId)) {
    pclValeur->SetEntier(*pn);
  } else if (CTString* pclTexte = pChampTexte(stParam, dwId)) {
    pclValeur->SetTexteWN(pclTexte->pszGetTexte());
  } else {
    CXYString<char> clOctets;
    // What remains is the driver data, returned as a binary value of its full stored length,
    // padding byte included.
    clOctets.nSetOctets(stParam.m_clDonneesPilote.pGetBuffer(), stParam.m_clDonneesPilote.nGetOctets(), 0);
    pclValeur->SetType(TYPE_BIN);
    pclValeur->pclValeur()->SetValeur(&clOctets);
    pclValeur->SetFlags(0);
  }
  return TRUE;
}

IFormatPage* CPrint::pCreeFormatPage(int a, int b, int nOrientation) {
  // Only the paper lookup swaps the sides. With a = 297, b = 210 and an orientation other than 1,
  // the width is 210 and the length 297, so 21000 by 29700 is looked up.
  const int nLargeur = nOrientation == 1 ? a : b;
  const int nLongueur = nOrientation == 1 ? b : a;
  const int nPapier = PAPIER_nDepuisTaille(nLargeur * 100, nLongueur * 100, 10000);
  auto* pclFormat = new (std::nothrow) CFormatPage;
  if (pclFormat == nullptr) return nullptr;
  STParamPrinter st;
  st.m_nOrientation = nOrientation;
  DWORD dwMasque = PRN_MASQUE_ORIENTATION;
  // Without a matching paper the sizes are kept as given, a as width and b as length. The mask
  // names either a paper or the two sizes, never both, so the two descriptions cannot compete.
  if (nPapier == 0) {
    st.m_nLargeurPage = a;
    st.m_nLongueurPage = b;
    dwMasque |= PRN_MASQUE_LARGEUR | PRN_MASQUE_LONGUEUR;
  } else {
    st.m_nFormatPapier = PAPIER_nCodeWindows(nPapier);
    dwMasque |= PRN_MASQUE_PAPIER;
  }
  pclFormat->bSetChamps(st, dwMasque);
  return pclFormat;
}

// --- the page-format command --------------------------------------------------------------------------

BOOL CPrint::LitFormatPageCommande(CFormatPage& clFormat, const CCmd* pclCmd) {
  const CParamCmd* pclParam = pclCmd != nullptr ? pclCmd->pGetParam(0) : nullptr;
  const CSimpleBuffer* pclOctets = pclParam != nullptr ? pclParam->pclGetTexteLongueur() : nullptr;
  // A missing command, a missing parameter or an empty block gives FALSE, and clFormat is left as
  // it was.
  if (pclOctets == nullptr || pclOctets->pGetDonnees() == nullptr) return FALSE;
  CZVBuffer clBuffer;
  if (!clBuffer.Ecrit(pclOctets->pGetDonnees(), pclOctets->nGetTaille())) return FALSE;
  // Reading must start at the first byte of what was just written.
  clBuffer.SeekLecture(0, 0);
  return clFormat.Lit(clBuffer);
}

BOOL CPrint::bFormatPageEnAttente() {
  if (!bModeEtat()) return FALSE;
  CXPrintAutoSynchro verrou(this);
  const int n = m_tabCommandes.nGetNombre();
  const CCmd* pclDerniere = n > 0 ? m_tabCommandes[n - 1] : nullptr;
  // Only the last command counts: a drawing call recorded after the format means it is no longer
  // the latest request. The lock keeps the command in place while it is decoded.
  if (pclDerniere == nullptr || pclDerniere->nGetType() != CMD_FORMATPAGE) return FALSE;
  CFormatPage clFormat;
  return LitFormatPageCommande(clFormat, pclDerniere) && clFormat.bAFormatPapier();
}

void CPrint::AjouteFormatEnAttente(const CFormatPage& clFormat) {
  CXPrintAutoSynchro verrou(this);
  // Formats are merged, not queued, so several requests add up to one pending format.
  m_clGestionFormatPage.m_clFormatSecond.vFusionne(clFormat);
}

CFormatPage* CPrint::pPrendFormatEnAttente() {
  CXPrintAutoSynchro verrou(this);
  CFormatPage& clEnAttente = m_clGestionFormatPage.m_clFormatSecond;
  // An empty mask means nothing is pending. The copy and the clearing share one lock, so no merge
  // can fall between them and be lost; if the allocation fails, the pending format stays for a
  // later call.
  if (clEnAttente.m_nMasque == 0) return nullptr;
  auto* pclFormat = new (std::nothrow) CFormatPage;
  if (pclFormat == nullptr) return nullptr;
  pclFormat->Copie(clEnAttente);
  clEnAttente.vEfface();
  return pclFormat;
}

void CPrint::AppliqueFormatEntrePages(const CFormatPage& clFormat) {
  // The fields reach the current output's settings (an export pushes them to its page object),
  // then the output takes the format as a whole.
  COutput* pclSortie = pGetSortieCourante();
  if (pclSortie == nullptr) return;
  pclSortie->bSetParamPrinter(clFormat, clFormat.m_nMasque, FALSE, -1);
  // Only a CPrinter has this second step; other outputs stop at the settings above.
  if (auto* pclImprimante = dynamic_cast<CPrinter*>(pclSortie)) pclImprimante->bAppliqueFormatPage(&clFormat);
}
