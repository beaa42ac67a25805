/*
 * Wraps the painter's surface creation in a counted work object and runs it through
 * CKLThreadCallback. The size is copied into the object, so nothing points back to the caller's
 * variables if its wait runs out.
 */
#include "foundation/host/ExecTreadUI.h"

#include "foundation/host/CKLThreadCallback.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/ISurfaceHote.h"

namespace {

// The painter call with everything it needs: the caller may have left when it runs.
class CAppelPeintre final : public CKLThreadCallback {
 public:
  CAppelPeintre(IMainPnt* pclPeintre, int nGenre, int32_t nLargeur, int32_t nHauteur)
      : m_pclPeintre(pclPeintre), m_nGenre(nGenre), m_anTaille{nLargeur, nHauteur} {
    // Keeps the painter alive until the work object dies, even if the caller releases its own
    // reference after a timeout.
    m_pclPeintre->AddRef();
  }

  // The surface made, handed over to the caller.
  ISurfaceHote* pclPrendResultat() {
    ISurfaceHote* pcl = m_pclResultat;
    // Ownership moves to the caller; the destructor then finds nothing to release.
    m_pclResultat = nullptr;
    return pcl;
  }

 protected:
  ~CAppelPeintre() override {
    // Frees a surface that was made but not taken; harmless after an earlier vAbandonne, which
    // leaves the pointer null.
    vAbandonne();
    m_pclPeintre->vLibere();
  }
  void vTravail() override { m_pclResultat = m_pclPeintre->hCreeSurface(m_anTaille, m_nGenre); }
  void vAbandonne() override {
    if (m_pclResultat != nullptr) m_pclResultat->vLibere();
    m_pclResultat = nullptr;
  }

 private:
  IMainPnt* m_pclPeintre;
  int m_nGenre;
  int32_t m_anTaille[2];
  ISurfaceHote* m_pclResultat = nullptr;
};

}  // namespace

BOOL ExecTreadUI_(ISurfaceHote** ppclResultat, IMainPnt* pclPeintre, int nGenre, int32_t* pnLargeur,
                  int32_t* pnHauteur, DWORD nDelaiMs) {
  if (ppclResultat == nullptr || pclPeintre == nullptr) return FALSE;
  auto* pclAppel = new CAppelPeintre(pclPeintre, nGenre, pnLargeur != nullptr ? *pnLargeur : 0,
                                     pnHauteur != nullptr ? *pnHauteur : 0);
  const BOOL bFait = pclAppel->bExecuteThreadUI(nDelaiMs);
  if (bFait) {
    if (*ppclResultat != nullptr) (*ppclResultat)->vLibere();
    *ppclResultat = pclAppel->pclPrendResultat();
  }
  pclAppel->Release();
  return bFait;
}
