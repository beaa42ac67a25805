// The item a font's short texts of printable ASCII itemize to, kept so that such a text is shaped
// without being itemized: most texts of a report (amounts, dates, names) are of that kind, and
// itemizing costs as much as shaping them.
//
// Itemizing picks each character's font by itself (the first font of the font's set that has
// it, for the language its script gives), keeps the font through spaces and cuts the text where
// its script, direction or font changes. A text of printable ASCII with a letter has one script
// (Latin: the other characters take it), one without a letter another one (common): within each
// of the two kinds, characters, script and language are those of the kind's sample, which holds
// every character of the kind. When the sample itemizes to one item, every text of its kind
// (with a character other than a space) does too, with the same analysis: that item is kept and
// handed out for them. When it does not (a font without some of these characters), the texts of
// that kind are itemized as they are.
#pragma once
#include <pango/pango.h>

#include <string_view>

namespace klvm {

class CItemsAscii {
 public:
  CItemsAscii() = default;
  CItemsAscii(const CItemsAscii&) = delete;
  CItemsAscii& operator=(const CItemsAscii&) = delete;
  ~CItemsAscii();

  // The item of the whole text, as itemizing it in the context with the font gives it (its
  // length and count of characters the text's); null when the text is not of a kind proven to
  // itemize to one item, and is to be itemized. Kept for one context and one font description,
  // both unchanged, and used by one thread at a time; the item is valid until the next call.
  PangoItem* pItem(PangoContext* pContexte, const PangoFontDescription* pPolice, std::string_view sTexte);

 private:
  struct STGenre {
    PangoItem* pItem = nullptr;  // null: not tried yet, or the sample gave more than one
    bool bEssaye = false;
  };
  STGenre m_astGenres[2];  // without a letter, with one
};

}  // namespace klvm
