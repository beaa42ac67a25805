// The levels of a hierarchical report, parsed from the text the report carries as its data file
// name: level lines separated by tabs, from the top level down, or, after a leading "@", one line
// that every depth uses (a file linked to itself). A line is "file;key;label;link;parent".
#pragma once
#include <vector>

#include "foundation/strings/CXYString.h"

struct STNiveauHierarchie {
  CXYString<WCHAR> sFichier;  // field 0 of the line
  CXYString<WCHAR> sLien;     // field 3 of the line: its value designates the parent record
  CXYString<WCHAR> sParent;   // field 4 of the line: the parent level's item the link holds
  CXYString<WCHAR> sCle;      // field 1 of the line: the key the level's records are read along
  CXYString<WCHAR> sLibelle;  // field 2 of the line: what a hierarchical label field shows
};

class CTabNiveauHierarchie {
 public:
  // Empties the levels and reads the text; true with at least one level, or for an empty text.
  bool bAnalyse(const WCHAR* pszTexte);
  // False for a line without its file part.
  bool bAjouteLigne(const WCHAR* pszLigne);
  int nAjoute(const STNiveauHierarchie& st);
  void LibereTout() { m_tab.clear(); }

  int nGetNombre() const { return int(m_tab.size()); }
  bool bRecursif() const { return m_bRecursif; }
  // Level n's record: the first one for a recursive hierarchy or past the last; null for no level.
  const STNiveauHierarchie* pstGetNiveau(int n) const;

 private:
  std::vector<STNiveauHierarchie> m_tab;
  bool m_bRecursif = false;
};
