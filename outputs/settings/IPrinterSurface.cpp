/*
 * Turns a Windows paper code into a paper-table row and applies it immediately.
 */
#include "outputs/settings/IPrinterSurface.h"

#include "outputs/paper/PAPIER.h"

void IPrinterSurface::vSetPapierWindows(int nCodeWindows) {
  const int nFormat = PAPIER_nDepuisCodeWindows(nCodeWindows);
  if (nFormat < 0) return;
  SetPapier(nFormat);
  bAppliquePapier(-1, 0, 1);
}
