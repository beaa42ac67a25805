// Settings of printer outputs: they open a drawing surface when the job's destination allows it,
// push paper and orientation into it, and read and write the settings record by field mask.
//
// A paper word reaches the surface as its row of the paper table; an orientation is kept in the
// settings, and the measuring surface takes it when it copies them. Unlike in CDriverInfo,
// m_bModeDefaut lasts: it keeps the default flag of the last parameter or record call.
#pragma once
#include "outputs/settings/CDriverInfo.h"

class CPrinterInfo : public CDriverInfo {
 public:
  CPrinterInfo(IPrintJobAccess* pclJob, IPrinterSettingsOwner* pclSortie, BOOL bFerme);
  ~CPrinterInfo() override;

  // 1, or 0 when the settings could not be opened (the destination needs a physical printer).
  BOOL bAppliqueParametre(const WCHAR* pszTexte, BOOL bDefaut, BOOL bAppliquer, int nPapier = -1) override;
  BOOL bOuvre() override;
  // Takes orientation (0x4) and paper (0x8) from the record; 0 when the settings could not be
  // opened.
  BOOL bSetParamPrinter(const STParamPrinter& stParam, DWORD dwMasque, BOOL bDefaut, int nPapier) override;
  BOOL bGetParamPrinter(STParamPrinter& stParam, DWORD dwMasque) override;
  BOOL bSetOrientation(int nOrientation) override;
  BOOL bAppliqueFormatPage(const CFormatPage* pclFormat) override;
  void vInitDefauts() override;
  BOOL bFormatPapierAccepte(int nCode, int a, int b, INT* pnPaire) override;
  BOOL bReserve20() override { return 0; }
  void vFermeSurface() override;
  void vSetIdentifiant(int nIdentifiant) override { m_nIdentifiant = nIdentifiant; }
  BOOL bCopieParametres(const CDriverInfo& clSource, int a, BOOL bPrendre) override;
  int nGetInfo29() const override { return m_nInfo29; }
  int nGetInfo30() const override { return m_nInfo30; }
  void vLibereSurfaceSeule() override;
  // Only a (non-zero: do not open) and bGarder (keep an existing surface) are read.
  BOOL bOuvreSurface(int a, int b, int c, BOOL bGarder) override;

  int m_nInfo29 = 0;
  int m_nInfo30 = 0;
  int m_nIdentifiant = 0;
  BOOL m_bAAppliquer = 0;  // a parameter text was taken without reaching the surface
  BOOL m_bFerme;           // the surface was closed through vFermeSurface

 protected:
  // A paper word's code, through the surface.
  void vSetFormatPapierCode(int nCode) override;

 private:
  void __OuvreSurface();
  BOOL __bOuvreSiFerme();
  // Paper by Windows code through the surface; false when the surface or the table refuses it.
  bool __bAppliquePapierSurface(int nCode);
  void __SetFormatPapierSurface(int nCode);
};
