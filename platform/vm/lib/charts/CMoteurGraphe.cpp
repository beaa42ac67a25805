/*
 * Holds a chart as texts, styles, binary records and series, and draws it by composing an SVG text
 * that librsvg renders on a cairo surface or that is written to a file. The module object hands
 * out gates, a gate makes instances and series, and an instance makes drawing objects that keep it
 * alive. When a drawing or an export is asked for, the instance gathers its state into one plain
 * structure, and the series values are read only then, through the walker set on each series. The
 * layout turns that structure and a size in millimetres into the picture. Apart from the module
 * object, lifetimes rest on counts that begin at one, the maker's hold.
 */
#include "platform/vm/lib/charts/CMoteurGraphe.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/vm/api/IInterfaceObjetBase.h"
#include "platform/vm/api/ISurfaceHote.h"
#include "platform/vm/lib/CVMPrincipal.h"
#include "platform/vm/lib/fonts/BibliothequesTexte.h"
#include "platform/vm/lib/painter/CSurfaceHote.h"
#include "platform/vm/lib/painter/ISurfaceCairoVM.h"
#include "platform/vm/lib/values/ValeurHote.h"
#include "platform/win/WinGdi.h"

namespace klvm {

namespace {

// Its top byte is not zero, so Couleur takes the palette for it just as for other words with a top
// byte; the pie code passes it on purpose to get palette colours.
constexpr uint32_t COULEUR_NON_DEFINIE = 0xFBADC0DE;
constexpr int NB_TEXTES = IInstanceGraphe::NB_TEXTES;

// --- stored series ---------------------------------------------------------------------------------

void EcritMot(std::vector<uint8_t>& v, uint32_t n) {
  // Low byte first whatever the machine, as bMot reads it back: 0x12345678 is stored as 78 56 34
  // 12.
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(n >> (8 * i)));
}
// The count is in UTF-16 units, not bytes, and no terminator follows: "AB" gives 02 00 00 00 41 00
// 42 00.
void EcritTexte(std::vector<uint8_t>& v, const std::u16string& s) {
  EcritMot(v, static_cast<uint32_t>(s.size()));
  for (char16_t c : s) {
    v.push_back(static_cast<uint8_t>(c));
    v.push_back(static_cast<uint8_t>(c >> 8));
  }
}

// A cursor over bytes it does not own. The position i never passes n, which is why n - i can be
// compared without wrapping round.
struct CLecteur {
  const uint8_t* p;
  size_t n;
  size_t i = 0;
  bool bMot(uint32_t& m) {
    if (n - i < 4) return false;
    m = uint32_t{p[i]} | uint32_t{p[i + 1]} << 8 | uint32_t{p[i + 2]} << 16 | uint32_t{p[i + 3]} << 24;
    i += 4;
    return true;
  }
  bool bTexte(std::u16string& s) {
    uint32_t nCar = 0;
    // The count is held against the units that remain before anything is allocated: with 10 bytes
    // left, a count of 5 passes and 6 is refused. Dividing the rest, instead of doubling the
    // count, keeps a huge count from overflowing.
    if (!bMot(nCar) || nCar > (n - i) / 2) return false;
    s.resize(nCar);
    for (uint32_t k = 0; k < nCar; ++k, i += 2) s[k] = static_cast<char16_t>(p[i] | p[i + 1] << 8);
    return true;
  }
};

}  // namespace

// The order of the fields is the stored format: mark, version, four texts, kind, colour. bLit
// walks the same order, so a change here needs the same change there.
std::vector<uint8_t> STSerieStockee::Octets() const {
  std::vector<uint8_t> v;
  EcritMot(v, MARQUE);
  EcritMot(v, VERSION);
  for (const std::u16string* s : {&sNom, &sRubrique, &sSpecification, &sBloc}) EcritTexte(v, *s);
  EcritMot(v, nGenre);
  EcritMot(v, nCouleur);
  return v;
}

// Fills the object's own fields as it reads, so after a false answer some may already be replaced
// and the object should be dropped, as pclDepuisDonnees does. Versions above 1 are read with this
// same layout, and bytes left after the colour are ignored.
bool STSerieStockee::bLit(const uint8_t* p, size_t n) {
  if (p == nullptr) return false;
  CLecteur cl{p, n};
  uint32_t nMarque = 0, nVersion = 0;
  if (!cl.bMot(nMarque) || nMarque != MARQUE || !cl.bMot(nVersion) || nVersion < 1) return false;
  for (std::u16string* s : {&sNom, &sRubrique, &sSpecification, &sBloc})
    if (!cl.bTexte(*s)) return false;
  return cl.bMot(nGenre) && cl.bMot(nCouleur);
}

// The answer decides the path through Svg: sectors are drawn without axes and return early, while
// the other kinds share the axes, ticks and labels.
eGenreDessin GRAPHE_GenreDessin(int32_t nType) {
  switch (nType) {
    case 0:
    case 24: return eGenreDessin::Secteurs;        // pie, doughnut
    case 2:
    case 5:
    case 6:
    case 7:
    case 8: return eGenreDessin::Lignes;           // line; x-y and stock kinds as lines
    case 9:
    case 25: return eGenreDessin::Aires;           // area, stacked area
    case 23:
    case 26: return eGenreDessin::BarresEmpilees;  // stacked bars
    default: return eGenreDessin::Barres;          // bars and every other kind
  }
}

// Order is day, month, year whatever the masks, and an empty mask stands for the long form.
// "20240305" with three empty masks gives "05 March 2024"; with "J", "MMM" and "AA" it gives "5
// Mar 24". A text under 8 characters or with a month outside 1 to 12 comes back unchanged;
// characters after the eighth are dropped.
std::u16string GRAPHE_sDate(const std::u16string& sDate, const std::u16string& sJour, const std::u16string& sMois,
                           const std::u16string& sAnnee) {
  static constexpr const char16_t* MOIS[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                               u"July",    u"August",   u"September", u"October", u"November", u"December"};
  if (sDate.size() < 8) return sDate;
  const std::u16string sA = sDate.substr(0, 4), sM = sDate.substr(4, 2), sJ = sDate.substr(6, 2);
  const int nMois = (sM[0] - u'0') * 10 + (sM[1] - u'0');
  if (nMois < 1 || nMois > 12) return sDate;
  // each mask by its length: JJ the day on two digits, J without its zero; MMMM the month's
  // name, MMM its first three letters, MM its number; AAAA the year, AA its last two digits
  auto Jour = [&](const std::u16string& m) { return m.size() >= 2 ? sJ : sJ[0] == u'0' ? sJ.substr(1) : sJ; };
  auto Mois = [&](const std::u16string& m) {
    const std::u16string sNom = MOIS[nMois - 1];
    return m.size() >= 4 ? sNom : m.size() == 3 ? sNom.substr(0, 3) : sM;
  };
  auto Annee = [&](const std::u16string& m) { return m.size() >= 3 ? sA : sA.substr(2); };
  std::u16string s;
  for (const std::u16string& p : {Jour(sJour.empty() ? u"JJ" : sJour), Mois(sMois.empty() ? u"MMMM" : sMois),
                                  Annee(sAnnee.empty() ? u"AAAA" : sAnnee)})
    s += (s.empty() ? u"" : u" ") + p;
  return s;
}

double GRAPHE_dPasAxe(double dMax, int nPas) {
  // Written as a negation so that NaN is caught too; the fallback of 1 keeps callers from dividing
  // by a zero step.
  if (!(dMax > 0) || !std::isfinite(dMax) || nPas < 1) return 1.0;
  const double dBrut = dMax / nPas;
  const double dPuissance = std::pow(10.0, std::floor(std::log10(dBrut)));
  // The 0.999 absorbs rounding: a raw step that comes out a hair above 20 still gets 20 instead of
  // jumping to 50.
  for (double f : {1.0, 2.0, 5.0})
    if (f * dPuissance >= dBrut * 0.999) return f * dPuissance;
  return 10.0 * dPuissance;
}

