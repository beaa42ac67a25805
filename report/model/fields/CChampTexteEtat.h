// A text field: its value shows as plain text, as RTF or as HTML, by its content kind
// (m_nTypeContenu: 0 plain, 1 RTF, 2 HTML). In RTF mode its RTF lives in an RTF content as in an
// RTF field; in HTML mode its HTML is made as an HTML field makes it. Bound to a hierarchical
// item, it holds the two symbols drawn in front of each level, as a data-item field does.
#pragma once
#include "report/model/fields/CChampAvecLiaison.h"
#include "report/model/rtf/CContenuRTF.h"

class CKLMemoImage;

class CChampTexteEtat : public CChampAvecLiaison {
 public:
  enum : int32_t { CONTENU_TEXTE = 0, CONTENU_RTF = 1, CONTENU_HTML = 2 };
  // The version of the class part the writer writes.
  static constexpr uint32_t VERSION_PARTIE_CLASSE = 2;

  CChampTexteEtat(CEtatExe* pclEtat, CBlocExe* pclBloc);
  ~CChampTexteEtat() override;

  CContenuRTF& clGetContenuRTF() { return m_clContenuRTF; }
  // The symbols with a reference for the caller; null when none.
  CKLMemoImage* pclGetSymboleHierarchieInactif() const;
  CKLMemoImage* pclGetSymboleHierarchieActif() const;

  // The RTF a value shows: the bytes of the RTF file a short text names, else the value as
  // 8-bit text.
  static CXYString<char> RTFDeValeur(const CAny& clValeur);

  BOOL bGetPropLibelle(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetPropLibelle(CAny* pclValeur, CXError* pclErreur) override;
  // 68 HTML mode, 114 RTF mode, 115 RTF option.
  BOOL bGetProp68(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp68(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp114(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp114(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bGetProp115(CAny* pclValeur, CXError* pclErreur) override;
  BOOL bSetProp115(CAny* pclValeur, CXError* pclErreur) override;
  // 99 and 100: the hierarchy symbols, refused unless the field is a hierarchical item.
  BOOL bGetProp99(CAny* pclValeur, CXError* pclErreur) override { return __bGetSymbole(0, pclValeur, pclErreur); }
  BOOL bSetProp99(CAny* pclValeur, CXError* pclErreur) override { return __bSetSymbole(0, pclValeur, pclErreur); }
  BOOL bGetProp100(CAny* pclValeur, CXError* pclErreur) override { return __bGetSymbole(1, pclValeur, pclErreur); }
  BOOL bSetProp100(CAny* pclValeur, CXError* pclErreur) override { return __bSetSymbole(1, pclValeur, pclErreur); }

  IObjetPasserelle* pclGetObjetRTF() override;
  // The value is made again from the current text.
  void ReinitialisePourImpression() override;
  void GetValeurAffichee(CAny* pclSortie) override;
  BOOL SetValeur(const CAny& clValeur, uint32_t nDrapeaux) override;
  double dGetHauteurNecessaire(IImpression* pclImpression, double dLargeur) override;
  void RemplitPrnChamp(CPrnChamp* pclPrn) override;
  void ReduitPolice(BOOL bSiPlusPetit, double a, double b) override;
  // The class part: block length, version, content kind (version 1), RTF option (version 2).
  BOOL LitPartieClasse(CZVBuffer* pclBuffer, uint32_t nSousVersion) override;
  void EcritPartieClasse(CZVBuffer* pclBuffer) override;

  uint32_t m_bOptionRTF = 0;

 private:
  BOOL __bGetSymbole(int i, CAny* pclValeur, CXError* pclErreur);
  BOOL __bSetSymbole(int i, CAny* pclValeur, CXError* pclErreur);
  BOOL __bSetMode(int32_t nGenre, CAny* pclValeur);
  // The RTF shown now: the host object's text while it exists, else that of the displayed value,
  // which the content then holds (a rendering prepared for the same text is kept).
  CXYString<char> __sRTFCourant();
  CXYString<char> __sRTFAffiche();

  CContenuRTF m_clContenuRTF;
  CKLMemoImage* m_apclSymboles[2] = {nullptr, nullptr};
};
