// The base of every field of a report: what all fields share, and the field description record
// that follows the element record. The factory makes the field of an element type code while a
// block record is read.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "platform/win/WinGdi.h"
#include "report/model/elements/CCommunExe.h"
#include "report/model/fields/CRappelPosTaille.h"

class CBlocExe;
class IContexteExecutionEtat;
class IImprimeurEtat;
class CCalcul;
class CDescPolice;
class CKLMemoImage;
class CParamCodeBarre;
class ISourceEtat;
class STDescriptionGrapheEtat;
class CPrnBloc;
class CPrnChamp;
class IImpression;
class IInfoChampImpression;
class IObservateurChamp;
class IPrnElement;
class IRQDescriptionRubrique;
struct STPolice;

// Element type codes of fields.
enum eTYPECHAMP : uint16_t {
  eCHAMP_LIBELLE = 14,
  eCHAMP_RUBRIQUE = 15,
  eCHAMP_CALCULE = 16,
  eCHAMP_17 = 17,
  eCHAMP_IMAGE = 18,
  eCHAMP_RTF = 19,
  eCHAMP_PREDEFINI = 20,
  eCHAMP_GRAPHE = 21,
  eCHAMP_IMAGE_23 = 23,
  eCHAMP_CODEBARRE = 24,
  eCHAMP_ETATINTERNE = 25,
  eCHAMP_INTERRUPTEUR = 26,
  eCHAMP_LIEN = 27,
  eCHAMP_SAISIE = 28,
  eCHAMP_29 = 29,
  eCHAMP_AGENDA = 30,
  eCHAMP_PLANNING = 31,
  eCHAMP_HTML = 33,
  eCHAMP_TEXTE = 39,
};

// Errors of the field properties.
inline constexpr uint32_t ERR_POSITION_REFUSEE = 210019;
inline constexpr uint32_t ERR_PAS_ETAT_INTERNE = 210061;
inline constexpr uint32_t ERR_PAS_LIE = 210062;
inline constexpr uint32_t ERR_PAS_LIEN = 210075;
// The fields whose caption is no text of theirs (image, chart, barcode) refuse it.
inline constexpr uint32_t ERR_LIBELLE_REFUSE = 210017;

class CChampExe : public CCommunExe {
 public:
  // The sub-version of the extension block the writer writes.
  static constexpr uint32_t SOUS_VERSION = 14;

  CChampExe(CEtatExe* pclEtat, CBlocExe* pclBloc);
  ~CChampExe() override;

  // Codes the factory refuses.
  static bool bTypeRefuse(uint16_t nTypeElement);
  // The field of an element type code with one reference for the caller; null for a refused
  // code.
  static CChampExe* pclCreeChamp(uint16_t nTypeElement, CEtatExe* pclEtat, CBlocExe* pclBloc);
  // Peeks at the element record for the type code, makes the field and reads the whole record
  // through it. Null, the cursor back where it was, when no field can be made; a field whose
  // record fails to read is released and the error is reported through pbEchec.
  static CChampExe* pclChargeChamp(CZVBuffer* pclBuffer, CEtatExe* pclEtat, CBlocExe* pclBloc,
                                   uint32_t nPageDeCode, BOOL* pbEchec);

