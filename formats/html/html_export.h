// The web-page export: one page image and one HTML page per exported page, optionally with an
// image map of the objects' hyperlinks, previous/next arrows and a folder of their own. Every
// file goes through the atomic save; each one that fails is reported ("Error writing file") and
// the run carries on with the next, answering false at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/export/image_export_options.h"
#include "formats/html/html_page.h"
#include "model/base/color/color.h"
#include "model/document/document_file_state.h"

class CKVDocument;
class CKVPage;
class CKVProgressInterface;

// How many other documents one export follows links into: a drawing from elsewhere decides its
// links, and each one read is a whole document in memory.
inline constexpr size_t kHtmlMaxLinkedDocuments = 32;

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
  // Also write every page of the native drawings the pages' file links lead to, and the drawings
  // their links lead to in turn; a link into one of them goes to its page there.
  bool linkedDocuments = false;
  // Told the writing position (0 to the page count + 1) and what is being written; may be null.
  CKVProgressInterface* progress = nullptr;
  std::function<void(const std::u16string& text)> progressText;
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
  CKVHTMLFormat();
  ~CKVHTMLFormat();
  CKVHTMLFormat(const CKVHTMLFormat&) = delete;
  CKVHTMLFormat& operator=(const CKVHTMLFormat&) = delete;

  // Writes the pages of the document for the target path. True when every file was written.
  bool Export(CKVDocument& document, const std::u16string& path, const KVHtmlExportOptions& options);

  const std::vector<std::u16string>& GetPageFiles() const { return m_pageFiles; }
  const std::vector<std::u16string>& GetImageFiles() const { return m_imageFiles; }
  const std::vector<std::u16string>& GetFailedFiles() const { return m_failedFiles; }
  // The folder the pages went to, ending with a separator.
  const std::u16string& GetOutputFolder() const { return m_outputFolder; }

 private:
  void CollectPages(CKVDocument& document, const KVHtmlExportOptions& options);
  void CollectLinkedDocuments(CKVDocument& document);
  // The linked drawing read for this run at the path; null when it is not one.
  CKVDocument* LinkedDocumentAt(const std::filesystem::path& path) const;
  void WriteNavigationImages(CKVDocument& document, const KVHtmlExportOptions& options);
  bool ExportPage(CKVDocument& document, size_t index, const KVHtmlExportOptions& options);
  void ResolveAreaLink(CKVDocument& document, KVHtmlArea& area) const;
  std::u16string LinkedPageHref(const CKVDocument* target, const std::u16string& base, int32_t pageId) const;
  bool WriteFile(const std::u16string& path, const std::string& bytes);
  void Failed(const std::u16string& path, const std::u16string& cause);

  std::u16string m_outputFolder;
  std::u16string m_mainName;
  std::u16string m_imageExtension;
  std::u16string m_baseName;
  CKVDocument* m_exported = nullptr;
  std::vector<CKVPage*> m_pages;
  std::vector<CKVDocument*> m_pageDocuments;  // of each page, same order
  std::vector<std::u16string> m_pageFiles;
  std::vector<std::u16string> m_imageFiles;
  std::vector<std::u16string> m_failedFiles;
  // Looked up while links are resolved; every document's name is given out when pages are collected.
  mutable KVHtmlDocumentNames m_names;
  struct LinkedDocument {
    std::filesystem::path path;
    std::unique_ptr<CKVDocument> document;
  };
  std::vector<LinkedDocument> m_linked;
};

// The export of scripts and `kvdraw --export`: the document's kept options, no dialog.
bool ExportDocumentAsHtml(CKVDocument& document, const std::u16string& path);
