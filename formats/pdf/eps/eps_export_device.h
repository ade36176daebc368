// The EPS export: the page shown in the active view into one Encapsulated PostScript file. What
// the page uses is collected first, so that the fonts are defined before the drawing shows text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/pdf/eps/eps_font_entry.h"
#include "formats/pdf/export_device.h"

class CKVPage;
class EPSFWriter;
struct KVByteStream;

class EPSExportDevice : public ExportDevice {
 public:
  // False, leaving a file of the name as it was, when there is no document or no page, or
  // anything could not be written. failure (when given) says why.
  bool Export(CKVDocument* document, std::string_view utf8Path, std::string* failure = nullptr);
  // The same into a stream of the caller's (a memory stream, say).
  bool ExportToStream(CKVDocument* document, KVByteStream* stream);

  // The exported page: the one shown in the active view, else the document's first.
  static CKVPage* ExportedPage(CKVDocument& document);
  // The pre-pass over the exported page and its background page.
  void CollectResources();

  void CollectGradient(CKVPaint& paint, bool shadow) override;
  void CollectHatch(int) override {}  // hatches are drawn in place
  void CollectRasterPicture(CKVRasterPicture& picture) override;
  void CollectVectorPicture(CKVVFPicture& picture) override;
  void CollectText(CKVText& text) override;
  void CollectHyperlink(CKVPaint&) override {}  // EPS has no links

  // The entry text of that face and style is shown in; null when the page draws none.
  const EPSFontEntry* FindFont(std::u16string_view face, uint8_t style) const;
  // The key the text drawing selects that font by: the entry's, which differs from the face key
  // when two faces' keys meet; the face key for a face the page draws no text in.
  int32_t FontKeyOf(std::u16string_view face, uint8_t style) const override;

  // Reads the outlines of an entry's characters; by default from the face file the entry's
  // face and style are found in. Tests put their own.
  std::function<void(EPSFontEntry& font)> readOutlines;

  double epsPageWidth = 0, epsPageHeight = 0;
  std::vector<EPSFontEntry> epsFonts;

 private:
  bool Begin(CKVDocument* exported, std::string* failure);
  bool WriteDocument(EPSFWriter& writer);
  CKVPage* BackgroundOf(const CKVPage& page) const;
  // The entry of that face and style, appended when there is none. A new entry whose key another
  // face has takes the next free key, so that each font keeps a name of its own.
  EPSFontEntry& UseFont(const std::u16string& face, uint8_t style);

  // Lists the units of the text the entry does not hold yet, in first-use order.
  void AddCharacters(size_t font, std::u16string_view text);

  CKVPage* m_page = nullptr;
  std::vector<std::vector<bool>> m_fontHolds;  // a flag a code unit, beside each entry
};
