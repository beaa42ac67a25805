// The report module's descriptor (module 21). Its function, constant and property rows and its
// names block come with the report functions; what stands here is what the host needs to walk
// the chain: identity, host type references and the per-kind type lists.
#include <iterator>

#include "host/descriptors/Descripteurs.h"

namespace {

constexpr uint32_t NB_GENRES = 26;
constexpr uint32_t TYPES_VIDE[] = {0};
constexpr uint32_t TYPES_RENDEZVOUS[] = {0x5006f, 0};  // an object of the fifth host type
constexpr uint32_t TYPES_CELLULE[] = {0x6006f, 0};     // an object of the sixth

constexpr const uint32_t* TYPES_GENRE[NB_GENRES] = {
    TYPES_VIDE, TYPES_VIDE,       TYPES_VIDE,       TYPES_VIDE, TYPES_VIDE,    TYPES_VIDE, TYPES_VIDE,
    TYPES_VIDE, TYPES_VIDE,       TYPES_VIDE,       TYPES_VIDE, TYPES_VIDE,    TYPES_VIDE, TYPES_VIDE,
    TYPES_VIDE, TYPES_VIDE,       TYPES_VIDE,       TYPES_RENDEZVOUS,          TYPES_RENDEZVOUS,
    TYPES_VIDE, TYPES_VIDE,       TYPES_VIDE,       TYPES_VIDE, TYPES_VIDE,    TYPES_CELLULE, TYPES_VIDE,
};

constexpr const char* TYPES_EXTERNES[] = {"+:070:12:MODEL:Document", "+:000:0:VM:Cadre",
                                          "+:061:0:PNT:Image",        "+:008:2:STD:Certificat",
                                          "+:070:0:MODEL:RendezVous", "+:046:3:XLS:xlsCellule"};
constexpr const WCHAR* TEXTES_VIDES[DESCRIPTEUR_NB_TEXTES] = {u"", u"", u""};
constexpr uint8_t NOMS_VIDE[] = {NOM_FIN};

}  // namespace

const STDescripteurComposante g_stDescripteurEtat = {
    sizeof(STDescripteurComposante),
    nullptr,
    TEXTES_VIDES,
    TEXTES_VIDES,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    TYPES_GENRE,
    TYPES_EXTERNES,
    nullptr,
    NOMS_VIDE,
    0,
    COMPO_pclCreeComposanteEtat,
    21,
    2,
    425,
    1,
    0,  // functions, constants, reserved table and properties: with the report functions
    0,
    0,
    0,
    NB_GENRES,
    std::size(TYPES_GENRE),
    std::size(TYPES_EXTERNES),
    0,
    std::size(NOMS_VIDE),
    0,
};
