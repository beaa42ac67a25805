/*
 * Puts a disk file behind the stream interface with Win32 handles. Opening fixes the handle, the
 * access and the path; reads, writes and moves then share m_nPosition, a copy of the system file
 * pointer kept in step by bLit, bEcrit and bDeplace. Reading text up to a separator goes through a
 * read-ahead buffer filled by bLit, so during such reading m_nPosition stands at the end of what
 * was fetched, not at the text cursor. Closing drops the buffer and the display name but keeps the
 * path, which lets bRouvre open the same file again.
 */
#include "foundation/streams/CDiskFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/files/FICHIER.h"
#include "foundation/text/TXT.h"
#include "platform/win/WinError.h"
#include "platform/win/WinFile.h"

namespace {

constexpr uint32_t nOctetsLecture = 65536;                       // read-ahead: bytes per fill
// 65536 bytes make 32768 characters of two bytes; the buffer is allocated one character larger for
// the terminating zero.
constexpr uint32_t nUnitesLecture = nOctetsLecture / sizeof(WCHAR);  // and characters
constexpr DWORD dwMasqueAttributs = 0x51A7;
constexpr DWORD dwMasqueNonOptions = 0x00CFFFFF;
constexpr DWORD nAttentesRelancees[] = {ERROR_IO_PENDING, ERROR_SIGNAL_PENDING};

// Tells bLit which system errors mean "read again"; another error ends the read.
bool bARelancer(DWORD n) { return n == nAttentesRelancees[0] || n == nAttentesRelancees[1]; }

// The system takes the 64-bit start of a zone as two 32-bit halves: 0x100000002 gives Offset 2 and
// OffsetHigh 1. The other fields stay zero.
OVERLAPPED stZone(int64_t nDecalage) {
  OVERLAPPED st{};
  st.Offset = DWORD(uint64_t(nDecalage));
  st.OffsetHigh = DWORD(uint64_t(nDecalage) >> 32);
  return st;
}

}  // namespace

// The reference taken on the error object here is the one the destructor gives back.
CDiskFile::CDiskFile() : m_pclErreur(new CXError(&gstModuleDef)) { m_pclErreur->AddRef(); }

// Frees with free() because the read-ahead comes from malloc and the display name from
// TXT_pDupliqueW; a stream released while open still closes its handle here.
CDiskFile::~CDiskFile() {
  if (m_hFichier != INVALID_HANDLE_VALUE) CloseHandle(m_hFichier);
  free(m_pLecture);
  free(m_pszNomAffichage);
  m_pclErreur->Release();
}

const WCHAR* CDiskFile::__pszNomAffiche() const {
  return m_pszNomAffichage != nullptr ? m_pszNomAffichage : m_clNom.pszGetChemin();
}

// The system code is a parameter so that callers read GetLastError before the reporting calls,
// which could change it.
template <typename... A>
void CDiskFile::__Echec(DWORD nSysteme, uint32_t nIdMessage, const A&... args) {
  m_pclErreur->AjouteInfoDebug(u"##(IXStream)-Handle=<%p>##", m_hFichier);
  FICHIER_SignaleEchec(*m_pclErreur, nSysteme, nIdMessage, __pszNomAffiche(), __pszNomAffiche(), args...);
}

// --- opening and closing ---------------------------------------------------------------------------