namespace {

// --- series objects -------------------------------------------------------------------------------

class CSerieGraphe final : public ISerie {
 public:
  // Starts with one hold, owned by whoever made it. The destructor is private, so a series ends
  // only through vLibere.
  explicit CSerieGraphe(STSerieStockee st = {}) : m_st(std::move(st)) {}
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t vLibere() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  // The buffer comes from new[] and belongs to the caller, who gives it back through LibereDonnees
  // so that the matching delete[] runs.
  uint32_t nSerialise(uint8_t** pp) override {
    const std::vector<uint8_t> v = m_st.Octets();
    *pp = new uint8_t[v.size()];
    std::memcpy(*pp, v.data(), v.size());
    return static_cast<uint32_t>(v.size());
  }
  void LibereDonnees(uint8_t* p) override { delete[] p; }
  void SetNom(const WCHAR* psz) override { m_st.sNom = psz != nullptr ? psz : u""; }
  void SetGenre(int n) override { m_st.nGenre = static_cast<uint32_t>(n); }
  int nGetGenre() override { return static_cast<int>(m_st.nGenre); }
  // A null text is kept as an empty one, since a string cannot be built from a null pointer. The
  // new source is then told to the walker, if one is set.
  void SetSource(const WCHAR* pszLibelle, const WCHAR* pszNombres, const WCHAR* pszSource) override {
    m_st.sRubrique = pszLibelle != nullptr ? pszLibelle : u"";
    m_st.sSpecification = pszNombres != nullptr ? pszNombres : u"";
    m_st.sBloc = pszSource != nullptr ? pszSource : u"";
    __Declare();
  }
  void SetMotCompte(uint32_t) override {}
  void SetCouleur(uint32_t n) override { m_st.nCouleur = n; }
  void SetParcours(IParcoursSeriePerso* pcl) override {
    // The new walker is held before the old one is let go, so setting the same walker again cannot
    // drop its last hold in between.
    if (pcl != nullptr) pcl->AddRef();
    if (m_pclParcours != nullptr) m_pclParcours->vRelease();
    m_pclParcours = pcl;
    // Declares with the source already kept, so the source and the walker may be set in either
    // order.
    __Declare();
  }
  IAddRefRelease* pclGetObjetLangage() override;

  const STSerieStockee& st() const { return m_st; }
  // Serves as the series' identity when values are asked of the walker, so it must stay the
  // address of the ISerie part and is worth nothing once the series is gone.
  uintptr_t nCle() { return reinterpret_cast<uintptr_t>(static_cast<ISerie*>(this)); }
  // The values collected for the series, as numbers (0 for what is not one) or as texts.
  std::vector<double> Nombres() {
    std::vector<double> v;
    // Positions count from 1 and the first one without a value ends the series. A value that
    // cannot be read as a number still takes its place as 0, so later values stay aligned with
    // their categories.
    for (int i = 1; const void* pZone = __pZone(i); ++i) {
      STNombreHote st;
      v.push_back(VALEUR_nLitNombre(pZone, m_nType, &st) == 0 ? st.dValeur() : 0.0);
    }
    return v;
  }
  // pbDates: whether every value is a date (its text then starts with "AAAAMMJJ").
  std::vector<std::u16string> Textes(bool* pbDates) {
    std::vector<std::u16string> v;
    *pbDates = true;
    // __pZone renews m_nType at each position, so the date test speaks of the value just fetched.
    // With no values at all the flag stays true and the list is empty.
    for (int i = 1; const void* pZone = __pZone(i); ++i) {
      std::u16string s;
      VALEUR_nLitTexte(pZone, m_nType, &s);
      *pbDates = *pbDates && (m_nType == TYPE_DATEA || m_nType == TYPE_DATEW || m_nType == TYPE_DATETIME) && s.size() >= 8;
      // Added whatever the reading answered, to keep the label at its position.
      v.push_back(s);
    }
    return v;
  }

 private:
  ~CSerieGraphe() {
    if (m_pclParcours != nullptr) m_pclParcours->vRelease();
  }
  // Only kind 6 is declared, and SetGenre declares nothing itself: the kind has to be in place
  // before SetSource or SetParcours is called.
  void __Declare() {
    if (m_pclParcours != nullptr && m_st.nGenre == 6)
      m_pclParcours->bDeclareSerie(this, m_st.sRubrique.c_str(), m_st.sSpecification.c_str(), m_st.sBloc.c_str());
  }
  // Fetches one value and leaves its type in m_nType. Null means the end for both readers; the
  // bound of 100000 positions stops a walker that would never answer false.
  const void* __pZone(int i) {
    const void* pZone = nullptr;
    if (m_pclParcours == nullptr || i > 100000 || !m_pclParcours->bGetValeurHote(nCle(), i, &m_nType, &pZone)) return nullptr;
    return pZone;
  }

  std::atomic<uint32_t> m_nCompte{1};
  STSerieStockee m_st;
  IParcoursSeriePerso* m_pclParcours = nullptr;
  // The type of the value last fetched, meaningful only right after __pZone gave an address.
  int m_nType = 0;
};

// A series as the language holds it: it keeps the series alive while the code holds it.
class CObjetLangageSerie final : public IInterfaceObjetBase {
 public:
  // Takes its own hold on the series, given back in the destructor, so the series outlives the
  // other holders as long as this object is kept.
  explicit CObjetLangageSerie(CSerieGraphe* pcl) : m_pclSerie(pcl) { pcl->AddRef(); }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  IObjetBase* pclGetObjetBase() override { return nullptr; }
  CSerieGraphe* pclGetSerie() const { return m_pclSerie; }

