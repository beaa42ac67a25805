// The values of a block's fields for the current record and the running calculations: what the
// print run does once at its start, what every generated block and every placed body block
// does.
#include <atomic>

#include "foundation/values/CAny.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IRQContexte.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/calculations/IChampCalcul.h"
#include "report/model/fields/CChampACalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/driver/CBigImpression.h"
#include "report/printing/printers/CEtatSource.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/ETATFormatage.h"
#include "report/sources/framework/ISourceEtat.h"
#include "report/sources/framework/SRC.h"
#include "report/sources/table/CSourceTable.h"

namespace {

// The source's description of a calculation's item, kept by the calculation for the run.
class CDescriptionCalcul final : public IAddRefRelease {
 public:
  // Takes over the description it is given: the destructor frees it, so the caller must not.
  explicit CDescriptionCalcul(IRQDescriptionRubrique* pcl) : m_pclDescription(pcl) {}
  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override {
    // The count is kept in a local because the members no longer exist after the delete.
    const uint32_t n = --m_nReferences;
    if (n == 0) delete this;
    return n;
  }
  // The pointer is lent and stays valid only as long as this object lives.
  IRQDescriptionRubrique* pclGet() const { return m_pclDescription; }

 private:
  // Private, so that the object can end only through Release and cannot be created on the stack.
  ~CDescriptionCalcul() {
    if (m_pclDescription != nullptr) m_pclDescription->Libere();
  }
  // Starts at 1: whoever creates the object already holds a reference.
  std::atomic<uint32_t> m_nReferences{1};
  IRQDescriptionRubrique* m_pclDescription;
};

// The cast is unchecked. Storing an object of another class through SetDescriptionRubrique would
// make this read the wrong memory.
IRQDescriptionRubrique* pclDescription(const CCalcul* pclCalcul) {
  // PreCalculeCalculs is the one place that gives a calculation its description
  auto* pcl = static_cast<CDescriptionCalcul*>(pclCalcul->pclGetDescriptionRubrique());
  return pcl != nullptr ? pcl->pclGet() : nullptr;
}

const STOptionsLecture gstLectureRestaure{LECTURE_RESTAURE, 0};

// Kinds whose value comes from the pages and not from the records, which is why MetAJourCalculs
// passes over them.
bool bTypePage(int nType) {
  return nType == CALCUL_NUMERO_PAGE || nType == CALCUL_NOMBRE_PAGES || nType == CALCUL_PAGE_SUR_NOMBRE;
}

// The field a calculation shows; null for one without a field.
CChampExe* pclChampDuCalcul(const CCalcul* pclCalcul) {
  IChampCalcul* pclChamp = pclCalcul->pclGetChamp();
  return pclChamp != nullptr ? pclChamp->pclGetChampExe() : nullptr;
}

// The value of the field's own text, given the text type.
void ValeurDuTexte(CChampExe* pclChamp, CAny& clValeur) {
  PROPVAL_SetTexte(&clValeur, pclChamp->pszGetTexteCourant());
}

// The text of the displayed value, or the empty text when there is none.
void TexteAffiche(CChampExe* pclChamp, CTString& clTexte) {
  CAny clValeur;
  pclChamp->GetValeurAffichee(&clValeur);
  // A missing value and a failed conversion end the same way, with a cleared text, so nothing of
  // an earlier record stays in it.
  if (ETAT_bValeurVide(clValeur) || !ETAT_bTexteValeur(clValeur, clTexte)) clTexte.Vide();
}

}  // namespace

// --- the start of the run ------------------------------------------------------------------------

void CImprimeEtat::MetAJourTousChampsCalcules() {
  if (m_pclEtat == nullptr) return;
  for (int i = 0; i < m_pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBloc(i);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) {
      CChampExe* pclChamp = pclBloc->pclGetChamp(j);
      // Predefined fields are not set here; MetAJourChampsCalcules handles them along with the
      // calculated ones, block by block.
      if (pclChamp->nGetTypeElementCode() != eCHAMP_CALCULE || pclChamp->m_pclCalcul == nullptr) continue;
      const CAny clValeur(pclChamp->m_pclCalcul->clGetValeur());
      pclChamp->SetValeur(clValeur, 0);
    }
  }
}

