/*
 * Builds the columns of a table report from a host table control. The entry point at the end fills
 * a blueprint and passes it to bConstruit, which prepares the report and its source, then runs
 * three steps on one builder object: find and check the template fields, create the columns,
 * settle the page layout. The steps share m_st: the first fills in templates, blocks and name
 * prefix, the second adds up the table width, the third reads that width. The order matters, since
 * control styles go onto the templates before fields are made from them, and the layout needs the
 * final width.
 */
#include "report/printing/table/CConstructeurEtatSurTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/host/HostServices.h"
#include "foundation/values/CAny.h"
#include "outputs/paper/PAPIER.h"
#include "platform/vm/api/ITableHote.h"
#include "print/interface/IImpression.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampACalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/names/STR.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/IImprimeurEtat.h"
#include "report/model/visitors/IVisiteurEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/driver/CVisiteursImpression.h"

namespace {

// Column properties of the control.
enum : int {
  COL_GENRE = 2,
  COL_LARGEUR = 11,
  COL_MASQUE = 16,
  COL_HAUTEUR_VARIABLE = 39,
  COL_CADRAGE_H = 40,
  COL_CADRAGE_V = 41,
  COL_TEXTE = 42,
  COL_BORNE_INF = 56,
  COL_BORNE_SUP = 57,
  COL_TYPE_VALEUR = 61,
};
// Column kinds with an item of their own.
enum : int { GENRE_INTERRUPTEUR = 5, GENRE_IMAGE = 8, GENRE_JAUGE = 10, GENRE_LECTURE_2 = 85, GENRE_SANS_RUBRIQUE = 110 };
// Field properties set here.
enum : uint32_t {
  PROP_COULEUR_FOND = 1,
  PROP_MASQUE = 5,
  PROP_COULEUR = 13,
  PROP_LIBELLE = 15,
  PROP_CADRAGE_H = 57,
  PROP_CADRAGE_V = 58,
  PROP_TEXTE_114 = 114,
};
// Control widths come in pixels at 96 to the inch while the report works in millimetres: a column
// of 192 pixels becomes 192 / (96 / 25.4) = 50.8 mm.
constexpr double kPixelsParMm = 96.0 / 25.4;
constexpr double kMarge = 0.1;  // what a table must leave free to fit
constexpr int kProprieteFormatPapier = 8;

// Puts the blocks back on their initial rectangles before the page is resized, so that the
// resizing starts from those and not from what an earlier layout left. A block's fields need no
// visit, hence the skip.
class CVisitReinitRectInitial final : public IVisiteurEtatExe {
 public:
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe* pclBloc, int) override {
    pclBloc->SetRect(pclBloc->rectGetInitial());
    return VISITE_SAUTE;
  }
  int nVisiteChamp(CChampExe*, int) override { return VISITE_DESCEND; }
};

// Searches the report for a field name that matches the prefix and stops at the first one found.
// The prefix is held by reference, so the string must outlive the visitor and stay unchanged
// during the visit; ChoisitPrefixe rewrites it only once the visit is over.
class CVisitVerifiePrefixeGen final : public IVisiteurEtatExe {
 public:
  explicit CVisitVerifiePrefixeGen(const CTString& sPrefixe) : m_sPrefixe(sPrefixe) {}
  int nVisiteEtat(CEtatExe*, int) override { return VISITE_DESCEND; }
  int nVisiteBloc(CBlocExe*, int) override { return VISITE_DESCEND; }
  int nVisiteChamp(CChampExe* pclChamp, int) override {
    const WCHAR* psz = pclChamp->pszGetNom();
    if (STR_nCompareSansBlancs(psz != nullptr ? psz : u"", -1, m_sPrefixe.pszGetTexte(), -1, 1) != 0) return VISITE_SAUTE;
    m_bLibre = false;
    return VISITE_ARRETE;
  }
  bool bLibre() const { return m_bLibre; }

 private:
  const CTString& m_sPrefixe;
  bool m_bLibre = true;
};

bool bEstDeType(const CChampExe* pcl, uint16_t nType1, uint16_t nType2) {
  return pcl->nGetTypeElementCode() == nType1 || pcl->nGetTypeElementCode() == nType2;
}

