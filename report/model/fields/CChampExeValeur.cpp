// A field's value: storing it in the field's value type, the previous value, the observer and
// the linked field, the displayed value, the reset before a print and the field it follows.
#include <algorithm>
#include <string>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "foundation/currency/DEVISE.h"
#include "foundation/images/CKLMemoImage.h"
#include "foundation/text/TXT.h"
#include "platform/vm/api/ISourceImage.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/fields/CVisiteurFindChamp.h"
#include "report/model/fields/IObservateurChamp.h"
#include "report/model/objects/IObjetAPCodeETA.h"
#include "report/model/objects/PROPValeur.h"
#include "report/model/report/IImpressionEtat.h"
#include "report/model/report/IImprimeurEtat.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/ETATMemoImage.h"

namespace {

bool bEstNumerique(int nType) { return nType >= TYPE_UI1 && nType <= TYPE_UIX; }

// A numeric text given to a numeric or currency field may use a decimal comma.
void RemplaceVirgule(CAny& clValeur) {
  if (VALEUR_bEchec(clValeur.nConvertit(TYPE_DSTRW, 0, 1))) return;
  const WCHAR* psz = nullptr;
  clValeur.nGetPtrTexteW(&psz, 0);
  if (psz == nullptr) return;
  std::u16string sTexte(psz);
  if (sTexte.find(u',') == std::u16string::npos) return;
  std::replace(sTexte.begin(), sTexte.end(), u',', u'.');
  clValeur.SetTexteW(CXYStringW(sTexte.c_str()));
}

// The integer a layer item starts with (0 when none), as a C integer read does.
uint32_t nLitPlan(const WCHAR* psz) {
  while (*psz == u' ' || *psz == u'\t') ++psz;
  const bool bNegatif = *psz == u'-';
  if (*psz == u'-' || *psz == u'+') ++psz;
  int64_t n = 0;
  for (; *psz >= u'0' && *psz <= u'9' && n < 0x100000000LL; ++psz) n = n * 10 + (*psz - u'0');
  return static_cast<uint32_t>(bNegatif ? -n : n);
}

}  // namespace

CVisiteurFindChamp::CVisiteurFindChamp(const WCHAR* pszNomQualifie) {
  const WCHAR* pszNom = pszNomQualifie != nullptr ? pszNomQualifie : u"";
  for (const WCHAR* p = pszNom; *p != 0; ++p) {
    if (*p == u'.') pszNom = p + 1;
  }
  m_sNom.Set(pszNom);
}

int CVisiteurFindChamp::nVisiteChamp(CChampExe* pclChamp, int) {
  if (TXT_nCompareLangue(pclChamp->pszGetNom(), m_sNom.pszGetTexte(), 3) != 0) return VISITE_DESCEND;
  m_pclTrouve = pclChamp;
  return VISITE_ARRETE;
}

void CRappelPosTaille::Appelle(const STDeplacementChamp& stDeplacement) {
  if (m_pclCible != nullptr) m_pclCible->SurChangePosTaille(stDeplacement);
}

// --- storing a value ------------------------------------------------------------------------------

void CChampExe::__NormaliseValeur() {
  const int nType = m_clValeur.nGetType();
  int nCible = -1;
  switch (m_nTypeValeur) {
    case 0:
      if (m_sListeValeurs.bEstVide()) nCible = TYPE_DSTRW;
      break;
    case 1:
    case 4:
      if (!bEstNumerique(nType)) {
        RemplaceVirgule(m_clValeur);
        nCible = TYPE_R8;
      }
      break;
    case 2:
    case 3:
      nCible = TYPE_DSTRW;
      break;
    case 5:
      if (!bEstNumerique(nType)) nCible = TYPE_I8;
      break;
    default:
      break;
  }
  if (nCible < 0) return;
  m_clValeur.nConvertit(nCible, 0, 1);
  if (m_clValeurPrecedente.nGetType() != TYPE_VIDE) m_clValeurPrecedente.nConvertit(nCible, 0, 1);
}

void CChampExe::StockeValeur(const CAny& clValeur) {
  if (m_bMasqueRepetition != 0 || m_bMasqueRepetitionSaut != 0) m_clValeurPrecedente = m_clValeur;
  if (&clValeur != &m_clValeur) m_clValeur = clValeur;
  m_bValeurAffectee = 1;
  __NormaliseValeur();
}

