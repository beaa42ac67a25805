// Access to the host painter "MainPnt": each call creates the painter through the host's main
// service, asks it for one object and releases it again.
#pragma once
#include <cstdint>

class CXError;
class IImageHote;
class IMainPnt;
class ISurfaceHote;

// The painter with one reference for the caller (IMainPnt::vLibere), or null without a host or
// painter.
IMainPnt* PRN_pclCreePeintre(CXError* pclErreur);
// A new empty host image (IMainPnt::pCreeImage (0, 0, 0)), or null.
IImageHote* PRN_pclCreeImageHote(CXError* pclErreur);
// A new host surface of the size (width, height) and kind (4: one that holds a picture), or null.
ISurfaceHote* PRN_pclCreeSurfaceHote(int32_t nLargeur, int32_t nHauteur, int nGenre = 4);
