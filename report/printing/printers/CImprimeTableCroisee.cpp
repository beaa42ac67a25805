// Cross tables: the columns built from the column item's values, each record filed in the cell of
// its row and column, a row printed when the row value changes, and the grid fitted to the page.
#include "report/printing/printers/CImprimeTableCroisee.h"

#include <algorithm>
#include <string>

#include "foundation/errors/CXError.h"
#include "foundation/errors/STModuleDef.h"
#include "foundation/host/MODEL.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/IMainModel.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/calculations/IChampCalcul.h"
#include "report/model/fields/CChampAvecLiaison.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CEtatSource.h"
#include "report/sources/framework/ISourceEtat.h"
#include "report/sources/query/CSourceReqCol.h"

namespace {

const STOptionsLecture kLectureRestaure{LECTURE_RESTAURE, 0};
// What the read by name asks for the row item.
const STOptionsLecture kLectureLigne{LECTURE_RESTAURE, 1};

// A value without a type and a typed null both count as empty; the cell and row tests rely on
// this.
bool bVide(const CAny& cl) { return cl.nGetType() == TYPE_VIDE || cl.bEstNull(); }

// Builds the name of a numbered grid field: root RUBH with 3 gives RUBH3.
std::u16string Nom(const char16_t* pszRacine, int n) {
  std::u16string s(pszRacine);
  for (char c : std::to_string(n)) s += static_cast<char16_t>(c);
  return s;
}

}  // namespace

// The stop is set even when there is no error object to fill. PrepareColonnes leaves straight
// after calling this.
void CImprimeTableCroisee::ErreurDescription() {
  if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_DESCRIPTION_TABLE_CROISEE);
  m_pclBigImpression->SetArrete(TRUE);
}

// Looks the field up by name at each call, so a column whose copy is missing gives null and
// callers must test for it.
CChampExe* CImprimeTableCroisee::__pclChamp(const WCHAR* pszRacine, int n) const {
  return m_pclEtat->pclChercheChamp(Nom(pszRacine, n).c_str());
}

// A calculated field makes its calculation when its record is read, copies included.
CCalcul* CImprimeTableCroisee::__pclCalcul(CChampExe* pclChamp) {
  return pclChamp != nullptr ? pclChamp->m_pclCalcul : nullptr;
}

CChampExe* CImprimeTableCroisee::__pclChampCalcul(const WCHAR* pszNom) const {
  CChampExe* pclChamp = m_pclEtat->pclChercheChamp(pszNom);
  __pclCalcul(pclChamp);
  return pclChamp;
}

// The width is measured before the move; PrepareColonnes adds it to x to find the right edge of
// the grid.
double CImprimeTableCroisee::__dPlaceA(CChampExe* pclChamp, double x) {
  STRectElement& r = pclChamp->rectGet();
  const double w = r.dDroite - r.dGauche;
  r.PlaceGauche(x);
  return w;
}

// Empties the model cell, which is also the cell of column 1: a value left there would make the
// first record filed in it look like a duplicate.
void CImprimeTableCroisee::RAZCelluleModele(CChampExe* pclChamp) {
  pclChamp->m_clValeur = CAny();
  pclChamp->m_clValeurPrecedente = CAny();
  pclChamp->m_bValeurAffectee = 0;
}

CImprimeTableCroisee::~CImprimeTableCroisee() {
  // Created on first need by __bChargeValeursColonne and kept from one print to the next, so it is
  // released only here.
  if (m_pclSourceColonnes != nullptr) m_pclSourceColonnes->Release();
}

