// Puts one PDF document together from the documents cairo made of parts of its pages, each page
// of the whole drawn in one of them: their objects are copied as they are, renumbered after those
// of the parts before (the streams byte for byte); one page tree lists the pages in the whole's
// order; the first part's catalog and information stay, the others' give way to empty objects.
// What is written goes to the sink as it is made, a part at a time: only one part is read at once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klvm {

class CAssemblagePdf {
 public:
  using FnSortie = std::function<void(std::string_view)>;
  explicit CAssemblagePdf(FnSortie fnSortie) : m_fnSortie(std::move(fnSortie)) {}

  // The next part (the first one first): its bytes, and the place in the whole (from 0) of each
  // of its pages, in their order. False when it is not a document of that many pages as cairo
  // writes them (one cross-reference table, a catalog, a page tree of its pages).
  bool bAjoute(std::string_view sPartie, const std::vector<int>& anPages);
  // Writes the page tree, the cross-reference table and the trailer; false when a page of the
  // whole is in no part.
  bool bTermine();

 private:
  void __Ecrit(std::string_view s);
  // Copies the object's bytes, its number and the references in it moved by the part's base.
  void __CopieObjet(std::string_view sObjet, uint32_t nBase, uint32_t nArbre);

  FnSortie m_fnSortie;
  std::string m_sTampon;
  uint64_t m_nEcrits = 0;
  std::vector<uint64_t> m_anPositions;  // of each object of the whole, by number (0 unused)
  std::vector<std::string> m_asPages;   // each page's reference, in the whole's order
  uint32_t m_nArbre = 0;                // the page tree's number (the first part's)
  std::string m_sRacine, m_sInfo;       // the first part's catalog and information
};

}  // namespace klvm
