// The count and the attached host object of a language object, and the operations of its
// generic part (IObjetBase) shared by the frame objects and the PDF signature values.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/objects/CClasseVideInterface.h"
#include "platform/vm/api/IObjetBase.h"

class IObjetHote;

class CObjetComposanteBase : public CClasseVideInterface, public IObjetBase {
 public:
  // The size these objects declare to the host.
  static constexpr uint32_t TAILLE_OBJET = 104;
  static constexpr int GENRE_OBJET = 5;
  static constexpr int VALEUR_FIXE = 29;

  CObjetComposanteBase() = default;
  CObjetComposanteBase(const CObjetComposanteBase&) = delete;
  CObjetComposanteBase& operator=(const CObjetComposanteBase&) = delete;
  // Releases the attached host object.
  ~CObjetComposanteBase() override;

  // The rest of the first table, after the destructor: the object's size and a release that
  // goes through the object's count.
  virtual uint32_t nGetTaille() { return TAILLE_OBJET; }
  virtual void Libere() { Release(); }

  uint32_t AddRef() override;
  uint32_t Release() override;  // deletes the object at 0
  IObjetBase* pclGetObjetBase() override;
  int nGetGenreObjetBase() override { return GENRE_OBJET; }
  int nGetValeurFixe() override { return VALEUR_FIXE; }

  uint32_t nGetCompte() const { return m_nCompte.load(std::memory_order_acquire); }

 protected:
  IObjetHote* m_pclObjetHote = nullptr;  // one reference
  std::atomic<int32_t> m_nCompte{1};
};
