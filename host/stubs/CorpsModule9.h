// The bodies of the print functions, one entry per entry stub, with exactly the parameters of
// the syntax the stub serves. The print component fills the table; an entry left null makes
// its syntaxes report themselves unavailable. Several entries may be served by one body of
// the component: bSetMarges2 and bSetMarges3 by bSetMarges (which reads the first four reals),
// bTrait42 by bTrait4 (the eighth argument is not read), bChoisitDestinationEx62 by
// bChoisitDestinationEx6, vReserveImpression2 by vReserveImpression.
#pragma once
#include "host/stubs/STUB.h"

// The body of the syntaxes that accept arguments of several kinds and read none of them: it
// receives the argument block untouched with the number of listed entries.
using PFN_IGNORESYNTAXE = BOOL (*)(IKLLibrary* pclComposante, uint32_t nArguments, void* const* ppArguments);

struct STCorpsModule9 {
  // function 1
  CORPS_t<0x1, 0x8008, 0x8008, 0x8008, 0x7a> nCreePoliceNom;
  CORPS_t<0x1, 0x8008, 0x8008, 0x8008, 0x8> nCreePoliceNom2;
  CORPS_t<0x1, 0x8008, 0x8008, 0x8008, 0x7a, 0x8008> nCreePoliceNom3;
  CORPS_t<0x1, 0x8008, 0x8008, 0x8008, 0x8, 0x8008> nCreePoliceNom4;
  CORPS_t<0x1, 0x8008, 0x8008, 0x8008, 0x7a, 0x8008, 0x8008> nCreePoliceNom5;
  CORPS_t<0x1, 0x8008, 0x8008, 0x8008, 0x8, 0x8008, 0x8008> nCreePoliceNom6;
  // function 2
  CORPS_t<0x79, 0x8008> bSelectPolice;
  CORPS_t<0x79, 0x8008, 0x8001> bSelectPolice2;
  CORPS_t<0x79, 0x41> bSelectPolice3;
  CORPS_t<0x79, 0x41, 0x8001> bSelectPolice4;
  // function 3
  CORPS_t<0x1, 0x8083> bImprimeTexteMultiligne;
  CORPS_t<0x1, 0x8083, 0x8008> bImprimeTexteMultiligne2;
  // function 4
  CORPS_t<0x1> bImprimeTexteMultiligneEx;
  CORPS_t<0x1, 0x8083> bImprimeTexteMultiligneEx2;
  CORPS_t<0x1, 0x8083, 0x8008> bImprimeTexteMultiligneEx3;
  // function 5
  CORPS_t<0x1> bPositionneSautPage;
  CORPS_t<0x1, 0x8008> bPositionneSautPage2;
  // function 6
  CORPS_t<0x1> bSautPage;
  // function 7
  CORPS_t<0x8> nSetNumeroPage;
  CORPS_t<0x8, 0x8008> nSetNumeroPage2;
  // function 8
  CORPS_t<0xc> PositionX;
  CORPS_t<0x79, 0x800c> PositionX2;
  CORPS_t<0x79, 0x800c, 0x1> PositionX3;
  // function 9
  CORPS_t<0xc> PositionY;
  CORPS_t<0x79, 0x800c> PositionY2;
  CORPS_t<0x79, 0x800c, 0x1> PositionY3;
  // function 10
  CORPS_t<0xc> dGetLargeurUtile;
  CORPS_t<0xc, 0x8008> dGetLargeurUtile2;
  CORPS_t<0xc, 0x41> dGetLargeurUtile3;
  // function 11
  CORPS_t<0xc> dGetHauteurUtile;
  CORPS_t<0xc, 0x8008> dGetHauteurUtile2;
  CORPS_t<0xc, 0x41> dGetHauteurUtile3;
  // function 12
  CORPS_t<0xc, 0x8083> dMesureElement;
  // function 13
  CORPS_t<0x1, 0x800c, 0x800c> bTraitVertical;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c> bTraitVertical2;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x8008> bTraitVertical3;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> bTraitVertical4;
  // function 14
  CORPS_t<0x1, 0x800c, 0x800c> bTraitHorizontal;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c> bTraitHorizontal2;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x8008> bTraitHorizontal3;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> bTraitHorizontal4;
  // function 15
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c> bRectangleTexte;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bRectangleTexte2;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bRectangleTexte3;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> bRectangleTexte4;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008> bRectangleTexte5;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008> bRectangleTexte7;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008, 0x8008> bRectangleTexte11;
  // function 16
  CORPS_t<0x1> ParametreImpression;
  CORPS_t<0x1f, 0x8> ParametreImpression2;
  CORPS_t<0x1, 0x7a> ParametreImpression3;
  CORPS_t<0x1f, 0x8, 0x8> ParametreImpression4;
  CORPS_t<0x1f, 0x8, 0x7a> ParametreImpression5;
  CORPS_t<0x1f, 0x8, 0x1c> ParametreImpression6;
  // function 17
  CORPS_t<0x1> bConfigureImprimante;
  CORPS_t<0x1, 0x7a> bConfigureImprimante2;
  CORPS_t<0x1, 0x807a, 0x8008> bConfigureImprimante3;
  CORPS_t<0x1, 0x8008> bConfigureImprimante4;
  // function 18
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c> bSetMarges;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bSetMarges2;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bSetMarges3;
  // function 19
  CORPS_t<0xc, 0x8083> dMesureTexteSimple;
  // function 20
  CORPS_t<0x1> bChoisitDestination;
  CORPS_t<0x1, 0x8008> bChoisitDestination2;
  CORPS_t<0x1, 0x8008, 0x8082> bChoisitDestination3;
  CORPS_t<0x1, 0x8008, 0x8082, 0x8> bChoisitDestination4;
  CORPS_t<0x1, 0x8008, 0x8082, 0x8, 0x8008, 0x8008, 0x8008, 0x8008> bChoisitDestination5;
  CORPS_t<0x8, 0x8008, 0x807f, 0x7a> bChoisitDestination6;
  CORPS_t<0x8, 0x8008, 0x807f, 0x7a, 0x7a> bChoisitDestination7;
  CORPS_t<0x8, 0x8008, 0x807f, 0x7a, 0x8> bChoisitDestination8;
  // function 21
  CORPS_t<0x0> vSetModeInfoDC;
  CORPS_t<0x0, 0x8008> vSetModeInfoDC2;
  // function 22
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c> bTrait;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bTrait2;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bTrait3;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> bTrait4;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008> bTrait42;
  // function 23
  CORPS_t<0x1, 0x8008> bOptionImpression;
  CORPS_t<0x1, 0x8008, 0x807a> bOptionImpression2;
  CORPS_t<0x1, 0x8008, 0x807a, 0x807a> bOptionImpression3;
  // function 24
  CORPS_t<0x1> bReinitialise;
  // function 25
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c> bDessineTrait;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bDessineTrait2;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x800c> bDessineTrait3;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x800c, 0x8008> bDessineTrait4;
  // function 26
  CORPS_t<0x8, 0x8008> nCreePoliceSurface;
  CORPS_t<0x8, 0x8008, 0x8008> nCreePoliceSurface2;
  CORPS_t<0x8, 0x8008, 0x8008, 0x7a> nCreePoliceSurface3;
  CORPS_t<0x8, 0x8008, 0x8008, 0x7a, 0x8008> nCreePoliceSurface4;
  CORPS_t<0x8, 0x8008, 0x8008, 0x7a, 0x8008, 0x8008> nCreePoliceSurface5;
  CORPS_t<0x8, 0x8008, 0x8008, 0x7a, 0x8008, 0x8008, 0x8008> nCreePoliceSurface6;
  // function 27
  CORPS_t<0xc, 0x7f> dMesureTexteY;
  CORPS_t<0xc, 0x1e> dMesureTexteY2;
  CORPS_t<0xc, 0x1007c> dMesureTexteY3;
  // function 28
  CORPS_t<0xc, 0x7f> dMesureTexteX;
  CORPS_t<0xc, 0x1e> dMesureTexteX2;
  CORPS_t<0xc, 0x1007c> dMesureTexteX3;
  // function 29
  CORPS_t<0x1, 0x7f, 0x800c, 0x800c> bImprimeImageMemoire;
  CORPS_t<0x1, 0x7f, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire2;
  CORPS_t<0x1, 0x7f, 0x800c, 0x800c, 0x800c, 0x800c> bImprimeImageMemoire3;
  CORPS_t<0x1, 0x7f, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire4;
  CORPS_t<0x1, 0x7f, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bImprimeImageMemoire5;
  CORPS_t<0x1, 0x7f, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire6;
  CORPS_t<0x1, 0x1e, 0x800c, 0x800c> bImprimeImageMemoire7;
  CORPS_t<0x1, 0x1e, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire8;
  CORPS_t<0x1, 0x1e, 0x800c, 0x800c, 0x800c, 0x800c> bImprimeImageMemoire9;
  CORPS_t<0x1, 0x1e, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire10;
  CORPS_t<0x1, 0x1e, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bImprimeImageMemoire11;
  CORPS_t<0x1, 0x1e, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire12;
  CORPS_t<0x1, 0x1007c, 0x800c, 0x800c> bImprimeImageMemoire13;
  CORPS_t<0x1, 0x1007c, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire14;
  CORPS_t<0x1, 0x1007c, 0x800c, 0x800c, 0x800c, 0x800c> bImprimeImageMemoire15;
  CORPS_t<0x1, 0x1007c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire16;
  CORPS_t<0x1, 0x1007c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bImprimeImageMemoire17;
  CORPS_t<0x1, 0x1007c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bImprimeImageMemoire18;
  // function 30
  CORPS_t<0xc, 0x8008> dUniteVersMm;
  CORPS_t<0xc, 0x8008, 0x8008> dUniteVersMm2;
  // function 31
  CORPS_t<0x8, 0x800c> nMmVersUnite;
  CORPS_t<0x8, 0x800c, 0x8008> nMmVersUnite2;
  // function 32
  CORPS_t<0x1> SetModeImage;
  CORPS_t<0x1, 0x8008> SetModeImage2;
  // function 33
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c> bRectangleCadre;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bRectangleCadre2;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bRectangleCadre3;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> bRectangleCadre4;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008> bRectangleCadre5;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008> bRectangleCadre6;
  // function 34
  CORPS_t<0x0, 0x8083, 0x8008, 0x800c, 0x800c, 0x800c, 0x800c> bCodeBarre;
  CORPS_t<0x0, 0x8083, 0x8008, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bCodeBarre2;
  CORPS_t<0x0, 0x6f, 0x800c, 0x800c, 0x800c, 0x800c> bCodeBarre3;
  // function 35
  CORPS_t<0x1> bDocumentTermine;
  // function 36
  CORPS_t<0xc, 0x807a, 0x800c> dMesureTexteRiche;
  CORPS_t<0xc, 0x807a, 0x800c, 0x8008> dMesureTexteRiche2;
  CORPS_t<0xc, 0x807a, 0x800c, 0x8008, 0x8008> dMesureTexteRiche3;
  CORPS_t<0xc, 0x807a, 0x800c, 0x8008, 0x8008, 0x8008> dMesureTexteRiche4;
  // function 37
  CORPS_t<0x8, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c> bImprimeTexteZone;
  CORPS_t<0x8, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bImprimeTexteZone2;
  CORPS_t<0x8, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> bImprimeTexteZone3;
  CORPS_t<0x8, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008> bImprimeTexteZone4;
  // function 38
  CORPS_t<0x8, 0x807a, 0x800c, 0x800c, 0x800c, 0x800c> nOptionTexteZone;
  CORPS_t<0x8, 0x807a, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> nOptionTexteZone2;
  CORPS_t<0x8, 0x807a, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> nOptionTexteZone3;
  // function 39
  CORPS_t<0x1> bEchecImpression;
  // function 40
  CORPS_t<0x1> bFinDocument;
  // function 43
  CORPS_t<0x79> GetTexteImpression;
  CORPS_t<0x79, 0x8001> GetTexteImpression2;
  // function 44
  CORPS_t<0x79> bListeImprimantes;
  CORPS_t<0x79, 0x8001> bListeImprimantes2;
  CORPS_t<0x79, 0x8001, 0x8> bListeImprimantes3;
  CORPS_t<0x79, 0x8001, 0x8, 0x8001> bListeImprimantes4;
  // function 45
  CORPS_t<0x1, 0x8083, 0x807f> nImprimeLien;
  CORPS_t<0x1, 0x8083, 0x807f, 0x8001> nImprimeLien2;
  // function 46
  CORPS_t<0x0> vReserveImpression;
  // function 47
  CORPS_t<0x0> vReserveImpressionB;
  CORPS_t<0x0, 0x8008> vReserveImpression2;
  // function 49
  CORPS_t<0x1, 0x7a> bOptionsPDF;
  CORPS_t<0x1, 0x7a, 0x8> bOptionsPDF2;
  CORPS_t<0x1, 0x8> bOptionsPDF3;
  CORPS_t<0x1, 0x8, 0x7a> bOptionsPDF4;
  CORPS_t<0x1, 0x8, 0x7a, 0x8> bOptionsPDF5;
  CORPS_t<0x1, 0x8, 0x8> bOptionsPDF6;
  CORPS_t<0x1, 0x7a, 0x7a> bOptionsPDF7;
  CORPS_t<0x1, 0x7a, 0x7a, 0x8> bOptionsPDF8;
  CORPS_t<0x1, 0x8, 0x7a, 0x7a> bOptionsPDF9;
  CORPS_t<0x1, 0x8, 0x7a, 0x7a, 0x8> bOptionsPDF10;
  // function 50
  CORPS_t<0x0, 0x8013> JustifieTexte;
  // function 51
  CORPS_t<0x8, 0x8> bChoisitDestinationEx;
  CORPS_t<0x8, 0x8, 0x807a> bChoisitDestinationEx2;
  CORPS_t<0x8, 0x8, 0x807a, 0x7a> bChoisitDestinationEx3;
  CORPS_t<0x8, 0x8, 0x807a, 0x7a, 0x7a> bChoisitDestinationEx4;
  CORPS_t<0x8, 0x8, 0x807f, 0x7a, 0x8> bChoisitDestinationEx5;
  CORPS_t<0x8, 0x8, 0x807f, 0x6f> bChoisitDestinationEx6;
  CORPS_t<0x8, 0x8, 0x807f, 0x6f, 0x807a> bChoisitDestinationEx62;
  CORPS_t<0x8> bChoisitDestinationEx8;
  // function 52
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bRectangleHTML;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c> bRectangleHTML2;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bRectangleHTML3;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> bRectangleHTML4;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008> bRectangleHTML5;
  CORPS_t<0x1, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008, 0x8008, 0x8008> bRectangleHTML6;
  // function 53
  CORPS_t<0x79> pGetMessages;
  CORPS_t<0x79, 0x8008> pGetMessages2;
  // function 54
  CORPS_t<0x0, 0x8008> SetMasqueOptions;
  CORPS_t<0x0, 0x8008, 0x8> SetMasqueOptions2;
  // function 55
  CORPS_t<0x0> vReserveImpressionC;
  // function 56
  CORPS_t<0x0, 0x8008> SetRepertoireExport;
  CORPS_t<0x0, 0x8008, 0x807a> SetRepertoireExport2;
  // function 57
  CORPS_t<0x0, 0x8008, 0x7a> SetOptionTexte;
  CORPS_t<0x0, 0x8008, 0x8008> SetOptionTexte2;
  // function 58
  CORPS_t<0x0> vLitArguments;
  CORPS_t<0x0, 0x8008> vLitArguments2;
  // function 59
  CORPS_t<0x1, 0x807f> bOptionImpressionB;
  CORPS_t<0x1, 0x807f, 0x807a> bOptionImpressionB2;
  // function 60
  CORPS_t<0x0, 0x8008> SetParamDuplicata;
  CORPS_t<0x0, 0x8008, 0x807f> SetParamDuplicata2;
  CORPS_t<0x0, 0x8008, 0x807f, 0x807f> SetParamDuplicata3;
  CORPS_t<0x0, 0x8008, 0x807f, 0x807f, 0x7a> SetParamDuplicata4;
  CORPS_t<0x0, 0x8008, 0x807f, 0x807f, 0x7a, 0x7a> SetParamDuplicata5;
  CORPS_t<0x0, 0x8008, 0x807f, 0x807f, 0x7a, 0x7a, 0x807a> SetParamDuplicata6;
  CORPS_t<0x0, 0x8008, 0x6f> SetParamDuplicata7;
  // function 62
  CORPS_t<0x1, 0x8083, 0x8083> bOuvreSortie;
  CORPS_t<0x1, 0x8083, 0x8083, 0x8083> bOuvreSortie2;
  // function 63
  CORPS_t<0x8, 0x8012, 0x800c, 0x800c, 0x800c, 0x800c> bAjouteZoneCliquable;
  CORPS_t<0x8, 0x8012, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008> bAjouteZoneCliquable2;
  CORPS_t<0x8, 0x8012, 0x800c, 0x800c, 0x800c, 0x800c, 0x8008, 0x8008> bAjouteZoneCliquable3;
  // function 65
  CORPS_t<0x8, 0x8, 0x6f, 0x8083, 0x800c, 0x800c, 0x800c, 0x800c> bImprimeObjetGraphique;
  CORPS_t<0x1, 0x8, 0x2006f> bImprimeObjetGraphique2;
  CORPS_t<0x1, 0x2006f> bImprimeObjetGraphique3;
  // function 66
  CORPS_t<0x79> pGetNomFichierSortie;
  // function 67
  CORPS_t<0x1, 0x8083, 0x30085> bImprimeDessinHote;
  // functions 13, 14, 15 and 22: the syntaxes served by the vIgnoreSyntaxe stubs
  PFN_IGNORESYNTAXE vIgnoreSyntaxe;
};

