// A field whose content is an RTF text: its value is the RTF itself, or the name of an RTF file
// whose bytes become the text. The text lives in the field's RTF content, which also keeps the
// rendering the print interface prepared and the host's rich-text object.
#pragma once
#include "report/model/fields/CChampAvecLiaison.h"
#include "report/model/rtf/CContenuRTF.h"

class CChampRTF : public CChampAvecLiaison {
 public:
  CChampRTF(CEtatExe* pclEtat, CBlocExe* pclBloc);

  CContenuRTF& clGetContenuRTF() { return m_clContenuRTF; }
  CXYString<char> sGetContenu() override { return m_clContenuRTF.GetTexte(); }
  void SetContenu(const CXYString<char>& sContenu) override { m_clContenuRTF.SetTexte(sContenu); }

  BOOL bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) override;
  BOOL LitPartieClasse(CZVBuffer* pclBuffer, uint32_t nSousVersion) override;
  // A text naming an RTF file gives the file's bytes; any other value is the RTF itself.
  BOOL bSetPropValeur(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetPropValeur(CAny* pclValeur, CXError* pclErreur) override;
  // the caption cannot be read or written
  BOOL bGetPropLibelle(CAny*, CXError* pclErreur) override { return bRefuseLibelle(pclErreur); }
  BOOL bSetPropLibelle(CAny*, CXError* pclErreur) override { return bRefuseLibelle(pclErreur); }
  IObjetPasserelle* pclGetObjetRTF() override { return m_clContenuRTF.pclGetObjetRTF(); }
  // The value becomes the RTF text again.
  void ReinitialisePourImpression() override;
  const WCHAR* pszGetTexteCourant() override { return u""; }
  BOOL SetValeur(const CAny& clValeur, uint32_t nDrapeaux) override;
  double dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur) override;
  void RemplitPrnChamp(CPrnChamp* pclPrn) override;
  // Scales the font sizes inside the RTF text.
  void ReduitPolice(BOOL bSiPlusPetit, double a, double b) override;

  // What the RTF and text fields share. The bytes of the RTF file a text value names (at most
  // 260 characters, an existing file that begins like RTF); false when it names none.
  static bool bLitFichierRTF(const CXYStringW& sNom, CXYString<char>& sOctets);
  // The height an RTF text needs at that width: measured as RTF when it begins like RTF (the
  // rendering made goes to the content), else as the field's plain text in the code page of its
  // character set.
  static double dMesureRTF(CChampExe& clChamp, CContenuRTF& clContenu, const CXYString<char>& sTexte,
                           IImpression* pclImpression, double dLargeur, bool bAvecOption, uint32_t bOption);
  // The printed field shows the RTF text, with the content's rendering.
  static void DonneRTF(CPrnChamp* pclPrn, CContenuRTF& clContenu, const CXYString<char>& sTexte);

 private:
  CContenuRTF m_clContenuRTF;
};
