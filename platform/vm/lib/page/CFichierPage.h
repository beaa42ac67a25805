// The file an export is written to. It is written as an unnamed file of the target folder and put
// in place under its own name only when complete: the document's end flushes it to disk, links it
// under a temporary name and renames that over any earlier file. A document given up, failed, or
// cut short (the process killed) leaves the earlier file as it was, nothing under the final name
// and no file beside it. Where the file system has no unnamed files, the file is written under the
// temporary name from the start; that name carries the writing process's id
// (".NAME.PID.klprint-XXXXXX"): opening a file removes those of the folder whose process is gone. A failure leaves its reason in errno (and
// the thread's last error) for the caller to report.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace klvm {

class CFichierPage {
 public:
  CFichierPage() = default;
  CFichierPage(const CFichierPage&) = delete;
  CFichierPage& operator=(const CFichierPage&) = delete;
  // A file never closed is given up.
  ~CFichierPage();

  // False (the last error set) when the final name is a folder or the temporary file cannot be
  // made in its folder.
  bool bOuvre(const std::string& sChemin);
  bool bEstOuvert() const { return m_nFichier >= 0; }
  void vEcrit(std::string_view s);
  // What was written so far, read back from the temporary file; false (the file marked failed)
  // when it cannot be read.
  bool bRelit(std::string& s);
  // n bytes of what was written, from the place given (fewer at its end); false when they cannot
  // be read (the file is not marked failed).
  bool bLitA(uint64_t nPosition, size_t n, std::string& s) const;
  // The size of what was written; -1 when it cannot be known.
  int64_t nGetTaille() const;
  // Puts s in place of everything written so far.
  void vRemplace(std::string_view s);
  // Marks the file as not written in full (the writer could not make its content).
  void vEchec() { m_bErreur = true; }
  // Flushes and puts the file in place; false (the file given up, the last error set) when a
  // write, the flush or the renaming failed.
  bool bFerme();
  // Gives the file up: the temporary file goes, the final name is untouched.
  void vSupprime();
  const std::string& GetChemin() const { return m_sChemin; }

 private:
  void __Echec(int nErrno);

  int m_nFichier = -1;
  bool m_bErreur = false;
  int m_nErrno = 0;  // the first system failure
  std::string m_sChemin;
  std::string m_sDossier, m_sNom;  // the final name's folder and name
  std::string m_sTemporaire;       // empty while the file has no name
};

}  // namespace klvm
