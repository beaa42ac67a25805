// The companion of a report-side printable element: its child elements, two parameter words,
// the content and zone rectangles, its index in the parent, a text, an interface, a name and a
// flag. A printed block holds its children here; each child holds one reference, released when
// the complement goes. The two comparators order the children before they are laid out.
//
// The count is atomic: the print worker may release the last holder of a printed element.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "outputs/elements/IPrnElement.h"

class CComplementBlocDeriv;
class CKLMemoImage;
class IAddRefRelease;
class CFormeEcrite;
class CFormeLue;
class IReserveChampsPrn;

class CComplementBloc {
 public:
  explicit CComplementBloc(const WCHAR* pszNom);
  CComplementBloc(const CComplementBloc&) = delete;
  CComplementBloc& operator=(const CComplementBloc&) = delete;

  uint32_t AddRef() { return static_cast<uint32_t>(m_nReferences.fetch_add(1, std::memory_order_relaxed) + 1); }
  // Deletes the complement (and releases its children) when the count reaches 0.
  uint32_t Release();

  // Takes a reference on the new interface, releases the old one.
  void SetInterface(IAddRefRelease* pclInterface);
  IAddRefRelease* pclGetInterface() const { return m_pclInterface; }
  // The image value of the element (a language image), one reference held; null for none.
  void SetMemoImage(CKLMemoImage* pclMemo);
  CKLMemoImage* pclGetMemoImage() const { return m_pclMemoImage; }
  void SetRectContenu(const CRectBloc& rect) { m_rectContenu = rect; }
  void SetRectZone(const CRectBloc& rect) { m_rectZone = rect; }
  CRectBloc* pGetRectContenu() { return &m_rectContenu; }
  CRectBloc* pGetRectZone() { return &m_rectZone; }
  const CTString& sGetNom() const { return m_sNom; }
  CTabPrnElements& tabGetElements() { return m_tabElements; }

  // qsort comparators over two pointers to element pointers: by top then left, exactly; by
  // sort key, then by position.
  static int nComparePosition(const void* pA, const void* pB);
  static int nCompareCleEtPosition(const void* pA, const void* pB);
  // Sorts the children in place with one of the two.
  void TrieElements(BOOL bParPosition);

  // The compact form of a spilled held command's element: whether it keeps all of the complement
  // (nobody else holds it, no children, no interface); the complement (null too) appended; a new
  // one (count 1, or null for none) read back, false when the form is short.
  bool bPeutEcrireForme();
  static void EcritForme(CComplementBloc* pclComplement, CFormeEcrite& clForme);
  // A field's complement takes its memory from the reserve when it has some to give.
  static bool bLitForme(CFormeLue& clForme, CComplementBloc*& pclComplement, IReserveChampsPrn* pclReserve = nullptr);
  size_t nTailleMemoire() const;
  // This complement as a printed block's, null for any other kind (asked of it: no cast).
  virtual CComplementBlocDeriv* pclCommeBlocDeriv() { return nullptr; }

  int32_t m_nParametreA = 0;
  int32_t m_nParametreB = 0;
  int32_t m_nIndiceDansParent = -1;
  CXYStringW m_sTexte;
  uint32_t m_nDrapeaux = 0;  // bit 0: the block's own state bit
  // What the field an element prints keeps here: its display type (-1 none) and whether its
  // printed height follows its content.
  int32_t m_nTypeAffichage = -1;
  uint32_t m_bHauteurVariable = 0;
  // The page or frame of the element's image to show; -1 for the image's own.
  int32_t m_nValeurImage = -1;

 protected:
  virtual ~CComplementBloc();
  // The last release: the complement goes with its memory.
  virtual void Detruit() { delete this; }

 private:
  std::atomic<int32_t> m_nReferences{1};
  CTabPrnElements m_tabElements{20};
  CRectBloc m_rectContenu;
  CRectBloc m_rectZone;
  IAddRefRelease* m_pclInterface = nullptr;
  CKLMemoImage* m_pclMemoImage = nullptr;
  CTString m_sNom;
};

// The complement of a printed block made by name: what ties it to its report block.
class CComplementBlocDeriv : public CComplementBloc {
 public:
  // Layout flags.
  enum : uint32_t {
    MISE_EN_PAGE_1 = 0x1,
    MISE_EN_PAGE_2 = 0x2,
    MISE_EN_PAGE_3 = 0x4,
    CONTIENT_ETAT_INTERNE = 0x8,  // a field of the block is an internal report
    MISE_EN_PAGE_4 = 0x10,
  };
  explicit CComplementBlocDeriv(const WCHAR* pszNom) : CComplementBloc(pszNom) {}
  CComplementBlocDeriv* pclCommeBlocDeriv() override { return this; }
  // The printed block's complement of an element, null when it has none or another kind.
  static CComplementBlocDeriv* pclDe(CComplementBloc* pcl) { return pcl != nullptr ? pcl->pclCommeBlocDeriv() : nullptr; }

  int32_t m_nNumeroRupture = -1;
  int32_t m_nMotImprimeur = 0;
  uint32_t m_nDrapeauxMiseEnPage = 0;
};

// The complement of a pooled printed field. Given a pool, its memory is a slot of that pool,
// given back on the last release (a printed field's complement lives only until the field is
// emitted, so a heap round trip per field is saved).
class CComplementChampDeriv : public CComplementBloc {
 public:
  explicit CComplementChampDeriv(const WCHAR* pszNom, IReserveChampsPrn* pclReserve = nullptr)
      : CComplementBloc(pszNom), m_pclReserve(pclReserve) {}

  int32_t m_nMot = -1;

 protected:
  void Detruit() override;

 private:
  IReserveChampsPrn* m_pclReserve;
};
