// The bound-value source: the records are the elements of a language value the report is bound
// to by name (an array, a collection, a keyed collection, or a value the host walks both ways);
// its items are the members of the current element.
#pragma once
#include <memory>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CTString.h"
#include "report/sources/binding/CManipObjetEnumerateurDouble.h"
#include "report/sources/framework/CSource.h"
#include "report/sources/framework/CSourcePosition.h"

// A saved element: the same element is looked for again.
class CSourcePositionDatabinding final : public CSourcePosition {
 public:
  explicit CSourcePositionDatabinding(IElementLangage* pclElement);
  ~CSourcePositionDatabinding() override;
  IElementLangage* pclGetElement() const { return m_pclElement; }

 private:
  IElementLangage* m_pclElement;  // one reference
};

class CSourceDataBinding final : public CSource {
 public:
  CSourceDataBinding(IEtatSource* pclEtat);
  ~CSourceDataBinding() override;

  BOOL bLitPremier() override;
  BOOL bLitSuivant(uintptr_t nArgument) override;
  BOOL bLitPrecedent() override;
  void Ferme() override;
  BOOL bRemplitChamp(CChampExe* pclChamp) override;
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetNomSource(const WCHAR* pszNom) override { bLie(pszNom); }
  const WCHAR* pszGetNom() override { return m_sNomLiaison.pszGetTexte(); }
  ISourcePosition* pclSauvePosition() override;
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override;
  // A field bound to an item of the value (not to the value itself, nor kept off the source) is
  // bound when the item its binding names is found in the value's first element (a value without
  // elements refuses nothing); any other element is not bound.
  BOOL bLieElement(CCommunExe* pclElement) override;

  // Binds the source to the value of that name (a leading ":" left out), or of the report's name,
  // "." and that name; false, nothing bound, when there is none or it cannot be walked.
  bool bLie(const WCHAR* pszNom);
  // The path by which an item of the current element is read.
  CTString sCheminRubrique(const WCHAR* pszRubrique) const;
  CXError& clGetErreur() { return m_clErreur; }

 private:
  void __LibereValeur();
  // The current element (one reference for the caller), or null.
  IElementLangage* __pclCourant();
  // Releases an element a walk handed out and tells whether one was read.
  static bool bLu(int nReponse, IElementLangage* pclElement);

  std::unique_ptr<CManipObjetEnumerateurDouble> m_pclParcours;
  IValeurLangage* m_pclValeur = nullptr;  // one reference
  CTString m_sNomLiaison;
  _CXErrorModule9 m_clErreur;
};
