// Document settings, print setup, the colour table, pages' sheets and layers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "formats/visio/visio_archive_cells.h"
#include "formats/visio/visio_cell_codes.h"
#include "formats/visio/visio_color_text.h"
#include "formats/visio/visio_document_settings.h"
#include "formats/visio/visio_number.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "model/base/length_units.h"
#include "model/cells/objects/common_object.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document/layer.h"
#include "model/drawables/paint/paint.h"
#include "platform/text_encoding.h"

namespace {

// A length of the page sheet in model units; nothing for a text that is no number or a length
// no page can have.
std::optional<double> PageLength(const std::u16string* text, double unitsPerInch) {
  if (text == nullptr) return std::nullopt;
  const std::optional<double> inches = ReadVisioDouble(*text);
  if (!inches) return std::nullopt;
  // With 100 units per inch, "8.5" gives 850.
  const double length = *inches * unitsPerInch;
  // The product is tested and not just the number read, because a finite value can still overflow
  // here: 1e308 times 100 is infinite and gives nothing.
  return std::isfinite(length) ? std::optional<double>(length) : std::nullopt;
}

// The tolerance is absolute: 1.0 and 1.0000005 count as equal, 1.0 and 1.00001 do not. A NaN on
// either side compares as no difference.
bool Differs(double a, double b) { return std::fabs(a - b) > 1e-6; }

void AddToCell(CKVProperty* cell, double delta) {
  if (cell != nullptr) cell->SetDouble(cell->GetDouble() + delta);
}

}  // namespace

bool CVisioXmlSerializer::ReadDocumentSettings(CNewXmlArch& archive, std::u16string_view) {
  if (m_document == nullptr) return false;
  CKVProperty* options = m_document->GetOptionFlagsCell();
  // Both texts are folded into one value that replaces the whole cell, so flags set earlier
  // survive only if VisioOptionFlags yields them again.
  if (options != nullptr) {
    options->SetInt(VisioOptionFlags(VisioCellText(archive, u"SnapSettings"),
                                     VisioCellText(archive, u"GlueSettings")));
  }
  return true;
}

bool CVisioXmlSerializer::ReadPrintSetup(CNewXmlArch& archive, std::u16string_view) {
  if (m_document == nullptr) return false;
  ReadVisioPrintSetup(m_document->GetDocProps(), VisioArchiveCells(archive));
  return true;
}

bool CVisioXmlSerializer::SetColorEntry(int32_t index, std::u16string_view text) {
  // The index comes from the file and is used directly on the table, so it is held to 0 through
  // 255 first. A text that is no colour leaves the entry as it was.
  if (m_document == nullptr || index < 0 || index >= 256) return false;
  const std::optional<KV_COLOR> color = ScanVisioRgb(text);
  if (!color) return false;
  m_document->GetColorTable()[static_cast<size_t>(index)].color = *color;
  return true;
}

CKVLayer* CVisioXmlSerializer::GetLayer(int32_t index) {
  if (m_document == nullptr || index < 0) return nullptr;
  // Layer indexes in the file start over on each page, and m_layerBase moves them past the layers
  // of earlier pages: with a base of 3, index 2 is document layer 5. The sum is made in 64 bits so
  // that a huge index can't wrap round to a small one.
  const int64_t documentIndex = int64_t{m_layerBase} + index;
  // Without this limit, one large index would make the loop below add layers up to it.
  if (documentIndex >= kMaxReadRowIndex) {
    RefuseRowIndex(index);
    return nullptr;
  }
  // The page's layers keep apart from the next page's, which start after the highest index.
  if (!m_pageRecords.empty()) {
    // Holds the highest index used plus one, not the number of layers named: indexes 0 and 4 give
    // 5. StartPageRecord adds it to the base for the next page.
    int32_t& count = m_pageRecords.back().layerCount;
    count = std::max(count, index + 1);
  }
  // The base adds one layer at the end; the layer of the index is reached by adding those
  // before it, so that a shape's layer member finds the same layer.
  while (m_document->GetLayerCount() <= documentIndex) {
    // The qualified name matters, since a plain GetLayer would call this method again. Leaving on
    // null also ends the loop when no layer could be added, as the count would then never grow.
    if (CKVXmlSerializer::GetLayer(m_document->GetLayerCount()) == nullptr) return nullptr;
  }
  return m_document->GetLayer(static_cast<int32_t>(documentIndex));
}

