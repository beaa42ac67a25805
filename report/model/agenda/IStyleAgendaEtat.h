// The printed appearance of an agenda or planning field: a font and a colour per part of the
// agenda, the masks of titles and headers, and a few settings read by the builders.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"
#include "platform/win/WinTypes.h"

class CZVBuffer;

class IStyleAgendaEtat {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual int nGetVersion() = 0;
  // The part's font and colour, else its defaults. Getters with a default flag set it to 1 when
  // they answer a default, 0 for a stored value; the flag may be null.
  virtual void GetPolice(int nPartie, LOGFONTW* pLogFont, COLORREF* pnCouleur) = 0;
  virtual void SetPolice(int nPartie, const LOGFONTW* pLogFont, const COLORREF* pnCouleur) = 0;
  virtual const WCHAR* pszGetMasqueTitreJour(int nCle, BOOL* pbDefaut) = 0;
  // A null text removes the key; an empty text is stored empty.
  virtual void SetMasqueJour(int nCle, const WCHAR* pszTexte) = 0;
  virtual const WCHAR* pszGetMasqueHeure(BOOL* pbDefaut) = 0;
  virtual void SetMasqueHeure(const WCHAR* pszTexte) = 0;
  virtual const WCHAR* pszGetMasqueEntete(int nCle, BOOL* pbDefaut) = 0;
  virtual void SetMasqueEntete(int nCle, const WCHAR* pszTexte) = 0;
  virtual BOOL bSave(CZVBuffer& clBuffer) = 0;
  virtual BOOL bLoad(CZVBuffer& clBuffer) = 0;
  virtual const WCHAR* pszGetMasqueJourAbrege(int nVue, BOOL* pbDefaut) = 0;
  virtual void SetMasqueJourParVue(int nVue, const WCHAR* pszTexte) = 0;
  virtual const WCHAR* pszGetMasqueMois(int nVue, BOOL* pbDefaut) = 0;
  virtual void SetMasqueEnteteParVue(int nVue, const WCHAR* pszTexte) = 0;
  virtual COLORREF nGetCouleur(int nPartie, BOOL* pbDefaut) = 0;
  virtual void SetCouleur(int nPartie, COLORREF nCouleur) = 0;
  virtual const WCHAR* pszGetLibelle() = 0;
  virtual void SetLibelle(const WCHAR* pszTexte) = 0;
  virtual uint32_t nGetOption() = 0;
  virtual void SetOption(uint32_t nOption) = 0;
  virtual double dGetRatio() = 0;
  virtual void SetRatio(double dRatio) = 0;
  virtual uint32_t nGetMode() = 0;
  virtual void SetMode(uint32_t nMode) = 0;

 protected:
  virtual ~IStyleAgendaEtat() = default;
};

// The mask key of a view kind: 0 and 1 stand for themselves, 2 gives 3, any other -1.
int AGENDA_nCleVue(int nVue);