BOOL CDiskFile::bOuvre(const WCHAR* pszNom, DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags,
                       int* pbCree) {
  m_pclErreur->Reinitialise();
  if (pbCree != nullptr) *pbCree = 0;
  if (m_hFichier != INVALID_HANDLE_VALUE) Ferme();  // a handle is never lost
  // A null or empty name means the path already held. The pointer comparison covers bRouvre, which
  // passes the stored path itself: setting a name from its own text is avoided.
  if (pszNom != nullptr && pszNom[0] != 0 && pszNom != m_clNom.pszGetChemin()) m_clNom.Set(pszNom);
  m_dwAcces = dwAcces;

  // CreateFile2 wants attributes and flags in separate fields, whereas dwFlags carries both in one
  // word as for CreateFile; the two masks split it.
  CREATEFILE2_EXTENDED_PARAMETERS stParametres{};
  stParametres.dwSize = sizeof stParametres;
  stParametres.dwFileAttributes = dwFlags & dwMasqueAttributs;
  stParametres.dwFileFlags = dwFlags & ~dwMasqueNonOptions;
  const WCHAR* pszChemin = m_clNom.pszGetChemin();
  HANDLE h;
  // OPEN_ALWAYS is tried as OPEN_EXISTING first, so that *pbCree can tell a file found from a file
  // made. When the first call fails for whatever reason, the second one decides, and its error is
  // the one reported.
  if (dwDisposition == OPEN_ALWAYS) {
    h = CreateFile2(pszChemin, dwAcces, dwPartage, OPEN_EXISTING, &stParametres);
    if (h != INVALID_HANDLE_VALUE) {
      // Gives callers the same last error as a plain OPEN_ALWAYS on a file that exists.
      SetLastError(ERROR_ALREADY_EXISTS);
    } else {
      h = CreateFile2(pszChemin, dwAcces, dwPartage, OPEN_ALWAYS, &stParametres);
      if (h != INVALID_HANDLE_VALUE && pbCree != nullptr) *pbCree = 1;
    }
  } else {
    h = CreateFile2(pszChemin, dwAcces, dwPartage, dwDisposition, &stParametres);
    // CREATE_ALWAYS answers 1 even when it replaced an existing file.
    if (h != INVALID_HANDLE_VALUE && dwDisposition == CREATE_ALWAYS && pbCree != nullptr) *pbCree = 1;
  }
  if (h != INVALID_HANDLE_VALUE) {
    m_hFichier = h;
    m_nPosition = 0;
    return TRUE;
  }
  // Kept at once, since the reporting below may change the last error; it is put back before
  // returning for callers that read GetLastError.
  DWORD nSysteme = GetLastError();
  m_pclErreur->AjouteInfoDebug(u"##(IXStream)-Handle=<%p>##", h);
  // Dispositions other than these three have no numbered message; the branch for 0 fills in the
  // level, module, system code and name by hand.
  uint32_t nMessage = dwDisposition == CREATE_ALWAYS ? 28140 : dwDisposition == OPEN_EXISTING ? 28139
                      : dwDisposition == OPEN_ALWAYS ? 28002 : 0;
  if (nMessage != 0) {
    FICHIER_SignaleEchec(*m_pclErreur, nSysteme, nMessage, __pszNomAffiche(), __pszNomAffiche());
  } else {
    m_pclErreur->SetNiveau(ERR_NIVEAU_ERREUR);
    m_pclErreur->SetModule(&gstModuleDef, TRUE);
    m_pclErreur->SetErreurSysteme(nSysteme);
    m_pclErreur->SetInfo(1, __pszNomAffiche());
  }
  SetLastError(nSysteme);
  return FALSE;
}

// When the system refuses to close, everything is left as it was and the stream still counts as
// open. Otherwise the read-ahead must go too, or the next file opened would yield text of this
// one.
void CDiskFile::Ferme() {
  if (m_hFichier == INVALID_HANDLE_VALUE) return;
  if (!CloseHandle(m_hFichier)) return;
  m_hFichier = INVALID_HANDLE_VALUE;
  m_nPosition = 0;
  m_dwAcces = 0;
  free(m_pszNomAffichage);
  m_pszNomAffichage = nullptr;
  free(m_pLecture);
  m_pLecture = nullptr;
  m_nCurseur = m_nDansLecture = 0;
}

// Works after Ferme because m_clNom outlives it; the display name does not and has to be set
// again.
BOOL CDiskFile::bRouvre(DWORD dwAcces, DWORD dwPartage, DWORD dwDisposition, DWORD dwFlags) {
  Ferme();
  return bOuvre(m_clNom.pszGetChemin(), dwAcces, dwPartage, dwDisposition, dwFlags, nullptr);
}

// The copy is made before the old name is freed, so a failed allocation leaves the old one in
// place. Null removes the display name and messages return to the path.
BOOL CDiskFile::bSetNomAffichage(const WCHAR* pszNom) {
  WCHAR* pszCopie = nullptr;
  if (pszNom != nullptr) {
    pszCopie = TXT_pDupliqueW(pszNom);
    if (pszCopie == nullptr) return FALSE;
  }
  free(m_pszNomAffichage);
  m_pszNomAffichage = pszCopie;
  return TRUE;
}

// --- reading and writing -----------------------------------------------------------------------------

