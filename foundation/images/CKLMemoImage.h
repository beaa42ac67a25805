// The language's image memo value (host value type 30): an image that can come from a file, an
// image source, another object that gives bytes, a callback or a host image, and whose bytes are
// produced only when somebody asks for them (bChargeContenu). Once loaded, the memo holds the
// bytes and has dropped the source that gave them.
#pragma once
#include <cstdint>

#include "foundation/objects/CZVUnknown.h"
#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class IChargeurImage;
class IImageHote;
class ISourceImage;
class CKLMemoImage;

// A callback that loads the memo's content itself (by SetContenu).
using PFN_CHARGEMEMO = void (*)(CKLMemoImage* pclMemo);

class CKLMemoImage : public CZVUnknown {
 public:
  enum : uint32_t {
    DRAPEAU_CHARGE = 0x01,      // the content is loaded
    DRAPEAU_SOURCE = 0x10,      // an image source is held
    DRAPEAU_INTERFACE3 = 0x80,  // the third interface is held
  };

  CKLMemoImage() = default;
  CKLMemoImage(const CKLMemoImage&) = delete;
  CKLMemoImage& operator=(const CKLMemoImage&) = delete;

  // Virtual operations in the host's order, after the destructor and the release. The text
  // setters keep a copy (null clears); the word setters keep the word.
  virtual void SetNomFichier(const WCHAR* pszNom);
  virtual void SetTexte12(const WCHAR* pszTexte);
  virtual void SetTexte16(const WCHAR* pszTexte);
  virtual void SetValeur20(uintptr_t n) { m_nValeur20 = n; }
  virtual void SetValeur24(uintptr_t n) { m_nValeur24 = n; }
  virtual void SetValeur28(uintptr_t n) { m_nValeur28 = n; }
  virtual void SetValeurs32(uintptr_t, intptr_t a, intptr_t b);
  virtual void SetTexte40(const WCHAR* pszTexte);
  virtual void SetTexte44(const WCHAR* pszTexte);
  // Shares the bytes; the content counts as loaded.
  virtual void SetContenu(const CXYString<char>& clOctets);
  virtual void SetValeur56(PFN_CHARGEMEMO pfnChargement) { m_pfnChargement = pfnChargement; }
  virtual void SetValeur60(uintptr_t n) { m_nValeur60 = n; }

  // Each keeps the object with a reference taken (null forgets), releasing the one held.
  void SetSourceImage(ISourceImage* pclSource);
  void SetInterface68(IImageHote* pclImage);
  void SetInterface72(ISourceImage* pclInterface);

  // Every text and word, the shared content, references to the three objects, then the flags.
  void CopieDe(const CKLMemoImage& clAutre);
  // 1 when the content is loaded (now or before); 0 when no way gave it.
  BOOL bChargeContenu(IChargeurImage* pclChargeur);

  const WCHAR* pszGetNomFichier() const { return m_pszNomFichier; }
  const CXYString<char>& GetContenu() const { return m_sContenu; }
  uint32_t dwGetDrapeaux() const { return m_dwDrapeaux; }
  ISourceImage* pclGetSourceImage() const { return m_pclSource; }
  IImageHote* pclGetImage() const { return m_pclImage; }
  ISourceImage* pclGetInterface72() const { return m_pclInterface3; }
  intptr_t nGetValeur32a() const { return m_nValeur32a; }
  intptr_t nGetValeur32b() const { return m_nValeur32b; }

 protected:
  ~CKLMemoImage() override;

 private:
  // Takes the bytes as the content and drops nothing else.
  void __SetOctets(CXYString<char>& clOctets);
  // The bytes of a held source (image source or third interface), which is then dropped.
  bool __bDepuisSource(ISourceImage*& rpclSource, uint32_t nDrapeau);
  bool __bDepuisImageHote(IChargeurImage* pclChargeur);

  WCHAR* m_pszNomFichier = nullptr;
  WCHAR* m_pszTexte12 = nullptr;
  WCHAR* m_pszTexte16 = nullptr;
  uintptr_t m_nValeur20 = 0;
  uintptr_t m_nValeur24 = 0;
  uintptr_t m_nValeur28 = 0;
  intptr_t m_nValeur32a = -1;
  intptr_t m_nValeur32b = -1;
  WCHAR* m_pszTexte40 = nullptr;
  WCHAR* m_pszTexte44 = nullptr;
  uint32_t m_dwDrapeaux = 0;
  CXYString<char> m_sContenu;
  PFN_CHARGEMEMO m_pfnChargement = nullptr;
  uintptr_t m_nValeur60 = 0;
  ISourceImage* m_pclSource = nullptr;
  IImageHote* m_pclImage = nullptr;
  ISourceImage* m_pclInterface3 = nullptr;
};
