// The bodies of the print functions that draw and measure: fonts (functions 1, 2, 26), text
// printing and measuring (3, 4, 12, 19, 27, 28, 36, 37, 38, 43, 45, 63), lines and rectangles
// (13, 14, 15, 22, 25, 33, 52) and images, barcodes and graphic objects (29, 32, 34, 65, 67).
// The print component installs them into the module's table of bodies when it is made.
#pragma once

struct STCorpsModule9;

// Fills the entries of these functions (and the shared body of the syntaxes that draw nothing);
// the other entries are left as they are.
void COMPO_RemplitCorpsDessin(STCorpsModule9& stCorps);

// One family each; COMPO_RemplitCorpsDessin calls them all.
void COMPO_RemplitCorpsPolices(STCorpsModule9& stCorps);
void COMPO_RemplitCorpsTexte(STCorpsModule9& stCorps);
void COMPO_RemplitCorpsTraits(STCorpsModule9& stCorps);
void COMPO_RemplitCorpsImages(STCorpsModule9& stCorps);