BOOL CDiskFile::bLit(void* pBuffer, uint32_t nOctets, uint32_t* pnLu) {
  m_pclErreur->Reinitialise();
  if (pnLu != nullptr) *pnLu = 0;
  uint32_t nTotal = 0;
  DWORD nSysteme = 0;
  // Goes round again only after one of the two retry errors, continuing behind the bytes already
  // received. A successful read ends the loop even when short, as at the end of the file.
  while (nTotal < nOctets) {
    DWORD nLu = 0;
    BOOL bOk = ReadFile(m_hFichier, static_cast<uint8_t*>(pBuffer) + nTotal, nOctets - nTotal, &nLu, nullptr);
    nTotal += nLu;
    if (bOk) break;
    nSysteme = GetLastError();
    if (!bARelancer(nSysteme)) break;
    nSysteme = 0;
  }
  // Bytes received before a failure count too, as the system pointer has moved past them.
  m_nPosition += nTotal;
  if (pnLu != nullptr) *pnLu = nTotal;
  // Without pnLu the caller cannot learn of a short read, so it becomes a failure. With 100 bytes
  // asked and 60 left, the call returns TRUE and *pnLu = 60, or FALSE with message 28003 when pnLu
  // is null.
  bool bExact = pnLu == nullptr;
  if (nSysteme == 0 && (!bExact || nTotal == nOctets)) return TRUE;
  m_pclErreur->AjouteInfoDebug(u"##(IXStream)-Handle=<%p>##", m_hFichier);
  m_pclErreur->AjouteInfoDebug(u"##(IXStream)-bExact=<%d>##", bExact ? 1 : 0);
  m_pclErreur->AjouteInfoDebug(u"##(IXStream)-A lire=<%u>, lu=<%u>##", nOctets, nTotal);
  FICHIER_SignaleEchec(*m_pclErreur, nSysteme, 28003, __pszNomAffiche(), __pszNomAffiche());
  return FALSE;
}

// Unlike bLit, a short write is a failure even when pnEcrit is given; *pnEcrit and m_nPosition
// still show what was written.
BOOL CDiskFile::bEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) {
  m_pclErreur->Reinitialise();
  if (pnEcrit != nullptr) *pnEcrit = 0;
  if (nOctets == 0) return TRUE;
  DWORD nEcrit = 0;
  BOOL bOk = WriteFile(m_hFichier, pDonnees, nOctets, &nEcrit, nullptr);
  DWORD nSysteme = bOk ? 0 : GetLastError();
  m_nPosition += nEcrit;
  if (pnEcrit != nullptr) *pnEcrit = nEcrit;
  if (bOk && nEcrit == nOctets) return TRUE;
  m_pclErreur->AjouteInfoDebug(u"##(IXStream)-Handle=<%p>##", m_hFichier);
  m_pclErreur->AjouteInfoDebug(u"##(IXStream)-Access=<%x>##", m_dwAcces);
  FICHIER_SignaleEchec(*m_pclErreur, nSysteme, 28008, __pszNomAffiche(), __pszNomAffiche());
  return FALSE;
}

// Moves only when the stream is elsewhere, and leaves it after the bytes read: the former position
// is not restored.
BOOL CDiskFile::bLitA(int64_t nPosition, void* pBuffer, uint32_t nOctets, uint32_t* pnLu) {
  if (int64_t(m_nPosition) != nPosition && !bDeplace(nPosition, XSTREAM_DEBUT)) return FALSE;
  return bLit(pBuffer, nOctets, pnLu);
}

BOOL CDiskFile::bEcritA(int64_t nPosition, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrit) {
  if (int64_t(m_nPosition) != nPosition && !bDeplace(nPosition, XSTREAM_DEBUT)) return FALSE;
  return bEcrit(pDonnees, nOctets, pnEcrit);
}

// --- positions and size ------------------------------------------------------------------------------

BOOL CDiskFile::__bDeplace(int64_t nDecalage, DWORD dwOrigine, uint64_t* pnNouvelle) {
  // The new position is stored only on success, so a refused move leaves m_nPosition unchanged.
  LARGE_INTEGER li, liNouvelle;
  li.QuadPart = nDecalage;
  if (SetFilePointerEx(m_hFichier, li, &liNouvelle, dwOrigine)) {
    *pnNouvelle = uint64_t(liNouvelle.QuadPart);
    return TRUE;
  }
  __Echec(GetLastError(), 28005);
  return FALSE;
}

// The origin goes to the system as it is, so the XSTREAM_ values must equal FILE_BEGIN,
// FILE_CURRENT and FILE_END.
BOOL CDiskFile::bDeplace(int64_t nDecalage, int nOrigine) {
  m_pclErreur->Reinitialise();
  return __bDeplace(nDecalage, DWORD(nOrigine), &m_nPosition);
}