// Works in two steps: it attaches the source's item descriptions to the calculations, then, if the
// report asks for it, reads all the records once to build the totals that percentages need before
// the first line is printed.
void CImprimeEtat::PreCalculeCalculs() {
  if (m_pclEtat == nullptr) return;
  CTTableauPtr<CCalcul>& tab = m_pclEtat->tabCalculs;
  if (m_pclSource != nullptr) {
    for (int i = 0; i < tab.nGetNombre(); ++i) {
      CCalcul* pclCalcul = tab[i];
      const CXYStringW& sNom = pclCalcul->sGetNomRubrique();
      // A calculation without an item name, such as a plain count, has nothing to look up.
      if (sNom.pGetBuffer() == nullptr || sNom.pGetBuffer()[0] == 0) continue;
      IRQDescriptionRubrique* pcl = m_pclSource->pclGetDescriptionRubrique(sNom.pGetBuffer());
      // An unknown item stores null on purpose: AjouteCalculEnregistrement then falls back to
      // reading the item by its name.
      pclCalcul->SetDescriptionRubrique(pcl != nullptr ? new CDescriptionCalcul(pcl) : nullptr, -1);
    }
  }
  if (!m_pclEtat->bCalculPrealable) return;
  // With no first record there is nothing to total.
  if (!bLitPremierEnregistrement(nullptr, 1)) return;
  // The first record is already loaded at this point, so it must be added before the next one is
  // read.
  do {
    PreCalculeEnregistrement(tab);
  } while (bLitEnregistrementSuivant(nullptr, 1, 1));
}

// Adds the current record to the totals of the percentage calculations; the other kinds build up
// during the print itself.
void CImprimeEtat::PreCalculeEnregistrement(CTTableauPtr<CCalcul>& tabCalculs) {
  for (int i = 0; i < tabCalculs.nGetNombre(); ++i) {
    CCalcul* pclCalcul = tabCalculs[i];
    if (pclCalcul->nGetType() != CALCUL_POURCENTAGE) continue;
    CAny clValeur;
    const WCHAR* pszNom = pclCalcul->sGetNomRubrique().pGetBuffer();
    // A failed read still reaches AjouteASomme, as an empty value.
    if (m_pclSource != nullptr && pszNom != nullptr && !m_pclSource->bLitRubrique(pszNom, &clValeur, &gstLectureRestaure))
      clValeur.SetType(TYPE_VIDE);
    pclCalcul->AjouteASomme(clValeur);
  }
}

// --- every generated block -----------------------------------------------------------------------

ISourceEtat* CImprimeEtat::pclSourceImprimeurCourant() const {
  // Goes through the report to the printer registered there, which need not be this object. A
  // printer of another class, or none, gives null.
  CImprimeEtat* pclCourant = m_pclEtat != nullptr ? dynamic_cast<CImprimeEtat*>(m_pclEtat->pclImprimeur) : nullptr;
  return pclCourant != nullptr ? pclCourant->pclGetSource() : nullptr;
}

// Brings the fields of a block in line with the current record before it is generated: column
// state, level in the hierarchy, then the calculation shown by the field. Calling it twice for the
// same body block would add the record twice.
void CImprimeEtat::PrepareChampsBloc(CBlocExe* pclBloc) {
  if (pclBloc == nullptr) return;
  const bool bCorps = pclBloc->nGetTypeElementCode() == eBLOC_CORPS;
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    if (pclChamp->bEstChampLie() && m_pclSource != nullptr) {
      const WCHAR* pszItem = pclChamp->sGetLiaison().pGetBuffer();
      const int n = m_pclSource->nGetEtatColonne(pszItem != nullptr ? pszItem : u"");
      // The state is written only while it is still 0, so the first non-zero state found stays.
      if (pclChamp->bEstTypeTexte() && pclChamp->m_nEtatColonne == 0) pclChamp->m_nEtatColonne = n;
    }
    // only a hierarchical item asks which source the running print reads
    ISourceEtat* pclSourceCourante = pclChamp->m_bRubriqueHierarchique != 0 ? pclSourceImprimeurCourant() : nullptr;
    if (pclSourceCourante != nullptr) {
      pclChamp->m_nNiveauHierarchie = pclSourceCourante->nGetNiveau();
      // a tree table's row gives the field its fold symbols
      auto* pclTable = dynamic_cast<CSourceTable*>(pclSourceCourante);
      if (pclTable != nullptr && m_pclEtat->nTypeSource == eSOURCE_TABLE) pclTable->DonneSymbolesArbre(pclChamp);
    }
    CCalcul* pclCalcul = pclChamp->m_pclCalcul;
    // Calculations made on another field's value are not fed from the record.
    if (pclCalcul == nullptr || pclCalcul->bGetCalculSurChamp() != 0) continue;
    if (!bCalculEnregistrementRetenu(pclCalcul)) continue;
    const int nType = pclCalcul->nGetType();
    // The page number is fed in whatever block shows it, header and footer included. Without a
    // print driver it is 0.
    if (nType == CALCUL_NUMERO_PAGE || nType == CALCUL_PAGE_SUR_NOMBRE) {
      CAny clPage;
      clPage.SetEntier(m_pclBigImpression != nullptr ? m_pclBigImpression->nGetNumeroPage() : 0);
      pclCalcul->Ajoute(clPage);
    } else if (nType != CALCUL_NOMBRE_PAGES && bCorps) {
      // Limited to the body block, because a header or footer generated for the same record would
      // add it again. Calculations shown outside the body are fed by MetAJourCalculs.
      AjouteCalculEnregistrement(pclCalcul);
    }
  }
}

