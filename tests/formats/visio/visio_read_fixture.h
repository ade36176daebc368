// A small Visio drawing read into a new document with its pages, layers and formula engine, as
// the program opens one, and what it made found by name: the paint of a Visio shape, its cells.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/cells/property.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "platform/text_encoding.h"
#include "tests/formats/visio/visio_reader_fixture.h"

struct VisioDrawingRead : VisioRead {
  // The first paint of the page whose name is `name`, searched through groups too.
  CKVPaint* Shape(const std::u16string& name, int32_t page = 0) const {
    return Find(*Page(page), name);
  }
  double Value(const std::u16string& shape, KVPropertyId id) const {
    CKVPaint* paint = Shape(shape);
    EXPECT_NE(paint, nullptr) << kvplatform::Utf16ToUtf8String(shape);
    if (paint == nullptr) return -1.0;
    CKVProperty* cell = paint->GetPropertyCell(id, -1, -1, nullptr);
    EXPECT_NE(cell, nullptr) << id;
    return cell != nullptr ? cell->GetDouble() : -1.0;
  }

 private:
  static CKVPaint* Find(CKVMasterGroup& container, const std::u16string& name) {
    for (const std::unique_ptr<CKVPaint>& paint : container.Children()) {
      CKVProperty* cell = paint->GetPropertyCell(kPropObjName, -1, -1, nullptr);
      if (cell != nullptr && cell->GetText() == name) return paint.get();
      if (auto* group = dynamic_cast<CKVGroup*>(paint.get())) {
        if (CKVPaint* inner = Find(*group, name)) return inner;
      }
    }
    return nullptr;
  }
};

// `body` goes inside VisioDocument.
inline std::unique_ptr<VisioDrawingRead> ReadVisioDrawing(const std::string& body) {
  InstallFormulaEngine();
  auto drawing = std::make_unique<VisioDrawingRead>();
  drawing->document->InitNewDocument();
  drawing->Read(VisioDrawing(body));
  return drawing;
}

// A page 8.5 by 11 inches holding the shapes.
inline std::string VisioPage(const std::string& shapes, const std::string& sheet = {}) {
  return "<Pages><Page ID='0' NameU='Page-1'><PageSheet><PageProps><PageWidth>8.5</PageWidth>"
         "<PageHeight>11</PageHeight></PageProps>" +
         sheet + "</PageSheet><Shapes>" + shapes + "</Shapes></Page></Pages>";
}
