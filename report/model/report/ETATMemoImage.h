// Image values made from what report code gives: another image value, bytes, or a text naming
// the image file.
#pragma once
#include "platform/win/WinTypes.h"

class CAny;
class CKLMemoImage;

// A new image value with one reference for the caller: a copy of an image value (type 30), the
// bytes of a binary value (28), else the value's text as the file name. Null for a NULL value, a
// language object (111: its image is drawn by the host, which is not reached from here) or a
// value that has no text. bGarde is what a host object's image would be kept as; unused while
// such objects are refused.
CKLMemoImage* ETAT_pclCreeMemoImage(CAny* pclValeur, BOOL bGarde);
