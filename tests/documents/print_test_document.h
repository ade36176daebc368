// A test that prints a document: Qt, the drawing ports and the formula engine installed, and
// a document whose every page holds one filled box in a colour of its own.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "render/ports/install_ports.h"
#include "tests/documents/documents_test_support.h"
#include "tests/support/temp_folder.h"

// Fill colours, blue, green and red bytes from the top, and their pixels.
inline constexpr COLORREF kPrintColours[] = {0x0000FF, 0x00C000, 0xFF0000, 0x00C0C0};
inline constexpr QRgb kPrintPixels[] = {0xFFFF0000, 0xFF00C000, 0xFF0000FF, 0xFFC0C000};

class PrintDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureDocumentsQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
  }

  // Pages of the given size, page i holding a filled 40 mm box 20 mm in from its corner in the
  // i-th colour.
  void BuildPrintDocument(const std::u16string& width, const std::u16string& height, int32_t pages,
                          uint8_t tiling = 0) {
    document.InitNewDocument();
    document.SetCustomPaper(width, height, false);
    while (document.GetPageCount() < pages) document.AppendPage(std::make_unique<CKVPage>());
    document.GetDocProps().SetStoredPaperSize(2100, 2970);
    document.GetDocProps().GetPrintLayout().usePlacing = tiling;
    for (int32_t i = 0; i < pages; ++i) {
      CKVShape* box = document.GetPageAt(i)->DrawRect({200, 200}, {600, 600});
      ASSERT_NE(box, nullptr);
      box->GetFillPart().SetPattern(1);
      box->GetFillPart().SetFillColorRGB(kPrintColours[i % 4]);
    }
  }

  CKVDocument document;
  TempFolder folder;
};

