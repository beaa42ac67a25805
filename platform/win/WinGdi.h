// Drawing records of the Windows API subset: rectangles, points and the logical font.
#pragma once
#include "platform/win/WinTypes.h"

// Plain value records without methods. The two font records have their sizes checked at compile
// time, so a change of member type or packing that alters a size stops the build.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct POINT {
  LONG x;
  LONG y;
};

inline constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
// Five 4-byte LONGs and 8 single bytes make 28, and 32 units of 2 bytes add 64.
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW is 28 fixed bytes and 32 UTF-16 units");

// Metrics of a realised font, in device units.
struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
// 44 + 8 + 5 is 57 bytes, which the 4-byte alignment of LONG rounds up to 60.
static_assert(sizeof(TEXTMETRICW) == 60, "TEXTMETRICW is 11 words, 4 units and 5 bytes, padded");
