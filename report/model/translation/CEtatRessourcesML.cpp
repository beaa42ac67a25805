/*
 * Tears down the record tree from the top: each destructor releases the non-null children in its
 * table.
 */
#include "report/model/translation/CEtatRessourcesML.h"

CBlocRessourcesML::~CBlocRessourcesML() {
  for (int i = 0; i < tabChamps.nGetNombre(); ++i)
    if (tabChamps[i] != nullptr) tabChamps[i]->Release();
}

CEtatRessourcesML::~CEtatRessourcesML() {
  for (int i = 0; i < tabBlocs.nGetNombre(); ++i)
    if (tabBlocs[i] != nullptr) tabBlocs[i]->Release();
}
