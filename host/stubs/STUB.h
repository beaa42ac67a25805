// The one pattern of the entry stubs: take each listed argument out of the host's argument block
// in the representation its type code prescribes, call the body with the component first, and
// hand a result back through the call's VM.
//
// Bodies are reached through tables of function pointers (one table per module) that the
// component filling them installs; a stub whose body is not installed reports the function as
// unavailable instead of answering anything.
#pragma once
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/STContexteAppel.h"
#include "platform/vm/api/STDescripteurComposante.h"
#include "platform/win/WinTypes.h"

class IKLLibrary;
class IObjetComposante;
class ISignaturePDF;
class CKLMemoImage;
struct STPolice;

// Marks the call unavailable: words 1 and 2 of the context (and the level 0x40000010 on the
// component's error object). Answers the stub status 1.
uint32_t STUB_nSignaleNonDisponible(STContexteAppel* pstContexte, IKLLibrary* pclComposante);

// Real arguments are millimetres, points and scales that bodies turn into whole units: a value
// that is not finite or lies beyond any page (a kilometre) cannot be converted and is refused
// before the body runs. The refusal raises its error on the component's error object.
inline constexpr double STUB_REEL_MAX = 1.0e6;
inline bool STUB_bReelUtilisable(double d) { return std::isfinite(d) && std::fabs(d) <= STUB_REEL_MAX; }
void STUB_SignaleReelRefuse(IKLLibrary* pclComposante);

// The component's admission of one call (installed by the component; null: every call is
// admitted). Entering answers whether the call may run; every admitted call is left again on
// the same thread.
using PFN_ADMETAPPEL = bool (*)(IKLLibrary* pclComposante, bool bEntree);
extern PFN_ADMETAPPEL g_pfnAdmetAppel;

class STUB_CAdmission {
 public:
  explicit STUB_CAdmission(IKLLibrary* pcl, bool bDemandee = true)
      : m_pcl(pcl), m_bDemandee(bDemandee && g_pfnAdmetAppel != nullptr),
        m_bAdmis(!m_bDemandee || g_pfnAdmetAppel(pcl, true)) {}
  ~STUB_CAdmission() {
    if (m_bAdmis && m_bDemandee) g_pfnAdmetAppel(m_pcl, false);
  }
  STUB_CAdmission(const STUB_CAdmission&) = delete;
  STUB_CAdmission& operator=(const STUB_CAdmission&) = delete;
  bool bAdmis() const { return m_bAdmis; }

 private:
  IKLLibrary* m_pcl;
  bool m_bDemandee;
  bool m_bAdmis;
};

// The text a null host string or null text parameter reaches a body as.
const WCHAR* STUB_pszTexteVide();

// A "pdfSignature" argument travels as the value's component-object part; its bodies take the
// value's ISignaturePDF part, which only the component defining the type can find
// (STUB_pclSignatureDeValeur). While the conversion is null such syntaxes are unavailable.
using PFN_SIGNATUREDEVALEUR = ISignaturePDF* (*)(IObjetComposante* pclValeur);
extern PFN_SIGNATUREDEVALEUR g_pfnSignatureDeValeur;
inline constexpr uint32_t CODETYPE_SIGNATURE_PDF_9 = 0x2006F;  // an object of module 9's type 2

// --- parameters ---------------------------------------------------------------------------------
// CParametre<code>: Type is what the body receives, Lit takes it from one argument entry.
template <typename T>
struct CParametreMot {  // the word at the entry, unchanged
  using Type = T;
  static constexpr bool bDisponible() { return true; }
  static Type Lit(void* pEntree) { return *static_cast<const T*>(pEntree); }
};

// The character pointer of the host string at the entry; a null pointer becomes the empty text.
struct CParametreTexteDeChaine {
  using Type = const WCHAR*;
  static constexpr bool bDisponible() { return true; }
  static Type Lit(void* pEntree) {
    const WCHAR* pszTexte = static_cast<const CXYString<WCHAR>*>(pEntree)->pGetBuffer();
    return pszTexte ? pszTexte : STUB_pszTexteVide();
  }
};

// A counted copy of the host string at the entry, by value (the body owns it).
template <typename T>
struct CParametreCopieChaine {
  using Type = CXYString<T>;
  static constexpr bool bDisponible() { return true; }
  static Type Lit(void* pEntree) { return CXYString<T>(*static_cast<const CXYString<T>*>(pEntree)); }
};

struct CParametreObjet : CParametreMot<void*> {};

