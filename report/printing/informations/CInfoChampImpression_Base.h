// The root of the report's print information objects: an atomic count, the unique key of the
// information and the value it prints. It draws nothing and has no parts; the kinds built on it
// answer what they have.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "outputs/export/IInfoChampImpression.h"
#include "report/model/printables/IInfoChampImpressionElement.h"

class CInfoChampImpression_Base : public IInfoChampImpression, public IInfoChampImpressionElement {
 public:
  static constexpr int VERSION = 21;

  CInfoChampImpression_Base() = default;
  // Key and value are copied; the copy has its own single reference.
  CInfoChampImpression_Base(const CInfoChampImpression_Base& clAutre);
  CInfoChampImpression_Base& operator=(const CInfoChampImpression_Base&) = delete;

  uint32_t AddRef() override;
  // At 0 the object destroys itself.
  uint32_t Release() override;
  int nGetVersion() override { return VERSION; }
  int nGetTypeChamp() override { return 0; }
  BOOL bADessiner(uint32_t* pdwDessin) override;
  BOOL bDessine(ISurfaceHote*, const RECT&, uint32_t) override { return 0; }
  void GetTailleContenu(int32_t anRect[4]) override { GetTaille(anRect); }
  void SetObjetCadre(IConvertisseurPeintre*, BOOL) override {}
  void SetObjetLie(IConvertisseurCouleur*) override {}
  IInfoChampImpression_Saisie* pclGetSaisie() override { return nullptr; }
  int nGetModeCadre() override { return 2; }

  // --- the element side ---------------------------------------------------------------------------
  void SetRectInterieur(const CRectBloc&, int) override {}
  IInfoChampImpression* pclClonePour(IPrnElement*) override { return nullptr; }
  BOOL bIndicateurImage() override { return 0; }
  intptr_t nGetObjetPredefini() override { return 0; }
  BOOL bGetRetrait(int32_t*, int32_t*) override { return 0; }
  BOOL bASignature() override { return 0; }

  // The size {0, 0, width, height} in thousandths of a millimetre; nothing here.
  virtual void GetTaille(int32_t /*anRect*/[4]) {}
  // The key; the shared empty text when there is none.
  virtual const WCHAR* pszGetCle() { return m_sCle.pszGetTexte(); }
  CAny* pclGetValeur() { return &m_clValeur; }
  // Copies the value in with its type; the held value itself changes nothing.
  virtual void SetValeur(const CAny& clValeur);
  uint32_t nGetNbReferences() const { return m_nReferences.load(); }

 protected:
  virtual ~CInfoChampImpression_Base() = default;
  // Frees the object once its last reference is gone; a pooled one gives its slot back.
  virtual void Detruit() { delete this; }

  CTString m_sCle;
  CAny m_clValeur;

 private:
  std::atomic<uint32_t> m_nReferences{1};
};