// X(entry) for every entry served by a plain stub VMAPPEL_##entry, in table order.
#define KL_CORPS_MODULE9(X) \
  X(nCreePoliceNom) \
  X(nCreePoliceNom2) \
  X(nCreePoliceNom3) \
  X(nCreePoliceNom4) \
  X(nCreePoliceNom5) \
  X(nCreePoliceNom6) \
  X(bSelectPolice) \
  X(bSelectPolice2) \
  X(bSelectPolice3) \
  X(bSelectPolice4) \
  X(bImprimeTexteMultiligne) \
  X(bImprimeTexteMultiligne2) \
  X(bImprimeTexteMultiligneEx) \
  X(bImprimeTexteMultiligneEx2) \
  X(bImprimeTexteMultiligneEx3) \
  X(bPositionneSautPage) \
  X(bPositionneSautPage2) \
  X(bSautPage) \
  X(nSetNumeroPage) \
  X(nSetNumeroPage2) \
  X(PositionX) \
  X(PositionX2) \
  X(PositionX3) \
  X(PositionY) \
  X(PositionY2) \
  X(PositionY3) \
  X(dGetLargeurUtile) \
  X(dGetLargeurUtile2) \
  X(dGetLargeurUtile3) \
  X(dGetHauteurUtile) \
  X(dGetHauteurUtile2) \
  X(dGetHauteurUtile3) \
  X(dMesureElement) \
  X(bTraitVertical) \
  X(bTraitVertical2) \
  X(bTraitVertical3) \
  X(bTraitVertical4) \
  X(bTraitHorizontal) \
  X(bTraitHorizontal2) \
  X(bTraitHorizontal3) \
  X(bTraitHorizontal4) \
  X(bRectangleTexte) \
  X(bRectangleTexte2) \
  X(bRectangleTexte3) \
  X(bRectangleTexte4) \
  X(bRectangleTexte5) \
  X(bRectangleTexte7) \
  X(bRectangleTexte11) \
  X(ParametreImpression) \
  X(ParametreImpression2) \
  X(ParametreImpression3) \
  X(ParametreImpression4) \
  X(ParametreImpression5) \
  X(ParametreImpression6) \
  X(bConfigureImprimante) \
  X(bConfigureImprimante2) \
  X(bConfigureImprimante3) \
  X(bConfigureImprimante4) \
  X(bSetMarges) \
  X(bSetMarges2) \
  X(bSetMarges3) \
  X(dMesureTexteSimple) \
  X(bChoisitDestination) \
  X(bChoisitDestination2) \
  X(bChoisitDestination3) \
  X(bChoisitDestination4) \
  X(bChoisitDestination5) \
  X(bChoisitDestination6) \
  X(bChoisitDestination7) \
  X(bChoisitDestination8) \
  X(vSetModeInfoDC) \
  X(vSetModeInfoDC2) \
  X(bTrait) \
  X(bTrait2) \
  X(bTrait3) \
  X(bTrait4) \
  X(bTrait42) \
  X(bOptionImpression) \
  X(bOptionImpression2) \
  X(bOptionImpression3) \
  X(bReinitialise) \
  X(bDessineTrait) \
  X(bDessineTrait2) \
  X(bDessineTrait3) \
  X(bDessineTrait4) \
  X(nCreePoliceSurface) \
  X(nCreePoliceSurface2) \
  X(nCreePoliceSurface3) \
  X(nCreePoliceSurface4) \
  X(nCreePoliceSurface5) \
  X(nCreePoliceSurface6) \
  X(dMesureTexteY) \
  X(dMesureTexteY2) \
  X(dMesureTexteY3) \
  X(dMesureTexteX) \
  X(dMesureTexteX2) \
  X(dMesureTexteX3) \
  X(bImprimeImageMemoire) \
  X(bImprimeImageMemoire2) \
  X(bImprimeImageMemoire3) \
  X(bImprimeImageMemoire4) \
  X(bImprimeImageMemoire5) \
  X(bImprimeImageMemoire6) \
  X(bImprimeImageMemoire7) \
  X(bImprimeImageMemoire8) \
  X(bImprimeImageMemoire9) \
  X(bImprimeImageMemoire10) \
  X(bImprimeImageMemoire11) \
  X(bImprimeImageMemoire12) \
  X(bImprimeImageMemoire13) \
  X(bImprimeImageMemoire14) \
  X(bImprimeImageMemoire15) \
  X(bImprimeImageMemoire16) \
  X(bImprimeImageMemoire17) \
  X(bImprimeImageMemoire18) \
  X(dUniteVersMm) \
  X(dUniteVersMm2) \
  X(nMmVersUnite) \
  X(nMmVersUnite2) \
  X(SetModeImage) \
  X(SetModeImage2) \
  X(bRectangleCadre) \
  X(bRectangleCadre2) \
  X(bRectangleCadre3) \
  X(bRectangleCadre4) \
  X(bRectangleCadre5) \
  X(bRectangleCadre6) \
  X(bCodeBarre) \
  X(bCodeBarre2) \
  X(bCodeBarre3) \
  X(bDocumentTermine) \
  X(dMesureTexteRiche) \
  X(dMesureTexteRiche2) \
  X(dMesureTexteRiche3) \
  X(dMesureTexteRiche4) \
  X(bImprimeTexteZone) \
  X(bImprimeTexteZone2) \
  X(bImprimeTexteZone3) \
  X(bImprimeTexteZone4) \
  X(nOptionTexteZone) \
  X(nOptionTexteZone2) \
  X(nOptionTexteZone3) \
  X(bEchecImpression) \
  X(bFinDocument) \
  X(GetTexteImpression) \
  X(GetTexteImpression2) \
  X(bListeImprimantes) \
  X(bListeImprimantes2) \
  X(bListeImprimantes3) \
  X(bListeImprimantes4) \
  X(nImprimeLien) \
  X(nImprimeLien2) \
  X(vReserveImpression) \
  X(vReserveImpressionB) \
  X(vReserveImpression2) \
  X(bOptionsPDF) \
  X(bOptionsPDF2) \
  X(bOptionsPDF3) \
  X(bOptionsPDF4) \
  X(bOptionsPDF5) \
  X(bOptionsPDF6) \
  X(bOptionsPDF7) \
  X(bOptionsPDF8) \
  X(bOptionsPDF9) \
  X(bOptionsPDF10) \
  X(JustifieTexte) \
  X(bChoisitDestinationEx) \
  X(bChoisitDestinationEx2) \
  X(bChoisitDestinationEx3) \
  X(bChoisitDestinationEx4) \
  X(bChoisitDestinationEx5) \
  X(bChoisitDestinationEx6) \
  X(bChoisitDestinationEx62) \
  X(bChoisitDestinationEx8) \
  X(bRectangleHTML) \
  X(bRectangleHTML2) \
  X(bRectangleHTML3) \
  X(bRectangleHTML4) \
  X(bRectangleHTML5) \
  X(bRectangleHTML6) \
  X(pGetMessages) \
  X(pGetMessages2) \
  X(SetMasqueOptions) \
  X(SetMasqueOptions2) \
  X(vReserveImpressionC) \
  X(SetRepertoireExport) \
  X(SetRepertoireExport2) \
  X(SetOptionTexte) \
  X(SetOptionTexte2) \
  X(vLitArguments) \
  X(vLitArguments2) \
  X(bOptionImpressionB) \
  X(bOptionImpressionB2) \
  X(SetParamDuplicata) \
  X(SetParamDuplicata2) \
  X(SetParamDuplicata3) \
  X(SetParamDuplicata4) \
  X(SetParamDuplicata5) \
  X(SetParamDuplicata6) \
  X(SetParamDuplicata7) \
  X(bOuvreSortie) \
  X(bOuvreSortie2) \
  X(bAjouteZoneCliquable) \
  X(bAjouteZoneCliquable2) \
  X(bAjouteZoneCliquable3) \
  X(bImprimeObjetGraphique) \
  X(bImprimeObjetGraphique2) \
  X(bImprimeObjetGraphique3) \
  X(pGetNomFichierSortie) \
  X(bImprimeDessinHote)

extern STCorpsModule9 g_stCorpsModule9;
template <>
inline STCorpsModule9& STUB_rTableCorps<STCorpsModule9>() { return g_stCorpsModule9; }