template <uint32_t nBase>
struct CParametreBase;
template <> struct CParametreBase<CODETYPE_BOOLEEN> : CParametreMot<BOOL> {};
template <> struct CParametreBase<CODETYPE_ENTIER> : CParametreMot<INT> {};
template <> struct CParametreBase<CODETYPE_REEL> : CParametreMot<double> {};
template <> struct CParametreBase<CODETYPE_TEXTE_A> : CParametreMot<const char*> {};
template <> struct CParametreBase<CODETYPE_CHAINE_A> : CParametreCopieChaine<char> {};
template <> struct CParametreBase<CODETYPE_BUFFER> : CParametreCopieChaine<char> {};
template <> struct CParametreBase<CODETYPE_MEMO_IMAGE> : CParametreMot<CKLMemoImage*> {};
template <> struct CParametreBase<CODETYPE_POLICE> : CParametreMot<const STPolice*> {};
template <> struct CParametreBase<CODETYPE_OBJET> : CParametreMot<IObjetComposante*> {};
template <> struct CParametreBase<CODETYPE_CHAINE_W> : CParametreTexteDeChaine {};
template <> struct CParametreBase<CODETYPE_TEXTE_W> : CParametreMot<const WCHAR*> {};
template <> struct CParametreBase<CODETYPE_TEXTE_127> : CParametreMot<const WCHAR*> {};
template <> struct CParametreBase<CODETYPE_CHAINE_130> : CParametreTexteDeChaine {};
template <> struct CParametreBase<CODETYPE_TEXTE_131> : CParametreMot<const WCHAR*> {};
template <> struct CParametreBase<CODETYPE_OBJET_124> : CParametreObjet {};
template <> struct CParametreBase<CODETYPE_OBJET_133> : CParametreObjet {};

// Words the host passes unchanged: reports, blocks, sub-reports and options are named by the
// language with a text, and arrive as the pointer to it; an object word stays an object.
template <> struct CParametreBase<CODETYPE_OBJET_38> : CParametreMot<const WCHAR*> {};
template <> struct CParametreBase<CODETYPE_OBJET_63> : CParametreMot<const WCHAR*> {};
template <> struct CParametreBase<CODETYPE_OBJET_69> : CParametreMot<const WCHAR*> {};
template <> struct CParametreBase<CODETYPE_OBJET_115> : CParametreMot<const WCHAR*> {};
template <> struct CParametreBase<CODETYPE_OBJET_57> : CParametreMot<void*> {};

// Marks, in a module's table, a host string the body receives as a counted copy by value rather
// than as its characters; it is not part of the code the descriptor carries.
inline constexpr uint32_t STUB_COPIE = 0x1000000;
constexpr uint32_t STUB_nCodeDescripteur(uint32_t nCode) { return nCode & ~STUB_COPIE; }

template <uint32_t nCode>
struct CParametre : std::conditional_t<(nCode & STUB_COPIE) != 0, CParametreCopieChaine<WCHAR>,
                                       CParametreBase<CODETYPE_nBase(nCode)>> {};

template <>
struct CParametre<CODETYPE_SIGNATURE_PDF_9> {
  using Type = ISignaturePDF*;
  static bool bDisponible() { return g_pfnSignatureDeValeur != nullptr; }
  static Type Lit(void* pEntree) {
    IObjetComposante* pclValeur = *static_cast<IObjetComposante* const*>(pEntree);
    return pclValeur ? g_pfnSignatureDeValeur(pclValeur) : nullptr;
  }
};

// --- results ------------------------------------------------------------------------------------
template <uint32_t nBase>
struct CResultatBase;
template <> struct CResultatBase<CODETYPE_AUCUN> { using Type = void; };
template <> struct CResultatBase<CODETYPE_BOOLEEN> { using Type = BOOL; };
template <> struct CResultatBase<CODETYPE_ENTIER> { using Type = INT; };
template <> struct CResultatBase<CODETYPE_REEL> { using Type = double; };
template <> struct CResultatBase<CODETYPE_VALEUR> { using Type = CAny; };
template <> struct CResultatBase<CODETYPE_CHAINE_W> { using Type = CXYString<WCHAR>; };
template <> struct CResultatBase<CODETYPE_OBJET_57> { using Type = void*; };
template <> struct CResultatBase<CODETYPE_MOT_140> { using Type = INT; };

template <uint32_t nCode>
using RESULTAT_t = typename CResultatBase<CODETYPE_nBase(nCode)>::Type;

// The body of a syntax with these codes: the component first, then the listed arguments.
template <uint32_t nResultat, uint32_t... nParametres>
using CORPS_t = RESULTAT_t<nResultat> (*)(IKLLibrary* pclComposante, typename CParametre<nParametres>::Type...);

// Where each module's table of bodies lives.
template <typename TTable>
TTable& STUB_rTableCorps();

template <typename T>
struct CMembreDe;
template <typename TTable, typename TCorps>
struct CMembreDe<TCorps TTable::*> {
  using Table = TTable;
};