BOOL CImprimeTableCroisee::__bChargeValeursColonne() {
  // Emptied first so that a second print does not add to the values of the first.
  m_tabValeursColonnes.clear();
  if (m_pclSource == nullptr) return FALSE;
  // a source of the layer: the layer reads the column item along itself
  if (m_pclEtat->pclGetContexteRQ() != nullptr && m_pclSource->pszGetNom() != nullptr && m_pclSource->pszGetNom()[0] != 0) {
    if (m_pclSourceColonnes == nullptr)
      m_pclSourceColonnes =
          new CSourceReqCol(m_pclEtatSource, m_pclEtat->pclGetContexteRQ(), m_pclSource->pGetParametres());
    if (!m_pclSourceColonnes->bChargeValeursColonne(m_pclSource, m_sRubriqueColonne.pGetBuffer())) return FALSE;
    // The values are taken as delivered, without the duplicate and empty tests that the scan below
    // makes.
    for (BOOL b = m_pclSourceColonnes->bLitPremier(); b; b = m_pclSourceColonnes->bLitSuivant(1)) {
      CAny clValeur;
      m_pclSourceColonnes->bLitRubrique(m_sRubriqueColonne.pGetBuffer(), &clValeur, &kLectureRestaure);
      m_tabValeursColonnes.push_back(clValeur);
    }
    m_pclSourceColonnes->Ferme();
    return TRUE;
  }
  const bool bSansTri = m_pclSource->bParcoursSansTri() != 0;
  for (BOOL b = m_pclSource->bLitPremier(); b; b = m_pclSource->bLitSuivant(1)) {
    CAny clValeur;
    // A record whose column item is unreadable or empty creates no column.
    if (!m_pclSource->bLitRubrique(m_sRubriqueColonne.pGetBuffer(), &clValeur, &kLectureRestaure) || bVide(clValeur))
      continue;
    CSourceReqCol::AjouteValeurDistincte(m_tabValeursColonnes, clValeur, bSansTri);
  }
  // Sorting waits for the whole list, and is skipped when the source already browses in order.
  if (bSansTri) CSourceReqCol::TrieValeurs(m_tabValeursColonnes);
  return TRUE;
}

void CImprimeTableCroisee::PrepareColonnes() {
  CChampExe* pclRubH1 = m_pclEtat->pclChercheChamp(u"RUBH1");
  CChampExe* pclRubC1 = m_pclEtat->pclChercheChamp(u"RUBC1");
  // Both model fields are needed before anything else: their links name the column and cell items
  // read for each record.
  if (pclRubH1 == nullptr || pclRubC1 == nullptr) return ErreurDescription();
  m_sRubriqueColonne = pclRubH1->sGetLiaison();
  m_sRubriqueCellule = pclRubC1->sGetLiaison();
  if (m_bColonnesConstruites != 0) {
    // the columns of the earlier print go, the model column stays
    for (int n = m_nNbColonnes; n >= 2; --n)
      for (const char16_t* psz : {u"RUBH", u"RUBC", u"CALCULV"})
        if (CChampExe* pcl = __pclChamp(psz, n); pcl != nullptr && pcl->m_bDuplique != 0) m_pclEtat->SupprimeChamp(pcl);
    m_nNbColonnes = 1;
  }
  if (!__bChargeValeursColonne()) return;
  m_bColonnesConstruites = 1;
  if (m_tabValeursColonnes.empty()) return;
  // placeholder
  CChampExe* pclCalculV1 = __pclChampCalcul(u"CALCULV1");
  const STRectElement& r = pclRubH1->rectGet();
  const double w = r.dDroite - r.dGauche;
  const double x0 = r.dGauche;
  // Done before the copies are made, so that they start from an empty model cell.
  RAZCelluleModele(pclRubC1);
  pclRubH1->StockeValeur(m_tabValeursColonnes[0]);
  for (size_t i = 1; i < m_tabValeursColonnes.size(); ++i) {
    const int k = m_nNbColonnes + 1;
    // Columns sit side by side at the model's width: with x0 = 30 and w = 20, column 2 starts at
    // 50 and column 3 at 70.
    const double x = x0 + (k - 1) * w;
    m_nNbColonnes = k;
    CChampExe* pclRubH = pclRubH1->pclDuplique(Nom(u"RUBH", k).c_str(), k + 1, x, -1.0);
    pclRubC1->pclDuplique(Nom(u"RUBC", k).c_str(), k + 1, x, -1.0);
    if (pclCalculV1 != nullptr) __pclCalcul(pclCalculV1->pclDuplique(Nom(u"CALCULV", k).c_str(), k + 1, x, -1.0));
    if (pclRubH != nullptr) pclRubH->StockeValeur(m_tabValeursColonnes[i]);
  }
  // The first free position after the last column: 90 with the three columns above.
  double x = x0 + m_nNbColonnes * w;
  if (CChampExe* pclCalculH = __pclChampCalcul(u"CALCULH"); pclCalculH != nullptr) {
    // The row total, its heading and the grand total share the same left edge. The last one found
    // gives the width added to x: TOTAL if present, else ENTETECALCULH, else CALCULH. With a width
    // of 25 the grid ends at 115.
    double dDerniere = __dPlaceA(pclCalculH, x);
    if (CChampExe* pcl = m_pclEtat->pclChercheChamp(u"ENTETECALCULH")) dDerniere = __dPlaceA(pcl, x);
    if (CChampExe* pcl = __pclChampCalcul(u"TOTAL")) dDerniere = __dPlaceA(pcl, x);
    x += dDerniere;
  }
  CChampExe* pclRubV = m_pclEtat->pclChercheChamp(u"RUBV");
  if (pclRubV == nullptr) return ErreurDescription();
  // Each record's row value is read through this link, so a grid without RUBV is refused.
  m_sRubriqueLigne = pclRubV->sGetLiaison();
  // Comes last because it needs the right edge of the complete grid, totals included.
  AjusteLargeurPage(x);
}