// Finds the layer for a row of the page by name first and by index second, and records the choice
// in layerIds, where ReadLayerMember looks it up. If page one has "Walls" at 0 and page two has it
// at 3, both rows lead to the same document layer.
CKVLayer* CVisioXmlSerializer::GetPageLayer(CNewXmlArch& archive, int32_t index) {
  if (m_document == nullptr || m_pageRecords.empty()) return GetLayer(index);
  VisioPageRecord& record = m_pageRecords.back();
  const std::u16string* name = VisioCellText(archive, u"NameUniv");
  if (name == nullptr) name = VisioCellText(archive, u"Name");
  // Pages that list the same layers share them, as a drawing saved here lists every layer of
  // the document on every page.
  if (name != nullptr && !record.layerIds.count(index)) {
    const auto read = m_readLayerIds.find(*name);
    CKVLayer* shared = read != m_readLayerIds.end() ? m_document->FindLayerById(read->second) : nullptr;
    // A page naming two of its layers alike keeps them apart.
    const bool onThisPage =
        shared != nullptr && std::any_of(record.layerIds.begin(), record.layerIds.end(),
                                         [shared](const auto& entry) { return entry.second == shared->GetId(); });
    if (shared != nullptr && !onThisPage) {
      // Returning here skips GetLayer, so a shared layer neither adds to the document nor raises
      // this page's layerCount.
      record.layerIds[index] = shared->GetId();
      return shared;
    }
  }
  CKVLayer* layer = GetLayer(index);
  if (layer == nullptr) return nullptr;
  record.layerIds[index] = layer->GetId();
  // emplace keeps the first id stored for a name. When a page has two layers of one name, later
  // pages share the first of them.
  if (name != nullptr) m_readLayerIds.emplace(*name, layer->GetId());
  return layer;
}

// Only the cells that are present change the layer, so a shared layer keeps what an earlier page
// gave it wherever this page is silent. Rows inside a shape are refused.
bool CVisioXmlSerializer::ReadLayer(CNewXmlArch& archive, CKVLayer* layer,
                                    std::u16string_view name) {
  if (layer == nullptr || name.empty() || m_object != nullptr || GetLayerOwner() == nullptr) {
    return false;
  }
  // The same order of names as in GetPageLayer, so the name a layer is given is the one it was
  // looked up by.
  const std::u16string* layerName = VisioCellText(archive, u"NameUniv");
  if (layerName == nullptr) layerName = VisioCellText(archive, u"Name");
  if (layerName != nullptr) layer->SetName(nullptr, *layerName);
  if (const std::u16string* color = VisioCellText(archive, u"Color")) {
    layer->SetColor(nullptr, VisioColorWord(*color));
  }
  if (const std::u16string* locked = VisioCellText(archive, u"Lock")) {
    layer->SetLocked(nullptr, ParseVisioBool(*locked));
  }
  if (const std::u16string* visible = VisioCellText(archive, u"Visible")) {
    layer->SetVisible(nullptr, ParseVisioBool(*visible));
  }
  if (const std::u16string* printable = VisioCellText(archive, u"Print")) {
    layer->SetPrintable(nullptr, ParseVisioBool(*printable));
  }
  return true;
}

bool CVisioXmlSerializer::ReadLayerMember(CNewXmlArch& archive, std::u16string_view) {
  if (m_document == nullptr || m_object == nullptr || GetContainerMaster() != nullptr ||
      GetLayerOwner() == nullptr) {
    return false;
  }
  const std::u16string* member = VisioCellText(archive, u"LayerMember");
  // The first of the layers the shape belongs to.
  const int32_t number = member != nullptr ? ParseVisioInt(*member, -1) : -1;
  // No cell at all leaves the shape's layer alone, unlike an empty cell, which goes on and sets
  // layer 0.
  if (member == nullptr) return true;
  // A cell naming no layer (empty or negative) puts the shape on none, as it was saved.
  int32_t layerId = 0;
  const std::map<int32_t, int32_t>* mapped = m_pageRecords.empty() ? nullptr : &m_pageRecords.back().layerIds;
  // The page's own map comes first, because a shared layer doesn't sit at base plus number. With a
  // base of 4, number 1 may be mapped to a layer of the first page, while document index 5 is
  // another layer or none.
  if (number >= 0 && mapped != nullptr && mapped->count(number) != 0) {
    layerId = mapped->at(number);
  } else if (number >= 0) {
    const int64_t documentIndex = int64_t{m_layerBase} + number;
    // A number past the existing layers leaves the shape unchanged; unlike GetLayer, this path
    // adds no layers.
    if (documentIndex >= m_document->GetLayerCount()) return true;
    CKVLayer* layer = m_document->GetLayer(static_cast<int32_t>(documentIndex));
    if (layer == nullptr) return true;
    layerId = layer->GetId();
  }
  m_object->SetLayer(nullptr, layerId);
  CKVPaint* target = GetDrawingTarget(false);
  // The shape may draw through a second paint, which has to be on the same layer as the shape
  // itself.
  if (target != nullptr && target != m_object) target->SetLayer(nullptr, layerId);
  return true;
}

