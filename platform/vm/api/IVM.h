// The host's execution object of one call: what names the call, held by reference.
#pragma once
#include <cstdint>

#include "platform/vm/api/ValeursVM.h"
#include "platform/win/WinTypes.h"

struct STContextePropriete;
class CTypeVM;
struct STDemandeDescription;
class IAddRefRelease;
class IInfoLangueHote;
class IParametresProjet;
class IObjetCodeHote;
class IObjetComposante;
class IValeurLangage;
class ITableHote;
class IObjetFenetreHote;
class IControleAgendaHote;
struct STDemandeProcedure;

class IRQContexte;

class IVM {
 public:
  // 0: the version of the interface this context offers, its major part in the upper half.
  virtual uint32_t nGetVersionInterface() { return 0; }
  // (13, 1) and (13, 2): the two texts naming the call; (4, 0): the character set of the
  // calling code, carried as the pointer's value.
  virtual const WCHAR* pszGetInfo(int nGenre, int nIndice) = 0;
  // Takes a hold on the object; nLibere gives it back. Both answer the holds left.
  virtual int nAcquiert() = 0;
  virtual int nLibere() = 0;

  // --- the call of a language function --------------------------------------------------------
  // The id of the current host call (the caller id).
  virtual int nGetContexteAppel() = 0;
  // Hands a function's result back: the result handle of the call context, the address of the
  // value and its type code. The value stays the library's: the host copies what it keeps.
  virtual BOOL bRenvoieResultat(uintptr_t hResultat, const void* pValeur, uint32_t nCode) = 0;
  // Hands a property value back with the property context it was asked with.
  virtual BOOL bRenvoieValeurPropriete(STContextePropriete* pstContexte, const void* pValeur, uint32_t nCode) = 0;
  // The library tells the host that the print of the call has finished.
  virtual void vFinTraitement() {}
  // The library tells the host about the call's run (13: the code cancelled it).
  virtual void SetInfo(int /*nInfo*/) {}

  // --- host objects -----------------------------------------------------------------------------
  // A new object of a host type: its component part with one reference for the caller, or null.
  virtual IObjetComposante* pclCreeObjetType(CTypeVM* /*pclType*/, uintptr_t /*nMot*/) { return nullptr; }
  // The type of a full type name ("+:061:5:PNT:Trait"), or null when the host has none.
  virtual CTypeVM* pclChercheType(const WCHAR* /*pszNomType*/) { return nullptr; }

  // --- warnings to the host -------------------------------------------------------------------
  // Whether the host takes the library's warnings during this call.
  virtual BOOL bAccepteMessages() { return FALSE; }
  // Hands a warning over (its error id and message text); the host copies what it keeps. Its
  // answer, 0 when nobody took it.
  virtual int nTransmetErreur(uint32_t, const WCHAR*) { return 0; }

  // --- report objects ---------------------------------------------------------------------------
  // The library's object the host keeps for a kind (21: the report component of the calling
  // code), or null.
  virtual void* pclGetObjet(int /*nGenre*/) { return nullptr; }
  // The facade of the report object whose process runs next, and the receiver of its result.
  virtual void SetObjetTraitement(void* /*pclFacade*/) {}
  virtual void SetValeurRetour(void* /*pclValeur*/) {}
  // The host's current object: a counted host object (its first operations add and release a
  // reference, as IAddRefRelease), or null.
  virtual void* pclGetObjetCourant() { return nullptr; }
  virtual void SetObjetCourant(void* /*pclObjet*/) {}
  // Runs one process of a report object's code. A host without code for it runs nothing.
  virtual BOOL bExecuteCode(uint64_t /*nIdCode*/, uint32_t /*nTraitement*/, void* /*pCode*/, void* /*pclErreur*/,
                            uintptr_t /*nArgument*/) {
    return TRUE;
  }
  // Whether the object's code has the process.
  virtual BOOL bATraitement(uint64_t /*nIdCode*/, uint32_t /*nTraitement*/, void* /*pCode*/) { return FALSE; }
  // Hands an object's full name and code identifier to the host.
  virtual int nDeclareCode(const WCHAR* /*pszNomComplet*/, uint64_t /*nIdCode*/) { return 0; }
  // The object the VM belongs to (a report's facade), or null to detach it.
  virtual void SetObjetAttache(void* /*pclObjet*/) {}
  // The compiled definition of a report: 0 when found, else the host's error id with its
  // message (valid until the next request).
  virtual uint32_t nChargeDescription(STDemandeDescription* /*pstDemande*/, const WCHAR** /*ppszMessage*/) {
    return 1025;
  }
  // The arguments of the call, counted from 1. An argument is handed as its type word and
  // its value area (VALEUR_TAILLE_ZONE bytes); texts come as TYPE_PSTRW pointers that stay
  // valid during the call.
  virtual int nGetNbParametres() { return 0; }
  virtual BOOL bGetParametre(int /*nIndice*/, uint16_t* /*pnType*/, void* /*pZone*/) { return FALSE; }
  // 154: an argument as bGetParametre hands it, for the arguments past those that feed a
  // report's source; the host raises no error for one it cannot give.
  virtual BOOL nService154(int /*nIndice*/, uint16_t* /*pnType*/, void* /*pZone*/) { return FALSE; }

