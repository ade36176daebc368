// The PDF export: every page of a document into one PDF file. Everything the pages use is
// collected first, so that the writer numbers every object before it writes the first one.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "formats/pdf/export_device.h"

class CKVPage;
class PDFWriter;
struct KVByteStream;

class PDFExportDevice : public ExportDevice {
 public:
  // False, leaving a file of the name as it was, when there is no document or no page, or
  // anything could not be written. failure (when given) says why.
  bool Export(CKVDocument* document, std::string_view utf8Path, std::string* failure = nullptr);
  // The same into a stream of the caller's (a memory stream, say).
  bool ExportToStream(CKVDocument* document, KVByteStream* stream);

  // The pre-pass: one page entry a document page, with what it and its background page use.
  void CollectResources();

  void CollectGradient(CKVPaint& paint, bool shadow) override;
  void CollectHatch(int pattern) override;
  void CollectRasterPicture(CKVRasterPicture& picture) override;
  void CollectVectorPicture(CKVVFPicture& picture) override;
  void CollectText(CKVText& text) override;
  void CollectHyperlink(CKVPaint& paint) override;
  int32_t FontKeyOf(std::u16string_view face, uint8_t style) const override;

  std::vector<PageEntry> pages;
  std::vector<int> hatches;
  std::vector<FontEntry> fonts;
  std::vector<LinkEntry> links;

 private:
  // Keeps the document and its drawing scale; false when there is nothing to export.
  bool Begin(CKVDocument* exported, std::string* failure);
  bool WriteDocument(PDFWriter& writer);
  void DrawPages();
  // The page's size in points: the drawing scale sizes the drawing, not the paper.
  void PageSize(float& width, float& height) const;
  CKVPage* BackgroundOf(const CKVPage& page) const;
  PageEntry& CurrentPage() { return pages.back(); }
  // The index of the font of that face and style, a new entry when there is none; listed once
  // on the current page.
  size_t UseFont(const std::u16string& face, uint8_t style, uint8_t symbol);
  // Adds the code units the font does not show yet, in the order met.
  void AddCharacters(size_t font, std::u16string_view text);
  // Lists the image of the key on the current page when the table has it.
  bool ListKnownImage(int32_t key);
  // Lists a table index on the current page once.
  static void ListOnce(std::vector<int>& list, size_t index);
  void ListOnCurrentPage(std::vector<int> PageEntry::*list, size_t index);
  // An entry just made cannot be listed yet: no search (a page may hold tens of thousands).
  void ListNewOnCurrentPage(std::vector<int> PageEntry::*list, size_t index);

  // Lookups of the font table: by face and style, the keys given out, and per font a flag for
  // each code unit it shows.
  std::map<std::pair<std::u16string, uint8_t>, size_t> m_fontIndexes;
  std::unordered_set<int32_t> m_fontKeys;
  std::vector<std::vector<bool>> m_fontCharacters;
};
