// The stand-in host's agenda and planning controls: a model that steps by day, week or month,
// shows a range of hours, holds appointments (with their repetition) and a list of resources.
// Tests and the demo fill it; the library reaches it through IModeleAgendaHote.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vm/api/IAgendaHote.h"

namespace klvm {

class CRessourcesAgendaVM final : public IRessourcesAgendaHote {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  int nGetVersion() override { return 4; }
  uint32_t nSauve(uint8_t* pOctets, uint32_t nCapacite) override;
  BOOL bCharge(const uint8_t* pOctets, uint32_t nOctets) override;
  int nGetNombre() override { return static_cast<int>(m_tabNoms.size()); }
  int nGetCleMasque() override { return m_nCleMasque; }
  int nGetPagination() override { return m_nPagination; }
  void SetOption(int nValeur) override { m_nOption = nValeur; }
  const WCHAR* pszGetRessource(int nIndice) override;
  void SetRessource(int nIndice, const WCHAR* pszNom) override;
  int nGetOrientation() override { return m_nOrientation; }
  void SetOrientation(int n) override { m_nOrientation = n; }
  int nChercheRessource(const WCHAR* pszNom) override;

  void SetCleMasque(int nCle) { m_nCleMasque = nCle; }
  void SetPagination(int n) { m_nPagination = n; }
  int nGetOption() const { return m_nOption; }

 private:
  ~CRessourcesAgendaVM() = default;
  std::atomic<uint32_t> m_nCompte{1};
  std::vector<std::u16string> m_tabNoms;
  int m_nCleMasque = -1;
  int m_nPagination = 1;
  int m_nOption = 1;
  int m_nOrientation = 0;
};

class CModeleAgendaVM final : public IModeleAgendaHote {
 public:
  // A planning model has resources.
  explicit CModeleAgendaVM(bool bPlanning);

  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  IRessourcesAgendaHote* pclGetRessources() override;
  uint32_t nSauve(uint8_t* pOctets, uint32_t nCapacite) override;
  BOOL bCharge(const uint8_t* pOctets, uint32_t nOctets) override;

  int nGetVue() override { return m_nVue; }
  void SetVue(int nVue) override { m_nVue = nVue; }
  void SetDateCourante(const STInstantHote& stDate) override { m_stCourante = stDate; }
  void GetPremierPas(STInstantHote* pstDebut, STInstantHote* pstFin) override;
  void Avance(STInstantHote* pstDate) override;
  void GetFinPas(const STInstantHote& stDebut, STInstantHote* pstFin) override;
  void GetPremiereHeure(STInstantHote* pstHeure) override;
  void GetDerniereHeure(STInstantHote* pstHeure) override;
  void SetPlageHoraire(const WCHAR* pszPremiere, const WCHAR* pszDerniere) override;
  int64_t nGetDuree(int nGenre) override;
  void SetDuree(int nGenre, int64_t nMillisecondes) override;
  int nLitReglage(int nSelecteur, int nValeur) override;
  int nEcritReglage(int nSelecteur, int nValeur) override;

  // The first extra text is the category when the record gives none (and, in a planning, the
  // resource when the record names none); the second a repetition
  // rule "QUOTIDIEN", "HEBDOMADAIRE", "MENSUEL" or "ANNUEL", then optionally ";count" and
  // ";AAAAMMJJ" (the last day).
  int nAjouteRendezVous(const STRendezVousHote& stRendezVous) override;
  int nGetNbRendezVous() override { return static_cast<int>(m_tabRendezVous.size()); }
  BOOL bGetRendezVous(int nIndice, STRendezVousHote* pstRendezVous) override;
  void SupprimeRendezVous(int nIndice) override;
  void SetContenu(int nIndice, const WCHAR* pszContenu) override;
  void SetJourneeEntiere(int nIndice, BOOL bJourneeEntiere) override;
  void Trie() override;
  void Vide() override { m_tabRendezVous.clear(); }

