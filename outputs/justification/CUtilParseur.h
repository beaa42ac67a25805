// Formatted-text utilities: how much of an HTML, RTF or justified content fits in a rectangle,
// how tall it is, and drawing its elements on an output, all through a prepared parser.
#pragma once
#include <cstdint>
#include <mutex>

#include "foundation/objects/CZVUnknown.h"
#include "platform/win/WinTypes.h"
#include "outputs/justification/IContenuParseur.h"
#include "outputs/justification/IParseur.h"
#include "outputs/justification/ISortieParseur.h"

template <typename T>
class CXYString;

struct STRectMm {
  double left, top, right, bottom;
};

// What the parser-creation step is given.
struct STDemandeParseur {
  ISortieParseur* pSortie;
  const STTaille* pTaille;
  int nMode;
  UINT_PTR nParam;
  int nPremier;
  int nDernier;
  const char* pszTexteA;   // HTML 8-bit text, RTF text, or the plain text in code page 1252
  const WCHAR* pszTexteW;  // HTML wide text
  int nPolice;
  int nCadrage;
  double dLargeurMm;
  double dHauteurMm;
};

class CUtilParseur : public CZVUnknown {
 public:

  // Index past the last character that fits the rectangle, or 0.
  virtual int nMesure(ISortieParseur* pSortie, const RECT* pRect, IContenuParseur* pContenu, UINT_PTR nParam,
                      int nPremier, int nDernier) = 0;
  // The break of the text in the rectangle and the height of what fits (see the definitions).
  virtual int nMesureCoupure(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam, int nMode,
                             const RECT* pRect, int nPremier, int* pnFin, int nDernier);
  virtual int bDessine(ISortieParseur* pSortie, IObjetDessinParseur* pDessin, UINT_PTR nParam, const STRectMm* pRect,
                       int nPremier, int nDernier) = 0;
  virtual int bDessineEx(ISortieParseur* pSortie, IObjetDessinParseur* pDessin, IMargesElement* pElement,
                         IContenuParseur* pContenu, const STRectMm* pRect, int nPremier, int nDernier) = 0;
  virtual int bRenvoieVrai6() = 0;
  virtual int nMesureEx(ISortieParseur*, int, IContenuParseur*, int, int) { return 0; }
  virtual int bEstVide(IContenuParseur* pContenu) = 0;
  // HTML and RTF parsers come from a host drawing service that this system does not have.
  virtual IParseur* pCreeParseur(ISortieParseur*, const char*, const WCHAR*, int, int, int, int, double, double) {
    return nullptr;
  }
  virtual int pGetParseur(ISortieParseur*, const STTaille*, int, IContenuParseur*, UINT_PTR, int, int) { return 0; }
  virtual int bMesureContenu(ISortieParseur*, IContenuParseur*, UINT_PTR, int, int, STTaille*) { return 0; }

 protected:
  // The base check of a break: -1 when some text fits, else 0 with the end at what nMesure gave.
  int nVerifieCoupure(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam,
                      const RECT* pRect, int nPremier, int* pnFin, int nDernier);
};

// The prepared parser of a utility, with the caller's word handed back to its queries and a
// busy word set while an operation uses it.
struct STUtilisationParseur {
  IParseur* pParseur = nullptr;
  UINT_PTR nParam = 0;
  int nOccupe = 0;
  void Release();  // releases the parser and the record
};

class CXUtilisationParseur {
 public:
  explicit CXUtilisationParseur(STUtilisationParseur* p) : m_p(p) {
    if (m_p != nullptr) m_p->nOccupe = 1;
  }
  ~CXUtilisationParseur() {
    if (m_p != nullptr) m_p->nOccupe = 0;
  }
  CXUtilisationParseur(const CXUtilisationParseur&) = delete;
  CXUtilisationParseur& operator=(const CXUtilisationParseur&) = delete;

 private:
  STUtilisationParseur* m_p;
};

class CUtilParseurInterne : public CUtilParseur {
 public:
  ~CUtilParseurInterne() override;