BOOL CChampExe::SetValeur(const CAny& clValeur, uint32_t) {
  // a value from elsewhere that no one else is given is stored as it stands
  if (m_pclObservateur == nullptr && m_sChampLie.bEstVide() && &clValeur != &m_clValeur &&
      &clValeur != &m_clValeurPrecedente) {
    StockeValeur(clValeur);
    return TRUE;
  }
  // the value may be this field's own: the linked field and the observer get it as stored
  const CAny clDonnee(clValeur);
  StockeValeur(clDonnee);
  if (m_pclObservateur != nullptr) m_pclObservateur->SurValeur(this, clDonnee);
  if (!m_sChampLie.bEstVide() && m_pclEtat != nullptr) {
    CVisiteurFindChamp clVisiteur(m_sChampLie.pszGetTexte());
    m_pclEtat->nAccepteVisiteur(&clVisiteur, 0);
    CChampExe* pclLie = clVisiteur.pclGetTrouve();
    if (pclLie != nullptr && pclLie != this) pclLie->StockeValeur(clDonnee);
  }
  return TRUE;
}

void CChampExe::GetValeurAffichee(CAny* pclSortie) {
  if (pclSortie == nullptr || m_clValeur.nGetType() == TYPE_VIDE || m_clValeur.bEstNull()) return;
  if (m_bConversionDevise == 0) {
    *pclSortie = m_clValeur;
    return;
  }
  STConversionDevise stConversion{};
  stConversion.Init(m_nDeviseSource, m_nDeviseCible, m_nOptionDevise, m_pclEtat != nullptr ? m_pclEtat->pclTableDevises : nullptr);
  stConversion.Convertit(m_clValeur, pclSortie);
}

void CChampExe::SetTexteSaisie(const WCHAR* pszTexte) {
  m_sSaisieTexte.Set(pszTexte != nullptr ? pszTexte : u"");
  if (m_nLongueurMax >= 1 && m_sSaisieTexte.nLongueur() > m_nLongueurMax) m_sSaisieTexte.Tronque(m_nLongueurMax);
}

void CChampExe::AssureTexte() {
  IImprimeurEtat* pcl = m_pclTexteDiffere;
  if (pcl == nullptr) return;
  m_pclTexteDiffere = nullptr;
  // the value may have changed since (a field bound to an item takes each record's value)
  CAny clCourante(m_clValeur);
  m_clValeur = m_clValeurDifferee;
  pcl->FormateTexteDiffere(this);
  m_clValeur = clCourante;
}

// --- the reset before a print ---------------------------------------------------------------------

void CChampExe::ReinitialisePourImpression() {
  CCommunExe::ReinitialisePourImpression();
  m_clValeur = m_clValeurDefinition;
  OublieTexteDiffere();
  m_sTexteChamp = m_sTexteInitial;
  m_nIdPolice = 0;
  m_nCompteurImpression = 0;
  __SuitChampAttache();
}

// One registration per followed field, however many prints reset the field: a report printed
// again would otherwise move its followers once more per print.
void CChampExe::__SuitChampAttache() {
  if (m_sChampAttache.bEstVide() || m_pclEtat == nullptr) return;
  CVisiteurFindChamp clVisiteur(m_sChampAttache.pszGetTexte());
  m_pclEtat->nAccepteVisiteur(&clVisiteur, 0);
  CChampExe* pclSuivi = clVisiteur.pclGetTrouve();
  if (pclSuivi == nullptr || pclSuivi == this) return;
  if (m_pclRappelSuivi != nullptr && pclSuivi == m_pclChampSuivi) return;
  if (m_pclRappelSuivi != nullptr) {
    m_pclRappelSuivi->Detache();
    m_pclRappelSuivi->Release();
  }
  // inert callbacks of followers that went are dropped while the list is touched
  CTTableau<CRappelPosTaille*>& tab = pclSuivi->m_tabRappelsPosTaille;
  for (int i = tab.nGetNombre() - 1; i >= 0; --i) {
    if (tab[i]->bEstDetache()) {
      tab[i]->Release();
      tab.Supprime(i);
    }
  }
  m_pclRappelSuivi = new CRappelPosTaille(this);
  m_pclRappelSuivi->AddRef();
  tab.Ajoute(m_pclRappelSuivi);
  m_pclChampSuivi = pclSuivi;
}

void CChampExe::SurChangePosTaille(const STDeplacementChamp& st) {
  m_rect.dGauche += st.dDecalageX;
  m_rect.dDroite += st.dDecalageX;
  m_rect.dHaut += st.dDecalageY;
  m_rect.dBas += st.dDecalageY;
  DeclencheEvtOnChangePosTaille(st);
}

