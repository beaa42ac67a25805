// Images, barcodes, graphic objects and host drawings (functions 29, 32, 34, 65 and 67).
// Positions and sizes are millimetres; a real that a syntax lacks is -1.0 (not given).
#include "foundation/errors/CXError.h"
#include "foundation/values/CAny.h"
#include "host/functions/AppelsImpression.h"
#include "host/functions/CorpsDessin.h"
#include "host/stubs/CorpsModule9.h"
#include "platform/vm/api/ValeursVM.h"

namespace {

constexpr double NON_DONNE = -1.0;

// Function 29: eight reals, the destination rectangle then the part of the image; the display
// mode is 0 in the two-real syntaxes and -1 in the others when omitted.
struct STPlacement {
  double ad[8];
};

// The three sources differ only by the first argument and the operation called.
BOOL bImprimeNom(IKLLibrary* p, const WCHAR* pszNom, INT nMode, const STPlacement& s) {
  IImpression& cl = FCT_rImpression(p);
  return cl.bImprimeImageMemoire(FCT_pclVM(p), FCT_pszTexte(pszNom), nMode, s.ad[0], s.ad[1], s.ad[2], s.ad[3],
                                 s.ad[4], s.ad[5], s.ad[6], s.ad[7]);
}
BOOL bImprimeMemo(IKLLibrary* p, CKLMemoImage* pclMemo, INT nMode, const STPlacement& s) {
  return FCT_rImpression(p).bImprimeImageMode(pclMemo, nMode, s.ad[0], s.ad[1], s.ad[2], s.ad[3], s.ad[4], s.ad[5],
                                              s.ad[6], s.ad[7]);
}
BOOL bImprimeValeur(IKLLibrary* p, void* pclImage, INT nMode, const STPlacement& s) {
  return FCT_rImpression(p).bImprimeImageModeEx(pclImage, nMode, s.ad[0], s.ad[1], s.ad[2], s.ad[3], s.ad[4],
                                                s.ad[5], s.ad[6], s.ad[7]);
}

template <typename TSource, BOOL (*pfnImprime)(IKLLibrary*, TSource, INT, const STPlacement&)>
struct CImage {
  static BOOL b0(IKLLibrary* p, TSource x, double dX, double dY) { return b1(p, x, dX, dY, 0); }
  static BOOL b1(IKLLibrary* p, TSource x, double dX, double dY, INT nMode) {
    return pfnImprime(p, x, nMode, {{dX, dY, NON_DONNE, NON_DONNE, NON_DONNE, NON_DONNE, NON_DONNE, NON_DONNE}});
  }
  static BOOL b2(IKLLibrary* p, TSource x, double dX1, double dY1, double dX2, double dY2) {
    return b3(p, x, dX1, dY1, dX2, dY2, -1);
  }
  static BOOL b3(IKLLibrary* p, TSource x, double dX1, double dY1, double dX2, double dY2, INT nMode) {
    return pfnImprime(p, x, nMode, {{dX1, dY1, dX2, dY2, NON_DONNE, NON_DONNE, NON_DONNE, NON_DONNE}});
  }
  static BOOL b4(IKLLibrary* p, TSource x, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1,
                 double dSX2, double dSY2) {
    return b5(p, x, dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2, -1);
  }
  static BOOL b5(IKLLibrary* p, TSource x, double dX1, double dY1, double dX2, double dY2, double dSX1, double dSY1,
                 double dSX2, double dSY2, INT nMode) {
    return pfnImprime(p, x, nMode, {{dX1, dY1, dX2, dY2, dSX1, dSY1, dSX2, dSY2}});
  }

