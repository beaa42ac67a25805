// The base of every body builder of agenda and planning fields: the field and its agenda objects,
// the measures every layout shares (field and origin rectangles, days of the period, header
// width, line height), the hooks through which a concrete builder places appointments, their
// gathering and overlap layout, and their drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/dates/CDuree.h"
#include "report/printing/agenda/CConstructeurChampPRNBase.h"

class CChampAgendaEtat;
class CEtatExe;
class CImpressionEtatInternePersoAgenda;
class CImprimeEtat;
class IComposanteImpression;
class IVM;
class CRendezVousAgenda;
class IInfoDataAgenda;
class IModeleAgendaHote;
class IStyleAgendaEtat;

class CConstructeurChampPRN_PlanningBase : public CConstructeurChampPRNBase {
 public:
  // Sort keys of an appointment's elements, which order them inside the block.
  enum : int {
    CLE_GRILLE = 2,
    CLE_BAS_CORPS = 3,
    CLE_CORPS = 4,
    CLE_BANDE = 5,
    CLE_TEXTE = 6,
    CLE_CADRE = 7,
  };
  static constexpr double TAILLE_ICONE = 6.35;  // 24 pixels at 96 dpi
  static constexpr double TAILLE_CONTENU_ICONE = 4.233333333333333;  // 16 pixels

  explicit CConstructeurChampPRN_PlanningBase(CChampAgendaEtat* pclChamp);

  BOOL bConstruit(IProxyPoliceTexte* pclProxyPolice, void* pclLangue) override;
  int nGetEtat() override { return m_nOptionBloc; }

