// The font page's list of a font's scripts: each entry one character-set number, shown by the
// name the page's table gives it, else as the number itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QComboBox;

// Character-set numbers and their names.
using KVCharsetNames = std::map<uint8_t, std::u16string>;

class CLanguagesComboBox {
 public:
  // Works on the box (not owned), which gets the combos' shared keys.
  explicit CLanguagesComboBox(QComboBox* box);

  // A new entry for the character set; its index.
  int AddCharset(const std::u16string& text, uint8_t charset);
  // The first entry of the character set, -1 when none.
  int FindCharset(uint8_t charset) const;
  // Selects the character set's entry (no selection when absent); the selected index.
  int SelectCharset(uint8_t charset);
  // False with nothing selected; else true, with the selected character set when asked.
  bool GetSelectedCharset(uint8_t* charset) const;
  // The list again: one entry per character set in order, named from the table when it has the
  // set, else the number ("238").
  bool FillCharsets(const std::vector<uint8_t>& charsets, const KVCharsetNames* names);

  QComboBox* GetBox() const { return m_box; }

 private:
  QComboBox* m_box;
};
