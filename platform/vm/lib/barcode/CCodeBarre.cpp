/*
 * Encodes barcode values through zint for checking and measuring, and hands them to the cairo
 * drawing routine to be painted. Encode does the work behind the checks: it maps the type to a
 * symbology, builds the symbol and leaves the reason of a refusal in m_sErreur. A caller that
 * measures runs nExamine before nGetTaille or nFixeTaille; one that draws needs an accepted
 * nSetParametres before nDessine. No symbol is kept between calls: just sizes, parameters and text
 * stay in the object, so drawing encodes again.
 */
#include "platform/vm/lib/barcode/CCodeBarre.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/barcode/CValeurCodeBarre.h"
#include "platform/vm/lib/barcode/DessinCodeBarre.h"
#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/painter/ISurfaceCairoVM.h"
#include "platform/win/WinText.h"

namespace klvm {
namespace {

struct STSymbologie {
  int nType;
  int nZint;
};

// A type absent from this table gets symbology 0, which Encode refuses. EAN-13 and EAN-8 share one
// entry value, so Encode needs its own length check to separate them.
constexpr STSymbologie s_aSymbologies[] = {
    {ICodeBarreHote::CB_EAN13, BARCODE_EANX},
    {ICodeBarreHote::CB_EAN8, BARCODE_EANX},
    {ICodeBarreHote::CB_UPCA, BARCODE_UPCA},
    {ICodeBarreHote::CB_UPCE, BARCODE_UPCE},
    {ICodeBarreHote::CB_CODE39, BARCODE_CODE39},
    {ICodeBarreHote::CB_CODE39_ETENDU, BARCODE_EXCODE39},
    {ICodeBarreHote::CB_CODE93, BARCODE_CODE93},
    {ICodeBarreHote::CB_CODE128, BARCODE_CODE128},
    {ICodeBarreHote::CB_GS1_128, BARCODE_GS1_128},
    {ICodeBarreHote::CB_ENTRELACE_2_PARMI_5, BARCODE_C25INTER},
    {ICodeBarreHote::CB_CODABAR, BARCODE_CODABAR},
    {ICodeBarreHote::CB_MSI, BARCODE_MSI_PLESSEY},
    {ICodeBarreHote::CB_CODE11, BARCODE_CODE11},
    {ICodeBarreHote::CB_ITF14, BARCODE_ITF14},
    {ICodeBarreHote::CB_POSTNET, BARCODE_POSTNET},
    {ICodeBarreHote::CB_PDF417, BARCODE_PDF417},
    {ICodeBarreHote::CB_QRCODE, BARCODE_QRCODE},
    {ICodeBarreHote::CB_DATAMATRIX, BARCODE_DATAMATRIX},
    {ICodeBarreHote::CB_AZTEC, BARCODE_AZTEC},
};

std::string sUtf8(const WCHAR* psz) {
  if (psz == nullptr || *psz == 0) return {};
  // With length -1 the count includes the terminator: "12" gives 3, the second call writes three
  // bytes, and the resize leaves 2. A result of 1 or less means an empty text or a failed
  // conversion.
  const int n = WideCharToMultiByte(CP_UTF8, 0, psz, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, psz, -1, s.data(), n, nullptr, nullptr);
  s.resize(size_t(n - 1));
  return s;
}

std::u16string sTexte(const char* psz) {
  std::u16string s;
  // Going through unsigned char keeps a byte above 0x7F from being sign-extended where char is
  // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
  for (; psz && *psz; ++psz) s.push_back(char16_t(static_cast<unsigned char>(*psz)));  // zint's texts are ASCII
  return s;
}

using PtrSymbole = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

}  // namespace

uint32_t CCodeBarre::AddRef() { return m_nCompte.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t CCodeBarre::vLibere() {
  // fetch_sub returns the count before the decrement, so 1 marks the last reference. The
  // acquire-release order makes other threads' earlier writes visible before the delete.
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

int CCodeBarre::nSymbologie(int nType) {
  for (const auto& st : s_aSymbologies)
    if (st.nType == nType) return st.nZint;
  return 0;
}

// Defined here so that the header does not need zint.h. A null p means that encoding failed.
struct CCodeBarre::STSymbole {
  PtrSymbole p{nullptr, &ZBarcode_Delete};
};

CCodeBarre::STSymbole CCodeBarre::Encode(int nType, const WCHAR* pszValeur, int* pnCode) {
  m_sErreur.clear();
  STSymbole st;
  const int nZint = nSymbologie(nType);
  if (nZint == 0) {
    m_sErreur = u"Unknown barcode type " + sTexte(std::to_string(nType).c_str());
    *pnCode = ERREUR_TYPE;
    return st;
  }
  const std::string sValeur = sUtf8(pszValeur);
  // EAN-13 and EAN-8 share zint's symbology, which tells them apart by the length of the value
  const size_t nMin = nType == CB_EAN13 ? 12 : 7;
  // Accepts 12 or 13 bytes for EAN-13, 7 or 8 for EAN-8. Without this, 8 digits given as EAN-13
  // would come out as an EAN-8 symbol. Only the length is tested here; the characters are left to
  // zint.
  if ((nType == CB_EAN13 || nType == CB_EAN8) && (sValeur.size() < nMin || sValeur.size() > nMin + 1)) {
    m_sErreur = nType == CB_EAN13 ? u"EAN-13 takes 12 digits and an optional check digit"
                                  : u"EAN-8 takes 7 digits and an optional check digit";
    *pnCode = ZINT_ERROR_TOO_LONG;
    return st;
  }
  st.p.reset(ZBarcode_Create());
  if (!st.p) {
    m_sErreur = u"Out of memory";
    *pnCode = ZINT_ERROR_MEMORY;
    return st;
  }
  st.p->symbology = nZint;
  st.p->input_mode = UNICODE_MODE;
  const int nCode = ZBarcode_Encode(st.p.get(), reinterpret_cast<const unsigned char*>(sValeur.data()),
                                    int(sValeur.size()));
  // warnings (an option overridden, an ECI added) still give a readable barcode
  if (nCode < ZINT_ERROR) {
    *pnCode = 0;
    return st;
  }
  // The text lives inside the symbol, so it must be copied before the reset frees it.
  m_sErreur = sTexte(st.p->errtxt);
  st.p.reset();
  *pnCode = nCode;
  return st;
}

int CCodeBarre::nVerifie(int nType, const WCHAR* pszValeur) {
  int nCode = 0;
  Encode(nType, pszValeur, &nCode);
  return nCode;
}

// The text returned belongs to the value object and lasts only as long as that object does. Type
// and text are filled in even when the check then refuses them.
int CCodeBarre::nLitCodeBarre(IAddRefRelease* pclObjet, IVM*, int* pnType, const WCHAR** ppszValeur) {
  const auto* pclCodeBarre = dynamic_cast<const CValeurCodeBarre*>(pclObjet);
  if (pclCodeBarre == nullptr) {
    m_sErreur = u"The value is not a barcode";
    return ZINT_ERROR_INVALID_DATA;
  }
  *pnType = pclCodeBarre->nGetType();
  *ppszValeur = pclCodeBarre->sGetValeur().c_str();
  return nVerifie(*pnType, *ppszValeur);
}

int CCodeBarre::nPrepareValeur(IAddRefRelease* pclObjet, const WCHAR* pszTexte, IVM* pclContexte, int* pnType,
                               const WCHAR** ppszTexte) {
  if (pclObjet != nullptr) return nLitCodeBarre(pclObjet, pclContexte, pnType, ppszTexte);
  // a text is encoded as it stands; whether it can be is told when it is examined or drawn
  m_sErreur.clear();
  // Copied into the object so that the returned pointer outlives the caller's text; the next call
  // with a text replaces it. The type is left untouched on this path.
  m_sTexte = pszTexte != nullptr ? pszTexte : u"";
  *ppszTexte = m_sTexte.c_str();
  return 0;
}

int CCodeBarre::nExamine(int nType, const WCHAR* pszTexte) {
  // Cleared first, so that after a failure the sizes of an earlier symbol can't be read. Unlike
  // its neighbours, this method returns 1 for success and 0 for failure.
  m_bExamine = false;
  int nCode = 0;
  STSymbole st = Encode(nType, pszTexte, &nCode);
  if (!st.p || ZBarcode_Buffer(st.p.get(), 0) >= ZINT_ERROR) return 0;
  m_nLargeur = st.p->bitmap_width;
  m_nHauteur = st.p->bitmap_height;
  m_bExamine = true;
  return 1;
}

int CCodeBarre::nGetTaille(int32_t* pnLargeur, int32_t* pnHauteur) {
  if (!m_bExamine || pnLargeur == nullptr || pnHauteur == nullptr) return 1;
  *pnLargeur = m_nLargeur;
  *pnHauteur = m_nHauteur;
  return 0;
}

int CCodeBarre::nFixeTaille(int32_t nX, int32_t nY, int32_t nLargeur, int32_t nHauteur) {
  if (!m_bExamine || nLargeur <= 0 || nHauteur <= 0) return 1;
  // Turns origin and size into two corners: 10, 20, 100, 50 is kept as 10, 20, 110, 70.
  const int32_t an[4] = {nX, nY, nX + nLargeur, nY + nHauteur};
  std::copy(an, an + 4, m_anRectangle);
  return 0;
}

int CCodeBarre::nSetParametres(const STParamCodeBarreHote& stParam) {
  // A refusal leaves nothing to draw, even if earlier parameters had been accepted.
  m_bADessiner = false;
  const int nCode = nVerifie(stParam.nType, stParam.pszValeur);
  if (nCode != 0) return nCode;
  m_stDessin = stParam;
  m_sValeurDessin = stParam.pszValeur != nullptr ? stParam.pszValeur : u"";
  // The copied structure still points at the caller's text; it is redirected to the copy held
  // here, which must be assigned first.
  m_stDessin.pszValeur = m_sValeurDessin.c_str();
  m_bADessiner = true;
  return 0;
}

// Returns the previous scale, so a caller can put it back. It takes effect when nDessine runs,
// whenever the parameters were set.
double CCodeBarre::dSetEchelle(double dEchelle) {
  const double dAvant = m_dEchelle;
  m_dEchelle = dEchelle;
  return dAvant;
}

int CCodeBarre::nDessine(ISurfaceHote* pclSurface, double) {
  auto* pclCairo = dynamic_cast<ISurfaceCairoVM*>(pclSurface);
  cairo_t* pCairo = pclCairo != nullptr ? pclCairo->pGetCairo() : nullptr;
  if (!m_bADessiner || pCairo == nullptr) return 1;
  const int32_t* an = m_stDessin.anRectangle;
  // The corners may come in either order. The scale applies to position as well as size: 10, 20,
  // 110, 70 at scale 2 gives x 40/2 = 20, y 40, width 200, height 100. Converting to double before
  // subtracting avoids integer overflow.
  const STRectCodeBarre rc{std::min(an[0], an[2]) * m_dEchelle, std::min(an[1], an[3]) * m_dEchelle,
                           std::abs(double(an[2]) - an[0]) * m_dEchelle, std::abs(double(an[3]) - an[1]) * m_dEchelle};
  // the symbol's quiet zone is white over the whole rectangle, whatever the background
  const auto verrou = VerrouPeintre();
  // The drawing routine does not repeat the EAN length check; it relies on nSetParametres having
  // accepted the value. The mask keeps the three colour bytes, red lowest.
  return CODEBARRE_bDessine(pCairo, rc, nSymbologie(m_stDessin.nType), sUtf8(m_sValeurDessin.c_str()),
                            m_stDessin.nCouleur & 0x00FFFFFF, true)
             ? 0
             : 1;
}

uint32_t CValeurCodeBarre::Release() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

void EnregistreCodeBarre(CVMPrincipal& clPrincipal) {
  // The cast to the interface comes before the loss of type to void*, so the receiver must cast
  // back to that same interface. The object starts with one reference, which goes to the receiver.
  clPrincipal.EnregistreClasse(ICodeBarreHote::CLASSE, ICodeBarreHote::MODULE, [](int, CXError*) -> void* {
    return static_cast<ICodeBarreHote*>(new CCodeBarre);
  });
  clPrincipal.EnregistreProxy(ICodeBarreHote::CLASSE, ICodeBarreHote::MODULE,
                              [](int, uint32_t nVersionMin, int, CXError*) -> void* {
                                // A caller asking for a newer interface than this one gets null;
                                // an equal or lower minimum gets a new object.
                                if (nVersionMin > ICodeBarreHote::VERSION) return nullptr;
                                return static_cast<ICodeBarreHote*>(new CCodeBarre);
                              });
}

}  // namespace klvm
