// Random user actions on a small document: after any mix of edits, undos and redos the
// document equals its state at the history's position.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

// A paint and, for a group, its members, in stacking order.
void DumpPaint(CKVDocument& document, CKVPaint& paint, std::string& out) {
  // std::to_string keeps six decimals of a double. The widths the edits write are multiples of
  // 2.5, so two different widths also differ in the text.
  out += " " + std::to_string(paint.GetId()) + "/" + std::to_string(paint.GetWidthCell().GetDouble()) +
         "/" + std::to_string(paint.GetPinXCell().GetDouble()) + "/" +
         std::to_string(paint.GetPinYCell().GetDouble()) + "/" +
         std::to_string(paint.GetLockCell(kPropLockWidth)->GetBool()) + "/" +
         std::to_string(paint.GetLayerCell().GetInt());
  // A paint that is back on its page but is not what the lookup by its id returns gets a mark, so
  // the dump differs from one taken while the index was right.
  if (document.FindObjectById(paint.GetId()) != &paint) out += "(unindexed)";
  if (CKVGroup* group = paint.AsGroup()) {
    // The brackets make membership part of the text: a shape inside a group dumps differently from
    // the same shape standing beside it.
    out += "[";
    for (const auto& member : group->Children()) DumpPaint(document, *member, out);
    out += " ]";
  }
}

// Everything the random edits can change, written out in order.
std::string DumpDocument(CKVDocument& document) {
  std::string out;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    CKVPage* page = document.GetPageAt(i);
    // Names are written as lengths only. RenamePage is given runs of one letter, so for those
    // names the length says it all.
    out += "page " + std::to_string(page->GetId()) + " " + std::to_string(page->GetName().size()) +
           " " + std::to_string(page->IsBackground()) + " " +
           std::to_string(page->GetBackgroundId()) + ":";
    for (const auto& paint : page->Children()) DumpPaint(document, *paint, out);
    out += "\n";
  }
  for (int32_t i = 0; i < document.GetLayerCount(); ++i) {
    CKVLayer* layer = document.GetLayer(i);
    out += "layer " + std::to_string(layer->GetId()) + " " + std::to_string(layer->GetFlags()) +
           " " + std::to_string(layer->GetName().size()) + "\n";
  }
  out += "active " + std::to_string(document.GetActiveLayerId());
  CKVDocProps& props = document.GetDocProps();
  out += "\nsetup " + std::to_string(props.GetPageSizeKind()) + " " +
         std::to_string(props.GetPaperIndex()) + " " + std::to_string(props.GetOrientation()) +
         " " + std::to_string(document.GetPageWidth()) + " " +
         std::to_string(document.GetDrawingScale()) + " " + std::to_string(document.GetOptionFlags()) +
         " " + std::to_string(document.GetLineJumpSize());
  return out;
}

// One generator drives every choice, so a seed replays the same run with the same toolchain. Edits
// go through the document's history; AddShape does not and is meant for the setup before the first
// dump.
class RandomEditor {
 public:
  RandomEditor(CKVDocument& document, uint32_t seed) : m_document(document), m_random(seed) {}

  // Yields 0 to count - 1. The count must be at least 1, which is why callers test for an empty
  // page before they pick a paint.
  int32_t Pick(int32_t count) {
    return std::uniform_int_distribution<int32_t>(0, count - 1)(m_random);
  }

  CKVPaint* AnyShape() {
    CKVPage* page = m_document.GetPageAt(Pick(m_document.GetPageCount()));
    // An empty page gives null, and the edit that asked then does nothing. Only the page's direct
    // children are candidates, so a group can be returned but not its members.
    if (page->GetPaintCount() == 0) return nullptr;
    return page->Children()[static_cast<size_t>(Pick(page->GetPaintCount()))].get();
  }

