// A recording output that also keeps printer settings: the parameter texts it was given, the
// copies they asked for, the fields of printer-parameter records and a printer list text.
#pragma once
#include <string>
#include <vector>

#include "outputs/paper/STParamPrinter.h"
#include "tests/print/job/SortieEnregistreuse.h"

struct STParametreRecu {
  std::u16string sTexte;
  BOOL bAppliquer;
};

class CSortieReglages : public CSortieEnregistreuse {
 public:
  using CSortieEnregistreuse::CSortieEnregistreuse;

  BOOL bAppliqueParametre(const WCHAR* pszTexte, BOOL, BOOL bAppliquer, int) override {
    std::u16string s(pszTexte);
    m_tabParametres.push_back({s, bAppliquer});
    const std::u16string sCle = u"COPIES=";
    if (s.rfind(sCle, 0) == 0) m_nCopies = std::stoi(std::string(s.begin() + sCle.size(), s.end()));
    return TRUE;
  }
  int nGetMotParametre3() override { return m_nCopies; }
  BOOL bSetParamPrinter(const STParamPrinter& st, DWORD dwMasque, BOOL, int) override {
    ++m_nRecords;
    if (dwMasque & PRN_MASQUE_ORIENTATION) m_st.m_nOrientation = st.m_nOrientation;
    if (dwMasque & PRN_MASQUE_PAPIER) m_st.m_nFormatPapier = st.m_nFormatPapier;
    if (dwMasque & PRN_MASQUE_COPIES) m_st.m_nCopies = st.m_nCopies;
    if (dwMasque & 0x80) m_st.m_clTexte1 = st.m_clTexte1;
    return TRUE;
  }
  BOOL bGetParamPrinter(STParamPrinter& st, DWORD dwMasque) override {
    if (dwMasque & PRN_MASQUE_ORIENTATION) st.m_nOrientation = m_st.m_nOrientation;
    if (dwMasque & PRN_MASQUE_PAPIER) st.m_nFormatPapier = m_st.m_nFormatPapier;
    if (dwMasque & PRN_MASQUE_COPIES) st.m_nCopies = m_st.m_nCopies;
    if (dwMasque & 0x80) st.m_clTexte1 = m_st.m_clTexte1;
    return TRUE;
  }
  BOOL bGetListeImprimantes(CTString& clListe, int) override {
    clListe = m_sListe.c_str();
    return TRUE;
  }

  // The parameter texts given while applying at once (bAppliquer set), in order.
  std::vector<std::u16string> ParametresAppliques() const {
    std::vector<std::u16string> tab;
    for (const auto& p : m_tabParametres) {
      if (p.bAppliquer) tab.push_back(p.sTexte);
    }
    return tab;
  }

  std::vector<STParametreRecu> m_tabParametres;
  int m_nCopies = 1;
  int m_nRecords = 0;
  STParamPrinter m_st;
  std::u16string m_sListe;
};
