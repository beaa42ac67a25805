// The page format of a PDF document as the export pushes it: paper size, orientation and margins,
// kept from one STFormatPageHote record to the next (a record changes only what it gives).
#pragma once
#include "platform/vm/api/STFormatPageHote.h"

namespace klvm {

class CFormatPagePdf {
 public:
  // A4 portrait without margins until a record says otherwise.
  CFormatPagePdf() = default;

  // Takes what the record gives; false (and nothing changed) for a record of another size or an
  // older version.
  bool bApplique(const STFormatPageHote& stFormat);

  // The page as it is drawn, in millimetres: a landscape page is wider than it is high.
  double dLargeurMm() const;
  double dHauteurMm() const;
  bool bPaysage() const { return m_bPaysage; }
  double dMargeHautMm() const { return m_dMarges[0]; }
  double dMargeBasMm() const { return m_dMarges[1]; }
  double dMargeGaucheMm() const { return m_dMarges[2]; }
  double dMargeDroiteMm() const { return m_dMarges[3]; }

  // Width and height in millimetres of a paper code (DMPAPER numbering); false when unknown.
  static bool bTaillePapier(int nCode, double& dLargeurMm, double& dHauteurMm);

 private:
  double m_dLargeurPapier = 210.0;
  double m_dHauteurPapier = 297.0;
  bool m_bPaysage = false;
  double m_dMarges[4] = {0.0, 0.0, 0.0, 0.0};  // top, bottom, left, right
};

// Page units of the PDF export are thousandths of a millimetre.
constexpr double MM_PAR_UNITE_PDF = 0.001;
constexpr double POINTS_PAR_MM = 72.0 / 25.4;

}  // namespace klvm