  void AddShape(CKVPage* page) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(m_document.NewObjectId());
    shape->GetPinXCell().SetDouble(Pick(100));
    shape->GetPinYCell().SetDouble(Pick(100));
    page->AppendPaint(std::move(shape));
  }

  // Two or three paints of one page into a new group, or a group of the page dissolved.
  void GroupOrUngroup() {
    CKVPage* page = m_document.GetPageAt(Pick(m_document.GetPageCount()));
    if (page->GetPaintCount() == 0) return;
    CKVPaint* first = page->GetPaintAt(Pick(page->GetPaintCount()));
    // The coin is tossed only when the paint is a group. If it is not dissolved, the group goes on
    // as an ordinary candidate below, which is how nested groups arise.
    if (CKVGroup* group = first->AsGroup(); group != nullptr && Pick(2) == 0) {
      m_document.UngroupPaints(*group, *page, true);
      return;
    }
    std::vector<CKVPaint*> paints{first};
    for (int32_t n = 1 + Pick(2); n > 0; --n) {
      CKVPaint* other = page->GetPaintAt(Pick(page->GetPaintCount()));
      // A paint drawn twice is kept once, so the list holds no duplicates and may end up with the
      // first paint alone.
      if (std::find(paints.begin(), paints.end(), other) == paints.end()) paints.push_back(other);
    }
    // The index runs from -1 to the number of paints left outside the group. With 5 paints and 2
    // of them grouped, Pick(5) gives 0 to 4 and the index is -1 to 3, where 3 lies behind the
    // remaining three.
    const int32_t index = Pick(page->GetPaintCount() - static_cast<int32_t>(paints.size()) + 2) - 1;
    if (m_document.GroupPaints(CKVGroup::CreateGroupAround(page, paints), paints, *page, index,
                               true, Pick(2) == 0) != nullptr) {
      ++groupsMade;
    }
  }

  // Counts the groups really made, so that RunRandomHistory can tell a run that exercised grouping
  // from one that passed without it.
  int32_t groupsMade = 0;

  void ChangeSetup() {
    switch (Pick(5)) {
      case 0: m_document.SetStandardPaper(Pick(CKVDocProps::kPaperCount), true); break;
      case 1: m_document.SetPageOrientation(Pick(2), true); break;
      case 2: m_document.SetScaleRatio(Pick(4), Pick(10), true); break;
      // Shifts 0x4 by 0, 1 or 2 places, so the flag is 0x4, 0x8 or 0x10.
      case 3: m_document.SetOptionFlag(0x4 << Pick(3), Pick(2) == 0, true); break;
      default: m_document.SetLineJumpSize(Pick(4) * 10.0, true); break;
    }
  }

  void OneEdit() {
    CKVCommandHistory* history = &m_document.GetHistory();
    const int32_t pages = m_document.GetPageCount();
    // Grouping owns two of the 13 numbers, 8 and 11, and so comes up twice as often as an edit
    // with a single number.
    switch (Pick(13)) {
      case 0:
        if (CKVPaint* shape = AnyShape()) {
          shape->SetDoubleValue(&shape->GetWidthCell(), kPropWidth, Pick(50) * 2.5, history, 259);
        }
        break;
      case 1:
        if (CKVPaint* shape = AnyShape()) {
          CKVBoolProp* lock = shape->GetLockCell(kPropLockWidth);
          shape->SetBoolValue(lock, kPropLockWidth, !lock->GetBool(), history, 96);
        }
        break;
      case 2:
        m_document.InsertPage(nullptr, Pick(pages + 1), true);
        break;
      case 3:
        m_document.DeletePage(Pick(pages), true);
        break;
      case 4:
        m_document.MovePage(Pick(pages), Pick(pages), true);
        break;
      case 5:
        m_document.AddLayer(history);
        break;
      case 6:
        // The last layer is kept, because other edits pick from the layer list and Pick needs a
        // count of at least 1.
        if (m_document.GetLayerCount() > 1) {
          m_document.DeleteLayerAt(history, Pick(m_document.GetLayerCount()));
        }
        break;
      case 7: {
        CKVLayer* layer = m_document.GetLayer(Pick(m_document.GetLayerCount()));
        if (Pick(2) == 0) {
          layer->SetVisible(history, !layer->IsVisible());
        } else {
          // The name grows by one character each time, so the rename shows in the dump although
          // only the length is written there.
          layer->SetName(history, layer->GetName() + u"x");
        }
        break;
      }
      case 8:
      case 11:
        GroupOrUngroup();
        break;
      case 12:
        ChangeSetup();
        break;
      case 9:
        m_document.RenamePage(Pick(pages), std::u16string(static_cast<size_t>(Pick(4)), u'p'),
                              true);
        break;
      case 10: {
        // Drawn before the branch, so it uses up a number even when the background flag is changed
        // instead. The page can also be picked as its own background.
        CKVPage* background = m_document.GetPageAt(Pick(pages));
        if (Pick(2) == 0) {
          m_document.SetPageIsBackground(Pick(pages), Pick(2) == 0, true);
        } else {
          m_document.SetPageBackgroundId(Pick(pages), background->GetId(), true);
        }
        break;
      }
      default: {
        CKVLayer* layer = m_document.GetLayer(Pick(m_document.GetLayerCount()));
        m_document.SetActiveLayer(history, layer->GetId());
        break;
      }
    }
  }

 private:
  CKVDocument& m_document;
  std::mt19937 m_random;
};