// A property of one field given to another; nothing when the first has none.
void CopiePropriete(CChampExe* pclSource, CChampExe* pclCible, uint32_t nPropriete) {
  CAny clValeur;
  _CXErrorModule9 clErreur;
  if (pclSource->bGetPropriete(nPropriete, &clValeur, &clErreur)) pclCible->bSetPropriete(nPropriete, &clValeur, &clErreur);
}

void SetProprieteEntier(CChampExe* pclChamp, uint32_t nPropriete, int nValeur) {
  CAny clValeur;
  clValeur.SetEntier(nValeur);
  _CXErrorModule9 clErreur;
  pclChamp->bSetPropriete(nPropriete, &clValeur, &clErreur);
}

// A colour the control does not give is left out, so the field keeps the one it already has.
void SetCouleur(CChampExe* pclChamp, uint32_t nPropriete, uint32_t nCouleur) {
  if (nCouleur != STStyleTableHote::COULEUR_NON_DONNEE) SetProprieteEntier(pclChamp, nPropriete, int(nCouleur));
}

// Reaches the print job through the driver attached to the report. The result is null when no
// driver is attached or when it is of another class, and bConstruit then leaves the paper format
// as it is.
IImpression* pclImpressionDe(CEtatExe* pclEtat) {
  auto* pcl = dynamic_cast<CBigImpression*>(pclEtat->pclImpression);
  return pcl != nullptr ? pcl->pclGetImpressionJob() : nullptr;
}

void SetNbPagesEnLargeur(CEtatExe* pclEtat, int n) {
  if (pclEtat->pclImpression != nullptr) pclEtat->pclImpression->SetNbPagesEnLargeur(n);
}

}  // namespace

// Null texts become empty ones, which later code reads as "no template". Without a control there
// is no reader either, and bConstruit returns at once on that. The report and the control are
// borrowed and must outlive the blueprint; the reader is owned.
CConstructeurEtatSurTable::STBluePrint::STBluePrint(CEtatExe* pclEtatExe, const WCHAR* pszNomControle,
                                                    ITableHote* pclControleHote, const WCHAR* pszModeleLibelle,
                                                    const WCHAR* pszModeleRubrique)
    : pclEtat(pclEtatExe),
      sNomControle(pszNomControle != nullptr ? pszNomControle : u""),
      pclControle(pclControleHote),
      pclLecteur(pclControleHote != nullptr ? std::make_unique<CTableZarvon>(pclControleHote) : nullptr),
      sModeleLibelle(pszModeleLibelle != nullptr ? pszModeleLibelle : u""),
      sModeleRubrique(pszModeleRubrique != nullptr ? pszModeleRubrique : u"") {}

// Tries "TableGen", then "TableGen1", "TableGen2" and so on, with a fresh visit of the whole
// report for each candidate. It has to run before any field is generated, or the builder's own
// names would count as taken.
void CConstructeurEtatSurTable::ChoisitPrefixe(CEtatExe* pclEtat, CTString& clSortie) {
  clSortie.Set(u"TableGen");
  for (int n = 1;; ++n) {
    CVisitVerifiePrefixeGen clVisiteur(clSortie);
    pclEtat->nAccepteVisiteur(&clVisiteur, 0);
    if (clVisiteur.bLibre()) return;
    const std::string s = "TableGen" + std::to_string(n);
    clSortie.Set(std::u16string(s.begin(), s.end()).c_str());
  }
}

