/*
 * Keeps an RTF text in step with an optional host object, and drops the prepared rendering when
 * the text is set or taken back. SetTexte sends the text to the object and stores it; GetTexte
 * fetches the object's text first. pclGetObjetRTF creates the object on demand under a gateway
 * hold that the destructor gives back. LitFlux and EcritFlux use only their arguments.
 */
#include "report/model/rtf/CContenuRTF.h"

#include <cstring>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/host/HostServices.h"
#include "foundation/host/OBJGATE.h"
#include "foundation/text/STR.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IObjGate.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImpressionEtat.h"

namespace {

bool bHoteAvecObjetsRTF() { return g_nTypeHote != HOTE_SANS_PASSERELLE; }

uint32_t nLitU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

CContenuRTF::~CContenuRTF() {
  if (m_pclObjetRTF != nullptr) {
    m_pclObjetRTF->Release();
    m_pclObjetRTF = nullptr;
    // The hold is given back after the object is released. The run is found through the owner,
    // which must therefore still exist at this point.
    if (IImpressionEtat* pclRun = __pclImpressionComposante()) pclRun->LibereObjGate();
  }
  LibereRendu();
}

IImpressionEtat* CContenuRTF::__pclImpressionComposante() const {
  if (m_pclProprietaire == nullptr) return nullptr;
  CEtatExe* pclEtat = m_pclProprietaire->pclGetEtat();
  IImpressionEtat* pclRun = pclEtat != nullptr ? pclEtat->pclImpression : nullptr;
  return pclRun != nullptr && pclRun->bAComposante() ? pclRun : nullptr;
}

void CContenuRTF::AdopteRendu(IAddRefRelease* pclRendu) {
  if (m_pclRendu == pclRendu) {
    // the caller's reference is taken over: one is enough
    if (pclRendu != nullptr) pclRendu->Release();
    return;
  }
  if (m_pclRendu != nullptr) m_pclRendu->Release();
  m_pclRendu = pclRendu;
}

void CContenuRTF::SetTexte(const CXYString<char>& sTexte) {
  if (bHoteAvecObjetsRTF() && m_pclObjetRTF != nullptr && g_pclObjGate != nullptr) {
    g_pclObjGate->bSetProprieteOctets(m_pclObjetRTF->nGetIdentifiant(), PROPRIETE_TEXTE, sTexte.pGetBuffer(),
                                      sTexte.nGetOctets());
  }
  m_sTexte = sTexte;
  LibereRendu();
}

const CXYString<char>& CContenuRTF::GetTexte() {
  if (bHoteAvecObjetsRTF() && m_pclObjetRTF != nullptr && g_pclObjGate != nullptr) {
    CXYString<char> sHote;
    if (g_pclObjGate->bGetProprieteOctets(m_pclObjetRTF->nGetIdentifiant(), PROPRIETE_TEXTE, &sHote)) {
      // the object holds the same text already: only the field's copy changes
      m_sTexte = sHote;
      LibereRendu();
    }
  }
  return m_sTexte;
}

IObjetPasserelle* CContenuRTF::pclGetObjetRTF() {
  if (!bHoteAvecObjetsRTF()) return nullptr;
  if (m_pclObjetRTF != nullptr) {
    m_pclObjetRTF->AddRef();
    return m_pclObjetRTF;
  }
  IImpressionEtat* pclRun = __pclImpressionComposante();
  if (pclRun == nullptr) return nullptr;
  // The hold is taken before the gateway is used, and given back at once if no object is made.
  pclRun->AcquiertObjGate();
  // m_pclObjetRTF is still null, so this reads the stored text without asking the host.
  const CXYString<char> sTexte = GetTexte();
  IObjetPasserelle* pclObjet = g_pclObjGate != nullptr ? g_pclObjGate->pclCreeObjet(IObjGate::OBJET_RTF) : nullptr;
  if (pclObjet == nullptr) {
    pclRun->LibereObjGate();
    return nullptr;
  }
  m_pclObjetRTF = pclObjet;
  const uintptr_t nId = pclObjet->nGetIdentifiant();
  g_pclObjGate->bSetProprieteEntier(nId, PROPRIETE_42, 1);
  g_pclObjGate->bSetProprieteOctets(nId, PROPRIETE_TEXTE, sTexte.pGetBuffer(), sTexte.nGetOctets());
  // The member keeps the creation reference; this second one is for the caller.
  m_pclObjetRTF->AddRef();
  return m_pclObjetRTF;
}

BOOL CContenuRTF::LitFlux(CZVBuffer& clBuffer, CXYString<char>& sTexte) {
  if (clBuffer.bDecodeEnAttente() && !clBuffer.Decode()) return FALSE;
  clBuffer.SeekLecture(0, 0);
  const uint32_t nTaille = clBuffer.nGetTaille();
  if (nTaille == 0) {
    sTexte.Vide();
    return TRUE;
  }
  const uint8_t* p = clBuffer.pGetDonnees();
  // first the chunks are checked against the data and their bytes counted
  uint64_t nTotal = 0;
  uint32_t nPos = 0;
  for (;;) {
    // nPos never passes nTaille, so these unsigned subtractions cannot wrap.
    if (nTaille - nPos < 4) return FALSE;
    const uint32_t n = nLitU32(p + nPos);
    nPos += 4;
    // Tested before the length check, which the end mark would fail. Counts above 255 are accepted
    // when reading.
    if (n == FIN_FLUX) break;
    if (n > nTaille - nPos) return FALSE;
    nTotal += n;
    nPos += n;
  }
  const uint32_t nFin = nPos;
  if (nTotal >= XYSTRING_LONGUEUR_MAX) return FALSE;
  CXYString<char> sLu;
  if (nTotal > 0) {
    // One byte more than the text, for the closing zero.
    if (sLu.nSetTaille(uint32_t(nTotal) + 1, 0) != 0) return FALSE;
    char* pSortie = sLu.pGetBuffer();
    uint32_t nCopie = 0;
    for (nPos = 0;;) {
      // The first pass proved every count and the end mark, so this one copies without checking
      // again.
      const uint32_t n = nLitU32(p + nPos);
      nPos += 4;
      if (n == FIN_FLUX) break;
      std::memcpy(pSortie + nCopie, p + nPos, n);
      nCopie += n;
      nPos += n;
    }
    pSortie[nCopie] = 0;
    STR_TronqueOctets(sLu, int(nCopie));
  }
  sTexte = sLu;
  clBuffer.SeekLecture(int(nFin), 0);
  return TRUE;
}

void CContenuRTF::EcritFlux(CZVBuffer& clBuffer, const CXYString<char>& sTexte) {
  clBuffer.SetTaille(0);
  clBuffer.Seek(0, 0);
  const char* p = sTexte.pGetBuffer();
  uint32_t nReste = sTexte.nGetOctets();
  // The body runs once even for an empty text, which writes a count of 0. A text of 600 bytes
  // gives chunks of 255, 255 and 90.
  do {
    const uint32_t n = nReste > TAILLE_MORCEAU ? TAILLE_MORCEAU : nReste;
    clBuffer.EcritU32(n);
    if (n > 0) clBuffer.Ecrit(p, n);
    p += n;
    nReste -= n;
  } while (nReste > 0);
  clBuffer.EcritU32(FIN_FLUX);
}
