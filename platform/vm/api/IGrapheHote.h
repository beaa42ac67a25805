// The host's chart engine: the module object "DuvUzuz" (kind 42, module 6) gives a gate; the gate
// makes one chart instance per chart field, series objects and extra objects; an instance holds
// the chart's texts, series styles, parameter records and series, and gives the drawing object
// that draws the chart through a drawing support the library hands it.
//
// Records are handed as pointers to the caller's blocks: a get may point the caller's pointer at
// the instance's own block instead of filling the caller's. Every set answers non-zero on
// success. Objects come with one reference for the caller.
#pragma once
#include <cstdint>

#include "platform/win/WinTypes.h"

class CAny;
class IAddRefRelease;
class CXError;
class IVM;
class IRQContexte;
class ISurfaceHote;

// The walker that keeps the values of a chart's series while a report prints; the engine
// declares its series to it and reads their values back.
class IParcoursSeriePerso {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vRelease() = 0;
  // The value of the series at index (1 = first); 0 when there is none.
  virtual BOOL bGetValeur(uintptr_t nMot, uintptr_t nCle, int nIndice, CAny* pclValeur) = 0;
  virtual BOOL bDeclareSerie(class ISerie* pclSerie, const WCHAR* pszNom, const WCHAR* pszSpecification,
                             const WCHAR* pszLibelle) = 0;
  virtual void SupprimeSerie(uintptr_t nCle) = 0;
  virtual IParcoursSeriePerso* pclDupliqueSerie(uintptr_t nNouvelleCle, uintptr_t nCle) = 0;
  // The host's view of the same value: its type code and value area (the walker's, valid until
  // the series changes); 0 when there is none.
  virtual BOOL bGetValeurHote(uintptr_t nCle, int nIndice, int* pnType, const void** ppZone) = 0;

 protected:
  ~IParcoursSeriePerso() = default;
};

// A series object or the extra object of an instance; reference counted.
class ISerie {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  // Its stored form (owned by the series until LibereDonnees); the size.
  virtual uint32_t nSerialise(uint8_t** ppDonnees) = 0;
  virtual void LibereDonnees(uint8_t* pDonnees) = 0;
  virtual void SetNom(const WCHAR* pszNom) = 0;
  // 6 for a series a report feeds, 0 for one the description names.
  virtual void SetGenre(int nGenre) = 0;
  virtual int nGetGenre() = 0;
  virtual void SetSource(const WCHAR* pszLibelle, const WCHAR* pszNombres, const WCHAR* pszSource) = 0;
  virtual void SetMotCompte(uint32_t n) = 0;
  virtual void SetCouleur(uint32_t nCouleur) = 0;
  virtual void SetParcours(IParcoursSeriePerso* pclParcours) = 0;
  // The series' language object (a host language object, IInterfaceObjetBase), one reference for
  // the caller; null when it has none.
  virtual IAddRefRelease* pclGetObjetLangage() = 0;

 protected:
  ~ISerie() = default;
};

// The drawing support: the area the chart draws into, its scale, and the drawing target.
class ISupportDessinGraphe {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual int nGetVersion() = 0;
  // Width and height of the destination in device units.
  virtual BOOL bGetTaille(int32_t anTaille[2]) = 0;
  // The target, one reference for the caller; null when none.
  virtual ISurfaceHote* pclGetCible() = 0;
  virtual double dGetEchelleY() = 0;
  virtual void* pclGetSupport() = 0;
  virtual BOOL bGetOrigine(int32_t anOrigine[2]) = 0;
  virtual uint32_t nGetOption(int n) = 0;
  virtual void SetOption(int n, uint32_t nValeur) = 0;
  // Device units per millimetre.
  virtual BOOL bGetEchelle(int nIgnore, double* pdX, double* pdY) = 0;

 protected:
  ~ISupportDessinGraphe() = default;
};

// What an instance draws with.
class IDessinGraphe {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual void SetSupport(ISupportDessinGraphe* pclSupport) = 0;
  virtual void SetObjet2(void* pclObjet) = 0;
  // Draws the chart through the support onto its target; 0 when nothing could be drawn.
  virtual BOOL bDessine() = 0;
  // Writes the chart as a vector picture (SVG) of that size in millimetres to a file of this
  // process's temporary folder named from pszNom; the path written, or null.
  virtual const WCHAR* pszExporte(const WCHAR* pszNom, double dLargeurMm, double dHauteurMm) = 0;

 protected:
  ~IDessinGraphe() = default;
};