// pclErreur must not be null, because the steps write to it without a test; the entry point
// supplies a local one when its caller has none. The report type and source are set before the
// templates are checked, so they stay changed when that check stops the construction.
void CConstructeurEtatSurTable::bConstruit(STBluePrint& stPlan, CXError* pclErreur) {
  CEtatExe* pclEtat = stPlan.pclEtat;
  if (pclEtat == nullptr || stPlan.pclLecteur == nullptr || !stPlan.pclLecteur->bInitialise(g_pclVMPrincipal, pclErreur))
    return;
  IImprimeurEtat* pclImprimeur = pclEtat->pclImprimeur;
  if (pclImprimeur == nullptr) return;
  pclEtat->nTypeEtat = eETAT_TABLEAU;
  pclEtat->nTypeSource = eSOURCE_TABLE;
  pclEtat->sNomSource = stPlan.sNomControle.pszGetTexte();
  pclImprimeur->bRemplaceSourceTable(pclEtat->bLignesSelectionnees);
  pclImprimeur->SetTableSansStyle(stPlan.pclLecteur->nRequeteStyle() == 0);
  // Takes the paper format from the print job when it can be read. A conversion result under 100
  // counts as a success, and a paper code with no matching format (-1) leaves the report's own
  // format alone.
  if (IImpression* pclImpression = pclImpressionDe(pclEtat); pclImpression != nullptr) {
    CAny clCode;
    int nCode = -1;
    if (pclImpression->bGetProprieteFormatPage(&clCode, kProprieteFormatPapier) && clCode.nGetEntier(&nCode) < 100) {
      const int nFormat = PAPIER_nDepuisCodeWindows(nCode);
      if (nFormat != -1) pclEtat->nFormatPapier = uint32_t(nFormat);
    }
  }
  CConstructeurEtatSurTable cl(stPlan, pclErreur);
  // a template of the wrong kind stops the construction: nothing is laid out from it
  if (!cl.__bInitialiseConstruction()) return;
  cl.__ConstruitColonnes();
  cl.__AjusteLargeur();
}

// The blueprint's format is in tenths of a millimetre, the report's page in millimetres: 2100
// becomes 210. The same holds for the height below.
double CConstructeurEtatSurTable::__dLargeurPage() const {
  return m_stPlan.stFormat ? m_stPlan.stFormat->dLargeur / 10.0 : m_stPlan.pclEtat->dLargeurPage;
}

double CConstructeurEtatSurTable::__dHauteurPage() const {
  return m_stPlan.stFormat ? m_stPlan.stFormat->dHauteur / 10.0 : m_stPlan.pclEtat->dHauteurPage;
}

// Finds the templates, resets and resizes the page, picks the prefix, then checks the template
// kinds. The item template is required; the label template is optional, and an empty or unknown
// name gives a table without labels. A false result means no column may be created, though the
// block rectangles and page size have already been changed by then.
bool CConstructeurEtatSurTable::__bInitialiseConstruction() {
  CEtatExe* pclEtat = m_stPlan.pclEtat;
  const auto Modele = [&](const CTString& sNom, CChampExe*& pclModele, CBlocExe*& pclBloc) {
    if (sNom.bEstVide()) return;
    pclModele = pclEtat->pclChercheChamp(sNom.pszGetTexte());
    pclBloc = pclModele != nullptr ? pclModele->pclGetBloc() : nullptr;
  };
  Modele(m_stPlan.sModeleLibelle, m_st.pclModeleLibelle, m_st.pclBlocLibelle);
  Modele(m_stPlan.sModeleRubrique, m_st.pclModeleRubrique, m_st.pclBlocRubrique);
  CVisitReinitRectInitial clReinit;
  pclEtat->nAccepteVisiteur(&clReinit, 0);
  pclEtat->AjusteTaillePage(__dLargeurPage() - (pclEtat->dMargeGauche + pclEtat->dMargeDroite),
                            __dHauteurPage() - (pclEtat->dMargeHaut + pclEtat->dMargeBas));
  ChoisitPrefixe(pclEtat, m_st.sPrefixe);
  if (m_st.pclModeleRubrique == nullptr || !bEstDeType(m_st.pclModeleRubrique, eCHAMP_RUBRIQUE, eCHAMP_TEXTE)) {
    m_pclErreur->SetErreur(&gstModuleDef, ERR_MODELE_RUBRIQUE_TABLE, m_stPlan.sModeleRubrique.pszGetTexte());
    return false;
  }
  if (m_st.pclBlocRubrique == nullptr) return false;
  if (m_st.pclModeleLibelle != nullptr && !bEstDeType(m_st.pclModeleLibelle, eCHAMP_LIBELLE, eCHAMP_TEXTE)) {
    m_pclErreur->SetErreur(&gstModuleDef, ERR_MODELE_LIBELLE_TABLE, m_stPlan.sModeleLibelle.pszGetTexte());
    return false;
  }
  // The block is set only from a template that was found, so this one test also covers the
  // template used inside.
  if (m_st.pclBlocLibelle != nullptr) {
    // a repeated header, as its record would make it: it spreads over the pages across too
    m_st.pclBlocLibelle->m_bEnTeteRepete = 1;
    m_st.pclBlocLibelle->SetOptionBloc(1);
    m_st.pclModeleLibelle->SetVisible(0);
  }
  // The templates serve as patterns and must not print themselves. Their copies inherit the hidden
  // state, which is why __CreeLibelle and __CreeRubrique make their fields visible again.
  m_st.pclModeleRubrique->SetVisible(0);
  // Leaves the number of pages across open, as -1, until the columns exist and __AjusteLargeur can
  // work it out from their total width.
  pclEtat->bPlusieursPagesEnLargeur = true;
  pclEtat->nNbPagesEnLargeur = -1;
  SetNbPagesEnLargeur(pclEtat, -1);
  lecteur().nRequeteStyle();
  return true;
}

