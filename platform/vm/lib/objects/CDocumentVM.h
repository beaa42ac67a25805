// A word-processing document of the host's document module, as the report functions that print
// documents receive it: the language object holds a main document and possibly another part;
// each document's layout may lag behind its text until it is laid out again.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/vm/api/IDocumentHote.h"

namespace klvm {

class CDocumentVM final : public IObjetDocumentHote, public IDocumentHote, public IContenuDocumentHote {
 public:
  // nEtatMiseEnPage: how far the layout lags (above 1: it must be laid out again).
  explicit CDocumentVM(int nEtatMiseEnPage = 0) : m_nEtatMiseEnPage(nEtatMiseEnPage) {}
  CDocumentVM(const CDocumentVM&) = delete;
  CDocumentVM& operator=(const CDocumentVM&) = delete;

  // The other part the language object hands over (not owned); none by default.
  void SetAutrePartie(CDocumentVM* pclAutre) { m_pclAutre = pclAutre; }
  int nGetMisesEnPage() const { return m_nMisesEnPage; }
  // The holds taken beyond the owner's.
  uint32_t nGetCompte() const { return m_nCompte.load(); }

  // --- counting: the owner keeps the document alive; the count shows the holds taken
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override { return --m_nCompte; }
  // --- IObjetDocumentHote
  IDocumentHote* pclGetDocument() override {
    AddRef();
    return this;
  }
  IDocumentHote* pclGetDocumentAutre() override { return m_pclAutre != nullptr ? m_pclAutre->pclGetDocument() : nullptr; }
  // --- IDocumentHote
  IContenuDocumentHote* pclGetContenu() override {
    AddRef();
    return this;
  }
  // --- IContenuDocumentHote
  int nGetEtatMiseEnPage() override { return m_nEtatMiseEnPage; }
  void MetEnPage() override {
    ++m_nMisesEnPage;
    m_nEtatMiseEnPage = 0;
  }

 private:
  int m_nEtatMiseEnPage;
  int m_nMisesEnPage = 0;
  CDocumentVM* m_pclAutre = nullptr;
  std::atomic<uint32_t> m_nCompte{0};
};

}  // namespace klvm
