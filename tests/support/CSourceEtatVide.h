// A report data source with no records that answers every question with nothing: test sources
// derive from it and give only what their case needs. It is opened, reads and filters without
// refusing, and is never counted (the test owns it).
#pragma once
#include "foundation/strings/CXYString.h"
#include "report/sources/framework/ISourceEtat.h"

// Opening, filtering and executing the read report success, while the three record moves return
// FALSE, so a caller gets through the setup and then finds no record to stand on. The class holds
// no state: the answers are constants that ignore the arguments and do not depend on call order.
class CSourceEtatVide : public ISourceEtat {
 public:
  uint32_t AddRef() override { return 1; }
  // Never reaches 0 and deletes nothing, so unbalanced calls cannot end the object's life.
  uint32_t Release() override { return 1; }
  CAny* pGetParametres() override { return nullptr; }
  int nGetNbParametres() override { return 0; }
  BOOL bLitPremier() override { return FALSE; }
  BOOL bLitSuivant(uintptr_t) override { return FALSE; }
  BOOL bLitPrecedent() override { return FALSE; }
  void Ferme() override {}
  void vFinImpression() override {}
  BOOL bRemplitChamp(CChampExe*) override { return FALSE; }
  // The CAny is left untouched along with the FALSE; an override that returns TRUE has to fill it
  // itself.
  BOOL bLitRubrique(const WCHAR*, CAny*, const STOptionsLecture*) override { return FALSE; }
  BOOL bEvalueNom(const CXYString<WCHAR>&, CAny*) override { return FALSE; }
  BOOL bLitRubriqueChaine(const CXYString<WCHAR>&, CAny*, uint32_t) override { return FALSE; }
  BOOL bOuvre(uintptr_t, uintptr_t) override { return TRUE; }
  void SetParametres(const CAny*, int) override {}
  void SetNomSource(const WCHAR*) override {}
  int nExecuteFiltre(CObjetAPCodeETA*) override { return 1; }
  int bExecuteLecture() override { return 1; }
  int nGetNbMaxEnregistrements() override { return 0; }
  // The literal has static storage, so the pointer outlives the source and must not be freed.
  const WCHAR* pszGetNom() override { return u""; }
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR*) override { return nullptr; }
  BOOL bLitRubriqueLiee(const CXYString<WCHAR>&, CAny*, uint32_t) override { return FALSE; }
  void Reinitialise(uintptr_t, uintptr_t) override {}
  BOOL bParcoursSansTri() override { return TRUE; }
  ISourcePosition* pclGetPositionMemorisee() override { return nullptr; }
  ISourcePosition* pclSauvePosition() override { return nullptr; }
  // Refuses without reading its argument, so the null from pclSauvePosition can be passed back
  // here.
  BOOL bRestaurePosition(ISourcePosition*) override { return FALSE; }
  void MemoriseValeursChamps(ISourcePosition*) override {}
  void MemorisePosition() override {}
  BOOL bLieElement(CCommunExe*) override { return FALSE; }
  int nGetEtatColonne(const WCHAR*) override { return 0; }
  int nGetNiveau() override { return 0; }
  // Even bAllerAuNiveau(0) returns FALSE, although nGetNiveau reports 0.
  BOOL bAllerAuNiveau(int) override { return FALSE; }
  BOOL bASousNiveau() override { return FALSE; }
};
