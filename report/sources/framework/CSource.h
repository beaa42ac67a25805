// The common base of the data sources: the report it reads (through IEtatSource), the database
// layer's context, the source name, the record limit, the memorised position; and the default
// body of most operations of the interface.
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/strings/CTString.h"
#include "foundation/strings/CXYString.h"
#include "report/sources/framework/SRC.h"
#include "report/sources/framework/CNomsResolus.h"
#include "report/sources/framework/IEtatSource.h"
#include "report/sources/framework/ISourceEtat.h"

class IRQContexte;

// The records of the report's data source cannot be read (argument: the report's name).
inline constexpr uint32_t ERR_LECTURE_SOURCE = 210032;

class CSource : public ISourceEtat {
 public:
  CSource(IEtatSource* pclEtat, IRQContexte* pclContexte);
  virtual ~CSource();
  CSource(const CSource&) = delete;
  CSource& operator=(const CSource&) = delete;

  uint32_t AddRef() override;
  uint32_t Release() override;
  CAny* pGetParametres() override { return nullptr; }
  int nGetNbParametres() override { return 0; }
  void vFinImpression() override {}
  BOOL bRemplitChamp(CChampExe* pclChamp) override;
  BOOL bEvalueNom(const CXYString<WCHAR>& clNom, CAny* pclValeur) override;
  BOOL bLitRubriqueChaine(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) override;
  void SetParametres(const CAny*, int) override {}
  void SetNomSource(const WCHAR*) override {}
  int nExecuteFiltre(CObjetAPCodeETA* pclObjet) override;
  int bExecuteLecture() override;
  int nGetNbMaxEnregistrements() override { return m_nNbMaxEnregistrements; }
  const WCHAR* pszGetNom() override;
  IRQDescriptionRubrique* pclGetDescriptionRubrique(const WCHAR*) override { return nullptr; }
  BOOL bLitRubriqueLiee(const CXYString<WCHAR>& clNom, CAny* pclValeur, uint32_t nSupplement) override {
    return CSource::bLitRubriqueChaine(clNom, pclValeur, nSupplement);
  }
  void Reinitialise(uintptr_t, uintptr_t) override {}
  BOOL bParcoursSansTri() override { return FALSE; }
  ISourcePosition* pclGetPositionMemorisee() override;
  ISourcePosition* pclSauvePosition() override;
  BOOL bRestaurePosition(ISourcePosition* pclPosition) override;
  void MemoriseValeursChamps(ISourcePosition* pclPosition) override;
  void MemorisePosition() override;
  BOOL bLieElement(CCommunExe*) override { return TRUE; }
  int nGetEtatColonne(const WCHAR*) override { return 0; }
  int nGetNiveau() override { return 0; }
  BOOL bAllerAuNiveau(int) override { return TRUE; }
  BOOL bASousNiveau() override { return FALSE; }

  // The name under which the layer addresses an item's file.
  virtual const WCHAR* pszGetNomAcces(const WCHAR* pszFichier) { return pszFichier; }
  // An item's value through its description in the layer (the item may end with "[n]").
  virtual BOOL bLitValeurRubriqueIndicee(const WCHAR* pszFichier, const WCHAR* pszRubrique, CAny* pclValeur);

  // An item name without its "[n]" and whether its file is the source's own.
  struct STRubrique {
    CTString sRubrique;
    int nIndice = -1;
    bool bValide = false;
    bool bFichierSource = false;
  };
  // A name's first part: the name prefixed with the source name when it has no "." at all, that
  // part split into file and item, that item resolved, and whether the name has further parts
  // (links).
  struct STPremierePartie {
    CTString sNom;
    STNomRubrique st;
    STRubrique stRubrique;
    bool bLiens = false;
  };
  const STPremierePartie& stPremierePartie(const WCHAR* pszNom);
  // The same read of the item of a first part already resolved.
  BOOL bLitValeurPremierePartie(const STPremierePartie& stPartie, CAny* pclValeur);

  // When the layer's last error is one (level other than 1): it goes to the component's error
  // object at level 3 and the print driver stops.
  void RemonteErreurRQ();

  IEtatSource* pclGetEtat() const { return m_pclEtat; }
  IRQContexte* pclGetContexte() const { return m_pclContexte; }
  CXError* pclGetErreur() const { return m_pclEtat->pclGetErreur(); }
  bool bEnregistrementsParNumero() const { return m_bParNumero; }
  const CXYString<WCHAR>& sGetNom() const { return m_sNom; }

 protected:
  // The layer's last error into the component's error object when it is one.
  void CopieErreurRQ();
  // A read the layer refused for another reason than the end of the records: false, the layer's
  // reason under the report's read error, and the print cancelled (a short report is no report).
  BOOL bEchecLecture();
  // Whether a failed read of the layer only found no record: no error, and past the end.
  bool bLectureVide(const WCHAR* pszNom);
  // The item of a file, resolved once per name and source name (stLocal holds it when the table
  // is full), and its value read by bLitValeurRubriqueIndicee.
  const STRubrique& stRubrique(const WCHAR* pszFichier, const WCHAR* pszRubrique, STRubrique& stLocal);
  BOOL bLitValeurResolue(const WCHAR* pszFichier, const STRubrique& stNom, CAny* pclValeur);

  std::atomic<uint32_t> m_nCompte{1};
  IRQContexte* m_pclContexte;  // not owned
  IEtatSource* m_pclEtat;      // not owned
  CXYString<WCHAR> m_sNom;
  int32_t m_nNbMaxEnregistrements = 0;
  bool m_bParNumero = true;
  ISourcePosition* m_pclPositionMemorisee = nullptr;  // one reference

 private:
  void ResoutRubrique(const WCHAR* pszFichier, const WCHAR* pszRubrique, STRubrique& st);

  CNomsResolus<STPremierePartie> m_clPremieresParties;
  CNomsResolus<STRubrique> m_clRubriques;
  std::u16string m_sCleRubrique;  // stRubrique's key
  STPremierePartie m_stPartieLocale;  // the answer once the table is full
};
