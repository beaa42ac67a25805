// The translatable texts of a report as the host reads them: one record per report, holding
// one record per block, each holding one record per field. The host reads the members in the
// order they are declared here.
#pragma once
#include <cstdint>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "report/model/objects/CObjetAPCode.h"

class CChampRessourcesML : public CObjet {
 public:
  CChampRessourcesML() : clBufferRTF(1, 0, 64) {}
  CIObjetAPCodeETA* CreeIObjet() override { return nullptr; }

  CTString sNomChamp;  // the key used to put texts back
  int32_t nTypeElement = 0;
  int32_t nGenrePredefini = 0;
  CTString sTexte;
  CTString sLibelle;
  CXYString<char> sTexteRTF;   // RTF bytes, on extraction
  CZVBuffer clBufferRTF;       // 8-bit RTF bytes to put back, on injection
};

class CBlocRessourcesML : public CObjet {
 public:
  CBlocRessourcesML() : tabChamps(1) {}
  ~CBlocRessourcesML() override;
  CIObjetAPCodeETA* CreeIObjet() override { return nullptr; }

  CTString sNomBloc;
  CTTableau<CChampRessourcesML*> tabChamps;
};

class CEtatRessourcesML : public CObjet {
 public:
  CEtatRessourcesML() : tabBlocs(1) {}
  ~CEtatRessourcesML() override;
  CIObjetAPCodeETA* CreeIObjet() override { return nullptr; }

  CTString sNomEtat;
  CTString sTexteEtat1;
  CTString sTexteEtat2;
  CTTableau<CBlocRessourcesML*> tabBlocs;
  CTString sReserve;
};
