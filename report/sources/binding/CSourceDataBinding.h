// The bound-value source: the records are the elements of a language value the report is bound
// to by name (an array, a collection, a keyed collection, or a value the host walks both ways);
// its items are the members of the current element, which the host's binding objects read: the
// source's own for items asked by name, each field's own for the field.
#pragma once
#include <memory>

#include "foundation/errors/CXError.h"
#include "foundation/host/CLiaisonVM.h"
#include "foundation/strings/CTString.h"
#include "report/model/frames/CCtxInfo.h"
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
  // The field's own binding object fills the field from the current element.
  BOOL bRemplitChamp(CChampExe* pclChamp) override;
  // The item of the current element, read through the source's binding object bound to the
  // item's path inside the value.
  BOOL bLitRubrique(const WCHAR* pszNom, CAny* pclValeur, const STOptionsLecture* pstOptions) override;
  // Binds the report's source name, then every field of the report (slot 29).
  BOOL bOuvre(uintptr_t nOptionA, uintptr_t nOptionB) override;
  void SetNomSource(const WCHAR* pszNom) override { bLie(pszNom); }
  const WCHAR* pszGetNom() override { return m_sNomLiaison.pszGetTexte(); }
  ISourcePosition* pclSauvePosition() override;
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override;
  // A field bound to data (not to the value itself, nor kept off the source) has its binding
  // object bound again to its binding name inside the value under the report's source name; the
  // host's answer is the result. Any other element is not bound.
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
  // the binding object through which items asked by name are read (the only part of a field
  // that such reads need)
  CLiaisonVM m_clLiaisonLecture;
  CCtxInfo m_stContexte;  // handed to every walk of the value
  _CXErrorModule9 m_clErreur;
};
