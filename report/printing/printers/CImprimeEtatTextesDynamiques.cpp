// Dynamic texts: the fields whose printed text holds "[%" expression "%]" parts (or page tags)
// are found once at print start, and in every generated block their printed elements get the
// values of the current record in place of those parts.
#include <string>

#include "foundation/text/TXT.h"
#include "foundation/values/CAny.h"
#include "outputs/elements/CContenuHTML.h"
#include "platform/vm/api/ValeursVM.h"
#include "report/model/blocks/CBlocExe.h"
#include "report/model/calculations/CCalcul.h"
#include "report/model/fields/CChampExe.h"
#include "report/model/printables/CComplementBloc.h"
#include "report/model/printables/CPrnBloc.h"
#include "report/model/printables/CPrnChamp.h"
#include "report/model/report/CEtatExe.h"
#include "report/printing/printers/CImprimeEtat.h"
#include "report/printing/printers/CParsePattern.h"

namespace {

// True when the text holds '[' directly followed by '%'. The closing "%]" is not looked for, so
// "[%abc" already counts as holding an expression.
template <typename T>
bool bContientOuvrant(const T* p, size_t n) {
  // Writing i + 1 < n rather than i < n - 1 matters: n is unsigned, so an empty text would make n
  // - 1 wrap to a huge bound. A null pointer stops the loop before anything is read.
  for (size_t i = 0; p != nullptr && i + 1 < n; ++i)
    if (p[i] == static_cast<T>('[') && p[i + 1] == static_cast<T>('%')) return true;
  return false;
}

// Length in 16-bit units up to the terminating zero; a null pointer counts as an empty text.
size_t nLongueurW(const WCHAR* p) {
  size_t n = 0;
  while (p != nullptr && p[n] != 0) ++n;
  return n;
}

// Runs one text through the parser and writes the result back into the same string. bRTF is
// non-zero for RTF bytes, and pnJeu may be null when the caller has no use for the value the
// parser gives back beside the text.
template <typename T>
void Remplace(CXYString<T>& sTexte, int bRTF, CChampExe* pclChamp, ISourceEtat* pclSource, int* pnJeu) {
  auto* pclParse = new CParsePattern<T>(sTexte, bRTF, pclChamp, pclSource);
  // Set before parsing, so the caller has a defined value even if the parser leaves it alone.
  if (pnJeu != nullptr) *pnJeu = 0;
  // The code page has to be settled before Analyse runs, and only RTF needs this step.
  if (bRTF) pclParse->DetecteCp1252();
  pclParse->Analyse();
  pclParse->GetResultat(sTexte, pnJeu);
  // The parser ends itself through this call, so it must not be touched or deleted afterwards.
  pclParse->DetruitEtLibere();
}

// Field that the printed element comes from, used as the context of its expressions. An element
// without a source object gives null, and the replacement then runs without a field.
CChampExe* pclChampSource(IPrnElement* pclElement) {
  CCommunExe* pclSource = pclElement->pclGetObjetSource();
  return pclSource != nullptr ? pclSource->pclGetChamp() : nullptr;
}

// The formatted text of a printed field holds the 8-bit RTF as Windows-1252 characters.
CXYString<char> VersOctets(const CXYString<WCHAR>& s) {
  std::string sOctets;
  for (uint32_t i = 0; i < s.nLongueur(); ++i) {
    const WCHAR c = s.pGetBuffer()[i];
    BYTE b = 0;
    // The euro sign U+20AC becomes byte 0x80. A character the table refuses keeps its value when
    // it is below 0x100 and otherwise becomes '?', so a Chinese character is lost here for good.
    if (TXT_bCaractereEnCp1252(c, &b))
      sOctets += static_cast<char>(b);
    else
      sOctets += c < 0x100 ? static_cast<char>(c) : '?';
  }
  CXYString<char> clOctets;
  if (!sOctets.empty()) clOctets.nSet(sOctets.data(), static_cast<uint32_t>(sOctets.size()));
  return clOctets;
}

// Reverse of VersOctets, applied once the expressions have been replaced in the bytes.
CXYString<WCHAR> DepuisOctets(const CXYString<char>& s) {
  const int n = static_cast<int>(s.nLongueur());
  if (n == 0) return CXYString<WCHAR>();
  // Windows-1252 gives one UTF-16 unit per byte, so n units are enough room.
  std::u16string u(static_cast<size_t>(n), u'\0');
  const int nSortie = TXT_nCp1252VersUnicode(s.pGetBuffer(), n, u.data(), n);
  // A zero or negative count from the conversion gives an empty text instead of a buffer of zeros.
  u.resize(nSortie > 0 ? static_cast<size_t>(nSortie) : 0);
  return CXYString<WCHAR>(u.c_str());
}

}  // namespace

