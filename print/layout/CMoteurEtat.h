// The layout engine of a report run: decides where each block lands on pages and columns,
// cuts blocks at their breakable zones, carries what overflows the right edge to pages in
// width, keeps page backgrounds and fills page totals at the end of the run. It writes
// commands into pending lists of its job and never draws.
//
// Content that the placement rules leave out (a keep-whole block that fits nowhere, a remainder
// taller than a page, a page top taller than the page) raises warning 210120 on the job's
// error object. Every nested placement counts against a cap, so that no run can recurse
// without end through page and column changes.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "outputs/images/CImageFondEtat.h"
#include "print/layout/CBlocOffset.h"
#include "print/layout/CZoneSecable.h"
#include "print/layout/IJobMoteur.h"
#include "print/layout/STBlocPosition.h"
#include "print/layout/STInfoImpression.h"

struct STInfoNbPage {
  int32_t nIndexCmd;
  int32_t nPage;   // 1-based
  int32_t nTotal;  // 0 until computed
  // the first page of the field's report, read off the element when it is queued: by the end of
  // the run its command may have left memory in the job's compact form
  intptr_t nDebutEtat;
};

class CImageExt;

class CMoteurEtat {
 public:
  static constexpr int kProfondeurMax = 50;       // nested placements of one element
  static constexpr int kImbricationMax = 256;     // every nested placement of one call
  static constexpr int kPagesLargeurMax = 1000;   // continuation pages of one strip
  static constexpr uint32_t kIdAvertissementOmis = 210120;

  CMoteurEtat();
  virtual ~CMoteurEtat();
  CMoteurEtat(const CMoteurEtat&) = delete;
  CMoteurEtat& operator=(const CMoteurEtat&) = delete;

  // --- run life cycle -------------------------------------------------------------------------
  void SetInfoImpression(const STInfoImpression& stInfo);
  BOOL Demarre(int nArgument, ISortieMoteur* pclSortie, IJobMoteur* pclJob, BOOL bNbPages, int nCodeArret);
  void Reinitialise(BOOL bComplet);
  void Ferme();
  BOOL Finish(int* pnErreur, int* pnCode);
  // The total of pages written into a page-count field's text: in place of every "..." of its
  // formatted text, else of its text, which becomes the total when empty.
  static void EcritTotalPages(IPrnElement* pclElement, int nTotal);

  // --- settings ---------------------------------------------------------------------------------
  void SetHauteurUtile(double dHauteur);
  void SetNbColonnes(int n);
  void SetNbPagesEnLargeur(int n);
  void SetReserveBasPage(double d) { m_stInfo.dReserveBasPage = d; }
  void SetPasse(int nOrdre) { m_nOrdreColonnes = nOrdre; }
  int nGetPasse() const { return m_nOrdreColonnes; }

