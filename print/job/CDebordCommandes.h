// The commands a held queue keeps in a compact form: each as a record (its type and its
// parameters by value; an element in its maker's form, else as its pointer; a counted object as
// its pointer, with one reference the record holds). The records are gathered in blocks of about
// a megabyte, each compressed once full; the compressed blocks stay in memory while what they
// stand for before compression stays within the bound, and past it go, as they are, in queue
// order to an unlinked temporary file. They are read back in the same order when the worker
// reaches them. Their bytes live in pages of their own (CAllocateurPages).
// A thread of the spill's own does the work the caller need not wait for: while the queue is
// held, it makes the records of the commands handed over in batches and deletes the commands;
// once the queue is let go, it reads the next records back ahead of the worker and deletes the
// commands the worker is done with. Every other call first waits for it (while held) or stops
// it (once let go: the records are then read back on the caller's thread).
#pragma once
#include <condition_variable>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "print/interface/IFabriqueElementsDebord.h"

class CCmd;
class IPrnElement;
struct ZSTD_CCtx_s;
using ZSTD_CCtx = ZSTD_CCtx_s;

class CDebordCommandes {
 public:
  static constexpr size_t LIMITE_DEFAUT = size_t(64) << 20;
  // The held commands a queue keeps as objects before they go into records: a few pages' worth.
  static constexpr size_t OBJETS_MAX = size_t(1) << 20;
  // The bound in bytes: the setting KLPRINT_SPILL_BOUND of the environment (a decimal count of
  // bytes), else the default.
  static size_t nLimiteReglee();

  CDebordCommandes() = default;
  // The bound on the records kept in memory, counted by their bytes before compression (the
  // blocks in memory and the block being filled), so that what the setting lets a job hold does
  // not grow with how well its commands compress.
  void SetLimite(size_t nLimite) { m_nLimite = nLimite; }
  // What the records take in memory now.
  size_t nOctetsMemoire() const {
    __Attend();
    return m_nOctetsBlocs + m_tabTampon.size();
  }
  // What the records in memory stand for before compression: what the bound counts.
  size_t nOctetsRetenus() const {
    __Attend();
    return __nOctetsRetenus();
  }
  // Whether some records went to the file.
  bool bFichierUtilise() const {
    __Attend();
    return m_nFichier >= 0;
  }
  CDebordCommandes(const CDebordCommandes&) = delete;
  CDebordCommandes& operator=(const CDebordCommandes&) = delete;
  ~CDebordCommandes() { Vide(); }

  // What a queued command costs in memory, roughly: the object, its parameters and their copies.
  static size_t nTailleMemoire(const CCmd& clCmd);
  // Whether the compact form keeps everything the command holds (a buffer or barcode record
  // parameter, or a command class with state of its own, does not go).
  static bool bEncodable(const CCmd& clCmd);
  // Whether an element of the command has another holder than the command.
  static bool bElementTenuAilleurs(const CCmd& clCmd);

  // Appends the command of the queue index; false (errno set) when the file cannot be made or
  // written. The command itself stays the caller's.
  bool bEcrit(int nIndice, const CCmd& clCmd) {
    __Attend();
    return __bEcrit(nIndice, clCmd);
  }
  // Takes the commands of the batch (each with its queue index, in queue order, each encodable
  // and holding no element that another holder may change meanwhile): their records are made as
  // bEcrit and bEcritTampon make them, and the commands deleted, on the spill's thread. Waits
  // while the batch before is still being made, so that a batch at most is in the making. The
  // batch is left empty. False (errno set) when a batch before could not be written: then the
  // commands are deleted unwritten, as are those of any batch after.
  bool bConfie(std::vector<std::pair<int, CCmd*>>& tabLot);
  // Whether there are records, or batches given, since the queue was last let go.
  bool bEnCours() const { return m_eFil == EFil::ENCODEUR || !bVide(); }
  // Deletes a command the worker is done with, on the spill's thread: the one that reads ahead,
  // or, when nothing is held, one that only deletes blocks, started at the worker's first block
  // and kept until the queue is emptied or held again. Another command, or a command executed
  // elsewhere than on the worker, goes at once.
  void Efface(CCmd* pclCmd, bool bTravailleur);
  // Until the commands given to delete are gone: an element's last release tells the output's
  // records of it to forget it, which must be over before the output's page is handed on.
  void AttendEffaces();
  // The worker leaves: the commands it is done with are deleted now and the thread that reads
  // ahead stops (what is left is read back on the caller's thread, if ever); a thread that only
  // deletes waits for the worker's next run.
  void Repos() {
    if (m_eFil == EFil::LECTEUR) __nArreteFil();
    else AttendEffaces();
  }
  // The command of the next record, which must be that of the index; null (errno set) when the
  // file cannot be read or holds another record.
  CCmd* pclLit(int nIndice);
  // Past the bound, compresses the block being filled and writes every block held in memory to
  // the file; false (errno set) when it cannot.
  bool bEcritTampon() {
    __Attend();
    return __bEcritTampon();
  }
  // The queue is no longer held: the worker executes its commands from now on, and nothing is
  // written until it is held again. What only the writing needed goes; when some records already
  // went to the file, those still in memory join them there, so that the memory they took is
  // the drawing's that follows (a document that never outgrew the bound keeps its records in
  // memory). False (errno set) when they cannot be written.
  // A batch that could not be written makes it false too (its errno).
  bool bFinRetenue();
  // Drops the records not read back (their references are released) and the file.
  void Vide();
  bool bVide() const {
    if (m_eFil == EFil::ENCODEUR) __Attend();
    return m_nEcrits == m_nRendus;
  }
  // The queue index of the next record to read back: INT_MAX when none is left, INT_MIN when the
  // file cannot be read.
  int nIndiceProchain() const;

