// What the text parsers and the formatted-text utilities ask of an output. The output answers
// under its own operations of the same names; the job operations are those of the print job the
// output belongs to.
#pragma once
#include "platform/win/WinTypes.h"
#include "outputs/justification/IParseur.h"

class ISortieParseur {
 public:
  virtual int nGetMargeGauche() = 0;                  // device units
  virtual int nGetMargeHaut() = 0;
  virtual int nMmVersUnite(int nAxe, double dMm) = 0;  // axis 1 x, 0 y
  // Extent of a text in millimetres: its width when bLargeur is set, else its height.
  virtual double dMesureTexteUtile(LPCWSTR pszTexte, BOOL bLargeur, int nPolice) = 0;
  virtual void vSetModeSurface(int nMode) = 0;
  virtual void vActiveModeHtml() = 0;
  virtual void vDesactiveModeHtml() = 0;
  virtual int nGetTypeSortie() = 0;  // 1 printer, 2 ..., 9 PDF
  // Drawing of the parts of a parser element in a device rectangle.
  virtual void vDessineElementTexte(IElementParseurTexte* pTexte, const RECT* pRect, int nPasses) = 0;
  virtual void vDessineImageContenu(void* pImage, const RECT* pRect, const RECT* pClip) = 0;
  virtual void vDessineCadreStyle(void* pCadre, const RECT* pRect) = 0;
  virtual void vDessineFondStyle(void* pFond, const RECT* pRect) = 0;
  // The job's lock and its number of passes.
  virtual void DebutSynchroJob() = 0;
  virtual void FinSynchroJob() = 0;
  virtual int nGetNbPassesJob() = 0;
  // Describes one of the output's fonts for the elements of a parser, as a LOGFONTW at a resolution
  // in dots per inch. Outputs that cannot tell leave both as they are.
  virtual void vGetLogFont(int nPolice, LOGFONTW* plf, int* pnResolution) {
    (void)nPolice;
    (void)plf;
    (void)pnResolution;
  }

 protected:
  ~ISortieParseur() = default;
};