 private:
  ~CObjetLangageSerie() { m_pclSerie->vLibere(); }
  std::atomic<uint32_t> m_nCompte{1};
  CSerieGraphe* m_pclSerie;
};

// The object returned carries one hold, which the caller must Release.
IAddRefRelease* CSerieGraphe::pclGetObjetLangage() { return new CObjetLangageSerie(this); }

// Null when the bytes are no stored series; else a new series with one hold for the caller.
CSerieGraphe* pclDepuisDonnees(const uint8_t* p, uint32_t n, const uintptr_t* anSupport) {
  STSerieStockee st;
  if (!st.bLit(p, n)) return nullptr;
  auto* pcl = new CSerieGraphe(std::move(st));
  // The walker's address is word 6 of the support, read only when word 0 is 6, in which case the
  // array must have at least seven words. SetParcours takes its own hold and declares the series
  // if its stored kind is 6 as well.
  if (anSupport != nullptr && anSupport[0] == 6) pcl->SetParcours(reinterpret_cast<IParcoursSeriePerso*>(anSupport[6]));
  return pcl;
}

// --- the picture -------------------------------------------------------------------------------

std::string Utf8(const std::u16string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    // A surrogate pair becomes one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    // A lone half becomes U+FFFD, because the XML parser would refuse the whole picture over
    // ill-formed UTF-8.
    uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    else if (c >= 0xD800 && c < 0xE000)
      c = 0xFFFD;
    // One to four bytes by the size of the code point: U+20AC falls in the third case and gives E2
    // 82 AC.
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else if (c < 0x800) {
      r += static_cast<char>(0xC0 | c >> 6);
      r += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      r += static_cast<char>(0xE0 | c >> 12);
      r += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      r += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      r += static_cast<char>(0xF0 | c >> 18);
      r += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      r += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      r += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return r;
}

// Makes a text fit for element content and for attributes in double quotes, where face names go.
// Control characters other than tab are dropped, line breaks included, since XML 1.0 forbids most
// of them.
std::string Xml(const std::u16string& s) {
  std::string r;
  for (char c : Utf8(s)) {
    switch (c) {
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '&': r += "&amp;"; break;
      case '"': r += "&quot;"; break;
      default:
        // The unsigned cast matters: bytes of multi-byte characters are negative as a signed char
        // and would be thrown away with the controls.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') r += c;
    }
  }
  return r;
}

// Coordinates are in millimetres, so three decimals keep a thousandth of a millimetre.
std::string Nombre(double d) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%.3f", d);
  return sz;
}

// The value of a tick as an axis shows it: as many decimals as the step needs, and none that
// end in zero ("0", "0.5", "1").
std::u16string TexteGraduation(double d, double dPas) {
  char sz[32];
  // Enough for steps of 1, 2 or 5 times a power of ten: 0.5 gives one decimal, 0.05 gives two, six
  // at most. The 1e-9 keeps rounding in the logarithm from adding a decimal to 0.1. A step of 1
  // prints whole numbers, which also serves to number categories and unnamed series.
  const int nDecimales = dPas >= 1 || !(dPas > 0) ? 0 : std::min(6, int(std::ceil(-std::log10(dPas) - 1e-9)));
  std::snprintf(sz, sizeof sz, "%.*f", nDecimales, d);
  std::string s8 = sz;
  // Zeros are stripped only after a decimal point, so "10" keeps its own; "1.0" loses its zero and
  // then its point.
  if (s8.find('.') != std::string::npos) {
    s8.erase(s8.find_last_not_of('0') + 1);
    if (s8.back() == '.') s8.pop_back();
  }
  // A tiny negative value can round to "-0.0", which the stripping leaves as "-0".
  if (s8 == "-0") s8 = "0";
  return std::u16string(s8.begin(), s8.end());
}

// Fills of the series and of a pie's sectors, in order: 24 colours that a reader tells apart
// side by side before they come round again.
constexpr uint32_t PALETTE[] = {0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0xF79646, 0x4BACC6, 0x2C4D75, 0x772C2A,
                                0x5F7530, 0xE6C229, 0xB65708, 0x276A7C, 0x2E7D32, 0xD99694, 0xC3D69B, 0xB3A2C7,
                                0xFAC090, 0x93CDDD, 0x7F7F7F, 0x00A86B, 0xE377C2, 0x8C564B, 0x17BECF, 0x3B3B98};

// A colour word (0x00BBGGRR) as SVG, or the palette's colour i when it is unset.
std::string Couleur(uint32_t nCouleur, size_t i) {
  // Exactly "#", six digits and the terminator.
  char sz[8];
  if (nCouleur == COULEUR_NON_DEFINIE || (nCouleur & 0xFF000000) != 0) {
    // Palette entries are written 0xRRGGBB, the order SVG wants, unlike colour words, so they
    // print as they stand.
    std::snprintf(sz, sizeof sz, "#%06X", PALETTE[i % std::size(PALETTE)]);
  } else {
    // Red is the low byte of a colour word: 0x000000FF gives "#FF0000".
    std::snprintf(sz, sizeof sz, "#%02X%02X%02X", nCouleur & 0xFF, nCouleur >> 8 & 0xFF, nCouleur >> 16 & 0xFF);
  }
  return sz;
}

// Value number c belongs to category c; a value that is not finite counts as missing in the
// layout.
struct STSerieDessin {
  std::u16string sNom;
  uint32_t nCouleur;
  std::vector<double> adValeurs;
};

// How one text part of the chart is written: by a series style whose face name is set, else
// in the engine's own sans-serif at the size the layout gives.
struct STStyleTexte {
  std::u16string sFamille;
  double dTailleMm = 0;  // 0: the layout's size
  bool bGras = false, bItalique = false;
  std::string sCouleur = "#000000";
  double dTaille(double dDefaut) const { return dTailleMm > 0 ? dTailleMm : dDefaut; }
};

// All that Svg knows of a chart. Donnees fills it, and the defaults here remain for what the
// records leave unset.
struct STDonneesDessin {
  eGenreDessin eGenre = eGenreDessin::Barres;
  std::u16string sTitre, sAxeX, sAxeY;
  std::vector<std::u16string> tabCategories;
  std::vector<STSerieDessin> tabSeries;
  STStyleTexte astTextes[GRAPHE_NB_PARTIES_TEXTE];
  // colours of the 376-byte record, empty when unset
  std::string sFond, sFondTrace, sGrille = "#D0D0D0", sAxes = "#000000", sFondLegende, sCadre;
  // the value axis' bounds of the 176-byte record, NaN when automatic
  double dBorneMin = NAN, dBorneMax = NAN;
};

// y is the baseline of the text, not its top. A size in the style wins over dTaille, so a caller
// that also places things by the size must ask the style first. bGras can add bold but not take
// away the style's own.
std::string Texte(double x, double y, double dTaille, const std::u16string& s, const STStyleTexte& st,
                  const char* pszAncre = "start", bool bGras = false) {
  const std::string sFamille = st.sFamille.empty() ? "Liberation Sans, Arial, sans-serif" : Xml(st.sFamille);
  return "<text x=\"" + Nombre(x) + "\" y=\"" + Nombre(y) + "\" font-family=\"" + sFamille + "\" font-size=\"" +
         Nombre(st.dTaille(dTaille)) + "\" font-weight=\"" + (bGras || st.bGras ? "bold" : "normal") + "\" font-style=\"" +
         (st.bItalique ? "italic" : "normal") + "\" text-anchor=\"" + pszAncre + "\" fill=\"" + st.sCouleur + "\">" + Xml(s) +
         "</text>\n";
}

// A negative width or height, possible when margins eat a very small chart, becomes zero, since
// SVG holds a negative one to be an error.
std::string Rect(double x, double y, double w, double h, const std::string& sCouleur) {
  return "<rect x=\"" + Nombre(x) + "\" y=\"" + Nombre(y) + "\" width=\"" + Nombre(std::max(0.0, w)) + "\" height=\"" +
         Nombre(std::max(0.0, h)) + "\" fill=\"" + sCouleur + "\"/>\n";
}

// How the category labels stand under the plot: level while they fit their slot at 6 pt or
// more, else turned upright, and past that only every nPas-th label; never smaller than 6 pt.
// A glyph is taken as 0.55 of its size wide.
struct STLibelles {
  double dTaille = 0;   // mm
  bool bDebout = false;
  size_t nPas = 1;
  size_t nMaxCar = 1;   // characters shown of a label, the last an ellipsis when cut
  double dHauteur = 0;  // the room under the plot, mm
};

// 6 points in millimetres, about 2.117.
constexpr double TAILLE_MIN_LIBELLE = 6.0 * 25.4 / 72.0;
constexpr double LARGEUR_GLYPHE = 0.55;

// With a longest label of 8 characters, a style size of 3 and room of 30: slots of 20 mm allow 20
// * 0.95 / 4.4 = 4.3 mm, so labels stand level at 3. Slots of 5 mm allow only 1.08, under the
// minimum, so labels turn upright at 3 mm and take 3 * (0.5 + 4.4) = 14.7 mm of height. nLongueur
// must be at least 1, as it divides.
STLibelles PlaceLibelles(double dCase, size_t nLongueur, double dTailleStyle, double dPlace) {
  STLibelles st;
  const double dAPlat = dCase * 0.95 / (LARGEUR_GLYPHE * double(nLongueur));
  // A slot of no width also ends here, at the smallest size, because the upright branch divides by
  // dCase.
  if (std::min(dTailleStyle, dAPlat) >= TAILLE_MIN_LIBELLE || dCase <= 0) {
    st.dTaille = std::max(TAILLE_MIN_LIBELLE, std::min(dTailleStyle, dAPlat));
    st.nMaxCar = nLongueur;
    st.dHauteur = st.dTaille * 1.8;
    return st;
  }
  st.bDebout = true;
  // Upright, it is the line height that must fit the slot, taken as 1.2 times the size.
  st.dTaille = std::clamp(dCase / 1.2, TAILLE_MIN_LIBELLE, std::max(TAILLE_MIN_LIBELLE, dTailleStyle));
  // Slots of 1 mm with the smallest size need 2.54 slots for a label, so every third is shown. The
  // 1e-9 keeps an exact fit from being rounded up to the next step.
  st.nPas = std::max<size_t>(1, size_t(std::ceil(st.dTaille * 1.2 / dCase - 1e-9)));
  const double dLong = st.dTaille * (0.5 + LARGEUR_GLYPHE * double(nLongueur));
  st.dHauteur = std::max(st.dTaille * 1.8, std::min(dLong, dPlace));
  // How many characters the granted height holds: 10 mm at size 3 gives (10 - 1.5) / 1.65, so 5.
  // The floor of 2 leaves room for one letter and the ellipsis.
  st.nMaxCar = std::max<size_t>(2, size_t((st.dHauteur - st.dTaille * 0.5) / (LARGEUR_GLYPHE * st.dTaille) + 1e-9));
  return st;
}

// The viewBox equals the size in millimetres, so coordinates below are plain millimetres with y
// growing downwards. Space is shared out in turn: title on top, legend at the right, category
// labels below, and the plot gets what is left. Later elements paint over earlier ones, so the
// order of the appends is also the stacking order.
std::string Svg(const STDonneesDessin& d, double W, double H) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Nombre(W) +
                  "mm\" height=\"" + Nombre(H) + "mm\" viewBox=\"0 0 " + Nombre(W) + " " + Nombre(H) + "\">\n";
  if (!d.sFond.empty()) s += Rect(0, 0, W, H, d.sFond);
  if (!d.sCadre.empty())
    s += "<rect x=\"0.1\" y=\"0.1\" width=\"" + Nombre(std::max(0.0, W - 0.2)) + "\" height=\"" + Nombre(std::max(0.0, H - 0.2)) +
         "\" fill=\"none\" stroke=\"" + d.sCadre + "\" stroke-width=\"0.2\"/>\n";
  const STStyleTexte& stTitre = d.astTextes[GRAPHE_TEXTE_TITRE];
  const STStyleTexte& stLegende = d.astTextes[GRAPHE_TEXTE_LEGENDE];
  const STStyleTexte& stCategories = d.astTextes[GRAPHE_TEXTE_CATEGORIES];
  const STStyleTexte& stValeurs = d.astTextes[GRAPHE_TEXTE_VALEURS];
  const STStyleTexte& stAxes = d.astTextes[GRAPHE_TEXTE_AXES];
  // Margin and text follow the smaller side: a chart of 120 by 80 gets a margin of 2.4 and a text
  // size of 3.6, the latter kept between 1.5 and 4.
  const double m = std::min(W, H) * 0.03;
  const double dTexte = std::clamp(std::min(W, H) * 0.045, 1.5, 4.0);
  // The top of what is still free; the title pushes it down, and the legend and the plot start
  // from it.
  double dHaut = m;
  if (!d.sTitre.empty()) {
    const double t = stTitre.dTaille(dTexte * 1.4);
    s += Texte(W / 2, m + t, t, d.sTitre, stTitre, "middle", true);
    dHaut = m + t * 1.6;
  }
  const bool bSecteurs = d.eGenre == eGenreDessin::Secteurs;
  // the legend names the series, or a pie's categories
  std::vector<std::pair<std::u16string, std::string>> tabLegende;
  // Pie entries take the palette by category index, exactly as the sectors do further down; the
  // two must stay in step or the legend would name the wrong sector.
  if (bSecteurs) {
    for (size_t i = 0; i < d.tabCategories.size(); ++i)
      tabLegende.push_back({d.tabCategories[i], Couleur(COULEUR_NON_DEFINIE, i)});
  } else {
    for (size_t i = 0; i < d.tabSeries.size(); ++i) tabLegende.push_back({d.tabSeries[i].sNom, Couleur(d.tabSeries[i].nCouleur, i)});
  }
  // 28 percent of the width, 45 mm at most: 33.6 for a width of 120, 45 for 200. Without entries
  // it is zero and the plot gains the room.
  const double dLegende = tabLegende.empty() ? 0.0 : std::min(W * 0.28, 45.0);
  const double xLegende = W - m - dLegende;
  const double dTexteLegende = stLegende.dTaille(dTexte);
  if (!tabLegende.empty() && !d.sFondLegende.empty())
    s += Rect(xLegende - dTexteLegende * 0.3, dHaut - dTexteLegende * 0.3, dLegende + dTexteLegende * 0.3,
              tabLegende.size() * dTexteLegende * 1.6 + dTexteLegende * 0.3, d.sFondLegende);
  for (size_t i = 0; i < tabLegende.size(); ++i) {
    const double y = dHaut + i * dTexteLegende * 1.6;
    s += Rect(xLegende, y, dTexteLegende, dTexteLegende, tabLegende[i].second);
    s += Texte(xLegende + dTexteLegende * 1.5, y + dTexteLegende * 0.9, dTexteLegende, tabLegende[i].first, stLegende);
  }
  const double xDroite = xLegende - m;
  if (bSecteurs) {
    // A pie shows the first series only.
    const std::vector<double> v = d.tabSeries.empty() ? std::vector<double>{} : d.tabSeries[0].adValeurs;
    double dTotal = 0;
    auto Part = [](double x) { return std::isfinite(x) ? std::max(0.0, x) : 0.0; };  // a missing value has no sector
    for (double x : v) dTotal += Part(x);
    const double cx = (m + xDroite) / 2, cy = (dHaut + H - m) / 2;
    const double r = std::max(0.0, std::min(xDroite - m, H - m - dHaut) / 2);
    // Starts at twelve o'clock; as y grows downwards, growing angles run clockwise.
    double a = -M_PI / 2;
    // A total that is zero or has overflowed draws no sector, which avoids dividing by it; title
    // and legend are already in the picture.
    for (size_t i = 0; dTotal > 0 && std::isfinite(dTotal) && i < v.size(); ++i) {
      const double da = Part(v[i]) / dTotal * 2 * M_PI;
      // An empty share is skipped while i still advances, so the colours after it keep matching
      // the legend.
      if (da <= 0) continue;
      const std::string sCouleur = Couleur(COULEUR_NON_DEFINIE, i);
      // A sector of the whole turn needs a circle: an SVG arc whose ends coincide is not drawn at
      // all.
      if (da >= 2 * M_PI - 1e-9) {
        s += "<circle cx=\"" + Nombre(cx) + "\" cy=\"" + Nombre(cy) + "\" r=\"" + Nombre(r) + "\" fill=\"" + sCouleur + "\"/>\n";
      } else {
        // The flag before the last one picks the longer arc for a share above half. Values 1 and 3
        // give a quarter turn with flag 0 and three quarters with flag 1.
        s += "<path d=\"M " + Nombre(cx) + " " + Nombre(cy) + " L " + Nombre(cx + r * std::cos(a)) + " " +
             Nombre(cy + r * std::sin(a)) + " A " + Nombre(r) + " " + Nombre(r) + " 0 " + (da > M_PI ? "1" : "0") + " 1 " +
             Nombre(cx + r * std::cos(a + da)) + " " + Nombre(cy + r * std::sin(a + da)) + " Z\" fill=\"" + sCouleur + "\"/>\n";
      }
      a += da;
    }
    return s + "</svg>\n";
  }
  // The longer of the labels and the series decides: missing labels are numbered, missing values
  // are left blank.
  size_t nCategories = d.tabCategories.size();
  for (const STSerieDessin& sd : d.tabSeries) nCategories = std::max(nCategories, sd.adValeurs.size());
  const bool bEmpile = d.eGenre == eGenreDessin::BarresEmpilees;
  // a value that is no finite number is missing: it neither stretches the axis nor is drawn
  auto Valeur = [&](const STSerieDessin& sd, size_t c) {
    return c < sd.adValeurs.size() && std::isfinite(sd.adValeurs[c]) ? sd.adValeurs[c] : NAN;
  };
  // Both start at zero, so zero is on the axis unless a fixed bound excludes it.
  double dMax = 0, dMin = 0;
  for (size_t c = 0; c < nCategories; ++c) {
    double dPos = 0, dNeg = 0;
    for (const STSerieDessin& sd : d.tabSeries) {
      const double x = Valeur(sd, c);
      if (std::isnan(x)) continue;
      // Stacked values add up apart by sign: 3, -1 and 4 reach 7 above zero and -1 below, which is
      // how the bars are piled later.
      if (bEmpile) {
        (x >= 0 ? dPos : dNeg) += x;
      } else {
        dPos = std::max(dPos, x);
        dNeg = std::min(dNeg, x);
      }
    }
    dMax = std::max(dMax, dPos);
    dMin = std::min(dMin, dNeg);
  }
  // a bound the record fixes replaces the one the values give
  const bool bMinFixe = std::isfinite(d.dBorneMin), bMaxFixe = std::isfinite(d.dBorneMax) &&
                                                    (!std::isfinite(d.dBorneMin) || d.dBorneMax > d.dBorneMin);
  if (bMinFixe) dMin = d.dBorneMin;
  if (bMaxFixe) dMax = d.dBorneMax;
  // A fixed minimum at or above every value would leave no height to divide by, so the top is set
  // one above it.
  if (bMinFixe && !bMaxFixe && dMax <= dMin) dMax = dMin + 1;
  // values that add up past the largest double leave an axis of one step
  const double dEtendue = std::isfinite(dMax - dMin) ? dMax - dMin : 0.0;
  const double dPas = GRAPHE_dPasAxe(dEtendue, 5);
  // Free bounds are rounded outwards to whole steps, fixed ones are kept as given. Values from -3
  // to 17 span 20, so the step is 5 and the axis runs from -5 to 20. Without a positive value the
  // top is one step above zero. The 1e-9 keeps an exact multiple from gaining a step.
  const double dHautAxe = bMaxFixe ? dMax : dMax > 0 && dEtendue > 0 ? std::ceil(dMax / dPas - 1e-9) * dPas : dPas;
  const double dBasAxe = bMinFixe ? dMin : dMin < 0 && dEtendue > 0 ? std::floor(dMin / dPas + 1e-9) * dPas : 0.0;
  const double xGauche = m + dTexte * 5;
  const double dCase = nCategories > 0 ? (xDroite - xGauche) / nCategories : 0;
  // A position without a label shows its number, counted from 1.
  auto Categorie = [&](size_t c) { return c < d.tabCategories.size() ? d.tabCategories[c] : TexteGraduation(double(c + 1), 1); };
  // Starts at 1 because PlaceLibelles divides by it.
  size_t nLongueur = 1;
  for (size_t c = 0; c < nCategories; ++c) nLongueur = std::max(nLongueur, Categorie(c).size());
  const double dRoomTitreX = d.sAxeX.empty() ? 0.0 : dTexte * 1.6;
  // Upright labels are offered at most 35 percent of the height left, so long names cannot crush
  // the plot.
  const STLibelles stLib =
      PlaceLibelles(dCase, nLongueur, stCategories.dTaille(dTexte), (H - m - dHaut - dRoomTitreX) * 0.35);
  const double yBas = H - m - dRoomTitreX - stLib.dHauteur;
  const double yHaut = dHaut + dTexte / 2;
  // Turns the axis over for SVG: the bottom value lands on yBas and the top value on yHaut.
  auto Y = [&](double v) { return yBas - (v - dBasAxe) / (dHautAxe - dBasAxe) * (yBas - yHaut); };
  if (!d.sFondTrace.empty()) s += Rect(xGauche, yHaut, xDroite - xGauche, yBas - yHaut, d.sFondTrace);
  const double dTexteValeurs = stValeurs.dTaille(dTexte);
  // the ticks by their count, so that no step too small for its values can run on
  const double dPremier = std::ceil(dBasAxe / dPas - 1e-9) * dPas;
  // From -5 to 20 by 5 there are 5 steps, hence 6 ticks as the loop includes both ends. The 1e-6
  // saves the last tick from rounding.
  const double dNbPas = std::floor((dHautAxe - dPremier) / dPas + 1e-6);
  // A count that is negative, NaN or above 100 leaves the first tick alone.
  const int nPas = dNbPas >= 0 && dNbPas <= 100 ? int(dNbPas) : 0;
  for (int i = 0; i <= nPas; ++i) {
    double v = dPremier + i * dPas;
    if (std::fabs(v) < dPas * 1e-9) v = 0.0;  // no "-0" tick
    // Grid lines are written before the series, so bars and areas cover them.
    s += "<line x1=\"" + Nombre(xGauche) + "\" y1=\"" + Nombre(Y(v)) + "\" x2=\"" + Nombre(xDroite) + "\" y2=\"" + Nombre(Y(v)) +
         "\" stroke=\"" + d.sGrille + "\" stroke-width=\"0.15\"/>\n";
    s += Texte(xGauche - dTexte * 0.4, Y(v) + dTexteValeurs * 0.35, dTexteValeurs, TexteGraduation(v, dPas), stValeurs, "end");
  }
  if (!d.sAxeY.empty()) s += Texte(m, yHaut - dTexte * 0.2, dTexte, d.sAxeY, stAxes);
  if (!d.sAxeX.empty()) s += Texte((xGauche + xDroite) / 2, H - m, dTexte, d.sAxeX, stAxes, "middle");
  for (size_t c = 0; c < nCategories; c += stLib.nPas) {
    std::u16string sLibelle = Categorie(c);
    // The ellipsis counts among the characters allowed: with a limit of 5, "Category" becomes
    // "Cate" and the ellipsis.
    if (sLibelle.size() > stLib.nMaxCar) sLibelle = sLibelle.substr(0, stLib.nMaxCar - 1) + u"\u2026";
    const double xc = xGauche + dCase * (c + 0.5);
    if (!stLib.bDebout) {
      s += Texte(xc, yBas + stLib.dTaille * 1.3, stLib.dTaille, sLibelle, stCategories, "middle");
    } else {
      // turned a quarter left, reading upwards and ending just under the axis
      const double x = xc + stLib.dTaille * 0.35, y = yBas + stLib.dTaille * 0.4;
      s += "<g transform=\"rotate(-90 " + Nombre(x) + " " + Nombre(y) + ")\">\n" +
           Texte(x, y, stLib.dTaille, sLibelle, stCategories, "end") + "</g>\n";
    }
  }
  // values past a fixed bound are cut at the plot's edges
  s += "<clipPath id=\"trace\"><rect x=\"" + Nombre(xGauche) + "\" y=\"" + Nombre(yHaut) + "\" width=\"" +
       Nombre(std::max(0.0, xDroite - xGauche)) + "\" height=\"" + Nombre(std::max(0.0, yBas - yHaut)) + "\"/></clipPath>\n<g clip-path=\"url(#trace)\">\n";
  const size_t nSeries = d.tabSeries.size();
  if (d.eGenre == eGenreDessin::Barres || bEmpile) {
    // The group fills 80 percent of its slot, leaving a tenth free on each side. In a slot of 10
    // mm, three series side by side get bars of 2.67 mm, while stacked bars use the full 8.
    const double dGroupe = dCase * 0.8;
    const double dBarre = bEmpile || nSeries == 0 ? dGroupe : dGroupe / nSeries;
    for (size_t c = 0; c < nCategories; ++c) {
      double dPos = 0, dNeg = 0;
      for (size_t k = 0; k < nSeries; ++k) {
        const STSerieDessin& sd = d.tabSeries[k];
        const double v = Valeur(sd, c);
        if (std::isnan(v)) continue;
        const double x = xGauche + dCase * c + dCase * 0.1 + (bEmpile ? 0 : dBarre * k);
        double a = 0, b = v;
        if (bEmpile) {
          // A reference to the pile of the value's sign: the bar runs from the pile's present end
          // to its new one, and the assignment through dBase moves the pile on for the next
          // series.
          double& dBase = v >= 0 ? dPos : dNeg;
          a = dBase;
          b = dBase + v;
          dBase = b;
        }
        // Either end may be the higher one, as negative bars hang from zero; hence the smaller y
        // and the absolute height.
        s += Rect(x, std::min(Y(a), Y(b)), dBarre, std::fabs(Y(a) - Y(b)), Couleur(sd.nCouleur, k));
      }
    }
  } else {
    for (size_t k = 0; k < nSeries; ++k) {
      const STSerieDessin& sd = d.tabSeries[k];
      const std::string sCouleur = Couleur(sd.nCouleur, k);
      // a missing value breaks the line: each run of values is drawn on its own
      for (size_t c = 0; c < sd.adValeurs.size();) {
        if (std::isnan(Valeur(sd, c))) {
          ++c;
          continue;
        }
        // Remembered for areas, which must come back down to zero under the first point of their
        // run.
        const size_t c0 = c;
        std::string sPoints;
        for (; c < sd.adValeurs.size() && !std::isnan(Valeur(sd, c)); ++c)
          sPoints += Nombre(xGauche + dCase * (c + 0.5)) + "," + Nombre(Y(Valeur(sd, c))) + " ";
        if (d.eGenre == eGenreDessin::Aires) {
          // After the loop c is one past the last value, so c - 0.5 is the middle of the last
          // point's slot; the polygon closes there along the zero level.
          s += "<polygon points=\"" + Nombre(xGauche + dCase * (c0 + 0.5)) + "," + Nombre(Y(0)) + " " + sPoints +
               Nombre(xGauche + dCase * (c - 0.5)) + "," + Nombre(Y(0)) + "\" fill=\"" + sCouleur + "\" fill-opacity=\"0.7\"/>\n";
        } else {
          s += "<polyline points=\"" + sPoints + "\" fill=\"none\" stroke=\"" + sCouleur + "\" stroke-width=\"0.6\"/>\n";
        }
      }
    }
  }
  // Ends the clipped group before the axis lines, which lie on the plot's edges and would lose
  // part of their width to the clip.
  s += "</g>\n";
  // When fixed bounds leave zero off the axis, the line rests on the nearer edge: with a minimum
  // of 10 it is drawn along the bottom.
  const double yZero = std::clamp(Y(0), yHaut, yBas);
  s += "<line x1=\"" + Nombre(xGauche) + "\" y1=\"" + Nombre(yZero) + "\" x2=\"" + Nombre(xDroite) + "\" y2=\"" + Nombre(yZero) +
       "\" stroke=\"" + d.sAxes + "\" stroke-width=\"0.25\"/>\n";
  s += "<line x1=\"" + Nombre(xGauche) + "\" y1=\"" + Nombre(yHaut) + "\" x2=\"" + Nombre(xGauche) + "\" y2=\"" + Nombre(yBas) +
       "\" stroke=\"" + d.sAxes + "\" stroke-width=\"0.25\"/>\n";
  return s + "</svg>\n";
}

