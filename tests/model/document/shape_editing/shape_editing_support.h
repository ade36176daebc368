// A document with one shape on its first page, and the shape's rows and frame written out as text
// for the shape-editing tests.
#pragma once

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "tests/support/polyline_rows.h"

// The document is held by value and owns the page, which owns the shape, so the references handed
// out are good only while this object lives. An edit is undoable when a test passes History() to
// it and wraps it in a user action on Document().
class ShapeEditingDocument {
 public:
  ShapeEditingDocument() {
    m_document.InitNewDocument();
    CKVPage* page = m_document.GetPageAt(0);
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(m_document.NewObjectId());
    // The raw pointer is read before the move, because the unique_ptr is null once the page has
    // taken the shape.
    m_shape = shape.get();
    page->AppendPaint(std::move(shape));
  }

  CKVDocument& Document() { return m_document; }
  CKVShape& Shape() { return *m_shape; }
  CKVCommandHistory* History() { return &m_document.GetHistory(); }

  // A section of straight rows through the points, appended without undo.
  void AddPolyline(std::initializer_list<KV_DPOINT> points) {
    auto section = std::make_unique<CKVGeometry>();
    AppendPolylineRows(*section, points);
    // The -1 puts the section after those already there, so a second call on the same shape makes
    // section 1.
    m_shape->InsertGeometry(std::move(section), nullptr, -1);
  }

  // The local pin goes to the middle of the frame, so pin (50, 50) with size 100 by 100 lets local
  // and page coordinates coincide while the angle is zero. Tests that read flattened points or the
  // local frame call RecomputeGeometry or UpdateLocalFrame afterwards.
  void SetFrame(double pinX, double pinY, double width, double height) {
    m_shape->GetPinXCell().SetDouble(pinX);
    m_shape->GetPinYCell().SetDouble(pinY);
    m_shape->GetWidthCell().SetDouble(width);
    m_shape->GetHeightCell().SetDouble(height);
    m_shape->GetLocPinXCell().SetDouble(width / 2);
    m_shape->GetLocPinYCell().SetDouble(height / 2);
  }

 private:
  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
};

// A missing cell still takes a place in the text, as "-". Seventeen significant digits tell any
// two different finite doubles apart, and the "f" shows a formula that was lost or gained even
// when the value is the same.
inline std::string ShapeCellText(CKVProperty* cell) {
  if (cell == nullptr) return "-";
  char text[48];
  std::snprintf(text, sizeof text, "%.17g%s", cell->GetDouble(), cell->HasFormula() ? "f" : "");
  return text;
}

// Every row's kind, marks and cells, every section's flags and the frame cells, bit for bit.
inline std::string DumpShapeGeometry(CKVShape& shape) {
  std::string out = "frame";
  for (CKVProperty* cell :
       {static_cast<CKVProperty*>(&shape.GetWidthCell()), static_cast<CKVProperty*>(&shape.GetHeightCell()),
        static_cast<CKVProperty*>(&shape.GetPinXCell()), static_cast<CKVProperty*>(&shape.GetPinYCell()),
        static_cast<CKVProperty*>(&shape.GetAngleCell()),
        static_cast<CKVProperty*>(&shape.GetLocPinXCell()),
        static_cast<CKVProperty*>(&shape.GetLocPinYCell())}) {
    out += " " + ShapeCellText(cell);
  }
  for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
    CKVGeometry& section = *shape.GetGeometry(s);
    out += "\nsection " + std::to_string(section.IsVisible()) + std::to_string(section.IsFilled());
    for (int32_t r = 0; r < section.RowCount(); ++r) {
      CKVSegment* row = section.GetRow(r);
      out += "\n  " + std::to_string(row->GetFlags());
      for (CKVProperty* cell : {static_cast<CKVProperty*>(row->GetXCell()),
                                static_cast<CKVProperty*>(row->GetYCell()),
                                static_cast<CKVProperty*>(row->GetACell()),
                                static_cast<CKVProperty*>(row->GetBCell()),
                                static_cast<CKVProperty*>(row->GetCCell()),
                                static_cast<CKVProperty*>(row->GetDCell())}) {
        out += " " + ShapeCellText(cell);
      }
      // The first row must have no predecessor and each later row must point at the one before it.
      // A wrong link changes the text, so a comparison of dumps fails even if every cell is right.
      if (row->GetPrevious() != (r == 0 ? nullptr : section.GetRow(r - 1))) out += " (badlink)";
    }
  }
  return out;
}

// Whether any row cell or frame cell holds a NaN or an infinity.
inline bool ShapeHasNonFiniteValue(CKVShape& shape) {
  // The search works because the dump's own words contain neither "nan" nor "inf"; a new label
  // that did would make every shape look broken.
  std::string dump = DumpShapeGeometry(shape);
  return dump.find("nan") != std::string::npos || dump.find("inf") != std::string::npos;
}
