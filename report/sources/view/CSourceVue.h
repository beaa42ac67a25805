// The view source: the records of a view that the database layer holds under a name, read in the
// view's own order; items of the source's own file are looked up in the view.
#pragma once
#include "foundation/strings/CTString.h"
#include "report/sources/framework/CSource.h"

class CSourceVue final : public CSource {
 public:
  CSourceVue(IEtatSource* pclEtat, IRQContexte* pclContexte);

  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override;
  void Ferme() override {}
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetNomSource(const WCHAR* pszNom) override;
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR* pszNom) override;
  const WCHAR* pszGetNomAcces(const WCHAR*) override { return m_sVue.pszGetTexte(); }

  // The view's name; a name set before the opening wins over the report's source value.
  void SetCleParcours(const WCHAR* pszVue) { m_sVue.Set(pszVue); }
  const CTString& sGetVue() const { return m_sVue; }

 private:
  CTString m_sVue;
};
