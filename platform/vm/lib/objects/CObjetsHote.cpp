/*
 * Matches a type's full name exactly and builds the object around that type pointer, which the
 * object later compares when asked for its value.
 */
#include "platform/vm/lib/objects/CObjetsHote.h"

#include "platform/vm/lib/CVMTypes.h"

namespace klvm {

IObjetComposante* pclCreeObjetDeType(CTypeVM* pclType) {
  if (pclType == nullptr) return nullptr;
  const std::u16string& sNom = pclType->sGetNom();
  if (sNom == u"+:008:2:STD:Certificat") return new CCertificatHote(pclType);
  if (sNom == u"+:061:5:PNT:Trait") return new CTraitHote(pclType);
  if (sNom == u"+:061:6:PNT:Coin") return new CCoinHote(pclType);
  return nullptr;
}

}  // namespace klvm