  // --- host functions -----------------------------------------------------------------------------
  // 251: a text argument of the next host-function call (the host copies it).
  virtual void AjouteArgumentTexte(const WCHAR* /*pszTexte*/, int /*nOption*/) {}
  // 58 for host functions: the receiver of the value the next nEvalue gives (null: none).
  virtual void SetRecepteurEvaluation(STValeurHote* /*pstValeur*/) {}
  // 72: calls the host function (nModule, nFonction) with the arguments given since the last
  // call; its value goes to the receiver named by SetRecepteurEvaluation. 0 when it could not
  // run.
  virtual int nEvalue(int /*nModule*/, int /*nFonction*/, int /*nOption*/, int /*nArguments*/, void* /*pclErreur*/) {
    return 0;
  }

  // 138: the object whose code makes the call, or null.
  virtual IObjetCodeHote* pclGetObjetDeValeur() { return nullptr; }
  // 81: the object the calling code names (a control of its window), with one reference for the
  // caller, or null.
  virtual IAddRefRelease* pclGetObjetAssocie(const WCHAR* /*pszNom*/) { return nullptr; }

  // --- results of several values ----------------------------------------------------------------
  // A result of nValeurs values for the call whose result handle is given: its handle, 0 when the
  // host makes none. A function hands the handle back as its result (code 140).
  virtual INT nCreeResultatMultiple(uintptr_t /*hResultat*/, int /*nValeurs*/) { return 0; }
  // Value nIndice (from 0) of that result, read by its type code (121 a host string by its
  // address, 57 an object by the address of its pointer). The host copies what it keeps.
  virtual BOOL bSetValeurResultatMultiple(INT /*hMultiple*/, int /*nIndice*/, const void* /*pValeur*/,
                                          uint32_t /*nCode*/) {
    return FALSE;
  }

  // 201: the language value of that name in the calling code (a variable), with one reference
  // for the caller, or null.
  virtual IValeurLangage* pclGetValeurLangage(const WCHAR* /*pszNom*/) { return nullptr; }
  // 81 for table controls: the table control of that name in the calling code's window, with one
  // reference for the caller, or null.
  virtual ITableHote* pclGetTable(const WCHAR* /*pszNom*/) { return nullptr; }
  // 81 for agenda and planning controls, the same way.
  virtual IControleAgendaHote* pclGetControleAgenda(const WCHAR* /*pszNom*/) { return nullptr; }
  // 81 for any other object of the calling code's window (a control), the same way.
  virtual IObjetFenetreHote* pclGetObjetFenetre(const WCHAR* /*pszNom*/) { return nullptr; }
  // 122: while the running print counts no statistics, 1 before the library reads a table
  // control of the window, 0 after.
  virtual void nService122(int /*nEtat*/) {}

  // 137: the host's context object of the calling code (not counted), or null.
  virtual void* pclGetObjetContexte() { return nullptr; }
  // 311 (bImmediat set: for a print that starts now) and 331: an object describing the call's
  // nArguments remaining arguments, one reference for the caller, or null.
  virtual IAddRefRelease* pclCreeObjetParametres(int /*nArguments*/, int /*nOption*/, BOOL /*bImmediat*/) {
    return nullptr;
  }

  // The text mode of the calling code: 1 or 2 when it takes the text values of fields as 8-bit
  // texts; the stand-in host answers 0 (its code gets them as UTF-16).
  virtual int nGetModeTexte() { return 0; }

  // The language the calling code runs in, as display masks read it, with one reference for
  // the caller; null when the host gives none (the masks then use the regional settings).
  virtual IInfoLangueHote* pclGetInfoLangue() { return nullptr; }

  // --- report execution contexts ------------------------------------------------------------
  // 100: a new context for a report's code to run in, made from this calling context with (0, 3,
  // a word: the one the description request gave, or the one the report's previous context was
  // made with); one hold for the caller (nLibere gives it back), or null when the host makes none
  // (the code then runs in the calling context).
  virtual IVM* nService100(int /*nA*/, int /*nGenre*/, uintptr_t /*nMot*/) { return nullptr; }
  // 102: the word this context was made with (0 for a context the host made itself).
  virtual uintptr_t nService102() { return 0; }
  // 301: the database context the report whose code runs in this context reads through (a part
  // of a composite report with a context of its own); the context takes a hold on it.
  virtual void SetContexteRQ(IRQContexte* /*pclContexte*/) {}

