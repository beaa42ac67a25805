// Small printable elements and a recording job for driving the layout engine as report
// printing does: every command the engine queues is logged with the element's page rectangle.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/errors/CXError.h"
#include "outputs/elements/CPrnElementBase.h"
#include "print/layout/CMoteurEtat.h"
#include "tests/support/TexteUtf16.h"

namespace kltest {

class CElementEssai : public CPrnElementBase {
 public:
  // The rectangle is stored as top, bottom, left, right, in the order of the parameters. The
  // constructor takes the first reference, so whoever calls new owns one and must release it or
  // hand it on.
  CElementEssai(const char* pszNom, int nType, double dHaut, double dBas, double dGauche = 0.0, double dDroite = 10.0)
      : m_sNom(pszNom), m_nType(nType) {
    const CRectBloc r{dHaut, dBas, dGauche, dDroite};
    SetRect(&r);
    AddRef();
  }
  // Children are owned through the references that Ajoute and AjouteCopies put in the table.
  ~CElementEssai() override {
    for (int i = 0; i < m_tabEnfants.nGetNombre(); i++) m_tabEnfants[i]->Release();
  }
  // takes over the child's reference
  CElementEssai* Ajoute(CElementEssai* c) {
    m_tabEnfants.Ajoute(c);
    return c;
  }

  // Marks the copy by adding a quote to the name, so a remainder of "A" appears in the log as
  // "A'". Children are not copied; AjouteCopies does that. The source must itself be a
  // CElementEssai, because the cast is not checked.
  void Copie(IPrnElement* s) override {
    auto* e = static_cast<CElementEssai*>(s);
    CRectBloc r;
    s->GetRect(&r);
    SetRect(&r);
    m_sNom = e->m_sNom + "'";
    m_nType = e->m_nType;
    m_bInsecable = e->m_bInsecable;
    m_bChamp = e->m_bChamp;
    m_bNbPages = e->m_bNbPages;
    m_bOptionBloc = e->m_bOptionBloc;
    m_bDiffere = e->m_bDiffere;
    m_sTexte = e->m_sTexte;
    m_nPremier = e->m_nPremier;
    m_nDebutRapport = e->m_nDebutRapport;
  }
  void InitDepuis(IPrnElement* s) override { Copie(s); }
  BOOL bEstChamp() override { return m_bChamp; }
  uint16_t nGetType() override { return static_cast<uint16_t>(m_nType); }
  void SetType(int n) override { m_nType = n; }
  BOOL bEstInsecable() override { return m_bInsecable; }
  void SetInsecable(BOOL b) override { m_bInsecable = b; }
  void SetBorduresVisibles(int n) override { m_nBordures = n; }
  int nGetBorduresVisibles() override { return m_nBordures; }
  // Never null: an element without children answers with an empty table.
  CTabPrnElements* pclGetListeElements() override { return &m_tabEnfants; }
  CTabPrnElements* pclGetListeElementsSiExiste() override { return &m_tabEnfants; }
  // Copies the direct children only, since Copie leaves out their own children. The table takes
  // over each copy's creation reference.
  int AjouteCopies(const CTabPrnElements* ptab) override {
    for (int i = 0; i < ptab->nGetNombre(); i++) {
      auto* c = new CElementEssai("", 0, 0, 0);
      c->Copie((*ptab)[i]);
      // Undoes the quote added by Copie: a copied child keeps its plain name.
      c->m_sNom = static_cast<CElementEssai*>((*ptab)[i])->m_sNom;
      m_tabEnfants.Ajoute(c);
    }
    return 1;
  }
  void TrieElements(BOOL) override {
    IPrnElement** p = m_tabEnfants.pGetDonneesT();
    // Sorts the pointers in place by top, then by left, without touching reference counts. Being
    // stable, it keeps elements at the same position in the order they were added.
    std::stable_sort(p, p + m_tabEnfants.nGetNombre(), [](IPrnElement* a, IPrnElement* b) {
      return a->dGetHaut() != b->dGetHaut() ? a->dGetHaut() < b->dGetHaut() : a->dGetGauche() < b->dGetGauche();
    });
  }
  BOOL bAfficheNbPages() override { return m_bNbPages; }
  BOOL bGetOptionBloc() override { return m_bOptionBloc; }
  BOOL bGetIndicateurChamp6() override { return m_bDiffere; }
  intptr_t pclGetObjetPredefini() override { return m_nDebutRapport; }
  const WCHAR* pszGetTexte() override { return m_sTexte.pszGetTexte(); }
  void SetTexte(const WCHAR* psz) override { m_sTexte.Set(psz); }
  void TronqueTexte(int n) override { m_sTexte.Tronque(n); }
  int nGetParamChamp1() override { return m_nPremier; }
  void SetParamChamp1(int n) override { m_nPremier = n; }
  BOOL bATexteFormate() override { return !m_sTexteFormate.bEstVide(); }
  CXYString<WCHAR>* pGetTexteFormate() override { return &m_sTexteFormate; }
  // counts the renderings let go, so that a test sees when one must be made again
  void SetContenuRTF(IAddRefRelease* pcl) override { m_nContenusRTFLiberes += pcl == nullptr; }

