// The report record of the compiled definition: loading order, versions read, and the writer.
#include "foundation/buffers/CZVBuffer.h"
#include "foundation/errors/CXError.h"
#include "report/model/blocks/CBlocExe.h"
#include "outputs/styles/CParamCodeBarre.h"
#include "report/model/definition/CLecteurDefinition.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/report/CEtatExe.h"
#include "report/model/report/CRubTri.h"

namespace {

// Writes the low 16 bits of n, low byte first, and drops the rest: 0x1234 goes out as 34 12. It
// pairs with the items the loader takes with bLitU16.
void EcritU16(CZVBuffer& cl, uint32_t n) {
  const uint8_t ab[2] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
  cl.Ecrit(ab, 2);
}

// Wide texts are written with the fixed code page 1252, not with the m_nPageDeCode kept at
// loading.
void EcritTexteHote(CZVBuffer& cl, const CXYString<WCHAR>& s) { cl.EcritTexte(s.pGetBuffer(), TRUE, 1252); }

// Loader and writer both ask this function, so the sort list and the two bound flags stand in a
// record under one condition. Kind 13 carries them from version 72 on: a version 71 record of that
// kind goes straight on to item 15.
bool bAvecTris(int32_t nTypeSource, uint32_t nVersion) {
  return nTypeSource == eSOURCE_FICHIER || nTypeSource == eSOURCE_ZONEMEMOIRE || (nTypeSource == eSOURCE_13 && nVersion >= 72);
}

// The index word's second byte says whether its low byte is an index at all.
constexpr uint32_t INDEX_PRESENT = 0xFF00;

// Every barcode field's parameters, in block order then field order.
template <typename F>
void PourChaqueCodeBarre(const CTTableauPtr<CBlocExe>& tabBlocs, F f) {
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    const CBlocExe& clBloc = *tabBlocs[i];
    for (int j = 0; j < clBloc.nGetNbChamps(); ++j) {
      CChampExe* pclChamp = clBloc.pclGetChamp(j);
      CParamCodeBarre* pclParam = pclChamp->pclGetParamCodeBarre();
      // A false from f ends the whole walk, not just this block. A barcode field without
      // parameters is passed over, and as loader and writer share the walk they pair the same
      // fields in the same order.
      if (pclChamp->nGetTypeElementCode() == eCHAMP_CODEBARRE && pclParam != nullptr && !f(*pclParam)) return;
    }
  }
}

// Before the background items existed, the body block carried the background image.
void ImageFondDuCorps(CEtatExe& clEtat) {
  CBlocExe* pclCorps = clEtat.pclGetBlocParType(eBLOC_CORPS);
  if (pclCorps == nullptr) return;
  clEtat.sImageFond = pclCorps->sGetTexte().pszGetTexte();
  const STRectElement& r = pclCorps->rectGetContenu();
  clEtat.rectImageFond = STRectDouble{r.dHaut, r.dBas, r.dGauche, r.dDroite};
}

// Adjusts an option mask by the version of its record. A version 60 mask of 0x7F becomes 0xFF,
// then 0x10FF, 0x30FF, 0x34FF and at last 0x37FF; a zero mask skips the versioned bits and ends as
// 0x300.
uint32_t nCorrigeMasque(uint32_t nMasque, uint32_t nVersion) {
  // This must come first: it compares the whole mask with 0x7F, which would no longer match once a
  // later step had added a bit.
  if (nVersion < 61 && nMasque == 0x7F) nMasque = 0xFF;
  if (nVersion < 67 && nMasque != 0) nMasque |= 0x1000;
  if (nVersion < 75 && nMasque != 0) nMasque |= 0x2000;
  if (nVersion < 86 && nMasque != 0) nMasque |= 0x400;
  return nMasque | 0x100 | 0x200;
}

}  // namespace

BOOL CEtatExe::bCharge(CZVBuffer* pclBuffer, void* /*pclComposante*/, uint32_t nPageDeCode, CXError* pclErreur) {
  return __bCharge(pclBuffer, nPageDeCode, pclErreur, 0);
}

