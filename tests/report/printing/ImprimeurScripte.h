// A report printer that does what a test scripts: its run is a function, its page blocks are
// elements of the heights a test gives (none when the height is below 0), and it records what
// the driver asks of it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "tests/print/job/ElementEssai.h"
#include "tests/report/printing/EtatsEssai.h"

namespace klessai {

class CImprimeurScripte : public CImprimeEtat {
 public:
  CImprimeurScripte(CEtatExe* pclEtat, std::vector<std::string>* ptabJournal = nullptr)
      : CImprimeEtat(pclEtat), m_ptabJournal(ptabJournal) {}
  ~CImprimeurScripte() override {
    Note("detruit");
    if (m_pnDetruits != nullptr) ++*m_pnDetruits;
    if (m_bTientEtat && m_pclEtat != nullptr) m_pclEtat->Release();
  }
  // Holds the report as a report printer of a run does.
  void TientEtat() {
    if (m_pclEtat != nullptr && !m_bTientEtat) m_pclEtat->AddRef();
    m_bTientEtat = true;
  }

  BOOL bImprime(BOOL bSousImpression) override {
    Note(bSousImpression ? "imprime sous" : "imprime");
    return m_fnImprime ? m_fnImprime(*this) : TRUE;
  }
  void EnvoieBlocsEnAttente(BOOL) override { Note("EnvoieBlocsEnAttente"); }
  void EnvoieBlocsEnAttenteFinPage() override { Note("EnvoieBlocsEnAttenteFinPage"); }
  void ChangePage() override { Note("ChangePage"); }
  void ImprimeHautDePage(BOOL) override { Note("ImprimeHautDePage"); }
  void LibereImpression() override { Note("LibereImpression"); }
  void SauveEtatImpression() override { Note("Sauve"); }
  void RestaureEtatImpression() override { Note("Restaure"); }
  void EnvoieBloc(IPrnElement*, CBlocExe*, BOOL) override { Note("EnvoieBloc"); }
  void EnvoieBlocsEnAttenteColonne() override { Note("EnvoieBlocsEnAttenteColonne"); }
  void SautDePage(double dHauteur) override { Note("SautDePage " + std::to_string(static_cast<int>(dHauteur))); }
  // "bloc <report>.<block>": which printer was asked
  BOOL bImprimeBlocParNom(const WCHAR* pszNom) override {
    std::string s = "bloc ";
    for (const WCHAR* p = m_pclEtat != nullptr ? m_pclEtat->sGetNom().pszGetTexte() : nullptr; p != nullptr && *p != 0;
         ++p)
      s += static_cast<char>(*p);
    s += ".";
    for (const WCHAR* p = pszNom; p != nullptr && *p != 0; ++p) s += static_cast<char>(*p);
    Note(s);
    return TRUE;
  }
  void Reinitialise() override { Note("Reinitialise"); }
  IPrnElement* pclGenereBloc(int nType, CBlocExe** ppBloc) override {
    if (ppBloc != nullptr) *ppBloc = nullptr;
    const double h = nType == 2 ? m_dHauteurHaut : nType == 11 ? m_dHauteurBas : -1.0;
    Note("genere " + std::to_string(nType));
    // a block that is not printed any more gives nothing
    if (h < 0.0 || nVisibiliteBloc(m_pclEtat, nType) == 0) return nullptr;
    if (ppBloc != nullptr && m_pclEtat != nullptr) *ppBloc = m_pclEtat->pclGetBlocParType(nType);
    return new kljob::CElementEssai(FALSE, nType, 0.0, h);
  }
  void FinaliseBloc(int nType, CBlocExe*) override { Note("finalise " + std::to_string(nType)); }
  void Arrete(BOOL bComplet) override { Note(bComplet ? "arrete tout" : "arrete"); }
  void FinImpressionSource() override { Note("FinImpressionSource"); }
  void FermeSource() override { Note("FermeSource"); }

  // the report's questions about the running source: a source that is open and reads nothing
  bool bSourceAOuvrir() override { return false; }
  int32_t nGetNbEnregistrementsLus() override { return 0; }
  int32_t nGetNbEnregistrementsImprimes() override { return 0; }
  int32_t nGetNbEnregistrementsMax() override { return 0; }
  void SetNbEnregistrementsMax(int32_t) override {}
  const WCHAR* pszGetNomSource() override { return nullptr; }
  BOOL bSetNomSource(const WCHAR*) override { return FALSE; }
  const WCHAR* pszGetRubriqueParcours() override { return nullptr; }
  BOOL bSetRubriqueParcours(const WCHAR*) override { return FALSE; }
  const WCHAR* pszGetConnexionODBC(int) override { return nullptr; }
  BOOL bSetConnexionODBC(int, const WCHAR*) override { return FALSE; }
  BOOL bGetBorneRequete(CAny*) override { return FALSE; }
  void SetOptionSourceTable(bool) override {}
  BOOL bRemplaceSourceTable(bool) override { return FALSE; }
  BOOL bRemplaceSourceLiee() override { return FALSE; }

  void Note(const std::string& s) {
    if (m_ptabJournal != nullptr) m_ptabJournal->push_back(s);
  }

  std::function<BOOL(CImprimeurScripte&)> m_fnImprime;
  double m_dHauteurHaut = -1.0;
  double m_dHauteurBas = -1.0;
  std::vector<std::string>* m_ptabJournal;
  int* m_pnDetruits = nullptr;
  bool m_bTientEtat = false;
};

}  // namespace klessai