// Called with the painter's lock held: the texts of the picture are laid out with the painter's
// own fonts, through its font map made this thread's default.
bool bRendSvg(const std::string& sSvg, cairo_t* cr, double x, double y, double w, double h) {
  // Pango keeps its default font map per thread, so the setting is made once in each thread that
  // draws.
  static thread_local bool s_bCarte = false;
  if (!s_bCarte) {
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(pCarteTexte()));
    s_bCarte = true;
  }
  GError* pErreur = nullptr;
  RsvgHandle* p = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(sSvg.data()), sSvg.size(), &pErreur);
  if (pErreur != nullptr) g_error_free(pErreur);
  if (p == nullptr) return false;
  // In the context's own units: librsvg scales the picture from its millimetres into this
  // rectangle.
  const RsvgRectangle stVue{x, y, w, h};
  const bool b = rsvg_handle_render_document(p, cr, &stVue, nullptr);
  g_object_unref(p);
  return b;
}

// This process's own folder for the pictures it writes; only files made here are removed.
class CDossierGraphes {
 public:
  // Made on first use and destroyed when the process ends normally, which is when the exported
  // files are removed; a path handed out is no use beyond that.
  static CDossierGraphes& cl() {
    static CDossierGraphes s;
    return s;
  }
  // Gives a fresh path at each call, or an empty one when the folder cannot be made. As the first
  // name asked for, "Sales 2024" yields "Sales_2024-1.svg".
  std::filesystem::path Chemin(const std::u16string& sNom) {
    const std::lock_guard<std::mutex> verrou(m_verrou);
    if (m_sDossier.empty()) {
      // mkdtemp writes the chosen name over the X letters, so the string must be a writable copy
      // of the template.
      std::string sModele = (std::filesystem::temp_directory_path() / "klvm-graphes-XXXXXX").string();
      if (mkdtemp(sModele.data()) == nullptr) return {};
      m_sDossier = sModele;
    }
    // a name from a definition names a file, never another folder
    std::string sPropre;
    // Works on UTF-8 bytes, so one accented letter can turn into two underscores.
    for (char c : Utf8(sNom)) sPropre += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    if (sPropre.empty()) sPropre = "graphe";
    // Names may become equal once cleaned and cut to 64 bytes; the counter keeps the files apart.
    const std::filesystem::path p = m_sDossier / (sPropre.substr(0, 64) + "-" + std::to_string(++m_nCompteur) + ".svg");
    m_tabFichiers.insert(p);
    return p;
  }
  ~CDossierGraphes() {
    std::error_code e;
    for (const auto& p : m_tabFichiers) std::filesystem::remove(p, e);
    // Removing a folder this way succeeds only if it is empty, so anything else placed in it
    // stays, folder included. The error code keeps the destructor from throwing.
    if (!m_sDossier.empty()) std::filesystem::remove(m_sDossier, e);
  }

