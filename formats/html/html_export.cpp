#include "formats/html/html_export.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "formats/export/export_file.h"
#include "formats/export/raster_export.h"
#include "model/base/draw/tool.h"
#include "model/base/file_failure.h"
#include "model/base/url_prefix.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/paint/paint.h"
#include "platform/text_encoding.h"

namespace {

constexpr int32_t kHtmlArrowSide = 24;

std::u16string HtmlLowerCase(std::u16string text) {
  for (char16_t& c : text) {
    if (c < 0x80) c = static_cast<char16_t>(std::towlower(c));
  }
  return text;
}

std::u16string HtmlPathText(const std::filesystem::path& path) { return path.generic_u16string(); }

// The file name without its last extension.
std::u16string HtmlBaseOfFileName(const std::u16string& fileName) {
  const std::u16string name = std::filesystem::path(fileName).filename().u16string();
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A plain arrow on the page colour, pointing left or right.
KVExportBitmap HtmlArrowBitmap(bool pointsRight, uint32_t backgroundRgb) {
  KVExportBitmap bitmap;
  bitmap.width = kHtmlArrowSide;
  bitmap.height = kHtmlArrowSide;
  bitmap.dotsPerInchX = bitmap.dotsPerInchY = 96.0;
  bitmap.rows.resize(static_cast<size_t>(kHtmlArrowSide) * kHtmlArrowSide * 4);
  const int32_t half = kHtmlArrowSide / 2;
  for (int32_t y = 0; y < kHtmlArrowSide; ++y) {
    for (int32_t x = 0; x < kHtmlArrowSide; ++x) {
      // The triangle's width grows from its tip to its base.
      const int32_t reach = pointsRight ? kHtmlArrowSide - 1 - x : x;
      const int32_t spread = std::abs(y - half);
      const bool inside = x >= 3 && x < kHtmlArrowSide - 3 && spread * 2 <= reach - 3;
      uint8_t* pixel = bitmap.rows.data() + (static_cast<size_t>(y) * kHtmlArrowSide + x) * 4;
      const uint32_t rgb = inside ? 0x404040 : backgroundRgb;
      pixel[0] = static_cast<uint8_t>(rgb >> 16);  // blue
      pixel[1] = static_cast<uint8_t>(rgb >> 8);
      pixel[2] = static_cast<uint8_t>(rgb);
      pixel[3] = 255;
    }
  }
  return bitmap;
}

uint32_t HtmlBackgroundRgb(CKVDocument& document, const KV_COLOR& colour) {
  const uint32_t rgb = colour.ToRGB(&document.GetIndexDecoder().GetColorTable());
  return rgb == KV_COLOR::kNoRgb ? 0xFFFFFF : rgb & 0xFFFFFF;
}

}  // namespace

KVHtmlExportOptions HtmlExportOptionsFromSettings(const KVExportSettings& settings) {
  KVHtmlExportOptions options;
  options.image.range = settings.saveType;
  options.image.sizeMode = settings.sizeType;
  options.image.quality = settings.quality;
  options.image.width = static_cast<int32_t>(settings.width);
  options.image.height = static_cast<int32_t>(settings.height);
  if (options.image.sizeMode != 1) options.image.zoom = 1.0;
  options.depth = static_cast<int16_t>(settings.imageMode);
  options.imageFormat = settings.imageFormat;
  options.hyperlinks = settings.hyperlinks != 0;
  options.pageLinks = settings.navButtons != 0;
  options.createFolder = settings.createFolder != 0;
  options.background = settings.backgroundColor;
  return options;
}

std::u16string KVHtmlDocumentNames::BaseNameOf(const CKVDocument* document, const std::u16string& fileName) {
  for (const Entry& entry : m_entries) {
    if (entry.document == document) return entry.base;
  }
  const std::u16string own = HtmlBaseOfFileName(fileName);
  const auto taken = [&](const std::u16string& base) {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return HtmlLowerCase(e.base) == HtmlLowerCase(base); });
  };
  std::u16string base = own;
  for (int32_t counter = 2; taken(base); ++counter) {
    base = own + u"-" + kvplatform::Utf8ToUtf16String(std::to_string(counter));
  }
  m_entries.push_back({document, base});
  return base;
}