  // --- what the host's program sets ------------------------------------------------------------
  void SetHeures(int nPremiereMinute, int nDerniereMinute);
  void SetBandeJourneeEntiere(bool b) { m_bBande = b; }
  CRessourcesAgendaVM* pclRessources() { return m_pclRessources; }
  int nGetReglage74() const { return m_nReglage74; }

 private:
  struct STStocke {
    STRendezVousHote st;
    std::u16string sTitre, sContenu, sCategorie, sRessource, sExtra1, sExtra2, sImage;
    void Pointe();
  };
  ~CModeleAgendaVM();

  std::atomic<uint32_t> m_nCompte{1};
  CRessourcesAgendaVM* m_pclRessources = nullptr;
  int m_nVue = VUE_SEMAINE;
  int m_nPremiereMinute = 8 * 60;
  int m_nDerniereMinute = 18 * 60;
  bool m_bBande = false;
  int m_nReglage74 = 0;
  int64_t m_anDurees[4] = {30 * 60000, 0, 30 * 60000, 0};  // by kind: shown and grid in half hours
  STInstantHote m_stCourante{};
  std::vector<STStocke> m_tabRendezVous;
};

// The control type "MainModel" hands out for agendas or for plannings.
class CTypeAgendaVM final : public ITypeAgendaHote {
 public:
  explicit CTypeAgendaVM(bool bPlanning) : m_bPlanning(bPlanning) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  BOOL bEstPlanning() override { return m_bPlanning; }
  IModeleAgendaHote* pclCreeModele() override;
  IElementAgendaHote* pclCreeElement(IModeleAgendaHote* pclModele, int nGenre, int nIndice) override;
  // The last model made, held until the next one or the type goes (tests fill the model of the
  // field they print).
  CModeleAgendaVM* pclDernierModele() { return m_pclDernier; }

 private:
  ~CTypeAgendaVM();
  std::atomic<uint32_t> m_nCompte{1};
  bool m_bPlanning;
  CModeleAgendaVM* m_pclDernier = nullptr;
};

// The object of the control's type that stands for one appointment or resource of a model.
class CElementAgendaVM final : public IElementAgendaHote {
 public:
  CElementAgendaVM(IModeleAgendaHote* pclModele, int nGenre, int nIndice);
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  int nGetGenre() override { return m_nGenre; }
  int nGetIndice() override { return m_nIndice; }
  IModeleAgendaHote* pclGetModele() const { return m_pclModele; }

 private:
  ~CElementAgendaVM();
  std::atomic<uint32_t> m_nCompte{1};
  IModeleAgendaHote* m_pclModele;
  int m_nGenre;
  int m_nIndice;
};

// An agenda or planning control of a window, with its own model, that a report without a data
// source prints from.
class CControleAgendaVM final : public IControleAgendaHote {
 public:
  // nGenre: 76 an agenda, 80 a planning (any other kind stands for another control).
  explicit CControleAgendaVM(int nGenre);
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  int nGetGenre() override { return m_nGenre; }
  IModeleAgendaHote* pclGetModele() override;
  BOOL bEstAffiche() override { return m_bAffiche; }
  int nGetHauteurJourneeEntiere() override { return m_nHauteurJournee; }
  void GetApparence(STApparenceAgendaHote* pstApparence) override { *pstApparence = m_stApparence; }

  CModeleAgendaVM& Modele() { return *m_pclModele; }
  STApparenceAgendaHote& Apparence() { return m_stApparence; }
  void SetAffiche(bool b) { m_bAffiche = b; }
  void SetHauteurJourneeEntiere(int nPixels) { m_nHauteurJournee = nPixels; }

 private:
  ~CControleAgendaVM();
  std::atomic<uint32_t> m_nCompte{1};
  int m_nGenre;
  CModeleAgendaVM* m_pclModele;
  bool m_bAffiche = true;
  int m_nHauteurJournee = 20;
  STApparenceAgendaHote m_stApparence{};
};

}  // namespace klvm
