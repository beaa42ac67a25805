// Drawn objects of the host printed by the job: a graphic object (the language's PDF signature
// value) or a host drawing printed as a PDF document of its own becomes a signature element over
// the report manager's signature print information, recorded as a block command for the worker.
//
// What the job reads of a signature value (the value itself only stores its settings):
//   coordinates 1 to 4   the rectangle: left and top, then width and height, in mm;
//   value 1              the index of the document part it is printed for (set by the call);
//   value 2              the number of the page it belongs to (1 the first);
//   value 3              the vertical alignment: 8 centred, 16 bottom, anything else top;
//   value 4              the horizontal alignment: 1 centred, 2 right, anything else left;
//   values 5, 6 and 7    the background: shade in percent (0 none), colour, fill style;
//   text, image, frame   as they are.
#include <new>

#include "foundation/errors/CXError.h"
#include "foundation/images/CKLMemoImage.h"
#include "outputs/base/PeintreHote.h"
#include "platform/vm/api/IImageHote.h"
#include "platform/vm/api/IMainPnt.h"
#include "platform/vm/api/IObjetComposante.h"
#include "platform/vm/api/ISignaturePDF.h"
#include "platform/win/WinMath.h"
#include "outputs/commands/CCmd.h"
#include "outputs/elements/CPrnElement_InfoChampImpression_Signature.h"
#include "outputs/elements/IInfoChampImpression_Image.h"
#include "outputs/elements/IManagerEtatExe.h"
#include "outputs/elements/IStyleCadrePRN.h"
#include "print/job/CPrint.h"
#include "print/job/CPrintEnregistrement.h"
#include "print/job/CXPrintAutoSynchro.h"

namespace {

constexpr uint32_t ERR_OBJET_VERROUILLE = 90039;
constexpr uint32_t ERR_OBJET_INUTILISABLE = 90040;
constexpr uint32_t MSG_OBJET_SANS_TAILLE = 9180;
constexpr uint32_t MSG_PAGE_DESSIN = 8885;
constexpr int PROPRIETE_LARGEUR_PAGE = 0x40;
constexpr int PROPRIETE_HAUTEUR_PAGE = 0x20;
constexpr int PROPRIETE_ORIENTATION = 0x4;
constexpr int ORIENTATION_PORTRAIT = 1;
// How the host painter is asked for the drawing's image and how the image loads the file.
constexpr int IMAGE_DESSIN_A = 0;
constexpr int IMAGE_DESSIN_B = 1;
constexpr int CHARGE_DESSIN = 2;

void AjouteMessage(CXError* pclErreur, uint32_t nMessage, uint32_t nNiveau) {
  if (pclErreur == nullptr) return;
  pclErreur->AjouteMessageRessource(&gstModuleDef, nMessage);
  pclErreur->SetNiveau(nNiveau);
}

void SignaleErreur(CXError* pclErreur, uint32_t nIdErreur) {
  if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, nIdErreur);
}

int nCadrageVertical(int32_t nCode) { return nCode == 8 ? 5 : nCode == 16 ? 6 : 4; }
int nCadrageHorizontal(int32_t nCode) { return nCode == 1 ? 2 : nCode == 2 ? 3 : 1; }

// The signature information's image, frame and background, from the value.
void RemplitInfoSignature(IInfoChampImpression* pclInfo, ISignaturePDF& clObjet) {
  if (IInfoChampImpression_Image* pclImage = PRN_pclGetImage(pclInfo)) {
    CKLMemoImage* pclMemo = clObjet.pclGetImage();
    pclImage->SetObjetImage(pclMemo);
    if (pclMemo != nullptr) pclMemo->Release();
  }
  IInfoChampImpression_CadreEtat* pclCadre = PRN_pclGetCadreEtat(pclInfo);
  IStyleCadrePRN* pclStyle = pclCadre != nullptr ? pclCadre->pclGetStyleCadre() : nullptr;
  if (pclStyle != nullptr) {
    IObjetComposante* pclObjetCadre = clObjet.pclGetObjet2();
    PRN_RemplitCadreObjet(pclObjetCadre, pclStyle);
    if (pclObjetCadre != nullptr) pclObjetCadre->Release();
    PRN_vAppliqueFondCadre(pclStyle, clObjet.nGetValeur5(), COLORREF(clObjet.nGetValeur6()), clObjet.nGetValeur7());
    pclStyle->Release();
  }
  if (pclCadre != nullptr) pclCadre->Release();
}

