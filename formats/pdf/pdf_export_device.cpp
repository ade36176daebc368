/*
 * Exports a document in two passes over its pages: the first gathers the fonts, images, hatches,
 * gradients and links in use, the second draws. Export and ExportToStream share the opening check
 * and then give WriteDocument a writer that lives only for that call. Object numbers are fixed
 * from the gathered counts between the passes, so the tables must not grow once writing starts.
 * While collecting, the current page is the last entry of the page table.
 */
#include "formats/pdf/pdf_export_device.h"

#include <algorithm>
#include <cmath>

#include "formats/pdf/collection_walk.h"
#include "formats/pdf/page_drawing_conversion.h"
#include "formats/pdf/pdf_file.h"
#include "formats/pdf/pdf_resource_objects.h"
#include "formats/pdf/pdf_writer.h"
#include "formats/pdf/text/pdf_fonts.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

bool PDFExportDevice::Begin(CKVDocument* exported, std::string* failure) {
  document = exported;
  if (document == nullptr || document->GetPageCount() == 0) {
    if (failure != nullptr) *failure = "the drawing has no page";
    return false;
  }
  const double drawingScale = document->GetDrawingScale();
  // A scale that is not finite or not positive leaves the device's own value in place. At a
  // drawing scale of 2, a model unit takes half the points it takes at 1.
  if (std::isfinite(drawingScale) && drawingScale > 0) scale = kPointsPerModelUnit / drawingScale;
  return true;
}

bool PDFExportDevice::ExportToStream(CKVDocument* exported, KVByteStream* stream) {
  if (!Begin(exported, nullptr)) return false;
  PDFWriter pdf(stream);
  const bool written = pdf.IsOpen() && WriteDocument(pdf);
  // The writer is local to this call, so the member must not keep pointing at it.
  writer = nullptr;
  return written;
}

bool PDFExportDevice::Export(CKVDocument* exported, std::string_view utf8Path, std::string* failure) {
  if (!Begin(exported, failure)) return false;
  const bool written = WritePdfFile(utf8Path, [this](PDFWriter& pdf) { return WriteDocument(pdf); }, failure);
  writer = nullptr;
  return written;
}

bool PDFExportDevice::WriteDocument(PDFWriter& pdf) {
  writer = &pdf;
  SetShadowShift(true);
  CollectResources();
  if (!pdf.AllocateObjectNumbers(pages.size(), hatches.size(), gradients.size(), images.size(), fonts.size(),
                                 links.size()))
    return false;
  // From here on the calls follow the order of the object numbers, since BeginObject fails on any
  // number but the next. Moving one block, say the images before the patterns, would fail the
  // export.
  pdf.WriteHeader();
  pdf.WriteInfo(document->GetTitleCell().GetText(), document->GetSubjectCell().GetText(),
                document->GetAuthorCell().GetText(), document->GetCompanyCell().GetText(),
                document->GetDescriptionCell().GetText());
  pdf.WriteCatalog();
  pdf.WriteOutlines(pages);
  pdf.WritePages(pages, images, hatches, gradients, fonts, links);
  DrawPages();
  WriteFonts(pdf, fonts);
  WritePatterns(pdf, hatches, gradients);
  WriteImages(pdf, images);
  WriteAnnotations(pdf, links);
  pdf.WriteXref();
  pdf.WriteTrailer();
  return !pdf.Failed();
}

void PDFExportDevice::PageSize(float& width, float& height) const {
  width = static_cast<float>(document->GetPageWidth() * kPointsPerModelUnit);
  height = static_cast<float>(document->GetPageHeight() * kPointsPerModelUnit);
}

CKVPage* PDFExportDevice::BackgroundOf(const CKVPage& page) const {
  return page.GetBackgroundId() != 0 ? document->FindPageById(page.GetBackgroundId()) : nullptr;
}

void PDFExportDevice::CollectResources() {
  pages.clear();
  if (document == nullptr) return;
  float width = 0, height = 0;
  PageSize(width, height);
  for (int32_t k = 0; k < document->GetPageCount(); ++k) {
    CKVPage* page = document->GetPageAt(k);
    PageEntry entry;
    entry.title = page != nullptr ? page->GetName() : std::u16string();
    entry.width = width;
    entry.height = height;
    // Pushed before anything is collected, because the collectors list on the last entry. A
    // missing page keeps its entry too, so that entry k stays page k.
    pages.push_back(std::move(entry));
    pageHeight = height;
    if (page == nullptr) continue;
    if (CKVPage* background = BackgroundOf(*page)) CollectContainer(*this, background);
    CollectContainer(*this, page);
  }
  // Has to wait for the last page, as a font shared between pages gains characters on each.
  for (FontEntry& font : fonts) std::sort(font.characters.begin(), font.characters.end());
}

void PDFExportDevice::DrawPages() {
  for (int32_t k = 0; k < document->GetPageCount() && static_cast<size_t>(k) < pages.size(); ++k) {
    pageHeight = pages[static_cast<size_t>(k)].height;
    writer->BeginPage(k);
    if (CKVPage* page = document->GetPageAt(k)) {
      // The background goes first so that the page's own shapes paint over it.
      if (CKVPage* background = BackgroundOf(*page)) DrawContainer(*this, background);
      DrawContainer(*this, page);
    }
    writer->EndPage(k);
  }
}
