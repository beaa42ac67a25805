// The records of the language type "pdfSignature": its definition, its creation method and its
// fourteen members (number, name key, value type, options, entries). Object members are read
// through the object getter slot and have no setter.
#include <iterator>

#include "host/descriptors/Descripteurs.h"
#include "host/stubs/StubsSignaturePDF.h"

namespace {

constexpr uint32_t HASH_SIGNATURE_PDF = 0xeb202690;
constexpr uint32_t ATTRIBUTS = 0x81;
constexpr uint32_t OPTIONS_VALEUR = 0x202;
constexpr uint32_t OPTIONS_OBJET = 0xe02;
constexpr uint32_t TYPES_METHODE[] = {0, 0};  // no result, no parameter

constexpr STMembreDesc MEMBRE(uint32_t nId, uint32_t nHashNom, uint32_t nType, PFN_LITMEMBRE pfnLit,
                              PFN_ECRITMEMBRE pfnEcrit) {
  return {nId, nHashNom, 0, 0, HASH_SIGNATURE_PDF, ATTRIBUTS, nType, pfnLit, nullptr, pfnEcrit, 0, OPTIONS_VALEUR};
}
constexpr STMembreDesc MEMBRE_OBJET(uint32_t nId, uint32_t nHashNom, uint32_t nType, PFN_LITMEMBRE pfnLit) {
  return {nId, nHashNom, 0, 0, HASH_SIGNATURE_PDF, ATTRIBUTS, nType, nullptr, pfnLit, nullptr, 0, OPTIONS_OBJET};
}

uint32_t nReserveSignaturePDF() { return 0; }

}  // namespace

STMembreDesc g_tabMembresSignaturePDF[SIGNATURE_PDF_NB_MEMBRES] = {
    MEMBRE_OBJET(281, 0x4892e623, 0x40085, VMPROP_GetCertificat),  // certificate ("Certificat" object)
    MEMBRE(282, 0x7c8a0bc2, 8, VMPROP_GetValeur2, VMPROP_SetValeur2),       // second word
    MEMBRE(283, 0x8d23b15e, 0x83, VMPROP_GetTexte, VMPROP_SetTexte),    // text
    MEMBRE(284, 0x936c2ab6, 8, VMPROP_GetValeur3, VMPROP_SetValeur3),       // third word
    MEMBRE(285, 0x674ad6e6, 8, VMPROP_GetValeur4, VMPROP_SetValeur4),       // fourth word
    MEMBRE(286, 0x0d535408, 0x1e, VMPROP_GetImage, VMPROP_SetImage),    // image
    MEMBRE_OBJET(287, 0x0ce03aa4, 0x5006f, VMPROP_GetObjet),  // frame object ("Cadre" object)
    MEMBRE(288, 0x0002b5fd, 12, VMPROP_GetCoordonnee1, VMPROP_SetCoordonnee1),      // coordinates 1 to 4
    MEMBRE(289, 0x0002b5fe, 12, VMPROP_GetCoordonnee2, VMPROP_SetCoordonnee2),
    MEMBRE(290, 0x7b9cf097, 12, VMPROP_GetCoordonnee3, VMPROP_SetCoordonnee3),
    MEMBRE(291, 0x47f16803, 12, VMPROP_GetCoordonnee4, VMPROP_SetCoordonnee4),
    MEMBRE(292, 0x8453470a, 8, VMPROP_GetValeur5, VMPROP_SetValeur5),  // fifth to seventh words
    MEMBRE(293, 0x6e792ceb, 8, VMPROP_GetValeur6, VMPROP_SetValeur6),
    MEMBRE(294, 0x345a63fa, 8, VMPROP_GetValeur7, VMPROP_SetValeur7),
};

STMethodeDesc g_stMethodeSignaturePDF = {VMTYPE_MethodeSignaturePDF, 0, 0, 0, TYPES_METHODE, 0x200};

STTypeDesc g_stTypeSignaturePDF = {
    280,
    0,
    0,
    "+:009:1:PRN:pdfSignature",
    HASH_SIGNATURE_PDF,
    ATTRIBUTS,
    2,
    VMTYPE_CopieSignaturePDF,
    VMTYPE_SetTypeSignaturePDF,
    {},
    &g_stMethodeSignaturePDF,
    1,
    {},
    SIGNATURE_PDF_NB_MEMBRES,
    g_tabMembresSignaturePDF,
    {},
    nReserveSignaturePDF,
    {},
    VMTYPE_OperationSignaturePDF,
    0,
};