// Works on the newest page record and only while its page is the current owner, so StartPageRecord
// has to run first. Values gathered here stay in the record until HarmonizePages settles one size
// and scale for all pages.
bool CVisioXmlSerializer::ReadPageProps(CNewXmlArch& archive) {
  if (m_document == nullptr || m_object != nullptr || m_pageRecords.empty()) return false;
  VisioPageRecord& record = m_pageRecords.back();
  if (record.page == nullptr || GetLayerOwner() != record.page) return false;
  if (const std::u16string* text = VisioCellText(archive, u"PageScale"); text && !text->empty()) {
    record.pageScale = ParseVisioDouble(*text, record.pageScale);
  }
  if (const std::u16string* text = VisioCellText(archive, u"DrawingScale");
      text && !text->empty()) {
    record.drawingScale = ParseVisioDouble(*text, record.drawingScale);
  }
  // Taken after both scales are read, since the width and height below are multiplied by it.
  const double ratio = record.Ratio();
  const std::pair<std::u16string_view, double*> sides[] = {{u"PageWidth", &record.width},
                                                           {u"PageHeight", &record.height}};
  for (const auto& [name, side] : sides) {
    const std::u16string* text = VisioCellText(archive, name);
    if (text == nullptr || text->empty()) continue;
    const std::optional<double> inches = ReadVisioDouble(*text);
    // With 100 units per inch and a ratio of 2, a width of "8.5" becomes 1700. A text that is no
    // number counts as 0 and so ends in the warning, with the record's side unchanged.
    const double length = inches.value_or(0.0) * m_unitsPerInch * ratio;
    if (length > 0.0 && std::isfinite(length)) {
      *side = length;
    } else {
      AddWarning("A page's " + kvplatform::Utf16ToUtf8String(name) +
                 " is no size a page can have; the page keeps its own.");
    }
  }

  if (std::optional<double> x =
          PageLength(VisioCellText(archive, u"ShdwOffsetX"), m_unitsPerInch)) {
    record.shadowOffsetX = *x;
  }
  if (std::optional<double> y =
          PageLength(VisioCellText(archive, u"ShdwOffsetY"), m_unitsPerInch)) {
    // The sign is turned because y runs the other way in the model: an offset of -0.125 inch at
    // 100 units per inch is stored as 12.5. Neither shadow offset is multiplied by the page ratio.
    record.shadowOffsetY = -*y;
  }
  // The first page sets the document's scale and size at once, because shapes read later have
  // their y values turned over against them. Later pages only fill their records.
  if (m_pageRecords.size() == 1) {
    if (Differs(m_document->GetDrawingScale(), ratio)) m_document->SetDrawingScale(ratio);
    SetDocumentPageSize(record.width, record.height);
  }
  return true;
}

// These settings belong to the document, not the page, so when several pages carry them the last
// one read wins. A code that has no counterpart leaves the present setting alone.
bool CVisioXmlSerializer::ReadPageLayout(CNewXmlArch& archive, std::u16string_view) {
  if (m_document == nullptr || GetLayerOwner() == nullptr || GetContainerMaster() != nullptr ||
      GetCurrentStyle() != nullptr) {
    return false;
  }
  if (const std::u16string* text = VisioCellText(archive, u"LineJumpCode")) {
    if (std::optional<int32_t> visio = ReadVisioInt(*text)) {
      if (std::optional<int32_t> code = VisioLineJumpCode(*visio)) {
        m_document->SetLineJumpOrient(*code, false);
      }
    }
  }
  if (const std::u16string* text = VisioCellText(archive, u"LineJumpStyle")) {
    if (std::optional<int32_t> visio = ReadVisioInt(*text)) {
      if (std::optional<int32_t> style = VisioLineJumpStyle(*visio)) {
        m_document->SetLineJumpType(*style, false);
      }
    }
  }
  return true;
}

