#include "report/printing/printers/ETATFormatage.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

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

// A report shows value after value through a few masks. Without a language object a mask does
// not change once made from its text (and the settings in the key), so the made ones are kept
// per thread, a bounded number at a time; masks with a language object are made for each value.
template <class T>
class CMasquesGardes {
 public:
  // The kept mask of the key, made under the same generation, or null.
  T* pclTrouve(std::u16string_view sCle, uint32_t nGeneration) {
    const auto it = m_tab.find(sCle);
    return it != m_tab.end() && it->second.nGeneration == nGeneration ? it->second.pcl.get() : nullptr;
  }
  T* pclGarde(std::u16string_view sCle, uint32_t nGeneration, std::unique_ptr<T> pcl) {
    if (m_tab.size() >= MAX_MASQUES) m_tab.clear();
    STEntree& st = m_tab[std::u16string(sCle)];
    st.nGeneration = nGeneration;
    st.pcl = std::move(pcl);
    return st.pcl.get();
  }

 private:
  static constexpr size_t MAX_MASQUES = 64;
  struct STEntree {
    uint32_t nGeneration = 0;
    std::unique_ptr<T> pcl;
  };
  struct STHachage {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  std::unordered_map<std::u16string, STEntree, STHachage, std::equal_to<>> m_tab;
};

std::u16string_view sVue(const CTString& s) { return std::u16string_view(s.pszGetTexte(), size_t(s.nLongueur())); }

// The key of a mask: its text, then what else its making reads, after a separator no mask holds.
const std::u16string& sCleMasque(const CTString& sMasque, std::u16string_view sSuite, std::u16string_view sFin = {}) {
  thread_local std::u16string s_sCle;
  s_sCle.assign(sVue(sMasque));
  s_sCle += u'\0';
  s_sCle += sSuite;
  s_sCle += sFin;
  return s_sCle;
}

// A mask given as a number is its digits.
void TexteMasque(const CAny& clMasque, CTString& clSortie) {
  if (!ETAT_bTexteValeur(clMasque, clSortie)) clSortie.Vide();
}

void Tronque(CTString& clTexte, int nLongueurMax) {
  if (nLongueurMax > 0 && clTexte.nLongueur() > nLongueurMax) clTexte.Tronque(nLongueurMax);
}

void DonneSymbole(CMasqueNumerique& clMasque, WCHAR cGenre, const CTString& sSymbole) {
  if (cGenre == u'D') clMasque.SetSymbole(sSymbole.pszGetTexte());
  else if (cGenre == u'N') clMasque.SetSymbole(u"$");
}

// The numeric mask of the text for the symbol's kind: without a language object a kept one, or
// one made and kept; else (and for a keyword) a new one, owned by pclNouveau. Null when none can
// be made.
CMasqueNumerique* pclMasqueNumerique(const CLangue& clLangue, const CTString& sMasque, WCHAR cGenreSymbole,
                                     const CTString& sSymbole, DWORD dwOptionsLangue,
                                     std::unique_ptr<CMasqueNumerique>& pclNouveau) {
  thread_local CMasquesGardes<CMasqueNumerique> s_clGardes;
  std::u16string sCle;
  uint32_t nGeneration = 0;
  if (clLangue.bAucune()) {
    const WCHAR szGenre[2] = {cGenreSymbole, 0};
    const std::u16string& sCleCourante = sCleMasque(sMasque, szGenre, sVue(sSymbole));
    nGeneration = MASQUE_nGenerationFormatNumerique();
    if (CMasqueNumerique* pcl = s_clGardes.pclTrouve(sCleCourante, nGeneration)) {
      MASQUE_ImposeSeparateursHote();
      return pcl;
    }
    sCle = sCleCourante;  // the key's room is the thread's: kept before the making
  }
  pclNouveau.reset(MASQUE_pclCreeMasqueNumeriqueHote(sMasque.pszGetTexte()));
  if (pclNouveau == nullptr) return nullptr;
  DonneSymbole(*pclNouveau, cGenreSymbole, sSymbole);
  if (!clLangue.bAucune()) {
    clLangue.Donne(*pclNouveau, dwOptionsLangue);
    return pclNouveau.get();
  }
  // a keyword stands for the regional mask of the moment: made again each time
  if (pclNouveau->nGetOptions() & MASQUE_OPTION_MOT_CLE) return pclNouveau.get();
  return s_clGardes.pclGarde(sCle, nGeneration, std::move(pclNouveau));
}

bool bMasqueTexte(int nType) { return nType == TYPE_DSTRW || nType == 20 || nType == TYPE_CARW || nType == TYPE_PSTRW; }

// Dates and times: the stored text read with the storage format its length says.
BOOL FormateDateHeure(CEtatExe* pclEtat, const CAny& clValeur, const CAny& clMasque, CTString& clTexte, bool bDate) {
  CTString sValeur;
  if (ETAT_bValeurVide(clValeur) || !ETAT_bTexteValeur(clValeur, sValeur)) return FALSE;
  CTString sMasque;
  TexteMasque(clMasque, sMasque);
  const int n = sValeur.nLongueur();
  const WCHAR* pszFormat = bDate ? (n >= 14 ? u"AAAAMMJJHHmmSS" : u"AAAAMMJJ") : (n == 8 ? u"HHMMSSCC" : u"HHMMSS");
  const CLangue clLangue(pclEtat);
  thread_local CMasquesGardes<CMasqueDateHeure> s_clGardes;
  const std::u16string& sCleCourante = sCleMasque(sMasque, pszFormat);  // the format tells dates from times
  CMasqueDateHeure* pclMasque = clLangue.bAucune() ? s_clGardes.pclTrouve(sCleCourante, 0) : nullptr;
  std::unique_ptr<CMasqueDateHeure> pclNouveau;
  if (pclMasque == nullptr) {
    const std::u16string sCle = sCleCourante;  // the key's room is the thread's: kept before the making
    pclNouveau.reset(bDate ? MASQUE_pclCreeMasqueDate(sMasque.pszGetTexte(), pszFormat)
                           : MASQUE_pclCreeMasqueHeure(sMasque.pszGetTexte(), pszFormat));
    if (pclNouveau == nullptr) {
      clTexte = sValeur;
      return TRUE;
    }
    clLangue.Donne(*pclNouveau, 0);
    pclMasque = pclNouveau.get();
    // a keyword stands for the regional mask of the moment: made again each time
    CTString sResolu;
    if (clLangue.bAucune() && pclMasque->bGetMasque(sResolu) && sResolu.bEgalExact(sMasque.pszGetTexte()))
      pclMasque = s_clGardes.pclGarde(sCle, 0, std::move(pclNouveau));
  }
  pclMasque->Formate(sValeur.pszGetTexte(), clTexte, &clValeur);
  return TRUE;
}

}  // namespace

