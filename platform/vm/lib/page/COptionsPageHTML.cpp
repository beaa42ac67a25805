/*
 * Gives a fresh options record its version and starting values.
 */
#include "platform/vm/lib/page/COptionsPageHTML.h"

namespace klvm {

COptionsPageHTML::COptionsPageHTML() {
  m_st.nVersion = VERSION;
  m_st.nCouleurFond = 0xFFFFFF;
  m_st.nNbPasses = 1;
}

}  // namespace klvm
