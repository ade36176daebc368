// A Visio shape 2 inches wide and 1 inch high on a document's page, a reader whose local y values
// turn over against the shape's height and which keeps its warnings, and geometry records written
// as short texts: "MoveTo X=0 Y=0 | LineTo X=1 Del" (a cell's text runs to the next blank).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/visio/visio_geometry_reader.h"
#include "formats/visio/visio_geometry_records.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"

class FakeVisioReader : public KVVisioGeometryReader {
 public:
  explicit FakeVisioReader(CKVShape& shape) : m_shape(shape) {}

  // The argument makes no difference: the shape is both drawing target and current object.
  CKVPaint* GetDrawingTarget(bool) override { return &m_shape; }
  CKVPlaceObject* GetCurrentObject() override { return &m_shape; }
  KVVisioHeights GetHeights() override {
    KVVisioHeights heights;
    // Read at each call, so a height changed by a test applies to the next conversion. The other
    // heights keep their defaults.
    heights.local = m_shape.GetHeightCell().GetDouble();
    return heights;
  }
  void AddWarning(std::string text) override { warnings.push_back(std::move(text)); }

  std::vector<std::string> warnings;

 private:
  // Not owned; the shape must outlive the reader.
  CKVShape& m_shape;
};

// The texts of one element's own cells.
class VisioCells {
 public:
  // Null means that the cell is absent, which differs from a cell with empty text. The pointer
  // leads into the map and stays valid while the entry exists.
  const std::u16string* operator()(std::u16string_view name) const {
    auto found = m_cells.find(std::u16string(name));
    return found == m_cells.end() ? nullptr : &found->second;
  }
  void Set(std::u16string name, std::u16string text) { m_cells[std::move(name)] = std::move(text); }
  // The lookup holds a pointer to this object and must not be used after it is gone.
  KVVisioCellLookup Lookup() const {
    return [this](std::u16string_view name) { return (*this)(name); };
  }

 private:
  std::map<std::u16string, std::u16string> m_cells;
};

// Widens char by char, which is right for ASCII texts and not for UTF-8 beyond them.
inline std::u16string Widened(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

// Reads rows into the section as the reader does: each row element selected by IX (an "IX=n"
// word, else appended), marked deleted by "Del", and its cells read at its end.
inline void ReadVisioRows(CVisioGeometry& section, std::string_view rows,
                          KVVisioWarnings& warnings) {
  size_t at = 0;
  while (at < rows.size()) {
    size_t end = rows.find('|', at);
    if (end == std::string_view::npos) end = rows.size();
    std::string_view row = rows.substr(at, end - at);
    // Steps over the separator. After the last row this is past the end and stops the loop.
    at = end + 1;
    std::vector<std::string_view> words;
    for (size_t w = 0; w < row.size();) {
      size_t next = row.find(' ', w);
      if (next == std::string_view::npos) next = row.size();
      // Repeated blanks produce no empty words, so the spaces around "|" don't matter.
      if (next > w) words.push_back(row.substr(w, next - w));
      w = next + 1;
    }
    if (words.empty()) continue;
    // Stays -1, which appends the row, unless an IX word is given. IX counts from 1 and the index
    // from 0, so "IX=3" selects index 2.
    int32_t ix = -1;
    bool deleted = false;
    VisioCells cells;
    for (size_t i = 1; i < words.size(); ++i) {
      std::string_view word = words[i];
      // A word is split at its first "=", so a cell's text may contain further ones.
      size_t equals = word.find('=');
      if (word == "Del") {
        deleted = true;
      } else if (word.substr(0, equals) == "IX") {
        ix = std::stoi(std::string(word.substr(equals + 1))) - 1;
      } else if (equals != std::string_view::npos) {
        cells.Set(Widened(word.substr(0, equals)), Widened(word.substr(equals + 1)));
      }
    }
    CVisioSegment* segment = section.GetRow(ix, Widened(words[0]), warnings);
    // A failed assertion returns from this function alone; the test that called it goes on.
    ASSERT_NE(segment, nullptr) << words[0];
    segment->SetDeleted(deleted);
    segment->ReadCells(cells.Lookup());
  }
}

inline std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string out = text;
  // The decimal point ends the trimming, so 190.500000 becomes 190.5 and 100.000000 becomes "100."
  // without losing the zeros of its whole part.
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  // A tiny negative such as -0.0000001 prints as -0.000000 and is trimmed to "-0", which would not
  // match an expected 0.
  return out == "-0" ? "0" : out;
}

inline const char* KindName(uint8_t kind) {
  switch (kind) {
    case kRowStart: return "Start";
    case kRowLineTo: return "LineTo";
    case kRowArcTo: return "ArcTo";
    case kRowEllipseTo: return "EllipseTo";
    case kRowSplineKnot: return "SplineKnot";
    case kRowSplineStart: return "SplineStart";
    // An unknown kind shows up in the compared text instead of passing unnoticed.
    default: return "?";
  }
}

// "Start 0 254, LineTo 254 254 / Start ...": every section's rows with X and Y, then A and B of
// arcs, then C and D of elliptical arcs.
inline std::string RowsText(CKVShape& shape) {
  std::string out;
  for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
    CKVGeometry* section = shape.GetGeometry(s);
    if (s > 0) out += " / ";
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      CKVSegment* row = section->GetRow(r);
      if (r > 0) out += ", ";
      out += KindName(row->GetKind());
      for (CKVDoubleProp* cell : {row->GetXCell(), row->GetYCell(), row->GetACell(),
                                  row->GetBCell(), row->GetCCell(), row->GetDCell()}) {
        // A row returns null for cells it lacks, so the row itself decides how many numbers follow
        // its name.
        if (cell != nullptr) out += " " + Number(cell->GetDouble());
      }
    }
  }
  return out;
}

inline bool EveryCellFinite(CKVShape& shape) {
  bool finite = true;
  for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
    shape.GetGeometry(s)->VisitCells([&finite](CKVProperty& cell, KVPropertyId) {
      // Once false the result stays false, whatever later cells hold.
      finite = finite && std::isfinite(cell.GetDouble());
    });
  }
  return finite;
}

class VisioGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    m_document.InitNewDocument();
    CKVPage* page = m_document.GetPageAt(0);
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(m_document.NewObjectId());
    // Two inches by one, at 254 units to the inch.
    shape->GetWidthCell().SetDouble(508);
    shape->GetHeightCell().SetDouble(254);
    // Taken before the page becomes the owner; the raw pointer then serves the tests and the
    // reader.
    m_shape = shape.get();
    page->AppendPaint(std::move(shape));
    m_reader = std::make_unique<FakeVisioReader>(*m_shape);
  }

  // The section is returned so that a test can still mark it deleted or give it cells before
  // Convert.
  CVisioGeometry& AddSection(std::string_view rows) {
    CVisioGeometry* section = m_record.GetGeometry(-1, *m_reader);
    EXPECT_NE(section, nullptr);
    ReadVisioRows(*section, rows, *m_reader);
    return *section;
  }

  // May be called more than once in a test; the record keeps its sections in between.
  void Convert() { m_record.ConvertGeometries(*m_reader); }

  CKVShape& Shape() { return *m_shape; }
  FakeVisioReader& Reader() { return *m_reader; }
  CVisioShape& Record() { return m_record; }

 private:
  // Members are destroyed in reverse order, so the document, whose page owns the shape, outlives
  // the reader that refers to it.
  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
  std::unique_ptr<FakeVisioReader> m_reader;
  CVisioShape m_record;
};
