/*
 * Stores an agenda's fonts, date masks, colours, hour mask and label, and answers with built-in
 * defaults where nothing was set. Fonts and colours go by part number and masks by key; the calls
 * that take a view turn it into a key with AGENDA_nCleVue and share the same two mask tables.
 * Defaults are never written into the tables by the getters, so a saved record holds what was set
 * or loaded. bSave and bLoad follow one field order, with the stored version deciding which fields
 * are read.
 */
#include "report/model/agenda/CStyleAgendaEtat.h"

#include <cstring>
#include <mutex>
#include <string>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/MSG.h"
#include "foundation/text/TXT.h"

namespace {

// As in LOGFONTW, a negative height asks for a character height rather than a cell height; weight
// 700 is bold and 0 leaves the weight to the system.
struct STPoliceDefaut {
  LONG nHauteur;
  LONG nGraisse;
  COLORREF nCouleur;
};

STPoliceDefaut stPoliceDefaut(int nPartie) {
  switch (nPartie) {
    case 0: return {-11, 700, 0};
    case 1:
    case 4: return {-7, 0, 0x303030};
    case 2: return {-8, 700, CStyleAgendaEtat::COULEUR_DEFAUT};
    case 3:
    case 6: return {-8, 0, 0x303030};
    case 5: return {-12, 0, 0x0080FF};
    default: return {-10, 0, 0};
  }
}

// COLORREF keeps red in its low byte: 0xF5E1D1 for part 0 is red D1, green E1, blue F5.
COLORREF nCouleurDefaut(int nPartie) {
  switch (nPartie) {
    case 0: return 0xF5E1D1;
    case 1: return CStyleAgendaEtat::COULEUR_AUCUNE;
    case 2:
    case 3:
    case 7: return 0xF9EDE3;
    case 4: return 0xF2AD7B;
    case 5: return 0xF63737;
    case 6: return 0xACFFD9;
    default: return 0xFFFFFF;
  }
}

const WCHAR* pszTexte(const CXYStringW& s) { return s.pGetBuffer() != nullptr ? s.pGetBuffer() : u""; }

void Defaut(BOOL* pbDefaut, BOOL b) {
  if (pbDefaut != nullptr) *pbDefaut = b;
}

// The stored text of the key, else the default given.
const WCHAR* pszMasque(const CHashTableKeyINT32_CXString& tab, int nCle, const WCHAR* pszDefaut, BOOL* pbDefaut) {
  // An entry that holds an empty text still counts as set: it returns an empty string with the
  // flag at FALSE, not the default.
  if (const CXYStringW* ps = tab.pCherche(nCle)) {
    Defaut(pbDefaut, FALSE);
    return pszTexte(*ps);
  }
  Defaut(pbDefaut, TRUE);
  return pszDefaut;
}

void SetMasque(CHashTableKeyINT32_CXString& tab, int nCle, const WCHAR* pszTexte) {
  // Null removes the entry and so brings the default back, while an empty text is stored and hides
  // it.
  if (pszTexte == nullptr) {
    tab.bSupprime(nCle);
    return;
  }
  tab.bEcrit(nCle, CXYStringW(pszTexte));
}

// The header pattern of keys 1 and 2, read once for the process. Kept in the library's own
// memory: the host that lent its memory for the loaded text may be gone when the library goes.
const WCHAR* pszEnteteMessage() {
  static std::u16string s_sTexte;
  static std::once_flag s_once;
  // Threads arriving during the first call wait for it to finish. The string is not written again
  // afterwards, so the pointer returned stays valid while the library is loaded.
  std::call_once(s_once, [] {
    CXYStringW sCharge;
    s_sTexte = MSG_bChargeTexteXY(&gstModuleDef, 7153, sCharge) ? pszTexte(sCharge) : u"%5 %6";
  });
  return s_sTexte.c_str();
}

template <typename T>
void EcritTable(CZVBuffer& cl, const CHashTableKeyINT32<T>& tab, void (*fn)(CZVBuffer&, const T&)) {
  tab.Ecrit(cl, fn);
}

// EcritTable deduces T from both the table and the function pointer, so each writer must take its
// value by const reference to the table's exact type.
void EcritTexte(CZVBuffer& cl, const CXYStringW& s) { AGENDA_EcritTexteTable(cl, s); }
void EcritPolice(CZVBuffer& cl, const STPolice& st) { PRN_EcritPolice(cl, st); }
void EcritCouleur(CZVBuffer& cl, const COLORREF& n) { cl.EcritU32(n); }

// A table read replaces what the table held.
template <typename T, typename F>
BOOL bLitTable(CZVBuffer& cl, CHashTableKeyINT32<T>& tab, uint32_t nTailleMin, F&& fn) {
  // bLit only adds entries, so without this the keys held before would survive beside those read.
  // The old content is gone even if the read then fails.
  if (tab.nGetNombre() > 0) tab.Vide();
  return tab.bLit(cl, nTailleMin, fn);
}

}  // namespace