  static void Remplit(auto&... rEntrees) { FCT_Remplit(std::tie(rEntrees...), &b0, &b1, &b2, &b3, &b4, &b5); }
};

// Function 32: the job keeps the mode for the printer's image drawing.
BOOL SetModeImage2(IKLLibrary* p, INT nMode) {
  CCompoPrn* pclCompo = CCompoPrn::pclDe(p);
  IImpression& clImpression = FCT_rImpression(p);
  // the interface keeps the mode whatever happens: the output is checked first
  if (!pclCompo->pclGetInterfComposante()->bOuvreSortie(pclCompo->pclGetVMAppel(), nullptr, nullptr, nullptr,
                                                        pclCompo->pclGetErreur()))
    return FALSE;
  clImpression.SetModeImage(nMode);
  return TRUE;
}
BOOL SetModeImage(IKLLibrary* p) { return SetModeImage2(p, 1); }

// Function 34: a procedure, the result does not reach the host. Without an option the lowest
// 32-bit integer is passed.
constexpr INT OPTION_CODE_BARRE_DEFAUT = INT32_MIN;
void bCodeBarre2(IKLLibrary* p, const WCHAR* pszValeur, INT nType, double dX1, double dY1, double dX2, double dY2,
                 INT nOption) {
  FCT_rImpression(p).bCodeBarre(FCT_pszTexte(pszValeur), nType, nOption, dX1, dY1, dX2, dY2);
}
void bCodeBarre(IKLLibrary* p, const WCHAR* pszValeur, INT nType, double dX1, double dY1, double dX2, double dY2) {
  bCodeBarre2(p, pszValeur, nType, dX1, dY1, dX2, dY2, OPTION_CODE_BARRE_DEFAUT);
}
// The language's barcode object goes in a typed value (which holds it with a reference) for the
// host's barcode object to read.
void bCodeBarre3(IKLLibrary* p, IObjetComposante* pclObjet, double dX1, double dY1, double dX2, double dY2) {
  IInterfPrnComposante& clInterf = FCT_rInterf(p);
  CAny clValeur;
  clValeur.SetType(TYPE_DINO);
  clValeur.pclValeur()->SetValeur(pclObjet);
  clValeur.SetFlags(0);
  clInterf.bAjouteCodeBarreHote(clValeur, p->pclGetErreur(), dX1, dY1, dX2, dY2);
}
// Function 65. Syntax 0 (an object, a text and four reals) is not served: the caller gets an
// error that says so.
constexpr uint32_t ERR_OBJET_GRAPHIQUE_SYNTAXE = 90044;
INT bImprimeObjetGraphique(IKLLibrary* p, INT, IObjetComposante*, const WCHAR*, double, double, double, double) {
  p->pclGetErreur()->SetErreur(&gstModuleDef, ERR_OBJET_GRAPHIQUE_SYNTAXE);
  return 0;
}
BOOL bImprimeObjetGraphique2(IKLLibrary* p, INT nIndice, ISignaturePDF* pclObjet) {
  return FCT_rInterf(p).bImprimeObjetGraphique(nIndice, pclObjet, p->pclGetErreur());
}
BOOL bImprimeObjetGraphique3(IKLLibrary* p, ISignaturePDF* pclObjet) { return bImprimeObjetGraphique2(p, 0, pclObjet); }

// Function 67: a host drawing printed as a document of its own; the document is ended only
// when the drawing went through, and the result is the end of document's.
BOOL bImprimeDessinHote(IKLLibrary* p, const WCHAR* pszNom, void* pclDessin) {
  if (!FCT_rInterf(p).bImprimeDessin(FCT_pszTexte(pszNom), pclDessin, p->pclGetErreur())) return FALSE;
  return CCompoPrn::pclDe(p)->bFinDocument();
}

}  // namespace

void COMPO_RemplitCorpsImages(STCorpsModule9& s) {
  CImage<const WCHAR*, &bImprimeNom>::Remplit(s.bImprimeImageMemoire, s.bImprimeImageMemoire2, s.bImprimeImageMemoire3,
                                             s.bImprimeImageMemoire4, s.bImprimeImageMemoire5, s.bImprimeImageMemoire6);
  CImage<CKLMemoImage*, &bImprimeMemo>::Remplit(s.bImprimeImageMemoire7, s.bImprimeImageMemoire8,
                                               s.bImprimeImageMemoire9, s.bImprimeImageMemoire10,
                                               s.bImprimeImageMemoire11, s.bImprimeImageMemoire12);
  CImage<void*, &bImprimeValeur>::Remplit(s.bImprimeImageMemoire13, s.bImprimeImageMemoire14, s.bImprimeImageMemoire15,
                                         s.bImprimeImageMemoire16, s.bImprimeImageMemoire17, s.bImprimeImageMemoire18);
  s.SetModeImage = &SetModeImage;
  s.SetModeImage2 = &SetModeImage2;
  s.bCodeBarre = &bCodeBarre;
  s.bCodeBarre2 = &bCodeBarre2;
  s.bCodeBarre3 = &bCodeBarre3;
  s.bImprimeObjetGraphique = &bImprimeObjetGraphique;
  s.bImprimeObjetGraphique2 = &bImprimeObjetGraphique2;
  s.bImprimeObjetGraphique3 = &bImprimeObjetGraphique3;
  s.bImprimeDessinHote = &bImprimeDessinHote;
}
