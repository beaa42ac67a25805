#include "report/printing/printers/ETATFormatage.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/dates/DUREE.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/masks/CMasqueDuree.h"
#include "foundation/masks/CMasqueNumerique.h"
#include "foundation/masks/CMasqueTextePredefini.h"
#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IInfoLangueHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/TauxDeChange.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/ETAT.h"
#include "report/printing/printers/MASQUEHote.h"

namespace {

// Predefined text kinds from this one on are not known: they show the text as it is.
constexpr int PREDEFINI_INCONNU = 78;

// The language object of the report's code, one reference held until the end of the scope.
class CLangue {
 public:
  explicit CLangue(CEtatExe* pclEtat) {
    IVM* pclVM = pclEtat != nullptr ? pclEtat->pclGetVM() : nullptr;
    m_pcl = pclVM != nullptr ? pclVM->pclGetInfoLangue() : nullptr;
  }
  ~CLangue() {
    if (m_pcl != nullptr) m_pcl->Release();
  }
  CLangue(const CLangue&) = delete;
  CLangue& operator=(const CLangue&) = delete;
  bool bAucune() const { return m_pcl == nullptr; }
  // A mask takes over a reference of its own.
  void Donne(CMasque& clMasque, DWORD dwOptions) const {
    if (m_pcl == nullptr) return;
    m_pcl->AddRef();
    clMasque.SetMasque(m_pcl, dwOptions, 0);
  }

 private:
  IInfoLangueHote* m_pcl = nullptr;
};

// The text of a value: a UTF-16 text read where it stands, any other value through a copy
// converted to one (the value itself unchanged either way).
class CTexteValeur {
 public:
  explicit CTexteValeur(const CAny& clValeur) {
    if (clValeur.nGetType() == TYPE_DSTRW) {
      // asking a UTF-16 text for its pointer changes nothing
      const_cast<CAny&>(clValeur).pclValeur()->nGetPtrTexteW(&m_psz);
    } else {
      m_clCopie = clValeur;
      if (VALEUR_bEchec(m_clCopie.nConvertit(TYPE_DSTRW, 0, 1)) || VALEUR_bEchec(m_clCopie.nGetPtrTexteW(&m_psz, 0))) return;
    }
    if (m_psz == nullptr) m_psz = u"";
    m_bLu = true;
  }
  CTexteValeur(const CTexteValeur&) = delete;
  CTexteValeur& operator=(const CTexteValeur&) = delete;
  bool bLu() const { return m_bLu; }
  // The text; empty when there is none.
  const WCHAR* psz() const { return m_bLu ? m_psz : u""; }

 private:
  CAny m_clCopie;
  const WCHAR* m_psz = nullptr;
  bool m_bLu = false;
};

// A report shows value after value through a few masks. Without a language object a mask does
// not change once made from its text (and the settings in the key), so the made ones are kept
// per thread, a bounded number at a time; masks with a language object are made for each value.
// The key is the mask's text and what else its making reads; few keys take turns, so they are
// compared in place, the last one found first.
template <class T>
class CMasquesGardes {
 public:
  // The kept mask of the key, made under the same generation, or null.
  T* pclTrouve(std::u16string_view sMasque, std::u16string_view sSuite, uint32_t nGeneration) {
    const size_t i = nIndex(sMasque, sSuite);
    if (i == m_tab.size() || m_tab[i].nGeneration != nGeneration) return nullptr;
    m_nDernier = i;
    return m_tab[i].pcl.get();
  }
  T* pclGarde(std::u16string_view sMasque, std::u16string_view sSuite, uint32_t nGeneration, std::unique_ptr<T> pcl) {
    size_t i = nIndex(sMasque, sSuite);
    if (i == m_tab.size()) {
      if (m_tab.size() >= MAX_MASQUES) m_tab.clear();
      m_tab.push_back(STEntree{std::u16string(sMasque), std::u16string(sSuite), 0, nullptr});
      i = m_tab.size() - 1;
    }
    m_tab[i].nGeneration = nGeneration;
    m_tab[i].pcl = std::move(pcl);
    m_nDernier = i;
    return m_tab[i].pcl.get();
  }

