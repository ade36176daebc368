// What every section writer shares: cell elements, colour texts, the frames y values are turned
// over in, and the tables from the program's numbering to Visio's.
#include <array>
#include <cstdio>

#include "formats/visio/visio_units.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "model/base/color/color.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "render/color_text.h"

namespace {

// Visio's line patterns 0-23 and line ends 0-45 as the reader takes them into the program.
constexpr std::array<int32_t, 24> kLinePatternRead = {0, 1, 11, 8, 12, 13, 6, 3, 4,  5, 8,  12,
                                                      13, 6, 3, 2, 7, 8, 12, 13, 6, 3, 9, 10};
constexpr std::array<int32_t, 46> kArrowRead = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 13, 15, 27,
    31, 33, 34, 35, 36, 37, 47, 49, 53, 55, 57, 59, 54, 56, 58, 60, 38, 39, 13, 12, 40, 41, 42};
// The program's fill patterns 0-70 as Visio numbers them.
constexpr std::array<int32_t, 71> kFillPatternWrite = {
    0,  1,  6,  7,  5,  2,  3,  4,  18, 10, 10, 8,  12, 4,  18, 22, 27, 12, 7,  8,  7,  17, 13, 14,
    15, 16, 12, 17, 3,  8,  19, 20, 21, 22, 14, 13, 4,  3,  12, 0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  25, 27, 28, 30, 26, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 40, 40, 40, 40, 0};

// The first palette index written as a colour-table entry instead of a number.
constexpr int32_t kFirstTablePaletteEntry = 23;

}  // namespace

int32_t VisioLinePatternOf(int32_t pattern) {
  for (size_t n = 0; n < kLinePatternRead.size(); ++n) {
    if (kLinePatternRead[n] == pattern) return static_cast<int32_t>(n);
  }
  // Pattern 0 would be no line at all; a pattern Visio lacks is drawn solid.
  return 1;
}

int32_t VisioArrowOf(int32_t lineEnd) {
  for (size_t n = 0; n < kArrowRead.size(); ++n) {
    if (kArrowRead[n] == lineEnd) return static_cast<int32_t>(n);
  }
  return 0;
}

int32_t VisioArrowSizeOf(int32_t size) {
  // Visio has seven sizes where the program has five; each is written as the Visio size the
  // reader takes back to it.
  constexpr std::array<int32_t, 5> kSizes = {0, 2, 3, 5, 6};
  if (size < 0 || size >= static_cast<int32_t>(kSizes.size())) return -1;
  return kSizes[static_cast<size_t>(size)];
}

int32_t VisioFillPatternOf(int32_t pattern) {
  if (pattern < 0 || pattern >= static_cast<int32_t>(kFillPatternWrite.size())) return 0;
  return kFillPatternWrite[static_cast<size_t>(pattern)];
}

std::u16string VisioPageName(const std::u16string& name) {
  // A name that already has Visio's dash (a drawing read and saved again) keeps it.
  if (name.starts_with(u"Page") && !name.starts_with(u"Page-")) return u"Page-" + name.substr(4);
  return name;
}

std::u16string VisioTextContent(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x20 && c != u'\t' && c != u'\n') {
      out += static_cast<char16_t>(0xE000 + c);
    } else {
      out += c;
    }
  }
  return out;
}

void CVisioDrawingWriter::WriteCell(std::u16string_view name, double value) {
  // A negated zero would be written "-0.000000".
  m_archive.WriteElement(name, XmlDoubleValue(value == 0.0 ? 0.0 : value));
}

void CVisioDrawingWriter::WriteIntCell(std::u16string_view name, int64_t value) {
  m_archive.WriteElement(name, XmlIntValue(value));
}

void CVisioDrawingWriter::WriteTextCell(std::u16string_view name, std::u16string_view value) {
  m_archive.WriteElement(name, XmlTextValue(value));
}

void CVisioDrawingWriter::WriteRelativeCell(std::u16string_view name, double value,
                                            const CKVProperty* cell, std::u16string_view reference,
                                            double referenceValue) {
  const bool generated = cell != nullptr && cell->HasFormula() && cell->GetFormula() != nullptr &&
                         cell->GetFormula()->HasFlag(kFormulaGenerated);
  if (!generated) {
    WriteCell(name, value);
    return;
  }
  // The factor relates the written value to the written reference, both in inches.
  const double factor = referenceValue != 0.0 ? value * kVisioUnitsPerInch / referenceValue : 0.0;
  char digits[64];
  std::snprintf(digits, sizeof digits, "*%f", factor == 0.0 ? 0.0 : factor);
  std::u16string formula(reference);
  for (const char* c = digits; *c != 0; ++c) formula += static_cast<char16_t>(*c);
  m_archive.BeginElement(name);
  m_archive.WriteAttribute(u"F", XmlTextValue(formula));
  m_archive.CloseStartTag();
  m_archive.WriteValue(XmlDoubleValue(value == 0.0 ? 0.0 : value));
  m_archive.EndElement(name);
}

void CVisioDrawingWriter::WriteUnitCell(std::u16string_view name, std::u16string_view unit,
                                        double value) {
  m_archive.BeginElement(name);
  m_archive.WriteAttribute(u"Unit", XmlTextValue(unit));
  m_archive.CloseStartTag();
  m_archive.WriteValue(XmlDoubleValue(value == 0.0 ? 0.0 : value));
  m_archive.EndElement(name);
}

std::u16string CVisioDrawingWriter::ColorText(const KV_COLOR& color, int32_t offset) const {
  const KV_COLOR plain(color.GetWord() & ~KV_COLOR::kNone);
  std::u16string text;
  if (plain.IsIndex()) {
    const int32_t index = static_cast<int32_t>(plain.GetWord() & 0xFF);
    if (index + offset < kFirstTablePaletteEntry) {
      const std::string digits = std::to_string(index);
      return std::u16string(digits.begin(), digits.end());
    }
    const KVColorTable& table = m_document.GetIndexDecoder().GetColorTable();
    FormatHexColorText(text, KV_COLOR::FromRgb(table[static_cast<size_t>(index)].color.ToRGB(nullptr)));
    return text;
  }
  if (plain.IsRgb() || plain.IsCmyk()) {
    FormatHexColorText(text, KV_COLOR::FromRgb(plain.ToRGB(nullptr)));
  }
  return text;
}

double CVisioDrawingWriter::PageFrameHeight() const {
  return m_document.GetDrawingScale() * m_document.GetPageHeight();
}

double CVisioDrawingWriter::ParentHeight(CKVPaint& paint) const {
  if (CKVObject* parent = paint.GetParent(); parent != nullptr && parent->AsGroup() != nullptr) {
    return CellDouble(*parent->AsGroup(), kPropHeight);
  }
  return PageFrameHeight();
}

double CVisioDrawingWriter::CellDouble(CKVPaint& paint, int32_t id) {
  CKVProperty* cell = paint.GetPropertyCell(static_cast<KVPropertyId>(id), -1, -1, nullptr);
  return cell != nullptr ? cell->GetDouble() : 0.0;
}

int32_t CVisioDrawingWriter::CellInt(CKVPaint& paint, int32_t id) {
  CKVProperty* cell = paint.GetPropertyCell(static_cast<KVPropertyId>(id), -1, -1, nullptr);
  return cell != nullptr ? cell->GetLong() : 0;
}
