// The data description of a chart field: its series and their feeds, the category labels, the
// block whose printing feeds the series, the chart type, texts and the numeric settings handed
// to the chart engine. One versioned record of the field description.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/containers/CTTableau.h"
#include "foundation/strings/CTString.h"

class CZVBuffer;

namespace ZVEtatExe {

// One feed of a series: where a value comes from (kind 0 or 2 a data item, 1 a report field).
struct CAlimSerie {
  int32_t nGenre = 0;
  CTString sNom;
};

class CSerie {
 public:
  explicit CSerie(int32_t nNbAlims = 1);
  virtual ~CSerie();
  CSerie(const CSerie&) = delete;
  CSerie& operator=(const CSerie&) = delete;
  // A new series of the same kind with the series word and each feed's name and kind.
  virtual CSerie* pclClone() const;

  void SetAlim(int nIndice, const WCHAR* pszNom, int32_t nGenre);
  CAlimSerie* pclGetAlim(int nIndice) { return nIndice >= 0 && nIndice < m_tabAlims.nGetNombre() ? m_tabAlims[nIndice] : nullptr; }
  int32_t nGetNbAlims() const { return m_nNbAlims; }

  CTTableauPtr<CAlimSerie> m_tabAlims;
  int32_t m_nMotSerie = 0;
  CTString m_sNom;  // not stored

 private:
  int32_t m_nNbAlims;
};

class CSerieBoursier : public CSerie {
 public:
  CSerieBoursier() : CSerie(4) {}
  CSerie* pclClone() const override;
};

class CSeriePoint : public CSerie {
 public:
  CSeriePoint() : CSerie(2) {}
  CSerie* pclClone() const override;
};

}  // namespace ZVEtatExe

// The engine's code of a chart type of the description.
int32_t GRAPHE_nCodeMoteur(int32_t nTypeGraphe);

class STDescriptionGrapheEtat : public CTTableauPtr<ZVEtatExe::CSerie> {
 public:
  static constexpr uint32_t VERSION = 64;
  static constexpr uint32_t VERSION_COURTE = 59;

  STDescriptionGrapheEtat();
  ~STDescriptionGrapheEtat() override;
  STDescriptionGrapheEtat(const STDescriptionGrapheEtat&) = delete;
  STDescriptionGrapheEtat& operator=(const STDescriptionGrapheEtat&) = delete;

  int32_t AddRef() { return ++m_nCompte; }
  int32_t Release();

  ZVEtatExe::CSerie* pclGetSerie(int nIndice) { return nIndice >= 0 && nIndice < nGetNombre() ? (*this)[nIndice] : nullptr; }
  // A new empty series of the kind the chart type uses.
  ZVEtatExe::CSerie* pclNouvelleSerie() const;
  // 0 when the size check of version 63 and later fails, or the bytes run out.
  bool bCharge(CZVBuffer& clBuffer);
  void Sauve(CZVBuffer& clBuffer) const;
  // A number that stands for this description for the life of the process: the chart image
  // files made from it carry it in their names.
  uint32_t nGetIdentite() const { return m_nIdentite; }

  CTString m_sRubriqueLibelle;
  int32_t m_nGenreLibelle = 0;
  CTString m_sTexteB;
  int32_t m_bRedemarre = 0;
  int32_t m_nTypeGraphe = 1;
  int32_t m_bSansAlim = 1;
  CTString m_sTexteC;  // engine text 0
  CTString m_sTexteD;  // engine text 2
  CTString m_sTexteE;  // engine text 1
  CTString m_sBlocSource;
  int32_t m_nMotMoteur1 = 1;
  int32_t m_nMotMoteur2 = 1;
  int32_t m_bBorne = 1;
  int32_t m_nMotMoteur3 = 1;
  double m_dDouble1 = 0.0;
  double m_dDouble2 = 0.0;
  double m_dBorneBasse = 0.0;
  double m_dBorneHaute = 0.0;
  int32_t m_nMotNonStocke = 1;
  int32_t m_nImageSuivante = 1;  // number of the next chart image file made from this description
  int32_t m_nNombreType5 = 0;
  int32_t m_anMotsMoteur4a11[8] = {30, 1, 1, 0, 0, 1, 5, 10};
  int32_t m_anMotsMoteur12a13[2] = {0, 0};

 private:
  bool __bChargeAncien(CZVBuffer& clBuffer, uint32_t nVersion, uint32_t nSeries);
  bool __bChargeCourant(CZVBuffer& clBuffer, uint32_t nVersion, uint32_t nSeries);
  void __Vide();

  std::atomic<int32_t> m_nCompte{1};
  uint32_t m_nIdentite;
};