 private:
  static constexpr size_t MAX_MASQUES = 64;
  struct STEntree {
    std::u16string sMasque;
    std::u16string sSuite;
    uint32_t nGeneration = 0;
    std::unique_ptr<T> pcl;
    bool bEst(std::u16string_view sAutreMasque, std::u16string_view sAutreSuite) const {
      return sMasque == sAutreMasque && sSuite == sAutreSuite;
    }
  };
  size_t nIndex(std::u16string_view sMasque, std::u16string_view sSuite) const {
    if (m_nDernier < m_tab.size() && m_tab[m_nDernier].bEst(sMasque, sSuite)) return m_nDernier;
    for (size_t i = 0; i < m_tab.size(); ++i) {
      if (m_tab[i].bEst(sMasque, sSuite)) return i;
    }
    return m_tab.size();
  }
  std::vector<STEntree> m_tab;
  size_t m_nDernier = 0;
};

void Tronque(CTString& clTexte, int nLongueurMax) {
  if (nLongueurMax > 0 && clTexte.nLongueur() > nLongueurMax) clTexte.Tronque(nLongueurMax);
}

// The currency symbol of an entry, NUL-terminated.
struct STSymboleDevise {
  WCHAR sz[sizeof(STEntreeDevise::ab) / sizeof(WCHAR) + 1] = {};
  explicit STSymboleDevise(const STEntreeDevise* pstDevise) {
    if (pstDevise != nullptr) std::memcpy(sz, pstDevise->ab, sizeof(pstDevise->ab));
  }
};

void DonneSymbole(CMasqueNumerique& clMasque, WCHAR cGenre, const WCHAR* pszSymbole) {
  if (cGenre == u'D') clMasque.SetSymbole(pszSymbole);
  else if (cGenre == u'N') clMasque.SetSymbole(u"$");
}

// The numeric mask of the text for the symbol's kind: without a language object a kept one, or
// one made and kept; else (and for a keyword) a new one, owned by pclNouveau. Null when none can
// be made.
CMasqueNumerique* pclMasqueNumerique(const CLangue& clLangue, const WCHAR* pszMasque, WCHAR cGenreSymbole,
                                     const WCHAR* pszSymbole, DWORD dwOptionsLangue,
                                     std::unique_ptr<CMasqueNumerique>& pclNouveau) {
  thread_local CMasquesGardes<CMasqueNumerique> s_clGardes;
  // the symbol's kind, then the symbol
  WCHAR szSuite[1 + sizeof(STSymboleDevise::sz) / sizeof(WCHAR)] = {cGenreSymbole};
  std::char_traits<WCHAR>::copy(szSuite + 1, pszSymbole, std::char_traits<WCHAR>::length(pszSymbole));
  const std::u16string_view sMasque(pszMasque), sSuite(szSuite);
  uint32_t nGeneration = 0;
  CMasquesGardes<CMasqueNumerique>& clGardes = s_clGardes;
  if (clLangue.bAucune()) {
    nGeneration = MASQUE_nGenerationFormatNumerique();
    if (CMasqueNumerique* pcl = clGardes.pclTrouve(sMasque, sSuite, nGeneration)) {
      MASQUE_ImposeSeparateursHote();
      return pcl;
    }
  }
  pclNouveau.reset(MASQUE_pclCreeMasqueNumeriqueHote(pszMasque));
  if (pclNouveau == nullptr) return nullptr;
  DonneSymbole(*pclNouveau, cGenreSymbole, pszSymbole);
  if (!clLangue.bAucune()) {
    clLangue.Donne(*pclNouveau, dwOptionsLangue);
    return pclNouveau.get();
  }
  // a keyword stands for the regional mask of the moment: made again each time
  if (pclNouveau->nGetOptions() & MASQUE_OPTION_MOT_CLE) return pclNouveau.get();
  return clGardes.pclGarde(sMasque, sSuite, nGeneration, std::move(pclNouveau));
}

// The predefined text kind a mask given as a number names (0 for none or an unknown one).
int nGenrePredefini(const CAny& clMasque) {
  int nGenre = 0;
  if (clMasque.nGetType() == TYPE_I4) {
    // an integer already: nothing to convert
    if (VALEUR_bEchec(clMasque.nGetEntier(&nGenre))) nGenre = 0;
  } else {
    CAny clGenre(clMasque);
    if (VALEUR_bEchec(clGenre.nConvertit(TYPE_I4, 0, 1)) || VALEUR_bEchec(clGenre.nGetEntier(&nGenre))) nGenre = 0;
  }
  return nGenre >= PREDEFINI_INCONNU ? 0 : nGenre;
}

// The digits of a 32 or 64-bit integer without flags, "-" in front of a negative one: the text
// the value converts to.
bool bChiffresEntier(const CAny& clValeur, WCHAR (&sz)[24]) {
  int64_t n = 0;
  if (clValeur.wGetType() == TYPE_I4) {
    int32_t n32 = 0;
    std::memcpy(&n32, clValeur.pGetZone(), sizeof(n32));
    n = n32;
  } else if (clValeur.wGetType() == TYPE_I8) {
    std::memcpy(&n, clValeur.pGetZone(), sizeof(n));
  } else {
    return false;
  }
  WCHAR tab[20];
  int i = 0;
  for (uint64_t u = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); i == 0 || u != 0; u /= 10)
    tab[i++] = static_cast<WCHAR>(u'0' + u % 10);
  WCHAR* p = sz;
  if (n < 0) *p++ = u'-';
  while (i > 0) *p++ = tab[--i];
  *p = 0;
  return true;
}