BOOL CImprimeEtat::bLibelleAExpression(const WCHAR* pszTexte) { return bContientOuvrant(pszTexte, nLongueurW(pszTexte)); }

// Works on a copy because the reading and the conversion below may change the value, while the
// caller's value is const.
BOOL CImprimeEtat::bTexteAExpression(const CAny& clValeur) {
  CAny clCopie(clValeur);
  // 8-bit strings are searched as they are, without a detour through wide text.
  if (clCopie.nGetType() == TYPE_PSTRA || clCopie.nGetType() == TYPE_DSTRA) {
    const char* psz = nullptr;
    if (VALEUR_bEchec(clCopie.nGetPtrTexteA(&psz, 0)) || psz == nullptr) return FALSE;
    return bContientOuvrant(psz, std::char_traits<char>::length(psz));
  }
  // The wide text is asked for directly first. If that fails the copy is converted to a wide
  // string and asked again, and a value that fails both ways counts as having no expression.
  CXYStringW s;
  if (VALEUR_bEchec(clCopie.nGetTexteW(&s, 0)) &&
      (VALEUR_bEchec(clCopie.nConvertit(TYPE_PSTRW, 0, 1)) || VALEUR_bEchec(clCopie.nGetTexteW(&s, 0))))
    return FALSE;
  return bContientOuvrant(s.pGetBuffer(), s.nLongueur());
}

void CImprimeEtat::RemplaceExpressions(CXYString<char>& sTexte, int bRTF, CChampExe* pclChamp, int* pnJeu) {
  Remplace(sTexte, bRTF, pclChamp, m_pclSource, pnJeu);
}

void CImprimeEtat::RemplaceExpressions(CXYString<WCHAR>& sTexte, int bRTF, CChampExe* pclChamp, int* pnJeu) {
  Remplace(sTexte, bRTF, pclChamp, m_pclSource, pnJeu);
}

// Builds the list that TraiteChampsDynamiquesBloc goes through for the generated blocks. The old
// list is released first, so calling this twice does not keep a field twice.
void CImprimeEtat::RetientChampsDynamiques() {
  LibereChampsRetenus();
  if (m_pclEtat == nullptr) return;
  for (int i = 0; i < m_pclEtat->nGetNbBlocs(); ++i) {
    CBlocExe* pclBloc = m_pclEtat->pclGetBloc(i);
    for (int j = 0; j < pclBloc->nGetNbChamps(); ++j) {
      CChampExe* pclChamp = pclBloc->pclGetChamp(j);
      bool bRetenu = false;
      switch (pclChamp->nGetTypeElementCode()) {
        case eCHAMP_PREDEFINI: {
          // The type of an attached calculation wins over the type stored in the field itself.
          const int nGenre =
              pclChamp->m_pclCalcul != nullptr ? pclChamp->m_pclCalcul->nGetType() : pclChamp->m_nTypeCalcul;
          // This is a range test: it relies on the page kinds being numbered next to each other,
          // and a new constant placed between the two bounds would be kept as well.
          bRetenu = nGenre >= CALCUL_NUMERO_PAGE && nGenre <= CALCUL_PAGE_SUR_NOMBRE;
          break;
        }
        case eCHAMP_LIBELLE:
          bRetenu = bLibelleAExpression(pclChamp->pszGetTexteCourant());
          break;
        // The raw RTF bytes are searched, so a "[%" split by a formatting code is not recognised.
        case eCHAMP_RTF: {
          const CXYString<char> sRTF = pclChamp->sGetContenu();
          bRetenu = bContientOuvrant(sRTF.pGetBuffer(), sRTF.nLongueur());
          break;
        }
        // The displayed value may be of any type, hence the test on a value instead of on a
        // string.
        case eCHAMP_TEXTE: {
          CAny clValeur;
          pclChamp->GetValeurAffichee(&clValeur);
          bRetenu = bTexteAExpression(clValeur) != 0;
          break;
        }
        default:
          break;
      }
      if (!bRetenu) continue;
      // The list holds its own reference on the field; RetireChamp gives it back.
      pclChamp->AddRef();
      m_tabChampsRetenus.Ajoute(pclChamp);
    }
  }
}

// Drops a field from the list and gives back one reference for each entry removed. Going from the
// end keeps the remaining indexes right after a removal.
void CImprimeEtat::RetireChamp(CChampExe* pclChamp) {
  for (int i = m_tabChampsRetenus.nGetNombre() - 1; i >= 0; --i) {
    if (m_tabChampsRetenus[i] != pclChamp) continue;
    m_tabChampsRetenus.Supprime(i);
    pclChamp->Release();
  }
}

