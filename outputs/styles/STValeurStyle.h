// A style value: a plain value (a colour 0x00BBGGRR or an override marker) that may instead follow
// an entry of a style table kept by a resolver, an object of the caller. When the record has both
// a resolver and an identifier, the effective value is asked of the resolver's entry.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

struct STValeurStyle;

// An entry of the resolver's style table; counted (the resolver hands out a reference).
class IStyleResolu {
 public:
  virtual ULONG Release() = 0;
  // Both receive the whole record: the entry may use its identifier, complement and percentage.
  // The address stays valid while the caller holds the entry.
  virtual const DWORD* pnGetValeur(const STValeurStyle* pstValeur) = 0;
  virtual DWORD nGetValeur(const STValeurStyle* pstValeur) = 0;

 protected:
  ~IStyleResolu() = default;
};

// The resolver: counted, and it gives a counted entry for an identifier (null when unknown).
class IResolveurStyle {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual IStyleResolu* pclGetStyle(uint64_t nIdentifiant) = 0;

 protected:
  ~IResolveurStyle() = default;
};

struct STValeurStyle {
  static constexpr uint64_t IDENTIFIANT_AUCUN = ~uint64_t{0};
  static constexpr DWORD COULEUR_AUCUNE = 0xFFFFFFFF;    // no colour
  static constexpr DWORD COULEUR_SURCHARGE = 0xFFFFFFFD;  // explicitly undefined over a base style

  // The effective value of a record. When it comes from a resolver entry, the holder keeps that
  // entry referenced, so the address stays valid for as long as the holder lives.
  class CValeurResolue {
   public:
    CValeurResolue(IStyleResolu* pclEntree, const DWORD* pnValeur) : m_pclEntree(pclEntree), m_pnValeur(pnValeur) {}
    CValeurResolue(CValeurResolue&& clAutre) noexcept : m_pclEntree(clAutre.m_pclEntree), m_pnValeur(clAutre.m_pnValeur) {
      clAutre.m_pclEntree = nullptr;
    }
    CValeurResolue(const CValeurResolue&) = delete;
    CValeurResolue& operator=(const CValeurResolue&) = delete;
    CValeurResolue& operator=(CValeurResolue&&) = delete;
    ~CValeurResolue() {
      if (m_pclEntree != nullptr) m_pclEntree->Release();
    }

    const DWORD* pGetAdresse() const { return m_pnValeur; }
    DWORD operator*() const { return *m_pnValeur; }

   private:
    IStyleResolu* m_pclEntree;
    const DWORD* m_pnValeur;
  };

  explicit STValeurStyle(DWORD nValeurInitiale = COULEUR_AUCUNE) { Init(nValeurInitiale); }
  STValeurStyle(const STValeurStyle& stAutre) {
    Init(COULEUR_AUCUNE);
    Copie(stAutre);
  }
  STValeurStyle& operator=(const STValeurStyle& stAutre) {
    Copie(stAutre);
    return *this;
  }
  // The record holds one reference on its resolver.
  ~STValeurStyle() { vSetObjet(nullptr); }

  void Copie(const STValeurStyle& stAutre);
  // Resolver and complement are not compared; the values only when there is no identifier.
  BOOL bEgal(const STValeurStyle& stAutre) const;
  BOOL bDifferent(const STValeurStyle& stAutre) const { return !bEgal(stAutre); }
  // A plain value: the identifier and complement go, the resolver and percentage stay.
  void vSetValeur(DWORD nNouvelleValeur);
  void vSetObjet(IResolveurStyle* pclNouveau);

  CValeurResolue pResout() const;
  DWORD nResout() const;

  // A colour is set when it is a plain RGB value (high byte 0) or the override marker.
  static BOOL bEstCouleurDefinie(DWORD nCouleur) { return (nCouleur & 0xFF000000) == 0 || nCouleur == COULEUR_SURCHARGE; }
  BOOL bCouleurDefinie() const { return bEstCouleurDefinie(*pResout()); }

  IResolveurStyle* pclResolveur;
  DWORD nValeur;
  uint64_t nIdentifiant;
  DWORD nComplement;
  int32_t nPourcentage;

 private:
  // Construction only: a resolver already held would not be released.
  void Init(DWORD nValeurInitiale);
  // The resolver's entry for the identifier, or null.
  IStyleResolu* __pclEntree() const;
};