bool bMasqueTexte(int nType) { return nType == TYPE_DSTRW || nType == 20 || nType == TYPE_CARW || nType == TYPE_PSTRW; }

// Dates and times: the stored text read with the storage format its length says.
BOOL FormateDateHeure(CEtatExe* pclEtat, const CAny& clValeur, const CAny& clMasque, CTString& clTexte, bool bDate) {
  if (ETAT_bValeurVide(clValeur)) return FALSE;
  const CTexteValeur clTexteValeur(clValeur);
  if (!clTexteValeur.bLu()) return FALSE;
  const WCHAR* const pszValeur = clTexteValeur.psz();
  const CTexteValeur clTexteMasque(clMasque);
  const WCHAR* const pszMasque = clTexteMasque.psz();
  const size_t n = std::char_traits<WCHAR>::length(pszValeur);
  const WCHAR* pszFormat = bDate ? (n >= 14 ? u"AAAAMMJJHHmmSS" : u"AAAAMMJJ") : (n == 8 ? u"HHMMSSCC" : u"HHMMSS");
  const CLangue clLangue(pclEtat);
  thread_local CMasquesGardes<CMasqueDateHeure> s_clGardes;
  CMasquesGardes<CMasqueDateHeure>& clGardes = s_clGardes;
  // the format tells dates from times
  CMasqueDateHeure* pclMasque = clLangue.bAucune() ? clGardes.pclTrouve(pszMasque, pszFormat, 0) : nullptr;
  std::unique_ptr<CMasqueDateHeure> pclNouveau;
  if (pclMasque == nullptr) {
    pclNouveau.reset(bDate ? MASQUE_pclCreeMasqueDate(pszMasque, pszFormat) : MASQUE_pclCreeMasqueHeure(pszMasque, pszFormat));
    if (pclNouveau == nullptr) {
      clTexte.Set(pszValeur);
      return TRUE;
    }
    clLangue.Donne(*pclNouveau, 0);
    pclMasque = pclNouveau.get();
    // a keyword stands for the regional mask of the moment: made again each time
    CTString sResolu;
    if (clLangue.bAucune() && pclMasque->bGetMasque(sResolu) && sResolu.bEgalExact(pszMasque))
      pclMasque = clGardes.pclGarde(pszMasque, pszFormat, 0, std::move(pclNouveau));
  }
  pclMasque->Formate(pszValeur, clTexte, &clValeur);
  return TRUE;
}

}  // namespace

