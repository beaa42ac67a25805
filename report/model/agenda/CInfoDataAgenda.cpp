/*
 * Holds an agenda's host control model, its style, its texts by key and its paging settings, and
 * turns them into interval counts, period titles and a saved record. Questions about steps and
 * resources go to the host model, whose resource set is fetched afresh for each use and released
 * by a scoped holder. Without a model they fall back to neutral results, such as 0 intervals.
 * bSave writes the fields in one fixed order inside a block, and bLoad reads them in that order,
 * taking the later ones only when the stored version has them.
 */
#include "report/model/agenda/CInfoDataAgenda.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/buffers/CZVBuffer.h"
#include "foundation/masks/CMasqueDateHeure.h"
#include "foundation/messages/MSG.h"
#include "foundation/strings/CTString.h"
#include "platform/vm/api/IAgendaHote.h"
#include "report/model/agenda/AGENDAInstant.h"
#include "report/model/agenda/CStyleAgendaEtat.h"

namespace {

template <typename T>
struct STLibere {
  void operator()(T* p) const {
    if (p) p->Release();
  }
};
using CRessources = std::unique_ptr<IRessourcesAgendaHote, STLibere<IRessourcesAgendaHote>>;

// An empty holder stands both for no model and for a model without a resource set, so callers test
// the holder alone. The reference is released when the holder goes out of scope.
CRessources pclRessources(IModeleAgendaHote* pclModele) {
  return CRessources(pclModele != nullptr ? pclModele->pclGetRessources() : nullptr);
}

// A host object's own data as a u32 size and its bytes.
template <typename T>
void EcritDonneesHote(CZVBuffer& cl, T* pclObjet) {
  std::vector<uint8_t> tab;
  // nSauve runs twice: with a null buffer to learn the size, then to fill the bytes. The second
  // result becomes the size written, so the count and the bytes agree even when fewer were
  // produced. A null object is written as size 0.
  if (pclObjet != nullptr) {
    tab.resize(pclObjet->nSauve(nullptr, 0));
    if (!tab.empty()) tab.resize(pclObjet->nSauve(tab.data(), static_cast<uint32_t>(tab.size())));
  }
  cl.EcritU32(static_cast<uint32_t>(tab.size()));
  if (!tab.empty()) cl.Ecrit(tab.data(), static_cast<uint32_t>(tab.size()));
}

BOOL bLitDonneesHote(CZVBuffer& cl, std::vector<uint8_t>& tab) {
  uint32_t n = 0;
  // The size is checked against what the buffer still holds before the resize, so a damaged count
  // cannot cause a huge allocation. Size 0 succeeds with an empty vector.
  if (!cl.LitU32(&n) || n > cl.nGetRestant()) return FALSE;
  tab.resize(n);
  return n == 0 || cl.Lit(tab.data(), n);
}

// One piece of a period title: the date's text formatted with a date mask.
CTString sPiece(const CDateHeure& clDate, const WCHAR* pszMasque) {
  CDateHeure cl(clDate);
  CTString sSortie;
  // The date goes in as AAAAMMJJ text; when no mask object is created, the piece stays empty.
  std::unique_ptr<CMasqueDateHeure> pclMasque(MASQUE_pclCreeMasqueDate(pszMasque, u"AAAAMMJJ"));
  if (pclMasque) pclMasque->Formate(cl.pszGetDate(), sSortie);
  return sSortie;
}

}  // namespace

CInfoDataAgenda::CInfoDataAgenda(ITypeAgendaHote* pclType) {
  if (pclType == nullptr) return;
  // Both objects are kept until the destructor, which gives back one reference on each.
  m_pclModeleControle = pclType->pclCreeModele();
  m_pclStyle = new CStyleAgendaEtat();
}

CInfoDataAgenda::~CInfoDataAgenda() {
  if (m_pclStyle) m_pclStyle->Release();
  if (m_pclModeleControle) m_pclModeleControle->Release();
}

uint32_t CInfoDataAgenda::Release() {
  const uint32_t nAvant = m_nCompte.fetch_sub(1, std::memory_order_acq_rel);
  // fetch_sub returns the count before the drop, so 1 means the last reference has gone. The
  // acquire-release order makes the writes of threads that released earlier visible before the
  // delete.
  if (nAvant <= 1) {
    delete this;
    return 0;
  }
  return nAvant - 1;
}

IModeleAgendaHote* CInfoDataAgenda::pclGetChamp() {
  // The caller receives its own reference and must release it; the result can be null.
  if (m_pclModeleControle) m_pclModeleControle->AddRef();
  return m_pclModeleControle;
}

IStyleAgendaEtat* CInfoDataAgenda::pclGetStyle() {
  if (m_pclStyle) m_pclStyle->AddRef();
  return m_pclStyle;
}

const WCHAR* CInfoDataAgenda::pszGetTexte(int nCle) {
  // The pointer returned is into the stored string, so it must not be kept across a SetTexte on
  // the same key. A missing key and a null buffer both read as an empty text.
  const CXYStringW* ps = m_tabTextes.pCherche(nCle);
  return ps != nullptr && ps->pGetBuffer() != nullptr ? ps->pGetBuffer() : u"";
}