  // 302 and 313: whether the calling code asks for the running report's information object
  // (IInfoEtatCourant: destination notices and print statistics), and that object (one
  // reference for the caller, or null).
  virtual BOOL bDemandeInfoEtat() { return FALSE; }
  virtual void* pclGetInfoEtat() { return nullptr; }

  // 278: the project's settings, with one reference for the caller; null when the host has none.
  virtual IParametresProjet* pclGetParametresProjet() { return nullptr; }

  // --- the report's own code -------------------------------------------------------------------
  // The report's processes, filters, computed sort items and names are the host's code; values
  // the library names (receivers, the values it hands) are read and filled through the report
  // component's IAccesCodeEtat. A failure leaves the host's error (its id and its message, with
  // the position in the code) for nGetErreurCode.
  // 55: one input of the next compilation (nEvalue 0, 9): the library's value by address.
  virtual BOOL bAjouteCode(const void* /*pclValeur*/, void* /*pclErreur*/) { return FALSE; }
  // 106: the value of a name for the object of SetObjetTraitement, into the receiver pclSortie:
  // the host's variables first, then the report's names. 0 when nothing answers to it.
  virtual int nEvalueNom(const WCHAR* /*pszNom*/, int /*nOption*/, void* /*pclSortie*/, void* /*pclErreur*/) {
    return 0;
  }
  // 131: the compiled procedure the request names (one reference for the caller), or null.
  virtual IAddRefRelease* pclGetProcedure(const STDemandeProcedure* /*pstDemande*/, void* /*pclErreur*/,
                                          int /*nOption*/) {
    return nullptr;
  }
  // 132: evaluates an expression text or a compiled procedure for the object of
  // SetObjetTraitement, its value into the receiver of SetValeurRetour. 0 when it failed.
  virtual int nEvalueExpression(const WCHAR* /*pszExpression*/, int /*nOption*/, void* /*pclErreur*/, int /*nMot*/) {
    return 0;
  }
  virtual int nEvalueProcedure(IAddRefRelease* /*pclProcedure*/, int /*nOption*/, void* /*pclErreur*/, int /*nMot*/) {
    return 0;
  }
  // 300: the procedure a definition carries compiled (pCode, nOctets), loaded under the name into
  // *ppclProcedure (what it held released). FALSE when the code does not load.
  virtual BOOL bChargeProcedure(const WCHAR* /*pszNom*/, const void* /*pCode*/, uint32_t /*nOctets*/,
                                IAddRefRelease** /*ppclProcedure*/, void* /*pclErreur*/) {
    return FALSE;
  }
  // 94: a report object (its facade) was removed from its report; the host forgets what it kept
  // for it.
  virtual void SignaleObjetSupprime(void* /*pclFacade*/) {}
  // 268: the code object for a copy of a report object (its facade) made from the copied
  // object's code object; one reference for the caller, or null when the host makes none.
  virtual IAddRefRelease* pclCopieCode(void* /*pclFacadeCopie*/, void* /*pCodeCopie*/) { return nullptr; }
  // 292: the execution object of a report's code (its full name and code identifier), one
  // reference for the caller, or null.
  virtual IAddRefRelease* pclCreeExecution(const WCHAR* /*pszNomComplet*/, uint64_t /*nIdCode*/) { return nullptr; }
  // A print run of the report's code: the object bound to the report is handed over before the
  // start process (the answer is that process's argument) and given back at the end of the print;
  // a continued print (the later parts of a chain or a composite) is told before its start
  // process; the initialisation processes of every block and field have all run.
  virtual int nAttacheObjetLie(IAddRefRelease* /*pclObjet*/) { return 0; }
  virtual void RendObjetLie(IAddRefRelease* /*pclObjet*/) {}
  virtual void vDebutSuite() {}
  virtual void FinInitialisations() {}
  // The host's error of the last failed compilation, evaluation or process: its id (0: none) and
  // its message, valid until the next call of the code slots.
  virtual uint32_t nGetErreurCode(const WCHAR** ppszMessage) {
    if (ppszMessage != nullptr) *ppszMessage = nullptr;
    return 0;
  }

 protected:
  ~IVM() = default;
};

// The request of IVM::pclGetProcedure: {20, the procedure's name, 0, 1, 0}.
struct STDemandeProcedure {
  uint32_t nTaille = 20;
  const WCHAR* pszNom = nullptr;
  uint32_t nMot1 = 0;
  uint32_t nMot2 = 1;
  uint32_t nMot3 = 0;
};