// Writes the control's style onto the two templates rather than onto the generated fields, which
// then take it over by duplication or by the copies in __pclCreeChamp. It therefore has to run
// before the first column is made. A control without a style leaves the templates as they were
// designed.
void CConstructeurEtatSurTable::__AppliqueStyleTable() {
  STStyleTableHote st;
  if (lecteur().nRequeteStyle() == 0 || !lecteur().bGetStyle(st)) return;
  if (CChampExe* pcl = m_st.pclModeleRubrique; pcl != nullptr) {
    SetCouleur(pcl, PROP_COULEUR_FOND, st.anCouleursCellule[0]);
    // The second cell colour goes straight into the field's own background members, and two
    // particular values, 0xFF000000 and 0xFFFFFFFF, make that background transparent. When it is
    // not given, both members stay untouched.
    if (st.anCouleursCellule[1] != STStyleTableHote::COULEUR_NON_DONNEE) {
      pcl->m_nCouleurFond = st.anCouleursCellule[1];
      pcl->m_bFondTransparent = st.anCouleursCellule[1] == 0xFF000000u || st.anCouleursCellule[1] == 0xFFFFFFFFu;
    }
    SetCouleur(pcl, PROP_COULEUR, st.nCouleurTexteCellule);
    pcl->m_stPolice = st.stPoliceCellule;
  }
  if (CChampExe* pcl = m_st.pclModeleLibelle; pcl != nullptr) {
    SetCouleur(pcl, PROP_COULEUR, st.nCouleurTexteEntete);
    SetCouleur(pcl, PROP_COULEUR_FOND, st.nCouleurFondEntete);
    pcl->m_stPolice = st.stPoliceEntete;
    SetProprieteEntier(pcl, PROP_CADRAGE_H, st.nCadrageHorizontalEntete);
    SetProprieteEntier(pcl, PROP_CADRAGE_V, st.nCadrageVerticalEntete);
  }
}

// Walks the control's columns in order and places their fields edge to edge. With a template whose
// left edge is at 10 mm and two columns of 96 pixels, the first spans 10 to 35.4 mm and the second
// 35.4 to 60.8 mm, and dLargeurTable ends at 50.8. A hidden column takes no width, but i remains
// the control's own index, as the property reads require.
void CConstructeurEtatSurTable::__ConstruitColonnes() {
  __AppliqueStyleTable();
  m_st.dLargeurTable = 0.0;
  // the columns stand side by side from each template's left edge
  double xL = 0.0, xI = 0.0;
  for (int i = 0; i < lecteur().nGetNbColonnes(); ++i) {
    if (!lecteur().bColonneVisible(i, m_pclErreur)) continue;
    const double w = lecteur().nGetProprieteColonne(i, COL_LARGEUR, 0) / kPixelsParMm;
    // Only the horizontal edges change: top and bottom come from the template, so the fields of
    // one row line up.
    const auto Place = [w](const STRectElement& rectModele, double x) {
      STRectElement r = rectModele;
      r.dGauche = rectModele.dGauche + x;
      r.dDroite = r.dGauche + w;
      return r;
    };
    if (m_st.pclModeleLibelle != nullptr) __CreeLibelle(i, Place(m_st.pclModeleLibelle->rectGet(), xL));
    if (m_st.pclModeleRubrique != nullptr) __CreeRubrique(i, Place(m_st.pclModeleRubrique->rectGet(), xI));
    xL += w;
    xI += w;
    m_st.dLargeurTable += w;
  }
}

