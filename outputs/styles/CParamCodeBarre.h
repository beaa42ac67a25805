// The parameter record of a barcode: the text to encode, the barcode type, a background colour,
// the device rectangle to draw in, and options and values that the host's barcode object reads.
// It travels unchanged from the print function or the report field to the output.
#pragma once
#include <cstdint>

#include "foundation/strings/CXYString.h"
#include "platform/win/WinTypes.h"

class CZVBuffer;

class CParamCodeBarre {
 public:
  static constexpr int VERSION = 3;
  static constexpr uint32_t OPTION1_ABSENTE = 0x80000000;  // the print function had no third argument

  CParamCodeBarre();
  CParamCodeBarre(const CParamCodeBarre& clAutre);
  CParamCodeBarre& operator=(const CParamCodeBarre&) = delete;
  virtual ~CParamCodeBarre() = default;

  virtual int nGetVersion() const { return VERSION; }
  // Every field through the other's getters; option 5 only from a record of version 3 or more.
  virtual int vCopieDe(const CParamCodeBarre* pclAutre);
  virtual uint32_t nGetOptionChamp() const { return m_nOptionChamp; }
  virtual void vSetOptionChamp(uint32_t n) { m_nOptionChamp = n; }
  virtual COLORREF nGetCouleurFond() const { return m_nCouleurFond; }
  virtual void vSetCouleurFond(COLORREF n) { m_nCouleurFond = n; }
  virtual int nGetTypeCodeBarre() const { return m_nType; }
  virtual void vSetTypeCodeBarre(int n) { m_nType = n; }
  // The value, or the shared empty text.
  virtual const WCHAR* pszGetValeur() const;
  // Shares the other host string's text.
  virtual void vSetValeur(const CXYString<WCHAR>& clValeur) { m_clValeur = clValeur; }
  // A null or empty text releases the value.
  virtual void vSetValeurTexte(const WCHAR* pszValeur);
  virtual const int32_t* pGetRectangle() const { return m_anRectangle; }
  virtual void vSetRectangle(const int32_t anRectangle[4]);
  virtual uint32_t nGetOption1() const { return m_nOption1; }
  virtual void vSetOption1(uint32_t n) { m_nOption1 = n; }
  virtual uint32_t nGetOption2() const { return m_nOption2; }
  virtual void vSetOption2(uint32_t n) { m_nOption2 = n; }
  virtual uint32_t nGetOption3() const { return m_nOption3; }
  virtual void vSetOption3(uint32_t n) { m_nOption3 = n; }
  virtual double dGetValeur1() const { return m_dValeur1; }
  virtual void vSetValeur1(double d) { m_dValeur1 = d; }
  virtual uint32_t nGetIndex() const { return m_nIndex; }
  virtual void vSetIndex(uint32_t n) { m_nIndex = n; }
  virtual double dGetValeur2() const { return m_dValeur2; }
  virtual void vSetValeur2(double d) { m_dValeur2 = d; }
  virtual uint32_t nGetOption4() const { return m_nOption4; }
  virtual void vSetOption4(uint32_t n) { m_nOption4 = n; }
  virtual uint32_t nGetOption5() const { return m_nOption5; }
  virtual void vSetOption5(uint32_t n) { m_nOption5 = n; }

  void Ecrit(CZVBuffer& clBuffer) const;
  // 0, with the record unchanged, when no whole record up to option 4 stands in a block at the
  // cursor; a block that ends before option 5 keeps this record's option 5.
  BOOL Lit(CZVBuffer& clBuffer);

 private:
  uint32_t m_nOptionChamp = 0;
  COLORREF m_nCouleurFond = 0x00FFFFFF;
  int32_t m_nType = 0;
  CXYString<WCHAR> m_clValeur;
  int32_t m_anRectangle[4] = {};
  uint32_t m_nOption1 = 0;
  uint32_t m_nOption2 = 0;
  uint32_t m_nOption3 = 0;
  double m_dValeur1 = 0.0;
  uint32_t m_nIndex = 0xFFFFFFFF;
  double m_dValeur2 = 0.0;
  uint32_t m_nOption4 = 0;
  uint32_t m_nOption5 = 0;
};