  int nMesure(ISortieParseur* pSortie, const RECT* pRect, IContenuParseur* pContenu, UINT_PTR nParam,
              int nPremier, int nDernier) override;
  int nMesureCoupure(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam, int nMode,
                     const RECT* pRect, int nPremier, int* pnFin, int nDernier) override;
  int bDessine(ISortieParseur* pSortie, IObjetDessinParseur* pDessin, UINT_PTR nParam, const STRectMm* pRect,
               int nPremier, int nDernier) override;
  int bDessineEx(ISortieParseur* pSortie, IObjetDessinParseur* pDessin, IMargesElement* pElement,
                 IContenuParseur* pContenu, const STRectMm* pRect, int nPremier, int nDernier) override;
  int bRenvoieVrai6() override { return 1; }
  int nMesureEx(ISortieParseur* pSortie, int nLargeur, IContenuParseur* pContenu, int nPremier,
                int nDernier) override;
  int pGetParseur(ISortieParseur* pSortie, const STTaille* pTaille, int nMode, IContenuParseur* pContenu,
                  UINT_PTR nParam, int nPremier, int nDernier) override;
  int bMesureContenu(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam, int nPremier,
                     int nDernier, STTaille* pTaille) override;
  // The rectangle handed with an element's image part: none, but the RTF kind's own.
  virtual const RECT* nReserve12(const RECT*) { return nullptr; }

 protected:
  // The parser-creation step: leaves a prepared parser in the usage record (vInstalleParseur)
  // and answers whether it did. The contents of this system have no such step.
  virtual BOOL __bCreeParseur(const STDemandeParseur&) { return FALSE; }
  void vInstalleParseur(IParseur* pParseur, UINT_PTR nParam);
  // The content's texts for the creation step; clTampon keeps a converted text alive.
  virtual void vTextesContenu(IContenuParseur* pContenu, STDemandeParseur& demande, CXYString<char>& clTampon) = 0;
  // Whether a held parser is usable without the caller's word (only the justification kind).
  virtual bool bParseurSansParam() const { return false; }

 private:
  int __nDessine(ISortieParseur* pSortie, IObjetDessinParseur* pDessin, IContenuParseur* pContenu, UINT_PTR nParam,
                 const RECT& rect, int nPremier, int nDernier);
  static RECT rectUnites(ISortieParseur* pSortie, const STRectMm& rect);
  int nHauteurPlage(ISortieParseur* pSortie, IContenuParseur* pContenu, UINT_PTR nParam, int nMode, int nLargeur,
                    int nPremier, int nDernier);
  void vLibereUtilisation();

  std::recursive_mutex m_cs;
  STUtilisationParseur* m_pUtilisation = nullptr;
};

class CUtilHTMLInterne : public CUtilParseurInterne {
 public:
  int bEstVide(IContenuParseur* pContenu) override;

 protected:
  void vTextesContenu(IContenuParseur* pContenu, STDemandeParseur& demande, CXYString<char>& clTampon) override;
};

class CUtilJustificationInterne : public CUtilParseurInterne {
 public:
  int bEstVide(IContenuParseur* pContenu) override;
  // A justification parser over the 8-bit text (code page 1252), null when it cannot be made.
  IParseur* pCreeParseur(ISortieParseur* pSortie, const char* pszTexteA, const WCHAR* pszTexteW, int nPolice,
                         int nCadrage, int nPremier, int nDernier, double dLargeurMm, double dHauteurMm) override;

 protected:
  void vTextesContenu(IContenuParseur* pContenu, STDemandeParseur& demande, CXYString<char>& clTampon) override;
  bool bParseurSansParam() const override { return true; }
};

class CUtilRTF {
 public:
  virtual ~CUtilRTF() = default;
};

class CUtilRTFInterne : public CUtilParseurInterne, public CUtilRTF {
 public:
  int bEstVide(IContenuParseur* pContenu) override;
  const RECT* nReserve12(const RECT* pRect) override { return pRect; }

 protected:
  void vTextesContenu(IContenuParseur* pContenu, STDemandeParseur& demande, CXYString<char>& clTampon) override;
};

// Kind 0 RTF, 1 HTML, 2 justification, with one reference; null for any other kind.
CUtilParseur* UTILPARSEUR_pCreeUtilitaire(int nGenre, UINT_PTR a, UINT_PTR b);
