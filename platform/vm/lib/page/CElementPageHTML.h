// One element of an export page while the export builds it: every setter writes the element
// model, every reading gives the value back. The style records stay referenced until the element
// joins a page, because the export fills them after handing them over.
#pragma once
#include "platform/vm/lib/page/STElementPage.h"
#include "platform/vm/lib/painter/CCompteHote.h"

namespace klvm {

class CElementPageHTML final : public CCompteHote<IElementPageHTML> {
 public:
  static constexpr int VERSION = 2;

  CElementPageHTML() = default;
  CElementPageHTML(const CElementPageHTML&) = delete;
  CElementPageHTML& operator=(const CElementPageHTML&) = delete;

  // The element as it stands, its styles read now.
  STElementPage stInstantane() const;
  // The same, made in place at the end of the page's elements (an element is a few hundred bytes
  // of fields and texts: moving one costs about as much as copying it); without its values (shown
  // and raw) unless asked, when the page's writer does not read them.
  void vAjouteA(CTabElementsPage& tabElements, bool bValeurs = true);
  // Whether a reference other than the caller's is held.
  bool bPartage() const { return nReferences() > 1; }
  // Makes the element, of which the caller holds the only reference, a new one again for its
  // next user: the texts keep their room (but a long one's), the objects and styles are released.
  void vRecycle();

  int nGetVersion() override { return VERSION; }
  void vSetModeHtml(BOOL b) override { m_st.bModeHtml = b; }
  // The PDF part holds the drawing word of a field that draws itself (its one word) and the
  // positions of a text's characters, which the page writer places itself.
  IElementPdf* pGetPartiePdf() override;
  int nReserve5() override { return 0; }

#define KL_CHAMP(TYPE, SET, GET, CHAMP) \
  void SET(TYPE v) override { m_st.CHAMP = v; } \
  TYPE GET() override { return m_st.CHAMP; }
#define KL_TEXTE(SET, GET, CHAMP) \
  void SET(const WCHAR* psz) override { CopieTexte(m_st.CHAMP, psz); } \
  const WCHAR* GET() override { return m_st.CHAMP.c_str(); }

