// The error object: failures travel as values in it.
//
// An operation that fails raises an error id with its arguments into the error object its
// caller gave it and returns 0. The id is looked up in the module's error definitions, which
// give the message to load, the public code and the level. The object also carries the
// operating system's error, trace lines for support (the debug text) and information items.
// Texts are NUL-terminated UTF-16 buffers of the C heap owned by the object; a null text reads
// as the empty text. Only the reference count is atomic: one thread uses an error at a time.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/messages/CArgumentMessage.h"
#include "foundation/objects/CZVUnknown.h"
#include "platform/win/WinTypes.h"

// The kind of object information items 38 and 43 hold: its second operation adds a reference,
// its third releases one.
class IObjetInfoErreur {
 public:
  virtual void vReserve0() = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IObjetInfoErreur() = default;
};

class CXError : public CZVUnknown {
 public:
  // An information item. Its value is a text (copied), two words (copied) or a counted object
  // (a reference taken), as the id says.
  struct _stERRORINFO {
    uint32_t nId;
    uint32_t nReserve;
    union {
      WCHAR* pszTexte;
      uint32_t tabMots[2];
      const void* pPointeur;
      CZVUnknown* pclObjet;
      IObjetInfoErreur* pclObjetInfo;
    };
  };
  enum EGenreInfo { eINFO_IGNOREE, eINFO_TEXTE, eINFO_MOTS, eINFO_ZVUNKNOWN, eINFO_OBJET };
  static EGenreInfo eGenreInfo(uint32_t nId);

  explicit CXError(const STModuleDef* pModule);
  CXError(const STModuleDef* pModule, const CXError& clAutre);
  // For sub-errors: a copy of the other, or its contents moved when bDeplace is set.
  CXError(uint32_t nModule, CXError& clAutre, BOOL bDeplace);
  CXError(const CXError&) = delete;
  ~CXError() override;

  // Virtual operations, in this order after the destructor and the release.
  virtual void DupliqueTexte(WCHAR** ppszChamp, const WCHAR* pszTexte);
  virtual BOOL ReserveTexte(WCHAR** ppszChamp, int n);  // false: the text stays as it was
  virtual void AffecteTexte(WCHAR** ppszChamp, const WCHAR* pszTexte);
  virtual void AjouteTexte(WCHAR** ppszChamp, const WCHAR* pszTexte);
  virtual void LibereTexte(WCHAR** ppszChamp);
  virtual void AjouteSousErreur(CXError& clAutre, BOOL bDeplace, BOOL bSansMessage);
  virtual void LibereSousErreurs();
  virtual void Copie(const CXError& clAutre);

  // --- raising -------------------------------------------------------------------------------
  template <typename... A>
  void SetErreur(const STModuleDef* pModule, uint32_t nIdErreur, const A&... args) {
    MSG_AvecArguments([&](const CListeArgumentsMessage& l) { SetErreurV(pModule, nIdErreur, l); }, args...);
  }
  void SetErreurV(const STModuleDef* pModule, uint32_t nIdErreur, const CListeArgumentsMessage& args);
  void SetErreurTexte(const STModuleDef* pModule, uint32_t nIdErreur, const WCHAR* pszTexte);
  // An error the host reported: its own id (also the public code) and message, level 3. The
  // host's ids are not in the module's table.
  void SetErreurHote(uint32_t nIdErreur, const WCHAR* pszMessage);

  void Reinitialise();
  CXError& SetNiveau(uint32_t nNiveau);
  // Stores the system code and, for a non-zero one, the system's text for it (0 clears it).
  void SetErreurSysteme(uint32_t nCode, const CListeArgumentsMessage* pArguments = nullptr);

  // --- the message -----------------------------------------------------------------------------
  void AjouteMessage(const WCHAR* pszTexte);      // text, CR LF, old message
  void AjouteLigneMessage(const WCHAR* pszTexte);  // old message, CR LF, text
  template <typename... A>
  void AjouteMessageRessource(const STModuleDef* pModule, uint32_t nIdMessage, const A&... args) {
    MSG_AvecArguments([&](const CListeArgumentsMessage& l) { __AjouteMessageRessource(pModule, nIdMessage, l, true); },
                      args...);
  }
  template <typename... A>
  void AjouteLigneMessageRessource(const STModuleDef* pModule, uint32_t nIdMessage, const A&... args) {
    MSG_AvecArguments(
        [&](const CListeArgumentsMessage& l) { __AjouteMessageRessource(pModule, nIdMessage, l, false); }, args...);
  }
  // A trace line, formatted with the C runtime's conventions (%s a UTF-16 text); the formats are
  // the library's own, never loaded texts.
  void AjouteInfoDebug(const WCHAR* pszFormat, ...);
  void AjouteInfoDebugV(const WCHAR* pszFormat, va_list args);