// Reads one report record, each item straight after the last, so the order of the calls is the
// format. Blocks, barcode parameters and sub-reports are read from the same buffer in between, and
// one that took too many or too few bytes would shift all that follows. The tail from item 27 on
// may be cut short, but a broken read fails the load. After a failure the members read so far keep
// their new values.
BOOL CEtatExe::__bCharge(CZVBuffer* pclBuffer, uint32_t nPageDeCode, CXError* pclErreur, int nProfondeur) {
  if (pclBuffer == nullptr) return FALSE;
  auto fnEchec = [&](uint32_t nId) {
    if (pclErreur != nullptr) pclErreur->SetErreur(&gstModuleDef, nId);
    return FALSE;
  };
  // Decoding comes before the size test and the reader, which both need the decoded bytes. An
  // empty buffer then gives FALSE without setting an error, as a null one does.
  if (pclBuffer->bDecodeEnAttente() && !pclBuffer->bDecodeOuStocke()) return fnEchec(ERR_DEFINITION_INVALIDE);
  if (pclBuffer->nGetTaille() == 0) return FALSE;
  m_nPageDeCode = static_cast<int>(nPageDeCode);
  CLecteurDefinition cl(*pclBuffer);

  uint16_t nVersionLue = 0;
  if (!cl.bLitU16(nVersionLue)) return fnEchec(ERR_DEFINITION_INVALIDE);
  if (nVersionLue < VERSION_DEFINITION_MIN) return fnEchec(ERR_VERSION_ANCIENNE);
  if (nVersionLue > VERSION_DEFINITION_MAX) return fnEchec(bSansVM ? ERR_VERSION_RECENTE_SANS_VM : ERR_VERSION_RECENTE);
  nVersion = nVersionLue;
  const uint32_t v = nVersionLue;

  // items 2 to 13
  uint32_t nIdBas = 0, nIdHaut = 0, nType = 0, nSource = 0;
  // The && chain stops at the first failed read. Its result is dropped, and bValide tells
  // afterwards whether the reads went through, before the temporaries are put to use.
  cl.bLitTexte(m_sNom) && cl.bLitU32(nIdBas) && cl.bLitU32(nIdHaut) && cl.bLitTexte(sTexteA) && cl.bLitU32(nType) &&
      cl.bLitU32(nSource) && cl.bLitU32(nMotEtat1) && cl.bLitU32(nModeEtirement) && cl.bLitBool(bTaillePageFixe) &&
      cl.bLitBool(bLignesSelectionnees) && cl.bLitTexteCp(sTexteB, nPageDeCode) && cl.bLitTexteCp(sTexteC, nPageDeCode) &&
      cl.bLitTexte(sGroupes);
  if (!cl.bValide()) return fnEchec(ERR_DEFINITION_INVALIDE);
  // The high half is widened before the shift, as shifting 32 bits by 32 is undefined: halves 1
  // (low) and 2 (high) give 0x200000001.
  m_nIdCode = uint64_t{nIdHaut} << 32 | nIdBas;
  nTypeEtat = static_cast<int32_t>(nType);
  nTypeSource = static_cast<int32_t>(nSource);

  // item 14: the source items of the kind
  if (nTypeSource == eSOURCE_ODBC) {
    // The record holds no count here: the size of tabConnexionODBC fixes how many texts are read
    // and written.
    for (CTString& s : tabConnexionODBC) cl.bLitTexte(s);
  } else {
    cl.bLitTexteXY(sNomSource) && cl.bLitTexte(sSourceB) && cl.bLitU32(nMotSource) && cl.bLitTexte(sRubriqueParcours);
    // From version 59 these two items stand here; version 58 keeps them after bufDonnees, where a
    // later branch reads them.
    if (nTypeSource == eSOURCE_FICHIERTEXTE && v >= 59) cl.bLitTexte(sFichierTexte) && cl.bLitU32(nOptionFichierTexte);
    if (bAvecTris(nTypeSource, v)) {
      // Without this a second load of the same object would append to the old sort keys.
      __LibereTris();
      uint32_t nTris = 0;
      if (cl.bLitCompte(nTris, 13)) {
        for (uint32_t i = 0; i < nTris && cl.bValide(); ++i) {
          auto* pclTri = new CRubTri();
          // Added before it is filled, so a failed read leaves it in the array and no path here
          // has to free it.
          tabTris.Ajoute(pclTri);
          cl.bLitTexteXYCp(pclTri->m_sNom) && cl.bLitU32(pclTri->m_nCroissant) && cl.bLitTexteXYCp(pclTri->m_sNomLie) &&
              cl.bLitOctets(pclTri->m_bufCode);
        }
      }
      cl.bLitBool(bBorneDebut) && cl.bLitBool(bBorneFin);
    }
  }

  // items 15 to 23
  uint32_t nEtiquettes = 0, nExemplaires = 0;
  uint16_t nMot5 = 0;
  cl.bLitU32(nMotEtat2) && cl.bLitU32(nFormatPapier) && cl.bLitDouble(dHauteurPage) && cl.bLitDouble(dLargeurPage) &&
      cl.bLitDouble(dMargeGauche) && cl.bLitDouble(dMargeDroite) && cl.bLitDouble(dMargeHaut) && cl.bLitDouble(dMargeBas) &&
      cl.bLitDouble(dEcartHorizontalEtiquettes) && cl.bLitDouble(dEcartVerticalEtiquettes) &&
      cl.bLitDouble(dMargeInterneVerticale) && cl.bLitDouble(dMargeInterneHorizontale) && cl.bLitU32(nEtiquettes) &&
      cl.bLitU32(nExemplaires) && cl.bLitBool(bPortrait) && cl.bLitU16(nMot5) && cl.bLitBool(bOption26) &&
      cl.bLitU32(nMotEtat6);
  if (!cl.bValide()) return fnEchec(ERR_DEFINITION_INVALIDE);
  nNbEtiquettesEnLargeur = static_cast<int32_t>(nEtiquettes);
  nNbExemplairesEtiquette = static_cast<int32_t>(nExemplaires);
  nMotEtat5 = nMot5;

  // item 24: the blocks, which make the break records anew
  __LibereBlocs();
  __LibereRuptures();
  uint32_t nBlocs = 0;
  if (!cl.bLitCompte(nBlocs, 64)) return fnEchec(ERR_DEFINITION_INVALIDE);
  tabBlocs.Reserve(static_cast<int>(nBlocs));
  for (uint32_t i = 0; i < nBlocs; ++i) {
    auto* pclBloc = new CBlocExe(this);
    if (!pclBloc->bLitDescription(pclBuffer, nPageDeCode)) {
      // The block is not in tabBlocs yet, so it has to be released here; those added before it
      // stay.
      pclBloc->Release();
      return fnEchec(ERR_DEFINITION_INVALIDE);
    }
    tabBlocs.Ajoute(pclBloc);
  }

  // items 25 and 26
  if (!cl.bLitOctets(bufDonnees)) return fnEchec(ERR_DEFINITION_INVALIDE);
  if (v == 58 && nTypeSource == eSOURCE_FICHIERTEXTE && cl.bReste()) {
    if (!(cl.bLitTexte(sFichierTexte) && cl.bLitU32(nOptionFichierTexte))) return fnEchec(ERR_DEFINITION_INVALIDE);
  }

  // items 27 to 30, each while data remain
  bool bSuite = cl.bReste() && cl.bLitBool(bContexteRQPropre);
  if (!(bSuite && cl.bReste() && cl.bLitBool(bAnnuleSansDonnees))) {
    // When the record ends before this flag, it is derived: true if sTexteB holds text. bSuite
    // then goes false so that the later items are not tried.
    bAnnuleSansDonnees = !sTexteB.bEstVide();
    bSuite = false;
  }
  if (bSuite && nTypeSource == eSOURCE_ODBC) bSuite = cl.bReste() && cl.bLitTexte(sFournisseurODBC);
  bSuite = bSuite && cl.bReste() && cl.bLitU32(nMotEtat7);
  if (!cl.bValide()) return fnEchec(ERR_DEFINITION_INVALIDE);

  // a record that ends here keeps every later item at its default, the background too
  const bool bApresMot7 = bSuite && cl.bReste();
  bool bImageFondLue = false;
  if (bApresMot7) {
    // items 31 to 43, each while data remain; the rest only when all of them stood there
    bool bTout = cl.bLitBool(bParametreSupplementaire) && cl.bReste() && cl.bLitBool(bReserveBasFixe) && cl.bReste() &&
                 cl.bLitU32(nMotEtat9) && cl.bReste() && cl.bLitU32(nMasqueOptions);
    // Runs even if the chain stopped before the mask, so a mask that was not read gets its bits as
    // well.
    nMasqueOptions = nCorrigeMasque(nMasqueOptions, v);
    // The record gives no count of barcode fields; the blocks loaded above supply it, which is why
    // they have to come first. Two such fields take 48 bytes, 24 each.
    bTout = bTout && cl.bReste() && __bLitParamCodeBarre(*pclBuffer);
    bTout = bTout && cl.bReste() && cl.bLitI32(nOptionDebutDocument) && cl.bReste() && cl.bLitU32(nDrapeauxMiseEnPage) &&
            cl.bReste() && cl.bLitTexte(sRepertoireCompilation) && cl.bReste() && cl.bLitU32(nResolutionPolices);
    if (bTout) AppliqueResolutionPolices(nResolutionPolices);
    bTout = bTout && cl.bReste() && cl.bLitI32(nValeur80) && cl.bReste() && cl.bLitU32(nMotEtat10) && cl.bReste() &&
            cl.bLitU32(nMotEtat11);
    if (bTout && v >= 62) bTout = cl.bReste() && cl.bLitU32(nMotEtat12);
    // Tells a short record from a broken one: bTout false with a valid reader only means that the
    // data ended early.
    if (!cl.bValide()) return fnEchec(ERR_DEFINITION_INVALIDE);

    // a shorter writer may also end the record after item 43
    if (bTout && (v < 65 || cl.bReste())) {
      uint32_t nDebutSection = 0, nSection = 0;
      if (v >= 65) {
        // The start is noted before the size word is read, and bFinSection gets both at the end.
        // Below version 65 there is no size word and both stay 0.
        nDebutSection = cl.nGetPosition();
        uint32_t nColonnes = 1, nReserve = 0;
        cl.bLitU32(nSection) && cl.bLitU32(nColonnes) && cl.bLitU32(nReserve);
        nNbColonnes = static_cast<int32_t>(nColonnes);
      }
      bImageFondLue = true;
      if (v >= 70) {
        cl.bLitTexteXYCp(sImageFond) && cl.bLitRect(rectImageFond);
      } else {
        ImageFondDuCorps(*this);
      }
      if (v >= 74) {
        cl.bLitBool(bImprimeImageFond);
      } else {
        bImprimeImageFond = !bTaillePageFixe;
      }
      if (v >= 77) cl.bLitBool(bPlusieursPagesEnLargeur);
      uint32_t nPages = 1;
      if (v >= 78 && cl.bLitU32(nPages)) nNbPagesEnLargeur = static_cast<int32_t>(nPages);
      if (v >= 79) cl.bLitBool(bOptionSourceTable);
      if (v >= 84) {
        uint32_t nFin = 0;
        // Version 84 has one word in this block and version 85 two, so for version 84 the second
        // is cleared rather than read.
        if (cl.bDebutBloc(nFin) && cl.bLitU32(nMotEtat13)) {
          if (v >= 85) {
            cl.bLitU32(nMotEtat14);
          } else {
            nMotEtat14 = 0;
          }
          cl.bFinBloc(nFin);
        }
      }
      if (!cl.bValide()) return fnEchec(ERR_DEFINITION_INVALIDE);
      if (v >= 69) {
        uint32_t nFin = 0, nSousEtats = 0;
        if (!(cl.bDebutBloc(nFin) && cl.bLitCompte(nSousEtats, 8))) return fnEchec(ERR_DEFINITION_INVALIDE);
        for (uint32_t i = 0; i < nSousEtats; ++i) {
          uint32_t nFinEntree = 0;
          if (!cl.bDebutBloc(nFinEntree)) return fnEchec(ERR_DEFINITION_INVALIDE);
          // Tested before the child is created, so nesting stops at a set depth instead of running
          // through the stack. The outer report is depth 0 and the deepest one accepted is
          // PROFONDEUR_SOUS_ETATS_MAX - 1.
          if (nProfondeur + 1 >= PROFONDEUR_SOUS_ETATS_MAX) return fnEchec(ERR_DEFINITION_INVALIDE);
          auto* pclSousEtat = new CEtatExe();
          pclSousEtat->bSansVM = bSansVM;
          // The child is a complete record with its own version word, so its version is checked
          // and its items adjusted apart from the parent's.
          const BOOL bLu = pclSousEtat->__bCharge(pclBuffer, nPageDeCode, pclErreur, nProfondeur + 1);
          if (!bLu || !cl.bFinBloc(nFinEntree)) {
            pclSousEtat->Release();
            // An error set by a failed child must not be overwritten; only a child that loaded but
            // missed the end of its entry gets one here.
            return bLu ? fnEchec(ERR_DEFINITION_INVALIDE) : FALSE;
          }
          if (nTypeEtat == eETAT_COMPOSITE && pclSousEtat->nTypeEtat == eETAT_COMPOSITE) {
            // the composite printer prints reports, not composites of them
            if (pclErreur != nullptr)
              pclErreur->SetErreur(&gstModuleDef, ERR_COMPOSITE_IMBRIQUE, pclSousEtat->sGetNom().pszGetTexte());
            pclSousEtat->Release();
            return FALSE;
          }
          AjouteSousEtat(pclSousEtat);
          // attached, it holds its own reference; not attached, it goes
          pclSousEtat->Release();
        }
        if (!cl.bFinBloc(nFin)) return fnEchec(ERR_DEFINITION_INVALIDE);
      }
      if (!cl.bFinSection(nDebutSection, nSection)) return fnEchec(ERR_DEFINITION_INVALIDE);
    }
  }
  // an old record that ends among the tail items still has its background where its version
  // keeps it
  if (bApresMot7 && v < 65 && !bImageFondLue) {
    ImageFondDuCorps(*this);
    bImprimeImageFond = !bTaillePageFixe;
  }
  nVersion = VERSION_DEFINITION;
  return TRUE;
}

