// A named group of fields of a report: reading a property answers the first member's value,
// writing it writes every member.
#pragma once
#include "foundation/containers/CTTableau.h"
#include "report/model/elements/CCommunExe.h"

class CChampExe;

class CGroupe final : public CCommunExe {
 public:
  CGroupe(const WCHAR* pszNom, CEtatExe* pclEtat);
  ~CGroupe() override;

  int nGetNbMembres() const { return m_tabMembres.nGetNombre(); }
  CChampExe* pclGetMembre(int i) const { return m_tabMembres[i]; }

  BOOL bGetPropNom(CAny* pclValeur, CXError* pclErreur) override;
  int nAccepteVisiteur(IVisiteurEtatExe* pclVisiteur, int nContexte) override;

#define KL_ACCESSEURS_GROUPE(F)                                                                           \
  F(Valeur) F(CadreEntier) F(Texte) F(Hauteur) F(Largeur) F(ValeurBrute) F(X) F(Y) F(8) F(9) F(Visible)   \
  F(Couleur) F(Etat) F(Libelle) F(17) F(TaillePolice) F(NomPolice) F(Gras) F(Italique) F(Souligne)      \
  F(Barre) F(Police) F(44) F(45)
#define KL_DECLARE_ACCESSEUR_GROUPE(Nom)                             \
  BOOL bGetProp##Nom(CAny* pclValeur, CXError* pclErreur) override;  \
  BOOL bSetProp##Nom(CAny* pclValeur, CXError* pclErreur) override;
  KL_ACCESSEURS_GROUPE(KL_DECLARE_ACCESSEUR_GROUPE)
#undef KL_DECLARE_ACCESSEUR_GROUPE
  // 18 is forwarded for reading only.
  BOOL bGetProp18(CAny* pclValeur, CXError* pclErreur) override;
  // 11 and 12 go through the group's own accessors of 7 and 6.
  BOOL bGetPropAliasX(CAny* pclValeur, CXError* pclErreur) override { return bGetPropY(pclValeur, pclErreur); }
  BOOL bSetPropAliasX(CAny* pclValeur, CXError* pclErreur) override { return bSetPropY(pclValeur, pclErreur); }
  BOOL bGetPropAliasY(CAny* pclValeur, CXError* pclErreur) override { return bGetPropX(pclValeur, pclErreur); }
  BOOL bSetPropAliasY(CAny* pclValeur, CXError* pclErreur) override { return bSetPropX(pclValeur, pclErreur); }

 private:
  CTString m_sNomGroupe;
  CTTableauPtr<CChampExe> m_tabMembres;  // not owned
};
