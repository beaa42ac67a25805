// Puts one PDF document together from the documents cairo made of parts of its pages, each page
// of the whole drawn in one of them. The first part stays as it is; the others' objects follow it
// as an update of the document, renumbered after it (their streams byte for byte), with one page
// tree in place of the first part's that lists the pages in the whole's order; their own trees,
// catalogs and information give way to empty objects. A part is read a piece at a time (its
// objects, up to a MB each) and what is written goes to the sink as it is made.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klvm {

class CAssemblagePdf {
 public:
  // What follows the first part's bytes.
  using FnSortie = std::function<void(std::string_view)>;
  // Puts into s n bytes of a part from the place given (fewer at its end); false when it cannot
  // be read.
  using FnLecture = std::function<bool(uint64_t nPosition, size_t n, std::string& s)>;
  explicit CAssemblagePdf(FnSortie fnSortie) : m_fnSortie(std::move(fnSortie)) {}
  // How a part held in memory is read (the bytes are lent).
  static FnLecture fnLitMemoire(std::string_view sOctets);

  // The next part (the first one first): how it is read, its size, and the place in the whole
  // (from 0) of each of its pages, in their order. False when it is not a document of that many
  // pages as cairo writes them (one cross-reference table, a catalog, a page tree of its pages).
  bool bAjoute(const FnLecture& fnLit, uint64_t nTaille, const std::vector<int>& anPages);
  // Writes the page tree, the cross-reference table and the trailer; false when a page of the
  // whole is in no part.
  bool bTermine();

 private:
  void __Ecrit(std::string_view s);
  // Copies the object's bytes, its number and the references in its text (sValeur, see
  // sValeurObjet) moved by the part's base.
  void __CopieObjet(std::string_view sObjet, std::string_view sValeur, uint32_t nBase, uint32_t nArbre);
  bool __bPages(const std::vector<uint32_t>& anObjets, uint32_t nBase, const std::vector<int>& anPages);

  FnSortie m_fnSortie;
  std::string m_sTampon;
  uint64_t m_nEcrits = 0;               // the place in the whole of what is written next
  uint32_t m_nTaillePremiere = 0;       // the first part's objects (its Size)
  uint64_t m_nXrefPremiere = 0;
  std::vector<uint64_t> m_anPositions;  // of each object of the parts after the first
  std::vector<std::string> m_asPages;   // each page's reference, in the whole's order
  uint32_t m_nArbre = 0;                // the page tree's number (the first part's)
  std::string m_sRacine, m_sInfo;       // the first part's catalog and information
};

}  // namespace klvm
