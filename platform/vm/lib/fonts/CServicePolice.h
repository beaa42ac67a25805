// The host's font service on fontconfig. A test font realises a LOGFONTW as the system would
// draw it: the best match for its face, weight and slant among the installed fonts. The face it
// reports is the requested one when the match is that face or a font that fontconfig binds to it
// as a metric-compatible twin (Liberation Sans for Arial), and the matched font's family else.
#pragma once
#include <fontconfig/fontconfig.h>

#include <string>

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

  // The face realised for a family, a weight (LOGFONTW scale, 0 for any) and the italic flag,
  // under a configuration (null: the process's current one); empty when nothing matches.
  static std::u16string sFaceRealisee(FcConfig* pConfig, const std::u16string& sFamille, int nPoids, bool bItalique);

 private:
  FcConfig* m_pConfig;
};

}  // namespace klvm
