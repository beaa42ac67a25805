// The host's execution object of one call of a language function: it lays the typed arguments
// out in the representation each parameter code asks, gives the stub the argument block, and
// receives the result (and property values) that the library hands back.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/vm/api/IAccesCodeEtat.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "platform/vm/api/IObjetCodeHote.h"
#include "platform/vm/api/IPersistanceHote.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/IVMMemoire.h"
#include "platform/vm/api/STDemandeDescription.h"
#include "platform/vm/api/STContexteAppel.h"
#include "platform/vm/lib/call/CChaineVM.h"
#include "platform/vm/lib/call/CPileStable.h"
#include "platform/vm/lib/call/CValeurVM.h"

class IKLLibrary;

namespace klvm {

class CAppelVM;
class CInfoEtatVM;
class CMagasinEtats;
class CMoteurCode;
struct STValeurCode;

// The code the host runs for one process of a report object (its code identifier and process
// number): it gets the call whose run reached the process and answers whether it succeeded.
using FnTraitementHote = std::function<BOOL(CAppelVM& clAppel)>;
using TraitementsHote = std::map<std::pair<uint64_t, uint32_t>, FnTraitementHote>;
// A function of the host's own that the library calls by module and number: the text arguments
// it was given, its value (empty when it has none).
using FnFonctionHote = std::function<CValeurVM(const std::vector<std::u16string>& tabArguments)>;
using FonctionsHote = std::map<std::pair<int, int>, FnFonctionHote>;

// What the host describes of a call's remaining arguments to the report's code: their values.
class CParametresRestantsVM final : public IAddRefRelease {
 public:
  explicit CParametresRestantsVM(std::vector<CValeurVM> tabValeurs, bool bImmediat)
      : m_tabValeurs(std::move(tabValeurs)), m_bImmediat(bImmediat) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  const std::vector<CValeurVM>& tabValeurs() const { return m_tabValeurs; }
  // made for a print that starts now
  bool bImmediat() const { return m_bImmediat; }

 private:
  ~CParametresRestantsVM() = default;
  std::vector<CValeurVM> m_tabValeurs;
  bool m_bImmediat;
  std::atomic<uint32_t> m_nCompte{1};
};
class CVMTypes;

// What the library handed back during one call.
struct STRenvoiVM {
  uint32_t nCode = 0;  // the code passed with the value
  CValeurVM xValeur;
};

class CAppelVM : public IVM {
 public:
  // tabTypesExternes: the component's host type texts, to check object arguments against.
  CAppelVM(IVMMemoire& clMemoire, int nIdAppel, std::span<const char* const> tabTypesExternes);
  CAppelVM(const CAppelVM&) = delete;
  CAppelVM& operator=(const CAppelVM&) = delete;
  virtual ~CAppelVM();
  // Lets go of all the call kept and gave (as its end does) and goes back to the state it was made
  // in, keeping only the room of its containers: the host's next call reuses it.
  void Vide();
  // The id and the component's host types of the call it serves next.
  void Renumerote(int nIdAppel, std::span<const char* const> tabTypesExternes) {
    m_nIdAppel = nIdAppel;
    m_tabTypesExternes = tabTypesExternes;
  }

  // Lays one argument out for a parameter code. False (with sGetErreur) when the value cannot
  // travel as that code: the call must not be made then.
  bool bAjouteArgument(uint32_t nCode, const CValeurVM& xValeur);
  // Room for that many arguments, made once before they are added.
  void ReserveArguments(size_t nArguments) {
    m_tabParametres.reserve(nArguments);
    m_tabArguments.reserve(nArguments);
  }
  void* const* ppGetArguments() const { return m_tabArguments.data(); }
  const std::string& sGetErreur() const { return m_sErreur; }

  STContexteAppel& stGetContexte() { return m_stContexte; }
  // The type registry through which the call finds host types and makes host objects (none by
  // default: the call then knows no type).
  void SetTypes(CVMTypes* pclTypes) { m_pclTypes = pclTypes; }
  const std::vector<STRenvoiVM>& tabResultats() const { return m_tabResultats; }
  const std::vector<STRenvoiVM>& tabValeursProprietes() const { return m_tabProprietes; }
  // What the call handed back, taken out of it once it returned (it keeps none of it).
  std::vector<STRenvoiVM> tabPrendsResultats() { return std::move(m_tabResultats); }
  int nGetHolds() const { return m_nHolds; }

