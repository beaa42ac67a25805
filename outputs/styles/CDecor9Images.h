// A nine-part image decoration: four slice sizes cut a picture into corners, edges and centre,
// with three mode words and one word per part. Chart fields carry it; the host handles it through
// IDecor9Images. Its parameters also exist as the plain record STParamDecor9Images.
#pragma once
#include <cstdint>

#include "foundation/objects/CZVUnknown.h"
#include "outputs/styles/CStyleImage.h"

class CZVBuffer;
class CDecor9Images;

// The 88-byte record of report elements. Stored as one block: version 1, slices 1 to 4, modes A
// to C and the nine part words; the colour, the index and the two factors are not stored.
struct STParamDecor9Images {
  static constexpr uint32_t VERSION = 1;

  int32_t anTranches[4];
  int32_t anModes[3];
  int32_t anParties[9];
  COLORREF nCouleur;
  int32_t nIndice;
  double dFacteurX;
  double dFacteurY;

  void Init();
  void Ecrit(CZVBuffer& clBuffer) const;
  // 0, with the record unchanged, when no whole record stands in a block at the cursor.
  BOOL Lit(CZVBuffer& clBuffer);
  // Slices, modes, part words and both factors; nothing for null.
  void Copie(const STParamDecor9Images* pstSource);
  // Only while the index is negative.
  void vSetFacteurX(double d);
  void vSetFacteurY(double d);
};
static_assert(sizeof(STParamDecor9Images) == 88, "the record of report elements");

// What the host reaches of a decoration.
class IDecor9Images {
 public:
  virtual void vDetruit() = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual CDecor9Images* pGetDecor() = 0;
  // Slices 1, 3, 2, 4 in that order; a negative value becomes 0.
  virtual void vSetMarges(int a, int b, int c, int d) = 0;
  virtual void vGetMarges(int* pa, int* pb, int* pc, int* pd) = 0;
  virtual void vSetModeA(int n) = 0;
  virtual void vSetModeB(int n) = 0;
  virtual void vSetModeC(int n) = 0;
  virtual int nGetModeA() = 0;
  virtual int nGetModeB() = 0;
  virtual int nGetModeC() = 0;
  virtual void vSetParametres(const int anParties[9]) = 0;
  virtual void vGetParametres(int anParties[9]) = 0;
  virtual ~IDecor9Images() = default;
};

class CDecor9Images : public CZVUnknown {
 public:
  static constexpr uint32_t VERSION = 701;
  static constexpr int RESOLUTION = 96;

  CDecor9Images();  // one reference for the creator
  CDecor9Images(const CDecor9Images&) = delete;
  CDecor9Images& operator=(const CDecor9Images&) = delete;
  ~CDecor9Images() override;

  // The version word 701 and 16 words: slices, modes, part words.
  void Ecrit(CZVBuffer& clBuffer) const;
  // 0, with the decoration unchanged, when the buffer holds no whole record at the cursor.
  BOOL Lit(CZVBuffer& clBuffer);
  // The host's view of the decoration, made on first demand and kept.
  IDecor9Images* pclGetInterface();

  void vRafraichitTranches();
  const int32_t* pGetTranchesTravail() const { return m_anTranchesTravail; }
  CStyleImage& GetStyle() { return m_clStyle; }

  int32_t m_anTranches[4] = {30, 30, 20, 50};
  int32_t m_anModes[3] = {1, 1, 1};
  int32_t m_anParties[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

 private:
  IDecor9Images* m_pclInterface = nullptr;
  CZVUnknown* m_pclObjet1 = nullptr;
  CZVUnknown* m_pclObjet2 = nullptr;
  CStyleImageLocal m_clStyle;
  int32_t m_anTranchesTravail[4] = {30, 30, 20, 50};
  BOOL m_bValide = 1;
  int32_t m_nResolution = RESOLUTION;
};