 private:
  std::mutex m_verrou;
  std::filesystem::path m_sDossier;
  std::set<std::filesystem::path> m_tabFichiers;
  int m_nCompteur = 0;
};

// A series style block (its size word, a font description, its colour word) as a text part's
// style; a block without a face name keeps the engine's font.
STStyleTexte StyleTexte(const uint8_t* pBloc) {
  // Layout of the block: 4 bytes of size word, the LOGFONTW, 4 bytes of colour, so all of them
  // must be readable. Copied out with memcpy because a byte block promises no alignment.
  STStyleTexte st;
  LOGFONTW lf{};
  std::memcpy(&lf, pBloc + 4, sizeof lf);
  if (lf.lfFaceName[0] == 0) return st;
  // A face name that fills its 32 units would lack a terminator.
  lf.lfFaceName[31] = 0;
  st.sFamille = lf.lfFaceName;
  // The sign of a font height is dropped and its size taken as pixels at 96 per inch: -16 gives
  // 4.23 mm. Heights stop at 400, and 0 leaves the size to the layout.
  st.dTailleMm = lf.lfHeight != 0 ? std::min(std::abs(double(lf.lfHeight)), 400.0) * 25.4 / 96.0 : 0.0;
  st.bGras = lf.lfWeight >= 600;
  st.bItalique = lf.lfItalic != 0;
  uint32_t nCouleur = 0;
  std::memcpy(&nCouleur, pBloc + 4 + sizeof lf, 4);
  // With a non-zero top byte the colour counts as unset and the text stays black.
  if ((nCouleur & 0xFF000000) == 0) st.sCouleur = Couleur(nCouleur, 0);
  return st;
}