  // --- replaced operations -----------------------------------------------------------------------
  CChampExe* pclGetChamp() override { return this; }
  int nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int nContexte) override;
  int nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) override;
  // A copy names the field it was copied from.
  const WCHAR* pszGetTexteAssocie() override { return m_bDuplique != 0 ? m_sNomModele.pszGetTexte() : nullptr; }
  BOOL bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) override;
  BOOL bEcritDescription(CZVBuffer* pclBuffer) override;
  // Property 11 is a second number of 7 (Y) and 12 of 6 (X).
  BOOL bGetPropAliasX(CAny* pclValeur, CXError* pclErreur) override { return bGetPropY(pclValeur, pclErreur); }
  BOOL bSetPropAliasX(CAny* pclValeur, CXError* pclErreur) override { return bSetPropY(pclValeur, pclErreur); }
  BOOL bGetPropAliasY(CAny* pclValeur, CXError* pclErreur) override { return bGetPropX(pclValeur, pclErreur); }
  BOOL bSetPropAliasY(CAny* pclValeur, CXError* pclErreur) override { return bSetPropX(pclValeur, pclErreur); }

  // A font value (a font description with its colour), and the font a font value describes
  // (null, the font untouched, when the value is none).
  static void SetValeurPolice(CAny* pclValeur, const LOGFONTW& lf, COLORREF nCouleur);
  static const CDescPolice* pclLitValeurPolice(CAny* pclValeur, LOGFONTW* pLogFont);

  // Called by the factory right after the field is made (agenda and planning fields make their
  // agenda data there).
  virtual void InitApresCreation() {}

  // --- the old chart description (items 23 and 24): only chart fields keep one ----------------------
  virtual STDescriptionGrapheEtat* pclGetDescriptionGraphe(BOOL /*bCree*/) { return nullptr; }
  // Takes a reference to the description (none taken by fields that keep none).
  virtual void AttacheDescriptionGraphe(STDescriptionGrapheEtat* /*pclDescription*/) {}

  // --- class-specific part of the extension block (nothing in the base) ----------------------------
  virtual BOOL LitPartieClasse(CZVBuffer* /*pclBuffer*/, uint32_t /*nSousVersion*/) { return TRUE; }
  virtual void EcritPartieClasse(CZVBuffer* /*pclBuffer*/) {}

  // The font height from the definition's font resolution to 96 dpi; nothing for 0. The
  // height as stored is kept, so that writing the field back gives the stored height again.
  void ConvertitResolutionPolice(uint32_t nResolution);
  // The height to store for a definition of that resolution.
  LONG nGetHauteurPoliceStockee(uint32_t nResolution) const;

  // Whether the field belongs to the group (its comma-separated group names, case ignored).
  bool bFaitPartieDuGroupe(const WCHAR* pszGroupe) const;
  CBlocExe* pclGetBloc() const { return m_pclBloc; }
  void SetBloc(CBlocExe* pclBloc) { m_pclBloc = pclBloc; }

  // --- value life cycle ----------------------------------------------------------------------------------
  // Stores a value brought to the field's value type; the previous value is kept for the
  // repeated-value suppression.
  void StockeValeur(const CAny& clValeur);
  // The image value of image and chart fields, made from a value of any type: an image value,
  // bytes, a file name or a long text holding the image; any other value leaves none.
  void SetImage(CAny* pclValeur);
  // Holds the image (one reference taken), releasing the one held before.
  void RemplaceImage(CKLMemoImage* pclImage);
  CKLMemoImage* pclGetImage() const { return m_pclImage; }
  // Stores, then tells the observer and hands the value to the linked field.
  virtual BOOL SetValeur(const CAny& clValeur, uint32_t nDrapeaux);
  // The current value, converted between currencies when the field converts; an empty or NULL
  // value leaves the output as it is.
  virtual void GetValeurAffichee(CAny* pclSortie);
  void ReinitialisePourImpression() override;
  BOOL bSansLiaisonSource() override { return m_bCalculSurChamp != 0; }
  // The input field's text, cut to the maximum length.
  void SetTexteSaisie(const WCHAR* pszTexte);
  virtual const WCHAR* pszGetTexteCourant() {
    AssureTexte();
    return m_sTexteChamp.pszGetTexte();
  }
  // A calculation's text is formatted when it is read rather than at each record summed into
  // it: the printer marks the field when the value changes (it formats every field of a block it
  // prints anyway), the field keeps that value. Each reader of m_sTexteChamp calls AssureTexte
  // first, which formats the kept value; each writer calls OublieTexteDiffere (what it writes
  // replaces the pending text); the printer formats what is still pending before it leaves the
  // report.
  void DiffereTexte(IImprimeurEtat* pclImprimeur) {
    m_pclTexteDiffere = pclImprimeur;
    m_clValeurDifferee = m_clValeur;
  }
  void AssureTexte();
  void OublieTexteDiffere() { m_pclTexteDiffere = nullptr; }
  bool bTexteDiffere(const IImprimeurEtat* pclImprimeur) const { return m_pclTexteDiffere == pclImprimeur; }
  // Computes or fetches the field's value for the current record; 0 when the field has none to
  // take (it keeps its value then).
  virtual BOOL bCalculeValeur(ISourceEtat* /*pclSource*/, int /*nArgument*/) { return FALSE; }
  bool bEstTypeTexte() const;
  bool bEstCliquable() const { return m_bCliquable != 0 || m_nTypeElement == eCHAMP_SAISIE; }
  bool bOptionTexteActive() const;
  bool bEstSurPlan(uint32_t nPlan) const;
  void DefinitPlans(const WCHAR* pszPlans);
  void SetObservateur(IObservateurChamp* pclObservateur) { m_pclObservateur = pclObservateur; }
  void SetPrnAffiche(IPrnElement* pclPrn) { m_pclPrnAffiche = pclPrn; }

  // A copy of the field under another name, appended to the field's block (which owns it): read
  // back from the field's own record, with its text, value and font id. x of -1 keeps the
  // position; y of -1 keeps the top. An option other than -1 becomes display option 2.
  virtual CChampExe* pclDuplique(const WCHAR* pszNom, int32_t nOption, double x, double y);
  // What the field lets go once a print has ended (after its unsubscription).
  virtual void LibereApresImpression() {}
  // Whether the field has code to run for that process: its code identifier is set.
  virtual BOOL bACodeAttache(uint32_t /*nTraitement*/) { return nGetIdCode() != 0; }
  // Runs the field's process for the caller, the report component whose code it runs for: the
  // argument (a host object, or null) is the field's code context meanwhile, and a failed run
  // stops the caller's print run. 0 at once when the field has no code for the process.
  BOOL bExecuteTraitement(IContexteExecutionEtat* pclAppelant, IAddRefRelease* pclArgument, uint32_t nTraitement);
  void ExecuteTraitementClic(IContexteExecutionEtat* pclAppelant, IAddRefRelease* pclArgument);
  // The host tells the field of a process it has: a before-print process puts the field on its
  // block's list of fields to run before printing, a click process makes it clickable.
  void SignaleTraitement(uint32_t nTraitement) override;
  // Moves a field of the definition out of the report's margins (see the .cpp).
  void RecalculeRect() override;
  uint32_t m_bDuplique = 0;
  CTString m_sNomModele;

  // --- print preparation -----------------------------------------------------------------------------
  // The height the content needs at that width, measured by the print interface.
  virtual double dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur);
  // Scales the own font's height by b / a: always when bSiPlusPetit is 0, else only to shrink.
  virtual void ReduitPolice(BOOL bSiPlusPetit, double a, double b);
  // Shrinks the font of a field narrowed from a to b so that its text still fits.
  void AjustePoliceALargeur(IImpression* pclImpression, double a, double b);
  // Fills a printed field with what the page shows of this field.
  virtual void RemplitPrnChamp(CPrnChamp* pclPrn);
  // The print information of the printed field, made by the report's print run, with one
  // reference for the caller; null without a run.
  virtual IInfoChampImpression* pclCreeInfoChampImpression(CPrnChamp* pclPrn);
  // The printable element of the field, with one reference for the caller: a printed field from
  // the run's pool (an ordinary one without a run), filled from the field, with its print
  // information. Null when none can be made.
  virtual IPrnElement* CreeElementsImpression(int nMot);
  // The same, for the printed block being built (a field that places its elements in the block
  // itself uses it); a virtual call, so that building a block asks no field its class.
  virtual IPrnElement* CreeElementsImpressionDansBloc(int nMot, IPrnElement* /*pclBloc*/) {
    return CreeElementsImpression(nMot);
  }
  // Hooks of the block's generation: once the printed block is built, after the generation, and
  // the name of a drawing the field exports (FALSE: none).
  virtual void PreparePourImpression(CPrnBloc* /*pclBloc*/, int /*nMot*/) {}
  virtual void ApresGeneration(CPrnBloc* /*pclBloc*/) {}
  virtual BOOL bExporteDessin(CTString& /*sNom*/) { return FALSE; }
  // The barcode parameters of a barcode field; null for the others.
  virtual CParamCodeBarre* pclGetParamCodeBarre() { return nullptr; }
  // Moves the field by the shift, then tells the fields that follow it.
  void SurChangePosTaille(const STDeplacementChamp& stDeplacement);
  // Tells every follower registered on this field, on a copy of the list so that a callback may
  // change the list.
  void DeclencheEvtOnChangePosTaille(const STDeplacementChamp& stDeplacement);
  int nGetNbRappelsPosTaille() const { return m_tabRappelsPosTaille.nGetNombre(); }

  // --- properties (see CChampExeProprietes.cpp) ----------------------------------------------------
