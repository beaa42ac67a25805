// The report manager as the print engine and the printer outputs reach it: the host hands it out
// as "ManagerEtatExe" (the report side implements it). It makes printed fields and blocks for
// the layout engine, print information objects for frames, images and signatures, takes the
// page number a print function sets, and gives the running report's information object, which
// the job tells the kind of destination at each page start of a report run.
//
// The slot order is the host's: every operation keeps its position.
#pragma once
#include <cstdint>

#include "platform/vm/api/IInfoEtatCourant.h"
#include "platform/win/WinTypes.h"

class IInfoChampImpression;
class IPrnElement;
class CXError;

class IManagerEtatExe {
 public:
  virtual int nGetVersionInterface() = 0;  // 0
  virtual int nGetVersion() = 0;  // 1
  virtual int nGetNumeroModule() = 0;  // 2
  virtual void vReserve3() = 0;  // 3
  virtual void vReserve4() = 0;  // 4
  virtual void vReserve5() = 0;  // 5
  virtual void ArreteImpressionAppelante() = 0;  // 6
  virtual void TermineImpressionAppelante() = 0;  // 7
  virtual void SetNumeroPage(int nPage) = 0;  // 8
  virtual void FermeImpressionAppelante() = 0;  // 9
  virtual void SetOptionMasque(uint32_t nValeur) = 0;  // 10
  virtual void SetParamPolice(uint32_t nValeur) = 0;  // 11
  virtual void ReimprimeEtatAppelant(intptr_t a, intptr_t b) = 0;  // 12
  // A new empty printed field or block with one reference; null when memory runs out.
  virtual IPrnElement* pclCreePrnChamp() = 0;  // 13
  virtual IPrnElement* pclCreePrnBloc() = 0;  // 14
  virtual void nDeclencheTraitementChamp(IPrnElement* pclElement, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) = 0;                          // 15
  virtual void vReserve16() = 0;  // 16
  virtual void* pReserve17() = 0;  // 17
  virtual void* pReserve18() = 0;  // 18
  // Runs the process of the field behind the printed element; nArgument is the host's object for
  // the process (a counted IAddRefRelease, or 0), the field's code context while it runs. A
  // process that fails stops the run it belongs to.
  virtual void nDeclencheTraitement(IPrnElement* pclElement, int nEvenement, intptr_t a, intptr_t b,
                                    intptr_t nArgument) = 0;                       // 19
  virtual void SetModeChargement(uint32_t nValeur) = 0;  // 20
  virtual int nGetNumeroPage() = 0;  // 21
  virtual BOOL bAjouteSignet(void* pContexte, CXError* pclErreur, void* pNoeud) = 0;  // 22
  virtual void* pReserve23() = 0;  // 23
  virtual void AnnuleImpressionAppelante(int nCode) = 0;  // 24
  // Print information objects of the size record {0, 0, width, height} in thousandths of a
  // millimetre, with one reference; null when memory runs out.
  virtual IInfoChampImpression* pclCreeInfoCadre(const int32_t anTaille[4]) = 0;  // 25
  virtual IInfoChampImpression* pclCreeInfoImage(const int32_t anTaille[4]) = 0;  // 26
  // Hands a value (an error object) to the element's source object, when it has one.
  virtual void LibereValeurObjet(IPrnElement* pclElement, void* pValeur) = 0;  // 27
  virtual IInfoChampImpression* pclCreeInfoSignature(const int32_t anTaille[4]) = 0;  // 28
  // The running report's information object (one reference), or null.
  virtual IInfoEtatCourant* nGetInfoEtatCourant() = 0;                             // 29
  virtual void* pReserve30() = 0;  // 30

 protected:
  ~IManagerEtatExe() = default;
};

// The host's report manager ("ManagerEtatExe", kind 90, module 21, version 8), asked of the host
// once per process; null when the host has none. The job keeps it (print/job/PRNManagerEtatExe.cpp),
// since it asks through the host interface the job was given.
IManagerEtatExe* PRN_pGetManagerEtatExe();
// Replaces the report manager the print engine uses (null: none); the host side installs it
// when it hands one out by other means than the proxy.
void PRN_SetManagerEtatExe(IManagerEtatExe* pclManager);
// Forgets the report manager (it goes with the library's last stop): the host is asked again at
// the next use.
void PRN_OublieManagerEtatExe();