  // --- IVM -----------------------------------------------------------------------------------
  const WCHAR* pszGetInfo(int nGenre, int nIndice) override;
  int nAcquiert() override;
  int nLibere() override;
  int nGetContexteAppel() override;
  BOOL bRenvoieResultat(uintptr_t hResultat, const void* pValeur, uint32_t nCode) override;
  BOOL bRenvoieValeurPropriete(STContextePropriete* pstContexte, const void* pValeur, uint32_t nCode) override;
  BOOL bAccepteMessages() override { return TRUE; }
  // Keeps the warning's id and message.
  int nTransmetErreur(uint32_t nIdErreur, const WCHAR* pszMessage) override;

  // The warnings the library handed over during the call, in order.
  struct STAvertissement {
    uint32_t nIdErreur = 0;
    std::u16string sMessage;
  };
  const std::vector<STAvertissement>& tabAvertissements() const { return m_tabAvertissements; }
  std::vector<STAvertissement> tabPrendsAvertissements() { return std::move(m_tabAvertissements); }

  void vFinTraitement() override { ++m_nFinsTraitement; }
  void SetInfo(int nInfo) override { m_tabInfos.push_back(nInfo); }
  // What the library told about the call's run, in order.
  const std::vector<int>& tabInfos() const { return m_tabInfos; }
  IObjetComposante* pclCreeObjetType(CTypeVM* pclType, uintptr_t nMot) override;
  CTypeVM* pclChercheType(const WCHAR* pszNomType) override;
  // The call's arguments as the library fetches them by index (from 1), beside the argument
  // block: those of bAjouteArgument, then the trailing ones given here.
  void AjouteParametre(const CValeurVM& xValeur) { m_tabParametres.push_back(xValeur); }
  int nGetNbParametres() override { return static_cast<int>(m_tabParametres.size()); }
  BOOL bGetParametre(int nIndice, uint16_t* pnType, void* pZone) override;
  BOOL nService154(int nIndice, uint16_t* pnType, void* pZone) override;
  // The slot (143 or 154) an argument was last fetched through; 0 when it was not.
  int nSlotLecture(int nIndice) const {
    const auto it = m_mapSlotsLecture.find(nIndice);
    return it != m_mapSlotsLecture.end() ? it->second : 0;
  }
  // The report store that answers the library's description requests (none: nothing is found).
  void SetMagasin(CMagasinEtats* pclMagasin) { m_pclMagasin = pclMagasin; }
  uint32_t nChargeDescription(STDemandeDescription* pstDemande, const WCHAR** ppszMessage) override;
  void* pclGetObjetCourant() override { return m_pclObjetCourant; }
  // Contexts of this host take the database context of the report part whose code runs in them.
  uint32_t nGetVersionInterface() override { return VERSION_INTERFACE; }
  void SetContexteRQ(IRQContexte* pclContexte) override;
  IRQContexte* pclGetContexteRQ() const { return m_pclContexteRQ; }
  static constexpr uint32_t VERSION_INTERFACE = 0x6F0000;
  // The current object while the last description was asked for.
  void* pclGetObjetCourantChargement() const { return m_pclObjetCourantChargement; }
  // The object whose code calls, and the objects its code names; none by default.
  void SetObjetDeValeur(IObjetCodeHote* pclObjet) { m_pclObjetDeValeur = pclObjet; }
  IObjetCodeHote* pclGetObjetDeValeur() override { return m_pclObjetDeValeur; }
  void AjouteObjetAssocie(std::u16string sNom, IAddRefRelease* pclObjet) {
    m_tabAssocies.emplace_back(std::move(sNom), pclObjet);
  }
  IAddRefRelease* pclGetObjetAssocie(const WCHAR* pszNom) override;
  // The owner of the calling program (kind 8); none by default.
  void SetProprietaire(IProprietaireHote* pclProprietaire) { m_pclProprietaire = pclProprietaire; }
  // The report component of the calling session, answered for its kind (21); none by default.
  void SetComposanteEtat(IKLLibrary* pclComposante) { m_pclComposanteEtat = pclComposante; }
  // The project's mirrored-layout option, answered in a new settings object each time it is asked.
  void SetOptionProjet(bool bOption) { m_bOptionProjet = bOption; }
  IParametresProjet* pclGetParametresProjet() override;
  void* pclGetObjet(int nGenre) override;
  // The processes of report objects the host has code for as its own functions (they come
  // before the code of the host's language); none by default.
  void SetTraitements(const TraitementsHote* pTraitements) { m_pTraitements = pTraitements; }
  BOOL bExecuteCode(uint64_t nIdCode, uint32_t nTraitement, void* pCode, void* pclErreur, uintptr_t nArgument) override;
  BOOL bATraitement(uint64_t nIdCode, uint32_t nTraitement, void* pCode) override;

