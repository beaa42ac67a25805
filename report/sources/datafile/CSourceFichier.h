// The data-file source: reads a data file of the database layer along a key item (or in record
// order), within the report's start and end bounds (a range filter of the layer). When the report
// sorts its records or filters them with a process, the opening reads the file once into an
// in-memory table of record positions, sorted by key, and the reads go through that table.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"
#include "report/sources/framework/CSource.h"
#include "report/sources/sorting/CTableTriee.h"

class CRubTri;

// What a sort item needs to make its keys.
struct CProcedure {
  void* pclProcedure = nullptr;                    // a computed item's compiled procedure
  IRQDescriptionRubrique* pclDescription = nullptr;  // an item sort's item
  uint32_t nLongueurMax = 0;                       // bytes of the item's key
  uint16_t wOptions = 0x08E0;
  uint16_t wType = 0;
};

class CSourceFichier : public CSource {
 public:
  CSourceFichier(IEtatSource* pclEtat, IRQContexte* pclContexte);
  ~CSourceFichier() override;

  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override;
  void Ferme() override;
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  BOOL bLitRubriqueChaine(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) override;
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetNomSource(const WCHAR* pszNom) override;
  // The filter process ran while the table was built.
  int nExecuteFiltre(CObjetAPCodeETA*) override { return 1; }
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR* pszNom) override;
  BOOL bLitRubriqueLiee(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) override;

  virtual void SetCleParcours(const WCHAR* pszCle) {
    m_sCle.Set(pszCle);
    m_bNomDecoupe = false;  // whether the last name read is the key changes with it
  }
  virtual BOOL bAllerEntreeTriee();
  virtual BOOL bEmpilePosition();

  // --- the sorted table ----------------------------------------------------------------------------
  BOOL bPrepareTri();
  CProcedure* pclCreeProcedureTri(CRubTri* pclTri, int nNumero);
  void AnalyseRubriqueTri(CRubTri* pclTri, CProcedure* pclProcedure);
  void ResoutRubriquesLiees();
  void ResoutRubriqueLiee(const CXYString<WCHAR>& clNom, CXYString<WCHAR>& clResolu);
  // The key of one sort item for the current record in a new buffer (std::free); -1 on failure.
  int nCleTri(CRubTri* pclTri, CProcedure* pclProcedure, uint8_t** ppCle);
  BOOL bAjouteEntree();
  BOOL bAjouteEntreeSousCles();
  void Trie() { m_clTable.Trie(); }
  BOOL bMemeRubrique(const WCHAR* pszNom, CRubTri* pclTri);
  // A file read whole: the table of its active records, by number.
  BOOL bConstruitTableParNumero();

  const CTString& sGetCle() const { return m_sCle; }
  const CTableTriee& clGetTable() const { return m_clTable; }
  bool bModeTable() const { return m_bModeTable; }

 protected:
  BOOL bPrepareParcours();
  BOOL bAppliqueBornes();
  // The position of the current record: its number, or a saved position of the layer.
  bool bPositionCourante(int64_t* pnPosition);
  BOOL __bAjouteEntreeCourante() { return m_bClesCalculees ? bAjouteEntreeSousCles() : bAjouteEntree(); }
  void __LibereProcedures();
  void __LibereTable();
  // Reads along the key until the end, filtering and appending or counting each record.
  BOOL __bParcourtFichier(bool bTable);
  bool __bIdentite(const WCHAR* pszFichier, CAny* pclIdentite);

  CTString m_sCle;
  CTableTriee m_clTable;
  CTTableauPtr<CProcedure> m_tabProcedures{10};
  uint32_t m_nLongueurCles = 0;
  int32_t m_nEntreeCourante = 0;
  int m_nPositionBornes = -1;
  bool m_bBornesAppliquees = false;
  CTString m_sNomLogique;
  // The parts of the last name read by bLitRubriqueChaine (a break item asks by the same name at
  // every record), and whether it reads the browse key directly: they depend on the name, the
  // source's name, the browse key and the file's logical name.
  CTString m_sNomDecoupe;
  CTString m_sSourceDecoupe;
  STNomRubrique m_stNomDecoupe;
  STRubrique m_stCleDecoupe;    // the key's item, when the name reads it directly
  bool m_bNomAvecLien = false;  // the name has a link part after its first
  bool m_bNomEstCle = false;
  bool m_bNomDecoupe = false;
  bool m_bModeTable = false;
  bool m_bTableEntiere = false;
  bool m_bClesCalculees = false;
};