void CChampExe::DeclencheEvtOnChangePosTaille(const STDeplacementChamp& st) {
  CTTableau<CRappelPosTaille*> tabCopie(20);
  for (int i = 0; i < m_tabRappelsPosTaille.nGetNombre(); ++i) {
    m_tabRappelsPosTaille[i]->AddRef();
    tabCopie.Ajoute(m_tabRappelsPosTaille[i]);
  }
  for (int i = 0; i < tabCopie.nGetNombre(); ++i) tabCopie[i]->Appelle(st);
  for (int i = 0; i < tabCopie.nGetNombre(); ++i) tabCopie[i]->Release();
}

// --- the image value of image and chart fields ------------------------------------------------------

namespace {
// Longer than a file name: the text holds the image itself.
constexpr uint32_t TAILLE_MAX_NOM_IMAGE = 260;

CKLMemoImage* pclMemoDepuisOctets(const CXYStringA& sOctets) {
  auto* pclImage = new CKLMemoImage();
  pclImage->AddRef();
  pclImage->SetContenu(sOctets);
  return pclImage;
}
}  // namespace

void CChampExe::RemplaceImage(CKLMemoImage* pclImage) {
  if (pclImage != nullptr) pclImage->AddRef();
  if (m_pclImage != nullptr) m_pclImage->Release();
  m_pclImage = pclImage;
}

void CChampExe::SetImage(CAny* pclValeur) {
  m_sTexte.Set(u"");
  CKLMemoImage* pclNouvelle = nullptr;
  const int nType = pclValeur != nullptr && !pclValeur->bEstNull() ? pclValeur->nGetType() : -1;
  if (nType == TYPE_MEMOIMG) {
    const auto* pclSource = dynamic_cast<const CKLMemoImage*>(PROPVAL_pclLitCompte(pclValeur, TYPE_MEMOIMG));
    if (pclSource != nullptr) {
      pclNouvelle = new CKLMemoImage();
      pclNouvelle->AddRef();
      pclNouvelle->CopieDe(*pclSource);
      IVM* pclVM = m_pclEtat != nullptr ? m_pclEtat->pclGetVM() : nullptr;
      // a content that cannot be loaded now is loaded again when the image is printed
      pclNouvelle->bChargeContenu(dynamic_cast<IChargeurImage*>(pclVM));
    }
  } else if (nType == TYPE_BIN) {
    CXYStringA sOctets;
    if (!VALEUR_bEchec(pclValeur->nGetBinaire(&sOctets))) pclNouvelle = pclMemoDepuisOctets(sOctets);
  } else if (nType == TYPE_DINO || nType == TYPE_OBJET_HOTE) {
    // the object's image as it is now; an object without one leaves the field without image
    pclNouvelle = ETAT_pclMemoDeObjet(pclValeur, FALSE);
  } else if (nType == TYPE_DSTRW || nType == TYPE_PSTRA || nType == TYPE_DSTRA || nType == TYPE_PSTRW) {
    uint32_t nTaille = 0;
    pclValeur->pclValeur()->nGetTailleDonnees(&nTaille);
    if (nTaille > TAILLE_MAX_NOM_IMAGE) {
      // the text is the image's bytes: it becomes the current value, as binary
      m_clValeur = *pclValeur;
      CXYStringA sOctets;
      if (!VALEUR_bEchec(m_clValeur.nConvertit(TYPE_BIN, 0, 0)) && !VALEUR_bEchec(m_clValeur.nGetBinaire(&sOctets))) {
        pclNouvelle = pclMemoDepuisOctets(sOctets);
      }
    } else {
      CXYStringW sNom;
      CAny clCopie(*pclValeur);
      if (!VALEUR_bEchec(clCopie.nGetTexteW(&sNom, 0)) && !sNom.bEstVide()) m_sTexte.Set(sNom.pGetBuffer());
    }
  }
  // every other type gives no image of its own: the held one goes
  RemplaceImage(pclNouvelle);
  if (pclNouvelle != nullptr) pclNouvelle->Release();
}

// --- copies and margins ---------------------------------------------------------------------------