  // --- placement ----------------------------------------------------------------------------------
  BOOL PrintElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bAvance, double dEcart,
                    int* pbNeTientPas, BOOL bSansEnTete, int nProfondeur);
  BOOL bTient(IPrnElement* pclElement);
  BOOL SautPage(IListeCmdMoteur* pclListe, BOOL bTerminePage, BOOL bUnique);
  BOOL ColonneOuPageSuivante(IListeCmdMoteur* pclListe);
  BOOL bColonneSuivante();
  // The page break and next-column operations of the print interface: a pending list of their
  // own, handed to the job whatever the result.
  BOOL bSautPageMoteur();
  BOOL bColonneOuPageSuivanteMoteur();

  // --- page backgrounds -------------------------------------------------------------------------
  BOOL AjouteImageFond(CImageExt* pclImage, int nPage, BOOL bRemplace);
  BOOL AjouteImageFondCourante(CImageExt* pclImage);
  BOOL AjouteImageFondPage(int nPage, void* pObjet);
  void ChangeImageFondPage();
  CImageExt* pGetImageFond(int nPage);  // one reference for the caller, or null
  CImageFondEtat* pGetImagesFond() { return &m_clImagesFond; }

  // --- reading ----------------------------------------------------------------------------------
  double dGetHauteurRestante() const { return m_dHauteurRestante; }
  double dGetHauteurPage() const { return m_dHauteurPage; }
  int nGetPagesDemarrees() const { return m_nPagesDemarrees; }
  int nGetColonne() const { return m_nColonne; }
  int nGetEntreePage(int i) const;
  int nGetSuitePage(int i) const;
  int nGetNbSuites() const { return m_tabSuites.nGetNombre(); }
  const CTTableau<STInfoNbPage*>& tabGetInfosNbPages() const { return m_tabInfosNbPages; }
  BOOL bEstDemarre() const { return m_bDemarre.load(std::memory_order_seq_cst); }
  static BOOL bGetModeLargeur();

 private:
  // placement
  BOOL __PrintElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bAvance, double dEcart,
                      int* pbNeTientPas, BOOL bSansEnTete, int nProfondeur);
  BOOL bPositionneElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bAvance, double dEcart);
  BOOL bImprimeBloc(IListeCmdMoteur* pclListe, IPrnElement* pclElement, double x1, double y1, double x2, double y2);
  BOOL bEmetElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bBloc, const STBlocPosition& stRect,
                    IAddRefRelease* pclImage, BOOL bDejaDiffere);
  BOOL bPlaceElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, BOOL bPageDebutee, int nProfondeur);
  double dDecalageColonne(double dLargeur) const;
  double dHauteurUtile();
  double dLargeurUtile();
  BOOL bSortieFlux() const;
  BOOL bSortieParPosition() const;  // kinds whose children keep their order (5 and 11)
  void Avertit();

  // breakable zones and cuts
  struct STMemoBordures {
    BOOL bTransparent;
    int nMasqueReste;
  };
  using CTabZones = CTTableau<CZoneSecable*>;
  BOOL bCalculeZonesSecables(IPrnElement* pclElement, CTabZones& tabZones);
  int nChoisitZone(const CTabZones& tabZones) const;
  IPrnElement* pclCoupeElement(IListeCmdMoteur* pclListe, IPrnElement* pclElement, const CZoneSecable& clZone,
                               double* pdDecalage);
  STMemoBordures MemoriseBordures(IPrnElement* pclElement);
  double dRepartitEnfants(IListeCmdMoteur* pclListe, IPrnElement* pclElement, const CZoneSecable& clZone, double h,
                          const CRectBloc& rClip, CTabPrnElements& tabDeplaces, double* pdHauteur);
  IPrnElement* pclCoupeChamp(IPrnElement* pclChamp, const CZoneSecable& clZone, const CRectBloc& rClip,
                             double* pdDecalage, CTTableau<STBlocPosition>& tabRestants);
  BOOL bCoupeEnTexteRiche(IPrnElement* pclChamp);
  BOOL bChampSansTexte(IPrnElement* pclChamp);
  void MesureLignesRiches(IPrnElement* pclChamp, double dLargeur, double dHauteur, int* pnLignes, double* pdHauteur);
  ISortieMoteur* pclSortieMesure();
  BOOL ImprimePositions(IListeCmdMoteur* pclListe, CTTableau<STBlocPosition>& tabPositions);
  BOOL DiffereElement(IPrnElement* pclElement, const STBlocPosition& stRect);
  BOOL ImprimeElementsDifferes(IListeCmdMoteur* pclListe);
  void VideElementsDifferes();

  // pages and columns
  BOOL bDebutePage(IListeCmdMoteur* pclListe, IPrnElement* pclElement);
  BOOL bImprimeHautDePage(IListeCmdMoteur* pclListe, IPrnElement* pclElement);
  BOOL bImprimeDebutDocument(IListeCmdMoteur* pclListe, IPrnElement* pclElement, double y, BOOL bReduit,
                             BOOL* pbCoupe);
  BOOL VideZonesEnAttente(IListeCmdMoteur* pclListe, IPrnElement* pclElement, double dDecalage);
  BOOL bImprimeFinDocument(IListeCmdMoteur* pclListe, IPrnElement* pclElement);
  void AjouteSautPage(IListeCmdMoteur* pclListe);
  BOOL FinPage(IListeCmdMoteur* pclListe, BOOL bDejaTermine);
  void NouvellePage();
  void ImprimeEnTeteColonne(IListeCmdMoteur* pclListe);

  // pages in width
  BOOL bFiltreLargeur(IPrnElement* pclElement, BOOL bBloc, IAddRefRelease* pclImage, const STBlocPosition& stRect);
  void ImprimeBlocsDecales(IListeCmdMoteur* pclListe);
  void MemoriseModeLargeur();
  void LibereOffsets();
  BOOL bOffsetsCollectes() const { return m_ptabOffsetsCollectes != nullptr && m_ptabOffsetsCollectes->nGetNombre() > 0; }

  // end of run
  void CalculeNbPages();
  void LibereInfosNbPages();
  void LibereImagesFond();

  STInfoImpression m_stInfo;
  double m_dHauteurHautPage = 0.0;
  int32_t m_nPagesDemarrees = 0;
  ISortieMoteur* m_pclSortie = nullptr;
  int32_t m_bHautPageEnAttente = 1;
  int32_t m_bEnTeteColonneEnAttente = 1;
  double m_dHauteurRestante = 0.0;
  double m_dDebutColonnes = 0.0;
  double m_dFinColonneMin = -1.0;
  IJobMoteur* m_pclJob = nullptr;
  CTTableau<STInfoNbPage*> m_tabInfosNbPages{10};
  int32_t m_bNbPages = 0;
  int32_t m_bFinImprimee = 0;
  int32_t m_bSautEnAttente = 0;
  double m_dHauteurPage = 0.0;
  double m_dLargeurUtile = 0.0;
  int32_t m_bHauteurForcee = 0;
  double m_dHauteurForcee = 0.0;
  int32_t m_nColonne = 0;
  int32_t m_nOrdreColonnes = 1;
  // pages in width
  int32_t m_nPageLargeur = 0;
  CTabBlocOffset* m_ptabOffsetsRejoues = nullptr;
  CTabBlocOffset* m_ptabOffsetsCollectes = nullptr;
  uint32_t m_nMasque = 255;
  double m_dHautHautPage = 0.0;
  int32_t m_nNbPagesLargeur = 0;
  CTTableau<int> m_tabSuites{10};
  CTTableau<STBlocPosition*> m_tabDifferes{20};
  CTTableau<int> m_tabModeLargeur{100};
  // Background images by page. The exports read the table on the worker thread while the run
  // changes it: it lives as long as the engine and is only ever emptied.
  CImageFondEtat m_clImagesFond;
  std::atomic<int32_t> m_bDemarre{0};
  int m_nImbrication = 0;
};
