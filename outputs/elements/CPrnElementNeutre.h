// The field slots of a printable element that is not a field, answered neutrally: the bare
// elements of the print engine and the report side's elements share these answers, and the
// fields override what they hold.
#pragma once
#include "outputs/elements/IPrnElement.h"

// Gives fixed answers for slots that matter to fields and ignores their setters, leaving geometry,
// reference counting and the rest of the interface pure for the derived class. Only the two 16-bit
// parameter getters compute anything: they call back into the derived class. GetTexte writes
// nothing to its argument, while the slots that return a text pointer give a static empty string
// and not null, so a caller can read them without a test.
class CPrnElementNeutre : public IPrnElement {
 public:
  BOOL bEstChamp() override { return 0; }
  // Keeps the low 16 bits of what the derived class answers in nGetParametreA: 1 stays 1, 65541
  // becomes 5.
  uint16_t wGetParametreA() override { return static_cast<uint16_t>(nGetParametreA()); }
  uint16_t wGetParametreB() override { return static_cast<uint16_t>(nGetParametreB()); }
  BOOL bHauteurVariable() override { return 0; }
  void SetHauteurVariable(BOOL) override {}
  BOOL bAfficheNbPages() override { return 0; }
  BOOL bAfficheNbPages2() override { return 0; }
  int nGetPolice() override { return 0; }
  int nGetCadrageVertical() override { return 0; }
  int nGetCadrageHorizontal() override { return 0; }
  void GetTexte(CTString&) override {}
  const WCHAR* pszGetTexte() override { return u""; }
  int nGetParametreImage() override { return 0; }
  int nGetParamChamp1() override { return 0; }
  void SetAfficheNbPages(BOOL) override {}
  void SetParamChamp1(int) override {}
  void SetPolice(int) override {}
  void SetCadrageHorizontal(int) override {}
  void SetCadrageVertical(int) override {}
  void SetTexte(const WCHAR*) override {}
  void TronqueTexte(int) override {}
  const WCHAR* pszGetTexteAnnexe1() override { return u""; }
  const WCHAR* pszGetTexteAnnexe2() override { return u""; }
  void SetTexteAnnexe1(const WCHAR*) override {}
  void SetTexteAnnexe2(const WCHAR*) override {}
  int nGetOptionChamp1() override { return 0; }
  void SetOptionChamp1(int) override {}
  int nGetOptionChamp2() override { return 0; }
  void SetOptionChamp2(int) override {}
  BOOL bEstActif() override { return 0; }
  void* pGetInterfaceAction() override { return nullptr; }
  // Not 0 like the neighbouring neutral answers, so a test for zero does not detect the neutral
  // case.
  int nGetTypeValeur() override { return -1; }
  void SetTypeValeur(int) override {}
  const WCHAR* pszGetValeurBrute() override { return u""; }
  const WCHAR* pszGetValeurAffichee() override { return u""; }
  // The getters of this slot and the next are left to the derived class, which has to override
  // both sides to keep a value.
  void SetTypeValeur2(int) override {}
  void SetOptionChamp3(int) override {}
  int nGetParamChamp2() override { return 0; }
  int nGetOptionTexte() override { return 0; }
  BOOL bATexteFormate() override { return 0; }
  CParamCodeBarre* pclGetParamCodeBarre() override { return nullptr; }
  CXYString<WCHAR>* pGetTexteFormate2() override { return nullptr; }
  double dGetMillieme1() override { return 0.0; }
  double dGetMillieme2() override { return 0.0; }
  int nGetVersion() override { return 10; }
  IAddRefRelease* pclGetContenuRTF() override { return nullptr; }
  // Takes no reference, so the caller still owns the one it has.
  void SetContenuRTF(IAddRefRelease*) override {}
  int nGetOptionCadre() override { return 0; }
  BOOL bGetIndicateurChamp6() override { return 0; }
  BOOL bGetIndicateurChamp7() override { return 0; }

 protected:
  ~CPrnElementNeutre() = default;
};
