// The device description of an output held for a scope: one reference taken from
// COutput::pGetInfoDC, given back at the end.
#pragma once
#include "outputs/base/COutput.h"
#include "outputs/devices/IInfoDC.h"

class CInfoDCTenue {
 public:
  explicit CInfoDCTenue(COutput& clSortie) : m_pcl(clSortie.pGetInfoDC()) {}
  ~CInfoDCTenue() {
    if (m_pcl) m_pcl->vRelease();
  }
  CInfoDCTenue(const CInfoDCTenue&) = delete;
  CInfoDCTenue& operator=(const CInfoDCTenue&) = delete;

  IInfoDC* get() const { return m_pcl; }
  IInfoDC* operator->() const { return m_pcl; }
  explicit operator bool() const { return m_pcl != nullptr; }

 private:
  IInfoDC* m_pcl;
};