void CImprimeTableCroisee::AjusteLargeurPage(double dLargeur) {
  const double dUtile = m_pclEtat->dLargeurPage - m_pclEtat->dMargeGauche - m_pclEtat->dMargeDroite;
  // Written as a negation so that a width that is not a number also leaves the grid alone. With
  // 190 usable, 190.05 is left as it is and 200 is scaled by 0.95.
  if (!(dLargeur > dUtile + 0.1 + 1e-9) || dLargeur <= 0.0) return;
  const double dRapport = dUtile / dLargeur;
  for (int i = 0; i < m_pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBloc(i);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) {
      CChampExe* pclChamp = pclBloc->pclGetChamp(j);
      // Only fields with a positive column number belong to the scaled grid; the others keep their
      // place and width.
      if (pclChamp->nGetNumeroColonne() > 0) AjusteChampLargeur(pclChamp, dRapport);
    }
  }
}

void CImprimeTableCroisee::AjusteChampLargeur(CChampExe* pclChamp, double dRapport) {
  STRectElement& r = pclChamp->rectGet();
  // Left edge and width take the same ratio, so neighbours still touch: at 0.95 a field from 40 to
  // 60 becomes 38 to 57, and the next one starts at 57.
  const double w = (r.dDroite - r.dGauche) * dRapport;
  const double wAvant = r.dDroite - r.dGauche;
  r.dGauche *= dRapport;
  r.dDroite = r.dGauche + w;
  // the narrower field fits its text, with a smaller font when it must
  pclChamp->AjustePoliceALargeur(m_pclImpression, wAvant, w);
  // the host's model of the field (its frame style stands for it) follows the scale
  if (IServiceModele* pclService = MODEL_pclGetServiceModele(nullptr)) {
    pclService->AppliqueRapport(dRapport, reinterpret_cast<uintptr_t>(pclChamp->pclGetStyleCadre()));
    pclService->Release();
  }
}

