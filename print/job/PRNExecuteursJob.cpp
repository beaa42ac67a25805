// The executors of the print job's commands: each reads its command's parameters and calls the
// matching operation of the job's current output. They run on the worker thread; the parameters
// are read under the job lock and the output is called after it is left.
//
// The print interface hands every coordinate pair over second coordinate first; the executors
// turn each pair back, so that the output receives the order the caller gave.
#include "foundation/buffers/CZVBuffer.h"
#include "print/job/PRNExecuteurs.h"
#include "foundation/containers/CTStringArray.h"
#include "outputs/base/COutput.h"
#include "outputs/images/CImageExt.h"
#include "outputs/paper/CFormatPage.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/IPrnElement.h"
#include "print/job/CPrint.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

// Millimetres in one typographic point: 25.4 / 72, cut to five decimals. It turns a pen width in
// points into the unit of the coordinates.
constexpr double MM_PAR_POINT = 0.35277;

// Reads the command's parameters under the job lock and answers the current output.
template <typename F>
COutput* pLit(CPrint* pclJob, F&& lit) {
  // The guard lives until the return value has been computed, so the parameters and the output
  // pointer are taken under the same hold of the lock. The callable fills locals of the executor,
  // which stay usable once the lock is left.
  CXPrintAutoSynchro verrou(pclJob);
  lit();
  return pclJob->pGetSortieCourante();
}

// Parameter 3 has two forms, and its tag decides which creation call is made. A text is a font
// name and goes to nCreePoliceNom, with a fixed 0 after it; otherwise the integer goes to
// nCreePolice. Parameter 6 is passed on only in the named form.
void ExecCreePolice(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  int an[7] = {};
  CTString clNom;
  BOOL bNom = FALSE;
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 7; ++k) an[k] = pclCmd->nGetEntier(k);
    // The loop above has also read parameter 3 as an integer; that value is used only when the tag
    // is not PARAM_TEXTE.
    const CParamCmd* p = pclCmd->pGetParam(3);
    bNom = p != nullptr && p->eGetTag() == PARAM_TEXTE;
    if (bNom) clNom = pclCmd->pszGetTexte(3);
  });
  if (pclSortie == nullptr) return;
  if (bNom) {
    pclSortie->nCreePoliceNom(an[0], an[1], an[2], clNom.pszGetTexte(), 0, an[4], an[5], an[6]);
  } else {
    pclSortie->nCreePolice(an[0], an[1], an[2], an[3], an[4], an[5]);
  }
}

// Reads nothing from the command and runs no prologue. The job's own reset comes after the
// output's, and is done even when there is no current output.
void ExecPoliceDefaut(CPrint* pclJob, int, CCmd*) {
  if (COutput* pclSortie = pclJob->pGetSortieCourante()) pclSortie->vReinitialisePolice();
  pclJob->ReinitialiseApresPoliceDefaut();
}

void ExecMarges(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double ad[4];
  // The array has no initial values: pLit runs the callable unconditionally, so all four are set
  // before the output is called.
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 4; ++k) ad[k] = pclCmd->dGetDouble(k);
  });
  if (pclSortie != nullptr) pclSortie->vSetRectanglePage(pclCmd, 1, ad[0], ad[1], ad[2], ad[3]);
}

void ExecSelectPolice(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  int nId = 0;
  COutput* pclSortie = pLit(pclJob, [&] { nId = pclCmd->nGetEntier(0); });
  if (pclSortie != nullptr) pclSortie->bSelectionnePolice(nId);
}

// Parameter 2 is the font name, so its integer reading in an[2] is not passed on. The output
// receives parameters 0 and 1 with a fixed 0 between them, then the name, then parameters 3 to 5.
void ExecCreePoliceSurface(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  int an[6] = {};
  CTString clNom;
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 6; ++k) an[k] = pclCmd->nGetEntier(k);
    clNom = pclCmd->pszGetTexte(2);
  });
  if (pclSortie == nullptr) return;
  // An empty name is passed as null, so the output has a single form of "no name" to deal with.
  // The pointer comes from clNom, which must stay alive until the call returns.
  const WCHAR* pszNom = clNom.nLongueur() > 0 ? clNom.pszGetTexte() : nullptr;
  pclSortie->nCreePoliceSurface(an[0], 0, an[1], pszNom, an[3], an[4], an[5]);
}

