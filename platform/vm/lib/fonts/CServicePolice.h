// The host's font service on fontconfig. A test font realises a LOGFONTW as the system would
// draw it: the best match for its face, weight and slant among the installed fonts. The face it
// reports is the requested one when the match is that face or a font that fontconfig binds to it
// as a metric-compatible twin (Liberation Sans for Arial), and the matched font's family else.
#pragma once
#include <string>

#include "platform/vm/api/IServicePolice.h"

namespace klvm {

class CServicePolice final : public IServicePolice {
 public:
  IPoliceTest* pclCreePoliceTest() override;
  virtual ~CServicePolice() = default;
};

// The face fontconfig realises for a family, weight (LOGFONTW scale, 0 any) and italic flag.
std::u16string POLICE_FaceRealisee(const std::u16string& sFamille, int nPoids, bool bItalique);

}  // namespace klvm