// Adds the current record to one calculation. The value comes from the attached description when
// that is usable, otherwise from the source by item name; with neither, an empty value is added.
void CImprimeEtat::AjouteCalculEnregistrement(CCalcul* pclCalcul) {
  if (pclCalcul == nullptr) return;
  CAny clValeur;
  const int nType = pclCalcul->nGetType();
  if (nType == CALCUL_COMPTE || nType == CALCUL_COMPTE_RUPTURE) {
    // A count needs no item, so the empty value just marks one more record.
    pclCalcul->Ajoute(clValeur);
    return;
  }
  IRQDescriptionRubrique* pclDescriptionRubrique = pclDescription(pclCalcul);
  const WCHAR* pszNom = pclCalcul->sGetNomRubrique().pGetBuffer();
  if (pclDescriptionRubrique != nullptr && pclDescriptionRubrique->bEstUtilisable()) {
    const int nMode = m_pclEtatSource != nullptr && m_pclEtatSource->bImagesEnBinaire() ? 1 : 0;
    // A failure on this path adds an empty value, whereas a failed read by name below adds
    // nothing.
    if (!SRC_bLitValeurRubrique(nMode, pclDescriptionRubrique, &clValeur, pclCalcul->nGetIndiceRubrique(), pclErreur()))
      clValeur.SetType(TYPE_VIDE);
  } else if (pszNom != nullptr && pszNom[0] != 0) {
    // a record whose item cannot be read is left out of the calculation
    if (m_pclSource == nullptr || !m_pclSource->bLitRubrique(pszNom, &clValeur, &gstLectureRestaure)) return;
  }
  pclCalcul->Ajoute(clValeur);
  CChampExe* pclChamp = pclChampDuCalcul(pclCalcul);
  if (pclChamp == nullptr) return;
  // the repeat rules keep state at each formatting: such a field is formatted now; any other is
  // formatted when read, as a sum changes at every record and its field shows far less often
  if (pclChamp->m_bMasqueRepetition != 0 || pclChamp->m_bMasqueRepetitionSaut != 0)
    FormateValeurChamp(pclChamp, TRUE);
  else
    pclChamp->DiffereTexte(this);
}

// Formats now the fields whose text was put off by DiffereTexte for this printer and has not been
// produced since. Fields waiting on another printer are left to it.
void CImprimeEtat::FormateTextesDifferes() {
  if (m_pclEtat == nullptr) return;
  for (int b = 0; b < m_pclEtat->nGetNbBlocs(); ++b) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBloc(b);
    for (int c = 0; pclBloc != nullptr && c < pclBloc->nGetNbChamps(); ++c) {
      CChampExe* pclChamp = pclBloc->pclGetChamp(c);
      if (pclChamp != nullptr && pclChamp->bTexteDiffere(this)) pclChamp->AssureTexte();
    }
  }
}

// Copies the running results into the fields that show them. A field with neither a page count nor
// a calculation keeps its value.
void CImprimeEtat::MetAJourChampsCalcules(CBlocExe* pclBloc) {
  if (pclBloc == nullptr) return;
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    const uint16_t nType = pclChamp->nGetTypeElementCode();
    if (nType != eCHAMP_PREDEFINI && nType != eCHAMP_CALCULE) continue;
    CAny clValeur;
    // Tested before the calculation: the number of pages is taken from the field's own text, even
    // when a calculation is attached.
    if (pclChamp->m_nTypeCalcul == CALCUL_NOMBRE_PAGES)
      ValeurDuTexte(pclChamp, clValeur);
    else if (pclChamp->m_pclCalcul != nullptr)
      clValeur = pclChamp->m_pclCalcul->clGetValeur();
    else
      continue;
    pclChamp->SetValeur(clValeur, 0);
  }
}

// Turns the values of a block's fields into what will be drawn, by the kind of field. Kinds
// without a case are left untouched.
void CImprimeEtat::PrepareValeursChampsBloc(CBlocExe* pclBloc) {
  if (pclBloc == nullptr) return;
  for (int i = 0; i < pclBloc->nGetNbChamps(); ++i) {
    CChampExe* pclChamp = pclBloc->pclGetChamp(i);
    switch (pclChamp->nGetTypeElementCode()) {
      case eCHAMP_LIBELLE: PrepareChampLibelle(pclChamp); break;
      case eCHAMP_RUBRIQUE:
      case eCHAMP_CALCULE:
      case eCHAMP_PREDEFINI: FormateValeurChamp(pclChamp, TRUE); break;
      case eCHAMP_IMAGE: PrepareChampImage(pclChamp); break;
      case eCHAMP_CODEBARRE: PrepareChampCodeBarre(pclChamp); break;
      case eCHAMP_INTERRUPTEUR: PrepareChampInterrupteur(pclChamp); break;
      case eCHAMP_LIEN: PrepareChampLien(pclChamp); break;
      case eCHAMP_TEXTE:
        // RTF and HTML contents are laid out from their own content
        if (pclChamp->m_nTypeContenu == 0) FormateValeurChamp(pclChamp, TRUE);
        break;
      default: break;
    }
  }
}

