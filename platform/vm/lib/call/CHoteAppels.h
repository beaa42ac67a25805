// The host's calls of language functions: it reads a library's descriptor chain through
// InfoComposante, makes the component objects with their factories, and calls a function of a
// module by number and syntax with typed arguments, as the host does: the arguments are laid out
// by the syntax's parameter codes, the syntax's entry stub is called with a fresh call context,
// and what the library hands back through that context is the result.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vm/api/IVMMemoire.h"
#include "platform/vm/lib/CVMTypes.h"
#include "platform/vm/lib/call/CAppelVM.h"
#include "platform/vm/lib/call/CDescripteurHote.h"
#include "platform/vm/lib/code/CMoteurCode.h"
#include "platform/vm/lib/reports/CMagasinEtats.h"

class IKLLibrary;

namespace klvm {

struct STResultatAppel {
  bool bAppele = false;  // the stub was called
  std::string sRefus;    // when not: why the host refused the call
  uint32_t nStatut = 0;  // the stub's answer
  uint32_t nMot1 = 0;    // words 1 and 2 of the call context after the call
  uint32_t nMot2 = 0;
  std::vector<STRenvoiVM> tabResultats;  // what came back through the context
  int nFinsTraitement = 0;                // how often the library said the print had finished
  std::vector<CAppelVM::STAvertissement> tabAvertissements;  // the warnings handed over during the call

  // The stub reported the function as unavailable (no body or no component behind it).
  bool bNonDisponible() const {
    return bAppele && nStatut == 1 && nMot1 == APPEL_NON_DISPONIBLE_MOT1 && nMot2 == APPEL_NON_DISPONIBLE_MOT2;
  }
};

class CHoteAppels {
 public:
  CHoteAppels(PFN_InfoComposante pfnInfoComposante, IVMMemoire& clMemoire);
  // Destroys the component objects it made, as the host does when it lets a library go.
  ~CHoteAppels();
  CHoteAppels(const CHoteAppels&) = delete;
  CHoteAppels& operator=(const CHoteAppels&) = delete;

  bool bValide() const { return m_stChaine.sErreur.empty(); }
  const std::string& sGetErreur() const { return m_stChaine.sErreur; }
  const STChaineDescripteurs& stGetChaine() const { return m_stChaine; }
  const CDescripteurHote* pGetModule(uint32_t nModule) const { return m_stChaine.pGetModule(nModule); }

  // The component object of a module, made by its descriptor's factory on first use (null when
  // the library cannot make it). Calls go to it.
  IKLLibrary* pclGetComposante(uint32_t nModule);

  // Resolves the types the components name, as the host does when it loads them: each type a
  // component defines is added to the registry and handed its handle (the type's pfnSetType);
  // then every host type text of every component is looked up. Answers the texts no type
  // answers for (an object parameter of such a type cannot be passed).
  std::vector<std::string> ResoutTypes(CVMTypes& clTypes);
  // The handle of a component's host type (1-based position), null when unresolved.
  CTypeVM* pclGetTypeExterne(uint32_t nModule, uint32_t nPosition) const;

  STResultatAppel Appelle(uint32_t nModule, uint32_t nFonction, uint32_t nSyntaxe,
                          const std::vector<CValeurVM>& tabArguments);
  // The owner of the program making the calls (its named objects are found by its identity);
  // none by default.
  void SetProprietaire(IProprietaireHote* pclProprietaire) { m_pclProprietaire = pclProprietaire; }
  // The project's mirrored-layout option that the calls' settings objects answer (off by default).
  void SetOptionProjet(bool bOption) { m_bOptionProjet = bOption; }
  // A variable of the calling code that reports can be bound to (by its name): the session takes
  // the caller's reference and gives it back at the end.
  void DeclareValeurLangage(const std::u16string& sNom, IValeurLangage* pclValeur);
  // A table control of the calling code's window, by its name; the same holding.
  void DeclareTable(const std::u16string& sNom, ITableHote* pclTable);
  // Another control of that window (an edit field, a check box), by its name; the same holding.
  void DeclareControle(const std::u16string& sNom, IObjetFenetreHote* pclControle);
  // The states the library gave the calls through 122, in order.
  const std::vector<int>& aService122() const { return m_tabService122; }
  // An agenda or planning control of that window; the same holding.
  void DeclareControleAgenda(const std::u16string& sNom, IControleAgendaHote* pclControle);

