/*
 * Turns the host's values into the memory a library call reads, and what the library hands back
 * into host values again. bAjouteArgument keeps each argument twice: as a value in
 * m_tabParametres, fetched by index, and as a slot the argument block points to. Results, property
 * values and multiple results come back through __bLitValeur, which reads them by their code.
 * Lookups of language values, tables, controls and associated objects answer from what the host
 * set and add a reference for the caller. Texts and strings handed out live in piles that Vide
 * empties, so the library must have finished reading them before Vide runs.
 */
#include "platform/vm/lib/call/CAppelVM.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/vm/api/IAgendaHote.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/ITableHote.h"
#include "platform/vm/api/IValeurLangage.h"
#include "platform/vm/api/STDescripteurComposante.h"
#include "platform/vm/lib/CVMTypes.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "platform/vm/lib/objects/CObjetsHote.h"
#include "platform/vm/lib/objects/CParametresProjet.h"
#include "platform/vm/lib/reports/CInfoEtatVM.h"
#include "platform/vm/lib/reports/CMagasinEtats.h"

namespace klvm {

namespace {

// The handle a call's context carries for its result: the call itself, as the host finds it back.
uintptr_t hResultatDe(const CAppelVM* pclAppel) { return reinterpret_cast<uintptr_t>(pclAppel); }

// Integers and booleans travel as each other; reals take integers too.
bool bEntierDe(const CValeurVM& x, int32_t& n) {
  // The comma expression stores the number and then yields true, so a true boolean gives n = 1.
  // When neither alternative matches, n keeps the caller's value.
  if (const bool* pb = std::get_if<bool>(&x)) return n = *pb, true;
  if (const int32_t* pn = std::get_if<int32_t>(&x)) return n = *pn, true;
  return false;
}

// Reports, blocks, sub-reports, their options and the objects of the report functions may be
// named by the language with a text: the word is then the address of that text.
bool bNommeParTexte(uint32_t nCode) {
  // Only the base part of the code decides, so a code that also carries a host type number is
  // matched the same way.
  switch (CODETYPE_nBase(nCode)) {
    case CODETYPE_OBJET_38:
    case CODETYPE_OBJET_57:
    case CODETYPE_OBJET_63:
    case CODETYPE_OBJET_69:
    case CODETYPE_OBJET_115: return true;
    default: return false;
  }
}

}  // namespace

CAppelVM::CAppelVM(IVMMemoire& clMemoire, int nIdAppel, std::span<const char* const> tabTypesExternes)
    : m_clMemoire(clMemoire), m_nIdAppel(nIdAppel), m_tabTypesExternes(tabTypesExternes) {
  // The library reaches the host through this context: pclVM leads back to the call, and hResultat
  // must come back unchanged with a result, or bRenvoieResultat refuses it.
  m_stContexte.pclVM = this;
  m_stContexte.hResultat = hResultatDe(this);
}

// A copy counts itself out of the counter it shares with its siblings; m_bAutonome and that
// counter are set together in pclCopieAutonome, so the pointer is there whenever the flag is. The
// two references released here are the ones taken by SetInfoEtat and SetContexteRQ.
CAppelVM::~CAppelVM() {
  if (m_bAutonome) --*m_pnCopiesVivantes;
  if (m_pclInfoEtat != nullptr) m_pclInfoEtat->Release();
  if (m_pclContexteRQ != nullptr) m_pclContexteRQ->Release();
}

void CAppelVM::Vide() {
  // Assigning a fresh context also wipes the two fields the constructor filled, so they are set
  // again at once. The call's id and host type list are left alone: Renumerote changes those.
  m_stContexte = STContexteAppel{};
  m_stContexte.pclVM = this;
  m_stContexte.hResultat = hResultatDe(this);
  m_tabEmplacements.clear();
  m_tabTextesW.clear();
  m_tabTextesA.clear();
  m_tabChaines.clear();
  m_tabArguments.clear();
  m_tabResultats.clear();
  m_tabProprietes.clear();
  m_tabAvertissements.clear();
  m_sErreur.clear();
  m_nHolds = 1;
  m_nFinsTraitement = 0;
  m_pclTypes = nullptr;
  m_tabParametres.clear();
  m_mapSlotsLecture.clear();
  m_pclMagasin = nullptr;
  m_pclObjetCourant = nullptr;
  m_pclObjetCourantChargement = nullptr;
  // Goes through the setter, not a plain assignment, because the call holds a reference that has
  // to be released. The same goes for SetInfoEtat below.
  SetContexteRQ(nullptr);
  m_pclProprietaire = nullptr;
  m_pclComposanteEtat = nullptr;
  m_bOptionProjet = false;
  m_pTraitements = nullptr;
  m_tabInfos.clear();
  m_pclObjetDeValeur = nullptr;
  m_tabAssocies.clear();
  m_tabMultiples.clear();
  // The count must go down before the shared counter is let go of just below. Clearing the flag
  // then keeps the destructor from counting this context out a second time.
  if (m_bAutonome) --*m_pnCopiesVivantes;
  m_bAutonome = false;
  m_pnCopiesVivantes.reset();  // the copies made so far keep counting among themselves
  m_nMotCreation = 0;
  m_pclObjetAttache = nullptr;
  m_nContextesFaits = 0;
  SetInfoEtat(nullptr);
  m_nJeuCaracteres = 0;
  m_pclObjetContexte = nullptr;
  m_pFonctions = nullptr;
  m_pValeursLangage = nullptr;
  m_pTables = nullptr;
  m_pControles = nullptr;
  m_pJournal122 = nullptr;
  m_pControlesAgenda = nullptr;
  m_tabArgumentsFonction.clear();
  m_pstRecepteur = nullptr;
  m_sTexteEvalue.clear();
  m_fnCreeContexte = nullptr;
  m_pclCode = nullptr;
  m_pclObjetTraitement = nullptr;
  m_pValeurRetour = nullptr;
  m_tabEntreesCode.clear();
  m_sComplainte.clear();
  m_nErreurCode = 0;
  m_sErreurCode.clear();
}

// The new reference is taken before the old one is released, so setting the context already held
// cannot drop its last reference in between.
void CAppelVM::SetContexteRQ(IRQContexte* pclContexte) {
  if (pclContexte != nullptr) pclContexte->AddRef();
  if (m_pclContexteRQ != nullptr) m_pclContexteRQ->Release();
  m_pclContexteRQ = pclContexte;
}

IParametresProjet* CAppelVM::pclGetParametresProjet() { return new CParametresProjet(m_bOptionProjet, m_nJeuCaracteres); }

// Returns false so that a caller can refuse and leave in one statement. The number is one more
// than the arguments already laid out, since the refused one was not added: with two in the block,
// the message says "argument 3".
bool CAppelVM::__bRefuse(uint32_t nCode, const char* pszAttendu) {
  char szCode[16];
  std::snprintf(szCode, sizeof szCode, "0x%x", nCode);
  m_sErreur = "argument " + std::to_string(m_tabArguments.size() + 1) + " (code " + szCode + ") takes " + pszAttendu;
  return false;
}

bool CAppelVM::__bTypeObjet(uint32_t nCode, const STObjetVM& stObjet) {
  // The type number counts from 1, and 0 means the parameter accepts any object. With a list of
  // two types, number 2 is checked against entry 1 of the list, and number 3 is refused as not
  // listed.
  const uint32_t nType = CODETYPE_nTypeExterne(nCode);
  if (nType == 0 || stObjet.sType.empty()) return true;  // the parameter or the value names no type
  if (nType > m_tabTypesExternes.size()) return __bRefuse(nCode, "a host type the component does not list");
  // Types are compared by their text, so the value's type name must match the component's spelling
  // exactly.
  if (stObjet.sType != m_tabTypesExternes[nType - 1])
    return __bRefuse(nCode, (std::string("an object of type ") + m_tabTypesExternes[nType - 1]).c_str());
  return true;
}

// Chooses the argument's representation from the base of its code, then records its slot in the
// block. An empty value is accepted for texts, host strings and objects but refused for booleans,
// integers and reals.
bool CAppelVM::bAjouteArgument(uint32_t nCode, const CValeurVM& x) {
  // Done before any check, so the library's fetch by index sees the value as the host gave it, not
  // as the code converted it. A refused argument is therefore in this list but not in the block.
  m_tabParametres.push_back(x);
  UEmplacement u{};
  int32_t n = 0;
  const bool bNul = std::holds_alternative<std::monostate>(x);
  switch (CODETYPE_nBase(nCode)) {
    case CODETYPE_BOOLEEN:
      if (!bEntierDe(x, n)) return __bRefuse(nCode, "a boolean");
      u.b = n != 0;
      break;
    case CODETYPE_ENTIER:
      if (!bEntierDe(x, n)) return __bRefuse(nCode, "an integer");
      u.n = n;
      break;
    case CODETYPE_REEL:
      // An integer or boolean is widened here: 3 travels as 3.0 and true as 1.0. The reverse is
      // not done, so a real given for an integer code is refused.
      if (const double* pd = std::get_if<double>(&x)) u.d = *pd;
      else if (bEntierDe(x, n)) u.d = n;
      else return __bRefuse(nCode, "a real");
      break;
    case CODETYPE_TEXTE_W:
    case CODETYPE_TEXTE_127:
    case CODETYPE_TEXTE_131:  // a NUL-terminated UTF-16 text
      // The slot points to a copy in the pile, not to the caller's value, which may be gone before
      // the library reads it.
      if (const std::u16string* ps = std::get_if<std::u16string>(&x)) u.p = m_tabTextesW.emplace_back(*ps).c_str();
      else if (!bNul) return __bRefuse(nCode, "a text");
      break;
    case CODETYPE_TEXTE_A:  // a NUL-terminated 8-bit text
      if (const std::string* ps = std::get_if<std::string>(&x)) u.p = m_tabTextesA.emplace_back(*ps).c_str();
      else if (!bNul) return __bRefuse(nCode, "an 8-bit text");
      break;
    case CODETYPE_CHAINE_W:
    case CODETYPE_CHAINE_130:  // a UTF-16 host string
      if (const std::u16string* ps = std::get_if<std::u16string>(&x)) {
        // The length is given in bytes, not characters: a text of 3 UTF-16 units passes 6.
        CChaineVM& cl = m_tabChaines.emplace_back(m_clMemoire, ps->data(), uint32_t(ps->size() * sizeof(char16_t)));
        // A missing character pointer means a failed allocation only when the text has characters;
        // for an empty text it is accepted as it is.
        if (!ps->empty() && cl.pGetCaracteres() == nullptr) return __bRefuse(nCode, "a text the host can allocate");
        u.p = cl.pGetCaracteres();
      } else if (!bNul) {
        return __bRefuse(nCode, "a text");
      }
      break;
    case CODETYPE_CHAINE_A:
    case CODETYPE_BUFFER:  // an 8-bit host string (or bytes)
      if (const std::string* ps = std::get_if<std::string>(&x)) {
        CChaineVM& cl = m_tabChaines.emplace_back(m_clMemoire, ps->data(), uint32_t(ps->size()));
        if (!ps->empty() && cl.pGetCaracteres() == nullptr) return __bRefuse(nCode, "bytes the host can allocate");
        u.p = cl.pGetCaracteres();
      } else if (!bNul) {
        return __bRefuse(nCode, "an 8-bit text or bytes");
      }
      break;
    case CODETYPE_MEMO_IMAGE:
    case CODETYPE_POLICE:
    case CODETYPE_OBJET:
    case CODETYPE_OBJET_124:
    case CODETYPE_OBJET_133:
    case CODETYPE_OBJET_57:
    case CODETYPE_OBJET_38:
    case CODETYPE_OBJET_63:
    case CODETYPE_OBJET_69:
    case CODETYPE_OBJET_115:  // objects and records, by address
      // A text is accepted only for the codes bNommeParTexte lists. Given for another object code,
      // such as CODETYPE_OBJET, it matches neither branch and is refused as not being an object.
      if (const std::u16string* ps = std::get_if<std::u16string>(&x); ps != nullptr && bNommeParTexte(nCode)) {
        u.p = m_tabTextesW.emplace_back(*ps).c_str();
      } else if (const STObjetVM* po = std::get_if<STObjetVM>(&x)) {
        if (!__bTypeObjet(nCode, *po)) return false;
        u.p = po->pObjet;
      } else if (!bNul) {
        return __bRefuse(nCode, "an object");
      }
      break;
    default:
      return __bRefuse(nCode, "a kind of value the host does not pass");
  }
  // The block holds addresses of slots, not values: for the integer 7 the entry points to a slot
  // containing 7, for a text to a slot containing the address of its characters. The slots must
  // stay where they are while the block is in use, which is why they live in a stable pile and not
  // in a vector.
  m_tabArguments.push_back(&m_tabEmplacements.emplace_back(u));
  return true;
}

// pValeur is the address of the value, so strings, texts and objects need one more dereference to
// reach the pointer. Values are copied out with memcpy, which asks nothing of the address's
// alignment. A boolean comes back as an integer.
bool CAppelVM::__bLitValeur(const void* pValeur, uint32_t nCode, CValeurVM& x) {
  switch (CODETYPE_nBase(nCode)) {
    case CODETYPE_BOOLEEN:
    case CODETYPE_ENTIER:
    case CODETYPE_MOT_140: {
      int32_t n;
      std::memcpy(&n, pValeur, sizeof n);
      x = n;
      return true;
    }
    case CODETYPE_REEL: {
      double d;
      std::memcpy(&d, pValeur, sizeof d);
      x = d;
      return true;
    }
    case CODETYPE_CHAINE_W:
    // For CODETYPE_TEXTE_131, a null text pointer reads as an empty text.
    case CODETYPE_TEXTE_131:  // a host string by its address / a text by the address of its pointer
      x = CODETYPE_nBase(nCode) == CODETYPE_CHAINE_W
              ? CChaineVM::sLitW(*static_cast<const void* const*>(pValeur))
              : std::u16string(*static_cast<const char16_t* const*>(pValeur)
                                   ? *static_cast<const char16_t* const*>(pValeur) : u"");
      return true;
    case CODETYPE_VALEUR: {  // a typed value by its address: the host reads its type word and value area
      const auto& stValeur = *static_cast<const STValeurTypee*>(pValeur);
      // The null flag is tested before the type, because a null value's area is not to be read
      // whatever its type says. The type itself is only the low byte of the word, the bits above
      // it being masked off.
      if (stValeur.wType & TYPEVALEUR_NULL) {
        x = std::monostate{};
        return true;
      }
      switch (stValeur.wType & 0xFF) {
        case TYPE_BOOL:
        case TYPE_I4: {
          int32_t n;
          std::memcpy(&n, stValeur.abZone, sizeof n);
          x = n;
          return true;
        }
        // For example, 5 becomes the integer 5, while 3000000000 is above INT32_MAX (2147483647)
        // and becomes the real 3000000000.0.
        case TYPE_I8: {  // as an integer when it fits one
          int64_t n;
          std::memcpy(&n, stValeur.abZone, sizeof n);
          if (n >= INT32_MIN && n <= INT32_MAX)
            x = int32_t(n);
          else
            x = double(n);
          return true;
        }
        case TYPE_R8: {
          double d;
          std::memcpy(&d, stValeur.abZone, sizeof d);
          x = d;
          return true;
        }
        default:
          return false;
      }
    }
    case CODETYPE_OBJET:
    case CODETYPE_OBJET_57:
    case CODETYPE_OBJET_133:
    case CODETYPE_MEMO_IMAGE:
      // No type name is known here, so __bTypeObjet will let this object through for any listed
      // host type if the host passes it on as an argument.
      x = STObjetVM{*static_cast<void* const*>(pValeur), {}};
      return true;
    default:
      return false;
  }
}

// Only kind 4 at index 0 carries data, and it is a number cast to a pointer: the default set, 0,
// gives a null pointer, and no value of it may be read as text. Every other request gets a real,
// empty text.
const WCHAR* CAppelVM::pszGetInfo(int nGenre, int nIndice) {
  // the character set travels as the pointer's value
  if (nGenre == 4 && nIndice == 0) return reinterpret_cast<const WCHAR*>(static_cast<uintptr_t>(m_nJeuCaracteres));
  return u"";
}

IAddRefRelease* CAppelVM::pclCreeObjetParametres(int nArguments, int, BOOL bImmediat) {
  if (nArguments <= 0 || size_t(nArguments) > m_tabParametres.size()) return nullptr;
  // Copies the tail of the list: with 5 parameters and nArguments = 2, the object holds the fourth
  // and fifth. The copy lets it outlive the call's own list.
  std::vector<CValeurVM> tab(m_tabParametres.end() - nArguments, m_tabParametres.end());
  return new CParametresRestantsVM(std::move(tab), bImmediat != 0);
}

void CAppelVM::AjouteArgumentTexte(const WCHAR* pszTexte, int) {
  m_tabArgumentsFonction.emplace_back(pszTexte != nullptr ? pszTexte : u"");
}

int CAppelVM::nEvalue(int nModule, int nFonction, int, int, void*) {
  std::vector<std::u16string> tabArguments;
  // The texts are taken before the function is looked up, so those given for an unknown function
  // do not slip into the next evaluation.
  tabArguments.swap(m_tabArgumentsFonction);  // each call takes the arguments given before it
  // the language's compiler of sort expressions
  if (nModule == 0 && nFonction == 9 && !m_tabEntreesCode.empty()) return __nCompileEntrees();
  if (m_pFonctions == nullptr) return 0;
  const auto it = m_pFonctions->find({nModule, nFonction});
  if (it == m_pFonctions->end() || !it->second) return 0;
  const CValeurVM x = it->second(tabArguments);
  if (m_pstRecepteur == nullptr) return 1;
  STValeurHote& st = *m_pstRecepteur;
  // The receiver is reset first, so a function with no value, or with a kind not handled below,
  // leaves it blank instead of holding the previous result. The return is still 1, which says that
  // the function ran.
  st = STValeurHote{};
  // a text is handed over as a pointer to the host's copy, valid until the next evaluation
  if (const std::u16string* ps = std::get_if<std::u16string>(&x)) {
    m_sTexteEvalue = *ps;
    // The pointer is taken from the member and not from x, whose text is destroyed when this
    // method returns.
    const WCHAR* psz = m_sTexteEvalue.c_str();
    st.wType = TYPE_PSTRW;
    std::memcpy(st.abZone, &psz, sizeof psz);
  } else if (const bool* pb = std::get_if<bool>(&x)) {
    st.wType = TYPE_BOOL;
    const BOOL b = *pb ? 1 : 0;
    std::memcpy(st.abZone, &b, sizeof(b));
  } else if (const int32_t* pn = std::get_if<int32_t>(&x)) {
    st.wType = TYPE_I4;
    std::memcpy(st.abZone, pn, sizeof(*pn));
  } else if (const double* pd = std::get_if<double>(&x)) {
    st.wType = TYPE_R8;
    std::memcpy(st.abZone, pd, sizeof(*pd));
  }
  return 1;
}
int CAppelVM::nAcquiert() { return ++m_nHolds; }
int CAppelVM::nLibere() {
  // The new count is kept in a local because the object may be deleted on the next line, after
  // which no member can be read. A call that is not a copy is not deleted here even at zero: its
  // owner does that.
  const int n = --m_nHolds;
  if (n == 0 && m_bAutonome) delete this;
  return n;
}

IVM* CAppelVM::nService100(int, int, uintptr_t nMot) {
  CAppelVM* pcl = m_fnCreeContexte ? m_fnCreeContexte(nMot) : nullptr;
  // Null tells the library that no separate context was made; such a request is not counted in
  // m_nContextesFaits.
  if (pcl == nullptr) return nullptr;
  pcl->m_nMotCreation = nMot;
  pcl->SetInfoEtat(m_pclInfoEtat);
  ++m_nContextesFaits;
  return pcl;
}

CAppelVM* CAppelVM::pclCopieAutonome() {
  auto* pcl = new CAppelVM(m_clMemoire, m_nIdAppel, m_tabTypesExternes);
  pcl->m_bAutonome = true;
  // The counter is made with the first copy and shared by pointer, so copies can still count
  // themselves out after this call has been reset or destroyed.
  if (!m_pnCopiesVivantes) m_pnCopiesVivantes = std::make_shared<int>(0);
  pcl->m_pnCopiesVivantes = m_pnCopiesVivantes;
  ++*m_pnCopiesVivantes;
  // The copy gets these pointers and the project option, not the arguments, results or lookup
  // maps. It gets no context factory either, so its own nService100 returns null until one is set.
  // Its single initial hold belongs to the caller, and giving it back with nLibere deletes it.
  pcl->m_pclTypes = m_pclTypes;
  pcl->m_pclMagasin = m_pclMagasin;
  pcl->m_pTraitements = m_pTraitements;
  pcl->m_pclProprietaire = m_pclProprietaire;
  pcl->m_pclComposanteEtat = m_pclComposanteEtat;
  pcl->m_pclObjetDeValeur = m_pclObjetDeValeur;
  pcl->m_pclObjetCourant = m_pclObjetCourant;
  pcl->m_bOptionProjet = m_bOptionProjet;
  pcl->m_pclCode = m_pclCode;
  return pcl;
}

void CAppelVM::SetInfoEtat(CInfoEtatVM* pclInfo) {
  if (pclInfo != nullptr) pclInfo->AddRef();
  if (m_pclInfoEtat != nullptr) m_pclInfoEtat->Release();
  m_pclInfoEtat = pclInfo;
}

void* CAppelVM::pclGetInfoEtat() {
  if (m_pclInfoEtat == nullptr) return nullptr;
  m_pclInfoEtat->AddRef();
  // The cast to the interface comes before the change to void*, so the address is that of the
  // interface the reader casts back to. The reference added above is the caller's to release.
  return static_cast<IInfoEtatCourant*>(m_pclInfoEtat);
}
int CAppelVM::nGetContexteAppel() { return m_nIdAppel; }

// Reads exactly as bGetParametre does; only the slot number noted for nSlotLecture differs.
BOOL CAppelVM::nService154(int nIndice, uint16_t* pnType, void* pZone) {
  const BOOL b = __bLitParametre(nIndice, pnType, pZone);
  m_mapSlotsLecture[nIndice] = 154;
  return b;
}

BOOL CAppelVM::bGetParametre(int nIndice, uint16_t* pnType, void* pZone) {
  const BOOL b = __bLitParametre(nIndice, pnType, pZone);
  m_mapSlotsLecture[nIndice] = 143;
  return b;
}

BOOL CAppelVM::__bLitParametre(int nIndice, uint16_t* pnType, void* pZone) {
  // Indexes run from 1 to the number of parameters, so index 1 reads entry 0, and 0 is refused.
  if (nIndice < 1 || nIndice > static_cast<int>(m_tabParametres.size()) || pnType == nullptr || pZone == nullptr)
    return FALSE;
  const CValeurVM& x = m_tabParametres[nIndice - 1];
  // Clears the whole area, so a 4-byte integer leaves no old bytes behind it. The caller must
  // therefore provide VALEUR_TAILLE_ZONE bytes, whatever type it expects.
  std::memset(pZone, 0, VALEUR_TAILLE_ZONE);
  if (std::holds_alternative<std::monostate>(x)) {
    *pnType = TYPE_VIDE;
  } else if (const bool* pb = std::get_if<bool>(&x)) {
    *pnType = TYPE_BOOL;
    const BOOL b = *pb ? 1 : 0;
    std::memcpy(pZone, &b, sizeof(b));
  } else if (const int32_t* pn = std::get_if<int32_t>(&x)) {
    *pnType = TYPE_I4;
    std::memcpy(pZone, pn, sizeof(*pn));
  } else if (const double* pd = std::get_if<double>(&x)) {
    *pnType = TYPE_R8;
    std::memcpy(pZone, pd, sizeof(*pd));
  } else if (const std::u16string* ps = std::get_if<std::u16string>(&x);
             ps != nullptr && ps->find(u'\0') != std::u16string::npos) {
    // a text that holds a NUL goes whole, as a host string with its length, which the reader
    // takes and lets go as it does a value's string
    const CChaineVM& cl = m_tabChaines.emplace_back(m_clMemoire, ps->data(), uint32_t(ps->size() * sizeof(char16_t)));
    if (cl.pGetCaracteres() == nullptr) return FALSE;
    // The added count is the one the reader gives back, so its release does not use up the one
    // belonging to the entry in m_tabChaines.
    VM_pEnteteChaine(cl.pGetCaracteres())->nCompteur.fetch_add(1);
    *pnType = TYPE_DSTRW;
    std::memcpy(pZone, cl.ppGetEmplacement(), sizeof(void*));
  } else if (ps != nullptr) {
    // the text lives as long as the call
    *pnType = TYPE_PSTRW;
    // Each fetch adds its own copy, so fetching the same argument again leaves the earlier pointer
    // valid until Vide.
    const WCHAR* psz = m_tabTextesW.emplace_back(*ps).c_str();
    std::memcpy(pZone, &psz, sizeof(psz));
  } else {
    // Reached by 8-bit texts and objects, which have no form here; the area is already cleared,
    // but the type word is left unwritten.
    return FALSE;
  }
  return TRUE;
}

uint32_t CAppelVM::nChargeDescription(STDemandeDescription* pstDemande, const WCHAR** ppszMessage) {
  // Noted before the checks, so the host can see which object was current even when the
  // description is not found.
  m_pclObjetCourantChargement = m_pclObjetCourant;
  if (m_pclMagasin == nullptr || pstDemande == nullptr) return DESCRIPTION_ERREUR_INTROUVABLE;
  return m_pclMagasin->nCharge(*pstDemande, ppszMessage);
}

BOOL CAppelVM::bRenvoieResultat(uintptr_t hResultat, const void* pValeur, uint32_t nCode) {
  STRenvoiVM stRenvoi{nCode, {}};
  // A handle belonging to another call is refused, as is a code __bLitValeur cannot read; nothing
  // is stored then.
  if (hResultat != hResultatDe(this) || pValeur == nullptr || !__bLitValeur(pValeur, nCode, stRenvoi.xValeur))
    return FALSE;
  m_tabResultats.push_back(std::move(stRenvoi));
  return TRUE;
}

IValeurLangage* CAppelVM::pclGetValeurLangage(const WCHAR* pszNom) {
  if (pszNom == nullptr || m_pValeursLangage == nullptr) return nullptr;
  const auto it = m_pValeursLangage->find(pszNom);
  if (it == m_pValeursLangage->end() || it->second == nullptr) return nullptr;
  it->second->AddRef();
  // The map holds plain IAddRefRelease pointers and this cast is not checked, so the host may put
  // only objects that implement IValeurLangage in it.
  return static_cast<IValeurLangage*>(it->second);
}

ITableHote* CAppelVM::pclGetTable(const WCHAR* pszNom) {
  if (pszNom == nullptr || m_pTables == nullptr) return nullptr;
  const auto it = m_pTables->find(pszNom);
  if (it == m_pTables->end() || it->second == nullptr) return nullptr;
  it->second->AddRef();
  return it->second;
}

IObjetFenetreHote* CAppelVM::pclGetObjetFenetre(const WCHAR* pszNom) {
  if (pszNom == nullptr) return nullptr;
  if (m_pControles != nullptr) {
    const auto it = m_pControles->find(pszNom);
    if (it != m_pControles->end() && it->second != nullptr) {
      it->second->AddRef();
      return it->second;
    }
  }
  // A name missing from the controls, or mapped to null there, falls back to the tables.
  // pclGetTable has already added the caller's reference.
  return pclGetTable(pszNom);
}

IControleAgendaHote* CAppelVM::pclGetControleAgenda(const WCHAR* pszNom) {
  if (pszNom == nullptr || m_pControlesAgenda == nullptr) return nullptr;
  const auto it = m_pControlesAgenda->find(pszNom);
  if (it == m_pControlesAgenda->end() || it->second == nullptr) return nullptr;
  it->second->AddRef();
  return it->second;
}

IAddRefRelease* CAppelVM::pclGetObjetAssocie(const WCHAR* pszNom) {
  if (pszNom == nullptr) return nullptr;
  for (auto& [sNom, pclObjet] : m_tabAssocies) {
    // Null entries are skipped, and when a name was added twice the first usable entry wins.
    if (sNom != pszNom || pclObjet == nullptr) continue;
    pclObjet->AddRef();
    return pclObjet;
  }
  // the window's table controls are its objects too
  return pclGetTable(pszNom);
}

INT CAppelVM::nCreeResultatMultiple(uintptr_t hResultat, int nValeurs) {
  // a handful of values at most: a larger count is no result a function hands back
  constexpr int kValeursMax = 64;
  if (hResultat != hResultatDe(this) || nValeurs < 1 || nValeurs > kValeursMax) return 0;
  m_tabMultiples.emplace_back(size_t(nValeurs));
  // The handle is the position counted from 1, which leaves 0 to mean refusal: the first result is
  // handle 1, stored at entry 0.
  return INT(m_tabMultiples.size());
}

BOOL CAppelVM::bSetValeurResultatMultiple(INT hMultiple, int nIndice, const void* pValeur, uint32_t nCode) {
  // Handles count from 1 but value indexes from 0: a result of 3 values takes indexes 0 to 2.
  if (hMultiple < 1 || size_t(hMultiple) > m_tabMultiples.size() || pValeur == nullptr) return FALSE;
  std::vector<CValeurVM>& tab = m_tabMultiples[size_t(hMultiple - 1)];
  if (nIndice < 0 || size_t(nIndice) >= tab.size()) return FALSE;
  CValeurVM x;
  if (!__bLitValeur(pValeur, nCode, x)) return FALSE;
  tab[size_t(nIndice)] = std::move(x);
  return TRUE;
}

int CAppelVM::nTransmetErreur(uint32_t nIdErreur, const WCHAR* pszMessage) {
  m_tabAvertissements.push_back({nIdErreur, pszMessage != nullptr ? std::u16string(pszMessage) : std::u16string()});
  return 1;
}

IObjetComposante* CAppelVM::pclCreeObjetType(CTypeVM* pclType, uintptr_t) { return pclCreeObjetDeType(pclType); }

CTypeVM* CAppelVM::pclChercheType(const WCHAR* pszNomType) {
  return m_pclTypes != nullptr && pszNomType != nullptr ? m_pclTypes->pclChercheType(pszNomType, nullptr) : nullptr;
}

BOOL CAppelVM::bRenvoieValeurPropriete(STContextePropriete* pstContexte, const void* pValeur, uint32_t nCode) {
  STRenvoiVM stRenvoi{nCode, {}};
  // The property context must name this call as its VM, the counterpart of the handle check in
  // bRenvoieResultat.
  if (pstContexte == nullptr || pstContexte->pclVM != this || pValeur == nullptr ||
      !__bLitValeur(pValeur, nCode, stRenvoi.xValeur))
    return FALSE;
  m_tabProprietes.push_back(std::move(stRenvoi));
  return TRUE;
}

// The kind of the report component of the calling code.
constexpr int GENRE_COMPOSANTE_ETAT = 21;

void* CAppelVM::pclGetObjet(int nGenre) {
  if (nGenre == IProprietaireHote::GENRE) return m_pclProprietaire;
  if (nGenre == GENRE_COMPOSANTE_ETAT) return m_pclComposanteEtat;
  return nullptr;
}

BOOL CAppelVM::bATraitement(uint64_t nIdCode, uint32_t nTraitement, void*) {
  // The host's own functions are looked up first, by code identifier and process number together;
  // the interpreter is asked only when they have no such pair.
  if (m_pTraitements != nullptr && m_pTraitements->count({nIdCode, nTraitement}) != 0) return TRUE;
  return m_pclCode != nullptr && m_pclCode->bATraitement(nIdCode, nTraitement) ? TRUE : FALSE;
}

}  // namespace klvm
