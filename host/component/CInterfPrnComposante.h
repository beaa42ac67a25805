// The component's operations over the process's print interface object and its current job.
#pragma once
#include "host/component/IInterfPrnComposante.h"

// A forward declaration is enough because only a pointer is held here. The .cpp includes the full
// type.
class CInterfPrn;

// The base class has a protected, non-virtual destructor, so an object made with new can only be
// deleted through this type. That is why CCompoPrn keeps a pointer of this type next to the
// interface pointer it uses for calls.
class CInterfPrnComposante final : public IInterfPrnComposante {
 public:
  // The pointer is stored without a test, and the methods that use it do not test it either.
  // CCompoPrn builds this object only after the query proxy has answered a print interface.
  explicit CInterfPrnComposante(CInterfPrn* pclInterf) : m_pclInterf(pclInterf) {}

  void SetContexteJob(int nIdAppelant, IVM* pclVM) override;
  void SetNomDestination(const WCHAR* pszNom) override;
  BOOL bOuvreSortie(IVM* pclVM, const WCHAR* pszA, const WCHAR* pszB, const WCHAR* pszC, CXError* pclErreur) override;
  const WCHAR* pGetNomFichierSortie() override;

  void SetOptionsJob(DWORD dwBits, int nValeur) override;
  void SetOptionTexte(int nBit, const WCHAR* pszTexte) override;
  void SetParamDuplicata(int nMode, const WCHAR* psz1, const WCHAR* psz2, const WCHAR* psz3, const WCHAR* psz4,
                         const WCHAR* psz5) override;
  void SetRepertoireExport(int nMode, const WCHAR* pszDossier) override;
  void SetValeurJob(int nValeur) override;

  void SetProprieteFormatPageEntierAny(CAny* pclResultat, int nPropriete, int nValeur) override;
  void SetProprieteFormatPageChaineAny(CAny* pclResultat, int nPropriete, const WCHAR* pszValeur) override;
  // The bytes come as a CXYString<char> because it carries its own length, which the binary value
  // needs.
  void SetProprieteFormatPageAny(CAny* pclResultat, int nPropriete, const CXYString<char>& clValeur) override;

  double dGetLargeurUtilePolice(const STPolice* pstPolice) override;
  double dGetHauteurUtilePolice(const STPolice* pstPolice) override;
  const WCHAR* pFormateSequencePolice(CTString& clSortie, int nIdPolice) override;
  const WCHAR* pFormateSequencePoliceDesc(CTString& clSortie, const STPolice* pstPolice) override;
  const WCHAR* pFormateSequencePositionH(CTString& clSortie, double dX) override;
  const WCHAR* pFormateSequencePositionV(CTString& clSortie, double dY) override;

  BOOL bSelectPoliceLogFont(const STPolice* pstPolice) override;
  BOOL bRectangleHTML(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2, double dY2, double d5,
                      double d6, double d7) override;
  int bAjouteZoneCliquable(const char* pszLien, int a, int b, double dX1, double dY1, double dX2,
                           double dY2) override;
  BOOL bAjouteCodeBarreHote(const CAny& clValeur, CXError* pclErreur, double dX1, double dY1, double dX2,
                            double dY2) override;
  BOOL bImprimeDessin(const WCHAR* pszTexte, void* pDessin, CXError* pclErreur) override;
  BOOL bImprimeObjetGraphique(int nIndice, ISignaturePDF* pclObjet, CXError* pclErreur) override;
  double fMesureImageX(CKLMemoImage* pclImage) override;
  double fMesureImageY(CKLMemoImage* pclImage) override;
  double fMesureTexteXUnite(void* pclImage) override;
  double fMesureTexteYUnite(void* pclImage) override;
  // bImprimante makes no difference here: both choices give an empty text and 0.
  int nLitReglageSortie(CTString& clTexte, BOOL bImprimante) override;

 private:
  // Not owned. CCompoPrn deletes this object before it releases its reference to the print
  // interface, so the pointer stays good for this object's whole life.
  CInterfPrn* m_pclInterf;
};
