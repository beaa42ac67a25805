// The facade of a report object: two words, its table and its owner. Each forwarding slot asks
// the owner's operation of the same name; the reserved slots of the facade answer 0 or do
// nothing without asking it.
#pragma once
#include "report/model/objects/IObjetAPCodeETA.h"

// Gives the host an interface to hold while the real work stays in the owning report object.
// CObjetAPCodeETA::CreeIObjet makes it on the first request and stores it in the object, and later
// requests return the same one. Host calls enter through the interface's table and go on to the
// owner, counting included, so the facade has no count of its own. Its life ends when the owner's
// destructor calls Detruit, which leads to DetruitFacade.
class CIObjetAPCodeETA final : public IObjetAPCodeETA {
 public:
  // Takes no reference on the owner; pclGetFacade adds the caller's reference before the facade is
  // made.
  explicit CIObjetAPCodeETA(CObjetAPCodeETA* pclProprietaire) : m_pclProprietaire(pclProprietaire) {}
  ~CIObjetAPCodeETA() = default;

  // Called from the owner's destructor, so it must not call the owner back.
  void Detruit() override { DetruitFacade(); }
  uint32_t AddRef() override;
  uint32_t Release() override;
  // Hands out the owner without adding a reference, unlike the calls that return a facade.
  CObjetAPCodeETA* pclGetObjet() override { return m_pclProprietaire; }
  const WCHAR* pszGetNom() override;
  void SetNom(const WCHAR* pszNom) override;
  uint64_t nGetIdCode() override;
  void NouvelIdCode() override;
  IRQContexte* pclGetContexteRQ() override;
  BOOL bOperationHote9(CAny* pclValeur, CXError* pclErreur) override;
  IVM* pclGetVM() override;
  IObjetAPCodeETA* pclGetInterfaceElement(const WCHAR* pszNom) override;
  int nReserve11() override;
  int nReserve12() override;
  int nReserve13() override;
  IObjetAPCodeETA* pclGetInterfaceHote() override;
  const WCHAR* pszGetNomSource() override;
  int nReserve16() override;
  int nReserve17() override;
  int nReserve18() override;
  int nGetCategorie() override;
  int nGetTypePublicHote() override;
  IObjetAPCodeETA* pclGetInterfaceParentHote() override;
  int nReserve22() override;
  IAddRefRelease* pclGetContexteCode() override;
  void SetIdCode(uint32_t nIgnore, uint32_t nBas, uint32_t nHaut) override;
  // Answered here with a constant, so overriding something in the owner cannot change it.
  int nFacade26() override { return 0; }
  BOOL bSetCode(void* pCode) override;
  void* pclGetCode() override;
  int nFacade29() override { return 0; }
  int nGetFamille() override;
  BOOL bOperationHote30(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetElementIndice(CAny* pclValeur, CXError* pclErreur) override;
  void vReserve32() override;
  int nReserve33() override;
  void* pGetInterfaceSpecifique(int nGenre) override;
  uintptr_t nOperationAgenda() override;
  int nFacade37() override { return 0; }
  int nReserve37() override;
  int nReserve38() override;
  void vReserve39() override;
  int nReserve40() override;
  BOOL bReserve41() override;
  void SignaleTraitement(uint32_t nTraitement) override;
  int nGetCodeType() override;
  BOOL bReserve44() override;
  int nFacade46() override { return 0; }
  void vFacade47() override {}
  const WCHAR* pszGetTexteAssocie() override;
  void CopieNom(CXYString<WCHAR>& clSortie) override;
  int nFacade50() override { return 0; }
  int nFacade51() override { return 0; }
  void vFacade52() override {}
  void vFacade53() override {}
  void vFacade54() override {}
  void vFacade55() override {}
  void vFacade56() override {}
  void vFacade57() override {}
  void vFacade58() override {}
  void vFacade59() override {}
  void vFacade60() override {}
  void vFacade61() override {}
  void vFacade62() override {}
  void vFacade63() override {}
  void vFacade64() override {}
  void vFacade65() override {}
  void vFacade66() override {}
  void vFacade67() override {}
  void vFacade68() override {}
  void vFacade69() override {}
  BOOL bSetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropriete(uint32_t nPropriete, CAny* pclValeur, CXError* pclErreur) override;
  int nGetTypeElement() override;
  uintptr_t nGetInfoImage() override;
  const WCHAR* pszGetTexteBrut() override;
  IObjetAPCodeETA* pclGetInterfaceParent() override;
  BOOL bABornes() override;
  int nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) override;
  // The facade must come from new. As the class is final and deletes itself by its own type, the
  // right destructor runs.
  void DetruitFacade() override { delete this; }

 private:
  // Not counted: a reference here would keep the owner's count above 0, and neither of the two
  // would ever be freed.
  CObjetAPCodeETA* m_pclProprietaire;
};
