// The counted, code-identified part of every report object: a reference count, the facade the
// host holds (made on first request), the object's name and the 64-bit identifier of its
// compiled code in the VM (0 = no code).
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/strings/CTString.h"

class CIObjetAPCodeETA;

// The counter that gives each new object its code identifier. Report objects are made on the
// host's calling thread, so it is a plain word. It never hands out 0, which means "no code".
extern uint32_t g_nCompteurIdCode;
inline constexpr uint32_t ID_CODE_PREMIER = 1190952;

class CObjet {
 public:
  CObjet() = default;
  CObjet(const CObjet&) = delete;
  CObjet& operator=(const CObjet&) = delete;

  virtual ~CObjet();
  // The facade with one more reference on the object; made on first request.
  virtual CIObjetAPCodeETA* pclGetFacade();
  virtual uint32_t AddRef();
  // At 0 the object deletes itself.
  virtual uint32_t Release();
  // Makes the facade and stores it in the object.
  virtual CIObjetAPCodeETA* CreeIObjet() = 0;

  uint32_t nGetNbReferences() const { return m_nReferences.load(); }

 protected:
  std::atomic<uint32_t> m_nReferences{1};
  CIObjetAPCodeETA* m_pclIObjet = nullptr;
};

class CObjetAPCode : public CObjet {
 public:
  CObjetAPCode();
  ~CObjetAPCode() override;

  // A new identifier from the counter (high word 0).
  void RenouvelleIdCode();
  uint64_t nGetIdCode() const { return m_nIdCode; }
  void SetIdCodeValeur(uint64_t nIdCode) { m_nIdCode = nIdCode; }
  const CTString& sGetNom() const { return m_sNom; }

  // The next identifier of the counter, skipping 0 when the counter wraps.
  static uint32_t nProchainIdCode();

 protected:
  CTString m_sNom;
  uint64_t m_nIdCode = 0;
};
