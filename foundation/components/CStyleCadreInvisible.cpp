/*
 * Builds the shared frame style that draws nothing and recognises it by address alone, so another
 * instance with equal records does not match.
 */
#include "foundation/components/CStyleCadreInvisible.h"

#include "platform/vm/api/STAttributTexte.h"

CStyleCadreInvisible::CStyleCadreInvisible()
    : m_stFond{0xFF000000, 0, 6, 255},
      m_stTrait{1, 0, 0.0, g_nCouleurDefaut, 0, 255, {}},
      m_stCoin{0, 0, 0.0, 0.0} {}

CStyleCadreInvisible g_clStyleCadreInvisible;

BOOL STYLECADRE_bEstCadreInvisibleGlobal(const void* pclStyle) { return pclStyle == &g_clStyleCadreInvisible; }