  // --- the report's code in the host's language ---------------------------------------------------
  // The interpreter that runs reports' code (its processes, procedures and the host's
  // variables); none by default: the call then runs no code of the language.
  void SetCode(CMoteurCode* pclCode) { m_pclCode = pclCode; }
  CMoteurCode* pclGetCode() const { return m_pclCode; }
  void SetObjetTraitement(void* pclFacade) override { m_pclObjetTraitement = pclFacade; }
  // The library's facade of the object whose process runs (null when none).
  void* pclGetObjetTraitement() const { return m_pclObjetTraitement; }
  void SetValeurRetour(void* pclValeur) override { m_pValeurRetour = pclValeur; }
  BOOL bAjouteCode(const void* pclValeur, void* pclErreur) override;
  int nEvalueNom(const WCHAR* pszNom, int nOption, void* pclSortie, void* pclErreur) override;
  IAddRefRelease* pclGetProcedure(const STDemandeProcedure* pstDemande, void* pclErreur, int nOption) override;
  int nEvalueExpression(const WCHAR* pszExpression, int nOption, void* pclErreur, int nMot) override;
  int nEvalueProcedure(IAddRefRelease* pclProcedure, int nOption, void* pclErreur, int nMot) override;
  BOOL bChargeProcedure(const WCHAR* pszNom, const void* pCode, uint32_t nOctets, IAddRefRelease** ppclProcedure,
                        void* pclErreur) override;
  IAddRefRelease* pclCreeExecution(const WCHAR* pszNomComplet, uint64_t nIdCode) override;
  uint32_t nGetErreurCode(const WCHAR** ppszMessage) override;
  void SetObjetCourant(void* pclObjet) override { m_pclObjetCourant = pclObjet; }

