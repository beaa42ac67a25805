// What the library builds before the host first calls it, in this order: the process-wide
// compressor (here), the descriptor chain (host/descriptors), the print job's executor table
// (PRNExecuteurs.cpp), the report objects' property table (STPropriete.cpp) and the shared
// invisible frame style (CStyleCadreInvisible.cpp). The tables are constant-initialised, so
// they are laid out before any other initialiser runs.
#include "foundation/compression/CZLWCompresseur.h"

namespace {

// Built now rather than at the first compression, so that no host call pays for it.
[[maybe_unused]] CZLWCompresseur& s_rCompresseur = CZLWCompresseur::clMoteur();

}  // namespace