// Builds prefix + kind + number. Labels and items share one counter, which keeps the names
// distinct: with both templates, the first column gives "TableGenLib1" and "TableGenRub2", the
// second "TableGenLib3" and "TableGenRub4".
void CConstructeurEtatSurTable::__Nomme(const WCHAR* pszGenre, CTString& clSortie) {
  ++m_st.nCompteur;
  const std::string s = std::to_string(m_st.nCompteur);
  std::u16string sNom = m_st.sPrefixe.pszGetTexte();
  sNom += pszGenre;
  sNom.append(s.begin(), s.end());
  clSortie.Set(sNom.c_str());
}

// Duplicates the label template for one column. The copy first gets the position only; SetRect
// then gives it the column's width as well.
void CConstructeurEtatSurTable::__CreeLibelle(int nColonne, const STRectElement& rect) {
  CTString sNom;
  __Nomme(u"Lib", sNom);
  CChampExe* pcl = m_st.pclModeleLibelle->pclDuplique(sNom.pszGetTexte(), nColonne, rect.dGauche, rect.dHaut);
  if (pcl == nullptr) return;
  pcl->m_nOptionAffichage1 = 1;
  pcl->SetVisible(1);
  pcl->m_sChampAttache.Vide();
  pcl->SetRect(rect);
  CTString sLibelle;
  // A column of the kind that has no item still gets its label and its width, but with an empty
  // caption. The caption is written even when empty, so that the template's own text does not show
  // through.
  if (lecteur().nGetProprieteColonne(nColonne, COL_GENRE, -1) != GENRE_SANS_RUBRIQUE)
    lecteur().GetLibelleColonne(nColonne, sLibelle);
  CAny clLibelle;
  clLibelle.SetTexteWN(sLibelle.pszGetTexte());
  _CXErrorModule9 clErreur;
  pcl->bSetPropriete(PROP_LIBELLE, &clLibelle, &clErreur);
}

// Makes an item field of a given type when a plain copy of the template would have the wrong one.
// Frame, font and the two colours are taken from the template, then the link and the column's own
// properties are set. The block owns the field, so callers must not delete the pointer; position
// and visibility are left to __CreeRubrique.
CChampExe* CConstructeurEtatSurTable::__pclCreeChamp(uint16_t nTypeElement, int nColonne, const WCHAR* pszNom) {
  CEtatExe* pclEtat = m_stPlan.pclEtat;
  CChampExe* pclModele = m_st.pclModeleRubrique;
  CChampExe* pcl = CChampExe::pclCreeChamp(nTypeElement, pclEtat, m_st.pclBlocRubrique);
  if (pcl == nullptr) return nullptr;
  pcl->m_bDuplique = 1;
  pcl->m_sNomModele.Vide();
  pcl->SetNom(pszNom);
  // Records the control's column index, the one that counts hidden columns too.
  pcl->m_nOptionAffichage2 = uint32_t(nColonne);
  m_st.pclBlocRubrique->AjouteChamp(pcl);  // the block owns it
  pcl->CopieStyleCadre(*pclModele);
  pcl->m_stPolice = pclModele->m_stPolice;
  CopiePropriete(pclModele, pcl, PROP_COULEUR);
  CopiePropriete(pclModele, pcl, PROP_COULEUR_FOND);
  const WCHAR* pszColonne = lecteur().pszGetNomColonne(nColonne);
  pcl->SetLiaison(pszColonne != nullptr ? pszColonne : u"");
  __AppliqueProprietesColonne(nColonne, pcl);
  return pcl;
}

// Shows a gauge column as a calculated proportion between the column's two bounds, which are read
// as 0 when the control gives none.
CChampExe* CConstructeurEtatSurTable::__pclCreeJauge(int nColonne, const WCHAR* pszNom) {
  auto* pcl = dynamic_cast<CChampACalcul*>(__pclCreeChamp(eCHAMP_CALCULE, nColonne, pszNom));
  if (pcl == nullptr) return nullptr;
  pcl->m_nTypeCalcul = CALCUL_PROPORTION;
  // Set after __pclCreeChamp has applied the column's properties, so the value type read from the
  // column is replaced by the one the percentage needs.
  pcl->m_nTypeValeur = 1;
  pcl->m_clMasque.SetTexteWN(u"9999,9 %");
  pcl->CreeCalcul();
  if (pcl->m_pclCalcul != nullptr)
    pcl->m_pclCalcul->SetBornes(lecteur().nGetProprieteColonne(nColonne, COL_BORNE_INF, 0),
                                lecteur().nGetProprieteColonne(nColonne, COL_BORNE_SUP, 0));
  return pcl;
}