void CKVHTMLFormat::Failed(const std::u16string& path, const std::u16string& cause) {
  m_failedFiles.push_back(path);
  MessageHost().ShowMessage(FileMessageWithCause(kAppStringErrorWriting, path, cause));
}

bool CKVHTMLFormat::WriteFile(const std::u16string& path, const std::string& bytes) {
  std::u16string cause;
  if (WriteExportFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), cause)) return true;
  Failed(path, cause);
  return false;
}

void CKVHTMLFormat::CollectPages(CKVDocument& document, const KVHtmlExportOptions& options) {
  m_pages.clear();
  m_pageFiles.clear();
  if (options.pages.empty()) {
    for (int32_t i = 0; i < document.GetPageCount(); ++i) m_pages.push_back(document.GetPageAt(i));
  } else {
    for (CKVPage* page : options.pages) {
      if (page != nullptr && document.GetPageIndex(page) >= 0) m_pages.push_back(page);
    }
  }
  m_baseName = m_names.BaseNameOf(&document, document.GetFileName());
  for (CKVPage* page : m_pages) m_pageFiles.push_back(HtmlPageFileName(m_outputFolder, m_baseName, page->GetId()));
  if (!m_pageFiles.empty()) m_pageFiles.front() = m_outputFolder + m_mainName;
}

void CKVHTMLFormat::WriteNavigationImages(CKVDocument& document, const KVHtmlExportOptions& options) {
  const uint32_t rgb = HtmlBackgroundRgb(document, options.background);
  for (const bool right : {false, true}) {
    const std::u16string path = m_outputFolder + (right ? u"next." : u"back.") + m_imageExtension;
    std::u16string cause;
    if (SaveBitmapWithRasterLib(HtmlArrowBitmap(right, rgb), path, options.depth, options.image, nullptr, cause)) {
      m_imageFiles.push_back(path);
    } else {
      Failed(path, cause);
    }
  }
}

std::u16string CKVHTMLFormat::LinkedPageHref(const std::u16string& base, int32_t pageId, bool thisDocument) const {
  if (pageId < 0) pageId = 1;
  if (thisDocument && !m_pages.empty() && m_pages.front()->GetId() == pageId) return m_mainName;
  return HtmlPageFileName(u"", base, pageId);
}

void CKVHTMLFormat::ResolveAreaLink(CKVDocument& document, KVHtmlArea& area) const {
  if (area.link == nullptr) return;
  const KVHyperlinkDesc& desc = area.link->GetDesc();
  switch (desc.kind) {
    case kLinkAddress: {
      const std::u16string address = area.link->GetAddress();
      const char16_t* prefix = FindUrlSchemePrefix(address);
      area.href = prefix == nullptr || std::u16string_view(prefix) == u"www." ? u"http://" + address : address;
      return;
    }
    case kLinkPage:
      area.href = LinkedPageHref(m_baseName, desc.pageId, true);
      return;
    case kLinkFile: {
      const std::u16string address = area.link->GetAddress();
      if (address.empty()) return;
      std::filesystem::path target(address);
      if (target.is_relative()) {
        const std::filesystem::path folder = std::filesystem::path(document.GetPathName()).parent_path();
        target = (folder / target).lexically_normal();
      }
      const std::u16string extension = HtmlLowerCase(target.extension().u16string());
      if (extension != u".kvd" && extension != u".kvx") {
        const std::filesystem::path relative = target.lexically_relative(std::filesystem::path(m_outputFolder));
        area.href = relative.empty() || relative == target ? u"file://" + HtmlPathText(target) : HtmlPathText(relative);
        return;
      }
      const bool self = !document.GetPathName().empty() &&
                        std::filesystem::path(document.GetPathName()).lexically_normal() == target;
      area.href = LinkedPageHref(self ? m_baseName : HtmlBaseOfFileName(target.u16string()), desc.pageId, self);
      return;
    }
    default:
      return;
  }
}

