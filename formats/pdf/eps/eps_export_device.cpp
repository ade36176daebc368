/*
 * Exports one page of a document as EPS, to a path or to a caller's stream. Begin picks the page
 * and sets the scale and paper size; WriteDocument then collects what the page and its background
 * use, reads the glyph outlines, writes header and fonts, and draws both pages. The writer pointer
 * is set just for one export, because the EPSFWriter behind it is local to that call.
 */
#include "formats/pdf/eps/eps_export_device.h"

#include <algorithm>
#include <cmath>

#include "formats/pdf/collection_walk.h"
#include "formats/pdf/eps/eps_glyph_outlines.h"
#include "formats/pdf/eps/eps_writer.h"
#include "formats/pdf/page_drawing_conversion.h"
#include "formats/pdf/pdf_writer.h"
#include "formats/pdf/resource_keys.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"

CKVPage* EPSExportDevice::ExportedPage(CKVDocument& exported) {
  CKVPage* page = exported.GetCurrentPage(nullptr);
  // With no current page the first page is taken; a document without pages gives null, which Begin
  // reports as a failure.
  return page != nullptr || exported.GetPageCount() == 0 ? page : exported.GetPageAt(0);
}

bool EPSExportDevice::Begin(CKVDocument* exported, std::string* failure) {
  document = exported;
  m_page = document != nullptr ? ExportedPage(*document) : nullptr;
  if (m_page == nullptr) {
    if (failure != nullptr) *failure = "the drawing has no page";
    return false;
  }
  const double drawingScale = document->GetDrawingScale();
  // A drawing scale of 2 halves the points a model unit takes. A scale that is zero, negative or
  // not finite is passed over, and the scale member keeps its value.
  if (std::isfinite(drawingScale) && drawingScale > 0) scale = kPointsPerModelUnit / drawingScale;
  // The drawing scale sizes the drawing, not the paper.
  epsPageWidth = document->GetPageWidth() * kPointsPerModelUnit;
  epsPageHeight = document->GetPageHeight() * kPointsPerModelUnit;
  pageHeight = epsPageHeight;
  return true;
}

bool EPSExportDevice::ExportToStream(CKVDocument* exported, KVByteStream* stream) {
  if (!Begin(exported, nullptr)) return false;
  EPSFWriter eps(stream);
  const bool written = eps.IsOpen() && WriteDocument(eps);
  writer = nullptr;
  return written;
}

bool EPSExportDevice::Export(CKVDocument* exported, std::string_view utf8Path, std::string* failure) {
  if (!Begin(exported, failure)) return false;
  const bool written = SaveStreamAtomically(
      kvplatform::Utf8ToUtf16String(utf8Path),
      [this](KVByteStream* stream) {
        EPSFWriter eps(stream);
        return WriteDocument(eps);
      },
      failure);
  // The EPSFWriter lived inside the callback, so the pointer WriteDocument stored is already stale
  // here.
  writer = nullptr;
  return written;
}

CKVPage* EPSExportDevice::BackgroundOf(const CKVPage& page) const {
  return page.GetBackgroundId() != 0 ? document->FindPageById(page.GetBackgroundId()) : nullptr;
}

void EPSExportDevice::CollectResources() {
  if (document == nullptr || m_page == nullptr) return;
  if (CKVPage* background = BackgroundOf(*m_page)) CollectContainer(*this, background);
  CollectContainer(*this, m_page);
}

bool EPSExportDevice::WriteDocument(EPSFWriter& eps) {
  writer = &eps;
  SetShadowShift(true);
  CollectResources();
  for (EPSFontEntry& font : epsFonts) {
    if (readOutlines) readOutlines(font);
    else CollectFaceOutlines(font);
  }
  eps.WriteHeader(static_cast<float>(epsPageWidth), static_cast<float>(epsPageHeight), PdfExportTime());
  eps.WriteType3Fonts(epsFonts);
  // The background is drawn first so that the page's own marks cover it. Both need WriteType3Fonts
  // to have run, since it fills the index that text is encoded with.
  if (CKVPage* background = BackgroundOf(*m_page)) DrawContainer(*this, background);
  DrawContainer(*this, m_page);
  eps.WriteTrailer();
  return !eps.Failed();
}

const EPSFontEntry* EPSExportDevice::FindFont(std::u16string_view face, uint8_t style) const {
  for (const EPSFontEntry& font : epsFonts)
    if (font.face == face && font.style == style) return &font;
  // A found entry is returned as a pointer into epsFonts, which holds until that vector grows.
  return nullptr;
}

int32_t EPSExportDevice::FontKeyOf(std::u16string_view face, uint8_t style) const {
  const EPSFontEntry* font = FindFont(face, style);
  return font != nullptr ? font->key : FaceKey(face, style);
}