enum class eChargeDessin { CHARGE, SANS_IMAGE, SANS_PAGE };

// The drawing's file in a new host image on the drawing's page, with that image's size.
eChargeDessin nChargeDessin(const WCHAR* pszNom, ISignaturePDF& clDessin, int32_t anTaille[2]) {
  IMainPnt* pclPeintre = PRN_pclCreePeintre(nullptr);
  if (pclPeintre == nullptr) return eChargeDessin::SANS_IMAGE;
  IImageHote* pclImage = pclPeintre->pCreeImage(IMAGE_DESSIN_A, IMAGE_DESSIN_B, 0);
  pclPeintre->vLibere();
  if (pclImage == nullptr) return eChargeDessin::SANS_IMAGE;
  eChargeDessin n = eChargeDessin::CHARGE;
  if (!pclImage->bCharge(0, pszNom, CHARGE_DESSIN, nullptr)) {
    n = eChargeDessin::SANS_IMAGE;
  } else if (!pclImage->bSetValeur(uintptr_t(clDessin.nGetValeur2() - 1))) {
    n = eChargeDessin::SANS_PAGE;
  }
  anTaille[0] = pclImage->nGetLargeur();
  anTaille[1] = pclImage->nGetHauteur();
  pclImage->vLibere();
  return n;
}

}  // namespace

BOOL CPrint::bVerifieObjetGraphique(ISignaturePDF* pclObjet, CXError* pclErreur) {
  // an object that is not there cannot be printed, whatever the job's state
  if (pclObjet == nullptr || pclObjet->pclGetObjetComposante() == nullptr) {
    SignaleErreur(pclErreur, ERR_OBJET_INUTILISABLE);
    return FALSE;
  }
  if (m_bAnnule.load() || bEchecImpression()) return TRUE;
  if (PRN_pGetManagerEtatExe() == nullptr) return FALSE;
  BOOL bVerrouille;
  {
    CXPrintAutoSynchro verrou(this);
    bVerrouille = m_bDessinEnCours;
  }
  if (bVerrouille) {
    SignaleErreur(pclErreur, ERR_OBJET_VERROUILLE);
    return FALSE;
  }
  return TRUE;
}

BOOL CPrint::bImprimeObjetGraphique(int nIndice, ISignaturePDF* pclObjet, CXError* pclErreur) {
  if (!bVerifieObjetGraphique(pclObjet, pclErreur)) return FALSE;
  if (pclObjet->dGetCoordonnee3() <= 0.0 || pclObjet->dGetCoordonnee4() <= 0.0) {
    AjouteMessage(pclErreur, MSG_OBJET_SANS_TAILLE, 3);
    return FALSE;
  }
  pclObjet->SetValeur1(nIndice);
  return bImprimeObjetSignature(pclObjet);
}

BOOL CPrint::bImprimeObjetSignature(ISignaturePDF* pclObjet) {
  if (pclObjet == nullptr) return FALSE;
  return __bImprimeSignature(*pclObjet, pclCreeInfoSignature(*pclObjet));
}

IInfoChampImpression* CPrint::pclCreeInfoSignature(ISignaturePDF& clObjet) {
  IManagerEtatExe* pclManager = PRN_pGetManagerEtatExe();
  if (pclManager == nullptr) return nullptr;
  const double x1 = clObjet.dGetCoordonnee1();
  const double y1 = clObjet.dGetCoordonnee2();
  int32_t anTaille[4];
  PRN_RectTailleMillieme(anTaille, x1, y1, x1 + clObjet.dGetCoordonnee3(), y1 + clObjet.dGetCoordonnee4());
  return pclManager->pclCreeInfoSignature(anTaille);
}

BOOL CPrint::__bImprimeSignature(ISignaturePDF& clObjet, IInfoChampImpression* pclInfo) {
  if (pclInfo == nullptr) return FALSE;
  ISignaturePDF* pclObjet = &clObjet;
  const double x1 = pclObjet->dGetCoordonnee1();
  const double y1 = pclObjet->dGetCoordonnee2();
  const double x2 = x1 + pclObjet->dGetCoordonnee3();
  const double y2 = y1 + pclObjet->dGetCoordonnee4();
  RemplitInfoSignature(pclInfo, *pclObjet);
  auto* pclElement = new (std::nothrow) CPrnElement_InfoChampImpression_Signature(pclInfo);
  pclInfo->Release();
  if (pclElement == nullptr) return FALSE;
  pclElement->AddRef();
  const CRectBloc rc{y1, y2, x1, x2};
  pclElement->SetRect(&rc);
  pclElement->SetTexte(pclObjet->pszGetTexte());
  pclElement->SetPolice(nGetPoliceCourante());
  pclElement->SetCadrageVertical(nCadrageVertical(pclObjet->nGetValeur3()));
  pclElement->SetCadrageHorizontal(nCadrageHorizontal(pclObjet->nGetValeur4()));
  const BOOL bOk = __bEnregistre(CMD_BLOC, 2, [&](CCmd& cmd) {
    cmd.bAjouteParamObjet(pclElement);
    cmd.bAjouteParamObjetCompte(nullptr);
  });
  pclElement->Release();
  return bOk;
}

