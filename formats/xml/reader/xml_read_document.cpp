// The document-wide elements: properties (texts, build numbers, preview picture), settings
// (scale, units, undo, snap and glue), page and print setup, export settings, and the palette,
// font and hyperlink tables. Names not in a lookup table leave their setting as it was.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/xml/reader/xml_callback_support.h"
#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/reader/xml_tags.h"
#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_text.h"
#include "formats/xml/xml_units.h"
#include "formats/xml/xml_value_slot.h"
#include "model/base/color/color.h"
#include "model/base/length_units.h"
#include "model/cells/hyperlink.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file_state.h"
#include "platform/text_encoding.h"
#include "storage/preview_block.h"

namespace {

// The place of a name in a table; nullopt when it is not there.
template <size_t N>
std::optional<int32_t> XmlTableIndex(const std::array<const char*, N>& names, const std::optional<std::string>& text,
                                     bool anyCase) {
  // An absent element or attribute gives the same nullopt as an unknown name, so callers need only
  // one test for both.
  if (!text) return std::nullopt;
  for (size_t i = 0; i < N; ++i) {
    // Callers use the place itself as the setting's number, so the order of the names must not
    // change: "A4" in the paper names gives 5.
    if (anyCase ? XmlNamesEqualNoCase(*text, names[i]) : *text == names[i]) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

// Names and areas share their positions, because either table can supply the number for
// SetPaperIndex. A size added to one must be added to the other at the same place.
constexpr std::array<const char*, 10> kXmlReadPaperNames = {"Letter", "Folio", "Legal", "Tabloid", "A5",
                                                            "A4",     "A3",    "A2",    "A1",      "A0"};
// Paper sizes by the product of their sides in model units, in the order of the names.
constexpr std::array<int64_t, 10> kXmlReadPaperAreas = {6032246,  7129018,  7677404,  12064492, 3108000,
                                                        6237000,  12474000, 24948000, 49955400, 99994900};
// Given to SetPaperIndex when a width or height is present but the two do not yield one of the
// known areas.
constexpr int32_t kXmlNoPaper = 255;
// The trailing blank of the third is part of the format.
constexpr std::array<const char*, 4> kXmlReadScaleKinds = {"Metric", "CivilEng", "MechEng ", "Architect"};
constexpr std::array<const char*, 3> kXmlReadPrintSizes = {"Actual", "Zoom", "FitToPages"};
// The place is row * 3 + column, counted from the top left: "RightCentre" is row 1, column 2, so
// 5.
constexpr std::array<const char*, 9> kXmlReadJustifications = {
    "LeftTop",     "CentreTop",  "RightTop",     "LeftCentre", "Centre",
    "RightCentre", "LeftBottom", "CentreBottom", "RightBottom"};
// The export names are matched without regard to case, unlike the paper, scale and print names.
constexpr std::array<const char*, 3> kXmlReadSizeTypes = {"original_size", "use_zoom", "fit_to_size"};
constexpr std::array<const char*, 3> kXmlReadImageFormats = {"gif", "png", "jpg"};
// Image modes count from 1.
constexpr std::array<const char*, 5> kXmlReadImageModes = {"", "monochrome", "grayscale", "indexed", "truetype"};
constexpr std::array<const char*, 3> kXmlReadSaveTypes = {"whole_page", "all", "selected"};
// The place is compared with the kPreviewKind constants, so the order here has to agree with them.
constexpr std::array<const char*, 3> kXmlReadPreviewKinds = {"None", "Auto", "Custom"};
// The display unit a name the table does not know gives: centimetres.
constexpr int32_t kXmlUnknownUnitIndex = 7;
// The snap-and-glue word keeps the glue switch in this bit.
constexpr int32_t kXmlGlueBit = 0x100000;

// A slot that is not marked as set counts as absent even if it holds text. The result refers into
// the slot table, so it must be used before the slots change.
const std::optional<std::string>& XmlValue(CKVXmlSlotTable& slots, int32_t tag) {
  static const std::optional<std::string> kNone;
  const KVXmlValueSlot* slot = slots.GetSlot(tag);
  return slot != nullptr && slot->isSet ? slot->value : kNone;
}

const std::optional<std::string>& XmlExtra(CKVXmlSlotTable& slots, int32_t tag, int32_t index) {
  static const std::optional<std::string> kNone;
  // Attributes kept as extras mark no value: the element may have none.
  const KVXmlValueSlot* slot = slots.GetSlot(tag);
  return slot != nullptr ? slot->GetExtra(index) : kNone;
}

// Only the leading number counts: "12.5 mm" gives 12.5. Infinite and NaN values are refused like
// unreadable text, so callers keep their old setting.
std::optional<double> XmlDecimal(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const char* start = text->c_str();
  char* end = nullptr;
  double value = std::strtod(start, &end);
  // When strtod converts nothing it leaves end at start; without that test "abc" would pass as 0.
  if (end == start || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The Boolean rule: "1", an empty text or TRUE; "0" or FALSE; nullopt for anything else.
std::optional<bool> XmlFlag(const std::optional<std::string>& text) {
  // Absent text counts as true as well, so a caller that must tell a missing flag from a set one
  // has to test the slot or the text first.
  if (!text || text->empty() || *text == "1" || XmlNamesEqualNoCase(*text, "true")) return true;
  if (*text == "0" || XmlNamesEqualNoCase(*text, "false")) return false;
  return std::nullopt;
}

std::u16string XmlLengthText(double value, int32_t unit) {
  std::u16string text;
  FormatLengthWithUnits(text, value, unit, true);
  return text;
}

}  // namespace

// ---- document properties ----

void CKVXmlArch::ReadDocumentText(CKVXmlSlotTable& slots, int32_t tag, KVPropertyId id) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  // The slot is handed over as it is, without testing here whether the element was present or had
  // text.
  SetTextValue(document->GetPropertyCell(id, -1, -1, nullptr), slots.GetSlot(tag));
}

void CKVXmlArch::ReadDocumentTitle(CKVXmlSlotTable& slots) { ReadDocumentText(slots, kXmlTitle, kPropDocTitle); }
void CKVXmlArch::ReadDocumentSubject(CKVXmlSlotTable& slots) { ReadDocumentText(slots, kXmlSubject, kPropDocSubj); }
void CKVXmlArch::ReadDocumentAuthor(CKVXmlSlotTable& slots) { ReadDocumentText(slots, kXmlAuthor, kPropDocAuthor); }
void CKVXmlArch::ReadDocumentCompany(CKVXmlSlotTable& slots) {
  ReadDocumentText(slots, kXmlCompany, kPropDocCompany);
}
void CKVXmlArch::ReadDocumentDesc(CKVXmlSlotTable& slots) { ReadDocumentText(slots, kXmlDesc, kPropDocDesc); }

void CKVXmlArch::ReadBuildNumberCreated(CKVXmlSlotTable& slots) {
  if (m_read->document == nullptr) return;
  // A missing or unreadable number leaves the version already in the file state instead of
  // resetting it to 0.
  if (std::optional<int32_t> number = kvxmlread::Int32Number(XmlValue(slots, kXmlBuildNumberCreated))) {
    m_read->document->GetFileState().creator.created_version = *number;
  }
}

void CKVXmlArch::ReadBuildNumberEdited(CKVXmlSlotTable& slots) {
  if (m_read->document == nullptr) return;
  if (std::optional<int32_t> number = kvxmlread::Int32Number(XmlValue(slots, kXmlBuildNumberEdited))) {
    m_read->document->GetFileState().creator.edited_version = *number;
  }
}

void CKVXmlArch::ReadPreviewPicture(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  // Extras 1 to 4 carry the width, the height, the bytes per row of the data and the kind. A
  // number that cannot be read becomes 0 and is refused by the test below.
  const int32_t width = kvxmlread::Int32Number(XmlExtra(slots, kXmlPreviewPicture, 1)).value_or(0);
  const int32_t height = kvxmlread::Int32Number(XmlExtra(slots, kXmlPreviewPicture, 2)).value_or(0);
  const int32_t rowWidth = kvxmlread::Int32Number(XmlExtra(slots, kXmlPreviewPicture, 3)).value_or(0);
  // Returning before the kind is set means that an element without usable sizes leaves the
  // document's preview kind unchanged too.
  if (width <= 0 || height <= 0 || rowWidth <= 0) return;
  const std::optional<std::string>& kindName = XmlExtra(slots, kXmlPreviewPicture, 4);
  int32_t kind = kPreviewKindAuto;
  if (kindName) {
    std::optional<int32_t> found = XmlTableIndex(kXmlReadPreviewKinds, kindName, false);
    // An unknown kind warns and becomes automatic; a missing one becomes automatic without a
    // warning.
    if (!found) AddWarningById(475);
    kind = found.value_or(kPreviewKindAuto);
  }
  document->SetPreviewKind(kind, false);
  // A full read keeps the pixels of a custom picture only, while a read of the properties alone
  // keeps them for every kind.
  if (kind != kPreviewKindCustom && !m_read->propertiesOnly) return;
  // A picture is only made for the rows the data holds: its declared size alone never decides
  // how much is allocated.
  const size_t available = data ? data->size() : 0;
  // The product is taken in 64 bits because two 32-bit factors can exceed 32. A height of 100 with
  // 400 bytes per row needs at least 40000 bytes. Missing data counts as 0 bytes and fails here,
  // both factors being positive, which is why data can be dereferenced below.
  if (width > kPreviewMaxSide || height > kPreviewMaxSide || int64_t{height} * rowWidth > int64_t(available)) {
    AddWarning("The preview picture's size does not match its data; it is left out.");
    return;
  }
  std::unique_ptr<KVPreviewBitmap> bitmap = KVPreviewBitmap::Create(width, height);
  if (bitmap == nullptr) return;
  // The rows of the data and of the bitmap may differ in length, so the shorter one is copied and
  // each side advances by its own. With 300 bytes in the data and 304 in the bitmap, 300 are
  // copied per row.
  const size_t rowBytes = static_cast<size_t>(std::min(rowWidth, bitmap->RowBytes()));
  for (int32_t row = 0; row < height; ++row) {
    std::memcpy(bitmap->pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap->RowBytes()),
                data->data() + static_cast<size_t>(row) * static_cast<size_t>(rowWidth), rowBytes);
  }
  document->GetFileState().preview.SetPreviewBitmap(std::move(bitmap));
}

// ---- document settings ----

namespace {

// The row of a predefined scale table whose ratio (drawing length of one page length, as the
// document computes it) is within 0.00001 of the value; -1 for none.
int32_t FindXmlPredefinedScale(CKVDocProps& props, double value, int32_t table) {
  const int32_t unit = props.GetScaleTableUnit(table);
  for (int32_t row = 0; row < CKVDocProps::GetScaleRowCount(table); ++row) {
    const double page = ParseLengthWithUnits(CKVDocProps::GetScalePageText(table, row), unit);
    const double drawing = ParseLengthWithUnits(CKVDocProps::GetScaleDrawingText(table, row), unit);
    // Written as a negated comparison so that NaN is skipped along with zero and negative lengths;
    // the division below then has a positive divisor.
    if (!(page > 0.0) || !(drawing > 0.0)) continue;
    // The first row that fits wins. A page length of 1 and a drawing length of 50 give 50, which
    // fits a value of 50.000004 but not 50.00002.
    if (std::fabs(drawing / page - value) < 0.00001) return row;
  }
  return -1;
}

}  // namespace

void CKVXmlArch::ReadDocumentSettings(CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  CKVDocProps& props = document->GetDocProps();
  // The unit first: the scale texts are lengths in it.
  if (const std::optional<std::string>& unit = XmlValue(slots, kXmlUnits)) {
    const int32_t index = UnitIndexByName(*unit);
    if (index >= 0) {
      // The archive's default unit becomes the unit as named, while the document displays in its
      // base unit; if there is no base unit the display unit stays.
      m_units.SetDefaultUnit(*unit);
      const int32_t display = BaseUnitIndex(index);
      if (display >= 0) props.SetUnit(display);
    } else {
      // The archive's default unit is left alone here; only the display unit changes.
      props.SetUnit(kXmlUnknownUnitIndex);
    }
  }
  // One slot carries three parts: the ratio in value, the kind of scale in formula and the custom
  // texts in second.
  if (const KVXmlValueSlot* scale = slots.GetSlot(kXmlScale); scale != nullptr && scale->isSet) {
    const std::optional<double> value = XmlDecimal(scale->value);
    const std::optional<std::string>& type = scale->formula;
    if (type && *type == "NoScale") {
      props.SetScaleKind(CKVDocProps::kNoScale);
    } else if (type && *type == "Custom") {
      props.SetScaleKind(CKVDocProps::kCustomScale);
      if (scale->second) {
        const std::string& custom = *scale->second;
        const size_t colon = custom.find(':');
        // Both sides of the first colon must hold something: "1:50" gives "1" and "50", while
        // "1:", ":50" and "50" fall back to 1 and 1.
        if (colon != std::string::npos && colon != 0 && colon + 1 != custom.size()) {
          props.SetScaleTexts(kvplatform::Utf8ToUtf16String(custom.substr(0, colon)),
                              kvplatform::Utf8ToUtf16String(custom.substr(colon + 1)));
        } else {
          props.SetScaleTexts(u"1", u"1");
        }
      }
    } else if (std::optional<int32_t> table = XmlTableIndex(kXmlReadScaleKinds, type, false)) {
      props.SetScaleKind(CKVDocProps::kPredefinedScale);
      // The scale stays predefined with row -1 when the ratio is missing or fits no row of the
      // table.
      props.SetScaleRatio(*table, value ? FindXmlPredefinedScale(props, *value, *table) : -1);
    }
    // The ratio is stored whatever the kind, even when the type name was not recognised.
    if (value) {
      if (CKVProperty* cell = document->GetPropertyCell(kPropDocScale, -1, -1, nullptr)) cell->SetDouble(*value);
    }
  }
  if (std::optional<int32_t> depth = kvxmlread::Int32Number(XmlValue(slots, kXmlUndoDepth))) {
    // A depth of 0 or less becomes 1.
    document->SetUndoLimit(std::max(1, *depth));
  }
  if (std::optional<int32_t> sensitivity = kvxmlread::Int32Number(XmlValue(slots, kXmlSnapSensitivity))) {
    // Clamping comes before the cast, which would otherwise turn 40000 into -25536.
    document->SetSnapSensitivity(static_cast<int16_t>(std::clamp(*sensitivity, -32768, 32767)), false);
  }
  CKVProperty* options = document->GetOptionFlagsCell();
  if (std::optional<int32_t> snap = kvxmlread::Int32Number(XmlValue(slots, kXmlSnapSettings)); snap && options != nullptr) {
    // The glue bit is taken from the cell and all other bits from the file. A file value of
    // 0x100005 with glue off in the cell stores 0x5, so this element can never switch glue on;
    // only the glue element below can.
    options->SetInt((*snap & ~kXmlGlueBit) | (options->GetInt() & kXmlGlueBit));
  }
  if (const KVXmlValueSlot* glue = slots.GetSlot(kXmlGlueSettings); glue != nullptr && glue->isSet) {
    // A glue element that is present but empty switches glue on; an unrecognised word leaves the
    // bit as it was.
    if (std::optional<bool> on = XmlFlag(glue->value); on && options != nullptr) {
      options->SetInt(*on ? (options->GetInt() | kXmlGlueBit) : (options->GetInt() & ~kXmlGlueBit));
    }
  }
  if (const KVXmlValueSlot* shadow = slots.GetSlot(kXmlShadowOffset); shadow != nullptr && shadow->isSet) {
    const KV_DPOINT old = document->GetShadowOffset();
    // The x offset comes from formula and the y offset from second. Each falls back to its old
    // value separately, so a file that gives only one keeps the other.
    document->SetShadowOffset(XmlDecimal(shadow->formula).value_or(old.x), XmlDecimal(shadow->second).value_or(old.y),
                              false);
  }
}

void CKVXmlArch::ReadPageSettings(CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  CKVDocProps& props = document->GetDocProps();
  const KVXmlValueSlot* sizeType = slots.GetSlot(kXmlPageSizeType);
  // Page width and height are ignored when the size type element is missing.
  if (sizeType == nullptr || !sizeType->isSet) return;
  if (sizeType->unit) {
    // The unit part carries the portrait flag. It is handled before the type is tested, so an
    // element with only this flag still sets the orientation.
    if (std::optional<bool> portrait = XmlFlag(sizeType->unit)) props.SetOrientation(*portrait ? 1 : 0);
  }
  if (!sizeType->formula) return;
  const std::string& type = *sizeType->formula;
  const std::optional<std::string>& widthText = XmlValue(slots, kXmlPageWidth);
  const std::optional<std::string>& heightText = XmlValue(slots, kXmlPageHeight);
  if (type == "Predefined") {
    props.SetPageSizeKind(CKVDocProps::kStandardPaper);
    // A paper name takes precedence over the measurements; an unknown name leaves the paper as it
    // was and does not fall back to measuring.
    if (sizeType->second) {
      if (std::optional<int32_t> paper = XmlTableIndex(kXmlReadPaperNames, sizeType->second, false)) {
        props.SetPaperIndex(*paper);
      }
    } else if (widthText || heightText) {
      int32_t paper = kXmlNoPaper;
      std::optional<int64_t> width = kvxmlread::WholeNumber(widthText);
      std::optional<int64_t> height = kvxmlread::WholeNumber(heightText);
      if (width && height) {
        for (size_t i = 0; i < kXmlReadPaperAreas.size(); ++i) {
          // A product does not depend on which side comes first: 2100 by 2970 and 2970 by 2100
          // both give 6237000, place 5, which is A4. The orientation is settled separately below.
          if (*width * *height == kXmlReadPaperAreas[i]) paper = static_cast<int32_t>(i);
        }
      }
      props.SetPaperIndex(paper);
    }
    if (widthText && heightText) {
      // This overrides the portrait flag read above: a width smaller than the height is portrait
      // (1), and equal sides count as landscape (0).
      props.SetOrientation(kvxmlread::WholeNumber(widthText).value_or(0) < kvxmlread::WholeNumber(heightText).value_or(0) ? 1 : 0);
    }
  } else if (type == "SameAsPrinter") {
    props.SetPageSizeKind(CKVDocProps::kStoredPaper);
  } else if (type == "Custom") {
    props.SetPageSizeKind(CKVDocProps::kCustom);
  }
  CKVProperty* widthCell = document->GetPropertyCell(kPropDocPageSizeX, -1, -1, nullptr);
  CKVProperty* heightCell = document->GetPropertyCell(kPropDocPageSizeY, -1, -1, nullptr);
  // The size cells are written before the custom texts are made, since those texts are formatted
  // from the document's page width and height.
  SetDoubleValue(widthCell, slots.GetSlot(kXmlPageWidth));
  SetDoubleValue(heightCell, slots.GetSlot(kXmlPageHeight));
  props.SetCustomTexts(XmlLengthText(document->GetPageWidth(), props.GetUnit()),
                       XmlLengthText(document->GetPageHeight(), props.GetUnit()));
}

void CKVXmlArch::ReadPrintSetup(CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  CKVDocProps& props = document->GetDocProps();
  // The layout is a reference into the document, so each assignment takes effect at once and there
  // is no store step at the end.
  CKVDocProps::PrintLayout& layout = props.GetPrintLayout();
  if (std::optional<int32_t> size = XmlTableIndex(kXmlReadPrintSizes, XmlExtra(slots, kXmlPrintSize, 0), false)) {
    layout.sizeType = *size;
  }
  if (std::optional<double> zoom = XmlDecimal(XmlExtra(slots, kXmlPrintSize, 1))) layout.zoom = *zoom;
  if (std::optional<int32_t> pages = kvxmlread::Int32Number(XmlExtra(slots, kXmlPrintSize, 2))) layout.layoutInteger = *pages;
  if (const KVXmlValueSlot* placing = slots.GetSlot(kXmlPlacementMethod); placing != nullptr && placing->isSet) {
    // The extra is tested as well because XmlFlag takes absent text for true and would switch
    // placing on.
    if (std::optional<bool> use = XmlFlag(placing->GetExtra(0)); use && placing->GetExtra(0)) {
      layout.usePlacing = *use ? 1 : 0;
    }
    // Absent in files written before the flag, and while it is off.
    const std::optional<std::string>& separately = placing->GetExtra(1);
    // Unlike its neighbours this field is not left as it was: an absent or unrecognised flag sets
    // it to 0.
    layout.backgroundsSeparately = separately && XmlFlag(separately).value_or(false) ? 1 : 0;
    if (placing->value && *placing->value == "LeftToRight") {
      layout.placementMethod = 0;
    } else if (placing->value && *placing->value == "TopToDown") {
      layout.placementMethod = 1;
    } else {
      // A missing or unknown method only warns; the two flags set above stay in force.
      AddWarningById(476);
    }
  }
  if (std::optional<int32_t> justification =
          XmlTableIndex(kXmlReadJustifications, XmlValue(slots, kXmlJustification), false)) {
    layout.justification = *justification;
  }
  if (const KVXmlValueSlot* orientation = slots.GetSlot(kXmlPaperOrientation); orientation && orientation->isSet) {
    if (std::optional<bool> portrait = XmlFlag(orientation->value)) props.SetStoredPaperOrientation(*portrait ? 1 : 0);
  }
  std::optional<int32_t> paperWidth = kvxmlread::Int32Number(XmlValue(slots, kXmlPaperWidth));
  std::optional<int32_t> paperHeight = kvxmlread::Int32Number(XmlValue(slots, kXmlPaperHeight));
  // The stored size changes only when both numbers are readable, so a new width is never paired
  // with an old height.
  if (paperWidth && paperHeight) props.SetStoredPaperSize(*paperWidth, *paperHeight);
}

void CKVXmlArch::ReadExportSettings(CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  KVExportSettings& settings = document->GetFileState().exportSettings;
  // Each tag is paired with the field it fills so that one loop serves all four. A further tag
  // needs its own case below, or it would be looked up among the image formats.
  const std::pair<int32_t, int32_t*> named[] = {
      {kXmlSizeType, &settings.sizeType}, {kXmlImageMode, &settings.imageMode},
      {kXmlSaveType, &settings.saveType}, {kXmlImageFormat, &settings.imageFormat}};
  for (const auto& [tag, field] : named) {
    const std::optional<std::string>& text = XmlValue(slots, tag);
    std::optional<int32_t> found;
    switch (tag) {
      case kXmlSizeType: found = XmlTableIndex(kXmlReadSizeTypes, text, true); break;
      case kXmlImageMode: found = XmlTableIndex(kXmlReadImageModes, text, true); break;
      case kXmlSaveType: found = XmlTableIndex(kXmlReadSaveTypes, text, true); break;
      default: found = XmlTableIndex(kXmlReadImageFormats, text, true); break;
    }
    // The empty first image mode only keeps the numbering.
    if (found && !(tag == kXmlImageMode && *found == 0)) *field = *found;
  }
  if (std::optional<double> width = XmlDecimal(XmlValue(slots, kXmlWidth)); width && *width >= 0.0) {
    // The fraction is cut off, so 640.9 becomes 640, and the cap keeps the result within a 32-bit
    // integer. Negative widths never get here.
    settings.width = std::trunc(std::min(*width, 2147483647.0));
  }
  if (std::optional<double> height = XmlDecimal(XmlValue(slots, kXmlHeight)); height && *height >= 0.0) {
    settings.height = std::trunc(std::min(*height, 2147483647.0));
  }
  if (std::optional<int32_t> quality = kvxmlread::Int32Number(XmlValue(slots, kXmlQuality)); quality && *quality >= 0) {
    // The cap comes before the narrowing to 16 bits, so 40000 becomes 32767 and not a negative
    // number.
    settings.quality = static_cast<int16_t>(std::min(*quality, 32767));
  }
  if (const std::optional<std::string>& color = XmlValue(slots, kXmlBgndColor)) {
    KV_COLOR parsed;
    if (ParseColorText(*color, parsed)) settings.backgroundColor = parsed;
  }
  const std::pair<int32_t, uint8_t*> switches[] = {{kXmlNavButtons, &settings.navButtons},
                                                   {kXmlLinkedDocs, &settings.linkedDocs},
                                                   {kXmlCreateFolder, &settings.createFolder},
                                                   {kXmlHyperlinks, &settings.hyperlinks}};
  for (const auto& [tag, field] : switches) {
    const KVXmlValueSlot* slot = slots.GetSlot(tag);
    // This test has to precede XmlFlag, which would switch on every option whose element is
    // missing.
    if (slot == nullptr || !slot->isSet) continue;
    if (std::optional<bool> on = XmlFlag(slot->value)) *field = *on ? 1 : 0;
  }
}

// ---- the index tables ----

void CKVXmlArch::ReadColorEntry(CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  const std::optional<std::string>& text = XmlValue(slots, kXmlColorEntry);
  KV_COLOR color;
  // A bad colour returns before the palette position moves, so the next entry without an index
  // takes the place this one would have had.
  if (!text || !ParseColorText(*text, color)) {
    AddWarningById(472);
    return;
  }
  std::optional<int32_t> given = kvxmlread::Int32Number(slots.GetSlot(CKVXmlSlotTable::kIndexSlot)->value);
  // An index outside 0 to 255 is treated like a missing one. After an entry with index 10, one
  // without an index goes to 11.
  const int32_t index = given && *given >= 0 && *given <= 255 ? *given : std::min(m_read->nextPaletteIndex, 255);
  // The document's palette and the one used while reading get the same colour, so an index means
  // the same in both.
  document->GetIndexDecoder().GetColorTable()[static_cast<size_t>(index)].color = color;
  m_read->tables.decoder.GetColorTable()[static_cast<size_t>(index)].color = color;
  // After place 255 the counter is 256, which the limit above turns back into 255: further entries
  // without an index overwrite the last place.
  m_read->nextPaletteIndex = index + 1;
}

void CKVXmlArch::ReadFontEntry(CKVXmlSlotTable& slots) {
  const std::optional<std::string>& face = XmlValue(slots, kXmlFontEntry);
  std::optional<int32_t> index = kvxmlread::Int32Number(slots.GetSlot(CKVXmlSlotTable::kIndexSlot)->value);
  if (!index || !face) {
    AddWarningById(483);
    return;
  }
  // An index below 1 is corrected with a warning, whereas a missing index or face above drops the
  // entry.
  if (*index < 1) {
    AddWarningById(482);
    index = 1;
  }
  m_read->tables.decoder.AddFace(*index, kvplatform::Utf8ToUtf16String(*face));
}

void CKVXmlArch::ReadHyperlinkEntry(CKVXmlSlotTable& slots) {
  // The start callback keeps LinkType, PageID, ObjID and LocalPath in slots 0 to 3.
  const std::optional<std::string>& type = slots.GetSlot(0)->value;
  const std::optional<std::string>& text = XmlValue(slots, kXmlHyperlinkEntry);
  std::optional<int32_t> index = kvxmlread::Int32Number(slots.GetSlot(CKVXmlSlotTable::kIndexSlot)->value);
  // Requiring the text here is what allows the LinkToURL branch to dereference it. A missing index
  // is refused for every type.
  if (!index || (type && *type == "LinkToURL" && !text)) {
    AddWarningById(484);
    return;
  }
  // Every index below 1 becomes 1, so a second such entry runs into the duplicate warning at the
  // end.
  const int32_t id = std::max(1, *index);
  // An entry without a type, or with "None", returns here without taking up its index.
  if (!type || *type == "None") return;
  CKVHyperLink link(id);
  const std::optional<int32_t> pageId = kvxmlread::Int32Number(slots.GetSlot(1)->value);
  const int32_t objectId = kvxmlread::Int32Number(slots.GetSlot(2)->value).value_or(-1);
  if (*type == "LinkToFile") {
    if (!text) {
      AddWarningById(470);
      return;
    }
    link.SetTextTarget(kvplatform::Utf8ToUtf16String(*text), XmlFlag(slots.GetSlot(3)->value).value_or(false),
                       pageId.value_or(-1), objectId);
  } else if (*type == "LinkToURL") {
    // The view is narrowed from both ends without copying. The casts to unsigned char are needed
    // because isspace is undefined for negative values, which the bytes of UTF-8 text can be.
    std::string_view trimmed = *text;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.remove_suffix(1);
    std::u16string address = kvplatform::Utf8ToUtf16String(std::string(trimmed));
    link.SetTextTargetN(address.c_str(), static_cast<int32_t>(address.size()));
  } else if (*type == "LinkToPageObj") {
    // Without a page ID no target is set, but the link is still added and its index is taken.
    if (pageId) link.SetPageTarget(*pageId, objectId);
  }
  // The first link with an index stays; a later one with the same index is only reported.
  if (!m_read->tables.decoder.GetHyperlinkBook().AddLinkWithId(id, link.GetDesc())) {
    AddWarning("Hyperlink with index " + std::to_string(id) + " already exists");
  }
}
