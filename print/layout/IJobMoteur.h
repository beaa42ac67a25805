// What the layout engine needs of its print job and of the job's outputs. The engine writes
// commands, never draws: block commands (type 19), page breaks (type 10) and the end of the
// document (type 17) go into pending lists that the job hands to its queue.
#pragma once
#include <cstdint>

#include "outputs/commands/eTYPECMD.h"
#include "platform/win/WinTypes.h"

class IPrnElement;
class IAddRefRelease;
class CContenuHTML;
class CXError;

// An output as the engine measures it.
class ISortieMoteur {
 public:
  virtual int nGetType() = 0;                           // eTYPESORTIE
  virtual double dGetHauteurUtile(int nPolice) = 0;     // slot 33
  virtual double dGetLargeurUtile(int nPolice) = 0;     // slot 34
  virtual void vReserve116(int a, int b) = 0;           // first page shaped for pages in width
  // Slot 46 in measuring use: with pnCompte, the characters that fit in the width and height;
  // without, answers the height in mm of the whole text wrapped in the width.
  virtual double nImprimeTexte(int nPolice, const WCHAR* pszTexte, int bVariable, int nLangue, int nParam1,
                               int* pnCompte, double dLargeur, double dHauteur) = 0;
  // Slot 70: with pnLignes the lines from nPremiere that fit; with nDerniere the height of the
  // lines from nPremiere to nDerniere.
  virtual double dMesureTexteRiche(CContenuHTML* pclContenu, int bVariable, int nPremiere, int* pnLignes,
                                   int nDerniere, double dLargeur, double dHauteur) = 0;
  // Slot 73: height of the last line of nPremiere..nDerniere (0.0 in every output).
  virtual double dReserve73(CContenuHTML* pclContenu, int nPremiere, int nDerniere, double dLargeur) = 0;

 protected:
  ~ISortieMoteur() = default;
};

// A pending command list of the job; destroying it hands it over (see IJobMoteur).
class IListeCmdMoteur {
 public:
  // A command of type 19 holding the element (one reference added) and the image.
  virtual BOOL bAjouteCmdBloc(IPrnElement* pclElement, IAddRefRelease* pclImage) = 0;
  virtual BOOL bAjouteCmdSautPage() = 0;
  virtual int nGetNombre() = 0;

 protected:
  ~IListeCmdMoteur() = default;
};

class IJobMoteur {
 public:
  virtual BOOL bEstAnnule() = 0;
  virtual ISortieMoteur* pGetSortieMesure() = 0;
  // A pending list; with bCapture every command the job makes meanwhile lands in it too.
  virtual IListeCmdMoteur* pclNouvelleListe(BOOL bCapture) = 0;
  // Hands the list's commands to the queue (only while a run is started) and destroys it.
  virtual void TransfereListe(IListeCmdMoteur* pclListe) = 0;
  virtual int nGetNbCmd() = 0;  // length of the job's queue
  // The element held by the queued command at the index, with a reference for the caller; null
  // when the command has been executed or holds none.
  virtual IPrnElement* pclGetElementCmd(int nIndex) = 0;
  // Whether the command at the index is still queued, not yet executed.
  virtual BOOL bCmdEnFile(int nIndex) = 0;
  // The page total of the page-count field the queued command at the index holds: written into
  // the field's text before the command prints (CMoteurEtat::EcritTotalPages). Nothing when the
  // command has been executed.
  virtual void SetTotalPagesCmd(int nIndex, int nTotal) = 0;
  virtual void AjouteCmdFinDocument() = 0;  // directly to the queue, past any capturing list
  virtual void SetExecutionAsynchrone(BOOL b) = 0;
  virtual void StartWorker() = 0;
  virtual void RetourDebutPage(int n) = 0;
  // A new printed field or block made by the report manager, with one reference; null without
  // a manager.
  virtual IPrnElement* pclCreeElement(BOOL bChamp) = 0;
  virtual CXError* pclGetErreur() = 0;  // the job's error object, may be null

 protected:
  ~IJobMoteur() = default;
};
