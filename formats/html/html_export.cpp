/*
 * Writes a drawing as a small web site: an HTML file and an image for each page, with optional
 * arrow images and clickable areas for links. Export settles the folder and main file name, then
 * CollectPages fixes the page list and the file names before anything is drawn, so a link can name
 * a page that is written later. m_pages, m_pageDocuments and m_pageFiles run in parallel and share
 * one index. ExportPage renders a page, places its link areas with the transform of that rendering
 * and writes the HTML. A file that fails is reported and the remaining pages are still tried.
 */
#include "formats/html/html_export.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "formats/export/export_file.h"
#include "formats/export/raster_export.h"
#include "model/base/draw/tool.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/base/progress.h"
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
  // A dot at the start belongs to the name: "plan.v2.kvd" gives "plan.v2", while ".kvd" stays
  // ".kvd".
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
      // For the right arrow, column x = 3 has reach 20 and takes the rows with spread up to 8 (y 4
      // to 20); column x = 20 has reach 3 and takes row 12 alone, which is the tip. Three columns
      // stay free at either side.
      const bool inside = x >= 3 && x < kHtmlArrowSide - 3 && spread * 2 <= reach - 3;
      uint8_t* pixel = bitmap.rows.data() + (static_cast<size_t>(y) * kHtmlArrowSide + x) * 4;
      const uint32_t rgb = inside ? 0x404040 : backgroundRgb;
      // The colour value holds red in its lowest byte, while the bitmap rows hold blue first.
      pixel[0] = static_cast<uint8_t>(rgb >> 16);  // blue
      pixel[1] = static_cast<uint8_t>(rgb >> 8);
      pixel[2] = static_cast<uint8_t>(rgb);
      pixel[3] = 255;
    }
  }
  return bitmap;
}

bool HtmlIsNativeDrawingPath(const std::filesystem::path& path) {
  const std::u16string extension = HtmlLowerCase(path.extension().u16string());
  return extension == u".kvd" || extension == u".kvx";
}

// A file link's target made absolute against the folder of the document that holds the link.
std::filesystem::path HtmlLinkTarget(const CKVDocument& document, const std::u16string& address) {
  std::filesystem::path target(address);
  if (target.is_relative()) {
    const std::filesystem::path folder = std::filesystem::path(document.GetPathName()).parent_path();
    target = folder / target;
  }
  return target.lexically_normal();
}

// The native drawings the page's objects link to, in the order of the objects.
std::vector<std::filesystem::path> HtmlLinkedDrawings(const CKVDocument& document, CKVPage& page) {
  std::vector<KVPaintOutline> outlines;
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    if (CKVPaint* paint = page.GetPaintAt(i)) paint->CollectOutlines(outlines, nullptr);
  }
  std::vector<std::filesystem::path> targets;
  for (const KVPaintOutline& outline : outlines) {
    if (outline.link == nullptr || outline.link->GetDesc().kind != kLinkFile) continue;
    const std::u16string address = outline.link->GetAddress();
    if (address.empty()) continue;
    std::filesystem::path target = HtmlLinkTarget(document, address);
    if (HtmlIsNativeDrawingPath(target)) targets.push_back(std::move(target));
  }
  return targets;
}

// The first test compares the files on disk, so two spellings of one path match. It gives false
// when a file is missing, and then the normalised texts decide.
bool HtmlSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return a.lexically_normal() == b.lexically_normal();
}

// "Exporting image " and "Retrieve page list to export...".
constexpr int32_t kHtmlTextExportingImage = 463;
constexpr int32_t kHtmlTextPageList = 464;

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
  options.linkedDocuments = settings.linkedDocs != 0;
  return options;
}

// Gives a document one base name for the whole run. The document pointer is the key, so once the
// name is settled fileName no longer matters and later calls may pass an empty one. The order of
// the first calls decides which of two namesakes keeps the plain name and which gets a number.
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
  // Letter case is ignored for ASCII, since some file systems would put "plan" and "Plan" in the
  // same file. After "plan", a second document "Plan" becomes "Plan-2" and a third one "plan"
  // becomes "plan-3".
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

CKVHTMLFormat::CKVHTMLFormat() = default;
CKVHTMLFormat::~CKVHTMLFormat() = default;

CKVDocument* CKVHTMLFormat::LinkedDocumentAt(const std::filesystem::path& path) const {
  for (const LinkedDocument& linked : m_linked) {
    if (HtmlSameFile(linked.path, path)) return linked.document.get();
  }
  return nullptr;
}