// Measures by moving to the end and back, so it needs an open handle, clears the error object and
// gives -1 if either move fails.
int64_t CDiskFile::nGetTaille() {
  uint64_t nGarde = m_nPosition;
  if (!bDeplace(0, XSTREAM_FIN)) return -1;
  int64_t nTaille = int64_t(m_nPosition);
  if (!bDeplace(int64_t(nGarde), XSTREAM_DEBUT)) return -1;
  return nTaille;
}

int64_t CDiskFile::nAllerFin() { return bDeplace(0, XSTREAM_FIN) ? int64_t(m_nPosition) : -1; }

BOOL CDiskFile::bVideTampons() {
  m_pclErreur->Reinitialise();
  if (FlushFileBuffers(m_hFichier)) return TRUE;
  __Echec(GetLastError(), 28001);
  return FALSE;
}

BOOL CDiskFile::bSetFin(int64_t nDecalage, int nMode) {
  m_pclErreur->Reinitialise();
  if (nMode != XSTREAM_DEBUT && nMode != XSTREAM_COURANT) return FALSE;
  // mode 1 counts from the end
  if (!bDeplace(nDecalage, nMode == XSTREAM_DEBUT ? XSTREAM_DEBUT : XSTREAM_FIN)) return FALSE;
  // The system cuts or extends at the file pointer, hence the move first; the stream then stays at
  // the new end. With 100 bytes, an offset of -10 in mode XSTREAM_COURANT leaves 90.
  if (SetEndOfFile(m_hFichier)) return TRUE;
  __Echec(GetLastError(), 28004);
  return FALSE;
}

BOOL CDiskFile::bAgrandit(int64_t nOctets) {
  m_pclErreur->Reinitialise();
  if (nOctets < 1) return TRUE;  // one byte before the end would overwrite the last byte
  static const uint8_t cZero = 0;
  // Writing one byte past a gap makes the system extend the file: from 100 bytes, growing by 10
  // moves to 109 and writes there, giving 110.
  if (!bDeplace(nOctets - 1, XSTREAM_FIN)) return FALSE;
  return bEcrit(&cZero, 1, nullptr);
}

BOOL CDiskFile::bSetTaille(int64_t nTaille) {
  // the end of file moves both ways, filling with zero bytes when it grows
  return bSetFin(nTaille, XSTREAM_DEBUT);
}

BOOL CDiskFile::bCopieVers(IXStream* pclCible, int64_t nOctets) {
  if (pclCible == nullptr) return FALSE;
  return XSTREAM_bCopie(*static_cast<IXStream*>(this), *pclCible, nOctets);
}

// --- locks ---------------------------------------------------------------------------------------------

BOOL CDiskFile::__bVerrou(bool bVerrouille, DWORD dwFlags, int64_t nDecalage, int64_t nLongueur) {
  // For locks the structure only carries the start of the zone; the length is passed apart, also
  // in two halves.
  OVERLAPPED st = stZone(nDecalage);
  DWORD nBas = DWORD(uint64_t(nLongueur)), nHaut = DWORD(uint64_t(nLongueur) >> 32);
  return bVerrouille ? LockFileEx(m_hFichier, dwFlags, 0, nBas, nHaut, &st) : UnlockFileEx(m_hFichier, 0, nBas, nHaut, &st);
}

// Returns at once when the zone is held elsewhere, and reports nothing in the error object;
// bVerrouille is the variant that reports.
BOOL CDiskFile::bVerrouilleZone(int64_t nDecalage, int64_t nLongueur) {
  return __bVerrou(true, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, nDecalage, nLongueur);
}

BOOL CDiskFile::bDeverrouilleZone(int64_t nDecalage, int64_t nLongueur) {
  return __bVerrou(false, 0, nDecalage, nLongueur);
}

BOOL CDiskFile::bVerrouille(int64_t nDecalage, int64_t nLongueur) {
  m_pclErreur->Reinitialise();
  if (bVerrouilleZone(nDecalage, nLongueur)) return TRUE;
  __Echec(GetLastError(), 28145, nDecalage, nLongueur);
  return FALSE;
}

BOOL CDiskFile::bDeverrouille(int64_t nDecalage, int64_t nLongueur) {
  m_pclErreur->Reinitialise();
  if (bDeverrouilleZone(nDecalage, nLongueur)) return TRUE;
  __Echec(GetLastError(), 28146, nDecalage, nLongueur);
  return FALSE;
}

