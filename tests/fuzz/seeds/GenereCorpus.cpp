// Writes the seed corpus of every fuzz target: small inputs made by the library's own writers
// (stored records, compressed and enciphered buffers, encoded pictures) and typical texts, one
// folder per target under the folder given. Run it again when a stored form changes:
//   cmake --build --preset sanitize --target fuzz_corpus
#include <cairo-pdf.h>
#include <cairo.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>  // after stdio: it uses FILE and size_t without including them

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/compression/CCompresseur.h"
#include "foundation/strings/CTString.h"
#include "outputs/fonts/STPolice.h"
#include "outputs/paper/CFormatPage.h"
#include "outputs/paper/PAPIER.h"
#include "report/model/charts/STDescriptionGrapheEtat.h"
#include "outputs/styles/CDecor9Images.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/styles/CStyleImage.h"
#include "platform/vm/lib/agenda/CAgendaVM.h"
#include "platform/vm/lib/painter/EncodeurImage.h"
#include "platform/win/WinGdi.h"
#include "report/model/agenda/CInfoDataAgenda.h"
#include "report/model/agenda/IStyleAgendaEtat.h"
#include "examples/definition/DefinitionEtat.h"

namespace fs = std::filesystem;
using Octets = std::vector<uint8_t>;

namespace {

// Set by main from its argument before a writer runs; Ecrit reads it to place each file.
fs::path g_racine;

// A file of the same name is replaced, while files whose seeds are no longer written stay in the
// folder. A stream that failed to open also fails the test after the write, so both cases throw,
// and main ends the run.
void Ecrit(const char* pszCible, const std::string& sNom, const Octets& tab) {
  const fs::path dossier = g_racine / pszCible;
  fs::create_directories(dossier);
  std::ofstream f(dossier / sNom, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(tab.data()), static_cast<std::streamsize>(tab.size()));
  if (!f) throw std::runtime_error("cannot write " + (dossier / sNom).string());
}

// Low octet first on any machine, as the targets put units together again: U+20AC becomes AC 20.
// No terminator is added. A view made from a plain literal ends at its first NUL, so a NUL inside
// a text has to be added as a string of its own.
Octets Utf16(std::u16string_view s) {
  Octets tab;
  for (char16_t c : s) {
    tab.push_back(static_cast<uint8_t>(c & 0xFF));
    tab.push_back(static_cast<uint8_t>(c >> 8));
  }
  return tab;
}

Octets Octets8(std::string_view s) { return Octets(s.begin(), s.end()); }

// The left side is taken by value and extended, so a one-byte list on the left puts the target's
// choice byte before a seed's data.
Octets operator+(Octets a, const Octets& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs the given writer on a fresh buffer and copies the bytes out before the buffer goes away, so
// a seed holds just what that writer stored.
template <class F>
Octets Enregistrement(F fnEcriture) {
  CZVBuffer cl;
  fnEcriture(cl);
  return Octets(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
}

// --- stored records ---------------------------------------------------------------------------

STPolice Police(const char16_t* pszFace, LONG nHauteur, LONG nGraisse, BYTE bItalique) {
  STPolice st;
  st.Init();
  // The + 1 copies the terminating NUL too. Nothing checks the length, so a face name may have at
  // most LF_FACESIZE - 1 units.
  std::char_traits<char16_t>::copy(st.m_lf.lfFaceName, pszFace, std::char_traits<char16_t>::length(pszFace) + 1);
  st.m_lf.lfHeight = nHauteur;
  st.m_lf.lfWeight = nGraisse;
  st.m_lf.lfItalic = bItalique;
  st.m_nCouleur = 0x00336699;
  return st;
}

// Each seed is made by the writer of the type it stands for, so a change in a stored form reaches
// the corpus when the program is run again.
void EnregistrementsSortie() {
  Ecrit("EnregistrementsSortie", "police-arial", Enregistrement([](CZVBuffer& cl) { Police(u"Arial", -16, 400, 0).Ecrit(cl); }));
  Ecrit("EnregistrementsSortie", "police-times-gras", Enregistrement([](CZVBuffer& cl) { Police(u"Times New Roman", -24, 700, 1).Ecrit(cl); }));
  Ecrit("EnregistrementsSortie", "style-image", Enregistrement([](CZVBuffer& cl) {
          CStyleImageLocal clStyle;
          clStyle.vSetMode(2);
          clStyle.vSetTaille(40, 20);
          clStyle.vSetAlignement(5);
          clStyle.Ecrit(cl);
        }));
  Ecrit("EnregistrementsSortie", "decor9", Enregistrement([](CZVBuffer& cl) {
          STParamDecor9Images st;
          st.Init();
          // The four entries get 3, 4, 5 and 6, distinct values that can be told apart in the
          // bytes. The second object is then written to the same buffer, so this seed holds two
          // records in a row.
          for (int i = 0; i < 4; ++i) st.anTranches[i] = 3 + i;
          st.Ecrit(cl);
          auto* pcl = new CDecor9Images;
          pcl->Ecrit(cl);
          pcl->Release();
        }));
  Ecrit("EnregistrementsSortie", "code-barre", Enregistrement([](CZVBuffer& cl) {
          CParamCodeBarre clParam;
          clParam.vSetCouleurFond(0x00FFFFFF);
          clParam.vSetOptionChamp(3);
          clParam.Ecrit(cl);
        }));
}

void FormatPage() {
  for (int nFormat : {1, 2, 8}) {
    CFormatPage clFormat;
    STParamPrinter st;
    // Only format 2 is given orientation 2, so the three seeds cover both values.
    st.m_nOrientation = nFormat == 2 ? 2 : 1;
    st.m_nFormatPapier = PAPIER_nCodeWindows(nFormat);
    int nLargeur = 0, nHauteur = 0;
    PAPIER_GetTaille(nFormat, nLargeur, nHauteur);
    // The division is in integers: what is left below 100 is dropped.
    st.m_nLargeurPage = nLargeur / 100;
    st.m_nLongueurPage = nHauteur / 100;
    clFormat.bSetChamps(st, PRN_MASQUE_FORMAT_PAGE);
    Ecrit("FormatPage", "format-" + std::to_string(nFormat), Enregistrement([&](CZVBuffer& cl) { clFormat.Ecrit(cl); }));
  }
}

// A block of typed entries as the record walker reads them: each entry a type word, then its data.
Octets Bloc(uint32_t nCompression, bool bCrypte) {
  // The start of each block is kept, because closing a block takes the value that opening it
  // returned.
  CZVBuffer cl(nCompression, 0, 64);
  if (bCrypte) cl.SetModeCryptage(1);
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  cl.EcritU32(0);
  cl.EcritDouble(12.75);
  cl.EcritU32(5 | (3 << 8) | (1 << 16));
  cl.EcritTexteFormat(u"Libell\u00e9 \u20ac", 3, 65001);
  cl.EcritU32(6 | (20 << 8) | (2 << 16));
  cl.EcritTexteCp(u"Total", 1252);
  cl.EcritU32(9);
  LOGFONTW lf = Police(u"Courier New", -12, 400, 0).m_lf;
  CZVBuffer::bEcritLogFont(cl, &lf);
  // In the walker, word 2 opens a nested block. The inner block is closed before the outer one, so
  // that the outer one spans it whole.
  cl.EcritU32(2);
  const uint32_t nInterne = cl.nDebutEcritureBloc();
  cl.EcritU32(0);
  cl.EcritDouble(-1.5);
  cl.nFinEcritureBloc(nInterne);
  cl.nFinEcritureBloc(nDebut);
  // Encoding comes after both blocks are closed, once the content is final. With neither
  // compression nor cipher the bytes are kept as written.
  if (nCompression || bCrypte) cl.bEncode();
  // The same bits as the target tests: 1 for compression and 4 for the cipher, so a block with
  // both starts with 5.
  const uint8_t nMode = static_cast<uint8_t>((nCompression ? 1 : 0) | (bCrypte ? 4 : 0));
  return Octets{nMode} + Octets(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
}

// Compiled report definitions of three versions, and the newest as the host hands it over
// (compressed and enciphered with the fuzz target's key, or as stored); the first byte tells the
// target which.
void Definitions() {
  static const uint8_t s_abCle[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
  // One report serves every seed of this function; between seeds only its version, the way it is
  // encoded and the choice byte change.
  def::Etat e;
  e.nom = u"Factures";
  e.nomSource = u"Facture";
  e.tris = {{u"Numero", u"Facture.Numero", 1, {}}};
  def::Bloc corps;
  corps.element.nom = u"Corps";
  corps.element.type = 3;
  corps.element.rect = {20, 30, 0, 190};
  def::Champ champ;
  champ.element.nom = u"Montant";
  // The fields stay inside the block's rectangle: the first pair of each lies within 20 to 30, the
  // second within 0 to 190. The second pairs, 120 to 180, 10 to 60 and 62 to 100, do not overlap.
  champ.element.rect = {21, 26, 120, 180};
  champ.element.liaison = u"Facture.Montant";
  champ.masqueTexte = u"999 999,99";
  champ.texte = u"0";
  corps.champs.push_back(champ);
  // the fields with a class part of their own, and the report's entry for the barcode field
  def::Champ codeBarre;
  codeBarre.element.nom = u"Code";
  codeBarre.element.type = 24;
  codeBarre.element.rect = {21, 29, 10, 60};
  codeBarre.codeBarre.texte = u"KL-1";
  codeBarre.typeCodeBarre = 8;
  // The type and the text are both given twice, on the field and in its parameters. They agree
  // here, and changing one does not change the other.
  codeBarre.codeBarre.param.type = 8;
  codeBarre.codeBarre.param.valeur = u"KL-1";
  codeBarre.extensionCodeBarre = {1, 2, 0.5, 0xFF03, 4};
  corps.champs.push_back(codeBarre);
  def::Champ image;
  image.element.nom = u"Photo";
  image.element.type = 18;
  image.element.rect = {21, 29, 62, 100};
  image.element.texte = u"photo.png";
  corps.champs.push_back(image);
  e.blocs.push_back(corps);
  // The order of the versions matters: the loop leaves e.version at 86, and the two seeds written
  // after it, named for 86, rely on that.
  for (uint16_t nVersion : {58, 72, 86}) {
    e.version = nVersion;
    // Braces make a list of one byte with the value 0. Octets(0) in parentheses would be empty,
    // and the target would take the report's first byte as its choice.
    Ecrit("ChargeEtat", "version-" + std::to_string(nVersion), Octets{0} + def::Octets(e));
  }
  Ecrit("ChargeEtat", "encode-86", Octets{3} + def::OctetsEncodes(e, s_abCle));
  // handed over as stored, through the compressing buffer
  Ecrit("ChargeEtat", "stocke-86", Octets{1} + def::Octets(e));
}

// Chart parameter sections of a new and an old version, chart descriptions in their long and
// short forms, and a report holding chart fields.
void Graphes() {
  for (uint32_t nVersion : {1001u, 1012u, 1022u}) {
    def::SectionGraphe s;
    s.version = nVersion;
    s.textes = {u"Ventes", u"Mois", u"Total"};
    // Each of the three runs has its own fill value, 1, 2 or 3, so a reader that strays from one
    // into the next shows up in the values read.
    s.r176.assign(176, 1);
    s.r376.assign(120, 2);
    s.r72.assign(72, 3);
    // One series with three values and one with none, so both cases are stored.
    s.series = {{1, 2, 3}, {}};
    s.extra = {4, 5};
    CZVBuffer cl;
    def::EcritSectionGraphe(cl, s);
    Ecrit("ChargeGraphe", "section-" + std::to_string(nVersion), Octets{0} + Octets(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()));
  }
  // The two descriptions differ in one word alone, entry 1 of m_anMotsMoteur4a11: 0 gives the seed
  // named 59 and 1 the seed named 64.
  for (int32_t nMot5 : {0, 1}) {
    STDescriptionGrapheEtat st;
    st.m_nTypeGraphe = 5;
    st.m_sTexteE.Set(u"Ventes");
    st.m_nNombreType5 = 2;
    st.m_anMotsMoteur4a11[1] = nMot5;
    // The series has to be added before pclGetSerie(0) can ask for it.
    st.Ajoute(st.pclNouvelleSerie());
    st.pclGetSerie(0)->SetAlim(0, u"MONTANT", 0);
    CZVBuffer cl;
    st.Sauve(cl);
    Ecrit("ChargeGraphe", nMot5 == 0 ? "description-59" : "description-64",
          Octets{1} + Octets(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille()));
  }
  def::Etat e;
  e.nom = u"Graphes";
  def::Bloc corps;
  corps.element.nom = u"Corps";
  corps.element.rect = {0, 60, 0, 190};
  def::Champ g;
  g.element.nom = u"Graphe";
  g.element.type = 21;
  g.element.rect = {0, 50, 0, 100};
  g.graphe.section.textes = {u"Ventes par region"};
  g.graphe.policesStyle = {u"Arial"};
  corps.champs.push_back(g);
  e.blocs.push_back(corps);
  // Choice byte 2 marks a whole report, after 0 for the bare sections and 1 for the descriptions
  // above.
  for (uint16_t nVersion : {70, 86}) {
    e.version = nVersion;
    Ecrit("ChargeGraphe", "etat-" + std::to_string(nVersion), Octets{2} + def::Octets(e));
  }
}

// A database of two linked tables, keys and a view: as the script that makes it (first byte 0)
// and as the file itself (first byte 1).
void BaseDonnees() {
  // The rows are picked for their edge cases. Under NOCASE 'alain' sorts before 'Bruno', while by
  // plain byte order the capital would come first. Note and Jour each hold one NULL, and the view
  // keeps Bruno's 120 but not alain's -3.5.
  static const char s_szScript[] =
      "CREATE TABLE CLIENT(Id INTEGER, Nom TEXT(20) COLLATE NOCASE, Ville TEXT(20), Solde CURRENCY, Note BLOB);\n"
      "CREATE INDEX CLIENT_Id ON CLIENT(Id);\n"
      "CREATE INDEX CLIENT_Nom ON CLIENT(Nom);\n"
      "INSERT INTO CLIENT VALUES (2, 'Bruno', 'Paris', 120, x'0102'), (1, 'alain', 'Lyon', -3.5, NULL);\n"
      "CREATE TABLE COMMANDE(Num INTEGER, IdClient INTEGER REFERENCES CLIENT(Id), Montant REAL, Jour DATE);\n"
      "CREATE INDEX COMMANDE_Num ON COMMANDE(Num);\n"
      "INSERT INTO COMMANDE VALUES (10, 2, 5.0, '20261219'), (11, 1, 7.5, NULL);\n"
      "CREATE VIEW V_SOLDES AS SELECT Id, Nom, Solde FROM CLIENT WHERE Solde > 0 ORDER BY Solde DESC;\n";
  Ecrit("BaseDonnees", "script.sql", Octets{0} + Octets8(s_szScript));
  // The process number keeps two runs at once from sharing the file. One left over from an earlier
  // run is removed first, since CREATE TABLE fails on a table that already exists.
  const fs::path chemin = fs::temp_directory_path() / ("kl-seed-" + std::to_string(::getpid()) + ".db");
  fs::remove(chemin);
  sqlite3* pBase = nullptr;
  const bool bFait = sqlite3_open(chemin.c_str(), &pBase) == SQLITE_OK &&
                     sqlite3_exec(pBase, "PRAGMA page_size = 512;", nullptr, nullptr, nullptr) == SQLITE_OK &&
                     sqlite3_exec(pBase, s_szScript, nullptr, nullptr, nullptr) == SQLITE_OK;
  // Closed before the file is read back, and also after a failed open, since SQLite may hand out a
  // handle even then.
  sqlite3_close(pBase);
  std::ifstream f(chemin, std::ios::binary);
  Octets tab((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  fs::remove(chemin);
  // Tested after the temporary file is removed, so a failure leaves nothing behind. An empty
  // result also covers a file that could not be read.
  if (!bFait || tab.empty()) throw std::runtime_error("the seed database could not be made");
  Ecrit("BaseDonnees", "base.db", Octets{1} + tab);
}

// Self-described text files: the first byte picks the separator (0 "TAB", 1 ";", 2 ";;").
void TextesAutoDecrits() {
  // Holds an empty line, then a last row with two of the three columns and no line end.
  Ecrit("FichierTexteAuto", "tab-crlf", Octets{0} + Octets8("Nom\tVille\tSolde\r\nBruno\tParis\t12\r\n\r\nalain\tLyon"));
  // The literal is split after the byte-order mark because c, a and f are hex digits and would be
  // read as part of the \xBF escape. With ";;" as separator, the single ";" stays inside a value
  // and the second line is two empty values.
  Ecrit("FichierTexteAuto", "utf8-lf", Octets{2} + Octets8("\xEF\xBB\xBF" "caf\xC3\xA9;;cr\xC3\xA8me;x\n;;\n"));
  Ecrit("FichierTexteAuto", "utf16", Octets{1} + Octets{0xFF, 0xFE} + Utf16(u"un;deux\r\ntrois;quatre\n"));
}

// A report's own queries: the first byte is the number of parameters bound.
void Requetes() {
  // The target binds the integers 1 and 2 here, so a >= 1 keeps two rows of its table T, and ORDER
  // BY c gives a = 3 (c is -2) before a = 1 (c is 1.5). The target leaves a query unrun when it
  // contains words such as replace or format, so seeds must do without them.
  Ecrit("RequeteEtat", "parametres", Octets{2} + Octets8("SELECT a, b FROM T WHERE a >= ?1 OR b = ?2 ORDER BY c"));
  Ecrit("RequeteEtat", "agregat", Octets{0} + Octets8("\xEF\xBB\xBFWITH s AS (SELECT b, sum(c) AS n FROM T GROUP BY b) "
                                                     "SELECT * FROM s JOIN V USING (b) -- fin\n"));
  // Two statements, the first of which would empty T. The target stops if a refusal comes without
  // an error or if the database has changed after the run.
  Ecrit("RequeteEtat", "refusee", Octets{0} + Octets8("DELETE FROM T; SELECT 1"));
}

// All four pairings of compression and cipher over the same content; their first bytes are 0, 1, 4
// and 5.
void ZVBufferLecture() {
  Ecrit("ZVBufferLecture", "bloc", Bloc(0, false));
  Ecrit("ZVBufferLecture", "bloc-compresse", Bloc(1, false));
  Ecrit("ZVBufferLecture", "bloc-crypte", Bloc(0, true));
  Ecrit("ZVBufferLecture", "bloc-compresse-crypte", Bloc(1, true));
}

// An agenda's and a planning's stored data with texts, resources and a style holding entries.
void DonneesAgenda() {
  // The data object is built on the type object, so the type is created first and released last.
  // Only the planning is given resources.
  for (bool bPlanning : {false, true}) {
    auto* pclType = new klvm::CTypeAgendaVM(bPlanning);
    auto* pclData = new CInfoDataAgenda(pclType);
    pclData->SetTexte(IInfoDataAgenda::TEXTE_TITRE, u"Titre");
    pclData->SetTexte(IInfoDataAgenda::TEXTE_DEBUT, u"Debut");
    pclData->SetParametre13(4);
    if (bPlanning) {
      pclType->pclDernierModele()->pclRessources()->SetRessource(0, u"Salle A");
      pclType->pclDernierModele()->pclRessources()->SetRessource(1, u"Salle B");
    }
    IStyleAgendaEtat* pclStyle = pclData->pclGetStyle();
    pclStyle->SetMasqueJour(3, u"JJ");
    pclStyle->SetCouleur(4, 0x123456);
    // Zeroed as a whole, so the single letter put in lfFaceName is followed by its terminator.
    LOGFONTW lf{};
    lf.lfHeight = -9;
    lf.lfFaceName[0] = u'A';
    const COLORREF n = 0x00FF00;
    pclStyle->SetPolice(2, &lf, &n);
    // The pointer got from pclGetStyle is given back here, before the data is saved; the entries
    // set through it belong to the data's style.
    pclStyle->Release();
    CZVBuffer cl;
    if (!pclData->bSave(cl)) throw std::runtime_error("agenda data not written");
    Octets tab{static_cast<uint8_t>(bPlanning ? 1 : 0)};
    tab.insert(tab.end(), cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
    Ecrit("DonneesAgenda", bPlanning ? "planning" : "agenda", tab);
    pclData->Release();
    pclType->Release();
  }
}

void Decompresseur() {
  // The repeated phrases give the compressor sequences to reuse, which a text without repeats
  // would not.
  const std::string sTexte = "Facture 2026-12 / Facture 2026-12 / total 1 250,00 EUR / total 1 250,00 EUR";
  for (bool bCompresse : {true, false}) {
    CCompresseur cl(bCompresse);
    // Sized for the largest output the compressor announces, then cut to the length it returns.
    // Without the cut the seed would end in unused zero bytes.
    std::vector<uint8_t> conteneur(cl.nGetTailleMaxSortie(static_cast<uint32_t>(sTexte.size())));
    cl.SetEntree(sTexte.data(), static_cast<uint32_t>(sTexte.size()));
    cl.SetSortie(conteneur.data(), static_cast<uint32_t>(conteneur.size()));
    const int n = cl.bCompresse();
    if (n <= 0) throw std::runtime_error("compression failed");
    conteneur.resize(static_cast<size_t>(n));
    Ecrit("Decompresseur", bCompresse ? "lzw" : "stocke", conteneur);
  }
}

// --- texts ----------------------------------------------------------------------------------

void Textes() {
  // The target passes as many arguments as the octet count modulo 8, so the length of a text
  // counts as much as its inserts: these 37 units are 74 octets, which gives two arguments.
  Ecrit("FormatMessage", "arguments", Utf16(u"Page %1 of %2!d! (%3!u!): %4!.2f!%n%%"));
  Ecrit("FormatMessage", "hexa", Utf16(u"Error %2!08X! in %1!s! %7!I64d!%0 ignored"));
  Ecrit("FormatMessage", "simple", Utf16(u"The file \"%1\" cannot be opened."));

  // One byte after whole units makes the total odd: the target's loop over pairs leaves it out of
  // the text and reads it as the choice. 3 picks the format at index 3, "JJ Mmm AAAA".
  const Octets choixDate{3};
  // The NUL between mask and value is built as a string of length 1, because inside a literal it
  // would end the text there.
  Ecrit("Masques", "date", Utf16(u"JJ/MM/AAAA") + Utf16(std::u16string(1, u'\0')) + Utf16(u"20261219") + choixDate);
  Ecrit("Masques", "heure", Utf16(u"HH:mm:SS") + Utf16(std::u16string(1, u'\0')) + Utf16(u"134502000") + Octets{2});
  Ecrit("Masques", "nombre", Utf16(u"999 999,99 \u20ac") + Utf16(std::u16string(1, u'\0')) + Utf16(u"-1234.567") + Octets{5});
  Ecrit("Masques", "duree", Utf16(u"HHh MMmin") + Utf16(std::u16string(1, u'\0')) + Utf16(u"0000013000000") + Octets{0});

  // The first byte sets the line capacity, 1 plus its value modulo 200, and its lowest bit the
  // flag: 40 gives 41 units without the flag, 81 gives 82 with it, and 7 gives 8 with it.
  Ecrit("TexteFichier", "utf8-bom", Octets{40} + Octets8("\xEF\xBB\xBFpremi\xC3\xA8re ligne\r\nseconde\n\nfin"));
  Ecrit("TexteFichier", "utf16-bom", Octets{81} + Octets{0xFF, 0xFE} + Utf16(u"ligne un\r\nligne deux\r\n"));
  Ecrit("TexteFichier", "cp1252", Octets{7} + Octets8("caf\xE9\rcr\xE8me\n\x80 total"));

  Ecrit("TexteNombres", "reels", Utf16(u"  -12.5D3"));
  Ecrit("TexteNombres", "montant", Utf16(u"+1234567.891234"));
  // Seventeen hex digits, one more than 64 bits can hold.
  Ecrit("TexteNombres", "hexa", Utf16(u"0x1F2E3D4C5B6A79880"));
  // The NUL gives the readers that compare two texts a second date, the first day of the Gregorian
  // calendar.
  Ecrit("TexteNombres", "dates", Utf16(u"20261219") + Utf16(std::u16string(1, u'\0')) + Utf16(u"15821015"));
  Ecrit("TexteNombres", "delimite", Utf16(u"avant\x1bKun\\n\\\\deux\\0\x1bKapr\u00e8s"));
  Ecrit("TexteNombres", "utf8", Octets8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 12,50"));

  // Besides plain tags there are an empty one, one nested in another and, at the end, one that is
  // never closed. The RTF seed below has escapes inside its tags and a tag of blanks.
  Ecrit("TextesDynamiques", "libelle", Octets{0} + Utf16(u"Client [% NOM %] le [%%] [% :Total %] [%[%x%] y%] [%fin"));
  Ecrit("TextesDynamiques", "rtf",
        Octets{1} + Octets8("{\\rtf1\\ansi\\ansicpg1252 Total [% Montant\\'e9 %] [% \\{x\\} %]\\par [%  %]}"));

  Ecrit("ParametresImprimante", "papier", Octets{0x00} + Utf16(u"FORMATPAPIER = A4\nORIENTATION = PAYSAGE\nCOPIES = 3"));
  // The target takes two bits of the first byte for each line, lowest first, and starts over after
  // four lines: 0x12 gives 2, 0, 1 and 0. The number it passes last is 0x12 % 40 - 1, which is 17.
  Ecrit("ParametresImprimante", "perso",
        Octets{0x12} + Utf16(u"FORMATPAPIERPERSO = 2100, 2970\nLARGEURPAGE=2100\nHAUTEURPAGE=1480\nECHELLE = 80"));
  Ecrit("ParametresImprimante", "options",
        Octets{0x5A} + Utf16(u"RECTOVERSO = VERTICAL\nQUALITE = BROUILLON\nALIMENTATIONPAPIER = MANUEL\nCOULEUR = OUI\n"
                             u"PAPERSIZE = LETTER\nMODE55 = NON\nRTF41 = VRAI\nTYPEIMPRIMANTE = TRUETYPE"));

  // alignment, range and box bytes, then the text
  Ecrit("Justification", "paragraphe", Octets{4, 0, 1, 0x58} + Utf16(u"Le montant total de la facture est d\u00fb \u00e0 r\u00e9ception."));
  // 0xA3 makes a box 3 * 7.5 = 22.5 mm wide and 10 * 5 = 50 mm high. At the target's 2.5 mm a
  // character, nine fit on a line, fewer than the 13 of "cinq-six-sept". The range bytes 3 and 40
  // become 1 and 38.
  Ecrit("Justification", "lignes", Octets{5, 3, 40, 0xA3} + Utf16(u"un\r\ndeux  trois\tquatre\ncinq-six-sept huit"));
  // 0x21 leaves 7.5 mm, three characters, for a word of 25, so the word has to be cut. The range
  // bytes 0 and 1 become -2 and -1.
  Ecrit("Justification", "mot-long", Octets{6, 0, 1, 0x21} + Utf16(u"anticonstitutionnellement court"));

  Ecrit("HtmlRtf", "paragraphes", Utf16(u"<h1>Titre</h1><p>Un <b>gras</b> et <i>italique</i><br>fin&nbsp;&eacute;t&#233;</p>"));
  // Holds list items that are never closed, blanks and a line end inside pre, an attribute without
  // quotes and a script element.
  Ecrit("HtmlRtf", "styles",
        Utf16(u"<div style=\"font-weight:bold; color:#c00000; font-size:14pt\">rouge <font size=5 color=blue>bleu</font></div>"
              u"<pre>  garde\n  les blancs</pre><script>ignore()</script><ul><li>un<li>deux</ul>"));

  // the target puts "{\rtf1 " before the text
  Ecrit("TexteRtf", "document",
        Utf16(u"\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1{\\*\\panose 00}Times;}}"
              u"{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{ Normal;}}\r\n\\pard\\qc\\f1\\fs28 Titre\\par"
              u"\\pard\\qj Un {\\b gras} {\\i\\cf1 rouge} {\\ul soulign\\'e9}\\line fin\\par}"));
  // RTF writes a Unicode unit as a signed 16-bit number: -3913 stands for 65536 - 3913 = 61623,
  // the unit F0B7. With uc1 the "?" after 8364 is a fallback to skip; with uc0 no fallback
  // follows.
  Ecrit("TexteRtf", "caracteres",
        Utf16(u"\\uc1\\u8364?\\uc0\\u-3913 \\{\\}\\\\\\~\\emdash\\tab{\\*\\inconnu x}{\\field{\\*\\fldinst L}{\\fldrslt vu}}\\\r\nfin"));
}

// --- pictures ---------------------------------------------------------------------------------

cairo_surface_t* Damier() {
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6, 4);
  cairo_t* pc = cairo_create(pSurface);
  cairo_set_source_rgba(pc, 0.2, 0.4, 0.8, 1.0);
  cairo_paint(pc);
  // Half-transparent yellow over the top left quarter. The blue beneath it is opaque, so every
  // pixel of the result is opaque too, and the JPEG loses nothing by leaving alpha out.
  cairo_set_source_rgba(pc, 1.0, 0.8, 0.0, 0.5);
  cairo_rectangle(pc, 0, 0, 3, 2);
  cairo_fill(pc);
  cairo_destroy(pc);
  // Cairo asks for a flush before the pixels are read directly, as Jpeg does. The caller owns the
  // surface returned.
  cairo_surface_flush(pSurface);
  return pSurface;
}

Octets Png(cairo_surface_t* pSurface) {
  Octets tab;
  cairo_surface_write_to_png_stream(
      pSurface,
      [](void* p, const unsigned char* pOctets, unsigned int n) {
        // Cairo may call this several times for one picture, so each piece is appended. A C
        // callback cannot capture, which is why the vector comes in through p.
        static_cast<Octets*>(p)->insert(static_cast<Octets*>(p)->end(), pOctets, pOctets + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &tab);
  return tab;
}

Octets Gif(cairo_surface_t* pSurface) {
  // The GIF writer takes a path, not a stream, so the picture goes through a temporary file that
  // is removed once read.
  const fs::path chemin = fs::temp_directory_path() / ("kl-seed-" + std::to_string(::getpid()) + ".gif");
  fs::remove(chemin);
  if (!klvm::bEcritGif(pSurface, chemin.string())) throw std::runtime_error("gif writing failed");
  std::ifstream f(chemin, std::ios::binary);
  Octets tab((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  fs::remove(chemin);
  return tab;
}

Octets Jpeg(cairo_surface_t* pSurface) {
  const int nLargeur = cairo_image_surface_get_width(pSurface), nHauteur = cairo_image_surface_get_height(pSurface);
  jpeg_compress_struct st{};
  jpeg_error_mgr erreur{};
  st.err = jpeg_std_error(&erreur);
  jpeg_create_compress(&st);
  unsigned char* pSortie = nullptr;
  unsigned long nSortie = 0;
  // libjpeg allocates this buffer and replaces it as the picture grows, so pSortie is valid only
  // after jpeg_finish_compress. jpeg_destroy_compress does not free it: the bytes are copied out
  // and the buffer freed below.
  jpeg_mem_dest(&st, &pSortie, &nSortie);
  st.image_width = static_cast<JDIMENSION>(nLargeur);
  st.image_height = static_cast<JDIMENSION>(nHauteur);
  st.input_components = 3;
  st.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also set a quality, so the
  // call for 50 has to come after them.
  jpeg_set_defaults(&st);
  jpeg_set_quality(&st, 50, TRUE);
  jpeg_start_compress(&st, TRUE);
  const unsigned char* pPixels = cairo_image_surface_get_data(pSurface);
  std::vector<unsigned char> ligne(static_cast<size_t>(nLargeur) * 3);
  // jpeg_write_scanlines moves next_scanline on, which is what ends this loop.
  while (st.next_scanline < st.image_height) {
    // Rows are found by the surface's stride, which may be larger than four bytes a pixel times
    // the width.
    const auto* p = reinterpret_cast<const uint32_t*>(pPixels + st.next_scanline * cairo_image_surface_get_stride(pSurface));
    for (int x = 0; x < nLargeur; ++x) {
      // A pixel is one 32-bit word with alpha on top, so shifts give the colours in any byte
      // order: the opaque blue 0xFF3366CC becomes 33, 66, CC.
      ligne[x * 3] = static_cast<unsigned char>(p[x] >> 16);
      ligne[x * 3 + 1] = static_cast<unsigned char>(p[x] >> 8);
      ligne[x * 3 + 2] = static_cast<unsigned char>(p[x]);
    }
    JSAMPROW pLigne = ligne.data();
    jpeg_write_scanlines(&st, &pLigne, 1);
  }
  jpeg_finish_compress(&st);
  jpeg_destroy_compress(&st);
  Octets tab(pSortie, pSortie + nSortie);
  std::free(pSortie);
  return tab;
}

// A PDF of two pages of different sizes, as cairo writes it.
Octets Pdf() {
  Octets tab;
  auto pfnEcrit = [](void* p, const unsigned char* pDonnees, unsigned int n) {
    static_cast<Octets*>(p)->insert(static_cast<Octets*>(p)->end(), pDonnees, pDonnees + n);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t* pSurface = cairo_pdf_surface_create_for_stream(pfnEcrit, &tab, 200, 300);
  cairo_t* cr = cairo_create(pSurface);
  cairo_rectangle(cr, 20, 20, 50, 50);
  cairo_fill(cr);
  cairo_show_page(cr);
  // The new size applies to the page now begun, so it is set after the first page is shown and
  // before anything is drawn on the second.
  cairo_pdf_surface_set_size(pSurface, 300, 200);
  cairo_move_to(cr, 20, 20);
  cairo_line_to(cr, 100, 100);
  cairo_stroke(cr);
  // The context holds a reference to the surface, so it goes first. Destroying the surface then
  // finishes the document and writes its last bytes to tab, which is complete only after that.
  cairo_destroy(cr);
  cairo_surface_destroy(pSurface);
  return tab;
}

Octets Texte(const std::string& s) { return Octets(s.begin(), s.end()); }

void Images() {
  Ecrit("DocumentPdf", "deux-pages.pdf", Pdf());
  Ecrit("ImageVectorielle", "deux-pages.pdf", Pdf());
  // The raw strings need the svg delimiter: the )" in url(#g)" would end a plain one. The
  // neighbouring literals join into one text.
  Ecrit("ImageVectorielle", "formes.svg",
        Texte(R"svg(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="40mm" height="3cm">)svg"
              R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/>)svg"
              R"svg(</linearGradient></defs><rect x="5" y="5" width="60" height="40" fill="url(#g)" opacity="0.5"/>)svg"
              R"svg(<circle cx="80" cy="60" r="20" stroke="black" fill="none"/><text x="10" y="100">Aa</text></svg>)svg"));
  // The only width is a percentage and there is no height, so the viewBox alone gives figures for
  // a size. The target requires a positive one when the picture loads.
  Ecrit("ImageVectorielle", "vue.svg",
        Texte(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 20" width="100%">)svg"
              R"svg(<path d="M0 0 L50 20 Z" stroke="green"/><g transform="rotate(30)"><rect width="9" height="9"/></g></svg>)svg"));
  cairo_surface_t* pSurface = Damier();
  Ecrit("DecodeurImage", "damier.png", Png(pSurface));
  Ecrit("DecodeurImage", "damier.gif", Gif(pSurface));
  Ecrit("DecodeurImage", "damier.jpg", Jpeg(pSurface));
  // The three encoders only read the surface, so one serves them all and is destroyed once.
  cairo_surface_destroy(pSurface);
}

}  // namespace

// Chunked RTF texts: counts of 1 to 255 bytes and their bytes, ended by -1.
void ContenuRTF() {
  auto Flux = [](const std::string& sTexte) {
    Octets tab;
    auto Mot = [&tab](uint32_t n) {
      // Lowest byte first, whatever the machine's order.
      for (int i = 0; i < 4; ++i) tab.push_back(static_cast<uint8_t>(n >> (8 * i)));
    };
    size_t i = 0;
    // The test comes last so that an empty text still writes one count, 0, before the end mark:
    // eight bytes in all. A text of exactly 255 bytes gives one piece, with no empty piece after
    // it.
    do {
      const size_t n = std::min<size_t>(sTexte.size() - i, 255);
      Mot(static_cast<uint32_t>(n));
      tab.insert(tab.end(), sTexte.begin() + static_cast<long>(i), sTexte.begin() + static_cast<long>(i + n));
      i += n;
    } while (i < sTexte.size());
    Mot(0xFFFFFFFF);
    return tab;
  };
  Ecrit("ContenuRTF", "vide", Flux(""));
  Ecrit("ContenuRTF", "court", Flux("{\\rtf1\\ansi \\fs24 Bonjour \\b monde\\b0\\par}"));
  // 7 + 600 + 10 = 617 bytes, cut into 255, 255 and 107.
  Ecrit("ContenuRTF", "trois-morceaux", Flux("{\\rtf1 " + std::string(600, 'x') + "\\fs18 fin}"));
}

// Code of the host's language: what reports' processes, filters and sort procedures look like.
void CodeHote() {
  Ecrit("CodeHote", "filtre", Octets8("if Region == 'Eastern' then return 2 end\nif Qty <= 5 then return 1 end\nreturn 0"));
  Ecrit("CodeHote", "tri", Octets8("return Qty * Price"));
  Ecrit("CodeHote", "traitement", Octets8("Customer = string.upper(SALES.Customer) .. '-' .. Qty\nTotal = (Total or 0) + 1"));
  // The loop is bounded: it fills 100 entries and returns 100.
  Ecrit("CodeHote", "boucle", Octets8("local t = {} for i = 1, 100 do t[#t + 1] = i * i end return #t"));
  // The mark that opens a precompiled Lua chunk, ended after six bytes, where the other seeds are
  // source text.
  Ecrit("CodeHote", "binaire", Octets{0x1B, 'L', 'u', 'a', 0x54, 0x00});
}

// Returns 2 for a wrong number of arguments, 1 when a writer throws and 0 when the corpus is
// whole. The first failure ends the run: seeds already written stay, and the writers after it are
// not called.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
    return 2;
  }
  g_racine = argv[1];
  try {
    EnregistrementsSortie();
    FormatPage();
    ZVBufferLecture();
    Definitions();
    Graphes();
    BaseDonnees();
    Requetes();
    TextesAutoDecrits();
    Decompresseur();
    DonneesAgenda();
    Textes();
    ContenuRTF();
    Images();
    CodeHote();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
