// Reads a small Visio XML drawing, written in the test, through the program's own reader into a
// new document, and finds what it made: the paint of a Visio shape by its name, cells by id.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "formats/visio/visio_element_tree.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/property.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

struct VisioDrawingRead {
  std::unique_ptr<CKVDocument> document;
  bool read = false;
  std::string warnings;
  std::string errors;

  CKVPage* Page(int32_t index = 0) const { return document->GetPageAt(index); }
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
inline VisioDrawingRead ReadVisioDrawing(const std::string& body) {
  InstallFormulaEngine();
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "drawing.vdx";
  std::ofstream(path, std::ios::binary)
      << "<?xml version='1.0' encoding='utf-8'?>\n"
         "<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'>"
      << body << "</VisioDocument>";
  VisioDrawingRead result;
  result.document = std::make_unique<CKVDocument>();
  result.document->InitNewDocument();
  CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
  CVisioXmlSerializer reader;
  CVisioTags tags(&archive, &reader);
  EXPECT_TRUE(tags.RegisterTags());
  result.read = reader.Read(archive, result.document.get(), &tags, {}, nullptr);
  result.warnings = kvplatform::Utf16ToUtf8String(archive.GetWarnings());
  result.errors = kvplatform::Utf16ToUtf8String(archive.GetErrors());
  return result;
}

// A page 11 inches high holding the shapes.
inline std::string VisioPage(const std::string& shapes, const std::string& sheet = {}) {
  return "<Pages><Page ID='0' NameU='Page-1'><PageSheet><PageProps><PageWidth>8.5</PageWidth>"
         "<PageHeight>11</PageHeight></PageProps>" +
         sheet + "</PageSheet><Shapes>" + shapes + "</Shapes></Page></Pages>";
}
