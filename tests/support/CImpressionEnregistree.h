// A print interface that records every call (the operation's name and its arguments) and answers
// results that a test chooses, for testing the print component and its print functions without a
// print job. It stands for both the IImpression slots and the component's further operations.
//
// Each call is kept as "name(arg, arg, ...)": integers in decimal, reals in their shortest exact
// form, texts in double quotes (UTF-8), "null" for a null pointer, "vm" for the VM last handed to
// the job, a name given with Nomme() for other pointers, else "ptr". A result is the number set
// with SetResultat() for the operation (0 by default), a text result the text set with SetTexte()
// (null by default). Buffers that an operation fills receive the operation's text.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/errors/CXError.h"
#include "foundation/strings/CTString.h"
#include "foundation/values/CAny.h"
#include "host/component/IInterfPrnComposante.h"
#include "outputs/base/COutput.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "print/interface/IImpression.h"
#include "print/layout/STInfoImpression.h"


namespace kltest {

// Most operations are one line through Enregistre, which formats the arguments, appends the call,
// runs the action set for that name and only then looks up the answer. Nothing is simulated:
// calling vAnnule does not make bEstAnnule answer true, the test sets that itself. An answer
// depends on the operation's name and not on its arguments. The name string handed to Enregistre
// is the key for counts, results, texts and actions, so changing it means changing the tests that
// use it.
class CImpressionEnregistree final : public IImpression, public IInterfPrnComposante {
 public:
  // Enregistre fills this as an aggregate with braces, name first and arguments second, so the
  // order of the two fields matters and adding a constructor would change how it is built.
  struct STAppel {
    std::string sOperation;
    // Formatted when the call arrives: a text is kept as it was then, while a record or number
    // passed by pointer leaves only the pointer's label.
    std::vector<std::string> tabArguments;
    std::string sTexte() const;  // "name(arg, arg)"
  };

  CImpressionEnregistree() = default;
  ~CImpressionEnregistree() override = default;

  // --- what was called -------------------------------------------------------------------------
  const std::vector<STAppel>& tabAppels() const { return m_tabAppels; }
  // Every call as "name(args)", in order.
  std::vector<std::string> tabTextes() const;
  // The calls of one operation, as "name(args)".
  std::vector<std::string> tabTextes(std::string_view sOperation) const;
  // Compares whole names, so counting bTrait leaves out bTraitHorizontal. A name that was not
  // called, or is misspelt, gives 0.
  int nAppels(std::string_view sOperation) const;
  // Drops the calls only. Results, texts, actions, names, margins, the job's VM and the copied
  // start record stay, so a test can clear its preparatory calls and go on with the same answers.
  void Vide() { m_tabAppels.clear(); }

  // --- what it answers -------------------------------------------------------------------------
  // Forgets the results, texts and actions set.
  void VideReglages() {
    // Margins, pointer names, the element observer and the RTF rendering are not touched here, nor
    // are the calls already recorded. Text pointers answered earlier point into m_tabTextes and
    // are no longer valid once it is cleared.
    m_tabResultats.clear();
    m_tabTextes.clear();
    m_tabActions.clear();
  }
  // The number is cast to the operation's return type, so 2.7 set for an int operation comes back
  // as 2. It stays in force from call to call until it is set again or VideReglages runs.
  void SetResultat(const std::string& sOperation, double dValeur) { m_tabResultats[sOperation] = dValeur; }
  // An operation that returns this text gives a pointer into the stored string, so setting the
  // text again for the same name can invalidate a pointer the caller still holds. Texts of other
  // names are unaffected, because a map keeps its entries in place.
  void SetTexte(const std::string& sOperation, std::u16string sTexte) { m_tabTextes[sOperation] = std::move(sTexte); }
  // Keyed by address alone. An object reached through another base class may have a different
  // address and then shows as "ptr". Naming an address again replaces its name; clearing the calls
  // or the settings does not remove it, so an object later placed at that address takes the old
  // name.
  void Nomme(const void* p, std::string sNom) { m_tabNoms[p] = std::move(sNom); }
  // What bGetMarges gives: left, top, right, bottom.
  void SetMarges(double dGauche, double dHaut, double dDroite, double dBas) {
    // Stored in the order of the array bGetMarges fills, which is not the order of bSetMarges'
    // arguments.
    m_adMarges[0] = dGauche;
    m_adMarges[1] = dHaut;
    m_adMarges[2] = dDroite;
    m_adMarges[3] = dBas;
  }
  // Runs while the operation is called, after it is recorded (a host calling back, say).
  void SetAction(const std::string& sOperation, std::function<void()> fn) { m_tabActions[sOperation] = std::move(fn); }
  // Sees each element handed to bImprimeElement before the call is recorded (to keep where it
  // lies, or to answer the remaining height as the engine would).
  void SetObservateurElement(std::function<void(IPrnElement*, int, double*, double)> fn) { m_fnElement = std::move(fn); }
  // The record that pGetErreurJob answers (level 1, no error, until a test raises one).
  _CXErrorModule9& rErreurJob() { return m_clErreurJob; }
  // What the job was given by the last call-context hand-over.
  IVM* pclGetVMJob() const { return m_pclVMJob; }
  // Changed by SetContexteJob alone; SetContexteAppel is recorded but leaves both this number and
  // the VM as they were.
  int nGetIdAppelant() const { return m_nIdAppelant; }
  // A copy of the print-start record of the last run start, null before any.
  const STInfoImpression* pstGetInfoDebut() const { return m_bInfoDebut ? &m_stInfoDebut : nullptr; }

  // --- IStdVersion -----------------------------------------------------------------------------
  uint32_t nGetVersionInterface() override { return 24; }
  // Like the interface version, a fixed number answered without a record, so asking for it does
  // not disturb the list of calls.
  uint32_t nGetVersion() override { return 22; }
  uint32_t nGetNumeroModule() override { return 9; }

