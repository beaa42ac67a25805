// The rectangle of a printable element: millimetres in the order top, bottom, left, right,
// never normalised.
#pragma once

struct CRectBloc {
  double dHaut = 0.0;
  double dBas = 0.0;
  double dGauche = 0.0;
  double dDroite = 0.0;

  double dGetHauteur() const { return dBas - dHaut; }
  double dGetLargeur() const { return dDroite - dGauche; }
};
static_assert(sizeof(CRectBloc) == 32);
