// Shape text on the clipboard: a range of a text block as RTF, CF_TEXT or CF_UNICODETEXT, and
// pasting those into a range. The caller opens and closes the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/color/color.h"

class CKVCommandHistory;
class CKVText;
namespace kvplatform {
class Clipboard;
}

// The document's font table and colour table as the RTF exchange reads them. Without one, runs
// carry no face and palette colours read as black.
class KVTextFontTable {
 public:
  virtual ~KVTextFontTable() = default;
  // The face name of a font id, empty when the table has no such font.
  virtual std::u16string FaceName(int32_t fontId) const = 0;
  // The font id of a face name, -1 when absent.
  virtual int32_t FindFace(const std::u16string& face) const = 0;
  virtual const KVColorTable* Colors() const { return nullptr; }
};

bool CopyTextAsRtf(kvplatform::Clipboard& clipboard, CKVText& text, int32_t first, int32_t last,
                   const KVTextFontTable* fonts = nullptr);
bool CopyTextAsAnsi(kvplatform::Clipboard& clipboard, CKVText& text, int32_t first, int32_t last);
bool CopyTextAsUnicode(kvplatform::Clipboard& clipboard, CKVText& text, int32_t first,
                       int32_t last);
// Each replaces [first, last) by the clipboard's text and answers the number of characters
// inserted; 0, changing nothing, when there is nothing to paste.
int32_t PasteRtf(kvplatform::Clipboard& clipboard, CKVText& text, CKVCommandHistory* history,
                 int32_t first, int32_t last, const KVTextFontTable* fonts = nullptr);
int32_t PasteAnsiText(kvplatform::Clipboard& clipboard, CKVText& text, CKVCommandHistory* history,
                      int32_t first, int32_t last);
int32_t PasteUnicodeText(kvplatform::Clipboard& clipboard, CKVText& text,
                         CKVCommandHistory* history, int32_t first, int32_t last);
