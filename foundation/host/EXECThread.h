// What a print job's worker thread tells the host through the command channel; the channel
// itself is the exported entry's (host/entry).
#pragma once

// A print job's worker thread starts / ends (sent only while the channel is bound).
void EXEC_DebutThread();
void EXEC_FinThread();
