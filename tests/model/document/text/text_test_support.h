// A shape with a text block for the text tests, the rows as plain values, and an undo helper.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

namespace kvtest {

// What a character row says, compared as a whole.
struct CharRun {
  int32_t count;
  uint8_t style;
  int32_t font;
  int16_t size;
  // The whole colour word, so colours that differ in any of its bits count as different.
  uint32_t color;
  int32_t link;
  // Lets a test compare a whole vector of runs with a single EXPECT_EQ.
  bool operator==(const CharRun&) const = default;
};

inline std::vector<CharRun> CharRuns(const CKVText& text) {
  std::vector<CharRun> runs;
  for (int32_t i = 0; i < text.GetCharacterRowCount(); ++i) {
    const CKVCharacterRow& row = *text.GetCharacterRow(i);
    // The values are given in the order of CharRun's fields, so a change of that order has to be
    // made here as well.
    runs.push_back({row.GetCount(), row.m_style.GetValue(), row.m_font.GetValue(),
                    row.m_size.GetValue(), row.m_color.GetValue().GetWord(),
                    row.m_hyperlink.GetValue()});
  }
  return runs;
}

// Row lengths alone, for tests that care where the rows split and not how they look. Pasting 14
// characters into "[]" gives 1, 6, 5, 3, 1, for example.
inline std::vector<int32_t> CharCounts(const CKVText& text) {
  std::vector<int32_t> counts;
  for (int32_t i = 0; i < text.GetCharacterRowCount(); ++i) {
    counts.push_back(text.GetCharacterRow(i)->GetCount());
  }
  return counts;
}

// The same for the paragraph rows, which split independently of the character rows.
inline std::vector<int32_t> ParaCounts(const CKVText& text) {
  std::vector<int32_t> counts;
  for (int32_t i = 0; i < text.GetParagraphRowCount(); ++i) {
    counts.push_back(text.GetParagraphRow(i)->GetCount());
  }
  return counts;
}

struct TextFixture {
  // Declared before the text block. Members are destroyed in reverse order, so the block goes
  // while its page and shape still exist.
  CKVPage page;
  CKVShape* shape = nullptr;
  std::unique_ptr<CKVText> text;

  TextFixture() {
    auto owned = std::make_unique<CKVShape>(&page);
    CKVPlaceObject::Placement placement;
    // The local pin is the middle of the shape, half of 200 by half of 100.
    placement.width = 200.0;
    placement.height = 100.0;
    placement.pinX = 100.0;
    placement.pinY = 50.0;
    placement.locPinX = 100.0;
    placement.locPinY = 50.0;
    owned->SetPlacementDirect(placement);
    // Taken before the page receives ownership, since the move leaves owned empty. The pointer is
    // borrowed and valid as long as the page keeps the shape.
    shape = owned.get();
    page.AppendPaint(std::move(owned));
    text = CreateTextBlock(shape);
  }
  // The destructor body runs before any member is destroyed, so the block is cleared with its
  // shape and page still alive.
  ~TextFixture() { text->Clear(false); }

  // Text with one character row per piece; the pieces' sizes are 10, 11, 12, ...
  void SetRuns(const std::vector<std::u16string>& pieces) {
    std::u16string all;
    for (const auto& piece : pieces) all += piece;
    text->SetText(all.data(), static_cast<int32_t>(all.size()), nullptr);
    int32_t start = 0;
    int16_t size = 10;
    for (const auto& piece : pieces) {
      int32_t end = start + static_cast<int32_t>(piece.size());
      // The differing sizes are what splits the text into rows. The pieces "plain ", "bold\n" and
      // "big" get size 10 on 0 to 6, 11 on 6 to 11 and 12 on 11 to 14. The null history keeps this
      // setup out of undo.
      text->SetSizeRange(size++, nullptr, start, end);
      start = end;
    }
  }

  bool Type(const std::u16string& chars, int32_t at, CKVCommandHistory* history,
            bool merge = true) {
    KVTextEdit edit;
    // An empty range replaces nothing, so the edit is a pure insertion.
    edit.start = edit.end = at;
    // Points into the caller's string, which outlives the call to ReplaceText.
    edit.inserted = chars.data();
    edit.insertedLength = static_cast<int32_t>(chars.size());
    edit.merge = merge;
    edit.history = history;
    return text->ReplaceText(edit, false);
  }

  bool Remove(int32_t start, int32_t end, CKVCommandHistory* history, bool merge = true,
              int32_t kind = 0) {
    // No inserted text is set, so the range is removed and nothing takes its place.
    KVTextEdit edit;
    edit.start = start;
    edit.end = end;
    edit.merge = merge;
    edit.history = history;
    edit.kind = kind;
    return text->ReplaceText(edit, false);
  }
};

// Undoes every step of the history, newest first, each command newest first; the way back is
// recorded into `redo`, one step per undone step.
inline void UndoAll(CKVText& text, const CKVCommandHistory& history, CKVCommandHistory& redo) {
  // The steps are walked by reference while redo is being filled, so redo must be a different
  // history.
  const auto& steps = history.GetSteps();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    redo.BeginGroup();
    for (auto it = (*step)->rbegin(); it != (*step)->rend(); ++it) {
      // A failure ends this helper but not the test that called it. ASSERT is possible here
      // because the function returns void.
      ASSERT_TRUE(text.ReplayCommand(**it, &redo)) << (*it)->GetType();
    }
    redo.EndGroup();
  }
}

}  // namespace kvtest