// Without a displayable value the text is cleared, so a label does not repeat the previous
// record's.
void CImprimeEtat::PrepareChampLibelle(CChampExe* pclChamp) { TexteAffiche(pclChamp, pclChamp->m_sTexteChamp); }

void CImprimeEtat::PrepareChampCodeBarre(CChampExe* pclChamp) { TexteAffiche(pclChamp, pclChamp->m_sTexteChamp); }

void CImprimeEtat::PrepareChampInterrupteur(CChampExe* pclChamp) {
  CAny clValeur;
  pclChamp->GetValeurAffichee(&clValeur);
  // An empty value draws no box at all, which differs from an unticked box.
  if (clValeur.nGetType() == TYPE_VIDE) {
    pclChamp->m_sTexteChamp.Vide();
    return;
  }
  int n = 0;
  // Each test must hold in turn: the conversion works, the result is an integer or boolean type,
  // and it is not 0. So 1 gives character 254, while 0 or a text that cannot be converted gives
  // 111.
  const bool bCoche = !VALEUR_bEchec(clValeur.nConvertit(TYPE_BOOL, 0, 1)) &&
                      (clValeur.nGetType() == TYPE_I4 || clValeur.nGetType() == TYPE_UI4 || clValeur.nGetType() == TYPE_BOOL) &&
                      !VALEUR_bEchec(clValeur.nGetEntier(&n)) && n != 0;
  // the check-box font draws 254 as a checked box and 111 as an empty one
  pclChamp->m_sTexteChamp.SetCaractere(bCoche ? WCHAR{254} : WCHAR{111});
}

void CImprimeEtat::PrepareChampLien(CChampExe* pclChamp) {
  // A link without a bound item keeps the text it already has.
  if (pclChamp->sGetLiaison().bEstVide()) return;
  CAny clValeur;
  pclChamp->GetValeurAffichee(&clValeur);
  if (clValeur.nGetType() == TYPE_VIDE) return;
  CTString sTexte;
  if (ETAT_bTexteValeur(clValeur, sTexte)) pclChamp->m_sLienTexte = sTexte;
}

void CImprimeEtat::PrepareChampImage(CChampExe* pclChamp) {
  if (pclChamp == nullptr) return;
  CAny clValeur;
  pclChamp->GetValeurAffichee(&clValeur);
  const int nType = clValeur.nGetType();
  // Cases where the value is no file name: nothing bound and null, empty, or a type that carries
  // data or an object instead of text.
  const bool bSansNom = (pclChamp->sGetLiaison().bEstVide() && clValeur.bEstNull()) || nType == TYPE_VIDE ||
                        nType == TYPE_BIN || nType == TYPE_MEMOIMG || nType == TYPE_DINO || nType == TYPE_OBJET_HOTE;
  CTString sNom;
  if (!bSansNom && !ETAT_bTexteValeur(clValeur, sNom)) sNom.Vide();
  // Called even when there is no name, so the file name of the previous record is removed.
  pclChamp->SetTexte(sNom.pszGetTexte());
}

// --- every placed body block ---------------------------------------------------------------------

void CImprimeEtat::MetAJourCalculs(CBlocExe* pclBlocCorps) {
  // Counterpart of PrepareChampsBloc: it feeds the calculations whose field lies outside the given
  // body block, such as a total in a footer, and those without a field.
  if (m_pclEtat == nullptr) return;
  CTTableauPtr<CCalcul>& tab = m_pclEtat->tabCalculs;
  for (int i = 0; i < tab.nGetNombre(); ++i) {
    CCalcul* pclCalcul = tab[i];
    if (pclCalcul->bGetCalculSurChamp() != 0 || bTypePage(pclCalcul->nGetType())) continue;
    CChampExe* pclChamp = pclChampDuCalcul(pclCalcul);
    // Already fed when this block was generated. With amounts 10 and 20, a sum shown in the body
    // would reach 60 instead of 30 without this test.
    if (pclChamp != nullptr && pclChamp->pclGetBloc() == pclBlocCorps) continue;
    // The same condition as in PrepareChampsBloc, so a record is kept or left out by one rule
    // wherever the field stands.
    if (!bCalculEnregistrementRetenu(pclCalcul)) continue;
    AjouteCalculEnregistrement(pclCalcul);
  }
}