  KL_CHAMP(BOOL, vSetActif, bGetActif, bActif)
  KL_CHAMP(eELEMENTPAGE, vSetType, nGetType, eType)
  KL_CHAMP(int, vSetCategorie, nGetCategorie, nCategorie)
  KL_TEXTE(vSetTexte, pszGetTexte, sTexte)
  KL_CHAMP(BOOL, vSetHauteurVariable, bGetHauteurVariable, bHauteurVariable)
  KL_CHAMP(int, vSetX, nGetX, nX)
  KL_CHAMP(int, vSetY, nGetY, nY)
  KL_CHAMP(int, vSetX2, nGetX2, nX2)
  KL_CHAMP(int, vSetY2, nGetY2, nY2)
  KL_CHAMP(int, vSetXUnite, nGetXUnite, nXUnite)
  KL_CHAMP(int, vSetYUnite, nGetYUnite, nYUnite)
  void vSetDC(uintptr_t h) override { m_st.hDC = h; }
  uintptr_t hGetDC() override { return m_st.hDC; }
  KL_CHAMP(int, vSetResolution, nGetResolution, nResolution)
  KL_CHAMP(int, vSetXContenu, nGetXContenu, nXContenu)
  KL_CHAMP(int, vSetYContenu, nGetYContenu, nYContenu)
  KL_CHAMP(int, vSetLargeurUnite, nGetLargeurUnite, nLargeurUnite)
  KL_CHAMP(int, vSetHauteurUnite, nGetHauteurUnite, nHauteurUnite)
  void vSetStyle(IStyleCSS* pclStyle) override { __Remplace(m_pclStyle, pclStyle); }
  IStyleCSS* pGetStyle() override { return m_pclStyle; }
  void vSetStyleContenu(IStyleCSS* pclStyle) override { __Remplace(m_pclStyleContenu, pclStyle); }
  IStyleCSS* pGetStyleContenu() override { return m_pclStyleContenu; }
  // The display style is read when given (the export's own style may live on its stack); the
  // reading gives the same pointer back, for as long as the export keeps it.
  void vSetStyleImage(IStyleImage* pclStyle) override;
  IStyleImage* pGetStyleImage() override { return m_pclStyleImage; }
  KL_CHAMP(int, vSetOptionTexte, nGetOptionTexte, nOptionTexte)
  KL_TEXTE(vSetValeurAffichee, pszGetValeurAffichee, sValeurAffichee)
  KL_TEXTE(vSetValeurBrute, pszGetValeurBrute, sValeurBrute)
  KL_CHAMP(int, vSetTypeValeur, nGetTypeValeur, nTypeValeur)
  KL_CHAMP(int, vSetOptionChamp1, nGetOptionChamp1, nOptionChamp1)
  KL_CHAMP(int, vSetOptionChamp2, nGetOptionChamp2, nOptionChamp2)
  KL_CHAMP(int, vSetLargeur, nGetLargeur, nLargeur)
  KL_CHAMP(int, vSetHauteur, nGetHauteur, nHauteur)
  KL_CHAMP(int, vSetLargeurContenu, nGetLargeurContenu, nLargeurContenu)
  KL_CHAMP(int, vSetHauteurContenu, nGetHauteurContenu, nHauteurContenu)
  KL_TEXTE(vSetTexteAnnexe1, pszGetTexteAnnexe1, sTexteAnnexe1)
  KL_TEXTE(vSetTexteAnnexe2, pszGetTexteAnnexe2, sTexteAnnexe2)
  KL_TEXTE(vSetTexteLien, pszGetTexteLien, sTexteLien)
  KL_CHAMP(int, vSetParamPolice, nGetParamPolice, nParamPolice)
  void vSetInfoChamp(IAddRefRelease* pclInfo) override;
  IAddRefRelease* pGetInfoChamp() override { return m_st.pInfoChamp.get(); }
  KL_TEXTE(vSetNomFichierImage, pszGetNomFichierImage, sNomFichierImage)
  KL_TEXTE(vSetContenuStyle, pszGetContenuStyle, sContenuStyle)
  void vSetValeurImage(uintptr_t n) override { m_st.nValeurImage = n; }
  // This page object keeps no picture part: pictures reach it as image files.
  IImageElementPage* pGetImageElement() override { return nullptr; }
  KL_CHAMP(int, vSetEpaisseur, nGetEpaisseur, nEpaisseur)
  KL_CHAMP(int, vSetEpaisseurBordure, nGetEpaisseurBordure, nEpaisseurBordure)
  KL_CHAMP(COLORREF, vSetCouleurBordure, nGetCouleurBordure, nCouleurBordure)
  KL_CHAMP(int32_t, vSetCouleurFond, nGetCouleurFond, nCouleurFond)
  KL_CHAMP(int, vSetStyleTrait, nGetStyleTrait, nStyleTrait)
  KL_CHAMP(int, vSetRayonX, nGetRayonX, nRayonX)
  KL_CHAMP(int, vSetRayonY, nGetRayonY, nRayonY)
  KL_CHAMP(int, vSetOptionLigne1, nGetOptionLigne1, nOptionLigne1)
  KL_CHAMP(int, vSetOptionLigne2, nGetOptionLigne2, nOptionLigne2)
  void vSetRectangleImage(const RECT& rc) override { m_st.rcImage = rc; }
  void vGetRectangleImage(RECT* prc) override {
    if (prc != nullptr) *prc = m_st.rcImage;
  }
  int nReserve102() override { return 0; }
  void vSetImage(IImageHote* pclImage) override;
  IImageHote* pGetImage() override { return m_st.pImage.get(); }
  KL_CHAMP(int, vSetLargeurAffichee, nGetLargeurAffichee, nLargeurAffichee)
  KL_CHAMP(int, vSetHauteurAffichee, nGetHauteurAffichee, nHauteurAffichee)

#undef KL_CHAMP
#undef KL_TEXTE

 private:
  ~CElementPageHTML() override;
  // The text (null is empty) into the room the element's text kept: a recycled element's texts
  // are empty, and appended to they take the characters without the work of a replacement.
  static void CopieTexte(std::u16string& s, const WCHAR* psz) {
    const size_t n = psz != nullptr ? std::char_traits<char16_t>::length(psz) : 0;
    if (!s.empty()) {
      s.assign(psz != nullptr ? psz : u"", n);  // which may be part of the text itself
    } else if (n != 0) {
      s.append(psz, n);
    }
  }
  void __LitStyles(STElementPage& st) const;
  static void __Remplace(IStyleCSS*& pclGarde, IStyleCSS* pclNouveau);

  STElementPage m_st;
  IStyleCSS* m_pclStyle = nullptr;
  IStyleCSS* m_pclStyleContenu = nullptr;
  IStyleImage* m_pclStyleImage = nullptr;
};

}  // namespace klvm
