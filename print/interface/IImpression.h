// The print interface of the library: the language's print functions and every report run draw,
// measure and configure printing through it. One object of the process implements it
// (CInterfPrn); it forwards nearly every operation to the process's print job.
//
// The virtual operations are in their fixed slot order (the number before each group); a caller
// outside the library reaches them by position, so no slot may move. Rectangles are given as
// corners x1, y1, x2, y2 in millimetres; the interface hands each pair to the job with the second
// coordinate first and the job's executors turn them back, so an output receives the order given
// here.
#pragma once
#include <cstdint>

#include "platform/vm/api/IStdVersion.h"
#include "print/layout/STInfoImpression.h"
#include "platform/win/WinTypes.h"

class CAny;
class CContenuHTML;
class CImageExt;
class CParamCodeBarre;
class CXError;
class IAddRefRelease;
template <typename T>
class CXYString;
class IFormatPage;
class IPrnElement;
class IVM;
class IVMPrincipal;
struct STPointMM;

class IImpression : public IStdVersion {
 public:
  // Slot 0-2: IStdVersion (interface version 24, version 22, module 9).

  // 3-5 reserved.
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  // 6: bInitEx with an error record of its own.
  virtual BOOL bInit(uintptr_t nContexte, IVMPrincipal* pclHote) = 0;
  // 7: one user less; the object is destroyed at zero.
  virtual void vRelease() = 0;

  // 8-16: printer and settings.
  virtual BOOL bSetParametre(const WCHAR* pszParametre) = 0;
  virtual BOOL bParametreImprimante() = 0;
  virtual BOOL bSelectionneImprimante(const WCHAR* pszImprimante, int nDrapeau) = 0;
  virtual BOOL bConfigureImprimante(int nMode) = 0;
  virtual BOOL bSetIdentifiantImprimante(int nValeur) = 0;
  virtual BOOL bReglageImprimanteBool(int nValeur) = 0;
  virtual BOOL bLitInfoImprimante(WCHAR* pszTampon, int nTaille, int nQuoi) = 0;
  virtual BOOL bReinitialise() = 0;
  virtual int nReglageSortie(int a, int b, BOOL bImprimante) = 0;

  // 17-21: positions and page breaks.
  virtual BOOL bSetPositionY(double dY) = 0;
  virtual double dGetPositionY() = 0;
  virtual BOOL bSetPositionX(double dX) = 0;
  virtual double dGetPositionX() = 0;
  virtual BOOL bPositionneSautPage(int nPosition) = 0;
  // 22: the call's VM, the destination code, its name (or null), an integer and four more.
  virtual BOOL bChoisitDestination(IVM* pclContexte, int nCode, const WCHAR* pszNom, int nValeur, int a, int b, int c,
                                   int d) = 0;
  // 23-25
  virtual BOOL bFinDocument() = 0;
  virtual BOOL bVideFile() = 0;
  virtual BOOL bSautPage() = 0;
  // 26-31
  virtual double dGetLargeurUtile(int nIdPolice) = 0;
  virtual double dGetHauteurUtile(int nIdPolice) = 0;
  virtual BOOL bSetMarges(double dHaut, double dGauche, double dBas, double dDroite) = 0;
  virtual double dUniteVersMm(int nAxe, int nValeur) = 0;
  virtual int nMmVersUnite(int nAxe, double dLongueur) = 0;
  virtual int nSetNumeroPage(int nValeur) = 0;
  // 32-35: job state.
  virtual BOOL bEstAnnule() = 0;
  virtual int nReserve33(int nOption, const WCHAR* pszA, const WCHAR* pszB) = 0;
  virtual BOOL bDocumentTermine() = 0;
  virtual BOOL bEchecImpression() = 0;