  // --- IImpression -----------------------------------------------------------------------------
  void vReserve3() override { Enregistre<void>("vReserve3"); }
  void vReserve4() override { Enregistre<void>("vReserve4"); }
  void vReserve5() override { Enregistre<void>("vReserve5"); }
  // Answers 0 until a test sets a result, so code that checks the start of the job needs
  // SetResultat("bInit", 1) before it can go on.
  BOOL bInit(uintptr_t nContexte, IVMPrincipal* pclHote) override { return Enregistre<BOOL>("bInit", nContexte, pclHote); }
  // Only recorded: the object is not deleted, and whoever created it keeps ownership.
  void vRelease() override { Enregistre<void>("vRelease"); }
  BOOL bSetParametre(const WCHAR* pszParametre) override { return Enregistre<BOOL>("bSetParametre", pszParametre); }
  BOOL bParametreImprimante() override { return Enregistre<BOOL>("bParametreImprimante"); }
  BOOL bSelectionneImprimante(const WCHAR* pszImprimante, int nDrapeau) override { return Enregistre<BOOL>("bSelectionneImprimante", pszImprimante, nDrapeau); }
  BOOL bConfigureImprimante(int nMode) override { return Enregistre<BOOL>("bConfigureImprimante", nMode); }
  BOOL bSetIdentifiantImprimante(int nValeur) override { return Enregistre<BOOL>("bSetIdentifiantImprimante", nValeur); }
  BOOL bReglageImprimanteBool(int nValeur) override { return Enregistre<BOOL>("bReglageImprimanteBool", nValeur); }
  // The call is recorded and its action run before the buffer is filled, so the action may still
  // choose the text with SetTexte. A usable buffer is filled even when b is 0, and gets an empty
  // string when no text is set.
  BOOL bLitInfoImprimante(WCHAR* pszTampon, int nTaille, int nQuoi) override { const BOOL b = Enregistre<BOOL>("bLitInfoImprimante", pszTampon, nTaille, nQuoi);
    RemplitTampon("bLitInfoImprimante", pszTampon, nTaille);
    return b; }
  BOOL bReinitialise() override { return Enregistre<BOOL>("bReinitialise"); }
  int nReglageSortie(int a, int b, BOOL bImprimante) override { return Enregistre<int>("nReglageSortie", a, b, bImprimante); }
  // The value is kept only as text in the record; dGetPositionY goes on answering the result set
  // under its own name, 0 by default.
  BOOL bSetPositionY(double dY) override { return Enregistre<BOOL>("bSetPositionY", dY); }
  double dGetPositionY() override { return Enregistre<double>("dGetPositionY"); }
  BOOL bSetPositionX(double dX) override { return Enregistre<BOOL>("bSetPositionX", dX); }
  double dGetPositionX() override { return Enregistre<double>("dGetPositionX"); }
  BOOL bPositionneSautPage(int nPosition) override { return Enregistre<BOOL>("bPositionneSautPage", nPosition); }
  BOOL bChoisitDestination(IVM* pclContexte, int nCode, const WCHAR* pszNom, int nValeur, int a, int b, int c, int d) override { return Enregistre<BOOL>("bChoisitDestination", pclContexte, nCode, pszNom, nValeur, a, b, c, d); }
  BOOL bFinDocument() override { return Enregistre<BOOL>("bFinDocument"); }
  BOOL bVideFile() override { return Enregistre<BOOL>("bVideFile"); }
  BOOL bSautPage() override { return Enregistre<BOOL>("bSautPage"); }
  double dGetLargeurUtile(int nIdPolice) override { return Enregistre<double>("dGetLargeurUtile", nIdPolice); }
  double dGetHauteurUtile(int nIdPolice) override { return Enregistre<double>("dGetHauteurUtile", nIdPolice); }
  // Top, left, bottom, right, unlike SetMarges and bGetMarges, which start with the left. A call
  // with 5, 10, 6, 12 is recorded as bSetMarges(5, 10, 6, 12) and does not change what bGetMarges
  // gives.
  BOOL bSetMarges(double dHaut, double dGauche, double dBas, double dDroite) override { return Enregistre<BOOL>("bSetMarges", dHaut, dGauche, dBas, dDroite); }
  double dUniteVersMm(int nAxe, int nValeur) override { return Enregistre<double>("dUniteVersMm", nAxe, nValeur); }
  // No conversion takes place in either direction: this and dUniteVersMm answer the number set for
  // their name whatever the axis or length, so by default a length becomes 0.
  int nMmVersUnite(int nAxe, double dLongueur) override { return Enregistre<int>("nMmVersUnite", nAxe, dLongueur); }
  int nSetNumeroPage(int nValeur) override { return Enregistre<int>("nSetNumeroPage", nValeur); }
  BOOL bEstAnnule() override { return Enregistre<BOOL>("bEstAnnule"); }
  int nReserve33(int nOption, const WCHAR* pszA, const WCHAR* pszB) override { return Enregistre<int>("nReserve33", nOption, pszA, pszB); }
  BOOL bDocumentTermine() override { return Enregistre<BOOL>("bDocumentTermine"); }
  BOOL bEchecImpression() override { return Enregistre<BOOL>("bEchecImpression"); }
  BOOL bSelectPolice(int nIdPolice) override { return Enregistre<BOOL>("bSelectPolice", nIdPolice); }
  int nCreePolice(int nIdPolice, int nTaille, int a, int b, int c, int d) override { return Enregistre<int>("nCreePolice", nIdPolice, nTaille, a, b, c, d); }
  int nCreePoliceNom(int nIdPolice, int nTaille, int nAttribut, const WCHAR* pszNom, int a, int b) override { return Enregistre<int>("nCreePoliceNom", nIdPolice, nTaille, nAttribut, pszNom, a, b); }
  int nCreePoliceSurface(int nIdPolice, int a, const WCHAR* pszNom, int b, int c, int d) override { return Enregistre<int>("nCreePoliceSurface", nIdPolice, a, pszNom, b, c, d); }
  double dMesureElementDefaut(const WCHAR* pszTexte, int nIdPolice) override { return Enregistre<double>("dMesureElementDefaut", pszTexte, nIdPolice); }
  // The same number comes back whatever the text. To answer by text, an action on this name can
  // read tabAppels().back(), which already holds this call, and set the result before it is looked
  // up.
  double dMesureElement(const WCHAR* pszTexte, int nIdPolice) override { return Enregistre<double>("dMesureElement", pszTexte, nIdPolice); }
  double dMesureTexteRicheLargeurDefaut(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur) override { return Enregistre<double>("dMesureTexteRicheLargeurDefaut", pszTexte, nLongueur, nIdPolice, dLargeur); }
  double dMesureTexteSimple(const WCHAR* pszTexte) override { return Enregistre<double>("dMesureTexteSimple", pszTexte); }
  double dMesureTexteRiche(const WCHAR* pszTexte, int nGenre, int nPremier, int nDernier, double dLargeur) override { return Enregistre<double>("dMesureTexteRiche", pszTexte, nGenre, nPremier, nDernier, dLargeur); }
  void vSetModeInfoDC(int nValeur) override { Enregistre<void>("vSetModeInfoDC", nValeur); }
  int nGetPoliceCourante() override { return Enregistre<int>("nGetPoliceCourante"); }
  BOOL bImprimeTexteMultiligne(const WCHAR* pszTexte, BOOL bDrapeau, BOOL bMultiligne) override { return Enregistre<BOOL>("bImprimeTexteMultiligne", pszTexte, bDrapeau, bMultiligne); }
  BOOL bImprimeTexteZone(const WCHAR* pszTexte, double dX1, double dY1, double dX2, double dY2, DWORD dwAlignement, int nPremier, int nDernier) override { return Enregistre<BOOL>("bImprimeTexteZone", pszTexte, dX1, dY1, dX2, dY2, dwAlignement, nPremier, nDernier); }
  int nReserve49(const WCHAR* pszTexte, int a, int b, double dX1, double dY1, double dX2, double dY2) override { return Enregistre<int>("nReserve49", pszTexte, a, b, dX1, dY1, dX2, dY2); }
  BOOL bTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double dEpaisseur) override { return Enregistre<BOOL>("bTrait", a, b, dX1, dY1, dX2, dY2, dEpaisseur); }
  BOOL bTraitHorizontal(int a, int b, double d1, double d2, double d3) override { return Enregistre<BOOL>("bTraitHorizontal", a, b, d1, d2, d3); }
  BOOL bTraitVertical(int a, int b, double d1, double d2, double d3) override { return Enregistre<BOOL>("bTraitVertical", a, b, d1, d2, d3); }
  BOOL bDessineTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double d) override { return Enregistre<BOOL>("bDessineTrait", a, b, dX1, dY1, dX2, dY2, d); }
  // Not forwarded to bRectangleTexteEx: the variants of an operation are recorded and answered
  // under their own names, so a test must ask for the one that the tested code calls.
  BOOL bRectangleTexte(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, double dX1, double dY1, double dX2, double dY2, double dStylo) override { return Enregistre<BOOL>("bRectangleTexte", nNuance, nCouleur, nStyle, nRemplissage, dX1, dY1, dX2, dY2, dStylo); }
  BOOL bRectangleCadre(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2, double dY2, double dStylo) override { return Enregistre<BOOL>("bRectangleCadre", a, b, nStyle, d, dX1, dY1, dX2, dY2, dStylo); }
  double dMesureTexteX(IVM* pclContexte, const WCHAR* pszTexte) override { return Enregistre<double>("dMesureTexteX", pclContexte, pszTexte); }
  double dMesureTexteY(IVM* pclContexte, const WCHAR* pszTexte) override { return Enregistre<double>("dMesureTexteY", pclContexte, pszTexte); }
  BOOL bImprimeImage(int a, int b, int c, int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override { return Enregistre<BOOL>("bImprimeImage", a, b, c, nAffichage, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2); }
  BOOL bImprimeImageMemoire(IVM* pclContexte, const WCHAR* pszNom, int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override { return Enregistre<BOOL>("bImprimeImageMemoire", pclContexte, pszNom, nAffichage, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2); }
  void SetModeImage(int nValeur) override { Enregistre<void>("SetModeImage", nValeur); }
  BOOL bCodeBarre(const WCHAR* pszValeur, int nType, int e, double dX1, double dY1, double dX2, double dY2) override { return Enregistre<BOOL>("bCodeBarre", pszValeur, nType, e, dX1, dY1, dX2, dY2); }
  // The two pointers are recorded but nothing is written through them; the caller's width and
  // height keep their values unless an action changes them.
  void SetZoneImpression(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double dHaut, double dGauche, double dBas, double dDroite) override { Enregistre<void>("SetZoneImpression", bDrapeau, pdLargeur, pdHauteur, dHaut, dGauche, dBas, dDroite); }
  // The page header and footer functions show as "fn" or "null" and are not called. This start
  // does not fill the record that pstGetInfoDebut answers; bDebutImpression does.
  BOOL bDebutImpressionParams(IVM* pclContexte, void* pContexteRapport, const WCHAR* pszNom, PFNHautDePage pfnHautDePage, PFNBasDePage pfnBasDePage, DWORD dwOptions, const WCHAR* pszTexte2, BOOL bTotalPages, int nMot, double dReserveBas, double d1, double d2) override { return Enregistre<BOOL>("bDebutImpressionParams", pclContexte, pContexteRapport, pszNom, pfnHautDePage, pfnBasDePage, dwOptions, pszTexte2, bTotalPages, nMot, dReserveBas, d1, d2); }
  BOOL bImprimeElement(IPrnElement* pclElement, int nOption, double* pdY, double dEcart) override {
    // The record shows pdY only as a pointer label, so the observer is where a test can see the
    // value behind it. As it runs first, a result it sets or a value it writes to *pdY is in place
    // when the operation returns, and calls it makes on this object are listed before this one.
    if (m_fnElement) m_fnElement(pclElement, nOption, pdY, dEcart);
    return Enregistre<BOOL>("bImprimeElement", pclElement, nOption, pdY, dEcart); }
  double dReserve65() override { return Enregistre<double>("dReserve65"); }
  BOOL bTientDansPage(IPrnElement* pclElement) override { return Enregistre<BOOL>("bTientDansPage", pclElement); }
  BOOL bSautPageMoteur() override { return Enregistre<BOOL>("bSautPageMoteur"); }
  BOOL bFinImpression() override { return Enregistre<BOOL>("bFinImpression"); }
  void vAnnule() override { Enregistre<void>("vAnnule"); }
  double dGetDecalageY() override { return Enregistre<double>("dGetDecalageY"); }
  double dGetDecalageX() override { return Enregistre<double>("dGetDecalageX"); }
  double dGetHauteurPage() override { return Enregistre<double>("dGetHauteurPage"); }
  double dGetLargeurPage() override { return Enregistre<double>("dGetLargeurPage"); }
  void SetContexteAppel(int nIdAppelant, IVM* pclContexte) override { Enregistre<void>("SetContexteAppel", nIdAppelant, pclContexte); }
  void SetReserveBasPage(double dHauteur) override { Enregistre<void>("SetReserveBasPage", dHauteur); }
  // Whatever nQuoi and nPartie ask for, the one text set for this name fills the buffer; answering
  // part by part needs an action that changes the text at each call.
  BOOL bListeImprimantes(WCHAR* pszTampon, int nTaille, int nQuoi, int nPartie, int nMode) override { const BOOL b = Enregistre<BOOL>("bListeImprimantes", pszTampon, nTaille, nQuoi, nPartie, nMode);
    RemplitTampon("bListeImprimantes", pszTampon, nTaille);
    return b; }
  void vArreteImpression() override { Enregistre<void>("vArreteImpression"); }
  int nImprimeLien(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3) override { return Enregistre<int>("nImprimeLien", pszTexte, pszCible, nGenre, pszTexte3); }
  void vActiveOptionImprimante() override { Enregistre<void>("vActiveOptionImprimante"); }
  void vSetCouleurFond(COLORREF nCouleur) override { Enregistre<void>("vSetCouleurFond", nCouleur); }
  // Only the return value is answered; *pnCode is left as the caller set it.
  int nGetErreur(int* pnCode) override { return Enregistre<int>("nGetErreur", pnCode); }
  int nFinImpressionErreur(int* pnCode) override { return Enregistre<int>("nFinImpressionErreur", pnCode); }
  int nImprimeLienEx(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3, const WCHAR* pszTexte4) override { return Enregistre<int>("nImprimeLienEx", pszTexte, pszCible, nGenre, pszTexte3, pszTexte4); }
  BOOL bRectangleTexteEx(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, double dX1, double dY1, double dX2, double dY2, double dStylo, int nBordure) override { return Enregistre<BOOL>("bRectangleTexteEx", nNuance, nCouleur, nStyle, nRemplissage, dX1, dY1, dX2, dY2, dStylo, nBordure); }
  int nGetValeurJob() override { return Enregistre<int>("nGetValeurJob"); }
  int nReserve86() override { return Enregistre<int>("nReserve86"); }
  BOOL bSetParametreDefaut(const WCHAR* pszParametre) override { return Enregistre<BOOL>("bSetParametreDefaut", pszParametre); }
  BOOL bSortieHTML() override { return Enregistre<BOOL>("bSortieHTML"); }
  int nCreePoliceNomEx(int nIdPolice, int nTaille, int nAttribut, const WCHAR* pszNom, int a, int b, int nDernier) override { return Enregistre<int>("nCreePoliceNomEx", nIdPolice, nTaille, nAttribut, pszNom, a, b, nDernier); }
  void SetPositionYEtat(double dY) override { Enregistre<void>("SetPositionYEtat", dY); }
  void SetPositionXEtat(double dX) override { Enregistre<void>("SetPositionXEtat", dX); }
  int nChoisitDestinationNonGereeEx(IVM* pclContexte, int nCode, const WCHAR* pszA, const WCHAR* pszB, int n) override { return Enregistre<int>("nChoisitDestinationNonGereeEx", pclContexte, nCode, pszA, pszB, n); }
  int nChoisitDestinationNonGeree(IVM* pclContexte, int nCode, const WCHAR* pszA, const WCHAR* pszB, const WCHAR* pszC) override { return Enregistre<int>("nChoisitDestinationNonGeree", pclContexte, nCode, pszA, pszB, pszC); }
  BOOL bSynchroPolicesPage() override { return Enregistre<BOOL>("bSynchroPolicesPage"); }
  int nRafraichitDriver() override { return Enregistre<int>("nRafraichitDriver"); }
  int nReserve96() override { return Enregistre<int>("nReserve96"); }
  BOOL bOptionsPDFSimple(DWORD dwOptions, const WCHAR* pszTexte) override { return Enregistre<BOOL>("bOptionsPDFSimple", dwOptions, pszTexte); }
  void RestreintMasqueOptions(DWORD dwBits) override { Enregistre<void>("RestreintMasqueOptions", dwBits); }
  BOOL bPolygone(const STPointMM* pstPoints, int nPoints, int a, int b, int nStyle, int d, double dStylo) override { return Enregistre<BOOL>("bPolygone", pstPoints, nPoints, a, b, nStyle, d, dStylo); }
  BOOL bOptionsPDFUtilisateur(DWORD dwOptions, const WCHAR* pszTexte, int nNombre) override { return Enregistre<BOOL>("bOptionsPDFUtilisateur", dwOptions, pszTexte, nNombre); }
  int nGetDestination() override { return Enregistre<int>("nGetDestination"); }
  int nReserve102() override { return Enregistre<int>("nReserve102"); }
  void vSetOptionDebutDocument(int nValeur) override { Enregistre<void>("vSetOptionDebutDocument", nValeur); }
  BOOL bChoisitDestinationEx(IVM* pclContexte, int nIdAppelant, int nCode, const WCHAR* pszNom) override { return Enregistre<BOOL>("bChoisitDestinationEx", pclContexte, nIdAppelant, nCode, pszNom); }
  void vReserve105() override { Enregistre<void>("vReserve105"); }
  BOOL bReserve110Defaut(int a, int b, int c) override { return Enregistre<BOOL>("bReserve110Defaut", a, b, c); }
  BOOL bLibereJobs() override { return Enregistre<BOOL>("bLibereJobs"); }
  // Null until SetTexte gives a message for this name; the text stays owned by this object.
  const WCHAR* pGetDernierMessage() override { return Enregistre<const WCHAR*>("pGetDernierMessage"); }
  // Recorded as void because Enregistre answers null for object pointers, whereas this slot hands
  // out the member record. The address is the same at each call, so an error raised through it is
  // also seen through rErreurJob.
  CXError* pGetErreurJob() override { Enregistre<void>("pGetErreurJob"); return &m_clErreurJob; }
  BOOL bReserve110(int a, int b, int c, int d) override { return Enregistre<BOOL>("bReserve110", a, b, c, d); }
  void SetObjetExterne(void* pObjet, int nDrapeau) override { Enregistre<void>("SetObjetExterne", pObjet, nDrapeau); }
  void vReserve112() override { Enregistre<void>("vReserve112"); }
  void vSetValeurImage(int nValeur) override { Enregistre<void>("vSetValeurImage", nValeur); }
  void vActualiseInfoDC() override { Enregistre<void>("vActualiseInfoDC"); }
  void vActiveModeEtat() override { Enregistre<void>("vActiveModeEtat"); }
  BOOL bOptionsPDF(DWORD dwOptions, const char* pszTexte1, const char* pszTexte2, int nNombre) override { return Enregistre<BOOL>("bOptionsPDF", dwOptions, pszTexte1, pszTexte2, nNombre); }
  // Two settings drive this call: the name itself for the returned BOOL, and the name with
  // ".valeur" for the number stored in the CAny. With 1 and 210 set, the caller gets success and
  // the integer 210. The value is written even when the result is 0.
  BOOL bGetProprieteFormatPage(CAny* pclValeur, int nPropriete) override { const BOOL b = Enregistre<BOOL>("bGetProprieteFormatPage", pclValeur, nPropriete);
    RemplitValeur("bGetProprieteFormatPage.valeur", pclValeur);
    return b; }
  // pclValeur is a pointer, so the record shows its label and not the value; the CAny overload
  // applies to values passed by reference, as in bAjouteCodeBarreHote.
  int nProprieteFormatPage(int nPropriete, const CAny* pclValeur) override { return Enregistre<int>("nProprieteFormatPage", nPropriete, pclValeur); }
  int nProprieteFormatPageChaine(int nPropriete, const WCHAR* pszTexte) override { return Enregistre<int>("nProprieteFormatPageChaine", nPropriete, pszTexte); }
  int nProprieteFormatPageEntier(int nPropriete, int nValeur) override { return Enregistre<int>("nProprieteFormatPageEntier", nPropriete, nValeur); }
  void SetHauteurUtileMoteur(int nValeur, double dHauteur) override { Enregistre<void>("SetHauteurUtileMoteur", nValeur, dHauteur); }
  void vReserve122() override { Enregistre<void>("vReserve122"); }
  void vReserve123() override { Enregistre<void>("vReserve123"); }
  void SetMasqueOptions(DWORD dwBits, int nMode) override { Enregistre<void>("SetMasqueOptions", dwBits, nMode); }
  void vReserve125(BOOL bChampSaisie) override { Enregistre<void>("vReserve125", bChampSaisie); }
  void vSetOptionPasses(int nValeur) override { Enregistre<void>("vSetOptionPasses", nValeur); }
  void vSetValeur127(int nValeur) override { Enregistre<void>("vSetValeur127", nValeur); }
  double dMesureTexteRicheLargeurEx(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur, int nLangue) override { return Enregistre<double>("dMesureTexteRicheLargeurEx", pszTexte, nLongueur, nIdPolice, dLargeur, nLangue); }
  double dMesureElementEx(const WCHAR* pszTexte, int nIdPolice, int nLangue, int nDrapeau) override { return Enregistre<double>("dMesureElementEx", pszTexte, nIdPolice, nLangue, nDrapeau); }
  void SetZoneImpressionEx(BOOL bDrapeau, double* pdLargeur, double* pdHauteur, double dHaut, double dGauche, double dBas, double dDroite) override { Enregistre<void>("SetZoneImpressionEx", bDrapeau, pdLargeur, pdHauteur, dHaut, dGauche, dBas, dDroite); }
  // The margins set with SetMarges fill the array when the result set for it is not 0.
  BOOL bGetMarges(double adMarges[4]) override {
    // Recorded first: an action on this name may call SetMarges, and the copy then gives the new
    // margins. With the default result 0 the array is left untouched.
    const BOOL b = Enregistre<BOOL>("bGetMarges", adMarges);
    if (b) std::copy(m_adMarges, m_adMarges + 4, adMarges);
    return b;
  }
  BOOL bDebutImpression(IVM* pclContexte, const STInfoImpression* pstInfo) override {
    if (pstInfo != nullptr) {
      // The copy is made before the call is recorded, so an action run during the start can
      // already read it. A null pstInfo leaves the copy of an earlier start in place.
      m_stInfoDebut = *pstInfo;
      m_bInfoDebut = true;
    }
    return Enregistre<BOOL>("bDebutImpression", pclContexte, pstInfo);
  }
  int nGetColonneCourante() override { return Enregistre<int>("nGetColonneCourante"); }
  void SetPasseMoteur(int nValeur) override { Enregistre<void>("SetPasseMoteur", nValeur); }
  const WCHAR* pGetMessages(int nSelecteur) override { return Enregistre<const WCHAR*>("pGetMessages", nSelecteur); }
  BOOL bInitEx(uintptr_t nContexte, IVMPrincipal* pclHote, CXError* pclErreur) override { return Enregistre<BOOL>("bInitEx", nContexte, pclHote, pclErreur); }
  int nReserve137(const WCHAR* pszA, const WCHAR* pszB, CXError* pclErreur) override { return Enregistre<int>("nReserve137", pszA, pszB, pclErreur); }
  void SetNbColonnes(int n) override { Enregistre<void>("SetNbColonnes", n); }
  BOOL bColonneOuPageSuivante() override { return Enregistre<BOOL>("bColonneOuPageSuivante"); }
  int nReserve140() override { return Enregistre<int>("nReserve140"); }
  int nReserve141() override { return Enregistre<int>("nReserve141"); }
  void vReserve142() override { Enregistre<void>("vReserve142"); }
  double dMesureHTML(const char* pszTexte, int nIdPolice, double dLargeur) override { return Enregistre<double>("dMesureHTML", pszTexte, nIdPolice, dLargeur); }
  double dMesureContenuExDefaut(double dLargeur, const CXYString<char>& sRTF, int nMot, IAddRefRelease** ppclRendu) override {
    // sRTF is recorded by content, or as null when it has no buffer. The rendering is handed over
    // after the record, so the label of ppclRendu says nothing about what it receives.
    const double d = Enregistre<double>("dMesureContenuExDefaut", dLargeur, sRTF, nMot, ppclRendu);
    DonneRendu(ppclRendu);
    return d;
  }
  double dMesureContenu(double dLargeur, const CContenuHTML* pclContenu, int nMot) override {
    return Enregistre<double>("dMesureContenu", dLargeur, pclContenu, nMot);
  }
  void SetNbPagesEnLargeur(int n) override { Enregistre<void>("SetNbPagesEnLargeur", n); }
  BOOL bInitialiseExport() override { return Enregistre<BOOL>("bInitialiseExport"); }
  void vSelectionneImprimanteEnAttente() override { Enregistre<void>("vSelectionneImprimanteEnAttente"); }
  // Closing resets nothing here: the VM, the recorded calls and the start record can still be read
  // afterwards.
  void vFermeJob() override { Enregistre<void>("vFermeJob"); }
  BOOL bGetNomImprimante(WCHAR* pszNom, int nTaille) override { const BOOL b = Enregistre<BOOL>("bGetNomImprimante", pszNom, nTaille);
    RemplitTampon("bGetNomImprimante", pszNom, nTaille);
    return b; }
  BOOL AjouteImageFondCourante(CImageExt* pclImage) override { return Enregistre<BOOL>("AjouteImageFondCourante", pclImage); }
  BOOL bDocumentCommence() override { return Enregistre<BOOL>("bDocumentCommence"); }
  BOOL bOptionsPDFDefaut() override { return Enregistre<BOOL>("bOptionsPDFDefaut"); }
  BOOL bOptionPDF40() override { return Enregistre<BOOL>("bOptionPDF40"); }
  BOOL bIndicateurJob() override { return Enregistre<BOOL>("bIndicateurJob"); }
  int nReserve156() override { return Enregistre<int>("nReserve156"); }
  int nAjouteZoneMoteur(void* pObjet) override { return Enregistre<int>("nAjouteZoneMoteur", pObjet); }
  double dMesureContenuEx(double dLargeur, const CXYString<char>& sRTF, int bOption, int nMot, IAddRefRelease** ppclRendu) override {
    const double d = Enregistre<double>("dMesureContenuEx", dLargeur, sRTF, bOption, nMot, ppclRendu);
    DonneRendu(ppclRendu);
    return d;
  }
  // The rendering the RTF measurements prepare: each gives it (one reference) in place of
  // another; none by default.
  void SetRenduRTF(IAddRefRelease* pclRendu) { m_pclRenduRTF = pclRendu; }
  BOOL bImprimeImageMode(void* pObjetImage, int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override { return Enregistre<BOOL>("bImprimeImageMode", pObjetImage, nAffichage, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2); }
  BOOL bImprimeImageModeEx(void* pObjetDessin, int nAffichage, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1, double dSX2, double dSY2) override { return Enregistre<BOOL>("bImprimeImageModeEx", pObjetDessin, nAffichage, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2); }
  double dMesureTexteRicheLargeur(const WCHAR* pszTexte, int nLongueur, int nIdPolice, double dLargeur, int nGenre) override { return Enregistre<double>("dMesureTexteRicheLargeur", pszTexte, nLongueur, nIdPolice, dLargeur, nGenre); }
  int nSetProprieteFormatPage(int nPropriete, const CAny* pclValeur, int nDrapeau) override { return Enregistre<int>("nSetProprieteFormatPage", nPropriete, pclValeur, nDrapeau); }
  int nSetProprieteFormatPageChaine(int nPropriete, const WCHAR* pszTexte, int nDrapeau) override { return Enregistre<int>("nSetProprieteFormatPageChaine", nPropriete, pszTexte, nDrapeau); }
  int nSetProprieteFormatPageEntier(int nPropriete, int nValeur, int nDrapeau) override { return Enregistre<int>("nSetProprieteFormatPageEntier", nPropriete, nValeur, nDrapeau); }
  // SetResultat and SetTexte cannot supply an object pointer: Enregistre gives null for it, so the
  // tested code gets no page format from this call.
  IFormatPage* pCreeFormatPage(int a, int b, int nOrientation) override { return Enregistre<IFormatPage*>("pCreeFormatPage", a, b, nOrientation); }
  int nSetProprieteFormatPageDefaut(IFormatPage* pclFormat, int nPage) override { return Enregistre<int>("nSetProprieteFormatPageDefaut", pclFormat, nPage); }

  // --- IInterfPrnComposante --------------------------------------------------------------------
  void SetContexteJob(int nIdAppelant, IVM* pclVM) override {
    // Both are stored before Enregistre so that the VM is known when the arguments are formatted;
    // recording first would show a new VM as "ptr", or by the name given to it.
    m_nIdAppelant = nIdAppelant;
    m_pclVMJob = pclVM;  // named "vm" from here on, this call included
    Enregistre<void>("SetContexteJob", nIdAppelant, pclVM);
  }
  void SetNomDestination(const WCHAR* pszNom) override { Enregistre<void>("SetNomDestination", pszNom); }
  BOOL bOuvreSortie(IVM* pclVM, const WCHAR* pszA, const WCHAR* pszB, const WCHAR* pszC, CXError* pclErreur) override { return Enregistre<BOOL>("bOuvreSortie", pclVM, pszA, pszB, pszC, pclErreur); }
  const WCHAR* pGetNomFichierSortie() override { return Enregistre<const WCHAR*>("pGetNomFichierSortie"); }
  void SetOptionsJob(DWORD dwBits, int nValeur) override { Enregistre<void>("SetOptionsJob", dwBits, nValeur); }
  void SetOptionTexte(int nBit, const WCHAR* pszTexte) override { Enregistre<void>("SetOptionTexte", nBit, pszTexte); }
  void SetParamDuplicata(int nMode, const WCHAR* psz1, const WCHAR* psz2, const WCHAR* psz3, const WCHAR* psz4, const WCHAR* psz5) override { Enregistre<void>("SetParamDuplicata", nMode, psz1, psz2, psz3, psz4, psz5); }
  void SetRepertoireExport(int nMode, const WCHAR* pszDossier) override { Enregistre<void>("SetRepertoireExport", nMode, pszDossier); }
  void SetValeurJob(int nValeur) override { Enregistre<void>("SetValeurJob", nValeur); }
  // With no return value to answer, the result set under this name becomes the integer written to
  // pclResultat, 0 by default. A null pclResultat is skipped.
  void SetProprieteFormatPageEntierAny(CAny* pclResultat, int nPropriete, int nValeur) override { Enregistre<void>("SetProprieteFormatPageEntierAny", pclResultat, nPropriete, nValeur);
    RemplitValeur("SetProprieteFormatPageEntierAny", pclResultat); }
  void SetProprieteFormatPageChaineAny(CAny* pclResultat, int nPropriete, const WCHAR* pszValeur) override { Enregistre<void>("SetProprieteFormatPageChaineAny", pclResultat, nPropriete, pszValeur);
    RemplitValeur("SetProprieteFormatPageChaineAny", pclResultat); }
  void SetProprieteFormatPageAny(CAny* pclResultat, int nPropriete, const CXYString<char>& clValeur) override { Enregistre<void>("SetProprieteFormatPageAny", pclResultat, nPropriete, clValeur);
    RemplitValeur("SetProprieteFormatPageAny", pclResultat); }
  double dGetLargeurUtilePolice(const STPolice* pstPolice) override { return Enregistre<double>("dGetLargeurUtilePolice", pstPolice); }
  double dGetHauteurUtilePolice(const STPolice* pstPolice) override { return Enregistre<double>("dGetHauteurUtilePolice", pstPolice); }
  // The answer of Enregistre is dropped: COutput itself builds the sequence, so SetTexte has no
  // effect on this operation and a test gets the text of the real output code. clSortie shows as
  // "ref" in the record.
  const WCHAR* pFormateSequencePolice(CTString& clSortie, int nIdPolice) override { Enregistre<const WCHAR*>("pFormateSequencePolice", clSortie, nIdPolice);
    return COutput::pFormateSequencePolice(clSortie, nIdPolice); }
  const WCHAR* pFormateSequencePoliceDesc(CTString& clSortie, const STPolice* pstPolice) override { Enregistre<const WCHAR*>("pFormateSequencePoliceDesc", clSortie, pstPolice);
    // Here the text comes from SetTexte, unlike the sequence by font number. The pointer returned
    // is the one clSortie gives, so the caller's string holds the text and not this object.
    clSortie.Set(pszTexte("pFormateSequencePoliceDesc"));
    return clSortie.pszGetTexte(); }
  const WCHAR* pFormateSequencePositionH(CTString& clSortie, double dX) override { Enregistre<const WCHAR*>("pFormateSequencePositionH", clSortie, dX);
    return COutput::pFormateSequencePositionH(clSortie, dX); }
  const WCHAR* pFormateSequencePositionV(CTString& clSortie, double dY) override { Enregistre<const WCHAR*>("pFormateSequencePositionV", clSortie, dY);
    return COutput::pFormateSequencePositionV(clSortie, dY); }
  BOOL bSelectPoliceLogFont(const STPolice* pstPolice) override { return Enregistre<BOOL>("bSelectPoliceLogFont", pstPolice); }
  BOOL bRectangleHTML(int a, int b, int nStyle, int d, double dX1, double dY1, double dX2, double dY2, double d5, double d6, double d7) override { return Enregistre<BOOL>("bRectangleHTML", a, b, nStyle, d, dX1, dY1, dX2, dY2, d5, d6, d7); }
  int bAjouteZoneCliquable(const char* pszLien, int a, int b, double dX1, double dY1, double dX2, double dY2) override { return Enregistre<int>("bAjouteZoneCliquable", pszLien, a, b, dX1, dY1, dX2, dY2); }
  // clValeur is formatted by the CAny overload, which shows its type and flags but not its
  // content, so two numbers of the same type look alike in the record.
  BOOL bAjouteCodeBarreHote(const CAny& clValeur, CXError* pclErreur, double dX1, double dY1, double dX2, double dY2) override { return Enregistre<BOOL>("bAjouteCodeBarreHote", clValeur, pclErreur, dX1, dY1, dX2, dY2); }
  BOOL bImprimeDessin(const WCHAR* pszTexte, void* pDessin, CXError* pclErreur) override { return Enregistre<BOOL>("bImprimeDessin", pszTexte, pDessin, pclErreur); }
  BOOL bImprimeObjetGraphique(int nIndice, ISignaturePDF* pclObjet, CXError* pclErreur) override { return Enregistre<BOOL>("bImprimeObjetGraphique", nIndice, pclObjet, pclErreur); }
  double fMesureImageX(CKLMemoImage* pclImage) override { return Enregistre<double>("fMesureImageX", pclImage); }
  double fMesureImageY(CKLMemoImage* pclImage) override { return Enregistre<double>("fMesureImageY", pclImage); }
  double fMesureTexteXUnite(void* pclImage) override { return Enregistre<double>("fMesureTexteXUnite", pclImage); }
  double fMesureTexteYUnite(void* pclImage) override { return Enregistre<double>("fMesureTexteYUnite", pclImage); }
  // clTexte is left out of the record, so a call with bImprimante 1 reads nLitReglageSortie(1).
  // The return value is the length clTexte reports once the text is in it; a result set with
  // SetResultat has no effect here, though a text set with SetTexte does.
  int nLitReglageSortie(CTString& clTexte, BOOL bImprimante) override { Enregistre<int>("nLitReglageSortie", bImprimante);
    const WCHAR* psz = pszTexte("nLitReglageSortie");
    clTexte.Set(psz != nullptr ? psz : u"");
    return clTexte.nLongueur(); }

 private:
  // Left, top, right, bottom; all 0 until SetMarges is called.
  double m_adMarges[4] = {};
  // Takes the argument types that have no overload of their own. The overloads win for const
  // WCHAR*, WCHAR*, const char*, CXYString<char> and CAny. Removing one would still compile but
  // send its type through here: a text would then show as "ptr" and a CAny as "ref", and tests
  // comparing contents would fail.
  template <typename T>
  std::string __Formate(const T& x) const {
    // Function pointers are told apart first because static_cast cannot turn one into const void*;
    // if constexpr leaves that branch out for them.
    if constexpr (std::is_pointer_v<T>) {
      if constexpr (std::is_function_v<std::remove_pointer_t<T>>) return x ? "fn" : "null";
      else return __FormatePointeur(static_cast<const void*>(x));
    } else if constexpr (std::is_floating_point_v<T>) {
      return FormateReel(double(x));
    } else if constexpr (std::is_integral_v<T>) {
      // BOOL, DWORD and COLORREF arguments come this way, in decimal: TRUE is recorded as 1 and
      // the flag 0x10 as 16.
      return std::to_string(x);
    } else {
      return "ref";  // out values, records given by reference
    }
  }
  std::string __Formate(const WCHAR* const& psz) const;
  // A writable text is a buffer to be filled, whose content may not be set yet, so it is not read.
  // Without this overload the template would be the better match and give "ptr".
  std::string __Formate(WCHAR* const& psz) const { return psz ? "buffer" : "null"; }
  std::string __Formate(const char* const& psz) const;
  std::string __Formate(const CXYString<char>& cl) const;
  // "valeur(type, flags, object)": the type code, the flag bits of the type word, and for an
  // object value the object it holds.
  std::string __Formate(const CAny& cl) const;
  std::string __FormatePointeur(const void* p) const;
  static std::string FormateReel(double d);

  // The order of the steps is what tests rely on: format and store, act, then look up. An action
  // can therefore find its own call at the end of the list and set the result that call will
  // return, and calls it makes on this object are listed after the one that triggered it.
  template <typename R, typename... A>
  R Enregistre(const char* pszOperation, const A&... args) {
    // Braces evaluate their elements from left to right, giving one string for each argument in
    // call order.
    m_tabAppels.push_back({pszOperation, {__Formate(args)...}});
    // An action that calls back appends to m_tabAppels, which may move its elements, so no
    // reference into the list is held across this line.
    __Agit(pszOperation);
    // Texts are tested before other pointers; the other way round, text results would be null. For
    // void, no return statement is compiled.
    if constexpr (std::is_same_v<R, const WCHAR*>) return pszTexte(pszOperation);
    else if constexpr (std::is_pointer_v<R>) return nullptr;
    else if constexpr (!std::is_void_v<R>) return static_cast<R>(dResultat(pszOperation));
  }
  // The stored function is called in place, so an action must not replace or clear its own entry
  // while it runs. An empty function set as action counts as none.
  void __Agit(const std::string& sOperation);
  void DonneRendu(IAddRefRelease** ppclRendu) {
    // Nothing happens without a rendering set, without a place to put it, or when the place
    // already holds this one. The last case keeps repeated measurements into the same variable
    // from adding a reference each time: three calls take one.
    if (m_pclRenduRTF == nullptr || ppclRendu == nullptr || *ppclRendu == m_pclRenduRTF) return;
    // This reference is for the caller, who must release it.
    m_pclRenduRTF->AddRef();
    *ppclRendu = m_pclRenduRTF;
  }
  // Held without a reference of its own: the test must keep the rendering alive while it is set
  // here.
  IAddRefRelease* m_pclRenduRTF = nullptr;
  double dResultat(const std::string& sOperation) const;
  // Null and empty are distinct answers: after SetTexte with u"" the pointer is valid and leads to
  // an empty string.
  const WCHAR* pszTexte(const std::string& sOperation) const;
  // A null buffer or a size of 0 or less is left alone; with size 1 only the terminator is
  // written.
  void RemplitTampon(const std::string& sOperation, WCHAR* pszTampon, int nTaille) const;
  // The number is cut to an int: 29.7 is stored as the integer 29.
  void RemplitValeur(const std::string& sOperation, CAny* pclValeur) const;

  // Grows in call order until Vide. tabAppels() gives this very vector, so a reference to one of
  // its elements may end with the next recorded call.
  std::vector<STAppel> m_tabAppels;
  std::map<std::string, double> m_tabResultats;
  std::map<std::string, std::u16string> m_tabTextes;
  std::map<const void*, std::string> m_tabNoms;
  std::map<std::string, std::function<void()>> m_tabActions;
  // Empty by default, which bImprimeElement tests before calling it. VideReglages does not clear
  // it; setting an empty function does.
  std::function<void(IPrnElement*, int, double*, double)> m_fnElement;
  _CXErrorModule9 m_clErreurJob;
  // Not owned. While it is null no argument is taken for the VM, because a null pointer is
  // recorded as "null" first.
  IVM* m_pclVMJob = nullptr;
  int m_nIdAppelant = 0;
  STInfoImpression m_stInfoDebut;
  // Once true it stays so: neither Vide nor a later start with a null record takes the copy away.
  bool m_bInfoDebut = false;
};

}  // namespace kltest