// Chooses the item field from the column's kind, then applies the settings common to all. A name
// is drawn before the choice, so a column without an item uses up a number and leaves a gap in the
// sequence.
void CConstructeurEtatSurTable::__CreeRubrique(int nColonne, const STRectElement& rect) {
  CTString sNom;
  __Nomme(u"Rub", sNom);
  const int nGenre = lecteur().nGetProprieteColonne(nColonne, COL_GENRE, -1);
  CChampExe* pcl = nullptr;
  bool bCopie = false;
  switch (nGenre) {
    case GENRE_JAUGE:
      pcl = __pclCreeJauge(nColonne, sNom.pszGetTexte());
      break;
    case GENRE_INTERRUPTEUR:
      pcl = __pclCreeChamp(eCHAMP_INTERRUPTEUR, nColonne, sNom.pszGetTexte());
      break;
    case GENRE_IMAGE:
      pcl = __pclCreeChamp(eCHAMP_IMAGE, nColonne, sNom.pszGetTexte());
      if (pcl != nullptr) {
        pcl->SetTypeSourceImage(6);
        pcl->SetModeAffichageImage(1);
        pcl->SetRectsImage(rect);
      }
      break;
    case GENRE_SANS_RUBRIQUE:
      return;
    // Other kinds, including one that cannot be read (-1), end here. A column flagged as text gets
    // a new text field; the rest get a duplicate of the template, which keeps everything the
    // template was designed with.
    default:
      if (lecteur().nGetProprieteColonne(nColonne, COL_TEXTE, 0) != 0) {
        pcl = __pclCreeChamp(eCHAMP_TEXTE, nColonne, sNom.pszGetTexte());
        if (pcl != nullptr) SetProprieteEntier(pcl, PROP_TEXTE_114, 1);
      } else {
        pcl = m_st.pclModeleRubrique->pclDuplique(sNom.pszGetTexte(), nColonne, rect.dGauche, rect.dHaut);
        bCopie = pcl != nullptr;
        if (bCopie) {
          // The duplicate carries the template's link, so it is pointed at this column here.
          // Fields made by __pclCreeChamp already have theirs.
          const WCHAR* pszColonne = lecteur().pszGetNomColonne(nColonne);
          pcl->SetLiaison(pszColonne != nullptr ? pszColonne : u"");
          __AppliqueProprietesColonne(nColonne, pcl);
        }
      }
  }
  if (pcl == nullptr) return;
  pcl->m_nOptionAffichage1 = 2;
  pcl->SetOptionBloc(1);
  pcl->SetVisible(1);
  pcl->m_sChampAttache.Vide();
  // The column's rectangle becomes the initial one too, so a later return to initial positions
  // does not bring back the template's.
  pcl->SetRect(rect);
  pcl->SetRectInitial(rect);
  if (lecteur().nGetProprieteColonne(nColonne, COL_HAUTEUR_VARIABLE, 0) != 0) {
    pcl->m_bHauteurVariableChamp = 1;
    pcl->SetHauteurVariable(1);
    // The block must be able to grow along with the field, and one such column is enough to make
    // it variable.
    m_st.pclBlocRubrique->SetHauteurVariable(1);
  }
  // The column that shows the control's tree gets its own margins, the vertical one taken from the
  // report.
  if (lecteur().nGetColonneArbre() == nColonne) {
    pcl->m_bRubriqueHierarchique = 1;
    pcl->m_bMargesPropres = 1;
    pcl->m_dMargeHorizontale = 4.0;
    pcl->m_dMargeVerticale = m_stPlan.pclEtat->dMargeInterneVerticale;
  }
  if (bCopie && nGenre == GENRE_LECTURE_2) pcl->SetOptionLectureSource(1);
}

