// Reads the fields of one stored length-prefixed block without going past its recorded end or
// the end of the data, then leaves the cursor at the block's end so that fields written by a
// later version are skipped.
#pragma once
#include "platform/win/WinTypes.h"

class CTString;
class CZVBuffer;

class CLecteurBloc {
 public:
  explicit CLecteurBloc(CZVBuffer& clBuffer);
  CLecteurBloc(const CLecteurBloc&) = delete;
  CLecteurBloc& operator=(const CLecteurBloc&) = delete;

  // Each read leaves its field as it was once the block has run short.
  void Mot(INT& n);
  void Texte(CTString& clTexte);
  // Moves to the block's end; 1 when every field was inside the block.
  BOOL bFin();

 private:
  CZVBuffer& m_clBuffer;
  uint32_t m_nFinBloc;  // the recorded end, as the cursor will move to it
  uint32_t m_nLimite;   // the recorded end, within the data
  bool m_bComplet;
};
