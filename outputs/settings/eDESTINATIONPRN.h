// The destination codes of a print job: the job stores one, applies it at document start, and
// the printer settings and the report manager read it back. The codes named here are the ones
// the library itself tells apart; the rest pass through as numbers.
#pragma once

enum eDESTINATIONPRN : int {
  DESTINATION_XML = 6,              // an XML output on the printer output's settings
  DESTINATION_NON_GEREE = 9,        // a kind of destination the library leaves to the caller
  DESTINATION_PDF = 10,             // a PDF output on the printer output's settings
  DESTINATION_NOMMEE = 15,
  DESTINATION_EXPORT_PREMIERE = 10000,  // 10000 to 10007: the exports on a generic printer
  DESTINATION_XML_GENERIQUE = 10003,    // an XML output on a new generic printer output's settings
  DESTINATION_PDF_GENERIQUE = 10006,    // a PDF output on a new generic printer output's settings
  DESTINATION_EXPORT_DERNIERE = 10007,
  DESTINATION_DEFAUT = 12351,
  DESTINATION_PDF2 = 12352,         // the other two codes of the PDF output on the printer's settings
  DESTINATION_PDF3 = 12354,
};