  // Where the contexts of reports' code come from (the host session's own calls); without one, a
  // call makes none and the code runs in the call's own context.
  void SetFabriqueContexte(std::function<CAppelVM*(uintptr_t nMot)> fn) { m_fnCreeContexte = std::move(fn); }
  // A context that answers as this call does (same id, types, store, processes, owner and
  // component) and deletes itself when its last hold is given back: a factory for a call made
  // without a session.
  CAppelVM* pclCopieAutonome();
  // How many of the contexts copied from this call are still alive.
  int nGetCopiesVivantes() const { return m_pnCopiesVivantes ? *m_pnCopiesVivantes : 0; }
  // The character set the calling code's texts are in (0, the default, unless given).
  void SetJeuCaracteres(int nJeu) { m_nJeuCaracteres = nJeu; }
  // The host's context object of the calling code; none by default.
  void SetObjetContexte(void* pclObjet) { m_pclObjetContexte = pclObjet; }
  void* pclGetObjetContexte() override { return m_pclObjetContexte; }
  // The last ones of the call's trailing arguments.
  IAddRefRelease* pclCreeObjetParametres(int nArguments, int nOption, BOOL bImmediat) override;
  // The host's functions the library may call; none by default.
  void SetFonctions(const FonctionsHote* pFonctions) { m_pFonctions = pFonctions; }
  // The language values the calling code names (its variables); none by default.
  using ValeursLangage = std::map<std::u16string, IAddRefRelease*>;
  void SetValeursLangage(const ValeursLangage* pValeurs) { m_pValeursLangage = pValeurs; }
  IValeurLangage* pclGetValeurLangage(const WCHAR* pszNom) override;
  // The table controls of the calling code's window; none by default.
  using TablesHote = std::map<std::u16string, ITableHote*>;
  void SetTables(const TablesHote* pTables) { m_pTables = pTables; }
  using ControlesAgendaHote = std::map<std::u16string, IControleAgendaHote*>;
  void SetControlesAgenda(const ControlesAgendaHote* pControles) { m_pControlesAgenda = pControles; }
  IControleAgendaHote* pclGetControleAgenda(const WCHAR* pszNom) override;
  ITableHote* pclGetTable(const WCHAR* pszNom) override;
  // The other controls of that window; none by default. A name finds them, then its tables.
  using ControlesFenetre = std::map<std::u16string, IObjetFenetreHote*>;
  void SetControles(const ControlesFenetre* pControles) { m_pControles = pControles; }
  IObjetFenetreHote* pclGetObjetFenetre(const WCHAR* pszNom) override;
  // Where the states the library gives through 122 are written down (none by default).
  void SetJournal122(std::vector<int>* pJournal) { m_pJournal122 = pJournal; }
  void nService122(int nEtat) override {
    if (m_pJournal122 != nullptr) m_pJournal122->push_back(nEtat);
  }
  void AjouteArgumentTexte(const WCHAR* pszTexte, int nOption) override;
  void SetRecepteurEvaluation(STValeurHote* pstValeur) override { m_pstRecepteur = pstValeur; }
  // Runs the registered function with the texts given since the last call; 0 when there is none.
  int nEvalue(int nModule, int nFonction, int nOption, int nArguments, void* pclErreur) override;

  INT nCreeResultatMultiple(uintptr_t hResultat, int nValeurs) override;
  BOOL bSetValeurResultatMultiple(INT hMultiple, int nIndice, const void* pValeur, uint32_t nCode) override;
  // The values of a result of several values by its handle; null for a handle the call never gave.
  const std::vector<CValeurVM>* pGetResultatMultiple(INT hMultiple) const {
    return hMultiple >= 1 && size_t(hMultiple) <= m_tabMultiples.size() ? &m_tabMultiples[size_t(hMultiple - 1)]
                                                                       : nullptr;
  }

  // How often the library said the print of this call had finished.
  int nGetFinsTraitement() const { return m_nFinsTraitement; }

  // --- report contexts -------------------------------------------------------------------------
  // A context made for a report's code by the factory; it answers nService102 with the word and
  // shares this call's report information object.
  IVM* nService100(int nA, int nGenre, uintptr_t nMot) override;
  uintptr_t nService102() override { return m_nMotCreation; }
  void SetObjetAttache(void* pclObjet) override { m_pclObjetAttache = pclObjet; }
  void* pclGetObjetAttache() const { return m_pclObjetAttache; }
  // How many contexts this call made for reports.
  int nGetContextesFaits() const { return m_nContextesFaits; }
  // The running report's information object the calling code asks for (none by default: the
  // code asks for nothing). The call takes a reference; the contexts it makes share it.
  void SetInfoEtat(CInfoEtatVM* pclInfo);
  BOOL bDemandeInfoEtat() override { return m_pclInfoEtat != nullptr; }
  void* pclGetInfoEtat() override;

 private:
  // The report component's access to the report the code runs for, or null.
  IAccesCodeEtat* __pclAcces() const;
  // Runs compiled code for the object of the coming evaluation; its value goes to the receiver
  // (which is used once). 0 with the host's error kept when it fails.
  int __nExecute(IAddRefRelease* pclProcedure, void* pclRecepteur);
  // The compilation of the sort expression the inputs give (host function 0, 9): its complaint,
  // empty when it compiled.
  int __nCompileEntrees();
  int __nEchec(const std::string& sMessage);
  BOOL __bLitParametre(int nIndice, uint16_t* pnType, void* pZone);
  // Hands a value to a receiver the library named; false when nothing can fill it.
  bool __bRenvoie(void* pclRecepteur, const STValeurCode& stValeur);

