// One typed parameter of a recorded command: an 8-byte value and the tag that says what it holds
// and how it is released. A parameter that holds a text, a buffer or a barcode record owns a
// private copy; one that holds a counted object or a printable element holds a reference.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CParamCodeBarre;
class CSimpleBuffer;
class CZVBuffer;
class IAddRefRelease;
class IPrnElement;

enum eTYPEPARAMCMD : uint32_t {
  PARAM_LIBRE = 0,
  PARAM_ENTIER = 1,
  PARAM_DEUXMOTS = 3,
  PARAM_DOUBLE = 4,
  PARAM_TEXTE = 5,
  PARAM_BUFFER = 6,
  PARAM_OBJETCOMPTE = 7,
  PARAM_ELEMENT = 8,
  PARAM_CODEBARRE = 9,
  PARAM_TEXTEA = 10,
  PARAM_TEXTELONGUEUR = 11,
};

class CParamCmd {
 public:
  CParamCmd() = default;
  CParamCmd(const CParamCmd&) = delete;
  CParamCmd& operator=(const CParamCmd&) = delete;
  ~CParamCmd() { Libere(); }

  // Each store releases what the slot held before.
  void StockeEntier(int32_t n);
  void StockeDeuxMots(int32_t n1, int32_t n2);
  void StockeDouble(double d);
  BOOL bStockeTexte(const WCHAR* pszTexte);  // null stores null
  BOOL bStockeBuffer(CZVBuffer& clBuffer);
  void StockeObjetCompte(IAddRefRelease* pclObjet);
  void StockeElement(IPrnElement* pclElement);
  BOOL bStockeCodeBarre(const CParamCodeBarre* pclParam);
  BOOL bStockeTexteA(const char* pszTexte);
  BOOL bStockeTexteLongueur(const void* pTexte, uint32_t nOctets);
  // Releases the value by its tag; the slot becomes free.
  void Libere();

  eTYPEPARAMCMD eGetTag() const { return m_eTag; }
  int32_t nGetEntier() const { return m_valeur.an[0]; }
  int32_t nGetMot2() const { return m_valeur.an[1]; }
  double dGetDouble() const { return m_valeur.d; }
  void* pGetPointeur() const { return m_valeur.p; }
  // The typed readers answer null when the slot holds another kind of value.
  const WCHAR* pszGetTexte() const { return m_eTag == PARAM_TEXTE ? static_cast<const WCHAR*>(m_valeur.p) : nullptr; }
  const char* pszGetTexteA() const { return m_eTag == PARAM_TEXTEA ? static_cast<const char*>(m_valeur.p) : nullptr; }
  IPrnElement* pclGetElement() const {
    return m_eTag == PARAM_ELEMENT ? static_cast<IPrnElement*>(m_valeur.p) : nullptr;
  }
  IAddRefRelease* pclGetObjetCompte() const {
    return m_eTag == PARAM_OBJETCOMPTE ? static_cast<IAddRefRelease*>(m_valeur.p) : nullptr;
  }
  CParamCodeBarre* pclGetCodeBarre() const {
    return m_eTag == PARAM_CODEBARRE ? static_cast<CParamCodeBarre*>(m_valeur.p) : nullptr;
  }
  CSimpleBuffer* pclGetTexteLongueur() const {
    return m_eTag == PARAM_TEXTELONGUEUR ? static_cast<CSimpleBuffer*>(m_valeur.p) : nullptr;
  }
  // A buffer parameter's bytes: the count, then the bytes.
  const uint8_t* pGetOctetsBuffer(uint32_t* pnTaille) const;

 private:
  union {
    int32_t an[2];
    double d;
    void* p;
  } m_valeur{};
  eTYPEPARAMCMD m_eTag = PARAM_LIBRE;
};
