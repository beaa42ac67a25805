// The drawing calls of the print job: lines, rectangles, polygons, barcodes and links. Each one
// checks a few values and records one command for the worker; none waits for the drawing.
#include <new>

#include "foundation/text/TXT.h"
#include "platform/vm/api/IAddRefRelease.h"
#include "foundation/values/CAny.h"
#include "outputs/base/COutput.h"
#include "outputs/base/PRNSortie.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "platform/vm/api/ICodeBarre.h"
#include "platform/vm/api/IVM.h"
#include "platform/vm/api/ValeursVM.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "print/job/CPrint.h"
#include "print/job/CPrintEnregistrement.h"
#include "print/job/CXPrintAutoSynchro.h"
#include "print/job/STPointMM.h"

// Defined with the executor of the polygon command, which links in with the recorder.
BOOL PRN_bExecuteursFormesInstalles();

namespace {

// Line styles outside 1..4 are drawn solid.
int nStyleBorne(int nStyle) { return nStyle < 1 || nStyle > 4 ? 1 : nStyle; }

// What the host's barcode object answered (it is released here): a refusal reaches the caller
// as a warning with the host's reason.
BOOL bAccepteHote(int nRefus, ICodeBarreHote* pclHote, CXError* pclErreur) {
  // The reason is read before vLibere because the host object is not used after that call. It is
  // released on acceptance and on refusal alike, so callers must not touch pclHote once this
  // returns.
  const CTString clRaison(pclHote->pszGetErreur());
  pclHote->vLibere();
  if (nRefus == 0) return TRUE;
  // A caller may pass no error object; the refusal is then told by the FALSE result alone.
  if (pclErreur != nullptr) {
    pclErreur->AjouteMessage(clRaison.pszGetTexte());
    pclErreur->SetNiveau(2);
  }
  return FALSE;
}

}  // namespace

// The count given to __bEnregistre must equal the number of values the lambda adds: here 5 doubles
// and 2 integers make 7. The recorder tests only the last slot, so a count of 8 would leave that
// slot free and the command would be dropped with a FALSE result.
BOOL CPrint::bTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double dEpaisseur) {
  return __bEnregistre(CMD_TRAIT, 7, [&](CCmd& cmd) {
    for (double d : {dX1, dY1, dX2, dY2, dEpaisseur}) cmd.bAjouteParamDouble(d);
    cmd.bAjouteParamEntier(a);
    cmd.bAjouteParamEntier(b);
  });
}

// One coordinate fewer than a free line needs: 3 doubles, then a and b, fill the 5 slots.
BOOL CPrint::bTraitHorizontal(int a, int b, double d1, double d2, double d3) {
  return __bEnregistre(CMD_TRAITH, 5, [&](CCmd& cmd) {
    for (double d : {d1, d2, d3}) cmd.bAjouteParamDouble(d);
    cmd.bAjouteParamEntier(a);
    cmd.bAjouteParamEntier(b);
  });
}

BOOL CPrint::bTraitVertical(int a, int b, double d1, double d2, double d3) {
  return __bEnregistre(CMD_TRAITV, 5, [&](CCmd& cmd) {
    for (double d : {d1, d2, d3}) cmd.bAjouteParamDouble(d);
    cmd.bAjouteParamEntier(a);
    cmd.bAjouteParamEntier(b);
  });
}

// Unlike in bTrait, the last double sits between the two integers: four coordinates, then a, d and
// b, 7 slots in all. Grouping the doubles here would shift a and d for whoever reads the slots.
BOOL CPrint::bDessineTrait(int a, int b, double dX1, double dY1, double dX2, double dY2, double d) {
  return __bEnregistre(CMD_TRAITEX, 7, [&](CCmd& cmd) {
    for (double dC : {dX1, dY1, dX2, dY2}) cmd.bAjouteParamDouble(dC);
    cmd.bAjouteParamEntier(a);
    cmd.bAjouteParamDouble(d);
    cmd.bAjouteParamEntier(b);
  });
}

// Y comes before X in each corner, the reverse of the line calls. 5 doubles and 4 integers fill
// the 9 slots; a style of 7 is recorded as 1, while 3 stays 3.
BOOL CPrint::bRectangleCadre(int a, int b, int nStyle, int d, double dY1, double dX1, double dY2, double dX2,
                             double dStylo) {
  return __bEnregistre(CMD_RECTANGLECADRE, 9, [&](CCmd& cmd) {
    for (double dC : {dY1, dX1, dY2, dX2, dStylo}) cmd.bAjouteParamDouble(dC);
    for (int n : {a, b, nStyleBorne(nStyle), d}) cmd.bAjouteParamEntier(n);
  });
}

BOOL CPrint::bRectangleHTML(int a, int b, int nStyle, int d, double dY1, double dX1, double dY2, double dX2,
                            double d5, double d6, double d7) {
  return __bEnregistre(CMD_RECTANGLEHTML, 11, [&](CCmd& cmd) {
    for (double dC : {dY1, dX1, dY2, dX2, d5, d6, d7}) cmd.bAjouteParamDouble(dC);
    for (int n : {a, b, nStyleBorne(nStyle), d}) cmd.bAjouteParamEntier(n);
  });
}

