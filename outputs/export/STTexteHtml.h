// The text element record that each text operation of the exports fills before the element is
// built from it.
#pragma once
#include <cstdint>

#include "platform/win/WinGdi.h"

class IInfoChampImpression;

struct STTexteHtml {
  // Alignment bits: 1 centred, 2 right; 8 vertically centred, 16 bottom; 4 the plain top value.
  enum : uint32_t { CENTRE = 1, DROITE = 2, HAUT = 4, MILIEU = 8, BAS = 16 };
  // Drawing bits a field answers: it draws into the element (4), it becomes a picture (0x20).
  enum : uint32_t { DESSIN_ELEMENT = 4, DESSIN_IMAGE = 0x20 };

  void Init() { *this = STTexteHtml{}; }

  const WCHAR* pszTexte = nullptr;
  double dGauche = 0.0, dHaut = 0.0, dDroite = 0.0, dBas = 0.0;
  uint32_t dwAlignement = HAUT;
  BOOL bHauteurVariable = 0;
  BOOL bTransparent = 1;
  COLORREF nCouleurFond = 0;
  const WCHAR* pszTexteAnnexe1 = nullptr;
  const WCHAR* pszTexteAnnexe2 = nullptr;
  int32_t nOptionChamp1 = 1;
  int32_t nOptionChamp2 = -1;
  IInfoChampImpression* pclInfoChamp = nullptr;
  uint32_t dwDessin = 0;
  const WCHAR* pszValeurAffichee = nullptr;
  const WCHAR* pszValeurBrute = nullptr;
  int32_t nTypeValeur = 0;
  int32_t nCodePage = -1;
  int32_t nOptionTexte = 0;
  double dMargeH = 0.0, dMargeV = 0.0;
};