  std::string m_sNom;
  int m_nType;
  BOOL m_bInsecable = 1;
  BOOL m_bChamp = 0;
  BOOL m_bNbPages = 0;
  BOOL m_bOptionBloc = 0;
  BOOL m_bDiffere = 0;
  int m_nBordures = 0xF;
  int m_nPremier = 0;
  intptr_t m_nDebutRapport = 1;
  CTString m_sTexte;
  CXYString<WCHAR> m_sTexteFormate;
  int m_nContenusRTFLiberes = 0;
  CTabPrnElements m_tabEnfants;
};

// A plain record without a destructor: copying it adds no reference, so of all copies only the one
// in the job's queue may release the element. Page breaks and the end of the document carry a null
// element.
struct STCmdEssai {
  int nType;
  IPrnElement* pclElement;  // holds a reference
  std::string sLigne;
};

// Values within 1e-9 of zero print as "0", so rounding residue or a negative zero cannot upset a
// comparison of log lines. Otherwise 30.0 gives "30" and 12.5 gives "12.5".
inline std::string sFormate(double d) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%g", std::fabs(d) < 1e-9 ? 0.0 : d);
  return sz;
}

class CJobEssai;

// Gathers commands until the job takes them with TransfereListe. The list releases no element
// itself, so the references it holds are passed on by that call.
class CListeEssai final : public IListeCmdMoteur {
 public:
  explicit CListeEssai(CJobEssai* pclJob) : m_pclJob(pclJob) {}
  BOOL bAjouteCmdBloc(IPrnElement* e, IAddRefRelease*) override;
  BOOL bAjouteCmdSautPage() override {
    m_tabCmd.push_back({CMD_SAUTPAGE, nullptr, "SAUT"});
    return 1;
  }
  int nGetNombre() override { return static_cast<int>(m_tabCmd.size()); }
  CJobEssai* m_pclJob;
  std::vector<STCmdEssai> m_tabCmd;
};

