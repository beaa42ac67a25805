// The commands a held queue keeps past its memory bound: each in a compact form (its type and
// its parameters by value; an element in its maker's form, else as its pointer; a counted
// object as its pointer, with one reference the record holds) appended in queue order to an unlinked temporary file, and read back in the
// same order when the worker reaches them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CCmd;
class IPrnElement;

class CDebordCommandes {
 public:
  static constexpr size_t LIMITE_DEFAUT = size_t(64) << 20;
  // The bound in bytes: the setting KLPRINT_SPILL_BOUND of the environment (a decimal count of
  // bytes), else the default.
  static size_t nLimiteReglee();

  CDebordCommandes() = default;
  CDebordCommandes(const CDebordCommandes&) = delete;
  CDebordCommandes& operator=(const CDebordCommandes&) = delete;
  ~CDebordCommandes() { Vide(); }

  // What a queued command costs in memory, roughly: the object, its parameters and their copies.
  static size_t nTailleMemoire(const CCmd& clCmd);
  // Whether the compact form keeps everything the command holds (a buffer or barcode record
  // parameter, or a command class with state of its own, does not go).
  static bool bEncodable(const CCmd& clCmd);

  // Appends the command of the queue index; false (errno set) when the file cannot be made or
  // written. The command itself stays the caller's.
  bool bEcrit(int nIndice, const CCmd& clCmd);
  // The command of the next record, which must be that of the index; null (errno set) when the
  // file cannot be read or holds another record.
  CCmd* pclLit(int nIndice);
  // Writes the records gathered so far to the file; false (errno set) when it cannot.
  bool bEcritTampon() { return __bVideTampon(); }
  // Drops the records not read back (their references are released) and the file.
  void Vide();
  bool bVide() const { return m_nEcrits == m_nLus; }
  // The queue index of the next record to read back: INT_MAX when none is left, INT_MIN when the
  // file cannot be read.
  int nIndiceProchain() const;

 private:
  class CLecteurDebord;
  // An element as its maker's form (PRN_InstalleFabriqueElementsDebord); false, nothing added,
  // when there is no maker or it keeps the element as it is.
  bool __bEcritForme(IPrnElement* pclElement);
  // The element of a record, with one reference (its pointer's, or a new one from its form);
  // bEntier false when the record holds no whole element.
  IPrnElement* __pclRelitElement(CLecteurDebord& clLecteur, bool& bEntier);
  bool __bOuvre();
  bool __bVideTampon();
  // Bytes at a position of the records: from the file, or from the buffer past its end.
  bool __bLit(void* p, size_t n, uint64_t nPosition) const;

  int m_nFichier = -1;
  uint64_t m_nFin = 0;      // bytes written to the file
  uint64_t m_nLecture = 0;  // next record to read back
  std::vector<uint8_t> m_tabTampon;  // records not yet written
  std::vector<uint8_t> m_tabLu;
  mutable std::vector<uint8_t> m_tabLuAvance;  // the file's bytes from m_nDebutLu on
  mutable uint64_t m_nDebutLu = 0;
  uint64_t m_nEcrits = 0;
  uint64_t m_nLus = 0;
  mutable int m_nIndiceProchain = 0;  // read off the next record when not known
  mutable bool m_bIndiceConnu = false;
};
