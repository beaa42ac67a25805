// The texts that name the host call in progress, read from its execution object.
#pragma once
#include "platform/win/WinTypes.h"

class CKLLibrary;
class IVM;

// Texts (13, 1) and (13, 2) of the execution object of the component's installed call context,
// else of the one given; null when there is neither.
const WCHAR* VM_pszInfoTexte1(const CKLLibrary* pclComposante, IVM* pclVM);
const WCHAR* VM_pszInfoTexte2(const CKLLibrary* pclComposante, IVM* pclVM);
