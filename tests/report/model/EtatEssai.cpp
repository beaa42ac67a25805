/*
 * Helpers for the report model tests: they load a report from bytes, write it back, print it as
 * text and build one sample report definition. Charge turns a byte record into a held CEtatExe,
 * Ecrit turns a report into bytes again, and Arbre prints the members so that two reports can be
 * compared as strings, with the first differing member visible in the failure message. EtatCommun
 * fills a def::Etat with the same content whatever version it is given, so that records of
 * different versions can be expected to load alike. The functions share no state; each works on
 * its arguments and its own buffer or stream.
 */
#include "tests/report/model/EtatEssai.h"

#include <sstream>

#include "foundation/strings/CXYString.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/blocks/CRupture.h"
#include "report/model/elements/CStyleCadreElement.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CRubTri.h"

namespace essai {
namespace {

// A null pointer gives an empty string, so it cannot be told from an empty text. Each code unit of
// 128 or more becomes one '?', which keeps the dump plain ASCII but makes two different accented
// letters look the same.
std::string U8(const WCHAR* psz) {
  std::string s;
  for (; psz != nullptr && *psz; ++psz) s += *psz < 128 ? static_cast<char>(*psz) : '?';
  return s;
}

// Same order as in the stored record: top, bottom, left, right.
void Rect(std::ostringstream& os, const STRectElement& r) { os << "{" << r.dHaut << "," << r.dBas << "," << r.dGauche << "," << r.dDroite << "}"; }

void Element(std::ostringstream& os, CCommunExe& e) {
  os << " nom=" << U8(e.pszGetNom()) << " id=" << e.nGetIdCode() << " type=" << e.nGetTypeElementCode() << " rect=";
  Rect(os, e.rectGet());
  os << " liaison=" << U8(e.sGetLiaison().pGetBuffer()) << " opt=" << e.nGetOptionImpression() << " vis=" << e.bEstVisible()
     << " hv=" << e.bGetHauteurVariable() << " texte=" << U8(e.sGetTexte().pszGetTexte()) << " image=" << e.nGetModeAffichageImage()
     << "/" << e.nGetTypeSourceImage() << " contenu=";
  Rect(os, e.rectGetContenu());
  os << " zone=";
  Rect(os, e.rectGetZone());
  CStyleCadreElement* s = e.pclGetStyleCadre();
  // std::hex stays set on the stream, so std::dec must follow the colour or the later integers
  // would print in hexadecimal. 0xFF000000 comes out as ff000000.
  os << " fond=" << std::hex << s->pGetCouleurFond() << std::dec << " optbloc=" << e.nGetOptionBloc();
  // The four sides of the frame are the odd-numbered lines; the byte-level definition test checks
  // the same four. Their colour is printed in decimal, so 0xFF shows as 255.
  for (STTraitCadre* t : {s->pGetTrait1(), s->pGetTrait3(), s->pGetTrait5(), s->pGetTrait7()}) {
    os << " trait=" << t->nStyle << "/" << t->dEpaisseur << "/" << t->nCouleur << "/" << t->bVisible;
  }
  const STCoinCadre* c = s->pGetDescripteurB1();
  os << " coin=" << c->bArrondi << "/" << c->dTaille1 << "/" << c->dTaille2;
}

}  // namespace

// On failure the result holds a null pcl and clErreur has the reason, so a caller must test pcl
// before using the report.
EtatTenu Charge(const std::vector<uint8_t>& octets, CXError& clErreur, bool bSansVM, uint32_t nPageDeCode) {
  CZVBuffer cl;
  if (!octets.empty()) cl.Ecrit(octets.data(), static_cast<uint32_t>(octets.size()));
  // Loading has to begin at the first byte, whatever position the write left.
  cl.SeekLecture(0, 0);
  auto* pcl = new CEtatExe();
  // Set before bCharge so that the flag already holds while the record is read.
  pcl->bSansVM = bSansVM;
  if (!pcl->bCharge(&cl, nullptr, nPageDeCode, &clErreur)) {
    // The report was made here and nobody else holds it yet, so a failed load must give it up
    // before returning.
    pcl->Release();
    return EtatTenu();
  }
  return EtatTenu(pcl);
}

// An empty vector means that writing failed: a written record has at least its version word. The
// bytes are copied out because the buffer ends with this function.
std::vector<uint8_t> Ecrit(CEtatExe& clEtat) {
  CZVBuffer cl;
  if (!clEtat.bEcrit(&cl)) return {};
  return std::vector<uint8_t>(cl.pGetDonnees(), cl.pGetDonnees() + cl.nGetTaille());
}

// What is not printed here is not compared, so a new member needs its own entry. Doubles use the
// stream's default six significant digits: 297.0000001 and 297 give the same text.
std::string Arbre(CEtatExe& e) {
  std::ostringstream os;
  // The id is one 64-bit decimal number: 0x0000000500000007 prints as 21474836487. The two flags
  // after "bornes=" have no separator, so 1 and 0 read as 10.
  os << "etat nom=" << U8(e.pszGetNom()) << " id=" << e.nGetIdCode() << " A=" << U8(e.sTexteA.pszGetTexte())
     << " type=" << e.nTypeEtat << " source=" << e.nTypeSource << " mot1=" << e.nMotEtat1 << " etirement=" << e.nModeEtirement
     << " fixe=" << e.bTaillePageFixe << " sel=" << e.bLignesSelectionnees << " B=" << U8(e.sTexteB.pszGetTexte())
     << " C=" << U8(e.sTexteC.pszGetTexte()) << " groupes=" << U8(e.sGroupes.pszGetTexte())
     << " nomSource=" << U8(e.sNomSource.pGetBuffer()) << " sourceB=" << U8(e.sSourceB.pszGetTexte())
     << " motSource=" << e.nMotSource << " parcours=" << U8(e.sRubriqueParcours.pszGetTexte())
     << " fichierTexte=" << U8(e.sFichierTexte.pszGetTexte()) << "/" << e.nOptionFichierTexte << " bornes=" << e.bBorneDebut
     << e.bBorneFin << " mot2=" << e.nMotEtat2 << " papier=" << e.nFormatPapier << " geometrie=" << e.dHauteurPage << ","
     << e.dLargeurPage << "," << e.dMargeGauche << "," << e.dMargeDroite << "," << e.dMargeHaut << "," << e.dMargeBas << ","
     << e.dEcartHorizontalEtiquettes << "," << e.dEcartVerticalEtiquettes << "," << e.dMargeInterneVerticale << ","
     << e.dMargeInterneHorizontale << " etiquettes=" << e.nNbEtiquettesEnLargeur << "x" << e.nNbExemplairesEtiquette
     << " portrait=" << e.bPortrait << " mot5=" << e.nMotEtat5 << " opt26=" << e.bOption26 << " mot6=" << e.nMotEtat6
     << " donnees=" << e.bufDonnees.nGetTaille() << "\n";
  // The members stored in the later part of the record. The background rectangle prints as top,
  // bottom, left, right, although the record stores top, left, bottom, right: stored 5, 10, 25,
  // 180 prints as 5,25,10,180.
  os << "queue rq=" << e.bContexteRQPropre << " annule=" << e.bAnnuleSansDonnees << " odbc=" << U8(e.sFournisseurODBC.pszGetTexte())
     << " mot7=" << e.nMotEtat7 << " suppl=" << e.bParametreSupplementaire << " reserve=" << e.bReserveBasFixe
     << " mot9=" << e.nMotEtat9 << " masque=" << std::hex << e.nMasqueOptions << std::dec << " debutdoc=" << e.nOptionDebutDocument
     << " mep=" << e.nDrapeauxMiseEnPage << " rep=" << U8(e.sRepertoireCompilation.pszGetTexte())
     << " resolution=" << e.nResolutionPolices << " v80=" << e.nValeur80 << " mot10=" << e.nMotEtat10 << " mot11=" << e.nMotEtat11
     << " mot12=" << e.nMotEtat12 << " colonnes=" << e.nNbColonnes << " image=" << U8(e.sImageFond.pGetBuffer()) << " rectImage="
     << e.rectImageFond.a0 << "," << e.rectImageFond.a1 << "," << e.rectImageFond.a2 << "," << e.rectImageFond.a3
     << " imprimeImage=" << e.bImprimeImageFond << " pages=" << e.bPlusieursPagesEnLargeur << "/" << e.nNbPagesEnLargeur
     << " optTable=" << e.bOptionSourceTable << " mot13=" << e.nMotEtat13 << " version=" << e.nVersion << "\n";
  for (int i = 0; i < e.nGetNbTris(); ++i) {
    const CRubTri* t = e.pclGetTri(i);
    // The code is shown by its size alone, so two codes of equal length look alike.
    os << "tri " << U8(t->m_sNom.pGetBuffer()) << " " << t->m_nCroissant << " " << U8(t->m_sNomLie.pGetBuffer()) << " code="
       << t->m_bufCode.nGetTaille() << "\n";
  }
  for (int i = 0; i < e.nGetNbRuptures(); ++i) {
    const CRupture* r = e.pclGetRupture(i);
    // A break may lack its header or its footer block; "-" stands for the missing one.
    os << "rupture " << r->m_nNumero << " " << U8(r->m_sNom.pGetBuffer()) << " entete="
       << (r->m_pclEntete ? U8(r->m_pclEntete->pszGetNom()) : "-") << " pied=" << (r->m_pclPied ? U8(r->m_pclPied->pszGetNom()) : "-")
       << "\n";
  }
  for (int i = 0; i < e.nGetNbBlocs(); ++i) {
    CBlocExe* b = e.pclGetBloc(i);
    os << "bloc";
    Element(os, *b);
    // "rupture" is the number held by the block, and "rupt" is the number read through its link to
    // a break. A body block without a break shows -1 for the first and -99 for the second, so a
    // number whose link was not made is visible.
    os << " repete=" << b->m_bEnTeteRepete << " rupture=" << b->m_nNumeroRupture << " mots=" << b->m_nMotBloc1 << ","
       << b->m_nMotBloc2 << "," << b->m_nMotBloc3 << "," << b->m_nMotBloc6 << "," << b->m_nMotBloc7 << "," << b->m_nMotBloc8 << ","
       << b->m_nMotBloc9 << "," << b->m_nMotBloc10 << " complete=" << b->m_bCompleteAvecCorps << " ancrage=" << b->m_nDrapeauxAncrage
       << "/" << b->m_nTauxAncrage << " rupt=" << (b->pclGetRupture() ? b->pclGetRupture()->m_nNumero : -99) << "\n";
    for (int j = 0; j < b->nGetNbChamps(); ++j) {
      CChampExe* c = b->pclGetChamp(j);
      os << "  champ";
      Element(os, *c);
      // Content shows as a byte count, the mask as its type and the plans as their number; a
      // change of value inside them does not alter the text.
      os << " fond=" << c->m_nCouleurFond << "/" << c->m_bFondTransparent << " contenu=" << c->sGetContenu().nGetOctets()
         << " calc=" << c->m_bCalculSurChamp << "/" << c->m_nTypeCalcul << " groupes=" << U8(c->m_sGroupes.pszGetTexte())
         << " cadrage=" << c->m_nCadrageHorizontal << "/" << c->m_nCadrageVertical << " police=" << c->m_stPolice.lfHeight << "/"
         << c->m_stPolice.lfWeight << "/" << U8(c->m_stPolice.lfFaceName) << " couleur=" << c->m_nCouleur
         << " texte=" << U8(c->m_sTexteChamp.pszGetTexte()) << " masque=" << int(c->m_clMasque.nGetType())
         << " typeValeur=" << c->m_nTypeValeur << " liste=" << U8(c->m_sListeValeurs.pszGetTexte()) << " opt=" << c->m_nOptionAffichage1
         << "," << c->m_nOptionAffichage2 << "," << c->m_nOptionAffichage3 << "," << c->m_nParamImpression
         << " listeActive=" << c->m_bListeValeurs << " max=" << c->m_nLongueurMax << " lie=" << U8(c->m_sChampLie.pszGetTexte()) << " plans=" << c->m_tabPlans.nGetNombre()
         << " ancrage=" << c->m_nAncrage << " rupt=" << (c->pclGetRupture() ? c->pclGetRupture()->m_nNumero : -99) << "\n";
    }
  }
  // Sub-reports are printed by the same function, without extra indentation; the numbered line
  // before each one marks where it begins.
  for (int i = 0; i < e.nGetNbSousEtats(); ++i) os << "sous-etat " << i << "\n" << Arbre(*e.pclGetSousEtat(i));
  return os.str();
}

namespace {

def::Champ Champ(const char16_t* nom, uint16_t type, def::Rect rect) {
  def::Champ c;
  c.element.nom = nom;
  c.element.type = type;
  c.element.rect = rect;
  c.element.idCode = 0;
  // what a new field holds, so that older versions, which do not store them, read the same
  c.option3 = 1;
  // The byte-level test finds this switch stored at version 86 and loaded as 1 from the older
  // ones. A 0 here would read back as 0 from 86 but as 1 from 58, and the dumps would differ on
  // listeActive.
  c.listeValeursActive = 1;
  return c;
}

def::Bloc Bloc(const char16_t* nom, uint16_t type, double hauteur) {
  def::Bloc b;
  b.element.nom = nom;
  b.element.type = type;
  // Top, bottom, left, right: a height of 15 gives {0, 15, 0, 190}.
  b.element.rect = {0, hauteur, 0, 190};
  return b;
}

}  // namespace

def::Etat EtatCommun(uint16_t v) {
  def::Etat e;
  e.version = v;
  e.nom = u"Clients";
  e.idCode = 0x0000000500000007ull;
  e.texteA = u"texte A";
  e.type = 2;
  e.source = 5;
  e.mot1 = 11;
  e.etirement = 2;
  e.texteB = u"B";
  e.texteC = u"C";
  e.groupes = u"Montants,Titres";
  e.nomSource = u"Client";
  e.sourceB = u"cle";
  e.motSource = 3;
  e.rubriqueParcours = u"Nom";
  e.tris = {{u"Nom", u"Client.Nom", 1, {1, 2, 3}}, {u"Ville", u"", 0, {}}};
  e.borneDebut = 1;
  e.mot2 = 4;
  e.formatPapier = 0;
  // Ten different values, 0.5 to 90.5, so that two dimensions read in the wrong order change the
  // dump. All are exact in binary.
  for (int i = 0; i < 10; ++i) e.geometrie[i] = 10.0 * i + 0.5;
  e.etiquettes = 2;
  e.exemplaires = 3;
  e.portrait = 0;
  e.mot5 = 0x19;
  e.option26 = 1;
  e.mot6 = 2;
  e.donnees = {9, 8, 7, 6};

  def::Bloc entete = Bloc(u"Haut", 2, 15);
  entete.enTeteRepete = 1;
  entete.element.optionBloc = 1;
  def::Champ titre = Champ(u"Titre", 14, {2, 8, 10, 90});
  titre.texte = u"Liste des clients";
  titre.groupes = u"Titres";
  titre.element.epaisseur = 0.5;
  // 15 is 0x0F, the word with which the byte-level test gets all four sides visible.
  titre.element.cotes = 15;
  titre.element.couleurTrait = -1;
  titre.element.styleTrait = 9;
  titre.element.fondTransparent = 0;
  titre.element.couleurFond = 0x00C0C0C0;
  entete.champs.push_back(titre);

  def::Bloc rupture = Bloc(u"HautVille", 6, 10);
  // The same number as BasVille below, which makes the two blocks the header and footer of one
  // break.
  rupture.numeroRupture = 1;
  rupture.element.liaison = u"Client.Ville";
  def::Champ ville = Champ(u"Ville", 15, {1, 9, 0, 50});
  ville.element.liaison = u"Client.Ville";
  rupture.champs.push_back(ville);

  def::Bloc corps = Bloc(u"Corps", 4, 8);
  corps.mot1 = 1;
  corps.mot3 = 3;
  corps.completeAvecCorps = 1;
  // Must stay equal to imageFond and rectImageFond at the end: records before version 70 do not
  // store the report's background, and it is then taken from the body block.
  corps.element.texte = u"fond.png";
  corps.element.rectContenu = {10, 200, 5, 150};
  def::Champ nom = Champ(u"Nom", 15, {0, 6, 0, 60});
  nom.element.liaison = u"Client.Nom";
  nom.element.hauteurVariable = 1;
  nom.masqueTexte = u"A9";
  nom.typeValeur = 0;
  nom.cadrageH = 3;
  def::Champ total = Champ(u"Montant", 16, {0, 6, 100, 140});
  total.typeCalcul = 3;
  total.groupes = u"Montants";
  // A numeric mask, where the field Nom has a text one, so both stored forms are covered.
  total.masqueNombre = 12;
  total.typeValeur = 1;
  total.police = u"Courier New";
  total.hauteurPolice = -16;
  corps.champs = {nom, total};

  def::Bloc pied = Bloc(u"BasVille", 7, 10);
  pied.numeroRupture = 1;
  def::Champ somme = Champ(u"SommeVille", 16, {1, 9, 100, 140});
  somme.typeCalcul = 1;
  somme.groupes = u"Montants";
  pied.champs.push_back(somme);

  def::Bloc bas = Bloc(u"Bas", 11, 12);
  bas.element.hauteurVariable = 0;
  def::Champ page = Champ(u"Page", 20, {1, 9, 150, 190});
  page.typeCalcul = 5;
  page.element.hauteurVariable = 1;
  bas.champs.push_back(page);

  // The blocks are copied here, as the fields were into their blocks, so a change to one of the
  // local variables after its copy has no effect. The last block has no field, which covers an
  // empty list.
  e.blocs = {entete, rupture, corps, pied, bas, Bloc(u"Fin", 12, 20)};

  e.contexteRQ = 1;
  e.annuleSansDonnees = 0;
  e.mot7 = 5;
  e.parametreSupplementaire = 1;
  e.reserveBasFixe = 0;
  e.mot9 = 3;
  e.optionDebutDocument = 2;
  e.drapeauxMiseEnPage = 4;
  e.repertoire = u"C:\\Etats";
  e.valeur80 = 7;
  e.mot10 = 1;
  e.imageFond = u"fond.png";
  e.rectImageFond = {10, 200, 5, 150};
  // Versions before 74 store no such flag and load it as 1 when a background is present, so 1
  // keeps them equal to the newer ones.
  e.imprimeImageFond = 1;
  return e;
}

}  // namespace essai