// Shared holders coexist on byte 0, while an exclusive lock over bytes 0 and 1 conflicts with them
// through byte 0. Unlocking must pass the same bExclusif as locking, because the system releases a
// zone only by its exact range. The outcome of unlocking is not returned.
BOOL CDiskFile::bVerrouilleAttente(BOOL bVerrouille, BOOL bExclusif) {
  m_pclErreur->Reinitialise();
  int64_t nLongueur = bExclusif ? 2 : 1;
  if (!bVerrouille) {
    __bVerrou(false, 0, 0, nLongueur);
    return TRUE;
  }
  if (__bVerrou(true, bExclusif ? DWORD(LOCKFILE_EXCLUSIVE_LOCK) : 0, 0, nLongueur)) return TRUE;
  __Echec(GetLastError(), 28145, 0, 1);
  return FALSE;
}

// --- reading up to a separator -----------------------------------------------------------------------

uint32_t CDiskFile::__nRemplitLecture(uint32_t nGarde) {
  // New characters go behind the nGarde kept ones, which the caller has already moved to the
  // front. With one kept, at most 32767 are read. 0 stands for the end of the file as well as for
  // a failed read.
  uint32_t nLu = 0;
  if (!bLit(reinterpret_cast<uint8_t*>(m_pLecture + nGarde), (nUnitesLecture - nGarde) * sizeof(WCHAR), &nLu)) {
    return 0;
  }
  // half a character waits for the next fill
  if (nLu % sizeof(WCHAR) != 0) bDeplace(-1, XSTREAM_COURANT);
  m_nCurseur = 0;
  m_nDansLecture = nGarde + nLu / sizeof(WCHAR);
  m_pLecture[m_nDansLecture] = 0;
  return nLu / sizeof(WCHAR);
}

const WCHAR* CDiskFile::bLitJusquASeparateur(WCHAR* pszBuffer, uint32_t nCapacite, CTString* pclDebordement,
                                            const WCHAR* pszSeparateur) {
  if (pszBuffer == nullptr || nCapacite == 0) return nullptr;
  pszBuffer[0] = 0;
  if (pclDebordement != nullptr) pclDebordement->Vide();
  // The first call creates the buffer and fills it; later calls go on from m_nCurseur, several
  // lines often coming from one fill.
  if (m_pLecture == nullptr) {
    m_pLecture = static_cast<WCHAR*>(malloc((nUnitesLecture + 1) * sizeof(WCHAR)));
    if (m_pLecture == nullptr) return nullptr;
    m_nCurseur = m_nDansLecture = 0;
    if (__nRemplitLecture(0) == 0) return nullptr;
  }
  // Null means no more text, which differs from an empty line, returned as an empty string. Both
  // tests are needed: characters may remain in the buffer when the file is already read to its
  // end.
  if (m_nCurseur >= m_nDansLecture && int64_t(m_nPosition) >= nGetTaille()) return nullptr;

  std::u16string_view svSeparateur(pszSeparateur ? pszSeparateur : u"");
  uint32_t nDans = 0;
  bool bDeborde = false;
  // Adds a piece to the result. With a capacity of 10 and 6 characters stored, 5 more exceed the 9
  // usable: the 6 are copied to the overflow string, the 5 follow, and later pieces go there
  // directly.
  auto ajoute = [&](const WCHAR* p, uint32_t n) {
    if (!bDeborde && nDans + n <= nCapacite - 1) {
      memcpy(pszBuffer + nDans, p, n * sizeof(WCHAR));
      nDans += n;
      pszBuffer[nDans] = 0;
      return;
    }
    if (pclDebordement == nullptr) {  // no overflow: the text is cut to the buffer
      uint32_t nPlace = nCapacite - 1 - nDans;
      memcpy(pszBuffer + nDans, p, std::min(n, nPlace) * sizeof(WCHAR));
      nDans += std::min(n, nPlace);
      pszBuffer[nDans] = 0;
      return;
    }
    if (!bDeborde) pclDebordement->Set(pszBuffer);
    bDeborde = true;
    pclDebordement->AjouteN(p, int(n));
  };
  // The pointer returned belongs to the caller's buffer or to the overflow string, and lasts as
  // long as that text is left alone.
  auto resultat = [&]() -> const WCHAR* { return bDeborde ? pclDebordement->pszGetTexte() : pszBuffer; };

  for (;;) {
    std::u16string_view sv(m_pLecture + m_nCurseur, m_nDansLecture - m_nCurseur);
    size_t nTrouve, nLongueurFin = 0;
    if (!svSeparateur.empty()) {
      nTrouve = sv.find(svSeparateur);
      nLongueurFin = svSeparateur.size();
    } else {
      nTrouve = sv.find_first_of(u"\r\n");
      if (nTrouve != std::u16string_view::npos) {
        // CR LF counts as one ending of two characters, so it does not produce an extra empty
        // line; a lone CR or LF is an ending of one.
        nLongueurFin = (sv[nTrouve] == u'\r' && nTrouve + 1 < sv.size() && sv[nTrouve + 1] == u'\n') ? 2 : 1;
      }
    }
    // a separator that may go on in the next fill is kept for it
    bool bAttend = nTrouve != std::u16string_view::npos && svSeparateur.empty() && nLongueurFin == 1 &&
                   sv[nTrouve] == u'\r' && nTrouve + 1 == sv.size();
    if (nTrouve != std::u16string_view::npos && !bAttend) {
      ajoute(sv.data(), uint32_t(nTrouve));
      // The cursor passes over the separator, which is not part of the text returned.
      m_nCurseur += uint32_t(nTrouve + nLongueurFin);
      return resultat();
    }
    // Keeps as many characters as could begin a separator cut by the end of the buffer. For "abc"
    // that is 2: a buffer ending in "ab" is matched once the next fill brings "c".
    uint32_t nGarde = bAttend ? 1 : svSeparateur.empty() ? 0 : uint32_t(std::min(sv.size(), svSeparateur.size() - 1));
    ajoute(sv.data(), uint32_t(sv.size() - nGarde));
    // The text must be added before this move, as sv looks into the same buffer; memmove because
    // the two ranges may overlap.
    memmove(m_pLecture, sv.data() + sv.size() - nGarde, nGarde * sizeof(WCHAR));
    if (__nRemplitLecture(nGarde) == 0) {
      // the end: what was kept is text too
      ajoute(m_pLecture, nGarde);
      m_nCurseur = m_nDansLecture;
      return resultat();
    }
  }
}

