// The web-page export: one page image and one HTML page per exported page, optionally with an
// image map of the objects' hyperlinks, previous/next arrows and a folder of their own. Every
// file goes through the atomic save; each one that fails is reported ("Error writing file") and
// the run carries on with the next, answering false at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/export/image_export_options.h"
#include "formats/html/html_page.h"
#include "model/base/color/color.h"
#include "model/document/document_file_state.h"

class CKVDocument;
class CKVPage;

struct KVHtmlExportOptions {
  KVImageSizeRecord image;  // its page is set per written page
  int16_t depth = 0;        // a kRasterDepth code
  int32_t imageFormat = kHtmlImageGif;
  bool hyperlinks = true;
  bool pageLinks = true;
  bool createFolder = false;
  KV_COLOR background{KV_COLOR::kRgb | 0xFFFFFF};
  std::vector<CKVPage*> pages;  // in writing order; empty: every page of the document
  std::u16string generator;
};

// The options the document keeps (its last confirmed HTML options).
KVHtmlExportOptions HtmlExportOptionsFromSettings(const KVExportSettings& settings);

// Page-file base names, one per document: a second document of the same file name (letter case
// ignored) gets "-2", a third "-3", so their pages never overwrite each other's.
class KVHtmlDocumentNames {
 public:
  std::u16string BaseNameOf(const CKVDocument* document, const std::u16string& fileName);

 private:
  struct Entry {
    const CKVDocument* document;
    std::u16string base;
  };
  std::vector<Entry> m_entries;
};

class CKVHTMLFormat {
 public:
  // Writes the pages of the document for the target path. True when every file was written.
  bool Export(CKVDocument& document, const std::u16string& path, const KVHtmlExportOptions& options);

  const std::vector<std::u16string>& GetPageFiles() const { return m_pageFiles; }
  const std::vector<std::u16string>& GetImageFiles() const { return m_imageFiles; }
  const std::vector<std::u16string>& GetFailedFiles() const { return m_failedFiles; }
  // The folder the pages went to, ending with a separator.
  const std::u16string& GetOutputFolder() const { return m_outputFolder; }

 private:
  void CollectPages(CKVDocument& document, const KVHtmlExportOptions& options);
  void WriteNavigationImages(CKVDocument& document, const KVHtmlExportOptions& options);
  bool ExportPage(CKVDocument& document, size_t index, const KVHtmlExportOptions& options);
  void ResolveAreaLink(CKVDocument& document, KVHtmlArea& area) const;
  std::u16string LinkedPageHref(const std::u16string& base, int32_t pageId, bool thisDocument) const;
  bool WriteFile(const std::u16string& path, const std::string& bytes);
  void Failed(const std::u16string& path, const std::u16string& cause);

  std::u16string m_outputFolder;
  std::u16string m_mainName;
  std::u16string m_imageExtension;
  std::u16string m_baseName;
  std::vector<CKVPage*> m_pages;
  std::vector<std::u16string> m_pageFiles;
  std::vector<std::u16string> m_imageFiles;
  std::vector<std::u16string> m_failedFiles;
  KVHtmlDocumentNames m_names;
};

// The export of scripts and `kvdraw --export`: the document's kept options, no dialog.
bool ExportDocumentAsHtml(CKVDocument& document, const std::u16string& path);