CChampExe* CChampExe::pclDuplique(const WCHAR* pszNom, int32_t nOption, double x, double y) {
  CChampExe* pclCopie = pclCreeChamp(m_nTypeElement, m_pclEtat, m_pclBloc);
  if (pclCopie == nullptr) return nullptr;
  CZVBuffer clBuffer;
  bEcritDescription(&clBuffer);
  clBuffer.SeekLecture(0, 0);
  // the copy holds what its read gave, whatever the read answers; its texts are read in the
  // character set the report was loaded with
  const int nPageEtat = m_pclEtat != nullptr ? m_pclEtat->nGetPageDeCodeStockee() : -1;
  pclCopie->bLitDescription(&clBuffer, nPageEtat > 0 ? static_cast<uint32_t>(nPageEtat) : 1252);
  pclCopie->m_nIdPolice = m_nIdPolice;
  pclCopie->m_sNomModele.Set(pszGetNom());
  pclCopie->m_bDuplique = 1;
  pclCopie->SetNom(pszNom != nullptr ? pszNom : u"");
  AssureTexte();
  pclCopie->m_sTexteChamp = m_sTexteChamp;
  pclCopie->StockeValeur(m_clValeur);
  pclCopie->m_bCliquable = m_bCliquable;
  if (nOption != -1) pclCopie->m_nOptionAffichage2 = static_cast<uint32_t>(nOption);
  if (x != -1.0) {
    STRectElement& r = pclCopie->m_rect;
    if (y != -1.0) {
      r.dBas += y - r.dHaut;
      r.dHaut = y;
    }
    r.dDroite += x - r.dGauche;
    r.dGauche = x;
  }
  if (m_pclBloc != nullptr) m_pclBloc->AjouteChamp(pclCopie);
  __DonneCodeACopie(*pclCopie);
  return pclCopie;
}

void CChampExe::__DonneCodeACopie(CChampExe& clCopie) {
  IVM* pclVM = pclGetVM();
  if (m_pCode != nullptr && pclVM != nullptr) {
    IObjetAPCodeETA* pclFacade = clCopie.pclGetInterface();
    IAddRefRelease* pclCode = pclVM->pclCopieCode(pclFacade, m_pCode);
    if (pclFacade != nullptr) pclFacade->Release();
    if (pclCode != nullptr && !clCopie.bSetCode(pclCode)) pclCode->Release();
  }
  // a copy made while its report prints takes part in the print as the fields it was loaded with
  if (m_pclEtat == nullptr || m_pclEtat->pclImpression == nullptr) return;
  if (m_pclBloc != nullptr) m_pclBloc->AjouteChampAvecTraitement(&clCopie);
  if (!m_pclEtat->pclImpression->bImprimeurCourantOption40()) return;
  _CXErrorModule9 clErreur;
  CObjetAPCodeETA::bExecuteTraitement(&clCopie, pclVM, eTRAIT_INITIALISATION, &clErreur, 0, nullptr, 0);
}

// Fields at 0 or more lose the report's margins; a field placed before a margin gains it.
void CChampExe::RecalculeRect() {
  if (m_rect.dGauche == 0.0 || m_pclEtat == nullptr) return;
  const double h = m_pclEtat->dMargeGauche, v = m_pclEtat->dMargeHaut;
  if (m_rect.dGauche >= 0.0 && m_rect.dHaut >= 0.0) {
    m_rect.dGauche -= h;
    m_rect.dDroite -= h;
    m_rect.dHaut -= v;
    m_rect.dBas -= v;
    return;
  }
  if (m_rect.dGauche < 0.0) {
    m_rect.dGauche += h;
    m_rect.dDroite += h;
  }
  if (m_rect.dHaut < 0.0) {
    m_rect.dHaut += v;
    m_rect.dBas += v;
  }
}

// --- small questions ------------------------------------------------------------------------------

bool CChampExe::bEstTypeTexte() const {
  switch (m_nTypeElement) {
    case eCHAMP_LIBELLE:
    case eCHAMP_RUBRIQUE:
    case eCHAMP_CALCULE:
    case eCHAMP_RTF:
    case eCHAMP_PREDEFINI:
    case eCHAMP_LIEN:
    case eCHAMP_SAISIE:
    case eCHAMP_TEXTE:
      return true;
    default:
      return false;
  }
}

bool CChampExe::bOptionTexteActive() const {
  if (m_nOptionTexte == 2) return true;
  return m_nOptionTexte == 0 && m_pclEtat != nullptr && m_pclEtat->bOptionProjetImpression();
}

bool CChampExe::bEstSurPlan(uint32_t nPlan) const {
  if (m_tabPlans.nGetNombre() == 0) return true;
  for (int i = 0; i < m_tabPlans.nGetNombre(); ++i) {
    if (m_tabPlans[i] == 0 || m_tabPlans[i] == nPlan) return true;
  }
  return false;
}

void CChampExe::DefinitPlans(const WCHAR* pszPlans) {
  m_tabPlans.SupprimeFin(m_tabPlans.nGetNombre());
  CTString sPlans(pszPlans != nullptr ? pszPlans : u"");
  CTString sPlan;
  for (int i = 0; sPlans.bExtraitMotCar(i, u',', sPlan); ++i) {
    sPlan.pszSupprimeEspaces();
    m_tabPlans.Ajoute(nLitPlan(sPlan.pszGetTexte()));
  }
}