// Parameters 0 to 4 are doubles and 5 to 9 integers. The two corner pairs are swapped on the way
// out: 10, 20, 50, 80 as recorded reach the output as 20, 10, 80, 50. The fifth double is not part
// of a pair and stays last.
void ExecRectangle(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double ad[5];
  int an[5];
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 5; ++k) ad[k] = pclCmd->dGetDouble(k);
    for (int k = 0; k < 5; ++k) an[k] = pclCmd->nGetEntier(5 + k);
  });
  if (pclSortie != nullptr) {
    pclSortie->vDessineRectangle(nullptr, an[0], an[1], an[2], an[3], an[4], ad[1], ad[0], ad[3], ad[2], ad[4]);
  }
}

void ExecTexte(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  CTString clTexte;
  int nDrapeau = 0;
  int nDerniere = 0;
  double dX = 0.0;
  COutput* pclSortie = pLit(pclJob, [&] {
    clTexte = pclCmd->pszGetTexte(0);
    nDrapeau = pclCmd->nGetEntier(1);
    nDerniere = pclCmd->nGetEntier(2);
    dX = pclCmd->dGetDouble(3);
  });
  if (pclSortie == nullptr) return;
  // The horizontal position is set before printing because vImprimeLigneTexte is not given it.
  pclSortie->dSetPositionX(dX);
  // A command run outside the queue has no index from which its remaining pieces could be placed.
  // It is therefore printed with flag 0 and no list, and DecoupeTexteCommandes is not called.
  if (i == -1) {
    pclSortie->vImprimeLigneTexte(pclCmd, clTexte.pszGetTexte(), 0, nDerniere, nullptr);
    return;
  }
  // the output leaves in the list one piece per following page of what did not fit
  CTStringArray tabLignes;
  pclSortie->vImprimeLigneTexte(pclCmd, clTexte.pszGetTexte(), nDrapeau, nDerniere, &tabLignes);
  // The pieces go back to the job with the index of this command and the same horizontal position,
  // so that the rest of the text can follow from here.
  pclJob->DecoupeTexteCommandes(tabLignes, nDerniere, i, dX, pclCmd->dGetDouble(4));
}

void ExecImage(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  IAddRefRelease* pclObjet = nullptr;
  COutput* pclSortie = pLit(pclJob, [&] { pclObjet = pclCmd->pclGetObjetCompte(0); });
  // The static_cast checks nothing, so whoever records this command must put a CImageExt in
  // parameter 0. Without an object nothing is printed.
  if (pclSortie != nullptr && pclObjet != nullptr) {
    pclSortie->vImprimeImage(static_cast<CImageExt*>(pclObjet), 0, nullptr, nullptr, 0.0, 0.0);
  }
}

// The thickness is recorded between the two integers, at index 5, but the output takes both
// integers first and the thickness last. Keep the indexes in step with the code that records the
// command.
void ExecTraitEx(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double ad[4], dEpaisseur = 0.0;
  int n4 = 0, n6 = 0;
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 4; ++k) ad[k] = pclCmd->dGetDouble(k);
    n4 = pclCmd->nGetEntier(4);
    dEpaisseur = pclCmd->dGetDouble(5);
    n6 = pclCmd->nGetEntier(6);
  });
  if (pclSortie != nullptr) pclSortie->vDessineTrait(n4, n6, ad[0], ad[1], ad[2], ad[3], dEpaisseur);
}

void ExecPositionSautPage(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  int nLignes = 0;
  COutput* pclSortie = pLit(pclJob, [&] { nLignes = pclCmd->nGetEntier(0); });
  // The job waits for a page only when bSauteLignes answers true. Unlike ExecSautPage, this path
  // passes FALSE, does not call bFinPage and leaves a waiting page format where it is.
  if (pclSortie != nullptr && pclSortie->bSauteLignes(nLignes)) pclJob->bAttendPage(FALSE, -1, nullptr);
}

void ExecSautPage(CPrint* pclJob, int i, CCmd*) {
  pclJob->PrologueExecuteur(i);
  // a page format given during the previous page takes effect between the two pages
  CFormatPage* pclFormat = pclJob->pPrendFormatEnAttente();
  // The order matters: the finished page is closed under the old format, the new one is applied
  // while no page is open, and only then does the job wait for the next page.
  if (COutput* pclSortie = pclJob->pGetSortieCourante()) pclSortie->bFinPage();
  if (pclFormat != nullptr) pclJob->AppliqueFormatEntrePages(*pclFormat);
  pclJob->bAttendPage(TRUE, -1, nullptr);
  // The format taken from the job belongs to this executor, which releases it after its last use.
  if (pclFormat != nullptr) pclFormat->vRelease();
}