// Keeps a list of dumps in parallel with the history's steps and compares the document with the
// matching dump after each round. The setup runs before the first dump, so that dump is the state
// to which undoing every step must lead.
void RunRandomHistory(uint32_t seed, int32_t undoLimit, int32_t rounds) {
  CKVDocument document;
  document.InitNewDocument();
  document.GetHistory().SetUndoLimit(undoLimit);
  RandomEditor editor(document, seed);
  for (int32_t i = 0; i < 2; ++i) document.InsertPage(nullptr, -1, false);
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    for (int32_t n = 0; n < 2; ++n) editor.AddShape(document.GetPageAt(i));
  }
  CKVCommandHistory& history = document.GetHistory();
  // states[i] is the document after step i - 1; states[position + 1] is the current one.
  std::deque<std::string> states{DumpDocument(document)};

  for (int32_t round = 0; round < rounds; ++round) {
    // About two rounds in ten undo and two redo. When a low number finds nothing to undo it tries
    // a redo, and if that is impossible too the round edits.
    const int32_t choice = editor.Pick(10);
    if (choice < 2 && history.CanUndo()) {
      ASSERT_TRUE(document.Undo());
    } else if (choice < 4 && history.CanRedo()) {
      ASSERT_TRUE(document.Redo());
    } else {
      // Taken before the edits, because a new step replaces everything that could still be redone
      // from here.
      const int32_t before = history.GetPosition();
      document.BeginUserAction(true);
      // One to three edits share one user action and are undone together.
      for (int32_t n = 1 + editor.Pick(3); n > 0; --n) editor.OneEdit();
      // Read while the action is still open. Edits may change nothing, for instance on an empty
      // page; such a round adds no dump.
      const bool recorded = !history.GetRecordingGroup()->empty();
      document.EndUserAction(false);
      if (recorded) {
        // Keeps the dumps up to the current position. At position 2 of 5 steps, 4 of 6 dumps stay
        // and the new one makes 5, matching the 4 steps now in the history.
        states.resize(static_cast<size_t>(before + 2));
        states.push_back(DumpDocument(document));
        while (states.size() > history.GetSteps().size() + 1) states.pop_front();
      }
    }
    ASSERT_EQ(states.size(), history.GetSteps().size() + 1) << "round " << round;
    // Position -1 means no step is applied and selects the first dump. The check also runs after
    // rounds that recorded nothing, so an edit that changes the document without recording it
    // fails here.
    ASSERT_EQ(DumpDocument(document), states[static_cast<size_t>(history.GetPosition() + 1)])
        << "seed " << seed << " round " << round;
  }
  EXPECT_GT(editor.groupsMade, 0) << "seed " << seed;
}

// With at most one step a round, 150 rounds stay below the limit of 1000 and no step is dropped
// for space.
TEST(UndoPropertyTest, UndoAndRedoReturnTheDocumentToEachStep) {
  for (uint32_t seed = 1; seed <= 8; ++seed) RunRandomHistory(seed, 1000, 150);
}

// The limit of 4 makes the history shed old steps, so the oldest dump left stands for a state
// after some edits instead of the initial document.
TEST(UndoPropertyTest, ABoundedHistoryStillReturnsToEachKeptStep) {
  for (uint32_t seed = 11; seed <= 14; ++seed) RunRandomHistory(seed, 4, 150);
}

}  // namespace