// The print hook of an instance for a report.
class IAccrocheImpressionGraphe {
 public:
  virtual uint32_t Release() = 0;
  virtual void Accroche(int n, BOOL bSortieCompatible) = 0;

 protected:
  ~IAccrocheImpressionGraphe() = default;
};

class IInstanceGraphe {
 public:
  static constexpr int NB_TEXTES = 23;
  static constexpr int NB_STYLES = 5;
  static constexpr uint32_t TAILLE_STYLE = 100;

  // Counted: the chart's language object is its instance (the gate still lets the field's own
  // reference go).
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual void SetVMEtContexte(IVM* pclVM, IRQContexte* pclContexte) = 0;
  // Text i, null when the instance has none.
  virtual const WCHAR* pszGetTexte(int i) = 0;
  virtual BOOL bSetTexte(int i, const WCHAR* pszTexte) = 0;
  virtual BOOL bGetStyleSerie(int i, uint8_t** ppBloc) = 0;
  virtual BOOL bSetStyleSerie(int i, const uint8_t* pBloc) = 0;
  virtual BOOL bGetRecord176(uint8_t** ppRecord) = 0;
  virtual BOOL bSetRecord176(const uint8_t* pRecord) = 0;
  virtual BOOL bGetRecord376(uint8_t** ppRecord) = 0;
  virtual BOOL bSetRecord376(const uint8_t* pRecord) = 0;
  virtual BOOL bGetRecord72(uint8_t** ppRecord) = 0;
  virtual BOOL bSetRecord72(const uint8_t* pRecord) = 0;
  // Series i with one reference for the caller, or null.
  virtual ISerie* pclGetSerie(int i) = 0;
  virtual int nGetNbSeries() = 0;
  virtual BOOL bCreeSerie(int i, const uint32_t* pnRecord) = 0;
  // The instance keeps a reference of its own.
  virtual BOOL bSetSerie(int i, ISerie* pclSerie) = 0;
  virtual void DebutSetSeries() = 0;
  virtual BOOL bGetOptions(uint32_t anOptions[4]) = 0;
  virtual BOOL bSetOptions(const uint32_t anOptions[4]) = 0;
  // With one reference for the caller.
  virtual ISerie* pclGetExtra() = 0;
  virtual BOOL bSetExtra(ISerie* pclExtra) = 0;
  virtual IDessinGraphe* pclGetObjetDessin() = 0;
  virtual BOOL bSetSupportDessin(ISupportDessinGraphe* pclSupport) = 0;
  virtual IAccrocheImpressionGraphe* pclGetAccrocheImpression(void* pclEtat) = 0;
  virtual ISerie* pclGetSerieParNom(const WCHAR* pszNom) = 0;

 protected:
  ~IInstanceGraphe() = default;
};

class IPasserelleGraphe {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t vLibere() = 0;
  virtual IInstanceGraphe* pclNouvelleInstance(const WCHAR* pszNomChamp, int nTypeGraphe) = 0;
  virtual void LibereInstance(IInstanceGraphe* pclInstance) = 0;
  virtual IInstanceGraphe* pclInstanceLangage(const WCHAR* pszNomChamp) = 0;
  virtual ISerie* pclNouvelleSerie() = 0;
  // The support record: word 0 the caller's kind (6 for reports), word 6 its series walker.
  virtual ISerie* pclSerieDepuisDonnees(const uint8_t* pDonnees, uint32_t nTaille, const uintptr_t* pnSupport,
                                        IInstanceGraphe* pclInstance, uint32_t nPageDeCode) = 0;
  virtual ISerie* pclNouvelExtra() = 0;
  virtual ISerie* pclExtraDepuisDonnees(const uint8_t* pDonnees, uint32_t nTaille, const uintptr_t* pnSupport,
                                        IInstanceGraphe* pclInstance, uint32_t nPageDeCode) = 0;
  // Gives a drawing object back to the engine.
  virtual void RendObjetDessin(IDessinGraphe* pclDessin) = 0;

 protected:
  ~IPasserelleGraphe() = default;
};

// "DuvUzuz".
class IModuleGraphe {
 public:
  static constexpr int GENRE = 42;
  static constexpr int MODULE = 6;
  static constexpr const WCHAR* CLASSE = u"DuvUzuz";

  virtual uint32_t vLibere() = 0;
  virtual IPasserelleGraphe* pclGetPasserelleVM(IVM* pclVM, CXError* pclErreur, int n) = 0;
  virtual IPasserelleGraphe* pclGetPasserelleSansVM(void* pclServices) = 0;

 protected:
  ~IModuleGraphe() = default;
};