// Needs m_pages and m_pageDocuments filled for the exported pages, since it walks both while
// appending to them. The size is read anew on each turn, so the pages added here are searched for
// links too.
void CKVHTMLFormat::CollectLinkedDocuments(CKVDocument& document) {
  // Breadth first from the exported pages: a document's pages follow those of the document that
  // first linked to it, and a chain of links of any length needs no recursion.
  const std::filesystem::path own(document.GetPathName());
  for (size_t next = 0; next < m_pages.size(); ++next) {
    CKVDocument* holder = m_pageDocuments[next];
    for (const std::filesystem::path& target : HtmlLinkedDrawings(*holder, *m_pages[next])) {
      if (m_linked.size() >= kHtmlMaxLinkedDocuments) return;
      // Keeps a drawing from being opened twice and ends circles of links: when a linked drawing
      // points back to the exported one, that link is skipped here.
      if ((!own.empty() && HtmlSameFile(own, target)) || LinkedDocumentAt(target) != nullptr) continue;
      std::error_code error;
      if (!std::filesystem::is_regular_file(target, error)) continue;
      std::unique_ptr<CKVDocument> linked =
          OpenDocumentDetached(target.u16string(), kFileKindDocument | kFileKindVersion1Document);
      // A link to a file that is not a readable drawing stays a link to its first page's file.
      if (!linked) continue;
      // HtmlLinkTarget resolves the relative links inside this drawing against its path, so the
      // path must be set before the drawing's pages are searched.
      linked->SetPathName(target.u16string());
      CKVDocument* added = linked.get();
      // m_linked owns the document and keeps it alive for the raw pointers in m_pages; moving the
      // unique_ptr leaves "added" valid.
      m_linked.push_back({target, std::move(linked)});
      for (int32_t i = 0; i < added->GetPageCount(); ++i) {
        if (CKVPage* page = added->GetPageAt(i)) {
          m_pages.push_back(page);
          m_pageDocuments.push_back(added);
        }
      }
    }
  }
}

