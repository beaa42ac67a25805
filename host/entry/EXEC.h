// What the rest of the library tells the host through the command channel.
#pragma once

#include "foundation/host/EXECThread.h"

// The library is going away: tells the host, unless the last close is running.
void EXEC_DetacheModule();
// Tells the host and deletes the execution object, when it is bound and not closing.
void EXEC_LibereModule();
// Clears g_pclExecutionDLL and deletes the object once no worker thread is still telling the
// host something through it.
void EXEC_SupprimeExecution();