// Mirrors the loader item by item but writes just the current layout, with no version branches and
// no shortened tail; a new item needs the same place in both. A FALSE from a block or sub-report
// leaves the buffer half written, with its open blocks unclosed.
BOOL CEtatExe::bEcrit(CZVBuffer* pclBuffer) {
  if (pclBuffer == nullptr) return FALSE;
  CZVBuffer& cl = *pclBuffer;
  EcritU16(cl, VERSION_DEFINITION);
  cl.EcritChaine(m_sNom);
  cl.EcritU32(static_cast<uint32_t>(m_nIdCode));
  cl.EcritU32(static_cast<uint32_t>(m_nIdCode >> 32));
  cl.EcritChaine(sTexteA);
  cl.EcritU32(static_cast<uint32_t>(nTypeEtat));
  cl.EcritU32(static_cast<uint32_t>(nTypeSource));
  cl.EcritU32(nMotEtat1);
  cl.EcritU32(nModeEtirement);
  cl.EcritU32(bTaillePageFixe);
  cl.EcritU32(bLignesSelectionnees);
  cl.EcritChaine(sTexteB);
  cl.EcritChaine(sTexteC);
  cl.EcritChaine(sGroupes);
  if (nTypeSource == eSOURCE_ODBC) {
    for (const CTString& s : tabConnexionODBC) cl.EcritChaine(s);
  } else {
    EcritTexteHote(cl, sNomSource);
    cl.EcritChaine(sSourceB);
    cl.EcritU32(nMotSource);
    cl.EcritChaine(sRubriqueParcours);
    if (nTypeSource == eSOURCE_FICHIERTEXTE) {
      cl.EcritChaine(sFichierTexte);
      cl.EcritU32(nOptionFichierTexte);
    }
    if (bAvecTris(nTypeSource, VERSION_DEFINITION)) {
      cl.EcritU32(static_cast<uint32_t>(tabTris.nGetNombre()));
      for (int i = 0; i < tabTris.nGetNombre(); ++i) {
        const CRubTri& tri = *tabTris[i];
        EcritTexteHote(cl, tri.m_sNom);
        cl.EcritU32(tri.m_nCroissant);
        EcritTexteHote(cl, tri.m_sNomLie);
        cl.EcritBuffer(tri.m_bufCode);
      }
      cl.EcritU32(bBorneDebut);
      cl.EcritU32(bBorneFin);
    }
  }
  cl.EcritU32(nMotEtat2);
  cl.EcritU32(nFormatPapier);
  // The list keeps the loader's order, height before width and left before right, top and bottom;
  // swapping two would load without an error but into the wrong members.
  for (double d : {dHauteurPage, dLargeurPage, dMargeGauche, dMargeDroite, dMargeHaut, dMargeBas, dEcartHorizontalEtiquettes,
                   dEcartVerticalEtiquettes, dMargeInterneVerticale, dMargeInterneHorizontale}) {
    cl.EcritDouble(d);
  }
  cl.EcritU32(static_cast<uint32_t>(nNbEtiquettesEnLargeur));
  cl.EcritU32(static_cast<uint32_t>(nNbExemplairesEtiquette));
  cl.EcritU32(bPortrait);
  EcritU16(cl, nMotEtat5);
  cl.EcritU32(bOption26);
  cl.EcritU32(nMotEtat6);
  cl.EcritU32(static_cast<uint32_t>(tabBlocs.nGetNombre()));
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i) {
    if (!tabBlocs[i]->bEcritDescription(pclBuffer)) return FALSE;
  }
  cl.EcritBuffer(bufDonnees);
  cl.EcritU32(bContexteRQPropre);
  cl.EcritU32(bAnnuleSansDonnees);
  if (nTypeSource == eSOURCE_ODBC) cl.EcritChaine(sFournisseurODBC);
  cl.EcritU32(nMotEtat7);
  cl.EcritU32(bParametreSupplementaire);
  cl.EcritU32(bReserveBasFixe);
  cl.EcritU32(nMotEtat9);
  cl.EcritU32(nMasqueOptions);
  __EcritParamCodeBarre(cl);
  cl.EcritU32(static_cast<uint32_t>(nOptionDebutDocument));
  cl.EcritU32(nDrapeauxMiseEnPage);
  cl.EcritChaine(sRepertoireCompilation);
  cl.EcritU32(nResolutionPolices);
  cl.EcritU32(static_cast<uint32_t>(nValeur80));
  cl.EcritU32(nMotEtat10);
  cl.EcritU32(nMotEtat11);
  cl.EcritU32(nMotEtat12);
  // Opens the section that the loader checks with bFinSection. Blocks nest, so the inner ones are
  // closed first: the two words, each sub-report, their list, and this section last.
  const uint32_t nDebutSection = cl.nDebutEcritureBloc();
  cl.EcritU32(static_cast<uint32_t>(nNbColonnes));
  cl.EcritU32(0);
  EcritTexteHote(cl, sImageFond);
  rectImageFond.Ecrit(cl);
  cl.EcritU32(bImprimeImageFond);
  cl.EcritU32(bPlusieursPagesEnLargeur);
  cl.EcritU32(static_cast<uint32_t>(nNbPagesEnLargeur));
  cl.EcritU32(bOptionSourceTable);
  const uint32_t nDebutMots = cl.nDebutEcritureBloc();
  cl.EcritU32(nMotEtat13);
  cl.EcritU32(nMotEtat14);
  cl.nFinEcritureBloc(nDebutMots);
  const uint32_t nDebutSousEtats = cl.nDebutEcritureBloc();
  cl.EcritU32(static_cast<uint32_t>(tabSousEtats.nGetNombre()));
  for (int i = 0; i < tabSousEtats.nGetNombre(); ++i) {
    const uint32_t nDebut = cl.nDebutEcritureBloc();
    if (!tabSousEtats[i]->bEcrit(pclBuffer)) return FALSE;
    cl.nFinEcritureBloc(nDebut);
  }
  cl.nFinEcritureBloc(nDebutSousEtats);
  cl.nFinEcritureBloc(nDebutSection);
  return TRUE;
}

