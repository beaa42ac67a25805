// The options object of a page object: the record the exports fill before the document opens.
#pragma once
#include "platform/vm/api/IPageHTML.h"
#include "platform/vm/lib/painter/CCompteHote.h"

namespace klvm {

class COptionsPageHTML final : public CCompteHote<IOptionsPageHTML> {
 public:
  // The record's version: every word the exports may fill is known.
  static constexpr int VERSION = 27;

  COptionsPageHTML();
  COptionsPageHTML(const COptionsPageHTML&) = delete;
  COptionsPageHTML& operator=(const COptionsPageHTML&) = delete;

  int nGetVersion() override { return VERSION; }
  STOptionsPageHTML* pGetOptions() override { return &m_st; }
  int nReserve4() override { return 0; }
  int nReserve5() override { return 0; }
  int nReserve6() override { return 0; }
  IPagePdf* pGetPagePdf() override { return nullptr; }

  const STOptionsPageHTML& GetOptions() const { return m_st; }

 private:
  ~COptionsPageHTML() override = default;

  STOptionsPageHTML m_st{};
};

}  // namespace klvm
