// A block of a report: one horizontal band (report start and end, page top and bottom, body,
// body complement, break header and footer). It owns its fields and reads and writes the block
// record that follows its element record.
#pragma once
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "outputs/elements/eTYPEBLOC.h"
#include "report/model/blocks/ISimpleCallBackVOID.h"
#include "report/model/elements/CCommunExe.h"

class CChampExe;
class CPrnBloc;
class CXError;
class IVM;

inline constexpr uint32_t ERR_LARGEUR_CORPS = 210021;

class CBlocExe : public CCommunExe {
 public:
  explicit CBlocExe(CEtatExe* pclEtat);
  ~CBlocExe() override;

  // --- replaced operations -------------------------------------------------------------------------
  void SignaleTraitement(uint32_t nTraitement) override;
  int nAccepteVisiteurHote(IVisiteurHote* pclVisiteur) override;
  BOOL bSetPropVisible(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropPlan(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropPlan(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp95(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp95(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp103(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp103(CAny* pclValeur, CXError* pclErreur) override;
  int nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int nContexte) override;
  void SetParent(CEtatExe* pclEtat) override;
  BOOL bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) override;
  BOOL bEcritDescription(CZVBuffer* pclBuffer) override;

  // --- fields ----------------------------------------------------------------------------------------
  int nGetNbChamps() const { return m_tabChamps.nGetNombre(); }
  CChampExe* pclGetChamp(int i) const { return i >= 0 && i < m_tabChamps.nGetNombre() ? m_tabChamps[i] : nullptr; }
  using CCommunExe::pclGetChamp;
  // Takes the caller's reference.
  void AjouteChamp(CChampExe* pclChamp);
  // Takes the field out of the block and hands the block's reference to the caller; FALSE when
  // the field is not in the block.
  BOOL bRetireChamp(CChampExe* pclChamp);
  // A leading report name and the character after it are passed over.
  CChampExe* pclChercheChamp(const WCHAR* pszNom);
  void AjouteChampAvecTraitement(CChampExe* pclChamp);
  int nGetNbChampsAvecTraitement() const { return m_tabChampsAvecTraitement.nGetNombre(); }
  // The callbacks fired when the block prints; the print run adds and removes its own.
  CTTableauPtr_dwRelease<ISimpleCallBackVOID>& tabGetRappels() { return m_tabRappels; }
  // Printing the block restarts the page numbering (a break header's option). Not part of the
  // block record: a loaded report's numbering never restarts at a group.
  uint32_t m_bRedemarreNumerotation = 0;

  // Asks the VM, once, which processes the block and its fields have code for.
  void InitPresenceTraitements(IVM* pclVM);

  // Fields' font heights from the given resolution to 96 dpi; nothing for 0.
  void AppliqueResolutionPolices(uint32_t nResolution);
  // Sets the width; error 210021 when a field's right edge lies more than 0.1 mm beyond it.
  BOOL bSetLargeur(CAny* pclValeur, CXError* pclErreur);
  bool bEstCorpsDeFicheOuTableau() const;

  // --- printing ------------------------------------------------------------------------------------
  // The before-print process of the block, then those of its fields with one; FALSE at the first
  // that fails (the rest do not run).
  BOOL bExecuteTraitementAvant(IVM* pclVM, CXError* pclErreur);
  // The after-print process; FALSE when it failed.
  BOOL ExecuteTraitementApres(IVM* pclVM, CXError* pclErreur);
  // Field hooks once the printed block of the block is built.
  void ApresGenerationChamps(CPrnBloc* pclBloc);
  void LieChampsAuBlocImprime(CPrnBloc* pclBloc, int nMot);
  void ExporteDessins(CPrnBloc* pclBloc);
  // Calls the callbacks registered on the block.
  void AppelleRappels();
  // Takes the caller's reference.
  void AjouteRappel(ISimpleCallBackVOID* pclRappel) {
    if (pclRappel != nullptr) m_tabRappels.Ajoute(pclRappel);
  }
  // Options of the block: a page or column break after it (block words 1 and 9), the stretch to
  // the rest of the page, the flow of a body in the report's columns, the frame complement of
  // the body, the header event.
  bool bSautPageApres() const { return m_nMotBloc1 != 0; }
  bool bSautColonneApres() const { return m_nMotBloc9 != 0; }
  // The block's four layout flags as its printed block carries them (CComplementBlocDeriv):
  // bit 0 a page break after it, bit 1 the stretch to the rest of the page, bit 2 the third
  // flag, bit 4 a column break after it.
  uint32_t nGetDrapeauxMiseEnPage() const;
  // The replacement printed in the block's place (not owned), or null.
  CBlocExe* pclGetRemplacant() const { return m_pclBlocComplement; }

  // --- members ---------------------------------------------------------------------------------------
  uint32_t m_nMotBloc1 = 0;
  uint32_t m_nMotBloc2 = 0;
  uint32_t m_nMotBloc3 = 0;
  uint32_t m_bEnTeteRepete = 0;
  int32_t m_nNumeroRupture = -1;
  CBlocExe* m_pclBlocComplement = nullptr;
  uint32_t m_bCompleteAvecCorps = 0;
  BOOL m_bTraitementAvant = FALSE;
  BOOL m_bTraitementApres = FALSE;
  uint32_t m_nMotBloc6 = 0;
  uint32_t m_nMotBloc7 = 0;
  uint32_t m_nMotBloc8 = 0;
  uint32_t m_nMotBloc9 = 0;
  int32_t m_nPlan = 0;
  uint32_t m_nDrapeauxAncrage = 0;
  int32_t m_nTauxAncrage = 0;
  uint32_t m_nMotBloc10 = 0;
  // Not part of the block record.
  uint32_t m_bEtireSurPage = 0;
  // Set once the repeated header's width followed a page turned to the other orientation.
  uint32_t m_bLargeurModifiee = 0;
  uint32_t m_bColonnesCorps = 0;
  uint32_t m_bComplementCadre = 0;
  uint32_t m_bEvenementEntete = 0;
  uint32_t m_bMiseEnPage3 = 0;
  // Across pages (not part of the block record either): the fields repeated on every page across
  // are copied only when the block replicates and spreads across pages; each copy then moves by
  // the block's whole width when it is full-width, else by the width of one page.
  uint32_t m_bReplication = 0;
  uint32_t m_bPagesEnLargeur = 0;
  uint32_t m_bPleineLargeur = 0;

 private:
  void __LibereChamps();
  void __AttacheRupture();

  CTTableauPtr<CChampExe> m_tabChampsAvecTraitement;
  CTTableauPtr<CChampExe> m_tabChamps;
  CTTableauPtr_dwRelease<ISimpleCallBackVOID> m_tabRappels;
};
