/*
 * Holds the host services shared by the whole process; they start at null or 0, so that code such
 * as CKLThreadCallback can test for a service that is not there.
 */
#include "foundation/host/HostServices.h"

IVMPrincipal* g_pclVMPrincipal = nullptr;
IVMTypes* g_pclVMTypes = nullptr;
IVMLocale* g_pclVMLocale = nullptr;
IVMMemoire* g_pclVMMemoire = nullptr;
IVMThreadUI* g_pclVMThreadUI = nullptr;

uint32_t g_nTypeHote = 0;
uint32_t g_nValeurHote2 = 0;
uint32_t g_nValeurHote3 = 0;
uint32_t g_dwOptionsHote = 0;
uint32_t g_nValeurHote5 = 0;
uint32_t g_nValeurHoteMax8 = 0;
void* g_pServiceHote10 = nullptr;
void* g_pServiceHote14 = nullptr;
void* g_pServiceHote15 = nullptr;
void* g_pServiceHote17 = nullptr;

CTypeVM* g_pclTypeCadre = nullptr;
CTypeVM* g_pclTypeCertificat = nullptr;
