// The LZW engine: codes of 9 to 16 bits packed least-significant bit first, an open-addressed hash
// table for the coder's lookups, a reset code when the table crowds or the ratio falls back.
// One engine serves the whole process (clMoteur); CCompresseur fronts it under its lock.
#pragma once
#include <cstdint>

#include "foundation/compression/CCompresseurBase.h"

class CZLWCompresseur final : public CCompresseurBase {
 public:
  CZLWCompresseur() = default;
  ~CZLWCompresseur() override;

  int bCompresse() override;
  int bDecompresse() override;

  // The process-wide engine, built on first use and kept until the library unloads.
  static CZLWCompresseur& clMoteur();

  enum : uint32_t { CODE_RAZ = 0, CODE_FIN = 257, PREMIER_CODE_LIBRE = 258, NB_CODES = 65536 };

 private:
  struct STEntree {
    uint16_t nPrefixe;
    uint8_t nOctet;
    uint8_t nInutilise;
  };
  static constexpr uint32_t NB_CASES_HACHAGE = 131072;
  static constexpr uint32_t MAX_SONDAGES = 10;

  bool __bAlloueTables(bool bHachage);
  void __LibereTables();
  bool __bReserveDictionnaire(uint32_t nCode);
  void __Demarre();
  void __Redemarre();

  // coder
  void __Emet(uint32_t nCode);
  void __Vide();
  static uint32_t __nCase0(uint32_t nPrefixe, uint8_t nOctet);
  static uint32_t __nCaseSuivante(uint32_t nCase, uint32_t k);
  uint32_t __nCherche(uint32_t nPrefixe, uint8_t nOctet) const;
  bool __bAjoutePaire(uint32_t nPrefixe, uint8_t nOctet);

  // decoder
  int __nDecodeLZW();
  uint32_t __nLitCode();
  bool __bEcritChaine(uint32_t nCode, uint32_t nTaille);
  bool __bAjouteEntreeDecodeur(uint32_t nPrefixe, uint8_t nOctet);

  uint32_t m_nLargeur = 9;
  uint32_t m_nSeuil = 512;
  uint16_t* m_pHachage = nullptr;
  uint32_t m_nProchainCode = PREMIER_CODE_LIBRE;
  double m_dConsommes = 0;
  double m_dProduits = 0;
  double m_dMeilleurRatio = 0;
  uint32_t m_nAccumulateur = 0;
  uint16_t m_nBits = 0;
  uint32_t m_nPosSortie = 0;
  uint32_t m_nPosDecodee = 0;
  STEntree* m_pDictionnaire = nullptr;
  uint32_t m_nEntreesUtilisees = 0;
  uint32_t m_nCapaciteDictionnaire = 0;
  // where the decoder reads its bit stream
  uint32_t m_nPosLecture = 0;
  uint32_t m_nFinLecture = 0;
};