// Records either one command holding fill and frame together, or up to two separate ones. The
// lambda bRectangle serves both ways, so the slot order of CMD_RECTANGLE is written once; only the
// shade and the fill value differ between its callers.
BOOL CPrint::bRectangleTexte(int nNuance, COLORREF nCouleur, int nStyle, int nRemplissage, int nBordure, double dY1,
                             double dX1, double dY2, double dX2, double dStylo) {
  nStyle = nStyleBorne(nStyle);
  auto bRectangle = [&](int nNuanceCmd, int nRemplissageCmd) {
    return __bEnregistre(CMD_RECTANGLE, 10, [&](CCmd& cmd) {
      for (double dC : {dY1, dX1, dY2, dX2, dStylo}) cmd.bAjouteParamDouble(dC);
      for (int n : {nNuanceCmd, int(nCouleur), nStyle, nRemplissageCmd, nBordure}) cmd.bAjouteParamEntier(n);
    });
  };
  COutput* pclSortie = pGetSortieCourante();
  // The split needs a fill value of 1 and either no report manager or an HTML output as the
  // current one. Any other fill value takes the single command, whatever the output.
  const BOOL bSepares =
      nRemplissage == 1 && (PRN_pGetManagerEtatExe() == nullptr || (pclSortie != nullptr && pclSortie->bEstHtml()));
  if (!bSepares) return bRectangle(nNuance, nRemplissage);
  // the exports draw a fill and a frame apart: a shaded fill first, then the frame alone
  BOOL bOk = TRUE;
  BOOL bEnregistre = FALSE;
  if (nNuance > 0) {
    const COLORREF nTeinte = PRN_nNuanceCouleur(nCouleur, nNuance);
    // Corners go X before Y here, unlike in CMD_RECTANGLE, and the shade is already worked into
    // the colour, so 4 doubles and 1 integer are enough.
    const BOOL b = __bEnregistre(CMD_TEXTEPOLICE, 5, [&](CCmd& cmd) {
      for (double dC : {dX1, dY1, dX2, dY2}) cmd.bAjouteParamDouble(dC);
      cmd.bAjouteParamEntier(int(nTeinte));
    });
    bOk = bOk && b;
    bEnregistre = TRUE;
  }
  // With a shade of 30, a border of 1 and a pen of 0.2, both commands are recorded; with a pen of
  // 0 only the fill is.
  if (nBordure != 0 && dStylo > 0.0) {
    // The call stands left of && so that the frame is still recorded when the fill failed. It
    // passes shade 0 because the fill has its own command.
    bOk = bRectangle(0, 1) && bOk;
    bEnregistre = TRUE;
  }
  // nothing to draw is not a failure, unless the job could not record at all
  return bEnregistre ? bOk : !m_bAnnule.load() && !bEchecImpression();
}

BOOL CPrint::bPolygone(const STPointMM* pstPoints, int nPoints, int a, int b, int nStyle, int d, double dStylo) {
  // Zero points are accepted even with a null array. The executor is checked before recording, so
  // a polygon is not queued when nothing could draw it.
  if (nPoints < 0 || (nPoints > 0 && pstPoints == nullptr) || !PRN_bExecuteursFormesInstalles()) return FALSE;
  // One slot for the point count, two per point, one for the pen and four integers give 2n + 6,
  // written (n + 3) * 2: a triangle takes 12. The count goes first so that a reader knows where
  // the points end.
  return __bEnregistre(CMD_POLYGONE, (nPoints + 3) * 2, [&](CCmd& cmd) {
    cmd.bAjouteParamEntier(nPoints);
    for (int i = 0; i < nPoints; ++i) {
      cmd.bAjouteParamDouble(pstPoints[i].x);
      cmd.bAjouteParamDouble(pstPoints[i].y);
    }
    cmd.bAjouteParamDouble(dStylo);
    for (int n : {a, b, nStyleBorne(nStyle), d}) cmd.bAjouteParamEntier(n);
  });
}

BOOL CPrint::bCodeBarre(const WCHAR* pszValeur, int nType, int e, double dY1, double dX1, double dY2, double dX2) {
  return __bEnregistre(CMD_CODEBARRE, 7, [&](CCmd& cmd) {
    // A null text is recorded as an empty one, so the slot is filled and the 7 slots stay in step.
    cmd.bAjouteParamTexte(pszValeur != nullptr ? pszValeur : u"");
    cmd.bAjouteParamEntier(nType);
    for (double dC : {dY1, dX1, dY2, dX2}) cmd.bAjouteParamDouble(dC);
    cmd.bAjouteParamEntier(e);
  });
}

