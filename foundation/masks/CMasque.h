// CMasque: the display mask of a report field. Each kind turns a stored value text into the
// text shown (dates and times, durations, numbers and currency, predefined text forms) and may
// take its regional values from the host's language object.
#pragma once
#include "foundation/strings/CTString.h"
#include "platform/win/WinTypes.h"

class CAny;
class IInfoLangueHote;

class CMasque {
 public:
  CMasque() = default;
  CMasque(const CMasque&) = delete;
  CMasque& operator=(const CMasque&) = delete;
  virtual ~CMasque();

  virtual BOOL bEstVide() const { return FALSE; }
  // The text shown for a stored value; the base shows it unchanged. pclValeur: the typed value
  // the text came from, when the caller has it.
  virtual BOOL Formate(const WCHAR* pszValeur, CTString& clSortie, const CAny* pclValeur = nullptr);
  // Bounds of the values; the base ignores them.
  virtual void SetBornes(const CAny& clMinimum, const CAny& clMaximum);
  virtual int nGetTypePredefini() const { return 0; }
  virtual BOOL bFormatSpecifique() const { return FALSE; }
  // Takes over the caller's reference to the language object (null for none); dwOptions is
  // read by the kinds that say so.
  virtual void SetMasque(IInfoLangueHote* pclLangue, DWORD dwOptions, int nPageCode);
  virtual BOOL bMasqueEtendu() const { return FALSE; }
  virtual void GetMasqueSaisie(CTString& clSortie) const { clSortie.Vide(); }
  virtual BOOL bGetMasque(CTString& clSortie) const;

  IInfoLangueHote* pclGetLangue() const { return m_pclLangue; }
  int nGetPageCode() const { return m_nPageCode; }

 protected:
  // Stores the new object before releasing the old one, so that handing the held object again
  // keeps it alive.
  void SetObjetLangue(IInfoLangueHote* pclLangue, DWORD dwIgnore, int nPageCode);
  void LibereObjetLangue();

  IInfoLangueHote* m_pclLangue = nullptr;
  int m_nPageCode = 0;
};