  // Storage of one argument: the block entry points to it; texts and host strings it refers to
  // live in the piles beside it, whose elements do not move.
  union UEmplacement {
    BOOL b;
    INT n;
    double d;
    const void* p;
  };
  bool __bRefuse(uint32_t nCode, const char* pszAttendu);
  bool __bTypeObjet(uint32_t nCode, const STObjetVM& stObjet);
  // A value handed back, read by its code; false when the code is one the host cannot read.
  bool __bLitValeur(const void* pValeur, uint32_t nCode, CValeurVM& xValeur);

  IVMMemoire& m_clMemoire;
  int m_nIdAppel;
  std::span<const char* const> m_tabTypesExternes;
  STContexteAppel m_stContexte{};
  CPileStable<UEmplacement, 16> m_tabEmplacements;
  CPileStable<std::u16string, 4> m_tabTextesW;
  CPileStable<std::string, 2> m_tabTextesA;
  CPileStable<CChaineVM, 4> m_tabChaines;
  std::vector<void*> m_tabArguments;
  std::vector<STRenvoiVM> m_tabResultats;
  std::vector<STRenvoiVM> m_tabProprietes;
  std::vector<STAvertissement> m_tabAvertissements;
  std::string m_sErreur;
  // the print job's worker holds and lets go of the call while the host reads it
  std::atomic<int> m_nHolds{1};
  std::atomic<int> m_nFinsTraitement{0};
  CVMTypes* m_pclTypes = nullptr;
  std::vector<CValeurVM> m_tabParametres;
  std::map<int, int> m_mapSlotsLecture;
  CMagasinEtats* m_pclMagasin = nullptr;
  void* m_pclObjetCourant = nullptr;
  void* m_pclObjetCourantChargement = nullptr;
  IRQContexte* m_pclContexteRQ = nullptr;
  IProprietaireHote* m_pclProprietaire = nullptr;
  IKLLibrary* m_pclComposanteEtat = nullptr;
  bool m_bOptionProjet = false;
  const TraitementsHote* m_pTraitements = nullptr;
  std::vector<int> m_tabInfos;
  IObjetCodeHote* m_pclObjetDeValeur = nullptr;
  std::vector<std::pair<std::u16string, IAddRefRelease*>> m_tabAssocies;
  CPileStable<std::vector<CValeurVM>, 1> m_tabMultiples;
  // set on a context made by nService100: it is freed with its last hold
  bool m_bAutonome = false;
  // shared with the copies, which count themselves in it while they live (made with the first)
  std::shared_ptr<int> m_pnCopiesVivantes;
  uintptr_t m_nMotCreation = 0;
  void* m_pclObjetAttache = nullptr;
  int m_nContextesFaits = 0;
  CInfoEtatVM* m_pclInfoEtat = nullptr;
  int m_nJeuCaracteres = 0;
  void* m_pclObjetContexte = nullptr;
  const FonctionsHote* m_pFonctions = nullptr;
  const ValeursLangage* m_pValeursLangage = nullptr;
  const TablesHote* m_pTables = nullptr;
  const ControlesFenetre* m_pControles = nullptr;
  std::vector<int>* m_pJournal122 = nullptr;
  const ControlesAgendaHote* m_pControlesAgenda = nullptr;
  std::vector<std::u16string> m_tabArgumentsFonction;
  STValeurHote* m_pstRecepteur = nullptr;
  std::u16string m_sTexteEvalue;  // the text the last evaluation handed over, valid until the next
  std::function<CAppelVM*(uintptr_t)> m_fnCreeContexte;
  CMoteurCode* m_pclCode = nullptr;
  void* m_pclObjetTraitement = nullptr;
  void* m_pValeurRetour = nullptr;
  std::vector<std::u16string> m_tabEntreesCode;  // the inputs of the next compilation
  std::u16string m_sComplainte;                   // the compiler's complaint the library reads
  uint32_t m_nErreurCode = 0;
  std::u16string m_sErreurCode;
};

}  // namespace klvm
