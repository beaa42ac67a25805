// The query source: the records of a query that the database layer executes when the source
// opens (a named query, the query of a file, or the one the report describes itself), walked both
// ways by the query's name, its items read by name.
#pragma once
#include <vector>

#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "report/sources/framework/CSource.h"

class IRQEtatRequete;
struct STValeurRQ;

class CSourceReq : public CSource {
 public:
  CSourceReq(IEtatSource* pclEtat, IRQContexte* pclContexte, const CAny* pclParametres);
  ~CSourceReq() override;

  CAny* pGetParametres() override { return m_tabParametres.empty() ? nullptr : m_tabParametres.data(); }
  int nGetNbParametres() override { return m_nNbParametres; }
  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override;
  void Ferme() override;
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  // nOptionA: a text for the host (or 0); nOptionB: the mode, -1 when omitted.
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetParametres(const CAny* pclParametres, int nNombre) override;
  void SetNomSource(const WCHAR* pszNom) override { m_sNom = pszNom != nullptr ? pszNom : u""; }
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR* pszNom) override;
  BOOL bLitRubriqueLiee(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) override;
  void Reinitialise(uintptr_t nOptionA, uintptr_t nOptionB) override;
  BOOL bParcoursSansTri() override { return m_bSansTri ? TRUE : FALSE; }

  // What the report's bound properties read: the first parameter the query was given.
  const CAny& clGetPremierParametre() const { return m_clParametre1; }
  bool bExecuteLaRequete() const { return m_bExecute; }

 protected:
  // The report describes its query itself.
  bool bDescriptionPropre();
  // The name a query of the report's own description runs under: the report's name and a number
  // no other query source has.
  void NommeRequetePropre();
  // Runs the query from the report's description, or by its name (with the query file when the
  // name does not run, when asked).
  BOOL bExecute(BOOL bAvecFichier, const WCHAR* pszTexte, int nMode);
  // A run that failed: the layer's error, when it gives one, and the print stopped when asked;
  // false.
  BOOL bEchecExecution(BOOL bArrete);
  // After the run: the records-by-number flag and the record limit; false with the error.
  BOOL bDecritRequete(BOOL bArrete);
  // An item of the query by its plain name.
  BOOL bLitRubriqueRequete(const WCHAR* pszRubrique, CAny* pclValeur);
  // The parameters as the layer reads them.
  std::vector<STValeurRQ> tabParametresRQ() const;
  void LibereEtatRequete();
  // Without parameters of its own, the source takes those the report was printed with.
  void PrendParametresEtat();
  // A failed read: the layer's error goes to the caller when it is one.
  BOOL bEchecLecture();

  CTString m_sTexteOuverture;
  int32_t m_nNbParametres = 0;
  std::vector<CAny> m_tabParametres;
  CAny m_clParametre1;
  CAny m_clParametre2;
  bool m_bExecute = true;
  bool m_bSansTri = false;
  bool m_bGardeEtat;
  IRQEtatRequete* m_pclEtatRequete = nullptr;
  int m_nNumero;
};
