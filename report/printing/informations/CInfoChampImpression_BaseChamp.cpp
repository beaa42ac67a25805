#include "report/printing/informations/CInfoChampImpression_BaseChamp.h"

#include <atomic>
#include <string>

#include "report/model/blocks/CBlocExe.h"
#include "report/model/fields/CChampExe.h"

namespace {

void AjouteNombre(std::u16string& s, long long n) {
  for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
}

void AjouteTexte(std::u16string& s, const WCHAR* psz) {
  if (psz != nullptr) s.append(psz);
}

}  // namespace

CInfoChampImpression_BaseChamp::CInfoChampImpression_BaseChamp(IPrnElement* pclElement, CChampExe* pclChamp, int nImprimeurs)
    : CInfoChampImpression_BaseEtat(pclElement) {
  if (pclChamp == nullptr) return;
  // the field may print on the report thread while another run's worker reads it
  const uint32_t n = std::atomic_ref<uint32_t>(pclChamp->m_nCompteurImpression).fetch_add(1) + 1;
  std::u16string sCle;
  AjouteNombre(sCle, nImprimeurs);
  sCle += u'_';
  AjouteTexte(sCle, pclChamp->pclGetBloc() != nullptr ? pclChamp->pclGetBloc()->pszGetNom() : nullptr);
  sCle += u'_';
  AjouteTexte(sCle, pclChamp->pszGetNom());
  sCle += u'_';
  AjouteNombre(sCle, n);
  m_sCle.Set(sCle.c_str());
  m_clValeur = pclChamp->m_clValeur;
}