// Differs from ExecTraitEx in its layout, with five doubles first and the two integers after them,
// and in the output operation it calls.
void ExecTrait(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double ad[5];
  int n5 = 0, n6 = 0;
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 5; ++k) ad[k] = pclCmd->dGetDouble(k);
    n5 = pclCmd->nGetEntier(5);
    n6 = pclCmd->nGetEntier(6);
  });
  if (pclSortie != nullptr) pclSortie->vDessineLigne(n5, n6, 0, ad[0], ad[1], ad[2], ad[3], ad[4]);
}

// Lines along one axis: three doubles, then two integers.
template <bool bVerticale>
void ExecTraitAxe(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double ad[3];
  int n3 = 0, n4 = 0;
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 3; ++k) ad[k] = pclCmd->dGetDouble(k);
    n3 = pclCmd->nGetEntier(3);
    n4 = pclCmd->nGetEntier(4);
  });
  if (pclSortie == nullptr) return;
  // Both directions share one parameter layout. The choice is made at compile time, so each
  // instantiation contains a single drawing call.
  if constexpr (bVerticale) {
    pclSortie->vDessineLigneVerticale(n3, n4, ad[0], ad[1], ad[2]);
  } else {
    pclSortie->vDessineLigneHorizontale(n3, n4, ad[0], ad[1], ad[2]);
  }
}

// One body for both axes: parameter 0 is the coordinate, and the template argument chooses which
// position of the output is set.
template <bool bX>
void ExecPosition(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double d = 0.0;
  COutput* pclSortie = pLit(pclJob, [&] { d = pclCmd->dGetDouble(0); });
  if (pclSortie == nullptr) return;
  if constexpr (bX) pclSortie->dSetPositionX(d); else pclSortie->dSetPositionY(d);
}

void ExecRectangleCadre(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double ad[5];
  int an[4];
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 5; ++k) ad[k] = pclCmd->dGetDouble(k);
    for (int k = 0; k < 4; ++k) an[k] = pclCmd->nGetEntier(5 + k);
  });
  if (pclSortie == nullptr) return;
  // the frame is drawn outside the rectangle by half the pen width
  const double h = ad[4] * MM_PAR_POINT * 0.5;
  // With corners recorded as 10, 20, 50, 80 and a pen of 2 points, h is 2 * 0.35277 * 0.5 =
  // 0.35277. The output receives 19.64723, 9.64723, 80.35277, 50.35277, so the frame's inner edge
  // lies on the rectangle. The pen width stays in points, and h is passed as well.
  pclSortie->vDessineRectangleCadre(an[0], an[1], an[2], an[3], ad[1] - h, ad[0] - h, ad[3] + h, ad[2] + h, ad[4], h);
}

// The page is ended before the document that contains it, and the job is closed last. CloseJob is
// called even without an output, so the job still ends.
void ExecFinDocument(CPrint* pclJob, int i, CCmd*) {
  pclJob->PrologueExecuteur(i);
  if (COutput* pclSortie = pclJob->pGetSortieCourante()) {
    pclSortie->bFinPage();
    pclSortie->bFinDocument();
  }
  pclJob->CloseJob();
}

void ExecBloc(CPrint* pclJob, int i, CCmd* pclCmd) {
  IPrnElement* pclElement = nullptr;
  IAddRefRelease* pclImage = nullptr;
  COutput* pclSortie;
  {
    // one per printed field: the prologue, the parameters and the output under one taking of the lock
    CXPrintAutoSynchro verrou(pclJob);
    // The lock is already held here, so the variant made for that case is used; it also returns
    // the output, which saves a separate request.
    pclSortie = pclJob->pPrologueSousVerrou(i);
    pclElement = pclCmd->pclGetElement(POSITION_ELEMENT);
    pclImage = pclCmd->pclGetObjetCompte(POSITION_BLOC_IMAGE);
  }
  // An element is required, but the image may be null and is passed on as it is.
  if (pclSortie == nullptr || pclElement == nullptr) return;
  auto* pclImageExt = static_cast<CImageExt*>(pclImage);
  const int nContexte = static_cast<int>(pclJob->nGetContexte());
  // A field supplies its own parameter and option; any other element is printed through the same
  // call with 0 and -1 in their place.
  if (pclElement->bEstChamp()) {
    pclSortie->vImprimeChamp(pclCmd, nContexte, pclElement, pclElement->nGetParamChamp1(),
                             pclElement->nGetOptionChamp3(), pclImageExt);
  } else {
    pclSortie->vImprimeChamp(pclCmd, nContexte, pclElement, 0, -1, pclImageExt);
  }
}