  // --- hooks of the concrete builders ----------------------------------------------------------------
  virtual void CalculeRectRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) = 0;
  virtual void CalculeZoneRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect, STParamConstructionAgenda* pstParam) = 0;
  virtual double dGetPas() = 0;
  virtual BOOL bOrientationColonnes() { return FALSE; }
  // 1 when the all-day band is off.
  virtual BOOL bOrientationLignes();
  virtual BOOL bAfficheTitre() { return TRUE; }
  virtual BOOL bAfficheFond() { return TRUE; }
  virtual BOOL bAfficheAvancement() { return TRUE; }
  virtual void RetraitRendezVous(CRendezVousAgenda* pcl, CRectBloc* pRect);
  virtual void AjouteRendezVous(CRendezVousAgenda* pcl, STParamConstructionAgenda* pstParam, CRectBloc* pRect,
                                IPrnElement* pclBloc);
  virtual void vReserve17(CRendezVousAgenda*, CRectBloc*, IPrnElement*, STParamConstructionAgenda*) {}
  // The control's displayed period.
  virtual void nInfoControle(CDateHeure* pclDebut, CDateHeure* pclFin);
  virtual const WCHAR* pszGetNomModeleTitre() { return u"LIB_TitreRDV"; }
  // The grid moved to where the field stands in its block.
  static void DecaleGrille(CRectBloc& rectGrille, const CRectBloc& rectOrigine);
  // A build's first piece lays the field's header (its template block) where the grid still is,
  // then moves the grid below it.
  void PoseEntete(STParamConstructionAgenda* pstParam, IPrnElement** ppclBloc, CRectBloc& rectGrille, double dHauteurModele);
  // The printer of the appointment report, for the report opened in the run of the field's
  // printer; null when it cannot be made.
  virtual CImpressionEtatInternePersoAgenda* pclCreeImprimeRendezVous(CImprimeEtat* pclImprimeurChamp, CEtatExe* pclEtat);

  // --- shared helpers ---------------------------------------------------------------------------------------
  // The grid step of the time scales, never under five minutes.
  CDuree GetDureePas();
  CDuree GetDureeAffichage();
  // The inset of an appointment in a day column: a quarter of the step, at most 1 mm, on every
  // side of a lone one, on the outer sides only of overlapping ones.
  static void RetraitDansColonne(const CRendezVousAgenda* pcl, CRectBloc* pRect, double dPas);
  // Whether the control shows its whole-day appointments in a band of their own.
  bool bBandeJourEntier();
  // The part of an appointment shown within the control's hours and the build's period.
  void BornesVisibles(CRendezVousAgenda* pcl, const STParamConstructionAgenda* pstParam, CDateHeure* pclDebut,
                      CDateHeure* pclFin);
  int nGetPolice(int nPartie);
  // The part's font made smaller until the text fits the rectangle's width less 2 mm.
  int nGetPoliceAjustee(int nPartie, const CRectBloc& rect, const WCHAR* pszTexte);
  // The date's week number from the host's language, or counted from 1 January for a report
  // loaded without a host context; -1 when neither gives one.
  int nGetNumeroSemaine(const CDateHeure& clDate);
  // The style's week label with the week number in the place of "%1" (message 7016 when the
  // style has none); empty without a week number.
  void FormateSemaine(const CDateHeure& clDate, CXYStringW* psSortie);
  // The hairline frame around a grid, in the style's colour of part 0.
  void AjouteCadreGrille(IPrnElement* pclBloc, const CRectBloc& rect);
  // Gathers the appointments of the period, lays out their overlaps, and draws each one whose
  // rectangle has a height and a width.
  void PlaceRendezVous(IPrnElement* pclBloc, STParamConstructionAgenda* pstParam);
  // The appointment's colour, its category's when it has the default one.
  COLORREF nGetCouleurRendezVous(CRendezVousAgenda* pcl);
  // The title font: part 2's, its colour from the appointment's when it is the default, shrunk
  // to the rectangle when the style asks for it.
  int nGetPoliceTitre(CRendezVousAgenda* pcl, const CRectBloc& rect);
  void AjouteRendezVousStandard(CRendezVousAgenda* pcl, const CRectBloc& rect, IPrnElement* pclBloc);
  // The appointment report printed into the appointment's rectangle, then the colour pass:
  // nothing when the report cannot be opened.
  void AjouteRendezVousEtat(CRendezVousAgenda* pcl, const CRectBloc& rect, IPrnElement* pclBloc);
  // The appointment report runs its code in a context made for this appointment alone, with the
  // component's current host object; the restore gives that context back and puts the report's
  // own again.
  struct STContexteRendezVous {
    IVM* pclTemporaire = nullptr;
    IVM* pclGarde = nullptr;
    bool bGardePropre = false;  // the report held the kept context: it holds it again after
  };
  static STContexteRendezVous InstalleContexteEtatRendezVous(CEtatExe* pclEtat, IComposanteImpression* pclComposante);
  static void RestaureContexteEtatRendezVous(CEtatExe* pclEtat, IComposanteImpression* pclComposante,
                                             const STContexteRendezVous& st);
  // The report's elements named for the appointment's colours take them when they left their
  // background at the default.
  void ColoreModeleRendezVous(CRendezVousAgenda* pcl, IPrnElement* pclBloc);
  // The appointment's image in a square at the top right of its rectangle.
  void AjouteIcone(CRendezVousAgenda* pcl, const CRectBloc& rect, IPrnElement* pclBloc);

  const CRectBloc& GetRectChamp() const { return m_rectChamp; }
  const CRectBloc& GetRectOrigine() const { return m_rectOrigine; }
  double dGetNbJours() const { return m_dNbJours; }
  double dGetLargeurEntete() const { return m_dLargeurEntete; }
  double dGetHauteurLigne() const { return m_dHauteurLigne; }
  CChampAgendaEtat* pclGetChamp() const { return m_pclChamp; }
  IInfoDataAgenda* pclGetInfoData() const { return m_pclInfoData; }
  IModeleAgendaHote* pclGetModele() const { return m_pclModele; }
  IStyleAgendaEtat* pclGetStyle() const { return m_pclStyle; }

 protected:
  ~CConstructeurChampPRN_PlanningBase() override;

  CChampAgendaEtat* m_pclChamp;  // the owner
  IInfoDataAgenda* m_pclInfoData = nullptr;
  IModeleAgendaHote* m_pclModele = nullptr;
  IStyleAgendaEtat* m_pclStyle = nullptr;
  CRectBloc m_rectChamp;
  CRectBloc m_rectOrigine;
  double m_dNbJours = 0;
  double m_dLargeurEntete = 0;
  double m_dHauteurLigne = 0;
  int m_nOptionBloc = 0;
};
