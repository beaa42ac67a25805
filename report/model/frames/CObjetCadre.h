// The language's frame object: colour, thickness, line style, visible sides and two corner sizes,
// and, when it was made with a VM, four host line objects ("Trait", one per side) and four host
// corner objects ("Coin") that carry the same values for the language. The aggregate getters
// answer the sub-objects' common value, or a sentinel when they differ.
#pragma once
#include <cstdint>

#include "foundation/objects/CClasseVideInterface2.h"
#include "foundation/objects/CObjetComposante.h"

struct CCtxInfo;
class ICoinHote;
class IStyleCadrePRN;
class ITraitHote;
struct STTraitCadre;

class CObjetCadre : public CClasseVideInterface2, public CObjetComposante {
 public:
  static constexpr int NB_COTES = 4;
  // What the aggregate getters answer when the four sub-objects differ.
  static constexpr uint32_t COULEUR_MIXTE = 0xFBADC0DE;
  static constexpr int32_t TYPE_TRAIT_MIXTE = -1;
  // The side bits of the four lines, in the order of the lines.
  static constexpr uint32_t BITS_COTES[NB_COTES] = {1, 4, 2, 8};

  // One reference for the creator; sub-objects only with a context that has a VM.
  explicit CObjetCadre(const CCtxInfo* pstContexte);
  ~CObjetCadre() override;

  // Makes the four lines, then the four corners, through the context's VM; slots that already
  // hold an object keep it.
  void CreeSousObjets(const CCtxInfo* pstContexte);
  void InitDefauts();
  bool bATraits() const;
  bool bACoins() const;
  ITraitHote* pclGetTrait(int i) const { return m_apclTraits[i]; }
  ICoinHote* pclGetCoin(int i) const { return m_apclCoins[i]; }

  uint32_t nGetCouleur() const;
  double dGetEpaisseur() const;
  int32_t nGetTypeTrait() const;
  double dGetTaille1() const;
  double dGetTaille2() const;
  uint32_t nGetCotes() const { return m_nCotes; }

  // The line setters notify the change (vNotifieModification); the corner setters do not.
  void SetCouleur(uint32_t nCouleur);
  void SetEpaisseur(double dEpaisseur);
  void SetTypeTrait(int32_t nTypeTrait);
  void SetTaille1(double dTaille);
  void SetTaille2(double dTaille);
  void SetCotes(uint32_t nCotes) { m_nCotes = nCotes; }

  // Copies another frame: member by member when both have lines or both have corners, else
  // through the setters; then the sub-objects side by side.
  void Copie(const CObjetCadre& clSource);

  // Fills a print frame style's four side records and, when the frame has rounded corners or
  // corner objects, its four corner records. Nothing for a null style.
  void RemplitCadreImpression(IStyleCadrePRN* pclStyle) const;

  // --- IObjetComposante -----------------------------------------------------------------------
  void* pclGetObjet() override { return this; }
  CTypeVM* pclGetTypeHote() override;  // "Cadre"
  IInterfaceComposante* pclGetInterfaceTypee() override { return nullptr; }
  // Copies another frame object (nothing when the part is no frame object).
  void CopieDe(void* pContexte, uintptr_t nMot, IObjetComposante* pclAutre) override;

 protected:
  // The line record of one side (bit 1, 2, 4 or 8).
  void __RemplitCote(STTraitCadre& stTrait, uint32_t nBit) const;

  // The sub-object mode and count: always 1, so only the eight pointers decide what the frame has.
  int32_t m_nModeSousObjets = 1;
  int32_t m_nNbSousObjets = 1;

 private:
  template <typename T>
  static void __Libere(T* (&apcl)[NB_COTES]);

  uint32_t m_nCouleur = 0;
  double m_dEpaisseur = 0.0;
  int32_t m_nTypeTrait = 1;
  uint32_t m_nCotes = 15;
  double m_dTaille1 = 0.0;
  double m_dTaille2 = 0.0;
  ITraitHote* m_apclTraits[NB_COTES] = {};  // sides of bits 1, 4, 2, 8; one reference each
  ICoinHote* m_apclCoins[NB_COTES] = {};
};
