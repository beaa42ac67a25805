/*
 * Sorts a text by its characters, itemizes a sample of its kind at most once, and then answers by
 * rewriting the kept item's lengths.
 */
#include "platform/vm/lib/fonts/CItemsAscii.h"

#include <string>

namespace klvm {
namespace {

// Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61, while '@' becomes
// 0x60, just below 'a'.
bool bLettre(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// The kind of a text: 0 printable ASCII without a letter, 1 with one, -1 another text (or one of
// spaces only, which takes its font otherwise).
int nGenre(std::string_view s) {
  bool bVisible = false, bAvecLettre = false;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E) return -1;
    bVisible = bVisible || b != ' ';
    bAvecLettre = bAvecLettre || bLettre(b);
  }
  // "12.50" gives 0, "No 5" gives 1; an empty text gives -1, as spaces do.
  return bVisible ? int(bAvecLettre) : -1;
}

// Every character of the kind.
std::string sEchantillon(int nGenre) {
  std::string s;
  // Kind 1 takes all 95 printable characters, kind 0 the 43 that are not letters.
  for (unsigned char c = 0x20; c < 0x7F; ++c) {
    if (nGenre == 1 || !bLettre(c)) s.push_back(char(c));
  }
  return s;
}

}  // namespace

CItemsAscii::~CItemsAscii() {
  for (STGenre& st : m_astGenres) {
    if (st.pItem != nullptr) pango_item_free(st.pItem);
  }
}

PangoItem* CItemsAscii::pItem(PangoContext* pContexte, const PangoFontDescription* pPolice, std::string_view sTexte) {
  const int n = nGenre(sTexte);
  if (n < 0) return nullptr;
  STGenre& st = m_astGenres[n];
  if (!st.bEssaye) {
    // Set before the attempt, so a sample that fails is not itemized again for each text.
    st.bEssaye = true;
    const std::string sEch = sEchantillon(n);
    PangoAttrList* pAttributs = pango_attr_list_new();
    pango_attr_list_insert(pAttributs, pango_attr_font_desc_new(pPolice));
    GList* pItems = pango_itemize(pContexte, sEch.data(), 0, int(sEch.size()), pAttributs, nullptr);
    pango_attr_list_unref(pAttributs);
    auto* pPremier = pItems != nullptr ? static_cast<PangoItem*>(pItems->data) : nullptr;
    if (pPremier != nullptr && pItems->next == nullptr && pPremier->offset == 0 && pPremier->length == int(sEch.size()) &&
        pPremier->num_chars == int(sEch.size()) && pPremier->analysis.font != nullptr) {
      st.pItem = pPremier;
      // The kept item now belongs to st; its node is emptied so that freeing the list passes over
      // it.
      pItems->data = nullptr;
    }
    g_list_free_full(pItems, [](gpointer p) {
      if (p != nullptr) pango_item_free(static_cast<PangoItem*>(p));
    });
  }
  if (st.pItem == nullptr) return nullptr;
  // one byte a character
  st.pItem->offset = 0;
  // The same item serves each text of the kind, so this changes what an earlier call returned.
  st.pItem->length = int(sTexte.size());
  st.pItem->num_chars = int(sTexte.size());
  return st.pItem;
}

}  // namespace klvm