// View 2 maps to key 3, not 2, so key 2 is reached only by calls that take a key directly.
// FormateDate takes -1 as no title.
int AGENDA_nCleVue(int nVue) {
  switch (nVue) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    default: return -1;
  }
}

uint32_t CStyleAgendaEtat::Release() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

void CStyleAgendaEtat::GetPolice(int nPartie, LOGFONTW* pLogFont, COLORREF* pnCouleur) {
  // A stored entry supplies both the font and the colour; defaults are not mixed into it. Either
  // output pointer may be null.
  if (const STPolice* pst = m_tabPolices.pCherche(nPartie)) {
    if (pLogFont) *pLogFont = pst->m_lf;
    if (pnCouleur) *pnCouleur = pst->m_nCouleur;
    return;
  }
  const STPoliceDefaut st = stPoliceDefaut(nPartie);
  if (pLogFont) {
    // Clears the fields not set below, so the caller never receives leftover values in them.
    std::memset(pLogFont, 0, sizeof(*pLogFont));
    TXT_nCopie(pLogFont->lfFaceName, LF_FACESIZE, u"Arial", -1);
    pLogFont->lfHeight = st.nHauteur;
    pLogFont->lfWeight = st.nGraisse;
  }
  if (pnCouleur) *pnCouleur = st.nCouleur;
}

void CStyleAgendaEtat::SetPolice(int nPartie, const LOGFONTW* pLogFont, const COLORREF* pnCouleur) {
  if (pLogFont == nullptr) return;
  STPolice st{};
  // Starting from the stored entry keeps its colour when pnCouleur is null. Without a font nothing
  // changes, even if a colour is given.
  if (const STPolice* pst = m_tabPolices.pCherche(nPartie)) st = *pst;
  st.m_lf = *pLogFont;
  if (pnCouleur) st.m_nCouleur = *pnCouleur;
  m_tabPolices.bEcrit(nPartie, st);
}

const WCHAR* CStyleAgendaEtat::pszGetMasqueTitreJour(int nCle, BOOL* pbDefaut) {
  const WCHAR* pszDefaut = u"JJ/MM/AAAA";
  if (nCle == 0 || nCle == 1 || nCle == 2 || nCle == 5) pszDefaut = u"JJJJ JJ MMM AAAA";
  else if (nCle == 3 || nCle == 4) pszDefaut = u"JJJ JJ";
  return pszMasque(m_tabMasquesJour, nCle, pszDefaut, pbDefaut);
}

void CStyleAgendaEtat::SetMasqueJour(int nCle, const WCHAR* pszTexte) { SetMasque(m_tabMasquesJour, nCle, pszTexte); }

const WCHAR* CStyleAgendaEtat::pszGetMasqueHeure(BOOL* pbDefaut) {
  // Unlike the masks held in tables, an empty hour mask cannot be set: empty means the default.
  Defaut(pbDefaut, m_sMasqueHeure.bEstVide());
  return m_sMasqueHeure.bEstVide() ? u"H:MM" : pszTexte(m_sMasqueHeure);
}

void CStyleAgendaEtat::SetMasqueHeure(const WCHAR* pszTexte) {
  if (pszTexte == nullptr || *pszTexte == 0) m_sMasqueHeure.Vide();
  else m_sMasqueHeure = pszTexte;
}

const WCHAR* CStyleAgendaEtat::pszGetMasqueEntete(int nCle, BOOL* pbDefaut) {
  // The entry is known to exist here, so the null default passed on is never returned.
  if (m_tabMasquesEntete.pCherche(nCle) != nullptr) return pszMasque(m_tabMasquesEntete, nCle, nullptr, pbDefaut);
  Defaut(pbDefaut, TRUE);
  if (nCle == 3) return u"%5 %6";
  if (nCle == 1 || nCle == 2) return pszEnteteMessage();
  // Key 0 and keys above 3 have no default header; FormateDate leaves the title empty for such a
  // text.
  return u"";
}

void CStyleAgendaEtat::SetMasqueEntete(int nCle, const WCHAR* pszTexte) { SetMasque(m_tabMasquesEntete, nCle, pszTexte); }

const WCHAR* CStyleAgendaEtat::pszGetMasqueJourAbrege(int nVue, BOOL* pbDefaut) {
  // Reads the same entries as pszGetMasqueTitreJour but with its own defaults: for view 2, key 3
  // falls back to "Jjj." here and to "JJJ JJ" there.
  const WCHAR* pszDefaut = nVue == 0 || nVue == 1 ? u"JJJJ JJ MMM AAAA" : nVue == 2 ? u"Jjj." : u"";
  return pszMasque(m_tabMasquesJour, AGENDA_nCleVue(nVue), pszDefaut, pbDefaut);
}

void CStyleAgendaEtat::SetMasqueJourParVue(int nVue, const WCHAR* pszTexte) { SetMasqueJour(AGENDA_nCleVue(nVue), pszTexte); }

