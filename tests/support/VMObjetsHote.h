// A call of the stand-in host whose VM knows the host's object types ("Certificat", "Trait",
// "Coin") and makes their objects, with the host record (word 2 the VM) that creations, copies
// and property reads are given.
#pragma once
#include "foundation/host/HostServices.h"
#include "platform/vm/lib/CVMTypes.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/objects/CObjetsHote.h"
#include "tests/support/HostFixture.h"

namespace kltest {

struct CVMObjetsHote {
  CVMObjetsHote() {
    pclTypeCertificat = clTypes.pclAjouteType(u"+:008:2:STD:Certificat");
    clTypes.pclAjouteType(u"+:061:5:PNT:Trait");
    clTypes.pclAjouteType(u"+:061:6:PNT:Coin");
    clAppel.SetTypes(&clTypes);
    g_pclTypeCertificat = pclTypeCertificat;
  }
  ~CVMObjetsHote() { g_pclTypeCertificat = nullptr; }

  klvm::CVMTypes clTypes;
  CTypeVM* pclTypeCertificat = nullptr;
  klvm::CAppelVM clAppel{InstalleServicesHote(), 1, {}};
  STContextePropriete stContexte{0, 0, &clAppel};
};

}  // namespace kltest
