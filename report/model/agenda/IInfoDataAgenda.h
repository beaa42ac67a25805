// What an agenda or planning field knows of its control and its printed appearance: the host's
// model of the control, the print style, texts by key (among them the names of the items that
// feed the appointments) and a few settings; it also counts the printed periods of a date range
// and formats a period's title.
#pragma once
#include <cstdint>
#include <limits>

#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CDateHeure;
class CZVBuffer;
class IModeleAgendaHote;
class IStyleAgendaEtat;

class IInfoDataAgenda {
 public:
  // Keys of the texts that name the source's items feeding the appointments.
  enum : int {
    TEXTE_TITRE = 0,
    TEXTE_COULEUR = 2,
    TEXTE_DEBUT = 3,
    TEXTE_FIN = 4,
    TEXTE_CONTENU = 5,
    TEXTE_EXTRA1 = 9,
    TEXTE_EXTRA2 = 100,
    TEXTE_JOURNEE_ENTIERE = 101,
  };

  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual int nGetVersion() = 0;
  // The control model with a reference added, null when none.
  virtual IModeleAgendaHote* pclGetChamp() = 0;
  // The style with a reference added, null when none.
  virtual IStyleAgendaEtat* pclGetStyle() = 0;
  virtual const WCHAR* pszGetTexte(int nCle) = 0;
  virtual void SetTexte(int nCle, const WCHAR* pszTexte) = 0;
  // The periods printed between the two dates; the count stops past nPlafond (it answers a
  // number above it), so that a range of centuries costs no more than the bound.
  virtual int nCalculeNbIntervalles(const CDateHeure& clDebut, const CDateHeure& clFin,
                                    int nPlafond = std::numeric_limits<int>::max() - 1) = 0;
  virtual uint32_t nGetMode() = 0;
  virtual void SetMode(uint32_t nMode) = 0;
  virtual BOOL bSave(CZVBuffer& clBuffer) = 0;
  virtual BOOL bLoad(CZVBuffer& clBuffer) = 0;
  // The largest number of resources shown at once (at least 1).
  virtual uint32_t nGetParametre12() = 0;
  virtual void SetParametre13(uint32_t nMaximum) = 0;
  virtual void FormateDate(const CDateHeure& clDebut, const CDateHeure& clFin, CXYStringW* psSortie) = 0;
  virtual void SetTexteDefini(const CXYStringW& sTitre) = 0;
  virtual int nGetNbAffiche() = 0;
  virtual uint32_t nGetParametre17() = 0;
  virtual void SetParametre18(uint32_t n) = 0;
  virtual int nAppelleChamp19(int a, int b) = 0;
  virtual int nAppelleChamp20(int a, int b) = 0;
  virtual uint32_t nGetParametre21() = 0;
  virtual void SetParametre22(uint32_t n) = 0;
  virtual const CXYStringW* pGetTexte23() = 0;
  virtual void SetTexte24(const CXYStringW& s) = 0;

 protected:
  virtual ~IInfoDataAgenda() = default;
};