bool CEtatExe::__bLitParamCodeBarre(CZVBuffer& clBuffer) {
  CLecteurDefinition cl(clBuffer);
  PourChaqueCodeBarre(tabBlocs, [&cl](CParamCodeBarre& clParam) {
    uint16_t nOption2 = 0, nOption3 = 0;
    double dValeur1 = 0.0;
    uint32_t nIndex = 0, nOption5 = 0, nReserve = 0;
    // All six values are read before one is set, so a cut record leaves this field's parameters as
    // they were.
    if (!(cl.bLitU16(nOption2) && cl.bLitU16(nOption3) && cl.bLitDouble(dValeur1) && cl.bLitU32(nIndex) &&
          cl.bLitU32(nOption5) && cl.bLitU32(nReserve)))
      return false;
    clParam.vSetOption2(nOption2);
    clParam.vSetOption3(nOption3);
    clParam.vSetValeur1(dValeur1);
    // 0xFF05 sets index 5 and 0xFF00 sets index 0; a second byte of zero leaves the index the
    // field already has.
    if ((nIndex & INDEX_PRESENT) != 0) clParam.vSetIndex(nIndex & 0xFF);
    clParam.vSetOption5(nOption5);
    return true;
  });
  return cl.bValide();
}

void CEtatExe::__EcritParamCodeBarre(CZVBuffer& cl) {
  PourChaqueCodeBarre(tabBlocs, [&cl](CParamCodeBarre& clParam) {
    EcritU16(cl, clParam.nGetOption2());
    EcritU16(cl, clParam.nGetOption3());
    cl.EcritDouble(clParam.dGetValeur1());
    // an index a byte cannot hold (none is 0xFFFFFFFF) is left to the field's own record
    const uint32_t nIndex = clParam.nGetIndex();
    cl.EcritU32(nIndex <= 0xFF ? nIndex | INDEX_PRESENT : 0);
    cl.EcritU32(clParam.nGetOption5());
    cl.EcritU32(0);
    return true;
  });
}

// Writes the report into a temporary buffer, encodes it and passes the result on. On failure
// clSortie is left as it was.
BOOL CEtatExe::bSauveDansBuffer(CSimpleBuffer& clSortie) {
  auto* pclBuffer = new CZVBuffer(1, 0, 64);
  pclBuffer->AddRef();
  BOOL bOk = bEcrit(pclBuffer);
  // A buffer with a decode pending is in encoded form already and is not encoded twice; __bCharge
  // undoes the encoding.
  if (bOk && !pclBuffer->bDecodeEnAttente()) bOk = pclBuffer->bEncode();
  if (bOk) {
    pclBuffer->Seek(0, 0);
    clSortie.SetContenu(pclBuffer->pGetDonnees(), pclBuffer->nGetTaille());
  }
  pclBuffer->Release();
  return bOk;
}
