// What the outputs, their drawing surfaces and their fonts read of the print job that owns them,
// beyond what the printer settings read: the end of a page, the job's host execution object and
// its call-context value, whether a report is being laid out, the layout engine's page entries,
// and the job's list of device descriptions per page. The print job implements it.
#pragma once
#include <cstdint>

#include "outputs/settings/IPrintJobAccess.h"

class IInfoDC;
class IVM;

class IOutputJob : public IPrintJobAccess {
 public:
  // Destination code whose device keeps margins and non-printable offsets of 10 units while a
  // report is laid out.
  static constexpr int DESTINATION_MARGES_DEVICE = 11;

  // Marks the job's current page, when there is one, as ended.
  virtual void SetPageTerminee() = 0;
  // The host's execution object with a hold taken (given back with IVM::nLibere), or null.
  virtual IVM* pGetObjetVM() = 0;
  // The call-context value that host loads are made with; 0 without an execution object.
  virtual uintptr_t nGetValeurContexte() = 0;
  // Whether the job is laying out a report (its layout engine is active).
  virtual BOOL bMoteurActif() = 0;
  // The layout engine's page entry at the index, 0 past its end.
  virtual uintptr_t nGetEntreePage(int nIndice) = 0;
  // Keeps a copy of the device description for the page (IInfoDC::pDuplique).
  virtual void SetInfoDC(int nPage, IInfoDC* pclInfo) = 0;

 protected:
  ~IOutputJob() = default;
};