BOOL CPrint::bCodeBarreHote(const CParamCodeBarre& clValeur, CXError* pclErreur, double dY1, double dX1, double dY2,
                            double dX2) {
  // The document is opened before the host is asked, so a job that cannot print fails without
  // consulting it. __bEnregistre repeats the cancel and open steps for its own callers.
  if (m_bAnnule.load() || !bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return FALSE;
  ICodeBarreHote* pclHote = pGetCodeBarre();
  if (pclHote == nullptr) return FALSE;
  // bAccepteHote releases the host object on both outcomes, so it is used no further. A refused
  // value stops here and no command is queued.
  if (!bAccepteHote(pclHote->nVerifie(clValeur.nGetTypeCodeBarre(), clValeur.pszGetValeur()), pclHote, pclErreur)) {
    return FALSE;
  }
  return __bEnregistre(CMD_CODEBARREHOTE, 5, [&](CCmd& cmd) {
    cmd.bAjouteParamCodeBarre(&clValeur);
    for (double dC : {dY1, dX1, dY2, dX2}) cmd.bAjouteParamDouble(dC);
  });
}

// Turns a typed value into a type and a text through the host, then hands them to the other
// overload, which opens the document and has the result verified by a barcode object of its own.
BOOL CPrint::bCodeBarreHote(const CAny& clValeur, CXError* pclErreur, double dY1, double dX1, double dY2, double dX2) {
  if (m_bAnnule.load()) return FALSE;
  ICodeBarreHote* pclHote = pGetCodeBarre();
  if (pclHote == nullptr) return FALSE;
  IAddRefRelease* pclObjet = nullptr;
  // A null value, or one of another type, leaves pclObjet null; the host still gets the call and
  // its answer decides.
  if (clValeur.nGetType() == TYPE_DINO && !clValeur.bEstNull()) clValeur.pclValeur()->nGetValeur(&pclObjet);
  int nType = 0;
  const WCHAR* pszValeur = nullptr;
  IVM* pclVM = pGetObjetVM();
  const int nRefus = pclHote->nLitCodeBarre(pclObjet, pclVM, &nType, &pszValeur);
  // pGetObjetVM hands out a reference, given back here before the answer is examined so that no
  // exit path keeps it.
  if (pclVM != nullptr) pclVM->nLibere();
  if (!bAccepteHote(nRefus, pclHote, pclErreur)) return FALSE;
  // the text is the object's, which the typed value holds for the whole call
  CParamCodeBarre clParam;
  clParam.vSetTypeCodeBarre(nType);
  clParam.vSetValeurTexte(pszValeur);
  return bCodeBarreHote(clParam, pclErreur, dY1, dX1, dY2, dX2);
}

int CPrint::nImprimeLien(const WCHAR* pszTexte, const WCHAR* pszCible, int nGenre, const WCHAR* pszTexte3,
                         const WCHAR* pszTexte4) {
  // the position and the zone are read once the document and its page are open
  if (m_bAnnule.load() || !bOuvreDocument(FALSE, FALSE) || bEchecImpression()) return FALSE;
  COutput* pclMesure = pGetSortieMesure();
  double adMarges[4];
  __LitMarges(adMarges);
  STEtatTexte st = LitEtatTexte();
  auto pszOuVide = [](const WCHAR* psz) { return psz != nullptr ? psz : u""; };
  // Four texts, the kind, two coordinates, page and font, and four margins make 13 slots. The
  // lambda reads st before the measuring below changes it, so the command carries the position
  // where the link starts.
  const BOOL bOk = __bEnregistre(CMD_LIEN, 13, [&](CCmd& cmd) {
    for (const WCHAR* psz : {pszTexte, pszCible}) cmd.bAjouteParamTexte(pszOuVide(psz));
    cmd.bAjouteParamEntier(nGenre);
    for (const WCHAR* psz : {pszTexte3, pszTexte4}) cmd.bAjouteParamTexte(pszOuVide(psz));
    cmd.bAjouteParamDouble(st.dX);
    cmd.bAjouteParamDouble(st.dY);
    cmd.bAjouteParamEntier(st.nPage);
    cmd.bAjouteParamEntier(st.nPolice);
    for (double d : adMarges) cmd.bAjouteParamDouble(d);
  });
  // A link that was not recorded leaves the text position where it was.
  if (!bOk) return FALSE;
  // the link is a text line: the position moves past it to the start of the next line, even
  // for an empty text
  if (pclMesure != nullptr) {
    // A single space stands in for a null or empty text, giving the measuring output something to
    // lay out.
    const WCHAR* pszMesure = pszTexte != nullptr && pszTexte[0] != 0 ? pszTexte : u" ";
    pclMesure->nImprimeTexteMultiligne(nullptr, pszMesure, 0, st.dLargeurZone, st.dHauteurZone, 1, st.nPolice,
                                       TXT_nGetLangueHote(), &st.dX, &st.dY, &st.nPage, 0, 0, 0, 0);
    // The measuring call wrote the new position and page into st; storing them lets the next text
    // follow the link, on another page if the page number changed.
    SetFinTexte(st.dX, st.dY, st.nPage);
  }
  return TRUE;
}