 private:
  class CLecteurDebord;
  bool __bEcrit(int nIndice, const CCmd& clCmd);
  bool __bEcritTampon() { return __nOctetsRetenus() <= m_nLimite || __bVideBlocs(); }
  size_t __nOctetsRetenus() const { return m_nBrutsBlocs + m_tabTampon.size(); }
  // Writes the batch and deletes its commands (unwritten once a write failed); the errno of the
  // first failure, 0 for none.
  int __nEcritLot(std::vector<std::pair<int, CCmd*>>& tabLot, int nErreur);
  // The spill's thread while held: takes the batches as they come.
  void __Encode();
  // The spill's thread once let go: reads ahead and deletes what it is given.
  void __LitDevant();
  void __LanceEffaceur();

  // Until the spill's thread, while held, is done with the batch it was given; once let go, the
  // thread is stopped.
  void __Attend() const;
  // The spill's thread leaves once done; the errno of a batch that failed, 0 for none.
  int __nArreteFil();
  // A record read back: its command (null when it could not be made, with the errno), the index
  // its header gives (INT_MIN when the header cannot be read) and whether the read went past it.
  struct STLu {
    CCmd* pclCmd = nullptr;
    int nIndice = INT_MIN;
    int nErreur = 0;
    bool bPasse = false;
  };
  STLu __stDecode();
  // The next record read back, from those read ahead, else read here.
  STLu __stProchain();
  STLu __stPrendPris();
  void __EffaceEnAttente();
  // An element as its maker's form (PRN_InstalleFabriqueElementsDebord); false, nothing added,
  // when there is no maker or it keeps the element as it is.
  bool __bEcritForme(IPrnElement* pclElement);
  // The element of a record, with one reference (its pointer's, or a new one from its form);
  // bEntier false when the record holds no whole element.
  IPrnElement* __pclRelitElement(CLecteurDebord& clLecteur, bool& bEntier);
  bool __bOuvre();
  // The block being filled becomes the last compressed block.
  bool __bScelle();
  bool __bVideBlocs();
  // The next block to read back, made current once the current one is read through (the block
  // being filled goes as it is when no compressed one is left); false (errno set) when none is
  // left or it cannot be read.
  bool __bBlocSuivant() const;
  // Bytes of the current block at the read position, which moves past them when bAvance.
  bool __bLit(void* p, size_t n, bool bAvance) const;

  // A compressed block: in memory, or in the file at its position once written.
  struct STBloc {
    CTabOctetsPages tabOctets;
    uint64_t nPosition = 0;
    uint32_t nCompresses = 0;
    uint32_t nBruts = 0;
    bool bEnFichier = false;
  };

  size_t m_nLimite = nLimiteReglee();
  int m_nFichier = -1;
  uint64_t m_nFin = 0;  // bytes written to the file
  CTabOctetsPages m_tabTampon;  // the block being filled
  // the compressed blocks not yet read back, in order: those in the file come first
  mutable std::deque<STBloc> m_tabBlocs;
  size_t m_nOctetsBlocs = 0;  // compressed bytes of the blocks in memory
  size_t m_nBrutsBlocs = 0;   // their bytes before compression
  mutable CTabOctetsPages m_tabLu;  // the block being read back, uncompressed
  mutable size_t m_nPositionLu = 0;
  mutable CTabOctetsPages m_tabCompresses;  // a block being compressed, or read from the file
  ZSTD_CCtx* m_pContexte = nullptr;
  std::vector<uint8_t> m_tabParametres;  // the current record's parameters
  uint64_t m_nEcrits = 0;
  uint64_t m_nLus = 0;
  mutable int m_nIndiceProchain = 0;  // read off the next record when not known
  mutable bool m_bIndiceConnu = false;

  uint64_t m_nRendus = 0;  // records handed to the caller

  // The spill's thread. While held, it alone touches the records while it holds a batch
  // (m_bLotEnCours); once let go, it alone reads them back while it runs. The callers come after
  // it by way of m_mtxEncodeur. m_eFil and m_thEncodeur are the callers' (who call under their
  // own lock, one at a time).
  enum class EFil : uint8_t { AUCUN, ENCODEUR, LECTEUR, EFFACEUR };
  // Starts the thread that reads ahead (LECTEUR) or only deletes (EFFACEUR); without a thread
  // the mode stays AUCUN.
  void __LanceLitDevant(EFil eFil);
  std::thread m_thEncodeur;
  EFil m_eFil = EFil::AUCUN;
  mutable std::mutex m_mtxEncodeur;
  mutable std::condition_variable m_cvEncodeur;
  std::vector<std::pair<int, CCmd*>> m_tabLot;  // the batch given, not yet taken
  bool m_bLotEnCours = false;
  bool m_bArretEncodeur = false;
  int m_nErreurEncodeur = 0;  // errno of the first batch that could not be written
  std::deque<STLu> m_tabLus;  // read ahead, not yet handed out
  std::deque<STLu> m_tabLusPris;  // read ahead and taken by the caller, before those of m_tabLus (theirs)
  bool m_bLecteurFini = false;  // every record was read ahead, or one could not be
  bool m_bEffaceEnCours = false;  // the thread deletes what it took
  std::vector<CCmd*> m_tabAEffacer;  // given to the thread to delete
  std::vector<CCmd*> m_tabAEffacerAppelant;  // gathered on the caller's side before they go
  bool m_bEffacesConfies = false;  // some went to the thread since the callers last waited (theirs)
};