BOOL CPrint::bImprimeDessin(const WCHAR* pszNom, ISignaturePDF* pclDessin, CXError* pclErreur) {
  if (pclDessin == nullptr) {
    SignaleErreur(pclErreur, ERR_OBJET_INUTILISABLE);
    return FALSE;
  }
  int32_t anTaille[2] = {0, 0};
  switch (nChargeDessin(pszNom, *pclDessin, anTaille)) {
    case eChargeDessin::SANS_IMAGE: __SignaleImageNonChargee(pclErreur); return FALSE;
    case eChargeDessin::SANS_PAGE: AjouteMessage(pclErreur, MSG_PAGE_DESSIN, 2); return FALSE;
    case eChargeDessin::CHARGE: break;
  }
  if (pclDessin->dGetCoordonnee3() <= 0.0) {
    AjouteMessage(pclErreur, MSG_OBJET_SANS_TAILLE, 3);
    return FALSE;
  }
  // The drawing prints through the report manager's signature information, asked for first:
  // without it nothing could be printed, and the document opened for it would already have opened
  // the drawing's own file for writing.
  IInfoChampImpression* pclInfo = pclCreeInfoSignature(*pclDessin);
  if (pclInfo == nullptr) return FALSE;
  // The drawing's page takes the drawing's size, registered for the page as a report's formats
  // are. Its PDF goes into the file the drawing came from: the export keeps that file, lays the
  // page over the drawing's page there, and opens at the first page, as no report run will open
  // it later.
  const BOOL bModeEtatAvant = bModeEtat();
  SetModeEtat(TRUE);
  STParamPrinter stFormat;
  nSetProprieteFormatPageEntier(PROPRIETE_LARGEUR_PAGE, MulDiv(anTaille[0], 1, 100), stFormat, 0, -1);
  nSetProprieteFormatPageEntier(PROPRIETE_HAUTEUR_PAGE, MulDiv(anTaille[1], 1, 100), stFormat, 0, -1);
  // The printer settings take a page's width and length from parameter texts only: the size goes
  // to them as a report sends its own, on an upright page, or the page would keep the paper's
  // size and cut off a drawing that lies beyond it.
  nSetProprieteFormatPageEntier(PROPRIETE_ORIENTATION, ORIENTATION_PORTRAIT, stFormat, 0, -1);
  bSetParametre(u"FormatPapier = DEFINIUTILISATEUR", FALSE);
  CTString clTaille;
  clTaille.Format(u"LargeurPage = %d", MulDiv(anTaille[0], 1, 100));
  bSetParametre(clTaille.pszGetTexte(), FALSE);
  clTaille.Format(u"HauteurPage = %d", MulDiv(anTaille[1], 1, 100));
  bSetParametre(clTaille.pszGetTexte(), FALSE);
  SetGarderFichier(TRUE, pclDessin->nGetValeur2());
  if (!bChoisitDestination(DESTINATION_PDF_GENERIQUE, pszNom) || m_bAnnule.load() || !bOuvreDocument(FALSE, FALSE)) {
    // No document of the drawing's: the next document is an ordinary one. On its own the drawing
    // was a whole document, and ends as one: the outputs lose its page size.
    pclInfo->Release();
    if (!bModeEtatAvant) {
      CloseJob();
      return FALSE;
    }
    SetGarderFichier(FALSE);
    SetModeEtat(bModeEtatAvant);
    return FALSE;
  }
  if (bEchecImpression()) {
    pclInfo->Release();
    return FALSE;
  }
  // the drawing's document is open: it takes no graphic objects until it is closed
  {
    CXPrintAutoSynchro verrou(this);
    m_bDessinEnCours = TRUE;
  }
  return __bImprimeSignature(*pclDessin, pclInfo);
}