// The parameters are the text, the type, four coordinates at 2 to 5 and an option at 6. The
// barcode description is built in a local object under the lock, and the coordinate pairs are
// swapped as for a rectangle.
void ExecCodeBarre(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  CParamCodeBarre clParam;
  double ad[4];
  COutput* pclSortie = pLit(pclJob, [&] {
    clParam.vSetTypeCodeBarre(pclCmd->nGetEntier(1));
    clParam.vSetValeurTexte(pclCmd->pszGetTexte(0));
    clParam.vSetOption1(static_cast<uint32_t>(pclCmd->nGetEntier(6)));
    for (int k = 0; k < 4; ++k) ad[k] = pclCmd->dGetDouble(2 + k);
  });
  if (pclSortie != nullptr) pclSortie->bImprimeCodeBarre(&clParam, ad[1], ad[0], ad[3], ad[2]);
}

// Installed for CMD_TEXTEPOLICE, but it prints no text: it fills a rectangle with the colour held
// in parameter 4.
void ExecRemplissage(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double ad[4];
  COLORREF nCouleur = 0;
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 4; ++k) ad[k] = pclCmd->dGetDouble(k);
    nCouleur = static_cast<COLORREF>(pclCmd->nGetEntier(4));
  });
  if (pclSortie != nullptr) pclSortie->vRemplitRectangle(pclJob->bModeEtat(), nCouleur, ad[0], ad[1], ad[2], ad[3]);
}

// The alignment is recorded last, at index 5, yet handed to the output before the rectangle.
void ExecColonneTexte(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  CTString clTexte;
  double ad[4];
  DWORD dwAlignement = 0;
  COutput* pclSortie = pLit(pclJob, [&] {
    clTexte = pclCmd->pszGetTexte(0);
    for (int k = 0; k < 4; ++k) ad[k] = pclCmd->dGetDouble(1 + k);
    dwAlignement = static_cast<DWORD>(pclCmd->nGetEntier(5));
  });
  if (pclSortie != nullptr) {
    pclSortie->vImprimeTexteRect(pclCmd, clTexte.pszGetTexte(), dwAlignement, ad[0], ad[1], ad[2], ad[3]);
  }
}

void ExecLien(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  CTString clTexte, clCible, clTexte3, clTexte4;
  int nGenre = 0;
  COutput* pclSortie = pLit(pclJob, [&] {
    clTexte = pclCmd->pszGetTexte(0);
    clCible = pclCmd->pszGetTexte(1);
    nGenre = pclCmd->nGetEntier(2);
    clTexte3 = pclCmd->pszGetTexte(3);
    clTexte4 = pclCmd->pszGetTexte(4);
  });
  if (pclSortie != nullptr) {
    pclSortie->vImprimeLien(clTexte.pszGetTexte(), clCible.pszGetTexte(), nGenre, clTexte3.pszGetTexte(),
                            clTexte4.pszGetTexte());
  }
}

// The bytes are written to a local buffer under the lock, so the output works on that buffer once
// the lock is left. A missing or empty parameter still leads to the call, with nothing in the
// buffer.
void ExecBuffer(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  CZVBuffer clBuffer;
  COutput* pclSortie = pLit(pclJob, [&] {
    uint32_t nTaille = 0;
    const CParamCmd* p = pclCmd->pGetParam(0);
    const uint8_t* pOctets = p != nullptr ? p->pGetOctetsBuffer(&nTaille) : nullptr;
    if (pOctets != nullptr && nTaille > 0) clBuffer.Ecrit(pOctets, nTaille);
  });
  // Writing leaves the position at the end of the data; it is moved back to 0 so that the output
  // reads from the first byte.
  clBuffer.Seek(0, 0);
  if (pclSortie != nullptr) pclSortie->vReserve102(pclCmd, &clBuffer);
}

// Seven doubles come first, then four integers at 7 to 10. Only the first four doubles are
// coordinate pairs and get swapped; the last three keep their order.
void ExecRectangleHtml(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  double ad[7];
  int an[4];
  COutput* pclSortie = pLit(pclJob, [&] {
    for (int k = 0; k < 7; ++k) ad[k] = pclCmd->dGetDouble(k);
    for (int k = 0; k < 4; ++k) an[k] = pclCmd->nGetEntier(7 + k);
  });
  if (pclSortie != nullptr) {
    pclSortie->vEmetRectangleHtml(nullptr, an[0], an[1], an[2], an[3], ad[1], ad[0], ad[3], ad[2], ad[4], ad[5], ad[6]);
  }
}