void CInfoDataAgenda::SetTexte(int nCle, const WCHAR* pszTexte) {
  m_tabTextes.bEcrit(nCle, CXYStringW(pszTexte != nullptr ? pszTexte : u""));
}

// Walks the host's steps from its first one, counts those that meet the period, then multiplies by
// the resource pages or resources. A result above nPlafond means only that the ceiling was passed:
// with nPlafond 10 the walk stops at 11.
int CInfoDataAgenda::nCalculeNbIntervalles(const CDateHeure& clDebut, const CDateHeure& clFin, int nPlafond) {
  if (m_pclModeleControle == nullptr) return 0;
  STInstantHote stDebut{}, stFin{};
  m_pclModeleControle->GetPremierPas(&stDebut, &stFin);
  CDateHeure s = AGENDA_clDepuisHote(stDebut), e = AGENDA_clDepuisHote(stFin);
  int n = 0;
  while (!s.bEstVide()) {
    // Steps that end before the period are walked but not counted. One ending exactly at clDebut
    // counts, while one starting exactly at clFin stops the walk.
    if (e.nCompare(clDebut) >= 0) {
      if (s.nCompare(clFin) >= 0) break;
      if (++n > nPlafond) break;
    }
    m_pclModeleControle->Avance(&stDebut);
    const CDateHeure clSuivant = AGENDA_clDepuisHote(stDebut);
    // a host that cannot step further would otherwise count for ever
    if (clSuivant.nCompare(s) <= 0) break;
    s = clSuivant;
    // Avance has moved stDebut in place, so the end must be asked again for the new start before
    // the next comparison.
    m_pclModeleControle->GetFinPas(stDebut, &stFin);
    e = AGENDA_clDepuisHote(stFin);
  }
  if (CRessources pclEnsemble = pclRessources(m_pclModeleControle)) {
    const int64_t nNombre = pclEnsemble->nGetNombre();
    int64_t nTotal = n;
    if (pclEnsemble->nGetPagination() == 1) {
      const int64_t nMax = m_nMaxParPage;
      // Rounds the page count up: 7 steps with 10 resources at 4 per page give 7 * (2 + 1) = 21.
      // The divisor cannot be 0, since SetParametre13 turns 0 into 1.
      nTotal *= nNombre / nMax + (nNombre % nMax != 0 ? 1 : 0);
    } else {
      nTotal *= nNombre;
    }
    // The product is computed in 64 bits and cut to nPlafond + 1, so it fits the int returned.
    return static_cast<int>(std::min<int64_t>(nTotal, int64_t(nPlafond) + 1));
  }
  return n;
}

void CInfoDataAgenda::FormateDate(const CDateHeure& clDebut, const CDateHeure& clFin, CXYStringW* psSortie) {
  psSortie->Vide();
  // A title given through SetTexteDefini wins over the computed one, even when it is empty.
  if (m_bTitreDefini) {
    *psSortie = m_sTitre;
    return;
  }
  if (m_pclModeleControle == nullptr || m_pclStyle == nullptr) return;
  int nCle = -1;
  // The resource set chooses the mask key when there is one; otherwise the view does. Key -1
  // leaves the title empty.
  if (CRessources pclEnsemble = pclRessources(m_pclModeleControle)) nCle = pclEnsemble->nGetCleMasque();
  else nCle = AGENDA_nCleVue(m_pclModeleControle->nGetVue());
  if (nCle == -1) return;
  const WCHAR* pszModele = m_pclStyle->pszGetMasqueEntete(nCle, nullptr);
  if (pszModele == nullptr || *pszModele == 0) return;
  const WCHAR* pszMois = nCle == 3 ? u"Mmmm" : u"MMMM";
  const bool bMoisDifferent = clDebut.m_stDate.nMois != clFin.m_stDate.nMois;
  const bool bAnneeDifferente = clDebut.m_stDate.nAnnee != clFin.m_stDate.nAnnee;
  CTString s2, s3;
  // The start's month and year are filled only when they differ from the end's, each with its own
  // trailing space so that an empty piece leaves no gap. From 28 January to 3 February 2024, s2
  // holds January and a space, and s3 stays empty.
  if (bMoisDifferent) s2.SetConcatene(sPiece(clDebut, pszMois).pszGetTexte(), u" ");
  if (bAnneeDifferente) s3.SetConcatene(sPiece(clDebut, u"AAAA").pszGetTexte(), u" ");
  CTString sTitre;
  MSG_bFormateTexte(pszModele, sTitre, sPiece(clDebut, u"J"), s2, s3, sPiece(clFin, u"J"), sPiece(clFin, pszMois),
                    sPiece(clFin, u"AAAA"));
  *psSortie = sTitre.pszGetTexte();
}

void CInfoDataAgenda::SetTexteDefini(const CXYStringW& sTitre) {
  m_sTitre = sTitre;
  m_bTitreDefini = 1;
}

