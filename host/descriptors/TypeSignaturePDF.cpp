// The records of the language type "pdfSignature": its definition, its creation method and its
// fourteen members (number, name key, value type, options). Object members are read through the
// object getter slot and have no setter.
#include <iterator>

#include "host/descriptors/Descripteurs.h"

namespace {

constexpr uint32_t HASH_SIGNATURE_PDF = 0xeb202690;
constexpr uint32_t ATTRIBUTS = 0x81;
constexpr uint32_t OPTIONS_VALEUR = 0x202;
constexpr uint32_t OPTIONS_OBJET = 0xe02;
constexpr uint32_t TYPES_METHODE[] = {0, 0};  // no result, no parameter

constexpr STMembreDesc MEMBRE(uint32_t nId, uint32_t nHashNom, uint32_t nType, bool bObjet) {
  return {nId, nHashNom, 0, 0, HASH_SIGNATURE_PDF, ATTRIBUTS, nType, nullptr, nullptr, nullptr, 0,
          bObjet ? OPTIONS_OBJET : OPTIONS_VALEUR};
}

uint32_t nReserveSignaturePDF() { return 0; }

}  // namespace

STMembreDesc g_tabMembresSignaturePDF[SIGNATURE_PDF_NB_MEMBRES] = {
    MEMBRE(281, 0x4892e623, 0x40085, true),  // certificate ("Certificat" object)
    MEMBRE(282, 0x7c8a0bc2, 8, false),       // second word
    MEMBRE(283, 0x8d23b15e, 0x83, false),    // text
    MEMBRE(284, 0x936c2ab6, 8, false),       // third word
    MEMBRE(285, 0x674ad6e6, 8, false),       // fourth word
    MEMBRE(286, 0x0d535408, 0x1e, false),    // image
    MEMBRE(287, 0x0ce03aa4, 0x5006f, true),  // frame object ("Cadre" object)
    MEMBRE(288, 0x0002b5fd, 12, false),      // coordinates 1 to 4
    MEMBRE(289, 0x0002b5fe, 12, false),
    MEMBRE(290, 0x7b9cf097, 12, false),
    MEMBRE(291, 0x47f16803, 12, false),
    MEMBRE(292, 0x8453470a, 8, false),  // fifth to seventh words
    MEMBRE(293, 0x6e792ceb, 8, false),
    MEMBRE(294, 0x345a63fa, 8, false),
};

STMethodeDesc g_stMethodeSignaturePDF = {nullptr, 0, 0, 0, TYPES_METHODE, 0x200};

STTypeDesc g_stTypeSignaturePDF = {
    280,
    0,
    0,
    "+:009:1:PRN:pdfSignature",
    HASH_SIGNATURE_PDF,
    ATTRIBUTS,
    2,
    nullptr,
    nullptr,
    {},
    &g_stMethodeSignaturePDF,
    1,
    {},
    SIGNATURE_PDF_NB_MEMBRES,
    g_tabMembresSignaturePDF,
    {},
    nReserveSignaturePDF,
    {},
    nullptr,
    0,
};