// Links the retained fields to the printed elements by name: first the block, then the element
// inside it. Anything that is not a CPrnBloc with a complement is left alone.
void CImprimeEtat::TraiteChampsDynamiquesBloc(IPrnElement* pclBloc) {
  auto* pclPrn = dynamic_cast<CPrnBloc*>(pclBloc);
  CComplementBloc* pclComplement = pclBloc != nullptr ? pclBloc->pclGetComplement() : nullptr;
  if (pclPrn == nullptr || pclComplement == nullptr) return;
  const WCHAR* pszNomBloc = pclComplement->sGetNom().pszGetTexte();
  // Held as a string object so that the comparison below is on characters and not on pointers.
  const std::u16string sNomBloc = pszNomBloc != nullptr ? pszNomBloc : u"";
  for (int i = 0; i < m_tabChampsRetenus.nGetNombre(); ++i) {
    CChampExe* pclChamp = m_tabChampsRetenus[i];
    // the block's own name, case counting
    const WCHAR* pszParent = pclChamp->pclGetBloc() != nullptr ? pclChamp->pclGetBloc()->pszGetNom() : nullptr;
    if (pszParent == nullptr || sNomBloc != pszParent) continue;
    IPrnElement* pclElement = pclPrn->pclChercheElement(pclChamp->pszGetNom());
    // A retained field may have no printed element in this block, in which case there is nothing
    // to replace.
    if (pclElement == nullptr) continue;
    // The printed element's type decides, not the field's.
    switch (pclElement->nGetType()) {
      case eCHAMP_PREDEFINI:
        TraiteChampPredefini(pclElement);
        break;
      case eCHAMP_LIBELLE:
        TraiteTexteChamp(pclElement);
        break;
      case eCHAMP_RTF:
        TraiteTexteFormate(pclElement);
        break;
      // The order of the tests counts: formatted text comes first, then plain text when there is
      // no HTML content or its text is empty, and HTML last.
      case eCHAMP_TEXTE: {
        CContenuHTML* pclHTML = pclElement->pclGetContenuHTML();
        if (pclElement->bATexteFormate())
          TraiteTexteFormate(pclElement);
        else if (pclHTML == nullptr || pclHTML->bTexteAVide())
          TraiteTexteChamp(pclElement);
        else
          TraiteContenuHTML(pclElement);
        break;
      }
      default:
        break;
    }
  }
}

// Plain text goes through the parser, and the value returned beside the text is stored on the
// element together with it.
void CImprimeEtat::TraiteTexteChamp(IPrnElement* pclElement) {
  auto* pclPrn = dynamic_cast<CPrnChamp*>(pclElement);
  if (pclPrn == nullptr) return;
  CXYString<WCHAR> sTexte(pclPrn->pszGetTexte());
  int nJeu = 0;
  RemplaceExpressions(sTexte, 0, pclChampSource(pclPrn), &nJeu);
  // An empty result may have a null buffer, so the element is handed an empty string instead.
  pclPrn->SetTexte(sTexte.pGetBuffer() != nullptr ? sTexte.pGetBuffer() : u"");
  pclPrn->SetParamChamp2(nJeu);
}

void CImprimeEtat::TraiteContenuHTML(IPrnElement* pclElement) {
  auto* pclPrn = dynamic_cast<CPrnChamp*>(pclElement);
  CContenuHTML* pclHTML = pclPrn != nullptr ? pclPrn->pclGetContenuHTML() : nullptr;
  if (pclHTML == nullptr) return;
  CXYString<WCHAR> sTexte(pclHTML->pszGetTexteA());
  int nJeu = 0;
  RemplaceExpressions(sTexte, 0, pclChampSource(pclPrn), &nJeu);
  // The result goes back into the HTML text and leaves the element's plain text as it was.
  pclPrn->SetTexteHTML(sTexte);
  pclPrn->SetParamChamp2(nJeu);
}

// Takes the wide text down to bytes, parses it as RTF and widens it again, since the parser needs
// the 8-bit form to deal with RTF codes. The text is changed in place through the element's own
// pointer.
void CImprimeEtat::TraiteTexteFormate(IPrnElement* pclElement) {
  CXYString<WCHAR>* psFormate = pclElement->pGetTexteFormate();
  if (psFormate == nullptr) return;
  CXYString<char> sOctets = VersOctets(*psFormate);
  int nJeu = 0;
  RemplaceExpressions(sOctets, 1, pclChampSource(pclElement), &nJeu);
  *psFormate = DepuisOctets(sOctets);
  // the content is rebuilt from the new text
  pclElement->SetContenuRTF(nullptr);
}
