/*
 * Draws the pages of one PDF over those of another through qpdf's C interface. bPoseSur takes the
 * new pages in order; __bPosePage turns one into a form, names it in the kept page's resources,
 * draws it after the page's own content and brings the annotations over with the same matrix. A
 * handle is good only in its own document, so the objects of an overlaid page cross through
 * __ohCopie and its content as plain bytes. A failure part way leaves m_pGarde partly changed.
 */
#include "platform/vm/lib/page/CFusionPdf.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/vm/lib/pdf/DocumentPdf.h"

namespace klvm {
namespace {

qpdf_oh ohTableau(qpdf_data p, const double* ad, int n) {
  const qpdf_oh oh = qpdf_oh_new_array(p);
  for (int i = 0; i < n; ++i) qpdf_oh_append_item(p, oh, qpdf_oh_new_real_from_double(p, ad[i], 5));
  return oh;
}

qpdf_oh ohFlux(qpdf_data p, const std::string& s) {
  const qpdf_oh oh = qpdf_oh_new_stream(p);
  qpdf_oh_replace_stream_data(p, oh, reinterpret_cast<const unsigned char*>(s.data()), s.size(), qpdf_oh_new_null(p),
                              qpdf_oh_new_null(p));
  return oh;
}

// A new dictionary holding the entries of another (or none), so that a page changes its own
// and not one it shares.
qpdf_oh ohCopieDictionnaire(qpdf_data p, qpdf_oh oh) {
  const qpdf_oh ohCopie = qpdf_oh_new_dictionary(p);
  // The copy is shallow: its values are still the source's objects, so a nested dictionary has to
  // be copied in turn before it is changed.
  if (!qpdf_oh_is_dictionary(p, oh)) return ohCopie;
  // The keys are gathered first because a qpdf_data runs one key iteration at a time.
  std::vector<std::string> aCles;
  qpdf_oh_begin_dict_key_iter(p, oh);
  while (qpdf_oh_dict_more_keys(p)) aCles.emplace_back(qpdf_oh_dict_next_key(p));
  for (const std::string& s : aCles) qpdf_oh_replace_key(p, ohCopie, s.c_str(), qpdf_oh_get_key(p, oh, s.c_str()));
  return ohCopie;
}

qpdf_oh ohHeritePage(qpdf_data p, qpdf_oh oh, const char* pszCle) {
  // The nearest value wins, as page tree inheritance asks; the bound of 64 levels ends the climb
  // when /Parent links form a loop.
  for (int n = 0; n < 64 && qpdf_oh_is_dictionary(p, oh); ++n) {
    if (qpdf_oh_has_key(p, oh, pszCle)) return qpdf_oh_get_key(p, oh, pszCle);
    oh = qpdf_oh_get_key(p, oh, "/Parent");
  }
  return qpdf_oh_new_null(p);
}

// The matrix that puts a point (u, v) of the new page where it shows on the kept page: the new
// page's top left corner on the kept page's shown top left corner, turned with it.
void Matrice(const STPagePdf& stN, const STPagePdf& stG, double ad[6]) {
  const double u0 = stN.dGauche, v0 = stN.dBas, h = stN.dHaut - stN.dBas;
  const double x0 = stG.dGauche, x1 = stG.dDroite, y0 = stG.dBas, y1 = stG.dHaut;
  const double hv = stG.dHauteurAffichee();
  // Each case sends the new page's top left corner (u0, v0 + h) to the corner shown top left: (x0,
  // y0) after one quarter, (x1, y1 - hv) after two, (x0 + hv, y1) after three, (x0, y0 + hv)
  // unturned. Unturned, with origins at 0, hv = 842 and h = 100, ad[5] is 742 and (0, 100) lands
  // on (0, 842).
  switch (stG.nQuarts) {
    case 1: ad[0] = 0, ad[1] = 1, ad[2] = -1, ad[3] = 0, ad[4] = x0 + h + v0, ad[5] = y0 - u0; break;
    case 2: ad[0] = -1, ad[1] = 0, ad[2] = 0, ad[3] = -1, ad[4] = x1 + u0, ad[5] = y1 - hv + h + v0; break;
    case 3: ad[0] = 0, ad[1] = -1, ad[2] = 1, ad[3] = 0, ad[4] = x0 + hv - h - v0, ad[5] = y1 + u0; break;
    default: ad[0] = 1, ad[1] = 0, ad[2] = 0, ad[3] = 1, ad[4] = x0 - u0, ad[5] = y0 + hv - h - v0; break;
  }
}

bool bNoeudDePages(qpdf_data p, qpdf_oh oh) {
  if (!qpdf_oh_is_dictionary(p, oh)) return false;
  const qpdf_oh ohType = qpdf_oh_get_key(p, oh, "/Type");
  return qpdf_oh_is_name_and_equals(p, ohType, "/Pages") || qpdf_oh_is_name_and_equals(p, ohType, "/Page");
}

}  // namespace

bool CFusionPdf::bPoseSur(qpdf_data pGarde, qpdf_data pNouveau, int nPremiere) {
  const int nGardees = qpdf_get_num_pages(pGarde);
  const int nNouvelles = qpdf_get_num_pages(pNouveau);
  if (nPremiere < 1 || nGardees < 0 || nNouvelles < 0) return false;
  CFusionPdf cl(pGarde, pNouveau);
  for (int i = 0; i < nNouvelles; ++i) {
    // With nPremiere 3, four kept pages and three new ones, the first two go over indexes 2 and 3
    // and the third, at index 4, is appended.
    const int nGardee = nPremiere - 1 + i;
    bool bPose;
    if (nGardee < nGardees) {
      bPose = cl.__bPosePage(i, nGardee);
    } else {
      bPose = (qpdf_add_page(pGarde, pNouveau, qpdf_get_page_n(pNouveau, size_t(i)), QPDF_FALSE) & QPDF_ERRORS) == 0;
    }
    if (!bPose || !bPdfSain(pGarde, false) || !bPdfSain(pNouveau, false)) return false;
  }
  // Without new pages the loop checks nothing, so this is the one check made.
  return bPdfSain(pGarde, false);
}

qpdf_oh CFusionPdf::__ohCopie(qpdf_oh oh) {
  // qpdf copies indirect objects from one document to another, but never a node of the page
  // tree: asked for one (a damaged file can name it as resources or as a link), it answers an
  // empty handle that breaks the document holding it
  if (bNoeudDePages(m_pNouveau, oh)) return qpdf_oh_new_null(m_pGarde);
  // qpdf copies only indirect objects between documents, so a direct one, such as a resources
  // dictionary written inside its page, first becomes an object of its own document.
  if (!qpdf_oh_is_indirect(m_pNouveau, oh)) oh = qpdf_make_indirect_object(m_pNouveau, oh);
  const qpdf_oh ohCopie = qpdf_oh_copy_foreign_object(m_pGarde, m_pNouveau, oh);
  return qpdf_oh_is_initialized(m_pGarde, ohCopie) ? ohCopie : qpdf_oh_new_null(m_pGarde);
}

qpdf_oh CFusionPdf::__ohForme(qpdf_oh ohNouvelle, const STPagePdf& stNouvelle, const double adMatrice[6]) {
  unsigned char* pContenu = nullptr;
  size_t nContenu = 0;
  // qpdf joins the page's content streams into one allocated buffer that the caller must free;
  // free accepts a null pointer, so the failure path may call it too.
  if (qpdf_oh_get_page_content_data(m_pNouveau, ohNouvelle, &pContenu, &nContenu) & QPDF_ERRORS) {
    std::free(pContenu);
    return qpdf_oh_new_null(m_pGarde);
  }
  const qpdf_oh ohForme = qpdf_oh_new_stream(m_pGarde);
  qpdf_oh_replace_stream_data(m_pGarde, ohForme, pContenu, nContenu, qpdf_oh_new_null(m_pGarde),
                              qpdf_oh_new_null(m_pGarde));
  std::free(pContenu);
  const qpdf_oh ohDict = qpdf_oh_get_dict(m_pGarde, ohForme);
  qpdf_oh_replace_key(m_pGarde, ohDict, "/Type", qpdf_oh_new_name(m_pGarde, "/XObject"));
  qpdf_oh_replace_key(m_pGarde, ohDict, "/Subtype", qpdf_oh_new_name(m_pGarde, "/Form"));
  const qpdf_oh ohRessources = ohHeritePage(m_pNouveau, ohNouvelle, "/Resources");
  // A page without resources still gives a form, but resources that cannot be copied fail it,
  // since its content would name fonts and images it lacks.
  if (qpdf_oh_is_dictionary(m_pNouveau, ohRessources)) {
    const qpdf_oh ohCopie = __ohCopie(ohRessources);
    if (!qpdf_oh_is_dictionary(m_pGarde, ohCopie)) return qpdf_oh_new_null(m_pGarde);
    qpdf_oh_replace_key(m_pGarde, ohDict, "/Resources", ohCopie);
  }
  // The box stays in the new page's own coordinates: a viewer applies /Matrix to it and clips the
  // drawing there.
  const double adBoite[4] = {stNouvelle.dGauche, stNouvelle.dBas, stNouvelle.dDroite, stNouvelle.dHaut};
  qpdf_oh_replace_key(m_pGarde, ohDict, "/BBox", ohTableau(m_pGarde, adBoite, 4));
  qpdf_oh_replace_key(m_pGarde, ohDict, "/Matrix", ohTableau(m_pGarde, adMatrice, 6));
  return ohForme;
}

void CFusionPdf::__AjouteLiens(qpdf_oh ohNouvelle, qpdf_oh ohGardee, const double m[6]) {
  const qpdf_oh ohLiens = qpdf_oh_get_key(m_pNouveau, ohNouvelle, "/Annots");
  const int n = qpdf_oh_is_array(m_pNouveau, ohLiens) ? qpdf_oh_get_array_n_items(m_pNouveau, ohLiens) : 0;
  if (n == 0) return;
  // the page's own list, which another page may share
  const qpdf_oh ohAvant = qpdf_oh_get_key(m_pGarde, ohGardee, "/Annots");
  const qpdf_oh ohListe = qpdf_oh_new_array(m_pGarde);
  const int nAvant = qpdf_oh_is_array(m_pGarde, ohAvant) ? qpdf_oh_get_array_n_items(m_pGarde, ohAvant) : 0;
  for (int i = 0; i < nAvant; ++i) qpdf_oh_append_item(m_pGarde, ohListe, qpdf_oh_get_array_item(m_pGarde, ohAvant, i));
  for (int i = 0; i < n; ++i) {
    const qpdf_oh ohLien = __ohCopie(qpdf_oh_get_array_item(m_pNouveau, ohLiens, i));
    if (!qpdf_oh_is_dictionary(m_pGarde, ohLien)) continue;
    const qpdf_oh ohRect = qpdf_oh_get_key(m_pGarde, ohLien, "/Rect");
    if (qpdf_oh_is_array(m_pGarde, ohRect) && qpdf_oh_get_array_n_items(m_pGarde, ohRect) == 4) {
      double ad[4];
      for (int k = 0; k < 4; ++k) ad[k] = qpdf_oh_get_numeric_value(m_pGarde, qpdf_oh_get_array_item(m_pGarde, ohRect, k));
      double adX[4], adY[4];
      for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the x and bit 1 the y, which gives the four corners. A turn changes
        // which corner is lowest, so the extremes of all four are taken: with m = {0, 1, -1, 0,
        // 842, 0}, [10 20 30 40] becomes [802 10 822 30].
        const double u = ad[(k & 1) ? 2 : 0], v = ad[(k & 2) ? 3 : 1];
        adX[k] = m[0] * u + m[2] * v + m[4];
        adY[k] = m[1] * u + m[3] * v + m[5];
      }
      double adRect[4] = {adX[0], adY[0], adX[0], adY[0]};
      for (int k = 1; k < 4; ++k) {
        adRect[0] = std::min(adRect[0], adX[k]);
        adRect[1] = std::min(adRect[1], adY[k]);
        adRect[2] = std::max(adRect[2], adX[k]);
        adRect[3] = std::max(adRect[3], adY[k]);
      }
      qpdf_oh_replace_key(m_pGarde, ohLien, "/Rect", ohTableau(m_pGarde, adRect, 4));
    }
    qpdf_oh_replace_key(m_pGarde, ohLien, "/P", ohGardee);
    qpdf_oh_append_item(m_pGarde, ohListe, ohLien);
  }
  qpdf_oh_replace_key(m_pGarde, ohGardee, "/Annots", ohListe);
}

