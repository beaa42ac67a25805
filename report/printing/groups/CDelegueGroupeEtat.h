// The reports grouped in one print run: one of them prints at a time, and while it is shown the
// host may choose another member, which the run then prints. The print driver owns the list; the
// report component fills it (one entry per report added to the group) and walks it.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CImprimeEtat;
class CKLMemoImage;

struct STInfoEtatGroupe {
  CImprimeEtat* pclImprimeur = nullptr;  // the entry's key; the driver owns the printer
  CXYString<WCHAR> sNom;
  CXYString<WCHAR> sTexte2;              // the member's parameter text
  CKLMemoImage* pclInterface = nullptr;  // the member's object, one reference held
  int32_t nFormat = 0;
  int32_t nOrientation = 0;              // 1 landscape, 2 portrait
  int32_t nLargeurDixiemes = 0;
  int32_t nHauteurDixiemes = 0;
  int32_t bCourant = 0;
  int32_t nOption = 0;                   // the definition's report word 12, as it is
  double dLargeur = 0.0;
  double dHauteur = 0.0;

  STInfoEtatGroupe() = default;
  STInfoEtatGroupe(const STInfoEtatGroupe&) = delete;
  STInfoEtatGroupe& operator=(const STInfoEtatGroupe&) = delete;
  ~STInfoEtatGroupe() { Libere(); }
  // Keeps the object with a reference taken, giving back the one held.
  void SetInterface(CKLMemoImage* pclObjet);
  void Libere();
};

class CDelegueGroupeEtat {
 public:
  CDelegueGroupeEtat() = default;
  CDelegueGroupeEtat(const CDelegueGroupeEtat&) = delete;
  CDelegueGroupeEtat& operator=(const CDelegueGroupeEtat&) = delete;
  virtual ~CDelegueGroupeEtat() { Vide(); }

  // A new entry made from the printer's report; its index.
  int nAjoute(CImprimeEtat* pclImprimeur);
  int nGetNombre() const { return m_tabEtats.nGetNombre(); }
  STInfoEtatGroupe* pclGetInfo(int i) const { return i >= 0 && i < m_tabEtats.nGetNombre() ? m_tabEtats[i] : nullptr; }
  void SetCourant(const STInfoEtatGroupe* pclInfo);
  BOOL bContientImprimeur(const CImprimeEtat* pclImprimeur) const;
  int nChercheIndice(const STInfoEtatGroupe* pclInfo) const;
  // The last entry of that name (case and accents as the language compares them), or null.
  STInfoEtatGroupe* pclChercheParNom(const WCHAR* pszNom) const;
  // The names one after the other, without separator: the key the remembered choice is kept under.
  void GetNomsJoints(CXYString<WCHAR>& sSortie) const;
  // The entries for the print job when more than one report is grouped, else null.
  const CTTableauPtr<STInfoEtatGroupe>* pclGetListePourImpression() const {
    return m_tabEtats.nGetNombre() > 1 ? &m_tabEtats : nullptr;
  }
  void Vide();

  // The member the host chose while another was shown; taking it clears it.
  void SetEnAttente(STInfoEtatGroupe* pclInfo) { m_pclEnAttente = pclInfo; }
  STInfoEtatGroupe* pclPrendEnAttente() {
    STInfoEtatGroupe* pcl = m_pclEnAttente;
    m_pclEnAttente = nullptr;
    return pcl;
  }
  BOOL bPersistance() const { return m_bPersistance; }
  void SetPersistance(BOOL b) { m_bPersistance = b; }

 private:
  CTTableauPtr<STInfoEtatGroupe> m_tabEtats{20};
  STInfoEtatGroupe* m_pclEnAttente = nullptr;
  BOOL m_bPersistance = 1;
};
