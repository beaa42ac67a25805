// The display style of an image: source kind, display mode, sizes, alignment, position,
// transparent colour, scales and offsets. Embedded in every loaded image, in nine-part
// decorations and in the report model's image and chart fields, which store it.
//
// Stored form: a version word (12), then the fields from the source word to value F (84 bytes).
// Older records are shorter: no version word and 40 bytes of fields (below 10, read as version 9),
// 44 bytes for version 10, 68 for version 11.
#pragma once
#include <cstdint>

#include "foundation/objects/CZVUnknown.h"
#include "platform/vm/api/IStyleImage.h"

class CZVBuffer;

class CStyleImage : public IStyleImage {
 public:
  static constexpr uint32_t VERSION = 12;
  static constexpr uint32_t TAILLE_MAX = 65535;
  static constexpr uint32_t MODE_MAX = 6;
  static constexpr COLORREF COULEUR_DEFAUT = 0xFF00FF;

  CStyleImage() = default;
  CStyleImage& operator=(const CStyleImage&) = delete;
  virtual ~CStyleImage();

  void vReserve0() override {}
  void vAjouteReference() override {}
  int nLibereParam() override { return nRelease(); }
  void vReserve3() override {}
  void vSetSource(uint32_t nSource) override { m_nSource = nSource; }
  uint32_t nGetSource() const override { return m_nSource; }
  void vSetMode(uint32_t nMode) override;
  uint32_t nGetMode() const override { return m_nMode; }
  void vSetTaille(int nTaille, int nTaille2) override;
  int nGetTaille() const override { return static_cast<int>(m_nTaille); }
  int nGetTaille2() const override { return static_cast<int>(m_nTaille2); }
  int nGetAlignement() const override { return m_nAlignement; }
  void vSetAlignement(int n) override { m_nAlignement = n; }
  int nDecrementeCompteur(int n) override;
  int nGetCompteur() const override { return m_nCompteur; }
  void vSetOption(int n) override { m_nOption = n; }
  int nGetOption() const override { return m_nOption; }
  void vSetPosition(const POINT& pt) override { m_ptPosition = pt; }
  void vGetPosition(POINT* ppt) const override { *ppt = m_ptPosition; }
  void vSetValeurA(int n) override { m_nValeurA = n; }
  void vSetValeurB(int n) override { m_nValeurB = n; }
  int nGetValeurA() const override { return m_nValeurA; }
  int nGetValeurB() const override { return m_nValeurB; }
  int nGetTypeSource() const override;
  // 0xFF000000, 0xFFFFFFFF and 0xFBADC0DE are markers, not colours: they leave it unchanged.
  void vSetCouleur(COLORREF nCouleur) override;
  void vGetCouleur(COLORREF* pnCouleur) const override { *pnCouleur = m_nCouleur; }
  void vSetEchelle(double dX, double dY) override;
  void vSetDecalage(int nX, int nY) override { m_ptDecalage = POINT{nX, nY}; }
  int nGetValeurC() const override { return m_nValeurC; }
  void vSetValeurC(int n) override { m_nValeurC = n; }
  int nGetValeurD() const override { return m_nValeurD; }
  void vSetValeurD(int n) override { m_nValeurD = n; }
  int nGetValeurE() const override { return m_nValeurE; }
  void vSetValeurE(int n) override { m_nValeurE = n; }
  int nGetValeurF() const override { return m_nValeurF; }
  void vSetValeurF(int n) override { m_nValeurF = n; }
  void vGetEchelle(double* pdX, double* pdY) const override;
  int nGetValeurG() const override { return m_nValeurG; }
  void vSetValeurG(int n) override { m_nValeurG = n; }
  int nGetDecalageX() const override { return m_ptDecalage.x; }
  int nGetDecalageY() const override { return m_ptDecalage.y; }
  int nRelease() override { return 0; }

  // The stored fields and the counter; the attachment when both styles hold one by index.
  void Copie(const CStyleImage& clSource);
  // Only the stored fields.
  void Affecte(const CStyleImage& clSource);
  // 0 (and the style unchanged) when the buffer holds no whole record at the cursor.
  BOOL Lit(CZVBuffer& clBuffer);
  void Ecrit(CZVBuffer& clBuffer) const;

  BOOL bEstMisEchelle() const { return m_bEchelle; }
  // The object a style holds while its attachment index is negative (one reference).
  void SetObjetAttache(CZVUnknown* pclObjet);
  CZVUnknown* pGetObjetAttache() const { return m_pclObjetAttache; }

 protected:
  // Copy of another style: every field but the position, which becomes (0, 0); the attachment
  // follows the source's when its index is negative.
  CStyleImage(const CStyleImage& clSource);

 private:
  // The stored fields, little-endian in this order.
  void __EcritChamps(uint8_t* p) const;
  void __LitChamps(const uint8_t* p, uint32_t nOctets);

  uint32_t m_nSource = 1;
  uint32_t m_nMode = 2;
  uint32_t m_nTaille = 1;
  uint32_t m_nTaille2 = 1;
  int32_t m_nAlignement = 0;
  int32_t m_nOption = 0;
  POINT m_ptPosition{0, 0};
  int32_t m_nValeurA = 0;
  int32_t m_nValeurB = 0;
  COLORREF m_nCouleur = COULEUR_DEFAUT;
  double m_dEchelleX = 1.0;
  double m_dEchelleY = 1.0;
  POINT m_ptDecalage{0, 0};
  int32_t m_nValeurC = 10;
  int32_t m_nValeurD = 1;
  int32_t m_nValeurE = 0;
  int32_t m_nValeurF = 0;
  int32_t m_nCompteur = 0;
  BOOL m_bEchelle = 0;
  int32_t m_nValeurG = 0;
  int32_t m_nMot = 0;
  int32_t m_nIndiceAttache = -2;
  CZVUnknown* m_pclObjetAttache = nullptr;
  uint8_t m_nOctet = 0xFF;
};

// The plain embedded style.
class CStyleImageLocal : public CStyleImage {
 public:
  CStyleImageLocal() = default;
  CStyleImageLocal(const CStyleImage& clSource) : CStyleImage(clSource) {}  // NOLINT: copies convert
  CStyleImageLocal(const CStyleImageLocal& clSource) : CStyleImage(clSource) {}
};

// A counted style: one reference at construction, freed at the last release.
class CStyleImageNew : public CStyleImage, public CZVUnknown {
 public:
  CStyleImageNew() { CZVUnknown::AddRef(); }
  explicit CStyleImageNew(const CStyleImage& clSource) : CStyleImage(clSource) { CZVUnknown::AddRef(); }

  void vAjouteReference() override { CZVUnknown::AddRef(); }
  int nRelease() override { return static_cast<int>(CZVUnknown::Release()); }
};