  // --- information items, module, copies ---------------------------------------------------------
  // The value: a const WCHAR* for text ids, a pointer to two uint32_t for 12 and 36, an
  // IObjetInfoErreur* for 38 and 43, a CZVUnknown* for the other object ids (15-17, 21, 29, 30,
  // 37, 41, 42, 44). A null value changes nothing.
  void SetInfo(uint32_t nId, const void* pValeur);
  const _stERRORINFO* pGetInfo(uint32_t nId) const;
  const WCHAR* pszGetInfo(uint32_t nId) const;  // the text of a text item, else null
  void SetModule(const STModuleDef* pModule, BOOL bForce);

  CXError& operator=(const CXError& clAutre);
  void Transfere(CXError& clAutre);

  int nGetNbSousErreurs() const;
  const CXError* pclGetSousErreur(int i) const;

  // --- reading ---------------------------------------------------------------------------------
  uint32_t nGetNiveau() const { return m_nNiveau; }
  uint32_t nGetIdErreur() const { return m_nIdErreur; }
  uint32_t nGetCodePublic() const { return m_nCodePublic; }
  uint32_t nGetErreurSysteme() const { return m_nErreurSysteme; }
  uint32_t nGetModule() const { return m_nModule; }
  const WCHAR* pszGetMessage() const { return pszLit(m_pszMessage); }
  const WCHAR* pszGetDebug() const { return pszLit(m_pszDebug); }
  const WCHAR* pszGetTexteSysteme() const { return pszLit(m_pszTexteSysteme); }
  const WCHAR* pszGetFichierModule() const { return pszLit(m_pszFichierModule); }
  const WCHAR* pszGetVersionModule() const { return pszLit(m_pszVersionModule); }
  // The message ids in the order of their texts in the message.
  const CTTableau<unsigned int>& tabGetIdMessages() const { return m_tabIdMessages; }
  int nGetNbInfos() const { return m_tabInfos.nGetNombre(); }

 private:
  static WCHAR* CXError::* const s_tabChampsTexte[8];
  static const WCHAR* pszLit(const WCHAR* psz);
  // Reset, module texts, and the row of the id (null: level 3 and the trace line).
  const STErreurDef* __pDebutErreur(const STModuleDef* pModule, uint32_t nIdErreur);
  void __AjouteMessageRessource(const STModuleDef* pModule, uint32_t nIdMessage, const CListeArgumentsMessage& args,
                                bool bDevant);
  void __AjouteLigne(WCHAR** ppszChamp, const WCHAR* pszTexte);
  void __LibereInfo(_stERRORINFO& st);
  void __LibereInfos();
  void __CopieChamps(const CXError& clAutre);
  void __DeplaceChamps(CXError& clAutre);

  uint32_t m_nNiveau = ERR_NIVEAU_AUCUNE;
  uint32_t m_nIdErreur = 0;
  WCHAR* m_pszMessage = nullptr;
  WCHAR* m_pszDebug = nullptr;
  WCHAR* m_pszTexte3 = nullptr;
  WCHAR* m_pszFichierModule = nullptr;
  WCHAR* m_pszVersionModule = nullptr;
  uint8_t m_bFlag = 0;
  uint32_t m_nCodePublic = 0;
  CTTableau<unsigned int> m_tabIdMessages{1};
  CTTableau<_stERRORINFO> m_tabInfos;
  uint32_t m_nErreurSysteme = 0;
  WCHAR* m_pszTexteSysteme = nullptr;
  WCHAR* m_pszTexte14 = nullptr;
  uint16_t m_tabMots15[2] = {0, 0};
  CTTableau<CXError*>* m_ptabSousErreurs = nullptr;  // made on first use, owns its errors
  WCHAR* m_pszTexte17 = nullptr;
  uint32_t m_nModule = 0;
  uint32_t m_nMot19 = 0;
};

// An error object bound to this library's module record.
class _CXErrorModule9 : public CXError {
 public:
  _CXErrorModule9() : CXError(&gstModuleDef) {}
  // Raises the id with its arguments at once.
  template <typename... A>
  explicit _CXErrorModule9(uint32_t nIdErreur, const A&... args) : CXError(&gstModuleDef) {
    SetErreur(&gstModuleDef, nIdErreur, args...);
  }
  _CXErrorModule9& operator=(const CXError& clAutre) {
    CXError::operator=(clAutre);
    return *this;
  }
};
