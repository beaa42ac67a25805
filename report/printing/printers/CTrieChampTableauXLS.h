// Renumbers the spreadsheet columns of one generated block before it goes to a spreadsheet
// export: the printed fields that carry a column number get consecutive numbers in the
// left-to-right order of their report fields.
#pragma once

class CBlocExe;
class CChampExe;
class IPrnElement;

class CTrieChampTableauXLS {
 public:
  // Neither is owned.
  CTrieChampTableauXLS(IPrnElement* pclBloc, CBlocExe* pclSource) : m_pclBloc(pclBloc), m_pclSource(pclSource) {}
  void Trie();
  // By the left edges of the fields' rectangles.
  static int nCompare(const CChampExe* a, const CChampExe* b);

 private:
  IPrnElement* m_pclBloc;
  CBlocExe* m_pclSource;
};