  // The interpreter of reports' code: the processes, procedures and variables every call of
  // this session runs and reads.
  CMoteurCode& clCode() { return m_clCode; }

  // The report store every call answers description requests from (its folder is the setting
  // KLVM_ETATS_DIR unless given here).
  CMagasinEtats& clMagasin() { return m_clMagasin; }

  // Code of the host's own for a process of a report object, run when a report run reaches it
  // during a later call (its calls made meanwhile go through this host too).
  void EnregistreTraitement(uint64_t nIdCode, uint32_t nTraitement, FnTraitementHote fnTraitement) {
    m_tabTraitements[{nIdCode, nTraitement}] = std::move(fnTraitement);
  }
  // A function of the host's own (module, number) that the library may call during a call; it
  // replaces the language's own of that number (the week number, 8, 10, is there from the start).
  void EnregistreFonction(int nModule, int nFonction, FnFonctionHote fnFonction) {
    m_tabFonctions[{nModule, nFonction}] = std::move(fnFonction);
  }
  // The host's context object that calls hand the library (not owned); none by default.
  void SetObjetContexte(void* pclObjet) { m_pclObjetContexte = pclObjet; }
  // The object whose code makes the calls (not owned): what a function asks of its caller, such
  // as the report whose start of print builds it from a table. None by default.
  void SetObjetDeValeur(IObjetCodeHote* pclObjet) { m_pclObjetDeValeur = pclObjet; }
  // The innermost call in progress with one hold for the caller (its nLibere gives it back), as
  // the host hands out the VM of the code that runs; null between calls.
  IVM* pclGetAppelEnCours();

 private:
  // A call's settings: the session's registries and components.
  void __Prepare(CAppelVM& clAppel);
  // A context for a report's code, held by its caller and by this host until let go.
  CAppelVM* __pclCreeContexte();

  STChaineDescripteurs m_stChaine;
  IVMMemoire& m_clMemoire;
  std::map<uint32_t, IKLLibrary*> m_tabComposantes;
  std::map<uint32_t, std::vector<CTypeVM*>> m_tabTypesExternes;  // by module
  CVMTypes* m_pclTypes = nullptr;  // the registry of the last resolution, which calls search
  int m_nIdAppel = 0;
  CMoteurCode m_clCode;       // before the held calls and outliving the components, which hold its procedures
  CMagasinEtats m_clMagasin;  // before the held calls, which point at it
  TraitementsHote m_tabTraitements;
  FonctionsHote m_tabFonctions;
  void* m_pclObjetContexte = nullptr;
  IObjetCodeHote* m_pclObjetDeValeur = nullptr;
  bool m_bOptionProjet = false;
  CAppelVM::ValeursLangage m_mapValeursLangage;
  CAppelVM::TablesHote m_mapTables;
  CAppelVM::ControlesFenetre m_mapControles;
  std::vector<int> m_tabService122;
  CAppelVM::ControlesAgendaHote m_mapControlesAgenda;
  std::vector<CAppelVM*> m_pileAppels;  // the calls in progress, innermost last
  IProprietaireHote* m_pclProprietaire = nullptr;
  // Calls whose VM the library still holds after they returned (a print job keeps the VM of
  // the call that last reached it): they live until the library lets them go.
  std::vector<std::unique_ptr<CAppelVM>> m_tabAppelsTenus;
  // The last call no one held any more, emptied: the next call runs in it instead of a new one.
  std::unique_ptr<CAppelVM> m_pclAppelLibre;
  // Where a call goes once it returned: kept while the library holds it, else emptied for reuse.
  void __Rends(std::unique_ptr<CAppelVM> pclAppel);
};

}  // namespace klvm