// Whether a module's calls go through the component's admission (the print component's job
// ownership); a module whose table says no is called directly.
template <typename TTable>
inline constexpr bool STUB_bAdmission = true;
// Whether a module's bodies run on its component object, so that a call without one is
// reported unavailable rather than run.
template <typename TTable>
inline constexpr bool STUB_bComposanteRequise = false;
// Whether each call of a module starts with the component's error object reset, so that after a
// call the host reads only what that call raised. The print module's is not: an error its worker
// raised for an earlier call reaches the host at the next call (CKLLibrary::RemonteErreurEnAttente).
template <typename TTable>
inline constexpr bool STUB_bErreurParAppel = false;

// Resets the component's error at the start of a call of its module, unless a call of that module
// is already running on this thread: report code may call report functions again, and the
// inner call leaves what the outer one raised.
void STUB_ReinitialiseErreur(IKLLibrary* pclComposante);
template <typename TTable>
class STUB_CAppelModule {
 public:
  explicit STUB_CAppelModule(IKLLibrary* pclComposante) {
    if (STUB_bErreurParAppel<TTable> && s_nEnCours++ == 0) STUB_ReinitialiseErreur(pclComposante);
  }
  ~STUB_CAppelModule() {
    if (STUB_bErreurParAppel<TTable>) --s_nEnCours;
  }
  STUB_CAppelModule(const STUB_CAppelModule&) = delete;
  STUB_CAppelModule& operator=(const STUB_CAppelModule&) = delete;

 private:
  static inline thread_local int s_nEnCours = 0;
};

// Calls the body that pmCorps names with arguments already taken out of the block (a stub that
// supplies defaults passes them here), and hands its result back with the result code.
template <auto pmCorps, uint32_t nResultat, typename... TArguments>
uint32_t STUB_nAppelleCorps(STContexteAppel* pstContexte, IKLLibrary* pclComposante, TArguments&&... xArguments) {
  using Table = typename CMembreDe<decltype(pmCorps)>::Table;
  const auto pfnCorps = STUB_rTableCorps<Table>().*pmCorps;
  if (pfnCorps == nullptr || (STUB_bComposanteRequise<Table> && pclComposante == nullptr))
    return STUB_nSignaleNonDisponible(pstContexte, pclComposante);
  const STUB_CAppelModule<Table> clAppel(pclComposante);
  const bool bReelsUtilisables = ([&] {
    if constexpr (std::is_same_v<std::remove_cvref_t<TArguments>, double>) {
      return STUB_bReelUtilisable(xArguments);
    } else {
      return true;
    }
  }() && ...);
  const STUB_CAdmission clAdmission(pclComposante, STUB_bAdmission<Table>);
  if (!bReelsUtilisables || !clAdmission.bAdmis()) {
    if (!bReelsUtilisables) STUB_SignaleReelRefuse(pclComposante);
    if constexpr (!std::is_void_v<RESULTAT_t<nResultat>>) {
      RESULTAT_t<nResultat> xResultat{};
      pstContexte->pclVM->bRenvoieResultat(pstContexte->hResultat, &xResultat, nResultat);
    }
    return 0;
  }
  if constexpr (std::is_void_v<RESULTAT_t<nResultat>>) {
    pfnCorps(pclComposante, std::forward<TArguments>(xArguments)...);
  } else {
    // a local that the host reads through its address; a host string is released and a typed
    // value destroyed when it goes out of scope
    RESULTAT_t<nResultat> xResultat = pfnCorps(pclComposante, std::forward<TArguments>(xArguments)...);
    pstContexte->pclVM->bRenvoieResultat(pstContexte->hResultat, &xResultat, nResultat);
  }
  return 0;
}

// The plain stub of one syntax: pmCorps names the body's entry in its module's table.
template <auto pmCorps, uint32_t nResultat, uint32_t... nParametres>
uint32_t STUB_nAppelle(STContexteAppel* pstContexte, IKLLibrary* pclComposante, void* const* ppArguments) {
  using Table = typename CMembreDe<decltype(pmCorps)>::Table;
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(STUB_rTableCorps<Table>().*pmCorps)>,
                               CORPS_t<nResultat, nParametres...>>,
                "the body's entry must take exactly the syntax's parameters");
  if (STUB_rTableCorps<Table>().*pmCorps == nullptr || !(CParametre<nParametres>::bDisponible() && ...))
    return STUB_nSignaleNonDisponible(pstContexte, pclComposante);
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return STUB_nAppelleCorps<pmCorps, nResultat>(pstContexte, pclComposante,
                                                  CParametre<nParametres>::Lit(ppArguments[I])...);
  }(std::make_index_sequence<sizeof...(nParametres)>{});
}
