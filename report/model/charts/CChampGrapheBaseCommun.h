// What a chart field holds for the host's chart engine and how it talks to it: 23 texts, five
// series styles, three parameter records, the engine's series objects and their stored data,
// four option words; the engine gate and the field's chart instance; the chart parameter
// section of the field's description.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"
#include "platform/vm/api/IGrapheHote.h"
#include "report/model/fields/CChampImageEtat.h"

class CZVBuffer;
class IVMPrincipal;

namespace NSPRN {

inline constexpr uint32_t ERR_VERSION_GRAPHE_ANCIENNE = 210102;
inline constexpr uint32_t ERR_VERSION_GRAPHE_RECENTE = 210103;
inline constexpr uint32_t ERR_SERIE_INDICE = 210104;

// A parameter record of the engine: its own size word first, little-endian words.
template <uint32_t N>
struct TRecordGraphe {
  std::array<uint8_t, N> ab{};
  int32_t nMot(uint32_t nOctet) const {
    int32_t n = 0;
    std::memcpy(&n, ab.data() + nOctet, 4);
    return n;
  }
  void SetMot(uint32_t nOctet, int32_t n) { std::memcpy(ab.data() + nOctet, &n, 4); }
  double dReel(uint32_t nOctet) const {
    double d = 0;
    std::memcpy(&d, ab.data() + nOctet, 8);
    return d;
  }
  void SetReel(uint32_t nOctet, double d) { std::memcpy(ab.data() + nOctet, &d, 8); }
  void SetReel32(uint32_t nOctet, float f) { std::memcpy(ab.data() + nOctet, &f, 4); }
};

class CChampGrapheBaseCommun : public CChampImageEtat {
 public:
  static constexpr int NB_TEXTES = IInstanceGraphe::NB_TEXTES;
  static constexpr int NB_STYLES = IInstanceGraphe::NB_STYLES;
  static constexpr uint32_t TAILLE_STYLE = IInstanceGraphe::TAILLE_STYLE;
  static constexpr uint32_t VERSION_SECTION = 1022;
  static constexpr int32_t VERSION_GRAPHE = 4335;

  CChampGrapheBaseCommun(CEtatExe* pclEtat, CBlocExe* pclBloc);
  ~CChampGrapheBaseCommun() override;

  virtual int32_t nGetVersionGraphe() { return VERSION_GRAPHE; }
  virtual BOOL bSansVM() = 0;
  virtual IVM* pclGetVMGraphe() = 0;
  virtual IRQContexte* pclGetContexteRQGraphe() = 0;
  virtual void vReserve345() = 0;
  virtual int32_t nReserve346() = 0;
  virtual IVMPrincipal* pclGetServicesVM() = 0;
  virtual void RemplitInfoSupport(uintptr_t* /*anSupport*/) {}
  // Exchanges series style n with the instance: reading (bLit) or sending, forced or not.
  virtual BOOL AppliqueStyleSerie(int n, BOOL bLit, BOOL bForce) = 0;
  virtual void EnvoieParametres() = 0;
  virtual void LitParametres() = 0;
  virtual void CreeSupportDessin() {}

  // The chart parameter section. Reading fails (error id kept) on a version outside
  // 1001-1099 or bytes that do not hold the section.
  bool bLitParametresGraphe(CZVBuffer& clBuffer);
  void EcritParametresGraphe(CZVBuffer& clBuffer);

  void CreePasserelle();
  void PrepareGraphe();
  BOOL bEchangeTout(int nSens);
  BOOL bEchangeTextes(int nSens);
  BOOL bEchangeTexte(int i, int nSens);
  BOOL EchangeRecord176(int nSens);
  BOOL bEchangeParametres(int nSens, BOOL bLitParametres);
  BOOL bEchangeRecord72(int nSens);
  BOOL bEchangeSeries(int nSens);
  BOOL bEchangeOptions(int nSens);
  void TransmetDonnees();
  void SetMotSerie(int i, int32_t nValeur, BOOL bEchange);
  void SetMot208(int32_t nValeur);
  void SetMot212(int32_t nValeur);
  void AppliqueStylesSeries();
  void Reinitialise(BOOL bComplet);
  // The language object of series n (from 1), or of the series named by a text value.
  IAddRefRelease* pclGetSerieIndice(const CAny& clValeur, CXError* pclErreur);

  const CTString& sGetTexte(int i) const { return m_asTextes[i]; }
  void SetTexteGraphe(int i, const WCHAR* psz) { m_asTextes[i].Set(psz); }
  IInstanceGraphe* pclGetInstance() const { return m_pclInstance; }
  IPasserelleGraphe* pclGetPasserelle() const { return m_pclPasserelle; }
  bool bParametresCharges() const { return m_bParametresCharges != 0; }
  uint32_t nGetErreurSection() const { return m_nErreurSection; }
  int nGetNbSeries() const { return m_tabSeries.nGetNombre(); }
  int nGetNbDonneesEnAttente() const { return static_cast<int>(m_tabDonneesEnAttente.size()); }

  TRecordGraphe<176> m_r176;
  TRecordGraphe<376> m_r376;
  TRecordGraphe<72> m_r72;
  std::array<std::array<uint8_t, TAILLE_STYLE>, NB_STYLES> m_aStyles{};
  int32_t m_nTypeGrapheSauve = 2;
  int32_t m_nMot4Sauve = 0;
  uint32_t m_anOptions[4] = {};
  uint32_t m_nReserveA = 1, m_nReserveB = 1, m_nReserveC = 1, m_nReserveD = 0;
  int32_t m_bGardeInstance = 0;
  int32_t m_bParametresCharges = 0;

 protected:
  void __DefautsRecords();
  void __LibereSeries();
  // Lets the instance go through the gate; the style pointers come back to the field's blocks.
  void __LibereInstance();
  // The style pointers back on the field's own blocks.
  void __RetablitPointeurs();
  // Style block n's pointer as the instance last left it.
  uint8_t*& __pStyle(int n) { return m_apStyles[n]; }
  uint8_t* __pStylePropre(int n) { return m_aStyles[n].data(); }

  IInstanceGraphe* m_pclInstance = nullptr;
  IPasserelleGraphe* m_pclPasserelle = nullptr;
  CTString m_asTextes[NB_TEXTES];
  CTTableauPtr<ISerie> m_tabSeries;
  ISerie* m_pclExtra = nullptr;
  // stored series blocks not yet made into series objects; an empty block stands for none
  std::vector<std::vector<uint8_t>> m_tabDonneesEnAttente;
  std::vector<uint8_t> m_tabExtraEnAttente;
  uint32_t m_nErreurSection = 0;

 private:
  template <uint32_t N>
  BOOL __bEchangeRecord(int nSens, TRecordGraphe<N>& r, BOOL (IInstanceGraphe::*pfnGet)(uint8_t**),
                        BOOL (IInstanceGraphe::*pfnSet)(const uint8_t*));
  void __AppliqueCorrections(uint32_t nVersion, uint32_t nOctets376);
  void __AppliqueCorrectionsFin(uint32_t nVersion);
  // The error object of the code that runs now (its report's running-code context), or null.
  CXError* __pclErreurExecution();

  uint8_t* m_apStyles[NB_STYLES] = {};
};

}  // namespace NSPRN