bool CFusionPdf::__bPosePage(int nNouvelle, int nGardee) {
  STPagePdf stN, stG;
  if (!bGetPagePdf(m_pNouveau, nNouvelle, stN) || !bGetPagePdf(m_pGarde, nGardee, stG)) return false;
  const qpdf_oh ohNouvelle = qpdf_get_page_n(m_pNouveau, size_t(nNouvelle));
  const qpdf_oh ohGardee = qpdf_get_page_n(m_pGarde, size_t(nGardee));
  double adMatrice[6];
  Matrice(stN, stG, adMatrice);
  // The form is made before the kept page is touched, so a failure here leaves that page's entries
  // as they were.
  const qpdf_oh ohForme = __ohForme(ohNouvelle, stN, adMatrice);
  if (!qpdf_oh_is_stream(m_pGarde, ohForme)) return false;

  // the kept page's resources, its own from now on, name the form
  const qpdf_oh ohRessources = ohCopieDictionnaire(m_pGarde, ohHeritePage(m_pGarde, ohGardee, "/Resources"));
  const qpdf_oh ohObjets = ohCopieDictionnaire(m_pGarde, qpdf_oh_get_key(m_pGarde, ohRessources, "/XObject"));
  std::string sNom;
  // The page may already use such a name: if /KLPage1 is taken, the form becomes /KLPage2.
  do {
    sNom = "/KLPage" + std::to_string(++m_nFormes);
  } while (qpdf_oh_has_key(m_pGarde, ohObjets, sNom.c_str()));
  qpdf_oh_replace_key(m_pGarde, ohObjets, sNom.c_str(), ohForme);
  qpdf_oh_replace_key(m_pGarde, ohRessources, "/XObject", ohObjets);
  qpdf_oh_replace_key(m_pGarde, ohGardee, "/Resources", ohRessources);

  // the page's own content streams stay as they are, between a saved and a restored state, and
  // the form is drawn after them
  const qpdf_oh ohContenus = qpdf_oh_new_array(m_pGarde);
  qpdf_oh_append_item(m_pGarde, ohContenus, ohFlux(m_pGarde, "q\n"));
  const qpdf_oh ohAvant = qpdf_oh_get_key(m_pGarde, ohGardee, "/Contents");
  // Contents arrays do not nest, so the streams are added one by one; a page with neither array
  // nor stream shows just the form.
  if (qpdf_oh_is_array(m_pGarde, ohAvant)) {
    const int n = qpdf_oh_get_array_n_items(m_pGarde, ohAvant);
    for (int i = 0; i < n; ++i) qpdf_oh_append_item(m_pGarde, ohContenus, qpdf_oh_get_array_item(m_pGarde, ohAvant, i));
  } else if (qpdf_oh_is_stream(m_pGarde, ohAvant)) {
    qpdf_oh_append_item(m_pGarde, ohContenus, ohAvant);
  }
  // The leading newline keeps Q apart from the content's last token; Q then undoes the scaling or
  // clipping that content set, which would otherwise move or cut the form.
  qpdf_oh_append_item(m_pGarde, ohContenus, ohFlux(m_pGarde, "\nQ\nq " + sNom + " Do Q\n"));
  qpdf_oh_replace_key(m_pGarde, ohGardee, "/Contents", ohContenus);
  __AjouteLiens(ohNouvelle, ohGardee, adMatrice);
  return true;
}

}  // namespace klvm