// --- instances ------------------------------------------------------------------------------------

class CInstanceGraphe;

class CDessinGrapheHote final : public IDessinGraphe {
 public:
  // Holds the instance, so a drawing object stays usable after its maker let the chart go. The
  // body comes after CInstanceGraphe, whose full definition it needs.
  explicit CDessinGrapheHote(CInstanceGraphe* pcl);
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override;
  void SetSupport(ISupportDessinGraphe* pcl) override {
    if (pcl != nullptr) pcl->AddRef();
    if (m_pclSupport != nullptr) m_pclSupport->Release();
    m_pclSupport = pcl;
  }
  void SetObjet2(void*) override {}
  BOOL bDessine() override;
  const WCHAR* pszExporte(const WCHAR* pszNom, double dLargeurMm, double dHauteurMm) override;

 private:
  ~CDessinGrapheHote();
  std::atomic<uint32_t> m_nCompte{1};
  CInstanceGraphe* m_pclInstance;
  ISupportDessinGraphe* m_pclSupport = nullptr;
  // Owns the text pszExporte returns: that pointer is good until the next successful export or the
  // end of this object.
  std::u16string m_sChemin;
};

class CInstanceGraphe final : public IInstanceGraphe {
 public:
  // Each record opens with its own size, and the 376-byte one carries the chart type at byte 4,
  // where Donnees reads it.
  CInstanceGraphe(std::u16string sNom, int nType) : m_sNom(std::move(sNom)) {
    m_ab376.fill(0);
    std::memcpy(m_ab376.data() + 4, &nType, 4);
    const uint32_t n176 = 176, n376 = 376, n72 = 72;
    m_ab176.fill(0);
    m_ab72.fill(0);
    std::memcpy(m_ab176.data(), &n176, 4);
    std::memcpy(m_ab376.data(), &n376, 4);
    std::memcpy(m_ab72.data(), &n72, 4);
    for (auto& a : m_aStyles) a.fill(0);
  }
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t Release() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }

  void SetVMEtContexte(IVM*, IRQContexte*) override {}
  // The address points into the instance and holds until that text is set again.
  const WCHAR* pszGetTexte(int i) override { return i >= 0 && i < NB_TEXTES ? m_asTextes[i].c_str() : nullptr; }
  BOOL bSetTexte(int i, const WCHAR* psz) override {
    if (i < 0 || i >= NB_TEXTES) return FALSE;
    m_asTextes[i] = psz != nullptr ? psz : u"";
    return TRUE;
  }
  // Hands out the block itself, not a copy: what the caller writes there is the style the next
  // drawing uses.
  BOOL bGetStyleSerie(int i, uint8_t** pp) override {
    if (i < 0 || i >= NB_STYLES || pp == nullptr) return FALSE;
    *pp = m_aStyles[i].data();
    return TRUE;
  }
  BOOL bSetStyleSerie(int i, const uint8_t* p) override {
    if (i < 0 || i >= NB_STYLES || p == nullptr) return FALSE;
    std::memcpy(m_aStyles[i].data(), p, TAILLE_STYLE);
    return TRUE;
  }
  BOOL bGetRecord176(uint8_t** pp) override { return bDonne(m_ab176, pp); }
  BOOL bSetRecord176(const uint8_t* p) override { return bPrend(m_ab176, p); }
  BOOL bGetRecord376(uint8_t** pp) override { return bDonne(m_ab376, pp); }
  BOOL bSetRecord376(const uint8_t* p) override { return bPrend(m_ab376, p); }
  BOOL bGetRecord72(uint8_t** pp) override { return bDonne(m_ab72, pp); }
  BOOL bSetRecord72(const uint8_t* p) override { return bPrend(m_ab72, p); }
  // The series comes with a hold the caller gives back through vLibere; a gap in the list answers
  // null.
  ISerie* pclGetSerie(int i) override {
    if (i < 0 || i >= static_cast<int>(m_tabSeries.size()) || m_tabSeries[i] == nullptr) return nullptr;
    m_tabSeries[i]->AddRef();
    return m_tabSeries[i];
  }
  int nGetNbSeries() override { return static_cast<int>(m_tabSeries.size()); }
  // Asks for a record whose first word is 20. Growing the list leaves null gaps below i, and a
  // series already at i is kept.
  BOOL bCreeSerie(int i, const uint32_t* pnRecord) override {
    if (i < 0 || i > 1000 || pnRecord == nullptr || pnRecord[0] != 20) return FALSE;
    if (static_cast<int>(m_tabSeries.size()) <= i) m_tabSeries.resize(i + 1, nullptr);
    if (m_tabSeries[i] == nullptr) m_tabSeries[i] = new CSerieGraphe;
    return TRUE;
  }
  BOOL bSetSerie(int i, ISerie* pcl) override {
    // Only this engine's own series can be stored, since the drawing reads their members; a null
    // pointer or a foreign class fails the cast and is refused.
    auto* p = dynamic_cast<CSerieGraphe*>(pcl);
    if (i < 0 || i > 1000 || p == nullptr) return FALSE;
    if (static_cast<int>(m_tabSeries.size()) <= i) m_tabSeries.resize(i + 1, nullptr);
    // Held before the old one is let go, in case the same series is set again in its place.
    p->AddRef();
    if (m_tabSeries[i] != nullptr) m_tabSeries[i]->vLibere();
    m_tabSeries[i] = p;
    return TRUE;
  }
  void DebutSetSeries() override { __LibereSeries(); }
  BOOL bGetOptions(uint32_t an[4]) override {
    std::memcpy(an, m_anOptions, sizeof m_anOptions);
    return TRUE;
  }
  BOOL bSetOptions(const uint32_t an[4]) override {
    std::memcpy(m_anOptions, an, sizeof m_anOptions);
    return TRUE;
  }
  ISerie* pclGetExtra() override {
    if (m_pclExtra != nullptr) m_pclExtra->AddRef();
    return m_pclExtra;
  }
  BOOL bSetExtra(ISerie* pcl) override {
    auto* p = dynamic_cast<CSerieGraphe*>(pcl);
    if (p == nullptr) return FALSE;
    p->AddRef();
    if (m_pclExtra != nullptr) m_pclExtra->vLibere();
    m_pclExtra = p;
    return TRUE;
  }
  IDessinGraphe* pclGetObjetDessin() override { return new CDessinGrapheHote(this); }
  // The chart's own support, kept while the instance lives; a drawing draws through the one its
  // drawer gives it.
  BOOL bSetSupportDessin(ISupportDessinGraphe* pcl) override {
    if (pcl != nullptr) pcl->AddRef();
    if (m_pclSupportDessin != nullptr) m_pclSupportDessin->Release();
    m_pclSupportDessin = pcl;
    return TRUE;
  }
  IAccrocheImpressionGraphe* pclGetAccrocheImpression(void*) override { return nullptr; }
  ISerie* pclGetSerieParNom(const WCHAR* psz) override {
    for (CSerieGraphe* p : m_tabSeries)
      if (p != nullptr && psz != nullptr && p->st().sNom == psz) {
        p->AddRef();
        return p;
      }
    return nullptr;
  }

  // What the chart shows now, its series' values read from their walker.
  STDonneesDessin Donnees() {
    STDonneesDessin d;
    int32_t nType = 0;
    // Read from the record and not remembered from the constructor, so replacing the record also
    // changes the kind of chart.
    std::memcpy(&nType, m_ab376.data() + 4, 4);
    d.eGenre = GRAPHE_GenreDessin(nType);
    d.sTitre = m_asTextes[0];
    d.sAxeX = m_asTextes[1];
    d.sAxeY = m_asTextes[2];
    for (int i = 0; i < GRAPHE_NB_PARTIES_TEXTE; ++i) d.astTextes[i] = StyleTexte(m_aStyles[i].data());
    // A word with a non-zero top byte leaves the structure's default: no background or frame, a
    // grey grid, black axes.
    auto CouleurRecord = [&](uint32_t nOctet, std::string& sCouleur) {
      uint32_t n = 0;
      std::memcpy(&n, m_ab376.data() + nOctet, 4);
      if ((n & 0xFF000000) == 0) sCouleur = Couleur(n, 0);
    };
    CouleurRecord(GRAPHE_OCTET_FOND_TRACE, d.sFondTrace);
    CouleurRecord(GRAPHE_OCTET_GRILLE, d.sGrille);
    CouleurRecord(GRAPHE_OCTET_FOND, d.sFond);
    CouleurRecord(GRAPHE_OCTET_AXES, d.sAxes);
    CouleurRecord(GRAPHE_OCTET_CADRE, d.sCadre);
    CouleurRecord(GRAPHE_OCTET_FOND_LEGENDE, d.sFondLegende);
    // The flag is a 4-byte word and the bound a double; the bound counts only when the flag is
    // zero and the number finite, else NaN leaves the choice to the layout.
    auto Borne = [&](uint32_t nOctetAuto, uint32_t nOctetBorne) {
      int32_t bAuto = 1;
      double dBorne = 0;
      std::memcpy(&bAuto, m_ab176.data() + nOctetAuto, 4);
      std::memcpy(&dBorne, m_ab176.data() + nOctetBorne, 8);
      return bAuto == 0 && std::isfinite(dBorne) ? dBorne : NAN;
    };
    d.dBorneMin = Borne(4, 8);
    d.dBorneMax = Borne(16, 24);
    // The extra series supplies the category labels.
    if (m_pclExtra != nullptr) {
      bool bDates = false;
      d.tabCategories = m_pclExtra->Textes(&bDates);
      // Dates are reformatted only if every label is one; texts 20, 21 and 22 are the masks for
      // day, month and year.
      if (bDates)
        for (std::u16string& sDate : d.tabCategories) sDate = GRAPHE_sDate(sDate, m_asTextes[20], m_asTextes[21], m_asTextes[22]);
    }
    for (size_t k = 0; k < m_tabSeries.size(); ++k) {
      CSerieGraphe* p = m_tabSeries[k];
      if (p == nullptr) continue;
      std::u16string sNom = p->st().sNom;
      // An unnamed series is called after its position, gaps counted: the one at index 2 is "S3".
      if (sNom.empty()) sNom = u"S" + TexteGraduation(double(k + 1), 1);
      d.tabSeries.push_back({sNom, p->st().nCouleur, p->Nombres()});
    }
    return d;
  }
  const std::u16string& sNom() const { return m_sNom; }

 private:
  ~CInstanceGraphe() {
    __LibereSeries();
    if (m_pclExtra != nullptr) m_pclExtra->vLibere();
    if (m_pclSupportDessin != nullptr) m_pclSupportDessin->Release();
  }
  template <size_t N>
  static BOOL bDonne(std::array<uint8_t, N>& a, uint8_t** pp) {
    // Two ways to ask, chosen by what *pp holds on entry: an address receives a copy of N bytes,
    // null is replaced by the address of the record itself, through which the caller can change
    // it. So *pp must be set before the call.
    if (pp == nullptr) return FALSE;
    if (*pp != nullptr) std::memcpy(*pp, a.data(), N);
    else *pp = a.data();
    return TRUE;
  }
  template <size_t N>
  static BOOL bPrend(std::array<uint8_t, N>& a, const uint8_t* p) {
    // Takes N bytes as they are, size word included, so p must point to a full record.
    if (p == nullptr) return FALSE;
    std::memcpy(a.data(), p, N);
    return TRUE;
  }
  void __LibereSeries() {
    for (CSerieGraphe* p : m_tabSeries)
      if (p != nullptr) p->vLibere();
    m_tabSeries.clear();
  }

  std::atomic<uint32_t> m_nCompte{1};
  std::u16string m_sNom;
  std::u16string m_asTextes[NB_TEXTES];
  std::array<std::array<uint8_t, TAILLE_STYLE>, NB_STYLES> m_aStyles;
  std::array<uint8_t, 176> m_ab176;
  std::array<uint8_t, 376> m_ab376;
  std::array<uint8_t, 72> m_ab72;
  // One hold for each series present; null marks an index not filled.
  std::vector<CSerieGraphe*> m_tabSeries;
  CSerieGraphe* m_pclExtra = nullptr;
  ISupportDessinGraphe* m_pclSupportDessin = nullptr;
  uint32_t m_anOptions[4] = {};
};

