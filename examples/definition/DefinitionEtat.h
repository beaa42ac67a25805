// Writes compiled report definitions from a readable description: the report, block, element
// and field records of any version from 58 to 86, byte for byte as that version lays them out.
// Tests state what they feed the loader with these descriptions instead of opaque bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CZVBuffer;

namespace def {

struct Rect {  // top, bottom, left, right (element order)
  double haut = 0, bas = 0, gauche = 0, droite = 0;
};

struct Element {
  std::u16string nom;
  uint64_t idCode = 0;
  Rect rect;
  uint16_t type = 4;
  std::u16string liaison;
  uint32_t optionImpression = 1;
  uint32_t visible = 1;
  uint32_t hauteurVariable = 1;
  // the frame: in fields 9 to 12 (extension 0), else in the frame style record
  double epaisseur = 0;
  uint16_t cotes = 0;
  int32_t couleurTrait = 0;
  uint32_t styleTrait = 1;
  uint32_t fondTransparent = 1;
  uint32_t couleurFond = 0xFF000000;
  std::u16string texte;
  uint32_t modeImage = 1;
  uint32_t sourceImage = 3;
  Rect rectContenu;
  Rect rectZone;
  double coin1 = 0, coin2 = 0;
  uint32_t extension = 4;  // 0 to 4 (n); ignored below version 60
  uint32_t optionBloc = 0;
  uint32_t decor9 = 0;
  std::vector<uint8_t> extensionEnPlus;  // bytes a newer writer appended to the extension block
};

// The input block of an input field (28).
struct Saisie {
  uint32_t option = 0;
  std::u16string texte;
  int32_t hauteurPolice = -11;
  std::u16string police = u"Courier";
  uint32_t param = 0, couleurFond = 0, couleur = 0;
  uint8_t donnees[16] = {};
  uint32_t param2 = 0, param3 = 0;
  std::optional<uint32_t> longueur;  // L as stored; by default the true length
};

// The barcode parameter record a barcode field (24) stores in its class part.
struct ParamCodeBarre {
  uint32_t optionChamp = 0, couleurFond = 0x00FFFFFF;
  int32_t type = 0;
  std::u16string valeur;
  int32_t rectangle[4] = {};
  uint32_t option1 = 0, option2 = 0, option3 = 0;
  double valeur1 = 0;
  uint32_t index = 0xFFFFFFFF;
  double valeur2 = 0;
  uint32_t option4 = 0, option5 = 0;
};

// A barcode field's class part (from sub-version 2): its version, the design text from version
// 1, the parameters from version 2.
struct CodeBarre {
  uint32_t version = 3;
  std::u16string texte;
  ParamCodeBarre param;
};

// What the report record keeps of each barcode field after the option mask.
struct ExtensionCodeBarre {
  uint16_t option2 = 0, option3 = 0;
  double valeur1 = 0;
  uint32_t index = 0;  // as stored: the low byte counts only when the second byte is not 0
  uint32_t option5 = 0;
};

// What an agenda (30) or planning (31) field stores in its class part (from sub-version 1): the
// agenda data record of version 7, with the stand-in host's agenda control data (view, hours
// shown, the all-day band) and, for a planning, its resources.
struct Agenda {
  std::vector<std::pair<uint32_t, std::u16string>> textes;  // the names of the items, by key
  uint32_t mode = 0;
  uint32_t vue = 1;  // 0 day, 1 week, 2 month
  uint32_t premiereMinute = 8 * 60, derniereMinute = 18 * 60;
  uint32_t bandeJourneeEntiere = 0;
  int32_t cleMasque = -1;
  uint32_t pagination = 1, orientation = 0;
  std::vector<std::u16string> ressources;
  uint32_t maxParPage = 1, parametre17 = 0, parametre21 = 15000;
  std::u16string texte23;
};

// The chart parameter section of a chart field (21), word by word; a record left empty is
// stored with size 0, so that the field keeps its own defaults.
struct SectionGraphe {
  uint32_t version = 1022;
  uint32_t present = 1;
  std::vector<std::u16string> textes;
  std::vector<uint8_t> r176, r376, r72;
  std::vector<std::vector<uint8_t>> series;
  std::vector<uint32_t> options = {0, 0, 0, 0};
  std::vector<uint8_t> extra;
  uint32_t reserveD = 0, reserveA = 1, reserveB = 1, reserveC = 1;
};

// What a chart field stores after its field part: the section, the image style and nine-part
// decoration (as new ones write them), then from version 71 its chart style record.
struct Graphe {
  SectionGraphe section;
  bool style = true;
  uint32_t versionStyle = 2;
  std::vector<std::u16string> policesStyle;  // face names of the style's fonts
  std::vector<int32_t> hauteursStyle;         // their heights (pixels at 96 dpi, negative); -13 past the end
  std::vector<uint32_t> couleursStyle = std::vector<uint32_t>(8, 0xFBADC0DE);
};

void EcritSectionGraphe(CZVBuffer& cl, const SectionGraphe& s);

struct Champ {
  Element element;
  uint32_t couleurFond = 0x00FFFFFF;
  uint32_t transparent = 1;
  std::string contenu;  // chunked content
  uint32_t calculSurChamp = 0;
  std::u16string groupes;
  uint32_t options = 0;
  uint16_t typeCalcul = 0;                  // 16, 20
  uint32_t typeCodeBarre = 0, option1CodeBarre = 0;  // 24: the barcode type and option 1
  std::u16string lienCible, lienTexte;      // 27
  Saisie saisie;                            // 28
  uint32_t hauteurVariable = 0;
  uint32_t videSiZero = 0;
  uint32_t cadrageH = 1, cadrageV = 4;
  int32_t hauteurPolice = -13;
  int32_t graisse = 400;
  std::u16string police = u"Arial";
  uint32_t couleur = 0;
  std::u16string texte;
  std::optional<std::u16string> masqueTexte;  // else the number masqueNombre
  int32_t masqueNombre = 0;
  int32_t typeValeur = -1;
  std::u16string listeValeurs;
  uint32_t option1 = 0, option2 = 0;
  uint32_t grapheDecrit = 0;  // item 23
  std::vector<uint8_t> descriptionGraphe;  // item 24, written when item 23 is not 0
  Graphe graphe;                           // 21
  int32_t longueurMax = 0;
  uint32_t conversion = 0;
  uint16_t deviseSource = 0, deviseCible = 0;
  uint32_t optionDevise = 0;
  std::u16string champLie;
  uint32_t option3 = 0, param = 0;
  uint32_t sousVersion = 14;
  // the class part of a text field (39): its version (1 stops after the content kind)
  uint32_t versionTexte = 2;
  int32_t typeContenu = 0;
  uint32_t optionRTF = 0;
  std::vector<uint32_t> plans;
  uint32_t margesPropres = 0;
  double margeH = 0, margeV = 0;
  uint32_t rubriqueHierarchique = 0;
  uint32_t ancrage = 0, ancrageX = 0, ancrageLargeur = 0;
  std::u16string champAttache;
  uint32_t ancrageY = 0, ancrageHauteur = 0;
  uint32_t listeValeursActive = 0;
  std::optional<uint32_t> longueurExtension;  // E as stored; by default the true length
  CodeBarre codeBarre;                        // 24
  ExtensionCodeBarre extensionCodeBarre;      // 24
  Agenda agenda;                              // 30, 31
};

struct Bloc {
  Element element;
  uint32_t enTeteRepete = 0;
  int32_t numeroRupture = -1;
  uint32_t mot1 = 0, mot2 = 0, completeAvecCorps = 0, mot6 = 0, mot3 = 0;
  std::vector<Champ> champs;
  uint32_t mot7 = 0, mot8 = 0, mot9 = 0, drapeauxAncrage = 0;
  int32_t tauxAncrage = 0;
  uint32_t mot10 = 0;
  std::optional<uint32_t> longueurSection;  // L as stored; by default the true length
};

struct Tri {
  std::u16string nom, nomLie;
  uint32_t croissant = 1;
  std::vector<uint8_t> code;
};

struct Etat {
  uint16_t version = 86;
  std::u16string nom;
  uint64_t idCode = 0;
  std::u16string texteA;
  uint32_t type = 1, source = 0, mot1 = 0, etirement = 1, taillePageFixe = 0, lignesSelectionnees = 0;
  std::u16string texteB, texteC, groupes;
  std::u16string odbc[5];
  std::u16string nomSource, sourceB;
  uint32_t motSource = 0;
  std::u16string rubriqueParcours;
  std::u16string fichierTexte;
  uint32_t optionFichierTexte = 0;
  std::vector<Tri> tris;
  uint32_t borneDebut = 0, borneFin = 0;
  uint32_t mot2 = 0, formatPapier = 2;
  double geometrie[10] = {};
  uint32_t etiquettes = 0, exemplaires = 1, portrait = 1;
  uint16_t mot5 = 0;
  uint32_t option26 = 0, mot6 = 0;
  std::vector<Bloc> blocs;
  std::vector<uint8_t> donnees;
  // The last item written (25 to 54): the record ends there, as a shorter writer made it.
  int dernierItem = 54;
  uint32_t contexteRQ = 0, annuleSansDonnees = 0;
  std::u16string fournisseurODBC = u"ODBC";
  uint32_t mot7 = 0, parametreSupplementaire = 0, reserveBasFixe = 1, mot9 = 1, masque = 0x1FFFF;
  int32_t optionDebutDocument = 0;
  uint32_t drapeauxMiseEnPage = 0;
  std::u16string repertoire;
  uint32_t resolutionPolices = 0;
  int32_t valeur80 = -1;
  uint32_t mot10 = 0, mot11 = 0, mot12 = 0;
  uint32_t colonnes = 1;
  std::u16string imageFond;
  Rect rectImageFond;  // stored top, left, bottom, right
  uint32_t imprimeImageFond = 0, plusieursPages = 0, nbPages = 1, optionTable = 0;
  uint32_t mot13 = 0, mot14 = 1;
  std::vector<Etat> sousEtats;
  std::vector<uint8_t> sectionEnPlus;  // bytes a newer writer appended inside the section
  std::optional<uint32_t> longueurSection;
};

void EcritElement(CZVBuffer& cl, const Element& e, uint16_t version);
void EcritChamp(CZVBuffer& cl, const Champ& c, uint16_t version);
void EcritBloc(CZVBuffer& cl, const Bloc& b, uint16_t version);
void EcritEtat(CZVBuffer& cl, const Etat& e);
void EcritParamCodeBarre(CZVBuffer& cl, const ParamCodeBarre& p);
// The record alone.
std::vector<uint8_t> Octets(const Etat& e);
// The record in the compressed container, as a report saves itself and the report store keeps it.
std::vector<uint8_t> OctetsCompresses(const Etat& e);
// The record compressed and enciphered with the key, as the host hands a definition over.
std::vector<uint8_t> OctetsEncodes(const Etat& e, const uint8_t cle[16]);

}  // namespace def