#define KL_ACCESSEURS_CHAMP(F)                                                                             \
  F(Valeur) F(CadreEntier) F(ValeurBrute) F(X) F(Y) F(8) F(9) F(Couleur) F(Libelle) F(17) F(18)             \
  F(TaillePolice) F(NomPolice) F(Gras) F(Italique) F(Souligne) F(Barre) F(Police) F(44) F(45) F(XInitial) F(YInitial) \
  F(LargeurInitiale) F(LargeurImprimee) F(CadrageHorizontal) F(CadrageVertical) F(HauteurPixels)            \
  F(LargeurPixels) F(TexteEtatInterne) F(Liaison) F(69) F(70) F(71) F(72) F(CibleLien) F(JeuDeCaracteres)   \
  F(OptionProjet) F(Plan) F(94) F(95) F(96) F(97) F(102) F(103)
#define KL_DECLARE_ACCESSEUR_CHAMP(Nom)                                   \
  BOOL bGetProp##Nom(CAny* pclValeur, CXError* pclErreur) override; \
  BOOL bSetProp##Nom(CAny* pclValeur, CXError* pclErreur) override;
  KL_ACCESSEURS_CHAMP(KL_DECLARE_ACCESSEUR_CHAMP)
#undef KL_DECLARE_ACCESSEUR_CHAMP
#undef KL_ACCESSEURS_CHAMP
  // The caption refusal: ERR_LIBELLE_REFUSE with the field's name.
  BOOL bRefuseLibelle(CXError* pclErreur);

  // --- members of the run ------------------------------------------------------------------------------
  int32_t m_nCleTri = 0;
  uint32_t m_nStylePolice = 0;
  // Font id in the print run's font table (1001 and up; 0 = not registered).
  int32_t m_nIdPolice = 0;
  uint32_t m_bIndicateur = 1;
  uint32_t m_bValeurAffectee = 0;
  CAny m_clValeurPrecedente;
  int32_t m_nOptionTexte = 0;
  int32_t m_nNiveauHierarchie = 0;
  uint32_t m_nCompteurImpression = 0;
  // Colour the mask formatting chose for the current value; COULEUR_MASQUE_AUCUNE for none.
  static constexpr uint32_t COULEUR_MASQUE_AUCUNE = 0xFBADC0DE;
  uint32_t m_nCouleurMasque = COULEUR_MASQUE_AUCUNE;
  // Set by the breaks so that the next value shows even when it repeats the previous one; the
  // display formatting clears it when it uses it.
  uint32_t m_bPremiereValeur = 1;
  // What the source answers for the column of the bound item (kept once not 0).
  int32_t m_nEtatColonne = 0;
  // Content kind of a text field: 0 plain text, 1 RTF, 2 HTML.
  int32_t m_nTypeContenu = 0;

  // The running calculation of a calculated or predefined field; owned (null for none).
  CCalcul* m_pclCalcul = nullptr;
  // The description of the item the field reads its value from, set by the data source with
  // the element word read with it; one release owned (null for none).
  IRQDescriptionRubrique* m_pclRubrique = nullptr;
  uint32_t m_nContexteRubrique = 0;
  // Takes over the caller's release of the description; the one held is released.
  void SetRubrique(IRQDescriptionRubrique* pclRubrique, uint32_t nContexte);

  // The field's column number (0 or negative: none): it orders fields into spreadsheet columns
  // and pairs a planning with the field of its template block that gives its header's height.
  int32_t nGetNumeroColonne() const { return static_cast<int32_t>(m_nOptionAffichage2); }

  // --- members of the field record ------------------------------------------------------------------
  uint16_t m_nTypeCalcul = 0;
  int32_t m_nTypeValeur = -1;
  CAny m_clMasque;
  CTString m_sListeValeurs;
  uint32_t m_nOptionAffichage1 = 0;
  uint32_t m_nOptionAffichage2 = 0;  // the column number, see nGetNumeroColonne
  CAny m_clValeur;
  CKLMemoImage* m_pclImage = nullptr;  // counted
  CAny m_clValeurDefinition;
  uint32_t m_bFondTransparent = 1;
  uint32_t m_nCouleurFond = 0x00FFFFFF;
  uint32_t m_bFondTransparentInitial = 0;
  uint32_t m_nCouleurFondInitiale = 0;
  // The colour mode (2: the field's own colour), its override and the own colour word: with the
  // mode 2 and no override, a frame drawn from the field on alternate records takes that colour.
  // Set by the host, not part of the field record.
  static constexpr uint32_t MODE_COULEUR_PROPRE = 2;
  uint32_t m_nModeCouleur = 0;
  uint32_t m_bCouleurForcee = 0;
  uint32_t m_nCouleurPropre = 0;
  int32_t m_nLongueurMax = 0;
  uint32_t m_bCalculSurChamp = 0;
  CTString m_sGroupes;
  uint32_t m_bMasqueRepetition = 0;
  uint32_t m_bOptionRepetition = 0;
  uint32_t m_bMasqueRepetitionSaut = 0;
  uint32_t m_bHauteurVariableChamp = 0;
  uint32_t m_bVideSiZero = 0;
  uint32_t m_nCadrageHorizontal = 1;
  uint32_t m_nCadrageVertical = 4;
  LOGFONTW m_stPolice = {};
  uint32_t m_nCouleur = 0;
  uint32_t m_nCouleurInitiale = 0;
  CTString m_sTexteInitial;
  CTString m_sTexteChamp;
  uint32_t m_bConversionDevise = 0;
  uint16_t m_nDeviseSource = 0;
  uint16_t m_nDeviseCible = 0;
  uint32_t m_nOptionDevise = 0;
  CTString m_sChampLie;
  uint32_t m_nOptionAffichage3 = 1;
  uint32_t m_nParamImpression = 0;
  uint32_t m_bMargesPropres = 0;
  double m_dMargeHorizontale = 0.0;
  double m_dMargeVerticale = 0.0;
  uint32_t m_bRubriqueHierarchique = 0;
  uint32_t m_nAncrage = 0;
  uint32_t m_nAncrageDeplacementX = 0;
  uint32_t m_nAncrageLargeur = 0;
  CTString m_sChampAttache;
  CTTableau<uint32_t> m_tabPlans;
  uint32_t m_nAncrageDeplacementY = 0;
  uint32_t m_nAncrageHauteur = 0;
  // the value list applies unless a record says otherwise
  uint32_t m_bListeValeurs = 1;
  // The field shows the page count (predefined kinds 18 and 19).
  uint32_t m_bDependNbPages = 0;
  // 1: the field is repeated on every page across its block spreads over. Not part of the field
  // record.
  uint32_t m_nModeRepetition = 0;
  // The field's value (or its calculation) is reset once its block printed; not in the record.
  uint32_t m_bRAZApresImpression = 0;
  // The field has a click process.
  uint32_t m_bCliquable = 0;
  // The chunked 8-bit content of the record as it was read (a predefined field's formatted text).
  CXYString<char> m_sContenu;
  // The content the field holds now: an RTF field's RTF text, else the record's content.
  virtual CXYString<char> sGetContenu() { return m_sContenu; }
  virtual void SetContenu(const CXYString<char>& sContenu) { m_sContenu = sContenu; }
  // Link fields (27).
  CTString m_sLienCible;
  CTString m_sLienTexte;
  // Input fields (28).
  uint32_t m_nSaisieOption = 0;
  CTString m_sSaisieTexte;
  LOGFONTW m_stSaisiePolice = {};
  uint32_t m_nSaisieParam = 0;
  uint32_t m_nSaisieCouleurFond = 0;
  uint32_t m_nSaisieCouleur = 0;
  uint8_t m_abSaisieDonnees[16] = {};
  uint32_t m_nSaisieParam2 = 0;
  uint32_t m_nSaisieParam3 = 0;

 protected:
  CBlocExe* m_pclBloc;
  LONG m_nHauteurPoliceLue = 0;
  LONG m_nHauteurPoliceConvertie = 0;
  bool m_bPoliceConvertie = false;
  IObservateurChamp* m_pclObservateur = nullptr;
  IPrnElement* m_pclPrnAffiche = nullptr;
  // Followers registered on this field, one reference each.
  CTTableau<CRappelPosTaille*> m_tabRappelsPosTaille;
  // The callback this field registered on the field it follows, and that field (compared, never
  // reached through this pointer: it may be gone).
  CRappelPosTaille* m_pclRappelSuivi = nullptr;
  const CChampExe* m_pclChampSuivi = nullptr;

 private:
  IImprimeurEtat* m_pclTexteDiffere = nullptr;  // the printer that formats the pending text
  CAny m_clValeurDifferee;                       // and the value it formats
  bool bLitDescriptionGraphe(CZVBuffer& clBuffer);
  void EcritDescriptionGraphe(CZVBuffer& clBuffer);
  // The copy's code object made by the VM from this field's, and its place in a running print:
  // the block's fields with a before-print process, and its initialisation process when the
  // print asks for it.
  void __DonneCodeACopie(CChampExe& clCopie);
  // The font the font properties act on (input font, registered record or own font).
  struct STCiblePolice;
  STCiblePolice __GetCiblePolice(bool bSaisie);
  void __AppliqueCiblePolice(const STCiblePolice& st);
  void __NormaliseValeur();
  // The print run's font record of an id, and a registration in its table (0 without a run).
  const STPolice* __pclGetPoliceEnregistree(int32_t nId) const;
  int32_t __nEnregistrePolice(const LOGFONTW& stPolice, uint32_t nCouleur, uint32_t nStyle) const;
  // The block of two elements a hierarchical item prints as, taking over the item's element.
  IPrnElement* __pclCreeElementsHierarchiques(CPrnChamp* pclPrn);
  void __SuitChampAttache();
};