const WCHAR* CStyleAgendaEtat::pszGetMasqueMois(int nVue, BOOL* pbDefaut) {
  // A mask set through SetMasqueEntete for the same key is also returned here; only the default
  // differs from that of pszGetMasqueEntete.
  return pszMasque(m_tabMasquesEntete, AGENDA_nCleVue(nVue), u"Mmmm AAAA", pbDefaut);
}

void CStyleAgendaEtat::SetMasqueEnteteParVue(int nVue, const WCHAR* pszTexte) {
  SetMasqueEntete(AGENDA_nCleVue(nVue), pszTexte);
}

COLORREF CStyleAgendaEtat::nGetCouleur(int nPartie, BOOL* pbDefaut) {
  if (const COLORREF* pn = m_tabCouleurs.pCherche(nPartie)) {
    Defaut(pbDefaut, FALSE);
    return *pn;
  }
  Defaut(pbDefaut, TRUE);
  return nCouleurDefaut(nPartie);
}

void CStyleAgendaEtat::SetCouleur(int nPartie, COLORREF nCouleur) { m_tabCouleurs.bEcrit(nPartie, nCouleur); }

const WCHAR* CStyleAgendaEtat::pszGetLibelle() { return pszTexte(m_sLibelle); }

void CStyleAgendaEtat::SetLibelle(const WCHAR* pszTexte) {
  if (pszTexte == nullptr || *pszTexte == 0) m_sLibelle.Vide();
  else m_sLibelle = pszTexte;
}

BOOL CStyleAgendaEtat::bSave(CZVBuffer& cl) {
  // The order of the writes below is the format bLoad relies on. The tables, the hour mask and the
  // label are written as held, so an unset item is stored as missing or empty, not as its default
  // value.
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  cl.EcritU32(VERSION_ECRITE);
  EcritTable(cl, m_tabPolices, EcritPolice);
  EcritTable(cl, m_tabMasquesJour, EcritTexte);
  EcritTable(cl, m_tabMasquesEntete, EcritTexte);
  AGENDA_EcritTexteTable(cl, m_sMasqueHeure);
  EcritTable(cl, m_tabCouleurs, EcritCouleur);
  AGENDA_EcritTexteTable(cl, m_sLibelle);
  cl.EcritU32(m_nOption);
  cl.EcritDouble(m_dRatio);
  cl.EcritU32(m_nMode);
  return cl.nFinEcritureBloc(nDebut) != 0;
}

BOOL CStyleAgendaEtat::bLoad(CZVBuffer& cl) {
  uint32_t nLongueur = 0;
  const uint32_t nFin = cl.nDebutLectureBloc(&nLongueur);
  if (nLongueur == 0) return FALSE;
  uint32_t nVersion = 0;
  BOOL bOk = cl.LitU32(&nVersion);
  auto lit = [&](auto&& fn) {
    if (bOk) bOk = fn();
  };
  // A version 0 record has no further fields: it loads successfully and leaves the style as it
  // was.
  if (nVersion >= 1) {
    // The 8 is the least an entry can take, its u32 key included; bLit uses it to refuse a count
    // that the rest of the buffer cannot hold.
    lit([&] { return bLitTable(cl, m_tabPolices, 8, [](CZVBuffer& c, STPolice& st) { return st.Lit(c); }); });
    lit([&] { return bLitTable(cl, m_tabMasquesJour, AGENDA_TAILLE_MIN_TEXTE, AGENDA_bLitTexteTable); });
    lit([&] { return bLitTable(cl, m_tabMasquesEntete, AGENDA_TAILLE_MIN_TEXTE, AGENDA_bLitTexteTable); });
    // Versions 1 and 2 store exactly three colours, for parts 0 to 2, at this point of the record;
    // from version 3 a colour table after the hour mask takes their place.
    if (nVersion <= 2) {
      for (int nPartie = 0; nPartie < 3; ++nPartie) {
        uint32_t n = 0;
        lit([&] { return cl.LitU32(&n); });
        if (bOk) SetCouleur(nPartie, n);
      }
    }
    lit([&] { return AGENDA_bLitTexteTable(cl, m_sMasqueHeure); });
    // the hour masks of the first records were not those of the builders
    if (nVersion == 1) m_sMasqueHeure.Vide();
  }
  // A colour entry is a u32 key and a u32 colour, 8 bytes, so a count of 100 is refused when fewer
  // than 800 bytes remain.
  if (nVersion >= 3)
    lit([&] { return bLitTable(cl, m_tabCouleurs, 8, [](CZVBuffer& c, COLORREF& n) { return c.LitU32(&n); }); });
  // Fields that an older record lacks keep the values the object already has.
  if (nVersion >= 4) lit([&] { return AGENDA_bLitTexteTable(cl, m_sLibelle); });
  if (nVersion >= 5) lit([&] { return cl.LitU32(&m_nOption); });
  if (nVersion >= 6) lit([&] { return cl.LitDouble(&m_dRatio); });
  if (nVersion >= 7) lit([&] { return cl.LitU32(&m_nMode); });
  // Closes the block after a failed read too; the fields read before the failure stay changed.
  cl.FinLectureBloc(nFin);
  return bOk;
}