int CInfoDataAgenda::nGetNbAffiche() {
  CRessources pclEnsemble = pclRessources(m_pclModeleControle);
  // -1 tells a missing resource set apart from one that holds 0 resources.
  if (!pclEnsemble) return -1;
  const int n = pclEnsemble->nGetNombre();
  return n < static_cast<int>(m_nMaxParPage) ? n : static_cast<int>(m_nMaxParPage);
}

int CInfoDataAgenda::nAppelleChamp19(int a, int b) {
  return m_pclModeleControle != nullptr ? m_pclModeleControle->nLitReglage(a, b) : 0;
}

int CInfoDataAgenda::nAppelleChamp20(int a, int b) {
  return m_pclModeleControle != nullptr ? m_pclModeleControle->nEcritReglage(a, b) : 0;
}

BOOL CInfoDataAgenda::bSave(CZVBuffer& cl) {
  const uint32_t nDebut = cl.nDebutEcritureBloc();
  cl.EcritU32(VERSION_ECRITE);
  m_tabTextes.Ecrit(cl, AGENDA_EcritTexteTable);
  cl.EcritU32(m_nMode);
  EcritDonneesHote(cl, m_pclModeleControle);
  // The temporary holder lives until the end of this statement, so the raw pointer stays valid
  // during the call.
  EcritDonneesHote(cl, pclRessources(m_pclModeleControle).get());
  BOOL bOk = TRUE;
  if (m_pclStyle != nullptr) {
    bOk = m_pclStyle->bSave(cl);
  } else {
    // a style record of version 0 keeps the layout readable
    CStyleAgendaEtat* pclVide = new CStyleAgendaEtat();
    bOk = pclVide->bSave(cl);
    pclVide->Release();
  }
  cl.EcritU32(m_nMaxParPage);
  cl.EcritU32(m_nParametre17);
  cl.EcritU32(m_nParametre21);
  cl.EcritTexte(m_sTexte23.pGetBuffer(), TRUE, 1252);
  // The block is closed first, so it is complete even when the style reported a failure.
  return cl.nFinEcritureBloc(nDebut) != 0 && bOk;
}

BOOL CInfoDataAgenda::bLoad(CZVBuffer& cl) {
  uint32_t nLongueur = 0;
  const uint32_t nFin = cl.nDebutLectureBloc(&nLongueur);
  if (nLongueur == 0) return FALSE;
  // With no model to receive the data, the block is skipped and the load counts as done, so the
  // reader can go on after it.
  if (m_pclModeleControle == nullptr) {
    cl.FinLectureBloc(nFin);
    return TRUE;
  }
  uint32_t nVersion = 0;
  BOOL bOk = cl.LitU32(&nVersion);
  // Runs a read only while all earlier ones succeeded. After a failure the remaining fields keep
  // their values, and the block is still closed at the end.
  auto lit = [&](auto&& fn) {
    if (bOk) bOk = fn();
  };
  if (bOk && nVersion != 0) {
    lit([&] { return m_tabTextes.bLit(cl, AGENDA_TAILLE_MIN_TEXTE, AGENDA_bLitTexteTable); });
    lit([&] { return cl.LitU32(&m_nMode); });
    std::vector<uint8_t> tab;
    lit([&] { return bLitDonneesHote(cl, tab); });
    // the host's errors on its own data are its own: the record reads on
    if (bOk) m_pclModeleControle->bCharge(tab.data(), static_cast<uint32_t>(tab.size()));
    // These bytes are read even when no resource set will take them, so that the following fields
    // are found at their place. The set is fetched only after the model has loaded its own data.
    lit([&] { return bLitDonneesHote(cl, tab); });
    if (bOk && !tab.empty()) {
      if (CRessources pclEnsemble = pclRessources(m_pclModeleControle)) {
        pclEnsemble->bCharge(tab.data(), static_cast<uint32_t>(tab.size()));
        if (nVersion == 1 || nVersion == 2) pclEnsemble->SetOption(0);
      }
    }
    // The constructor creates the style together with the model, so the test on the model above
    // also covers the style.
    if (nVersion >= 2) lit([&] { return m_pclStyle->bLoad(cl); });
    if (nVersion >= 3) {
      uint32_t n = 0;
      lit([&] { return cl.LitU32(&n); });
      // Going through the setter turns a stored 0 into 1, which keeps the page division valid.
      if (bOk) SetParametre13(n);
    }
    if (nVersion >= 4) lit([&] { return cl.LitU32(&m_nParametre17); });
    // Only version 5 records carry this extra word, ahead of m_nParametre21; reading it for
    // another version would shift the fields after it.
    if (nVersion == 5) {
      uint32_t n = 0;
      lit([&] { return cl.LitU32(&n); });
      if (bOk) m_pclModeleControle->nEcritReglage(static_cast<int>(n), 0);
    }
    if (nVersion >= 5) lit([&] { return cl.LitU32(&m_nParametre21); });
    if (nVersion >= 7) lit([&] { return AGENDA_bLitTexteTable(cl, m_sTexte23); });
  }
  cl.FinLectureBloc(nFin);
  return bOk;
}
