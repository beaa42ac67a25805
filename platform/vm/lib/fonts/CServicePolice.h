// The host's font service on fontconfig. A test font realises a LOGFONTW as the system would
// draw it: the best match for its face, weight and slant among the installed fonts. The face it
// reports is the requested one when the match is that face or a font that fontconfig binds to it
// as a metric-compatible twin (Liberation Sans for Arial), and the matched font's family else.
#pragma once
#include <fontconfig/fontconfig.h>

#include "platform/vm/api/IServicePolice.h"

namespace klvm {

class CServicePolice final : public IServicePolice {
 public:
  // The service's own fontconfig configuration, shared with the fonts it makes.
  CServicePolice();
  CServicePolice(const CServicePolice&) = delete;
  CServicePolice& operator=(const CServicePolice&) = delete;
  virtual ~CServicePolice();

  IPoliceTest* pclCreePoliceTest() override;

 private:
  FcConfig* m_pConfig;
};

}  // namespace klvm