BOOL CImprimeTableCroisee::bImprimeEnregistrement(BOOL bPremier) {
  if (bAnnule() || m_pclSource == nullptr) return FALSE;
  CAny clLigne;
  // a data file answers the read by name only for its browse and sort keys: any other row item
  // is read as the cells are
  if (!m_pclSource->bLitRubriqueChaine(m_sRubriqueLigne, &clLigne, 1))
    m_pclSource->bLitRubrique(m_sRubriqueLigne.pGetBuffer(), &clLigne, &kLectureLigne);
  // The first record only opens its row; there is nothing to print yet.
  if (bPremier) {
    m_valLigneCourante = clLigne;
  } else if (bNouvelleLigne(clLigne)) {
    // The change of row is only seen once the source has moved past the finished row. It steps
    // back so that fields read during the print get that row's values, then forward again before
    // the new record is filed.
    bLitEnregistrementPrecedent();
    m_valLigneCourante = clLigne;
    ImprimeLigne(m_nNbImprimes + 2);
    bLitEnregistrementSuivant(nullptr, 1, 0);
    // Must follow the print and precede the filing below: cells still full would be taken for
    // duplicates.
    RAZLigne();
    m_valLigneCourante = clLigne;
    // The limit counts printed rows, not records. ImprimeLigne makes the same test, so the closing
    // call adds no row beyond it.
    if (m_nMaxEnregistrements > 0 && m_nNbImprimes >= m_nMaxEnregistrements) return TRUE;
  }
  // the row's own fields take this record's values now: past the last record a data file has
  // none to give the last row
  MetAJourChampsCalcules(m_pclEtat->pclGetBlocParType(eBLOC_CORPS));
  const int n = nChercheColonne();
  // A record without a matching column is not an error: it may have started a row, but fills no
  // cell and adds to no total.
  if (n < 0) return TRUE;
  CAny clCellule;
  m_pclSource->bLitRubrique(m_sRubriqueCellule.pGetBuffer(), &clCellule, &kLectureRestaure);
  CChampExe* pclRubC = __pclChamp(u"RUBC", n);
  if (pclRubC == nullptr) return TRUE;
  // A filled cell is recognised by its value alone, which is why RAZLigne must empty the cells
  // between rows.
  if (!bVide(pclRubC->m_clValeur)) {
    // two records for one cell
    if (pclErreur() != nullptr) pclErreur()->SetErreur(&gstModuleDef, ERR_CELLULE_EN_DOUBLE);
    m_pclBigImpression->SetArrete(TRUE);
    return TRUE;
  }
  // An empty value is not stored, so the cell still counts as free and a later record for the same
  // pair may fill it.
  if (!bVide(clCellule)) pclRubC->StockeValeur(clCellule);
  CChampExe* pclCalculH = m_pclEtat->pclChercheChamp(u"CALCULH");
  if (pclCalculH != nullptr) {
    // The same cell value feeds the row total, the grand total and the column total. TOTAL is
    // reached only when the report also has CALCULH.
    if (CCalcul* pcl = pclCalculH->m_pclCalcul) pcl->Ajoute(clCellule);
    if (CChampExe* pclTotal = m_pclEtat->pclChercheChamp(u"TOTAL"); pclTotal != nullptr && pclTotal->m_pclCalcul)
      pclTotal->m_pclCalcul->Ajoute(clCellule);
  }
  if (CChampExe* pclCalculV = __pclChamp(u"CALCULV", n); pclCalculV != nullptr && pclCalculV->m_pclCalcul)
    pclCalculV->m_pclCalcul->Ajoute(clCellule);
  return TRUE;
}

// An empty row value is a row of its own: filed into the row before it, its cells would collide
// with that row's.
bool CImprimeTableCroisee::bNouvelleLigne(const CAny& clLigne) const {
  // Empty values are settled here, before the comparison: a filled value followed by an empty one
  // starts a row, two empty ones in a row do not.
  if (bVide(clLigne) || bVide(m_valLigneCourante)) return bVide(clLigne) != bVide(m_valLigneCourante);
  return clLigne.bDifferentDe(m_valLigneCourante);
}

// Compares the record's column value with each header in turn and returns the first equal one.
int CImprimeTableCroisee::nChercheColonne() {
  CAny clValeur;
  if (!m_pclSource->bLitRubrique(m_sRubriqueColonne.pGetBuffer(), &clValeur, &kLectureRestaure)) return -1;
  for (int n = 1; n <= m_nNbColonnes; ++n) {
    CChampExe* pclRubH = __pclChamp(u"RUBH", n);
    if (pclRubH == nullptr) continue;
    // The conversion to the record's type works on a copy, so the header field keeps the value it
    // prints.
    CAny clEntete(pclRubH->m_clValeur);
    // A header that cannot take the record's type cannot match it; the search goes on with the
    // next column.
    if (VALEUR_bEchec(clEntete.nConvertit(clValeur.nGetType(), 0, 0))) continue;
    int bEgal = 0;
    if (!VALEUR_bEchec(clEntete.nEgalite(clValeur, &bEgal, 0)) && bEgal != 0) return n;
  }
  return -1;
}