// The job and both of its outputs: a page of dHauteur x dLargeur millimetres; plain text takes
// 5 mm per line of 10 characters; HTML takes 5 mm per line.
class CJobEssai final : public IJobMoteur, public ISortieMoteur {
 public:
  // The queue holds one reference for each block command, kept until here because no command is
  // ever run.
  ~CJobEssai() {
    for (auto& c : m_tabQueue)
      if (c.pclElement != nullptr) c.pclElement->Release();
  }
  // IJobMoteur
  BOOL bEstAnnule() override { return 0; }
  ISortieMoteur* pGetSortieMesure() override { return this; }
  IListeCmdMoteur* pclNouvelleListe(BOOL) override { return new CListeEssai(this); }
  // Appends the commands in their order, references included, then deletes the list; the caller
  // must not use the pointer afterwards.
  void TransfereListe(IListeCmdMoteur* p) override {
    auto* l = static_cast<CListeEssai*>(p);
    for (auto& c : l->m_tabCmd) m_tabQueue.push_back(c);
    delete l;
  }
  int nGetNbCmd() override { return static_cast<int>(m_tabQueue.size()); }
  // Returns the element with an added reference that the caller must release, or null when the
  // index is out of range or the command has no element.
  IPrnElement* pclGetElementCmd(int i) override {
    if (i < 0 || i >= nGetNbCmd() || m_tabQueue[i].pclElement == nullptr) return nullptr;
    m_tabQueue[i].pclElement->AddRef();
    return m_tabQueue[i].pclElement;
  }
  // Nothing leaves the queue, so a command counts as queued as long as its index exists.
  BOOL bCmdEnFile(int i) override { return i >= 0 && i < nGetNbCmd(); }
  // no worker here: the total goes into the field at once
  void SetTotalPagesCmd(int i, int nTotal) override {
    // A command without an element is passed over; otherwise the reference just obtained is given
    // back after the text is written.
    if (IPrnElement* e = pclGetElementCmd(i)) {
      CMoteurEtat::EcritTotalPages(e, nTotal);
      e->Release();
    }
  }
  void AjouteCmdFinDocument() override { m_tabQueue.push_back({CMD_FINDOCUMENT, nullptr, "FIN"}); }
  void SetExecutionAsynchrone(BOOL b) override { m_bAsynchrone = b; }
  // Only counts the starts; no thread is created.
  void StartWorker() override { m_nDemarrages++; }
  void RetourDebutPage(int) override {}
  // The new element carries one reference for the caller and an empty name, which InitDepuis
  // replaces with the source's name and a quote.
  IPrnElement* pclCreeElement(BOOL) override { return new CElementEssai("", 0, 0, 0); }
  CXError* pclGetErreur() override { return &m_clErreur; }
  // ISortieMoteur
  int nGetType() override { return m_nTypeSortie; }
  // The argument is ignored, so the usable area is the same at each call.
  double dGetHauteurUtile(int) override { return m_dHauteur; }
  double dGetLargeurUtile(int) override { return m_dLargeur; }
  void vReserve116(int, int) override {}
  // Works in two ways. Without pnCompte it returns the height: 23 characters need 3 lines, so 15
  // mm. With pnCompte it stores how many characters fit in dHauteur: 12 mm hold 2 whole lines, so
  // 20 characters or the text's length if shorter, and it returns 0.
  double nImprimeTexte(int, const WCHAR* psz, int, int nLangue, int, int* pnCompte, double, double dHauteur) override {
    m_tabLangues.push_back(nLangue);
    int n = 0;
    while (psz[n] != 0) n++;
    if (pnCompte == nullptr) return std::ceil(n / 10.0) * 5.0;
    *pnCompte = std::min(n, static_cast<int>(dHauteur / 5.0) * 10);
    return 0.0;
  }
  double dMesureTexteRiche(CContenuHTML*, int, int, int*, int, double, double) override { return 0.0; }
  double dReserve73(CContenuHTML*, int, int, double) override { return 0.0; }

  std::vector<std::string> tabLignes() const {
    std::vector<std::string> t;
    for (auto& c : m_tabQueue) t.push_back(c.sLigne);
    return t;
  }

  double m_dHauteur = 100.0;
  double m_dLargeur = 50.0;
  int m_nTypeSortie = 9;
  BOOL m_bAsynchrone = 1;
  int m_nDemarrages = 0;
  std::vector<int> m_tabLangues;  // the language of each text measure
  std::vector<STCmdEssai> m_tabQueue;
  _CXErrorModule9 m_clErreur;
};

// The line is built when the command is queued, so moving the element later does not change the
// log. It reads name, left, top, right, bottom: "A" with top 10, bottom 30, left 0 and right 50
// gives "A 0,10-50,30". The reference taken here passes to the job's queue with the command.
inline BOOL CListeEssai::bAjouteCmdBloc(IPrnElement* e, IAddRefRelease*) {
  CRectBloc r;
  e->GetRect(&r);
  e->AddRef();
  m_tabCmd.push_back({CMD_BLOC, e,
                      static_cast<CElementEssai*>(e)->m_sNom + " " + sFormate(r.dGauche) + "," + sFormate(r.dHaut) +
                          "-" + sFormate(r.dDroite) + "," + sFormate(r.dBas)});
  return 1;
}

}  // namespace kltest
