// What the print component asks of the process's print interface beyond the IImpression slots:
// the operations of the print interface object that only the component calls, and the job's
// side of the call-context hand-over. The component reaches the slots through IImpression and
// these through this interface, so that both can be replaced together (a recording stand-in in
// tests). CInterfPrnComposante is the real one, over the process's CInterfPrn.
#pragma once
#include <cstdint>

#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CAny;
class CKLMemoImage;
class CTString;
class CXError;
class IVM;
class ISignaturePDF;
struct STPolice;

class IInterfPrnComposante {
 public:
  // --- call context and job state ------------------------------------------------------------
  // The current job keeps the caller id and a counted reference to the call's VM.
  virtual void SetContexteJob(int nIdAppelant, IVM* pclVM) = 0;
  // The text a named destination (code 15) carries, kept by the current job.
  virtual void SetNomDestination(const WCHAR* pszNom) = 0;
  virtual BOOL bOuvreSortie(IVM* pclVM, const WCHAR* pszA, const WCHAR* pszB, const WCHAR* pszC,
                            CXError* pclErreur) = 0;
  // The job's output file name, or null.
  virtual const WCHAR* pGetNomFichierSortie() = 0;

  // --- options of the job ------------------------------------------------------------------
  virtual void SetOptionsJob(DWORD dwBits, int nValeur) = 0;
  virtual void SetOptionTexte(int nBit, const WCHAR* pszTexte) = 0;
  virtual void SetParamDuplicata(int nMode, const WCHAR* psz1, const WCHAR* psz2, const WCHAR* psz3,
                                 const WCHAR* psz4, const WCHAR* psz5) = 0;
  virtual void SetRepertoireExport(int nMode, const WCHAR* pszDossier) = 0;
  virtual void SetValeurJob(int nValeur) = 0;

  // --- page-format properties: the out value receives the job's integer result -------------
  virtual void SetProprieteFormatPageEntierAny(CAny* pclResultat, int nPropriete, int nValeur) = 0;
  virtual void SetProprieteFormatPageChaineAny(CAny* pclResultat, int nPropriete, const WCHAR* pszValeur) = 0;
  virtual void SetProprieteFormatPageAny(CAny* pclResultat, int nPropriete, const CXYString<char>& clValeur) = 0;

  // --- geometry: usable sizes for a font description, in-text control sequences ------------
  virtual double dGetLargeurUtilePolice(const STPolice* pstPolice) = 0;
  virtual double dGetHauteurUtilePolice(const STPolice* pstPolice) = 0;
  // Each fills the text and answers its characters.
  virtual const WCHAR* pFormateSequencePolice(CTString& clSortie, int nIdPolice) = 0;
  virtual const WCHAR* pFormateSequencePoliceDesc(CTString& clSortie, const STPolice* pstPolice) = 0;
  virtual const WCHAR* pFormateSequencePositionH(CTString& clSortie, double dX) = 0;
  virtual const WCHAR* pFormateSequencePositionV(CTString& clSortie, double dY) = 0;

  // --- drawing operations of the component's print functions --------------------------------
  virtual BOOL bSelectPoliceLogFont(const STPolice* pstPolice) = 0;
  virtual BOOL bRectangleHTML(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2, double dY2,
                              double d5, double d6, double d7) = 0;
  virtual int bAjouteZoneCliquable(const char* pszLien, int a, int b, double dX1, double dY1, double dX2,
                                   double dY2) = 0;
  // A barcode value of the language: a typed value of type 111 holding the host's barcode object.
  virtual BOOL bAjouteCodeBarreHote(const CAny& clValeur, CXError* pclErreur, double dX1, double dY1, double dX2,
                                    double dY2) = 0;
  virtual BOOL bImprimeDessin(const WCHAR* pszTexte, void* pDessin, CXError* pclErreur) = 0;
  virtual BOOL bImprimeObjetGraphique(int nIndice, ISignaturePDF* pclObjet, CXError* pclErreur) = 0;
  virtual double fMesureImageX(CKLMemoImage* pclImage) = 0;
  virtual double fMesureImageY(CKLMemoImage* pclImage) = 0;
  virtual double fMesureTexteXUnite(void* pclImage) = 0;
  virtual double fMesureTexteYUnite(void* pclImage) = 0;
  // The settings text of the printer output (bImprimante set) or of the current output, whole, in
  // one call; answers its characters.
  virtual int nLitReglageSortie(CTString& clTexte, BOOL bImprimante) = 0;

 protected:
  ~IInterfPrnComposante() = default;
};