bool CKVHTMLFormat::ExportPage(CKVDocument& document, size_t index, const KVHtmlExportOptions& options) {
  CKVPage* page = m_pages[index];
  const std::u16string& file = m_pageFiles[index];
  if (page == nullptr || file.empty()) return false;
  const std::filesystem::path filePath(file);
  const std::u16string imageName = filePath.stem().u16string() + u"." + m_imageExtension;
  const std::u16string imagePath = m_outputFolder + imageName;
  const uint32_t rgb = HtmlBackgroundRgb(document, options.background);

  KVImageSizeRecord record = options.image;
  record.page = page;
  CKVTool transform;
  std::u16string cause;
  const bool imageWritten = RunFileStep(
      [&]() {
        KVExportBitmap bitmap;
        const COLORREF paper = rgb;
        return RenderPageBitmap(document, record, nullptr, &transform, nullptr, bitmap, &cause, paper) &&
               SaveBitmapWithRasterLib(bitmap, imagePath, options.depth, record, nullptr, cause);
      },
      cause);
  if (imageWritten) {
    m_imageFiles.push_back(imagePath);
  } else {
    Failed(imagePath, cause);
  }

  KVHtmlPageText text;
  text.title = document.GetTitleCell().GetText();
  text.generator = options.generator;
  text.imageSource = imageName;
  text.imageExtension = m_imageExtension;
  text.backgroundRgb = rgb;
  text.imageMap = options.hyperlinks;
  text.pageLinks = options.pageLinks;
  if (options.pageLinks) {
    if (index > 0) text.previousFile = std::filesystem::path(m_pageFiles[index - 1]).filename().u16string();
    if (index + 1 < m_pageFiles.size()) text.nextFile = std::filesystem::path(m_pageFiles[index + 1]).filename().u16string();
  }
  if (options.hyperlinks && imageWritten) {
    std::vector<KVPaintOutline> outlines;
    for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
      if (CKVPaint* paint = page->GetPaintAt(i)) paint->CollectOutlines(outlines, nullptr);
    }
    for (KVPaintOutline& outline : outlines) {
      KVHtmlArea area;
      area.link = outline.link;
      for (const KV_DPOINT& p : outline.outline) area.points.push_back(transform.ModelToDeviceDPoint(p, false));
      ResolveAreaLink(document, area);
      text.areas.push_back(std::move(area));
    }
  }
  return WriteFile(file, BuildHtmlPage(text)) && imageWritten;
}

bool CKVHTMLFormat::Export(CKVDocument& document, const std::u16string& path, const KVHtmlExportOptions& options) {
  m_imageFiles.clear();
  m_failedFiles.clear();
  m_imageExtension = HtmlImageExtension(options.imageFormat);
  const std::filesystem::path target(path);
  if (path.empty() || target.filename().empty()) {
    Failed(path, u"No file name was given.");
    return false;
  }
  std::filesystem::path folder = target.parent_path();
  if (options.createFolder) {
    folder /= target.stem();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      Failed(HtmlPathText(folder), kvplatform::Utf8ToUtf16String(error.message()));
      return false;
    }
  }
  m_outputFolder = folder.empty() ? std::u16string() : HtmlPathText(folder) + u"/";
  m_mainName = target.filename().u16string();
  CollectPages(document, options);
  if (m_pages.empty()) {
    Failed(path, u"There is nothing to export: the document has no pages.");
    return false;
  }
  if (m_pages.size() > 1 && options.pageLinks) WriteNavigationImages(document, options);
  bool allWritten = m_failedFiles.empty();
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (!ExportPage(document, i, options)) allWritten = false;
  }
  return allWritten && m_failedFiles.empty();
}

bool ExportDocumentAsHtml(CKVDocument& document, const std::u16string& path) {
  CKVHTMLFormat format;
  return format.Export(document, path, HtmlExportOptionsFromSettings(document.GetFileState().exportSettings));
}
