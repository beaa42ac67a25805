// The host's object gateway "ObjGate" (kind 18, module 1): the library registers with it before
// it reads and writes properties of the host's window controls through it.
// The object comes with one reference for its creator; vLibere gives it back.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class IVMPrincipal;
class IObjetFenetreHote;
struct STValeurHote;
template <typename T>
class CXYString;

// An object the gateway made for the library: counted, and known to the gateway by its id.
class IObjetPasserelle {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual uintptr_t nGetIdentifiant() = 0;

 protected:
  ~IObjetPasserelle() = default;
};

// The number format the host's own settings impose on the applications it runs.
class IParametresRegionaux {
 public:
  // Whether the host imposes the group separator (1) or the decimal separator (0).
  virtual BOOL bImpose(int nGenre) = 0;
  virtual WCHAR cSeparateurDecimal() = 0;
  virtual WCHAR cSeparateurMilliers() = 0;

 protected:
  ~IParametresRegionaux() = default;
};

class IObjGate {
 public:
  static constexpr int GENRE = 18;
  static constexpr int MODULE = 1;
  static constexpr const WCHAR* CLASSE = u"ObjGate";

  virtual uint32_t vLibere() = 0;
  // Registers a module by its file name and version text; 0 when the gateway refuses it.
  virtual BOOL Enregistre(const WCHAR* pszModule, const WCHAR* pszVersion) = 0;
  // The gateway's own version text ("10.00A" and later are known to the library).
  virtual const WCHAR* pszGetVersion() = 0;
  // Starts serving the registered module with the host's main service; 0 on failure.
  virtual BOOL Active(IVMPrincipal* pclVMPrincipal) = 0;
  // The host's regional settings, lent until they are handed back; null when it has none.
  virtual IParametresRegionaux* pclGetParametresRegionaux() { return nullptr; }
  virtual void RendParametresRegionaux(IParametresRegionaux* /*pclParametres*/) {}
  // A new object of the kind (OBJET_RTF: a rich-text object) with one reference for the caller;
  // null when the gateway makes none of that kind.
  static constexpr int OBJET_RTF = 2;
  virtual IObjetPasserelle* pclCreeObjet(int /*nGenre*/) { return nullptr; }
  // Numbered properties of an object it made, by the object's id: an integer, or 8-bit bytes.
  // FALSE when the object is unknown or does not take the property.
  virtual BOOL bSetProprieteEntier(uintptr_t /*nObjet*/, int /*nPropriete*/, int32_t /*nValeur*/) { return FALSE; }
  virtual BOOL bSetProprieteOctets(uintptr_t /*nObjet*/, int /*nPropriete*/, const char* /*pOctets*/, uint32_t /*nOctets*/) {
    return FALSE;
  }
  // The bytes of a property into the host string; FALSE (string untouched) when the object is
  // unknown or the property has no value.
  virtual BOOL bGetProprieteOctets(uintptr_t /*nObjet*/, int /*nPropriete*/, CXYString<char>* /*pResultat*/) {
    return FALSE;
  }
  // A numbered property of a window's object by its handle (IObjetFenetreHote::nGetPoignee):
  // the value into pstValeur, its texts host strings for the caller; FALSE when the object is
  // unknown or has no such property. The error object is the caller's, handed through.
  virtual BOOL nGetPropriete(uintptr_t /*hObjet*/, int /*nPropriete*/, STValeurHote* /*pstValeur*/, void* /*pclErreur*/) {
    return FALSE;
  }
  // 13 with 2: the window's object of an identifier, one reference for the caller, or null.
  virtual IObjetFenetreHote* nService13(uintptr_t /*nIdentifiant*/, int /*nMot*/) { return nullptr; }

 protected:
  ~IObjGate() = default;
};