bool ETAT_bValeurVide(const CAny& clValeur) { return clValeur.nGetType() == TYPE_VIDE || clValeur.bEstNull(); }

bool ETAT_bTexteValeur(const CAny& clValeur, CTString& clTexte) {
  const CTexteValeur clTexteValeur(clValeur);
  if (!clTexteValeur.bLu()) return false;
  clTexte.Set(clTexteValeur.psz());
  return true;
}

void ETAT_SymboleDevise(const STEntreeDevise* pstDevise, CTString& clSortie) {
  clSortie.Set(STSymboleDevise(pstDevise).sz);
}

BOOL ETAT_bFormateValeurMasque(CEtatExe* pclEtat, int nTypeAffichage, const CAny& clValeur, const CAny& clMasque,
                               CTString& clTexte, int nLongueurMax, BOOL bRogne, const STEntreeDevise* pstDevise,
                               int* pnJeu, uint32_t* pnCouleur) {
  switch (nTypeAffichage) {
    case AFFICHAGE_BRUT: {
      CTString sTexte;
      if (ETAT_bValeurVide(clValeur) || !ETAT_bTexteValeur(clValeur, sTexte)) return FALSE;
      Tronque(sTexte, nLongueurMax);
      clTexte = sTexte;
      return TRUE;
    }
    case AFFICHAGE_TEXTE:
      return ETAT_bFormateTexte(pclEtat, clValeur, clMasque, clTexte, nLongueurMax, bRogne, pnJeu);
    case AFFICHAGE_NUMERIQUE:
    case AFFICHAGE_NUMERIQUE_7:
    case AFFICHAGE_MONETAIRE:
      return ETAT_bFormateNumerique(pclEtat, nTypeAffichage, clValeur, clMasque, clTexte, pstDevise, pnJeu, pnCouleur);
    case AFFICHAGE_DATE:
      return ETAT_bFormateDate(pclEtat, clValeur, clMasque, clTexte);
    case AFFICHAGE_HEURE:
      return ETAT_bFormateHeure(pclEtat, clValeur, clMasque, clTexte);
    case AFFICHAGE_DUREE:
      return ETAT_bFormateDuree(clValeur, clMasque, clTexte);
    default:
      return FALSE;
  }
}

BOOL ETAT_bFormateTexte(CEtatExe* pclEtat, const CAny& clValeur, const CAny& clMasque, CTString& clTexte,
                        int nLongueurMax, BOOL bRogne, int* pnJeu) {
  if (pnJeu != nullptr) *pnJeu = 0;
  if (ETAT_bValeurVide(clValeur)) return FALSE;
  const CTexteValeur clTexteValeur(clValeur);
  if (!clTexteValeur.bLu()) return FALSE;
  const int nGenre = bMasqueTexte(clMasque.nGetType()) ? 0 : nGenrePredefini(clMasque);
  CMasqueTextePredefini clPredefini(nGenre);
  if (clPredefini.bEstVide())
    clTexte.Set(clTexteValeur.psz());
  else
    clPredefini.Formate(clTexteValeur.psz(), clTexte, &clValeur);
  Tronque(clTexte, nLongueurMax);
  if (bRogne && (g_nOptionMasqueEtat != 0 || pclEtat == nullptr || pclEtat->nGardeBlancsFin == 0))
    clTexte.SupprimeEspacesFin();
  return TRUE;
}

BOOL ETAT_bFormateDate(CEtatExe* pclEtat, const CAny& clValeur, const CAny& clMasque, CTString& clTexte) {
  return FormateDateHeure(pclEtat, clValeur, clMasque, clTexte, true);
}

BOOL ETAT_bFormateHeure(CEtatExe* pclEtat, const CAny& clValeur, const CAny& clMasque, CTString& clTexte) {
  return FormateDateHeure(pclEtat, clValeur, clMasque, clTexte, false);
}

