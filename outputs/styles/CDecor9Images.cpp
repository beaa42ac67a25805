/*
 * Stores nine-part image decorations and lets a host edit them. The plain record and the
 * decoration flatten their slices, modes and part words into the same 16 words; the record wraps
 * them in a block, the decoration writes them bare after its version. The host works through a
 * view that changes the decoration's arrays directly and that the decoration destroys with itself.
 * The decoration also keeps a working copy of the slices, which must be refreshed after each
 * change to them.
 */
#include "outputs/styles/CDecor9Images.h"

#include <algorithm>

#include "foundation/buffers/CLecteurBloc.h"
#include "foundation/buffers/CZVBuffer.h"
#include "foundation/buffers/Octets.h"

namespace {

// 4 slices + 3 modes + 9 parts = 16. The offsets 4 and 7 in both helpers follow from this, and
// changing them would misread stored data.
constexpr int NB_MOTS = 16;  // slices, modes and part words, stored in this order

void VersMots(const int32_t* pnTranches, const int32_t* pnModes, const int32_t* pnParties, uint32_t* pn) {
  std::copy_n(pnTranches, 4, pn);
  std::copy_n(pnModes, 3, pn + 4);
  std::copy_n(pnParties, 9, pn + 7);
}

void DepuisMots(const uint32_t* pn, int32_t* pnTranches, int32_t* pnModes, int32_t* pnParties) {
  std::copy_n(pn, 4, pnTranches);
  std::copy_n(pn + 4, 3, pnModes);
  std::copy_n(pn + 7, 9, pnParties);
}

}  // namespace

// --- STParamDecor9Images ----------------------------------------------------------------------

void STParamDecor9Images::Init() {
  const int32_t anTranchesInit[4] = {30, 30, 20, 50};
  std::copy_n(anTranchesInit, 4, anTranches);
  std::fill_n(anModes, 3, 1);
  std::fill_n(anParties, 9, 1);
  nCouleur = 0xFF000000;
  // The negative index leaves both factor setters active.
  nIndice = -1;
  dFacteurX = dFacteurY = 1.0;
}

void STParamDecor9Images::Ecrit(CZVBuffer& clBuffer) const {
  uint32_t an[NB_MOTS];
  VersMots(anTranches, anModes, anParties, an);
  // The returned start position must go back to nFinEcritureBloc once the last word is written.
  const uint32_t nDebut = clBuffer.nDebutEcritureBloc();
  clBuffer.EcritU32(VERSION);
  for (const uint32_t n : an) clBuffer.EcritU32(n);
  clBuffer.nFinEcritureBloc(nDebut);
}

BOOL STParamDecor9Images::Lit(CZVBuffer& clBuffer) {
  CLecteurBloc clBloc(clBuffer);
  uint32_t nVersion = 0;
  uint32_t an[NB_MOTS];
  if (!clBloc.bLitU32(nVersion)) return 0;
  // Words gather in a local array first, so a short block cannot leave the record half filled. The
  // version is read but not compared.
  for (uint32_t& n : an) {
    if (!clBloc.bLitU32(n)) return 0;
  }
  DepuisMots(an, anTranches, anModes, anParties);
  return 1;
}

// Colour and index keep their values. The factors are copied whatever the index, unlike in the
// setters.
void STParamDecor9Images::Copie(const STParamDecor9Images* pstSource) {
  if (pstSource == nullptr) return;
  std::copy_n(pstSource->anTranches, 4, anTranches);
  std::copy_n(pstSource->anModes, 3, anModes);
  std::copy_n(pstSource->anParties, 9, anParties);
  dFacteurX = pstSource->dFacteurX;
  dFacteurY = pstSource->dFacteurY;
}

void STParamDecor9Images::vSetFacteurX(double d) {
  if (nIndice < 0) dFacteurX = d;
}

void STParamDecor9Images::vSetFacteurY(double d) {
  if (nIndice < 0) dFacteurY = d;
}

// --- the host's view --------------------------------------------------------------------------

