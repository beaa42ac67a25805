// The print component: the host-facing object of the print module (module 9). The host makes it
// through the module's factory, initialises it, installs the context of each call, calls the
// entry stub of a print function, which calls one body with this object, and reads the
// component's error object after the call. Every body is thin: it checks its arguments, hands
// the call context to the current print job and calls one operation of the print interface.
#pragma once
#include <cstdint>

#include "foundation/components/CKLLibrary.h"
#include "foundation/strings/CXYString.h"
#include "foundation/values/CAny.h"
#include "host/component/IInterfPrnComposante.h"
#include "print/interface/IImpression.h"

class CCompoPrn;
class CInterfPrnComposante;

// The component most recently constructed; cleared by that component's destructor.
extern CCompoPrn* g_pclCompoPrn;

class CCompoPrn : public CKLLibrary {
 public:
  // Holds one reference to the process's print interface (query proxy kind 30).
  CCompoPrn();
  // Works on the given print interface instead (tests hand in a recording one); the component
  // takes no reference to it and the caller keeps both alive while the component lives.
  CCompoPrn(IImpression* pclImpression, IInterfPrnComposante* pclInterfComposante);
  ~CCompoPrn() override;

  // Initialises the print interface (its first call in the process makes the print job) and
  // installs the bodies of the print functions.
  BOOL bInitComposante(uintptr_t a, uintptr_t b) override;
  // Gives the host's image service kept by the print side back to the host.
  void TermineComposante(uintptr_t a, uintptr_t b) override;

  // The component a body receives.
  static CCompoPrn* pclDe(IKLLibrary* pclComposante) { return static_cast<CCompoPrn*>(pclComposante); }

  IImpression* pclGetImpression() const { return m_pclImpression; }
  IInterfPrnComposante* pclGetInterfComposante() const { return m_pclInterfComposante; }
  // The VM of the host call in progress (word 0 of the installed call context), or null.
  IVM* pclGetVMAppel() const;
  CXError* pclErreur() { return pclGetErreur(); }

  // --- steps shared by the bodies --------------------------------------------------------------
  // Hands the host call's caller id and VM to the current print job.
  void __PasseContexteAppel();
  // Copies the current job's error into the component's error object when the job has one.
  void __ImporteErreurJob();
  // End of document (function 40; function 67 after a host drawing): re-entry answers 1 at once.
  // The job is free for the other components afterwards.
  BOOL bFinDocument();

  // The admission of each call of a print function. The process has one print job: the calls
  // of all components run one at a time, and a component keeps the job from its first call to
  // the end of its document (or its destruction). Another component's call waits for that end,
  // for a while, and is then refused with an error.
  static bool bAdmetAppel(IKLLibrary* pclComposante, bool bEntree);

  // --- results ---------------------------------------------------------------------------------
  // A host string of the text; a null text gives the empty host string.
  static CXYString<WCHAR> ChaineResultat(const WCHAR* pszTexte);
  // An integer typed value (type 8, without the NULL and 0x400 flags).
  static CAny AnyEntier(int nValeur);

 private:
  IImpression* m_pclImpression = nullptr;
  IInterfPrnComposante* m_pclInterfComposante = nullptr;
  BOOL m_bFinDocumentEnCours = 0;
  CInterfPrnComposante* m_pclInterfPropre = nullptr;  // made over the process's interface
  bool m_bRendJob = false;  // the call in progress ended the document
};

// The factory of the module's descriptor: a new component, or null.
IKLLibrary* COMPO_pclConstruitCompoPrn();

// Installs the bodies of the job, document, destination, printer and geometry functions.
struct STCorpsModule9;
void COMPO_RemplitCorpsJob(STCorpsModule9& stCorps);
void COMPO_RemplitCorpsDestination(STCorpsModule9& stCorps);
void COMPO_RemplitCorpsGeometrie(STCorpsModule9& stCorps);
