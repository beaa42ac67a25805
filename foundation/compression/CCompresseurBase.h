// Base of the compression engine: the self-describing container (a method byte, the sizes, the
// payload), the stored method, and the ranges and lock that one engine shares among its users.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

class CCompresseurBase {
 public:
  enum : uint8_t { METHODE_STOCKEE = 0, METHODE_2 = 2, METHODE_LZW = 4 };
  static constexpr uint32_t TAILLE_ENTETE_STOCKEE = 5;
  static constexpr uint32_t TAILLE_ENTETE_LZW = 11;
  // The largest input the engine takes: its container (input + 7) must still fit an int.
  static constexpr uint32_t TAILLE_ENTREE_MAX = 0x7FFFFFFF - 7;

  CCompresseurBase() = default;
  CCompresseurBase(const CCompresseurBase&) = delete;
  CCompresseurBase& operator=(const CCompresseurBase&) = delete;
  virtual ~CCompresseurBase() = default;

  // Total size of the container whose first nDisponible bytes are given: payload + 5 (stored),
  // payload + 11 (methods 2 and 4); -1 for an unknown method or a header cut short.
  virtual int nGetTailleCompressee(const void* pConteneur, uint32_t nDisponible) const;
  // Uncompressed size recorded in the header; -1 for an unknown method or a header cut short.
  virtual int nGetTailleOriginale(const void* pConteneur, uint32_t nDisponible) const;
  // The largest container written for an input of that size.
  virtual uint32_t nGetTailleMaxSortie(uint32_t nTailleEntree) const { return nTailleEntree + 7; }
  // Packs the input range into one container at the output; returns the container size, 0 on failure.
  virtual int bCompresse() = 0;
  // Expands the container at the input into the output; returns the uncompressed size, -1 for a
  // corrupt stream and 0 for an unknown method or a stored block that does not fit.
  virtual int bDecompresse() = 0;
  virtual void EcritEntete(uint8_t nMethode, uint32_t nTaillePaquet);

  void SetEntree(const void* pEntree, uint32_t nTaille) { m_pEntree = static_cast<const uint8_t*>(pEntree); m_nTailleEntree = nTaille; }
  void SetSortie(void* pSortie, uint32_t nCapacite) { m_pSortie = static_cast<uint8_t*>(pSortie); m_nCapaciteSortie = nCapacite; }
  std::mutex& GetVerrou() { return m_cs; }

  // The stored container: the 5-byte header, then the input as it is; returns input size + 5.
  int nCopieStockee();
  // Copies a stored container's bytes to the output; 0 when they are not all there or do not fit.
  int nLitStockee();

  // The largest uncompressed size a container may declare and still be expanded; a container that
  // asks for more is refused before anything is allocated for it.
  static void SetTailleMaxDecompressee(uint32_t nTaille) { s_nTailleMaxDecompressee.store(nTaille); }
  static uint32_t nGetTailleMaxDecompressee() { return s_nTailleMaxDecompressee.load(); }
  static constexpr uint32_t TAILLE_MAX_DECOMPRESSEE_DEFAUT = 256u << 20;

 protected:
  const uint8_t* m_pEntree = nullptr;
  uint32_t m_nTailleEntree = 0;
  uint8_t* m_pSortie = nullptr;
  uint32_t m_nCapaciteSortie = 0;
  std::mutex m_cs;

 private:
  static inline std::atomic<uint32_t> s_nTailleMaxDecompressee{TAILLE_MAX_DECOMPRESSEE_DEFAUT};
};
