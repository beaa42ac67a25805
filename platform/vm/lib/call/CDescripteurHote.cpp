/*
 * Walks a library's chain of descriptors, checks each record where it lies, and answers lookups by
 * number, index or key. LitChaineDescripteurs wraps each record it reaches in a CDescripteurHote,
 * whose constructor runs the checks, and keeps the valid ones. The tables are not copied, so the
 * library's records must outlive these objects; only the names are unpacked, into a map. The
 * lookups index the tables without checking them again, so they rely on bValide() having been
 * true.
 */
#include "platform/vm/lib/call/CDescripteurHote.h"

#include <cstring>

namespace klvm {

namespace {

constexpr uint32_t NB_DESCRIPTEURS_MAX = 64;  // a chain longer than this is taken as a loop

template <typename T>
std::span<const T> tabDe(const T* p, uint32_t n) {
  return p != nullptr ? std::span<const T>(p, n) : std::span<const T>();
}

}  // namespace

std::optional<STSyntaxeHote> SyntaxeDepuisDesc(const STSyntaxeDesc& stSyntaxe) {
  if (stSyntaxe.pTypes == nullptr) return std::nullopt;
  const uint32_t nNb = stSyntaxe.nNbParametres & SYNTAXE_NB_PARAMETRES;
  // With two listed parameters the zero must stand at index 3, after the result and both codes.
  // The count is masked first because its word also carries the flag for further arguments.
  if (stSyntaxe.pTypes[nNb + 1] != 0) return std::nullopt;
  STSyntaxeHote stHote;
  stHote.pstSyntaxe = &stSyntaxe;
  stHote.nResultat = stSyntaxe.pTypes[0];
  stHote.tabParametres = std::span<const uint32_t>(stSyntaxe.pTypes + 1, nNb);
  stHote.bArgumentsEnPlus = (stSyntaxe.nNbParametres & SYNTAXE_ARGUMENTS_EN_PLUS) != 0;
  return stHote;
}

CDescripteurHote::CDescripteurHote(const STDescripteurComposante* pstDescripteur) : m_pstDescripteur(pstDescripteur) {
  __Verifie();
}

void CDescripteurHote::__Verifie() {
  const STDescripteurComposante* d = m_pstDescripteur;
  if (d == nullptr) {
    m_sErreur = "no descriptor";
    return;
  }
  // Tested before any table is looked at, so a record of another size is never read with this
  // layout.
  if (d->nTaille != sizeof(STDescripteurComposante)) {
    m_sErreur = "descriptor of module " + std::to_string(d->nModule) + " has size " + std::to_string(d->nTaille);
    return;
  }
  const auto sModule = "module " + std::to_string(d->nModule) + ": ";
  // A null table is accepted when its count is zero; tabDe then gives an empty span for it.
  if ((d->nNbFonctions && !d->pFonctions) || (d->nNbConstantes && !d->pConstantes) ||
      (d->nNbTypesExternes && !d->ppszTypesExternes) || (d->nNbTypes && !d->ppTypes) ||
      (d->nNbTypesGenre && !d->ppTypesGenre) || (d->nTailleNoms && !d->pNomsCompactes)) {
    m_sErreur = sModule + "a table with entries has no address";
    return;
  }
  for (uint32_t i = 0; i < d->nNbFonctions; ++i) {
    const STFonctionDesc& f = d->pFonctions[i];
    const uint32_t nSyntaxes = FONCTION_nNbSyntaxes(f.dwIdentite);
    // The identity is rebuilt from the syntax count, the module and the zero-based index, then
    // compared whole. Entry 0 must carry nId 1, entry 1 nId 2, and so on; pGetFonction depends on
    // this when it takes number - 1 as the index.
    if (f.nId != i + 1 || f.dwIdentite != FONCTION_nIdentite(nSyntaxes, d->nModule, i) || nSyntaxes == 0 ||
        f.pSyntaxes == nullptr) {
      m_sErreur = sModule + "function entry " + std::to_string(i + 1) + " is not numbered in order";
      return;
    }
    for (uint32_t s = 0; s < nSyntaxes; ++s)
      if (!SyntaxeDepuisDesc(f.pSyntaxes[s])) {
        m_sErreur = sModule + "function " + std::to_string(f.nId) + " syntax " + std::to_string(s) +
                    ": the type list does not end after its listed parameters";
        return;
      }
  }
  // Constants carry on the functions' numbering: with 3 functions the first constant is number 4.
  // The low byte of dwTypeModule must repeat the module.
  for (uint32_t i = 0; i < d->nNbConstantes; ++i)
    if (d->pConstantes[i].nId != d->nNbFonctions + i + 1 || (d->pConstantes[i].dwTypeModule & 0xFF) != d->nModule) {
      m_sErreur = sModule + "constant entry " + std::to_string(i) + " is not numbered after the functions";
      return;
    }
  for (uint32_t i = 0; i < d->nNbTypesExternes; ++i)
    if (d->ppszTypesExternes[i] == nullptr) {
      m_sErreur = sModule + "host type " + std::to_string(i + 1) + " has no text";
      return;
    }
  if (!__bLitNoms()) m_sErreur = sModule + "the names block is malformed";
}

// Each entry is one byte of kind, four of key, one of length, then the characters without a
// terminator, so a three-letter name takes 9 bytes. A false answer may leave part of the names in
// the map; __Verifie then marks the descriptor invalid.
bool CDescripteurHote::__bLitNoms() {
  const uint8_t* p = m_pstDescripteur->pNomsCompactes;
  const uint32_t nTaille = m_pstDescripteur->nTailleNoms;
  if (nTaille == 0) return true;
  uint32_t i = 0;
  while (i < nTaille) {
    const uint8_t nGenre = p[i];
    // The end mark is a lone byte, so it is tested before the six bytes of an entry are asked for,
    // and it must be the last byte of the block.
    if (nGenre == NOM_FIN) return i + 1 == nTaille;
    if (nGenre > NOM_MEMBRE || nTaille - i < 6) return false;
    uint32_t nCle = 0;
    // The key can fall on any address, so it is copied out instead of read through a uint32_t
    // pointer.
    std::memcpy(&nCle, p + i + 1, 4);  // little-endian, as written
    const uint32_t nLongueur = p[i + 5];
    i += 6;
    // i is at most nTaille here, so the subtraction cannot wrap, while i + nLongueur would need
    // its own overflow check.
    if (nTaille - i < nLongueur) return false;
    const auto [it, bNouveau] = m_tabNoms.emplace(std::make_pair(static_cast<eGENRENOM>(nGenre), nCle),
                                                  std::string(reinterpret_cast<const char*>(p + i), nLongueur));
    if (!bNouveau) return false;  // one name per key
    i += nLongueur;
  }
  return false;  // no end mark
}

std::span<const STFonctionDesc> CDescripteurHote::tabFonctions() const {
  return tabDe(m_pstDescripteur->pFonctions, m_pstDescripteur->nNbFonctions);
}
std::span<const STConstanteDesc> CDescripteurHote::tabConstantes() const {
  return tabDe(m_pstDescripteur->pConstantes, m_pstDescripteur->nNbConstantes);
}
std::span<const char* const> CDescripteurHote::tabTypesExternes() const {
  return tabDe(m_pstDescripteur->ppszTypesExternes, m_pstDescripteur->nNbTypesExternes);
}
std::span<const STTypeDesc* const> CDescripteurHote::tabTypes() const {
  return tabDe(m_pstDescripteur->ppTypes, m_pstDescripteur->nNbTypes);
}

size_t CDescripteurHote::nNbSyntaxes() const {
  size_t n = 0;
  for (const STFonctionDesc& f : tabFonctions()) n += FONCTION_nNbSyntaxes(f.dwIdentite);
  return n;
}

const STFonctionDesc* CDescripteurHote::pGetFonction(uint32_t nFonction) const {
  if (nFonction == 0 || nFonction > m_pstDescripteur->nNbFonctions) return nullptr;
  return &m_pstDescripteur->pFonctions[nFonction - 1];
}

std::optional<STSyntaxeHote> CDescripteurHote::GetSyntaxe(uint32_t nFonction, uint32_t nSyntaxe) const {
  const STFonctionDesc* f = pGetFonction(nFonction);
  if (f == nullptr || nSyntaxe >= FONCTION_nNbSyntaxes(f->dwIdentite)) return std::nullopt;
  return SyntaxeDepuisDesc(f->pSyntaxes[nSyntaxe]);
}

const STConstanteDesc* CDescripteurHote::pGetConstante(uint32_t nId) const {
  const uint32_t nPremier = m_pstDescripteur->nNbFonctions + 1;
  // The first test keeps the subtraction from wrapping. With 3 functions nPremier is 4, so number
  // 5 gives entry 1 and number 3, a function, gives null.
  if (nId < nPremier || nId - nPremier >= m_pstDescripteur->nNbConstantes) return nullptr;
  return &m_pstDescripteur->pConstantes[nId - nPremier];
}

std::string CDescripteurHote::sGetNom(eGENRENOM nGenre, uint32_t nCle) const {
  const auto it = m_tabNoms.find({nGenre, nCle});
  return it != m_tabNoms.end() ? it->second : std::string();
}

const CDescripteurHote* STChaineDescripteurs::pGetModule(uint32_t nModule) const {
  for (const CDescripteurHote& clDescripteur : tabDescripteurs)
    if (clDescripteur.nGetModule() == nModule) return &clDescripteur;
  return nullptr;
}

STChaineDescripteurs LitChaineDescripteurs(PFN_InfoComposante pfnInfoComposante) {
  STChaineDescripteurs stChaine;
  if (pfnInfoComposante == nullptr) {
    stChaine.sErreur = "the library has no InfoComposante entry";
    return stChaine;
  }
  // The version is settled before the descriptor is asked for, because that answer is cast
  // straight to a record pointer.
  if (pfnInfoComposante(INFO_VERSION, 0) != INFO_VERSION_DESCRIPTEURS) {
    stChaine.sErreur = "unknown descriptor version " + std::to_string(pfnInfoComposante(INFO_VERSION, 0));
    return stChaine;
  }
  auto pstDescripteur = reinterpret_cast<const STDescripteurComposante*>(pfnInfoComposante(INFO_DESCRIPTEUR, 0));
  for (; pstDescripteur != nullptr; pstDescripteur = pstDescripteur->pSuivant) {
    // Tested before the next record is read: a chain of 64 passes, a 65th record stops the walk.
    if (stChaine.tabDescripteurs.size() == NB_DESCRIPTEURS_MAX) {
      stChaine.sErreur = "the descriptor chain does not end";
      break;
    }
    CDescripteurHote clDescripteur(pstDescripteur);
    if (!clDescripteur.bValide()) {
      stChaine.sErreur = clDescripteur.sGetErreur();
      break;
    }
    stChaine.tabDescripteurs.push_back(std::move(clDescripteur));
  }
  if (stChaine.tabDescripteurs.empty() && stChaine.sErreur.empty()) stChaine.sErreur = "the library answers no descriptor";
  // All or nothing: one bad record also drops the good ones before it, so a caller never works
  // with part of a chain.
  if (!stChaine.sErreur.empty()) stChaine.tabDescripteurs.clear();
  return stChaine;
}

}  // namespace klvm