// Prints the cells filed so far as one body block. The caller must empty them afterwards if
// another row follows.
void CImprimeTableCroisee::ImprimeLigne(int nSequence) {
  if (m_nMaxEnregistrements > 0 && m_nNbImprimes >= m_nMaxEnregistrements) return;
  CBlocExe* pclCorps = m_pclEtat->pclGetBlocParType(eBLOC_CORPS);
  if (pclCorps == nullptr) return;
  IPrnElement* pclElement = pclGenereBloc(pclCorps, nSequence);
  if (bAnnule()) {
    // The block may exist although the print was cancelled while it was generated; its reference
    // is given back without sending it.
    if (pclElement != nullptr) pclElement->Release();
    return;
  }
  if (pclElement != nullptr) {
    EnvoieBloc(pclElement, pclCorps, 1);
    pclElement->Release();
  }
  // A row counts even if its block produced no element, so the limit and the alternating parity
  // both move on.
  ++m_nNbImprimes;
  m_nDrapeaux ^= IMPR_PARITE;
  ExecuteTraitementApres(pclCorps);
  bTraiteArret(FALSE);
}

void CImprimeTableCroisee::RAZLigne() {
  // Only what belongs to one row is reset: the row total here and the cells below. CALCULV and
  // TOTAL keep adding up over the following rows.
  if (CChampExe* pcl = m_pclEtat->pclChercheChamp(u"CALCULH"); pcl != nullptr && pcl->m_pclCalcul != nullptr)
    pcl->m_pclCalcul->RAZ();
  for (int n = 1; n <= m_nNbColonnes; ++n)
    if (CChampExe* pcl = __pclChamp(u"RUBC", n)) pcl->StockeValeur(CAny());
}

// Refreshes the body fields that follow the record, leaving headers and cells as the grid filled
// them.
void CImprimeTableCroisee::MetAJourChampsCalcules(CBlocExe* pclBloc) {
  if (pclBloc == nullptr) return;
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    const CTString& sNom = pclChamp->sGetNom();
    const std::u16string s(sNom.pszGetTexte() != nullptr ? sNom.pszGetTexte() : u"");
    // The test finds these roots anywhere in the name, not just at its start. Reading such a field
    // from the record would overwrite a header or a filed cell.
    if (s.find(u"RUBH") != std::u16string::npos || s.find(u"RUBC") != std::u16string::npos) continue;
    auto* pclLie = dynamic_cast<CChampAvecLiaison*>(pclChamp);
    if (pclLie == nullptr) continue;
    CAny clValeur;
    // The source is tried only when the field could not read its own value and has a link to read
    // by.
    if (pclLie->bLitValeur(&clValeur, 0) || pclChamp->sGetLiaison().bEstVide() || m_pclSource == nullptr) continue;
    // a field without an item description reads its item from the report's source
    if (m_pclSource->bLitRubrique(pclChamp->sGetLiaison().pGetBuffer(), &clValeur, &kLectureRestaure))
      pclChamp->SetValeur(clValeur, 0);
  }
}

bool CImprimeTableCroisee::bCalculEnregistrementRetenu(CCalcul* pclCalcul) {
  CChampExe* pclChamp = pclCalcul->pclGetChamp() != nullptr ? pclCalcul->pclGetChamp()->pclGetChampExe() : nullptr;
  // A calculation whose field or name is unknown is kept in the record calculations.
  if (pclChamp == nullptr) return true;
  const WCHAR* pszNom = pclChamp->sGetNom().pszGetTexte();
  if (pszNom == nullptr) return true;
  for (const char16_t* pszPrefixe :
       {u"RUBH", u"RUBV", u"RUBC", u"CALCULV", u"CALCULH", u"ENTETECALCULH", u"ENTETERUBV", u"TOTAL"}) {
    // Comparing only the length of the prefix also catches the numbered copies, such as RUBC12 or
    // CALCULV3; bImprimeEnregistrement already feeds the totals, so counting them per record as
    // well would add values twice.
    const int n = static_cast<int>(std::char_traits<char16_t>::length(pszPrefixe));
    if (TXT_nCompareLocale(pszNom, pszPrefixe, n, 3) == 0) return false;
  }
  return true;
}