// Passes on only what the control actually returns; a property it does not give leaves the field
// with the value it had from the template or from its creation.
void CConstructeurEtatSurTable::__AppliqueProprietesColonne(int nColonne, CChampExe* pclChamp) {
  _CXErrorModule9 clErreur;
  const auto Applique = [&](int nCode, uint32_t nPropriete) {
    CAny clValeur;
    if (lecteur().bLitProprieteColonne(nColonne, nCode, &clValeur)) pclChamp->bSetPropriete(nPropriete, &clValeur, &clErreur);
  };
  Applique(COL_CADRAGE_H, PROP_CADRAGE_H);
  Applique(COL_CADRAGE_V, PROP_CADRAGE_V);
  Applique(COL_MASQUE, PROP_MASQUE);
  CAny clType;
  int nType = 0;
  if (lecteur().bLitProprieteColonne(nColonne, COL_TYPE_VALEUR, &clType) && clType.nGetEntier(&nType) < 100)
    pclChamp->m_nTypeValeur = nType;
}

// Tries three layouts in turn: one page as it stands, one page turned to landscape, then several
// pages across. For a 210 x 297 page with margins of 10, U is 190 and H is 277: a table of 180
// fits as it is, one of 250 makes the report landscape.
void CConstructeurEtatSurTable::__AjusteLargeur() {
  CEtatExe* pclEtat = m_stPlan.pclEtat;
  const double W = m_st.dLargeurTable;
  const double U = pclEtat->dLargeurPage - pclEtat->dMargeGauche - pclEtat->dMargeDroite;
  const double H = pclEtat->dHauteurPage - pclEtat->dMargeHaut - pclEtat->dMargeBas;
  const auto UnePage = [&]() {
    pclEtat->bPlusieursPagesEnLargeur = false;
    pclEtat->nNbPagesEnLargeur = 1;
    SetNbPagesEnLargeur(pclEtat, 1);
  };
  if (pclEtat->bPortrait && U - W >= kMarge) return UnePage();
  // Landscape is tried only from portrait and when the stretch mode allows it. The stretched edges
  // move by the width gained, 277 - 190 = 87 in the example above.
  if (pclEtat->bPortrait && pclEtat->nModeEtirement != 1 && H - W >= kMarge) {
    pclEtat->bPortrait = false;
    CVisiteursImpression::DeplaceBordsEtires(pclEtat, H - U);
    return UnePage();
  }
  // From here the blueprint's page width is used when there is one. With no usable width the
  // number of pages across stays open at -1.
  const double U2 = __dLargeurPage() - pclEtat->dMargeGauche - pclEtat->dMargeDroite;
  if (m_st.pclBlocRubrique == nullptr || U2 <= 0.0) return;
  // the fewest pages across that hold the table
  int k = std::max(1, int(std::ceil(W / U2)));
  while (k > 1 && W <= (k - 1) * U2) --k;
  // For a table of 400 over a usable 190, the quotient 2.1 rounds up to 3 pages and the stretched
  // edges move by 2 x 190 = 380. The loop above takes a page off again when floating-point
  // rounding pushed an exact fit up by one.
  if (k > 1) CVisiteursImpression::DeplaceBordsEtires(pclEtat, (k - 1) * U2);
  // a table that fits one page across prints on one, whichever branch found it
  pclEtat->bPlusieursPagesEnLargeur = k > 1;
  pclEtat->nNbPagesEnLargeur = k;
  SetNbPagesEnLargeur(pclEtat, k);
}

// The table arrives as a bare counted interface; if it is not a host table the cast gives null and
// nothing is built. The first text names the label template, the second the item template. The
// result is TRUE whatever happened, and template errors are reported through pclErreur. No page
// format is set in the plan, so the report's own page size applies.
BOOL ETAT_bConstruitEtatSurTable(CEtatExe* pclEtat, const WCHAR* pszTable, IAddRefRelease* pclTable,
                                 const WCHAR* pszTexte1, const WCHAR* pszTexte2, STInfoEtatGroupe*,
                                 CXError* pclErreur) {
  CConstructeurEtatSurTable::STBluePrint stPlan(pclEtat, pszTable, dynamic_cast<ITableHote*>(pclTable), pszTexte1,
                                                pszTexte2);
  _CXErrorModule9 clErreurLocale;
  CConstructeurEtatSurTable::bConstruit(stPlan, pclErreur != nullptr ? pclErreur : &clErreurLocale);
  return TRUE;
}