bool ETAT_bValeurVide(const CAny& clValeur) { return clValeur.nGetType() == TYPE_VIDE || clValeur.bEstNull(); }

bool ETAT_bTexteValeur(const CAny& clValeur, CTString& clTexte) {
  CAny clCopie(clValeur);
  if (VALEUR_bEchec(clCopie.nConvertit(TYPE_DSTRW, 0, 1))) return false;
  const WCHAR* psz = nullptr;
  if (VALEUR_bEchec(clCopie.nGetPtrTexteW(&psz, 0))) return false;
  clTexte.Set(psz != nullptr ? psz : u"");
  return true;
}

void ETAT_SymboleDevise(const STEntreeDevise* pstDevise, CTString& clSortie) {
  clSortie.Vide();
  if (pstDevise == nullptr) return;
  WCHAR sz[sizeof(pstDevise->ab) / sizeof(WCHAR) + 1] = {};
  std::memcpy(sz, pstDevise->ab, sizeof(pstDevise->ab));
  clSortie.Set(sz);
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
  CTString sValeur;
  if (ETAT_bValeurVide(clValeur) || !ETAT_bTexteValeur(clValeur, sValeur)) return FALSE;
  int nGenre = 0;
  if (!bMasqueTexte(clMasque.nGetType())) {
    CAny clGenre(clMasque);
    if (VALEUR_bEchec(clGenre.nConvertit(TYPE_I4, 0, 1)) || VALEUR_bEchec(clGenre.nGetEntier(&nGenre))) nGenre = 0;
    if (nGenre >= PREDEFINI_INCONNU) nGenre = 0;
  }
  CMasqueTextePredefini clPredefini(nGenre);
  if (clPredefini.bEstVide())
    clTexte = sValeur;
  else
    clPredefini.Formate(sValeur.pszGetTexte(), clTexte, &clValeur);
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
  CTString sMasque;
  TexteMasque(clMasque, sMasque);
  std::unique_ptr<CMasqueDuree> pclMasque(MASQUE_pclCreeMasqueDuree(sMasque.pszGetTexte(), nullptr));
  if (pclMasque == nullptr)
    clTexte.Set(szStockage);
  else
    pclMasque->Formate(szStockage, clTexte, &clValeur);
  return TRUE;
}

BOOL ETAT_bFormateNumerique(CEtatExe* pclEtat, int nTypeAffichage, const CAny& clValeur, const CAny& clMasque,
                            CTString& clTexte, const STEntreeDevise* pstDevise, int* pnJeu, uint32_t* pnCouleur) {
  if (pnJeu != nullptr) *pnJeu = 0;
  CTString sMasque;
  TexteMasque(clMasque, sMasque);
  CTString sSymbole;
  if (pstDevise != nullptr) ETAT_SymboleDevise(pstDevise, sSymbole);
  const CLangue clLangue(pclEtat);
  // the symbol the mask is given: the currency's, "$" outside currency fields, else its own
  const WCHAR cGenreSymbole = pstDevise != nullptr ? u'D' : (nTypeAffichage == AFFICHAGE_MONETAIRE ? u'M' : u'N');
  const DWORD dwOptionsLangue = (pstDevise != nullptr ? 0x1u : 0u) | (nTypeAffichage == AFFICHAGE_MONETAIRE ? 0x2u : 0u);
  std::unique_ptr<CMasqueNumerique> pclNouveau;
  CMasqueNumerique* pclMasque = pclMasqueNumerique(clLangue, sMasque, cGenreSymbole, sSymbole, dwOptionsLangue, pclNouveau);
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
  CTString sValeur;
  const int nType = clValeur.nGetType();
  if (nType >= TYPE_CY && nType <= TYPE_DECIMAL) {
    // numbers rounded to the mask's decimals, their digits taken as they are
    const int nDecimales = pclMasque->nGetNbDecimales(FALSE) + (pclMasque->bPourcentage() ? 2 : 0);
    std::u16string sArrondi;
    CMasqueNumerique::bTexteArrondi(clValeur, nDecimales, &MASQUE_TexteDepassementEtat, sArrondi);
    sValeur.Set(sArrondi.c_str());
  } else if (!ETAT_bTexteValeur(clValeur, sValeur)) {
    sValeur.Vide();
  }
  pclMasque->Formate(sValeur.pszGetTexte(), clTexte, &clValeur);
  if (pnCouleur != nullptr) *pnCouleur = pclMasque->nGetCouleurSection(sValeur.pszGetTexte(), 0);
  return TRUE;
}