void CKVHTMLFormat::CollectPages(CKVDocument& document, const KVHtmlExportOptions& options) {
  m_pages.clear();
  m_pageDocuments.clear();
  m_pageFiles.clear();
  m_linked.clear();
  // Names of an earlier run may belong to documents that are gone.
  m_names = KVHtmlDocumentNames();
  if (options.pages.empty()) {
    for (int32_t i = 0; i < document.GetPageCount(); ++i) m_pages.push_back(document.GetPageAt(i));
  } else {
    for (CKVPage* page : options.pages) {
      if (page != nullptr && document.GetPageIndex(page) >= 0) m_pages.push_back(page);
    }
  }
  m_pageDocuments.assign(m_pages.size(), &document);
  if (options.linkedDocuments && !m_pages.empty()) CollectLinkedDocuments(document);
  // The exported document asks first and so keeps its plain name; the linked ones follow in the
  // order they were opened, and a namesake gets a number.
  m_baseName = m_names.BaseNameOf(&document, document.GetFileName());
  for (const LinkedDocument& linked : m_linked) m_names.BaseNameOf(linked.document.get(), linked.path.filename().u16string());
  for (size_t i = 0; i < m_pages.size(); ++i) {
    const CKVDocument* holder = m_pageDocuments[i];
    const std::u16string base = holder == &document ? m_baseName : m_names.BaseNameOf(holder, u"");
    m_pageFiles.push_back(HtmlPageFileName(m_outputFolder, base, m_pages[i]->GetId()));
  }
  // The first page takes the file name given to Export instead of one built from its id.
  // LinkedPageHref makes the same exception, and the two must agree or links to that page break.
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

// Returns a bare file name, since the pages of a run lie in one folder. A negative pageId means
// that the link names no page; the id of the first page then stands in, or 1 when the drawing is
// not open or has no pages.
std::u16string CKVHTMLFormat::LinkedPageHref(const CKVDocument* target, const std::u16string& base,
                                             int32_t pageId) const {
  if (pageId < 0) {
    // No page named: the first page of the drawing when this run wrote it.
    pageId = target != nullptr && target->GetPageCount() > 0 ? target->GetPageAt(0)->GetId() : 1;
  }
  if (target == m_exported && !m_pages.empty() && m_pages.front()->GetId() == pageId) return m_mainName;
  return HtmlPageFileName(u"", base, pageId);
}

// The document passed in is the drawing that holds the link, which may be a linked one, so page
// links and relative addresses are resolved from it and not from m_exported. The href is left as
// it was for a missing link, an empty file address or a kind not handled here.
void CKVHTMLFormat::ResolveAreaLink(CKVDocument& document, KVHtmlArea& area) const {
  if (area.link == nullptr) return;
  const KVHyperlinkDesc& desc = area.link->GetDesc();
  KVHtmlDocumentNames& names = m_names;
  switch (desc.kind) {
    case kLinkAddress: {
      const std::u16string address = area.link->GetAddress();
      const char16_t* prefix = FindUrlSchemePrefix(address);
      area.href = prefix == nullptr || std::u16string_view(prefix) == u"www." ? u"http://" + address : address;
      return;
    }
    case kLinkPage:
      area.href = LinkedPageHref(&document, names.BaseNameOf(&document, document.GetFileName()), desc.pageId);
      return;
    case kLinkFile: {
      const std::u16string address = area.link->GetAddress();
      if (address.empty()) return;
      const std::filesystem::path target = HtmlLinkTarget(document, address);
      if (!HtmlIsNativeDrawingPath(target)) {
        // With the output folder "C:/site/" the target "C:/docs/a.pdf" becomes "../docs/a.pdf".
        // Between two drives there is no relative path; the result is empty and the full path is
        // used.
        const std::filesystem::path relative = target.lexically_relative(std::filesystem::path(m_outputFolder));
        area.href = relative.empty() || relative == target ? u"file://" + HtmlPathText(target) : HtmlPathText(relative);
        return;
      }
      const std::filesystem::path own(m_exported->GetPathName());
      if (!own.empty() && HtmlSameFile(own, target)) {
        area.href = LinkedPageHref(m_exported, m_baseName, desc.pageId);
      } else if (const CKVDocument* linked = LinkedDocumentAt(target)) {
        area.href = LinkedPageHref(linked, names.BaseNameOf(linked, u""), desc.pageId);
      } else {
        area.href = LinkedPageHref(nullptr, HtmlBaseOfFileName(target.u16string()), desc.pageId);
      }
      return;
    }
    default:
      return;
  }
}

bool CKVHTMLFormat::ExportPage(CKVDocument& exported, size_t index, const KVHtmlExportOptions& options) {
  CKVPage* page = m_pages[index];
  const std::u16string& file = m_pageFiles[index];
  if (page == nullptr || file.empty()) return false;
  // A linked drawing's page is drawn from its own document; the site keeps the exported one's title.
  CKVDocument& document = *m_pageDocuments[index];
  const std::filesystem::path filePath(file);
  // The image takes the stem of the page's file, so a first page "plan.htm" with the extension
  // "png" shows "plan.png".
  const std::u16string imageName = filePath.stem().u16string() + u"." + m_imageExtension;
  const std::u16string imagePath = m_outputFolder + imageName;
  const uint32_t rgb = HtmlBackgroundRgb(exported, options.background);
  if (options.progressText) options.progressText(GetAppString(kHtmlTextExportingImage) + imageName);

  KVImageSizeRecord record = options.image;
  record.page = page;
  // Rendering fills this transform, and the link outlines below go through it to land on the
  // pixels of the same image.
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
  text.title = exported.GetTitleCell().GetText();
  text.generator = options.generator;
  text.imageSource = imageName;
  text.imageExtension = m_imageExtension;
  text.backgroundRgb = rgb;
  text.imageMap = options.hyperlinks;
  text.pageLinks = options.pageLinks;
  // Previous and next stay within one drawing.
  if (options.pageLinks) {
    // Pages of one drawing stand next to each other in m_pages, so comparing the neighbour's
    // document is enough to find the drawing's first and last page.
    if (index > 0 && m_pageDocuments[index - 1] == &document)
      text.previousFile = std::filesystem::path(m_pageFiles[index - 1]).filename().u16string();
    if (index + 1 < m_pageFiles.size() && m_pageDocuments[index + 1] == &document)
      text.nextFile = std::filesystem::path(m_pageFiles[index + 1]).filename().u16string();
  }
  // Without a written image the transform cannot be relied on, so no areas are made.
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
  // WriteFile stands first so that the page is written even when its image failed; if either one
  // failed, the result is false.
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
    // "C:/out/plan.htm" gives the folder "C:/out/plan" and the first page "C:/out/plan/plan.htm".
    folder /= target.stem();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      Failed(HtmlPathText(folder), kvplatform::Utf8ToUtf16String(error.message()));
      return false;
    }
  }
  // File paths are built by plain concatenation, so the slash is kept with the folder. For a bare
  // file name the prefix stays empty, as "/" alone would point to the root.
  m_outputFolder = folder.empty() ? std::u16string() : HtmlPathText(folder) + u"/";
  m_mainName = target.filename().u16string();
  m_exported = &document;
  if (options.progressText) options.progressText(GetAppString(kHtmlTextPageList));
  CollectPages(document, options);
  if (m_pages.empty()) {
    Failed(path, u"There is nothing to export: the document has no pages.");
    return false;
  }
  if (options.progress != nullptr) {
    // One step more than there are pages, for the page list just collected: 3 pages give 4 steps.
    options.progress->BeginSteps(static_cast<int32_t>(m_pages.size()) + 1);
    options.progress->Step();
  }
  if (m_pages.size() > 1 && options.pageLinks) WriteNavigationImages(document, options);
  bool allWritten = m_failedFiles.empty();
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (!ExportPage(document, i, options)) allWritten = false;
    if (options.progress != nullptr) options.progress->Step();
  }
  if (options.progress != nullptr) options.progress->EndSteps();
  return allWritten && m_failedFiles.empty();
}

// Takes the options from the export settings kept in the document's file state. The linked
// documents opened on the way are released with the format object when this returns.
bool ExportDocumentAsHtml(CKVDocument& document, const std::u16string& path) {
  CKVHTMLFormat format;
  return format.Export(document, path, HtmlExportOptionsFromSettings(document.GetFileState().exportSettings));
}