void ExecParametre(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  CTString clParametre;
  COutput* pclSortie = nullptr;
  {
    CXPrintAutoSynchro verrou(pclJob);
    clParametre = pclCmd->pszGetTexte(0);
  }
  // This setting goes to the output that pGetSortieImprimante gives, not to the current one, which
  // is why pLit is not used here.
  pclSortie = pclJob->pGetSortieImprimante();
  if (pclSortie != nullptr) pclSortie->bAppliqueParametre(clParametre.pszGetTexte(), 1, 0, -1);
}

// Unlike ExecCodeBarre, parameter 0 carries a complete barcode description, and the coordinates
// start at index 1. If there is none, clParam keeps its constructed state and the call is still
// made.
void ExecCodeBarreHote(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  CParamCodeBarre clParam;
  double ad[4];
  COutput* pclSortie = pLit(pclJob, [&] {
    const CParamCmd* p = pclCmd->pGetParam(0);
    if (p != nullptr && p->pclGetCodeBarre() != nullptr) clParam.vCopieDe(p->pclGetCodeBarre());
    for (int k = 0; k < 4; ++k) ad[k] = pclCmd->dGetDouble(1 + k);
  });
  if (pclSortie != nullptr) pclSortie->bImprimeCodeBarre(&clParam, ad[1], ad[0], ad[3], ad[2]);
}

void ExecCommandePage(CPrint* pclJob, int i, CCmd* pclCmd) {
  pclJob->PrologueExecuteur(i);
  // The output receives the whole command and reads it itself. Whatever it leaves in dwValeur is
  // not used afterwards.
  DWORD dwValeur = 32;
  if (COutput* pclSortie = pclJob->pGetSortieCourante()) pclSortie->vTraiteCommandePage(pclCmd, &dwValeur);
}

// Installed before the host can make a job: the table is laid out by constant initialisation.
const bool s_bExecuteursInstalles = [] {
  struct STEntree {
    uint32_t nType;
    PFN_EXECUTEUR pfn;
  };
  // The polygon and page-format types are not in this list because their own files install them. A
  // row added here must name a type inside the table that is not one of the empty ones, or
  // PRN_bInstalleExecuteur leaves the table unchanged.
  const STEntree atab[] = {
      {CMD_CREEPOLICE, &ExecCreePolice},
      {CMD_POLICEDEFAUT, &ExecPoliceDefaut},
      {CMD_MARGES, &ExecMarges},
      {CMD_SELECTPOLICE, &ExecSelectPolice},
      {CMD_CREEPOLICESURFACE, &ExecCreePoliceSurface},
      {CMD_RECTANGLE, &ExecRectangle},
      {CMD_TEXTE, &ExecTexte},
      {CMD_IMAGE, &ExecImage},
      {CMD_TRAITEX, &ExecTraitEx},
      {CMD_POSITIONSAUTPAGE, &ExecPositionSautPage},
      {CMD_SAUTPAGE, &ExecSautPage},
      {CMD_TRAIT, &ExecTrait},
      {CMD_TRAITV, &ExecTraitAxe<true>},
      {CMD_TRAITH, &ExecTraitAxe<false>},
      {CMD_POSITIONX, &ExecPosition<true>},
      {CMD_POSITIONY, &ExecPosition<false>},
      {CMD_RECTANGLECADRE, &ExecRectangleCadre},
      {CMD_FINDOCUMENT, &ExecFinDocument},
      {CMD_BLOC, &ExecBloc},
      {CMD_CODEBARRE, &ExecCodeBarre},
      {CMD_TEXTEPOLICE, &ExecRemplissage},
      {CMD_COLONNETEXTE, &ExecColonneTexte},
      {CMD_LIEN, &ExecLien},
      {CMD_BUFFER, &ExecBuffer},
      {CMD_RECTANGLEHTML, &ExecRectangleHtml},
      {CMD_PARAMETRE, &ExecParametre},
      {CMD_CODEBARREHOTE, &ExecCodeBarreHote},
      {CMD_COMMANDEPAGE, &ExecCommandePage},
  };
  for (const STEntree& e : atab) PRN_bInstalleExecuteur(PRN_tabExecuteurs, e.nType, e.pfn);
  return true;
}();

}  // namespace

// Can answer FALSE only before this unit's static initialisers have run. In a static library, a
// call from elsewhere also makes the linker keep this unit, without which its executors would not
// be installed.
BOOL PRN_bExecuteursJobInstalles() { return s_bExecuteursInstalles; }