CDessinGrapheHote::CDessinGrapheHote(CInstanceGraphe* pcl) : m_pclInstance(pcl) { pcl->AddRef(); }

CDessinGrapheHote::~CDessinGrapheHote() {
  if (m_pclSupport != nullptr) m_pclSupport->Release();
  m_pclInstance->Release();
}

uint32_t CDessinGrapheHote::Release() {
  const uint32_t n = --m_nCompte;
  if (n == 0) delete this;
  return n;
}

BOOL CDessinGrapheHote::bDessine() {
  if (m_pclSupport == nullptr) return FALSE;
  // Comes with a hold that is given back at the end on each path, drawn or not.
  ISurfaceHote* pclCible = m_pclSupport->pclGetCible();
  // the surface's own context: its transformation and its restriction apply to the chart
  auto* pclSurface = dynamic_cast<ISurfaceCairoVM*>(pclCible);
  int32_t anTaille[2] = {}, anOrigine[2] = {};
  double dX = 1, dY = 1;
  BOOL b = FALSE;
  if (pclSurface != nullptr && m_pclSupport->bGetTaille(anTaille) && m_pclSupport->bGetOrigine(anOrigine) &&
      m_pclSupport->bGetEchelle(0, &dX, &dY) && anTaille[0] > 0 && anTaille[1] > 0 && dX > 0 && dY > 0) {
    // Size divided by scale gives millimetres: 600 units at 5 per millimetre make a chart 120
    // wide. The values are read and the SVG composed before the painter's lock is taken, so the
    // walker runs outside it.
    const std::string sSvg = Svg(m_pclInstance->Donnees(), anTaille[0] / dX, anTaille[1] / dY);
    const auto verrou = VerrouPeintre();
    if (cairo_t* cr = pclSurface->pGetCairo()) {
      // Saved and restored so that nothing the rendering sets in the context reaches what is drawn
      // on the surface afterwards.
      cairo_save(cr);
      b = bRendSvg(sSvg, cr, anOrigine[0], anOrigine[1], anTaille[0], anTaille[1]);
      cairo_restore(cr);
    }
  }
  if (pclCible != nullptr) pclCible->vLibere();
  return b;
}

