// A recorded command: its type code and its typed parameters, read back by index by the
// executor of its type on the print job's worker thread.
#pragma once
#include <cstdint>

#include "outputs/commands/CParamCmd.h"
#include "outputs/commands/ICmd.h"
#include "outputs/commands/eTYPECMD.h"

class CCmd : public ICmd {
 public:
  explicit CCmd(uint32_t nType) : m_nType(nType) {}
  CCmd(const CCmd&) = delete;
  CCmd& operator=(const CCmd&) = delete;
  ~CCmd() override;

  int nReserve0() override { return 0; }
  int nReserve1() override { return 0; }
  ICmd* pChercheDansRectangle(COutput*, IInfoDC*, const RECT&, int) override { return nullptr; }
  ICmdTexte* pGetCmdTexte() override { return nullptr; }
  void pChercheTexteRTF(ISourceTexteRTF*, const RECT&) override {}
  CFont* pGetPoliceCommande(ICmdManager*) override { return nullptr; }

  uint32_t nGetType() const { return m_nType; }

  // n free parameters (replacing any earlier ones); FALSE when the heap refuses, and then every
  // later add answers FALSE.
  BOOL AlloueParametres(int n);
  int nGetNbParametres() const { return m_nNbParametres; }

  // Each add fills the first free parameter; FALSE without a parameter array, when every slot is
  // taken or when the value's copy cannot be made.
  BOOL bAjouteParamEntier(int32_t n);
  BOOL bAjouteParamDouble(double d);
  BOOL bAjouteParamTexte(const WCHAR* pszTexte);
  BOOL bAjouteParamBuffer(CZVBuffer& clBuffer);
  BOOL bAjouteParamObjetCompte(IAddRefRelease* pclObjet);
  BOOL bAjouteParamObjet(IPrnElement* pclElement);
  BOOL bAjouteParamCodeBarre(const CParamCodeBarre* pclParam);
  BOOL bAjouteParamTexteA(const char* pszTexte);
  BOOL bAjouteParamTexteLongueur(const void* pTexte, uint32_t nOctets);

  // Parameter i (0-based), or null outside the array.
  const CParamCmd* pGetParam(int i) const;
  CParamCmd* pGetParam(int i);
  // Readers by index: 0, 0.0 or null for a parameter that does not exist.
  int32_t nGetEntier(int i) const;
  double dGetDouble(int i) const;
  const WCHAR* pszGetTexte(int i) const;
  IPrnElement* pclGetElement(int i) const;
  IAddRefRelease* pclGetObjetCompte(int i) const;

 private:
  // Most commands (a block's element and its object, most setters') take a parameter or two:
  // those live in the command, with no array of their own to make and free.
  static constexpr int PARAMETRES_INTERNES = 2;

  CParamCmd* __pParamLibre();
  bool __bParametresInternes() const { return m_pParametres == m_aInternes; }
  void __LibereParametres();

  uint32_t m_nType;
  int32_t m_nNbParametres = 0;
  CParamCmd* m_pParametres = nullptr;
  CParamCmd m_aInternes[PARAMETRES_INTERNES];
};
