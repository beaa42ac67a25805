// The print functions of page geometry: the current position (with the in-text sequence that
// moves it), the usable width and height, the margins and the conversions between millimetres
// and the device units of the job's measuring output.
#include "foundation/strings/CTString.h"
#include "host/component/CCompoPrn.h"
#include "host/stubs/CorpsModule9.h"

namespace {

constexpr int UNITE_MM = -1;  // the usable size in millimetres, not in character cells
constexpr int AXE_X = 1;

CCompoPrn& Compo(IKLLibrary* pcl) { return *CCompoPrn::pclDe(pcl); }
IImpression& Passe(IKLLibrary* pcl) {
  Compo(pcl).__PasseContexteAppel();
  return *Compo(pcl).pclGetImpression();
}

// --- functions 8, 9 (and 41, 42): the position ---------------------------------------------------
// The setter runs unless told not to move; the sequence for the same position is returned in
// all cases.
using PFN_SEQUENCE = const WCHAR* (IInterfPrnComposante::*)(CTString&, double);
template <BOOL (IImpression::*pfnSet)(double), PFN_SEQUENCE pfnSequence>
CXYString<WCHAR> Position(IKLLibrary* pcl, double dPosition, BOOL bDeplace) {
  IImpression& i = Passe(pcl);
  if (bDeplace) (i.*pfnSet)(dPosition);
  CTString clSequence;
  return CCompoPrn::ChaineResultat((Compo(pcl).pclGetInterfComposante()->*pfnSequence)(clSequence, dPosition));
}
constexpr auto PositionH = &Position<&IImpression::bSetPositionX, &IInterfPrnComposante::pFormateSequencePositionH>;
constexpr auto PositionV = &Position<&IImpression::bSetPositionY, &IInterfPrnComposante::pFormateSequencePositionV>;

double PositionX(IKLLibrary* pcl) { return Passe(pcl).dGetPositionX(); }
CXYString<WCHAR> PositionX2(IKLLibrary* pcl, double dX) { return PositionH(pcl, dX, TRUE); }
CXYString<WCHAR> PositionX3(IKLLibrary* pcl, double dX, BOOL bDeplace) { return PositionH(pcl, dX, bDeplace); }
double PositionY(IKLLibrary* pcl) { return Passe(pcl).dGetPositionY(); }
CXYString<WCHAR> PositionY2(IKLLibrary* pcl, double dY) { return PositionV(pcl, dY, TRUE); }
CXYString<WCHAR> PositionY3(IKLLibrary* pcl, double dY, BOOL bDeplace) { return PositionV(pcl, dY, bDeplace); }

// --- functions 10, 11: usable width and height -----------------------------------------------------
double dGetLargeurUtile2(IKLLibrary* pcl, INT nIdPolice) { return Passe(pcl).dGetLargeurUtile(nIdPolice); }
double dGetLargeurUtile(IKLLibrary* pcl) { return dGetLargeurUtile2(pcl, UNITE_MM); }
double dGetLargeurUtile3(IKLLibrary* pcl, const STPolice* pstPolice) {
  Compo(pcl).__PasseContexteAppel();
  return Compo(pcl).pclGetInterfComposante()->dGetLargeurUtilePolice(pstPolice);
}
double dGetHauteurUtile2(IKLLibrary* pcl, INT nIdPolice) { return Passe(pcl).dGetHauteurUtile(nIdPolice); }
double dGetHauteurUtile(IKLLibrary* pcl) { return dGetHauteurUtile2(pcl, UNITE_MM); }
double dGetHauteurUtile3(IKLLibrary* pcl, const STPolice* pstPolice) {
  Compo(pcl).__PasseContexteAppel();
  return Compo(pcl).pclGetInterfComposante()->dGetHauteurUtilePolice(pstPolice);
}

// --- function 18: margins (the reals after the fourth are accepted and not used) ---------------
BOOL bSetMarges(IKLLibrary* pcl, double a, double b, double c, double d) { return Passe(pcl).bSetMarges(a, b, c, d); }
BOOL bSetMarges2(IKLLibrary* pcl, double a, double b, double c, double d, double) { return bSetMarges(pcl, a, b, c, d); }
BOOL bSetMarges3(IKLLibrary* pcl, double a, double b, double c, double d, double, double) {
  return bSetMarges(pcl, a, b, c, d);
}

// --- functions 30, 31: units (axis 1 is x, 0 is y; x when not given) ---------------------------
double dUniteVersMm2(IKLLibrary* pcl, INT nValeur, INT nAxe) { return Passe(pcl).dUniteVersMm(nAxe, nValeur); }
double dUniteVersMm(IKLLibrary* pcl, INT nValeur) { return dUniteVersMm2(pcl, nValeur, AXE_X); }
INT nMmVersUnite2(IKLLibrary* pcl, double dMm, INT nAxe) { return Passe(pcl).nMmVersUnite(nAxe, dMm); }
INT nMmVersUnite(IKLLibrary* pcl, double dMm) { return nMmVersUnite2(pcl, dMm, AXE_X); }

}  // namespace

void COMPO_RemplitCorpsGeometrie(STCorpsModule9& st) {
#define KL_CORPS(nom) st.nom = &nom;
  KL_CORPS(PositionX) KL_CORPS(PositionX2) KL_CORPS(PositionX3)
  KL_CORPS(PositionY) KL_CORPS(PositionY2) KL_CORPS(PositionY3)
  KL_CORPS(dGetLargeurUtile) KL_CORPS(dGetLargeurUtile2) KL_CORPS(dGetLargeurUtile3)
  KL_CORPS(dGetHauteurUtile) KL_CORPS(dGetHauteurUtile2) KL_CORPS(dGetHauteurUtile3)
  KL_CORPS(bSetMarges) KL_CORPS(bSetMarges2) KL_CORPS(bSetMarges3)
  KL_CORPS(dUniteVersMm) KL_CORPS(dUniteVersMm2) KL_CORPS(nMmVersUnite) KL_CORPS(nMmVersUnite2)
#undef KL_CORPS
}
