// Drawing through the host painter "MainPnt": the painter of a drawing record, the opening and
// finishing of drawings, images and surfaces made by the painter (surfaces on the host's
// user-interface thread). Every object the painter makes is released by its own operation.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CXError;
class IImageHote;
class IMainPnt;
class IPeintreHote;
class ISurfaceHote;
struct STParamDessinPnt;

// The painter "MainPnt" with one reference for the caller, or null.
IMainPnt* PNT_pclCreePeintre(CXError* pclErreur);
// The record's painter (its painter value, else its counted painter) with a reference added.
// Without either, the record's counted painter is cleared and the answer is null.
IPeintreHote* PNT_pclGetPeintre(STParamDessinPnt* pstParam, CXError* pclErreur);
// Opens (PNT_bDessine) or finishes (PNT_bDessineEx) a drawing on the target of the record's
// painter; 0 when the record has no painter or the painter no target.
BOOL PNT_bDessine(STParamDessinPnt* pstParam);
BOOL PNT_bDessineEx(STParamDessinPnt* pstParam);
// Opens n drawings on the painter's target.
void PNT_DessineN(IPeintreHote* pclPeintre, int n);
// The drawings still pending on the painter's target, finishing them as they are counted.
int PNT_nCompteElements(IPeintreHote* pclPeintre);
// A new empty host image, or null.
IImageHote* PNT_pCreeImage(int a, CXError* pclErreur, int b);
// A new surface of the kind and size made by the painter on the user-interface thread, with one
// reference for the caller; null when the painter cannot be had or the surface not made in time.
ISurfaceHote* PNT_nExecuteThreadUI(int nGenre, CXError* pclErreur, int32_t nLargeur, int32_t nHauteur);