const WCHAR* CDessinGrapheHote::pszExporte(const WCHAR* pszNom, double dLargeurMm, double dHauteurMm) {
  // Negated comparisons refuse NaN along with zero and negative sizes; the upper limit is 10
  // metres a side.
  if (!(dLargeurMm > 0) || !(dHauteurMm > 0) || dLargeurMm > 10000 || dHauteurMm > 10000) return nullptr;
  const std::filesystem::path p = CDossierGraphes::cl().Chemin(pszNom != nullptr ? pszNom : u"");
  if (p.empty()) return nullptr;
  const std::string sSvg = Svg(m_pclInstance->Donnees(), dLargeurMm, dHauteurMm);
  // written whole under another name, then put in place
  const std::filesystem::path pTemp = p.string() + ".part";
  {
    // The inner block closes the file before it is renamed.
    std::ofstream f(pTemp, std::ios::binary);
    f.write(sSvg.data(), static_cast<std::streamsize>(sSvg.size()));
    if (!f.good()) return nullptr;
  }
  std::error_code e;
  // Both names lie in the same folder, so the rename stays on one file system and a reader finds
  // the complete picture or none.
  std::filesystem::rename(pTemp, p, e);
  if (e) return nullptr;
  const std::string s = p.string();
  m_sChemin.assign(s.begin(), s.end());
  return m_sChemin.c_str();
}

// --- the gate and the module object ---------------------------------------------------------------

class CPasserelleGraphe final : public IPasserelleGraphe {
 public:
  uint32_t AddRef() override { return ++m_nCompte; }
  uint32_t vLibere() override {
    const uint32_t n = --m_nCompte;
    if (n == 0) delete this;
    return n;
  }
  IInstanceGraphe* pclNouvelleInstance(const WCHAR* psz, int nType) override {
    return new CInstanceGraphe(psz != nullptr ? psz : u"", nType);
  }
  // Drops one hold and does not destroy outright: a drawing object still in use keeps the instance
  // alive.
  void LibereInstance(IInstanceGraphe* pcl) override {
    if (auto* p = dynamic_cast<CInstanceGraphe*>(pcl)) p->Release();
  }
  // Type 1 has no case of its own in GRAPHE_GenreDessin, so such a chart begins as bars.
  IInstanceGraphe* pclInstanceLangage(const WCHAR* psz) override { return pclNouvelleInstance(psz, 1); }
  ISerie* pclNouvelleSerie() override { return new CSerieGraphe; }
  ISerie* pclSerieDepuisDonnees(const uint8_t* p, uint32_t n, const uintptr_t* anSupport, IInstanceGraphe*, uint32_t) override {
    return pclDepuisDonnees(p, n, anSupport);
  }
  // The extra is of the same class as the series; only its place in the instance makes it the
  // source of labels.
  ISerie* pclNouvelExtra() override { return new CSerieGraphe; }
  ISerie* pclExtraDepuisDonnees(const uint8_t* p, uint32_t n, const uintptr_t* anSupport, IInstanceGraphe*, uint32_t) override {
    return pclDepuisDonnees(p, n, anSupport);
  }
  void RendObjetDessin(IDessinGraphe* pcl) override {
    if (pcl != nullptr) pcl->Release();
  }

 private:
  std::atomic<uint32_t> m_nCompte{1};
};

class CModuleGrapheHote final : public IModuleGraphe {
 public:
  // Unlike the other objects here it has no count: the first call deletes it, so it must have a
  // single owner.
  uint32_t vLibere() override {
    delete this;
    return 0;
  }
  // A gate holds nothing but its count, so both requests answer a new one, with a hold the caller
  // gives back through vLibere.
  IPasserelleGraphe* pclGetPasserelleVM(IVM*, CXError*, int) override { return new CPasserelleGraphe; }
  IPasserelleGraphe* pclGetPasserelleSansVM(void*) override { return new CPasserelleGraphe; }
};

}  // namespace

// Until this has run, the class is not registered with clPrincipal. The factory casts to
// IModuleGraphe before the pointer becomes void*, so that whoever casts it back to that interface
// gets the right address.
void EnregistreMoteurGraphe(CVMPrincipal& clPrincipal) {
  clPrincipal.EnregistreClasse(IModuleGraphe::CLASSE, IModuleGraphe::MODULE,
                               [](int, CXError*) -> void* { return static_cast<IModuleGraphe*>(new CModuleGrapheHote); });
}

}  // namespace klvm