  // 36-39: fonts.
  virtual BOOL bSelectPolice(int nIdPolice) = 0;
  virtual int nCreePolice(int nIdPolice, int nTaille, int a, int b, int c, int d) = 0;
  virtual int nCreePoliceNom(int nIdPolice, int nTaille, int nAttribut, const WCHAR* pszNom, int a, int b) = 0;
  virtual int nCreePoliceSurface(int nIdPolice, int a, const WCHAR* pszNom, int b, int c, int d) = 0;
  // 40-44: measures.
  virtual double dMesureElementDefaut(const WCHAR* pszTexte, int nIdPolice) = 0;
  virtual double dMesureElement(const WCHAR* pszTexte, int nIdPolice) = 0;
  virtual double dMesureTexteRicheLargeurDefaut(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur) = 0;
  virtual double dMesureTexteSimple(const WCHAR* pszTexte) = 0;
  virtual double dMesureTexteRiche(const WCHAR* pszTexte, int nGenre, int nPremier, int nDernier, double dLargeur) = 0;
  // 45, 46
  virtual void vSetModeInfoDC(int nValeur) = 0;
  virtual int nGetPoliceCourante() = 0;
  // 47, 48: text.
  virtual BOOL bImprimeTexteMultiligne(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bMultiligne) = 0;
  virtual BOOL bImprimeTexteZone(const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2,
                                 DWORD dwAlignement, int nPremier, int nDernier) = 0;
  // 49
  virtual int nReserve49(const WCHAR* pszTexte, int a, int b, double dX1, double dY1, double dX2, double dY2) = 0;

