// Where the print side reports its failures: the print component's error object. The outputs
// and the job report through here, so that neither reaches the other to say something failed.
#pragma once
#include "platform/win/WinTypes.h"

class CKLLibrary;

// The print component whose error object receives the reported errors; null while the
// component does not exist.
void PRN_SetComposante(CKLLibrary* pclComposante);
CKLLibrary* PRN_pclGetComposante();

// Reports a failure to the print component's error object (level 3, the text and the system's
// last error code); nothing when the component does not exist.
void PRN_SignaleErreur(const WCHAR* pszTexte);

// On the thread of the call in progress: what the print worker reported meanwhile reaches the
// component's error object.
void PRN_RemonteErreurs();