BOOL ETAT_bFormateDuree(const CAny& clValeur, const CAny& clMasque, CTString& clTexte) {
  if (ETAT_bValeurVide(clValeur)) return FALSE;
  CAny clDuree(clValeur);
  int64_t nMillisecondes = 0;
  if (!VALEUR_bEchec(clDuree.nConvertit(TYPE_DUREE, 0, 1)) && clDuree.nGetType() == TYPE_DUREE)
    std::memcpy(&nMillisecondes, clDuree.pGetZone(), sizeof(nMillisecondes));
  WCHAR szStockage[48] = {};
  DUREE_nVersTexte(&nMillisecondes, szStockage, DUREE_FORMAT_MILLIEMES, 48);
  const CTexteValeur clTexteMasque(clMasque);
  std::unique_ptr<CMasqueDuree> pclMasque(MASQUE_pclCreeMasqueDuree(clTexteMasque.psz(), nullptr));
  if (pclMasque == nullptr)
    clTexte.Set(szStockage);
  else
    pclMasque->Formate(szStockage, clTexte, &clValeur);
  return TRUE;
}

BOOL ETAT_bFormateNumerique(CEtatExe* pclEtat, int nTypeAffichage, const CAny& clValeur, const CAny& clMasque,
                            CTString& clTexte, const STEntreeDevise* pstDevise, int* pnJeu, uint32_t* pnCouleur) {
  if (pnJeu != nullptr) *pnJeu = 0;
  const CTexteValeur clTexteMasque(clMasque);
  const STSymboleDevise stSymbole(pstDevise);
  const CLangue clLangue(pclEtat);
  // the symbol the mask is given: the currency's, "$" outside currency fields, else its own
  const WCHAR cGenreSymbole = pstDevise != nullptr ? u'D' : (nTypeAffichage == AFFICHAGE_MONETAIRE ? u'M' : u'N');
  const DWORD dwOptionsLangue = (pstDevise != nullptr ? 0x1u : 0u) | (nTypeAffichage == AFFICHAGE_MONETAIRE ? 0x2u : 0u);
  std::unique_ptr<CMasqueNumerique> pclNouveau;
  CMasqueNumerique* pclMasque =
      pclMasqueNumerique(clLangue, clTexteMasque.psz(), cGenreSymbole, stSymbole.sz, dwOptionsLangue, pclNouveau);
  if (pclMasque == nullptr) {
    CTString sValeur;
    if (ETAT_bValeurVide(clValeur) || !ETAT_bTexteValeur(clValeur, sValeur)) return FALSE;
    clTexte = sValeur;
    return TRUE;
  }
  if (ETAT_bValeurVide(clValeur)) {
    if (pnCouleur != nullptr) *pnCouleur = pclMasque->nGetCouleurQuatrieme();
    return FALSE;
  }
  const WCHAR* pszValeur = u"";
  std::optional<CTexteValeur> clTexteValeur;
  WCHAR szEntier[24];
  const int nType = clValeur.nGetType();
  if (nType >= TYPE_CY && nType <= TYPE_DECIMAL) {
    // numbers rounded to the mask's decimals, their digits taken as they are
    const int nDecimales = pclMasque->nGetNbDecimales(FALSE) + (pclMasque->bPourcentage() ? 2 : 0);
    thread_local std::u16string s_sArrondi;  // kept from one value to the next
    std::u16string& sArrondi = s_sArrondi;
    CMasqueNumerique::bTexteArrondi(clValeur, nDecimales, &MASQUE_TexteDepassementEtat, sArrondi);
    pszValeur = sArrondi.c_str();
  } else if (bChiffresEntier(clValeur, szEntier)) {
    pszValeur = szEntier;
  } else {
    pszValeur = clTexteValeur.emplace(clValeur).psz();
  }
  pclMasque->Formate(pszValeur, clTexte, &clValeur);
  if (pnCouleur != nullptr) *pnCouleur = pclMasque->nGetCouleurSection(pszValeur, 0);
  return TRUE;
}
