// A shape with a text block on a document's page, and a warnings sink that keeps what it is told.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/visio/visio_warnings.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

class VisioWarningList : public KVVisioWarnings {
 public:
  void AddWarning(std::string text) override { lines.push_back(std::move(text)); }
  // One entry per warning, in the order given. It grows until a test clears it, so a test that
  // counts warnings case by case has to empty it or use a new list.
  std::vector<std::string> lines;
};

// One document serves the whole test, and NewText can be called again for each case. Shapes made
// earlier stay on the page, while the accessors show only the newest one.
class VisioTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    m_document.InitNewDocument();
    NewText();
  }

  // A fresh shape of its own, whose text the test reads next.
  void NewText() {
    CKVPage* page = m_document.GetPageAt(0);
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(m_document.NewObjectId());
    // 508 by 254 model units is 2 by 1 inches.
    shape->GetWidthCell().SetDouble(508);
    shape->GetHeightCell().SetDouble(254);
    // Taken before the move below, which leaves `shape` empty and hands the shape over to the
    // page.
    m_shape = shape.get();
    page->AppendPaint(std::move(shape));
    m_shape->Initialize();
    m_text = m_shape->GetTextBlock();
    // On failure this returns from NewText only, not from the test that called it.
    ASSERT_NE(m_text, nullptr);
  }

  CKVShape& Shape() { return *m_shape; }
  int32_t NewObjectId() { return m_document.NewObjectId(); }
  // Rows appended until the block has that many of each kind.
  void AddRows(int32_t charRows, int32_t paraRows) {
    // Rows are only added, at the end. A block that already has enough rows is left as it is, so
    // the numbers are minimums.
    while (m_text->GetCharacterRowCount() < charRows) {
      m_text->InsertCharacterRow(m_text->GetCharacterRowCount(),
                                 std::make_unique<CKVCharacterRow>(), nullptr);
    }
    while (m_text->GetParagraphRowCount() < paraRows) {
      m_text->InsertParagraphRow(m_text->GetParagraphRowCount(),
                                 std::make_unique<CKVParagraphRow>(), nullptr);
    }
  }

  CKVText& Text() { return *m_text; }
  // Characters per row, in row order, so that one comparison checks both the number of rows and
  // how the text is split among them.
  std::vector<int32_t> CharCounts() const {
    std::vector<int32_t> counts;
    for (int32_t i = 0; i < m_text->GetCharacterRowCount(); ++i) {
      counts.push_back(m_text->GetCharacterRow(i)->GetCount());
    }
    return counts;
  }
  std::vector<int32_t> ParaCounts() const {
    std::vector<int32_t> counts;
    for (int32_t i = 0; i < m_text->GetParagraphRowCount(); ++i) {
      counts.push_back(m_text->GetParagraphRow(i)->GetCount());
    }
    return counts;
  }

  VisioWarningList warnings;

 private:
  CKVDocument m_document;
  // This pointer and m_text are borrowed, and the next NewText points them at another shape.
  CKVShape* m_shape = nullptr;
  CKVText* m_text = nullptr;
};
