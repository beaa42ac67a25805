// A field whose value is shown as HTML: the value, or the text of the HTML file it names, in
// UTF-8, with the folder its relative links start from.
#pragma once
#include "report/model/fields/CChampAvecLiaison.h"

class CContenuHTML;

class CChampHTML : public CChampAvecLiaison {
 public:
  using CChampAvecLiaison::CChampAvecLiaison;

  // The HTML of a value in UTF-8. psBase (may be null) receives the folder relative links start
  // from: the file's name when the value names an HTML file, else the local data folder with a
  // separator. A NULL or empty value gives no HTML and leaves the base as it is. 8-bit texts
  // that are not a file name are taken in the given code page.
  static void HTMLDeValeur(CXYString<char>& sHTML, const CAny& clValeur, CXYStringW* psBase, uint32_t nCodePage);
  // The HTML of the field's current value, 8-bit texts in the host's code page.
  void HTMLDuChamp(CXYString<char>& sHTML, CXYStringW& sBase);

  double dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur) override;
  void RemplitPrnChamp(CPrnChamp* pclPrn) override;
  // The loaded text becomes the definition value and the current value, whatever the version.
  BOOL bLitDescription(CZVBuffer* pclBuffer, uint32_t nPageDeCode) override;

  // What the HTML and text fields share: the height of that HTML at the width, and the printed
  // field showing it.
  static double dMesureHTML(IImpression* pclImpression, const CXYString<char>& sHTML, const CXYStringW& sBase, double dLargeur);
  static void DonneHTML(CPrnChamp* pclPrn, const CXYString<char>& sHTML, const CXYStringW& sBase);
};
