// The file an export is written to. It is created at the opening (an existing file of that name
// is overwritten: the program asked for it), written as the pages come, and closed at the end;
// a document given up removes it. A write that fails is remembered: the end answers false.
#pragma once
#include <string>
#include <string_view>

namespace klvm {

class CFichierPage {
 public:
  CFichierPage() = default;
  CFichierPage(const CFichierPage&) = delete;
  CFichierPage& operator=(const CFichierPage&) = delete;
  ~CFichierPage();

  bool bOuvre(const std::string& sChemin);
  bool bEstOuvert() const { return m_nFichier >= 0; }
  void vEcrit(std::string_view s);
  // Marks the file as not written in full (the writer could not make its content).
  void vEchec() { m_bErreur = true; }
  // Closes the file; false when a write or the closing failed.
  bool bFerme();
  // Closes and removes the file.
  void vSupprime();
  const std::string& GetChemin() const { return m_sChemin; }

 private:
  int m_nFichier = -1;
  bool m_bErreur = false;
  std::string m_sChemin;
};

}  // namespace klvm