  // 50-55: lines and rectangles.
  virtual BOOL bTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double dEpaisseur) = 0;
  virtual BOOL bTraitHorizontal(int a, int b, double d1, double d2, double d3) = 0;
  virtual BOOL bTraitVertical(int a, int b, double d1, double d2, double d3) = 0;
  virtual BOOL bDessineTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double d) = 0;
  virtual BOOL bRectangleTexte(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, double dX1, double dY1,
                               double dX2, double dY2, double dStylo) = 0;
  virtual BOOL bRectangleCadre(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2, double dY2,
                               double dStylo) = 0;
  // 56, 57
  virtual double dMesureTexteX(IVM* pclContexte, const WCHAR* pszTexte) = 0;
  virtual double dMesureTexteY(IVM* pclContexte, const WCHAR* pszTexte) = 0;
  // 58-60: images.
  virtual BOOL bImprimeImage(int a, int b, int c, int nAffichage, double dX1, double dY1, double dX2, double dY2,
                             double dSX1, double dSY1, double dSX2, double dSY2) = 0;
  virtual BOOL bImprimeImageMemoire(IVM* pclContexte, const WCHAR* pszNom, int nAffichage, double dX1, double dY1,
                                    double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) = 0;
  virtual void SetModeImage(int nValeur) = 0;
  // 61
  virtual BOOL bCodeBarre(const WCHAR* pszValeur, int nType, int e, double dX1, double dY1, double dX2, double dY2) = 0;
  // 62
  virtual void SetZoneImpression(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double dHaut, double dGauche,
                                 double dBas, double dDroite) = 0;

  // 63-68: report runs and the layout engine.
  virtual BOOL bDebutImpressionParams(IVM* pclContexte, void* pContexteRapport, const WCHAR* pszNom,
                                      PFNHautDePage pfnHautDePage, PFNBasDePage pfnBasDePage, DWORD dwOptions,
                                      const WCHAR* pszTexte2, BOOL bTotalPages, int nMot, double dReserveBas,
                                      double d1, double d2) = 0;
  virtual BOOL bImprimeElement(IPrnElement* pclElement, int nOption, double* pdY, double dEcart) = 0;
  virtual double dReserve65() = 0;
  virtual BOOL bTientDansPage(IPrnElement* pclElement) = 0;
  virtual BOOL bSautPageMoteur() = 0;
  virtual BOOL bFinImpression() = 0;
  // 69
  virtual void vAnnule() = 0;
  // 70-73: page metrics.
  virtual double dGetDecalageY() = 0;
  virtual double dGetDecalageX() = 0;
  virtual double dGetHauteurPage() = 0;
  virtual double dGetLargeurPage() = 0;
  // 74-77
  virtual void SetContexteAppel(int nIdAppelant, IVM* pclContexte) = 0;
  virtual void SetReserveBasPage(double dHauteur) = 0;
  virtual BOOL bListeImprimantes(WCHAR* pszTampon, int nTaille, int nQuoi, int nPartie, int nMode) = 0;
  virtual void vArreteImpression() = 0;
  // 78
  virtual int nImprimeLien(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3) = 0;
  // 79-82
  virtual void vActiveOptionImprimante() = 0;
  virtual void vSetCouleurFond(COLORREF nCouleur) = 0;
  virtual int nGetErreur(int* pnCode) = 0;
  virtual int nFinImpressionErreur(int* pnCode) = 0;
  // 83, 84
  virtual int nImprimeLienEx(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3,
                             const WCHAR* pszTexte4) = 0;
  virtual BOOL bRectangleTexteEx(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, double dX1, double dY1,
                                 double dX2, double dY2, double dStylo, int nBordure) = 0;
  // 85-89
  virtual int nGetValeurJob() = 0;
  virtual int nReserve86() = 0;
  virtual BOOL bSetParametreDefaut(const WCHAR* pszParametre) = 0;
  virtual BOOL bSortieHTML() = 0;
  virtual int nCreePoliceNomEx(int nIdPolice, int nTaille, int nAttribut, const WCHAR* pszNom, int a, int b,
                               int nDernier) = 0;
  // 90, 91
  virtual void SetPositionYEtat(double dY) = 0;
  virtual void SetPositionXEtat(double dX) = 0;
  // 92-96
  virtual int nChoisitDestinationNonGereeEx(IVM* pclContexte, int nCode, const WCHAR* pszA, const WCHAR* pszB,
                                            int n) = 0;
  virtual int nChoisitDestinationNonGeree(IVM* pclContexte, int nCode, const WCHAR* pszA, const WCHAR* pszB,
                                          const WCHAR* pszC) = 0;
  virtual BOOL bSynchroPolicesPage() = 0;
  virtual int nRafraichitDriver() = 0;
  virtual int nReserve96() = 0;
  // 97-100
  virtual BOOL bOptionsPDFSimple(DWORD dwOptions, const WCHAR* pszTexte) = 0;
  virtual void RestreintMasqueOptions(DWORD dwBits) = 0;
  virtual BOOL bPolygone(const STPointMM* pstPoints, int nPoints, int a, int b, int nStyle, int d,
                         double dStylo) = 0;
  virtual BOOL bOptionsPDFUtilisateur(DWORD dwOptions, const WCHAR* pszTexte, int nNombre) = 0;
  // 101-106
  virtual int nGetDestination() = 0;
  virtual int nReserve102() = 0;
  virtual void vSetOptionDebutDocument(int nValeur) = 0;
  virtual BOOL bChoisitDestinationEx(IVM* pclContexte, int nIdAppelant, int nCode, const WCHAR* pszNom) = 0;
  virtual void vReserve105() = 0;
  virtual BOOL bReserve110Defaut(int a, int b, int c) = 0;
  // 107: the current job is released and the previous one of the list becomes current.
  virtual BOOL bLibereJobs() = 0;
  // 108-112
  virtual const WCHAR* pGetDernierMessage() = 0;
  virtual CXError* pGetErreurJob() = 0;
  virtual BOOL bReserve110(int a, int b, int c, int d) = 0;
  virtual void SetObjetExterne(void* pObjet, int nDrapeau) = 0;
  virtual void vReserve112() = 0;
  // 113-116
  virtual void vSetValeurImage(int nValeur) = 0;
  virtual void vActualiseInfoDC() = 0;
  virtual void vActiveModeEtat() = 0;
  virtual BOOL bOptionsPDF(DWORD dwOptions, const char* pszTexte1, const char* pszTexte2, int nNombre) = 0;
  // 117-120: page-format properties.
  virtual BOOL bGetProprieteFormatPage(CAny* pclValeur, int nPropriete) = 0;
  virtual int nProprieteFormatPage(int nPropriete, const CAny* pclValeur) = 0;
  virtual int nProprieteFormatPageChaine(int nPropriete, const WCHAR* pszTexte) = 0;
  virtual int nProprieteFormatPageEntier(int nPropriete, int nValeur) = 0;
  // 121-127
  virtual void SetHauteurUtileMoteur(int nValeur, double dHauteur) = 0;
  virtual void vReserve122() = 0;
  virtual void vReserve123() = 0;
  virtual void SetMasqueOptions(DWORD dwBits, int nMode) = 0;
  // Whether the report has an input field; the job keeps nothing of it.
  virtual void vReserve125(BOOL bChampSaisie) = 0;
  virtual void vSetOptionPasses(int nValeur) = 0;
  virtual void vSetValeur127(int nValeur) = 0;
  // 128-131
  virtual double dMesureTexteRicheLargeurEx(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur,
                                            int nLangue) = 0;
  virtual double dMesureElementEx(const WCHAR* pszTexte, int nIdPolice, int nLangue, int nDrapeau) = 0;
  virtual void SetZoneImpressionEx(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double dHaut, double dGauche,
                                   double dBas, double dDroite) = 0;
  // The output's effective margins in mm: left, top, right, bottom; 0 (nothing written) unless
  // the margins were set and the output gives them.
  virtual BOOL bGetMarges(double adMarges[4]) = 0;
  // 132-135
  virtual BOOL bDebutImpression(IVM* pclContexte, const STInfoImpression* pstInfo) = 0;
  virtual int nGetColonneCourante() = 0;
  virtual void SetPasseMoteur(int nValeur) = 0;
  virtual const WCHAR* pGetMessages(int nSelecteur) = 0;
  // 136: makes the process's job once.
  virtual BOOL bInitEx(uintptr_t nContexte, IVMPrincipal* pclHote, CXError* pclErreur) = 0;
  // 137-142
  virtual int nReserve137(const WCHAR* pszA, const WCHAR* pszB, CXError* pclErreur) = 0;
  virtual void SetNbColonnes(int n) = 0;
  virtual BOOL bColonneOuPageSuivante() = 0;
  virtual int nReserve140() = 0;
  virtual int nReserve141() = 0;
  virtual void vReserve142() = 0;
  // 143-146
  virtual double dMesureHTML(const char* pszTexte, int nIdPolice, double dLargeur) = 0;
  // Content measurements: the height an RTF text or an HTML content takes at that width.
  // *ppclRendu is the rendering of the text prepared before (lent, may be null); the measurement
  // may replace it with a new one that has one reference for the caller.
  virtual double dMesureContenuExDefaut(double dLargeur, const CXYString<char>& sRTF, int nMot,
                                        IAddRefRelease** ppclRendu) = 0;
  virtual double dMesureContenu(double dLargeur, const CContenuHTML* pclContenu, int nMot) = 0;
  virtual void SetNbPagesEnLargeur(int n) = 0;
  // 147-152
  virtual BOOL bInitialiseExport() = 0;
  virtual void vSelectionneImprimanteEnAttente() = 0;
  virtual void vFermeJob() = 0;
  virtual BOOL bGetNomImprimante(WCHAR* pszNom, int nTaille) = 0;
  // the page background image of the page being laid out
  virtual BOOL AjouteImageFondCourante(CImageExt* pclImage) = 0;
  virtual BOOL bDocumentCommence() = 0;
  // 153-158
  virtual BOOL bOptionsPDFDefaut() = 0;
  virtual BOOL bOptionPDF40() = 0;
  virtual BOOL bIndicateurJob() = 0;
  virtual int nReserve156() = 0;
  // asks the run's background callback for the image of the page being laid out
  virtual int nAjouteZoneMoteur(void* pObjet) = 0;
  // As slot 144, with the RTF option of the field.
  virtual double dMesureContenuEx(double dLargeur, const CXYString<char>& sRTF, int bOption, int nMot,
                                  IAddRefRelease** ppclRendu) = 0;
  // 159-161
  virtual BOOL bImprimeImageMode(void* pObjetImage, int nAffichage, double dX1, double dY1, double dX2, double dY2,
                                 double dSX1, double dSY1, double dSX2, double dSY2) = 0;
  virtual BOOL bImprimeImageModeEx(void* pObjetDessin, int nAffichage, double dX1, double dY1, double dX2,
                                   double dY2, double dSX1, double dSY1, double dSX2, double dSY2) = 0;
  virtual double dMesureTexteRicheLargeur(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur,
                                          int nGenre) = 0;
  // 162-166: page-format properties.
  virtual int nSetProprieteFormatPage(int nPropriete, const CAny* pclValeur, int nDrapeau) = 0;
  virtual int nSetProprieteFormatPageChaine(int nPropriete, const WCHAR* pszTexte, int nDrapeau) = 0;
  virtual int nSetProprieteFormatPageEntier(int nPropriete, int nValeur, int nDrapeau) = 0;
  virtual IFormatPage* pCreeFormatPage(int a, int b, int nOrientation) = 0;
  virtual int nSetProprieteFormatPageDefaut(IFormatPage* pclFormat, int nPage) = 0;
  // 167: deleting destructor.
  virtual ~IImpression() = default;
};

// The slot numbers that callers reaching the interface by position rely on.
inline constexpr int IMPRESSION_NB_SLOTS = 168;