namespace {

class CIDecor9Images final : public IDecor9Images {
 public:
  explicit CIDecor9Images(CDecor9Images& clDecor) : m_clDecor(clDecor) {}

  // Meant for the decoration's destructor: m_pclInterface is not reset, so a call from elsewhere
  // would leave it dangling.
  void vDetruit() override { delete this; }
  // The view has no count of its own; references taken on it hold the decoration.
  uint32_t AddRef() override { return m_clDecor.AddRef(); }
  uint32_t Release() override { return m_clDecor.Release(); }
  CDecor9Images* pGetDecor() override { return &m_clDecor; }
  // The second and third arguments cross over: (5, -3, 7, 9) is stored as {5, 7, 0, 9}.
  void vSetMarges(int a, int b, int c, int d) override {
    int32_t* pn = m_clDecor.m_anTranches;
    pn[0] = std::max(a, 0);
    pn[2] = std::max(b, 0);
    pn[1] = std::max(c, 0);
    pn[3] = std::max(d, 0);
    m_clDecor.vRafraichitTranches();
  }
  void vGetMarges(int* pa, int* pb, int* pc, int* pd) override {
    const int32_t* pn = m_clDecor.m_anTranches;
    *pa = pn[0];
    *pb = pn[2];
    *pc = pn[1];
    *pd = pn[3];
  }
  void vSetModeA(int n) override { m_clDecor.m_anModes[0] = n; }
  void vSetModeB(int n) override { m_clDecor.m_anModes[1] = n; }
  void vSetModeC(int n) override { m_clDecor.m_anModes[2] = n; }
  int nGetModeA() override { return m_clDecor.m_anModes[0]; }
  int nGetModeB() override { return m_clDecor.m_anModes[1]; }
  int nGetModeC() override { return m_clDecor.m_anModes[2]; }
  void vSetParametres(const int anParties[9]) override { std::copy_n(anParties, 9, m_clDecor.m_anParties); }
  void vGetParametres(int anParties[9]) override { std::copy_n(m_clDecor.m_anParties, 9, anParties); }

 private:
  CDecor9Images& m_clDecor;
};

}  // namespace

// --- CDecor9Images ----------------------------------------------------------------------------

CDecor9Images::CDecor9Images() {
  CZVUnknown::AddRef();
  m_clStyle.vSetMode(1);
}

CDecor9Images::~CDecor9Images() {
  if (m_pclInterface) m_pclInterface->vDetruit();
  if (m_pclObjet2) m_pclObjet2->Release();
  if (m_pclObjet1) m_pclObjet1->Release();
}

// Adds no reference, and repeated calls return the same view.
IDecor9Images* CDecor9Images::pclGetInterface() {
  if (m_pclInterface == nullptr) m_pclInterface = new CIDecor9Images(*this);
  return m_pclInterface;
}

void CDecor9Images::vRafraichitTranches() { std::copy_n(m_anTranches, 4, m_anTranchesTravail); }

void CDecor9Images::Ecrit(CZVBuffer& clBuffer) const {
  uint32_t an[NB_MOTS];
  VersMots(m_anTranches, m_anModes, m_anParties, an);
  clBuffer.EcritU32(VERSION);
  for (const uint32_t n : an) clBuffer.EcritU32(n);
}

BOOL CDecor9Images::Lit(CZVBuffer& clBuffer) {
  // 4 * 17 = 68 bytes, the version and 16 words, are read in one go, so a failed read changes no
  // field.
  uint8_t ab[4 * (NB_MOTS + 1)];
  if (!clBuffer.Lit(ab, sizeof(ab))) return 0;
  uint32_t an[NB_MOTS];
  // the version word is passed over unread
  for (int i = 0; i < NB_MOTS; ++i) an[i] = octets::nLitU32(ab + 4 * (i + 1));
  DepuisMots(an, m_anTranches, m_anModes, m_anParties);
  // Without this the working slices would still hold the values from before the read.
  vRafraichitTranches();
  m_bValide = 1;
  m_nResolution = RESOLUTION;
  return 1;
}