// The grid is kept once for the document, so a later page overwrites what an earlier one set.
// Cells that are absent or unreadable leave their field as it is.
bool CVisioXmlSerializer::ReadRulerGrid(CNewXmlArch& archive, std::u16string_view) {
  if (m_document == nullptr || GetLayerOwner() == nullptr || GetContainerMaster() != nullptr ||
      GetCurrentStyle() != nullptr) {
    return false;
  }
  KVDocumentFileState& grid = m_document->GetFileState();
  if (std::optional<double> x =
          PageLength(VisioCellText(archive, u"XGridOrigin"), m_unitsPerInch)) {
    grid.gridOriginX = *x;
  }
  if (const std::u16string* text = VisioCellText(archive, u"YGridOrigin")) {
    if (std::optional<double> y = ReadVisioDouble(*text)) {
      // Goes through LocalYToModel and not PageLength, as a y position has to be turned over as
      // well as scaled. The result is tested afterwards because the conversion can overflow.
      const double origin = LocalYToModel(*y, true);
      if (std::isfinite(origin)) grid.gridOriginY = origin;
    }
  }
  if (const std::u16string* text = VisioCellText(archive, u"XGridDensity")) {
    if (std::optional<int32_t> density = ReadVisioInt(*text)) grid.gridDensityX = *density;
  }
  if (const std::u16string* text = VisioCellText(archive, u"YGridDensity")) {
    if (std::optional<int32_t> density = ReadVisioInt(*text)) grid.gridDensityY = *density;
  }
  // Spacing has to be read after density: a given spacing replaces the density with the fixed
  // marker. In the other order the density cell would overwrite the marker.
  if (std::optional<double> x =
          PageLength(VisioCellText(archive, u"XGridSpacing"), m_unitsPerInch)) {
    grid.gridSpacingX = *x;
    grid.gridDensityX = kGridFixedSpacing;
  }
  if (std::optional<double> y =
          PageLength(VisioCellText(archive, u"YGridSpacing"), m_unitsPerInch)) {
    grid.gridSpacingY = *y;
    grid.gridDensityY = kGridFixedSpacing;
  }
  return true;
}

void CVisioXmlSerializer::StartPageRecord(CKVPage* page) {
  // Closes the previous page's range of layers, so it must run after all of that page's layers are
  // read. If page one used 3 and page two uses 2, the bases are 0, 3 and then 5.
  if (!m_pageRecords.empty()) m_layerBase += m_pageRecords.back().layerCount;
  VisioPageRecord record;
  record.page = page;
  m_pageRecords.push_back(record);
}

// Runs once after all pages are read. The document has one scale and one page size, while each
// page came with its own, so this picks common values and then moves each page's content in y to
// fit them.
void CVisioXmlSerializer::HarmonizePages() {
  if (m_pageRecords.empty()) return;
  if (m_document == nullptr) {
    m_pageRecords.clear();
    return;
  }
  const VisioHarmonizedPages pages = HarmonizeVisioPages(m_pageRecords);
  // The scale and height the shapes' y values were turned over against while they were read.
  const double scale = m_document->GetDrawingScale();
  if (Differs(scale, pages.scale)) m_document->SetDrawingScale(pages.scale);
  // Must be read before the next line replaces it, since the shift is worked out from the height
  // in force during reading.
  const double readHeight = m_document->GetPageHeight();
  SetDocumentPageSize(pages.width, pages.height);
  for (const VisioPageRecord& record : m_pageRecords) {
    const double shift = VisioPageShift(record, readHeight, scale);
    // Pages that need no shift are passed over, so their cells aren't written at all.
    if (!Differs(shift, 0.0) || record.page == nullptr) continue;
    for (const std::unique_ptr<CKVPaint>& paint : record.page->Children()) {
      // Pin and both end points move by the same amount, so a connector keeps its length and
      // slope; AddToCell skips the cells a paint doesn't have. Only direct children of the page
      // are visited, not shapes inside groups.
      for (KVPropertyId id : {kPropGPinY, kPropBeginY, kPropEndY}) {
        AddToCell(paint->GetPropertyCell(id, -1, -1, nullptr), shift);
      }
    }
    // Guides are kept apart from the paints and need the same shift to stay lined up with them.
    for (const std::unique_ptr<CKVServiceObj>& guide : record.page->ServiceObjects()) {
      AddToCell(guide->GetPropertyCell(kPropGPinY, -1, -1, nullptr), shift);
    }
  }
  m_document->SetShadowOffset(pages.shadowOffsetX, pages.shadowOffsetY, false);
  // Once the records are gone, a second call returns at the top and can't shift the pages twice.
  m_pageRecords.clear();
}

// A size that is not finite or not above zero is ignored, and the document keeps the one it has.
void CVisioXmlSerializer::SetDocumentPageSize(double width, double height) {
  if (m_document == nullptr || !std::isfinite(width) || !std::isfinite(height) || width <= 0.0 ||
      height <= 0.0) {
    return;
  }
  // An exact comparison, so an unchanged size doesn't turn the document's paper into a custom one.
  if (m_document->GetPageWidth() == width && m_document->GetPageHeight() == height) return;
  const int32_t unit = m_document->GetDocProps().GetUnit();
  std::u16string widthText;
  std::u16string heightText;
  // SetCustomPaper takes texts, so both lengths are written out in the document's own unit first.
  FormatLengthWithUnits(widthText, width, unit, true);
  FormatLengthWithUnits(heightText, height, unit, true);
  m_document->SetCustomPaper(widthText, heightText, false);
}
