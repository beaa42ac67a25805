// Image values made from what report code gives: another image value, a language object's
// image, bytes, or a text naming the image file.
#pragma once
#include "platform/win/WinTypes.h"

class CAny;
class CKLMemoImage;

// A new image value with one reference for the caller: a copy of an image value (type 30), the
// image of a language object (111), the bytes of a binary value (28), else the value's text as
// the file name. A language object's image is taken now (bGarde 0) or kept as the image's
// source, whose bytes are read when the image is drawn (bGarde non-zero). Null for a NULL value,
// an object without an image or a value that has no text.
CKLMemoImage* ETAT_pclCreeMemoImage(CAny* pclValeur, BOOL bGarde);

// A new image value (one reference for the caller) from the image of the language object a value
// of type 111 or 133 holds, taken now or kept as its source as above; null when the value holds
// no object or the object gives no image.
CKLMemoImage* ETAT_pclMemoDeObjet(CAny* pclValeur, BOOL bGarde);