// --- copies between files ------------------------------------------------------------------------------

BOOL CDiskFile::bExtraitVersFichier(const WCHAR* pszNom, int64_t nDecalage, int64_t nOctets) {
  // Done before the target is created, so a bad offset does not empty an existing file of that
  // name.
  if (!bDeplace(nDecalage, XSTREAM_DEBUT)) return FALSE;
  auto* pclCible = new (std::nothrow) CDiskFile;
  if (pclCible == nullptr) return FALSE;
  pclCible->AddRef();
  BOOL bOk = pclCible->bOuvre(pszNom, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS,
                              FILE_FLAG_RANDOM_ACCESS, nullptr);
  if (!bOk) {
    // The target disappears below, so its error is handed to this stream, the one the caller can
    // query.
    m_pclErreur->Transfere(*pclCible->pGetInfoA());
  } else if (!bCopieVers(pclCible, nOctets)) {
    bOk = FALSE;
    // An error of this stream's own, from reading, takes precedence; the target's is taken only
    // when there is none.
    if (m_pclErreur->nGetNiveau() == ERR_NIVEAU_AUCUNE) m_pclErreur->Transfere(*pclCible->pGetInfoA());
    // Closed before deletion, since the file was opened without sharing deletion; the path
    // survives Ferme, so pszGetNom still names it.
    pclCible->Ferme();
    DeleteFileW(pclCible->pszGetNom());
  }
  pclCible->Release();
  return bOk;
}

BOOL CDiskFile::bAjouteDepuisFichier(const WCHAR* pszNom, int64_t nDecalage, int64_t nOctets) {
  // Sets the place where the copied bytes will land and also clears this stream's error object.
  if (nAllerFin() < 0) return FALSE;
  auto* pclSource = new (std::nothrow) CDiskFile;
  if (pclSource == nullptr) return FALSE;
  pclSource->AddRef();
  BOOL bOk = pclSource->bOuvre(pszNom, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                               FILE_FLAG_RANDOM_ACCESS, nullptr) &&
             pclSource->bDeplace(nDecalage, XSTREAM_DEBUT) && pclSource->bCopieVers(this, nOctets);
  // A write failure is already recorded here; an opening, move or read failure lies in the source
  // and is brought over before it is released.
  if (!bOk && m_pclErreur->nGetNiveau() == ERR_NIVEAU_AUCUNE) m_pclErreur->Transfere(*pclSource->pGetInfoA());
  pclSource->Release();
  return bOk;
}
