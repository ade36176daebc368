/*
 * Checks that a drawable's content survives two journeys: through a binary archive, and by copying
 * into another document or a library. One Serialize method serves both storing and loading, so the
 * storage tests write a filled shape to bytes, read it into a fresh one and compare, or cut and
 * damage the bytes first. The copy tests use two documents whose hyperlink, colour and font face
 * tables number the same things differently, so a number copied unchanged would mean something
 * else in the target. Wrapper structs clear their shapes before destroying them; paints held in
 * other ways are cleared by hand or given to an owner.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/placed/glue_index.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/library.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/start_row.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "tests/support/memory_archive.h"

namespace {

// A shape that clears itself before it goes, as every owner does.
struct StoredShape {
  StoredShape() : shape(nullptr) {}
  // A destructor's body runs before its members are destroyed, so the shape is still whole when it
  // is cleared.
  ~StoredShape() { shape.Clear(false); }
  CKVShape shape;
};

// Gives neighbouring cells different values, so that cells stored and read in a different order
// would be noticed. The damage test also relies on the counts made here: three connection points,
// two sections and two rows in the first section.
void FillStoredShape(CKVShape& shape) {
  shape.SetId(12);
  shape.GetWidthCell().SetDouble(200.0);
  shape.GetHeightCell().SetDouble(80.0);
  shape.GetPinXCell().SetDouble(500.0);
  shape.GetAngleCell().SetDouble(0.5);
  shape.GetFlipYCell().SetBool(true);
  shape.GetLockCell(kPropLockDelete)->SetBool(true);
  shape.GetNonPrintingCell().SetBool(true);
  shape.GetDblClickCell().SetByte(4);
  for (double x : {10.0, 20.0, 30.0}) {
    auto row = std::make_unique<CKVConnectionRow>();
    row->x.SetDouble(x);
    // y is always x + 1, so swapped coordinates would show up.
    row->y.SetDouble(x + 1);
    // Index -1 appends, which keeps the points in the order 10, 20, 30.
    shape.InsertConnectionPoint(nullptr, std::move(row), -1);
  }
  auto control = std::make_unique<CKVControlRow>();
  control->xBehaviour.SetByte(6);
  control->comment.SetText(u"knob");
  shape.AppendControl(std::move(control));
  auto prop = std::make_unique<CKVCustomProp>();
  prop->label.SetText(u"Cost");
  prop->value.SetText(u"12");
  shape.AppendCustomProp(std::move(prop));
  CKVGeometry* section = shape.AddGeometry();
  section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  auto arc = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{100, 0});
  arc->GetACell()->SetDouble(50);
  arc->GetBCell()->SetDouble(-20);
  section->AppendRow(std::move(arc));
  // The second section has no rows and no fill, so the two sections can be told apart after
  // reading.
  shape.AddGeometry()->SetFilledValue(0);
}

std::vector<uint8_t> StoredShapeBytes() {
  StoredShape source;
  FillStoredShape(source.shape);
  return StoreToBytes([&](CKVBinArch& a) { source.shape.Serialize(a); });
}

// The position of the int32 `count` that stands just before the first section of `tag` (a list's
// count and its first item), or after that section's header and `skip` bytes.
size_t FindCountNearSection(const std::vector<uint8_t>& bytes, uint8_t tag, int32_t count,
                            bool before, size_t skip) {
  // Starting at 4 leaves room for a count before the tag, and the upper limit keeps a count after
  // the header inside the bytes. The header takes 5 bytes: with a skip of 4, the row count of a
  // section at i lies at i + 9.
  for (size_t i = 4; i + 5 + skip + 4 <= bytes.size(); ++i) {
    if (bytes[i] != tag) continue;
    const size_t at = before ? i - 4 : i + 5 + skip;
    int32_t value = 0;
    std::memcpy(&value, &bytes[at], 4);
    // The tag's byte value can also occur inside other data, so a position counts only if the
    // expected number stands there too.
    if (value == count) return at;
  }
  // Zero means not found; the caller checks for it before writing.
  return 0;
}

TEST(PaintStorage, ShapeReadsBackCellsRowsAndSections) {
  const std::vector<uint8_t> bytes = StoredShapeBytes();
  StoredShape read;
  // Stops the test on a failed read, since the checks below index into lists that would then be
  // missing.
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  CKVShape& shape = read.shape;
  EXPECT_EQ(shape.GetId(), 12);
  EXPECT_EQ(shape.GetWidthCell().GetDouble(), 200.0);
  EXPECT_EQ(shape.GetHeightCell().GetDouble(), 80.0);
  EXPECT_EQ(shape.GetPinXCell().GetDouble(), 500.0);
  EXPECT_EQ(shape.GetAngleCell().GetDouble(), 0.5);
  EXPECT_TRUE(shape.GetFlipYCell().GetBool());
  EXPECT_TRUE(shape.GetLockCell(kPropLockDelete)->GetBool());
  EXPECT_TRUE(shape.GetNonPrintingCell().GetBool());
  EXPECT_EQ(shape.GetDblClickCell().GetByte(), 4);
  // This cell was never set, so 255 is its default, which has to survive the round trip as well.
  EXPECT_EQ(shape.GetActionDblClickCell().GetByte(), 255);
  ASSERT_EQ(shape.GetConnectionPointCount(), 3);
  EXPECT_EQ(shape.GetConnectionPoint(2)->x.GetDouble(), 30.0);
  EXPECT_EQ(shape.GetConnectionPoint(2)->y.GetDouble(), 31.0);
  ASSERT_EQ(shape.GetControlCount(), 1);
  EXPECT_EQ(shape.GetControl(0)->xBehaviour.GetByte(), 6);
  EXPECT_EQ(shape.GetControl(0)->comment.GetText(), u"knob");
  ASSERT_EQ(shape.GetCustomPropCount(), 1);
  EXPECT_EQ(shape.GetCustomProp(0)->label.GetText(), u"Cost");
  EXPECT_EQ(shape.GetCustomProp(0)->value.GetText(), u"12");
  EXPECT_EQ(shape.GetVariableCount(), 0);
  // Reading must not create what the source never had: no variables and no text block.
  EXPECT_EQ(shape.FindTextBlock(), nullptr);
  ASSERT_EQ(shape.GetGeometryCount(), 2);
  CKVGeometry* section = shape.GetGeometry(0);
  ASSERT_EQ(section->RowCount(), 2);
  EXPECT_EQ(section->GetRow(1)->GetKind(), kRowArcTo);
  EXPECT_EQ(section->GetRow(1)->GetBCell()->GetDouble(), -20.0);
  // Rows are linked to their predecessors, and the link has to point to the row that was read, not
  // to one of the source.
  EXPECT_EQ(section->GetRow(1)->GetPrevious(), section->GetRow(0));
  EXPECT_FALSE(shape.GetGeometry(1)->IsFilled());
}

TEST(PaintStorage, EveryTruncationGivesTheReadError) {
  const std::vector<uint8_t> bytes = StoredShapeBytes();
  // Tries each length from 0 up to one byte short of the whole; the full length is left out
  // because it loads. Each missing tail must be reported, so that a partly read shape is not taken
  // for a complete one.
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
    // A fresh shape for each length. Its destructor also clears whatever a broken-off read left
    // behind.
    StoredShape read;
    EXPECT_FALSE(LoadFromBytes(cut, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  }
}

TEST(PaintStorage, DamagedCountsGiveTheReadErrorBeforeAllocating) {
  // Describes one count to overwrite: where it stands, the value it should hold now and the value
  // to put there. The rest of the bytes stay as stored, so only the count can cause the failure.
  struct DamagedCount {
    const char* what;
    uint8_t tag;
    bool before;  // the count precedes the first section of the tag, else follows its header
    size_t skip;
    int32_t stored;
    int32_t damaged;
  } cases[] = {{"connection points overstated", 129, true, 0, 3, 0x7FFFFFFF},
               {"connection points negative", 129, true, 0, 3, -1},
               {"geometry sections overstated", 109, true, 0, 2, 0x40000000},
               {"geometry sections negative", 109, true, 0, 2, INT32_MIN},
               // A section's row count follows its Visible and Filled cells (two bytes each).
               {"rows of a section overstated", 109, false, 4, 2, 0x7FFFFFFF}};
  // The negative cases matter on their own: a check that only compares a count with an upper limit
  // would let -1 through.
  const std::vector<uint8_t> bytes = StoredShapeBytes();
  for (const DamagedCount& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> damaged = bytes;
    const size_t at = FindCountNearSection(damaged, c.tag, c.stored, c.before, c.skip);
    // Without this a count that was not found would lead to damage at the start of the bytes, and
    // the read could fail for another reason.
    ASSERT_NE(at, 0u);
    // Copied bytewise because the count can stand at any offset, not just one aligned for an
    // int32.
    std::memcpy(&damaged[at], &c.damaged, 4);
    StoredShape read;
    EXPECT_FALSE(LoadFromBytes(damaged, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  }
}

// Uses the plain paint class instead of a shape, so the text block has to be stored without any
// help from shape code.
TEST(PaintStorage, PaintWithTextBlockStores) {
  CKVPaint paint(nullptr, 3);
  paint.EnsureText();
  CKVBinArch store;
  ASSERT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  paint.Serialize(store);
  EXPECT_TRUE(store.Close());
  // No wrapper holds this paint, so it is cleared by hand before it goes out of scope.
  paint.Clear(false);
}

// A formula that is one reference to `cell`.
std::unique_ptr<KVFormula> ReferenceTo(CKVProperty* cell, KVPropertyId id) {
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue value;
  // The reference holds both the cell's address and its property id.
  value.SetCellRef(kTagCellRef, cell, id);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(value));
  return formula;
}

// Gives the cell named by the first token, or null if there is no formula, no token or no value in
// it. One token is enough here because ReferenceTo makes formulas of exactly one.
CKVProperty* ReferencedCell(const CKVProperty& cell) {
  if (!cell.HasFormula() || cell.GetFormula()->Tokens().empty()) return nullptr;
  const KVFormulaValue* value = cell.GetFormula()->Tokens()[0].GetValue();
  return value != nullptr ? value->GetCell() : nullptr;
}

// A drawable makes its lock cells only when one is asked for or one loads other than the
// default; made or not, the stored bytes and the values read back are the same.
TEST(PaintStorage, LockCellsMadeOrNotStoreAndReadBackTheSame) {
  struct LockCase {
    const char* name;
    KVPropertyId lock;  // kPropNone: no lock cell asked for
    bool value;
    bool formula;
  };
  const LockCase cases[] = {{"never asked for", kPropNone, false, false},
                            {"asked for and left false", kPropLockWidth, false, false},
                            {"set", kPropLockDelete, true, false},
                            {"the last one set", kPropLockFlipY, true, false},
                            {"with a formula", kPropLockMoveX, false, true}};
  // Filled by the first case, the one that asks for no lock. That case has to stay ahead of the
  // one that makes a lock cell and leaves it false, which is compared with these bytes.
  std::vector<uint8_t> untouched;
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoredShape source;
    // The same id in each case, so that the stored bytes can differ only through the locks.
    source.shape.SetId(7);
    if (c.lock != kPropNone) {
      CKVBoolProp* cell = source.shape.GetLockCell(c.lock);
      cell->SetBool(c.value);
      if (c.formula) cell->SetFormula(ReferenceTo(&source.shape.GetFlipYCell(), kPropFlipY));
    }
    const auto bytes = StoreToBytes([&](CKVBinArch& a) { source.shape.Serialize(a); });
    if (c.lock == kPropNone) untouched = bytes;
    if (c.lock == kPropLockWidth) EXPECT_EQ(bytes, untouched);

    StoredShape read;
    ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
    for (KVPropertyId id = kPropLockWidth; id <= kPropLockFlipY; ++id) {
      // Asks for each lock, with or without a cell of its own. Only the one that was set may read
      // true; in the formula case the value is false, so none does.
      EXPECT_EQ(read.shape.GetLockValue(id), id == c.lock && c.value) << id;
    }
    // Storing the shape just read must give the same bytes again, so nothing is added or lost by
    // repeated saving, including the formula.
    EXPECT_EQ(StoreToBytes([&](CKVBinArch& a) { read.shape.Serialize(a); }), bytes);
    if (c.formula) {
      // The formula must point into the shape that was read; a pointer to the source's cell would
      // outlive its target.
      EXPECT_EQ(ReferencedCell(*read.shape.GetLockCell(c.lock)), &read.shape.GetFlipYCell());
    }
  }
}

// Copying the appearance takes the source's locks, and the defaults from a source that never
// made its lock cells, into cells the target already has.
TEST(PaintStorage, AppearanceCopyTakesTheLocksMadeOrNot) {
  StoredShape locked;
  locked.shape.GetLockCell(kPropLockAspect)->SetBool(true);
  StoredShape plain;
  StoredShape target;
  target.shape.AssignAppearance(locked.shape);
  EXPECT_TRUE(target.shape.GetLockValue(kPropLockAspect));
  CKVBoolProp* kept = target.shape.GetLockCell(kPropLockAspect);
  // The plain shape has no lock cells to copy from, yet the lock must go off. Skipping what the
  // source lacks would leave the target locked.
  target.shape.AssignAppearance(plain.shape);
  EXPECT_FALSE(target.shape.GetLockValue(kPropLockAspect));
  // Comparing addresses shows that the existing cell was given a new value and not replaced, so
  // pointers to it held elsewhere stay good.
  EXPECT_EQ(target.shape.GetLockCell(kPropLockAspect), kept);
}

TEST(PaintStorage, FormulaReferencesAreStoredByNameAndBoundToTheReadShape) {
  StoredShape source;
  FillStoredShape(source.shape);
  CKVShape& shape = source.shape;
  shape.GetConnectionPoint(0)->x.SetFormula(ReferenceTo(&shape.GetWidthCell(), kPropWidth));
  // The first row refers to a row stored after it.
  CKVSegment* first = shape.GetGeometry(0)->GetRow(0);
  // When the first row is read its target does not exist yet, so this reference can be bound only
  // after the later row has been read.
  first->GetXCell()->SetFormula(
      ReferenceTo(shape.GetGeometry(0)->GetRow(1)->GetXCell(), kPropGeometryX));
  CKVDoubleProp stray;  // a cell the shape cannot name
  shape.GetConnectionPoint(1)->y.SetFormula(ReferenceTo(&stray, kPropNone));
  const auto bytes = StoreToBytes([&](CKVBinArch& a) { shape.Serialize(a); });
  // Storing leaves the source's formulas as they were.
  EXPECT_EQ(ReferencedCell(shape.GetConnectionPoint(0)->x), &shape.GetWidthCell());
  // Even the reference that cannot be named has to be intact in the source afterwards.
  EXPECT_EQ(ReferencedCell(shape.GetConnectionPoint(1)->y), &stray);

  StoredShape read;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  // Bound to the read shape's own width cell, since the source's address would mean nothing in a
  // loaded file.
  EXPECT_EQ(ReferencedCell(read.shape.GetConnectionPoint(0)->x), &read.shape.GetWidthCell());
  // The id form belongs to storage; once the reference is bound to a cell the flag must be gone.
  EXPECT_FALSE(read.shape.GetConnectionPoint(0)->x.GetFormula()->HasFlag(kFormulaIdForm));
  EXPECT_EQ(ReferencedCell(*read.shape.GetGeometry(0)->GetRow(0)->GetXCell()),
            read.shape.GetGeometry(0)->GetRow(1)->GetXCell());
  // A reference that cannot be named is dropped, and the cell keeps its last plain value: point 1
  // has x 20 and therefore y 21.
  EXPECT_FALSE(read.shape.GetConnectionPoint(1)->y.HasFormula());
  EXPECT_EQ(read.shape.GetConnectionPoint(1)->y.GetDouble(), 21.0);
  // The stray cell was declared after the source and is destroyed before it. Clearing the formula
  // now keeps the shape from holding a reference to a dead cell while it is torn down.
  shape.GetConnectionPoint(1)->y.ClearFormula();
}

// Two documents of one page each, the source shape on the first with a hyperlink that has
// another number there than it gets in the second.
struct TwoDocuments {
  TwoDocuments() {
    source.AppendPage(std::make_unique<CKVPage>());
    target.AppendPage(std::make_unique<CKVPage>());
    // A filler that takes the first number in the source. The link that matters then gets a later
    // number than it would in the target's empty book.
    source.GetHyperlinkBook().AddLink({kLinkAddress, u"http://a", false, 0, 0});
    link = source.GetHyperlinkBook().AddLink({kLinkAddress, u"http://b", false, 0, 0});
  }
  CKVDocument source;
  CKVDocument target;
  int32_t link = 0;
};

// The shape knows the page as its owner but is not inserted into it, so the wrapper alone destroys
// it. Tests declare it after the documents, which makes it go before them.
struct ShapeOn {
  explicit ShapeOn(CKVPaintOwner* owner) : shape(owner) {}
  ~ShapeOn() { shape.Clear(false); }
  CKVShape shape;
};

TEST(PaintContentCopy, CopyKeepsIdentityAndTakesTheTargetsLinkNumber) {
  TwoDocuments docs;
  ShapeOn from(docs.source.GetPageAt(0));
  FillStoredShape(from.shape);
  from.shape.GetHyperlinkCell().SetInt(docs.link);
  ShapeOn to(docs.target.GetPageAt(0));
  to.shape.SetId(40);
  to.shape.SetSubId(5);
  // Five old points against three in the source: the copy must replace the list, not overwrite its
  // start or add to it.
  for (int i = 0; i < 5; ++i) to.shape.AddConnectionPoint(nullptr, {1.0, 1.0}, -1);

  ASSERT_TRUE(to.shape.CopyContentFrom(from.shape));
  // The target keeps its own ids, 40 and 5. Taking over the source's 12 would change which object
  // the document knows it as.
  EXPECT_EQ(to.shape.GetId(), 40);
  EXPECT_EQ(to.shape.GetSubId(), 5);
  ASSERT_EQ(to.shape.GetConnectionPointCount(), 3);
  EXPECT_EQ(to.shape.GetConnectionPoint(1)->x.GetDouble(), 20.0);
  EXPECT_EQ(to.shape.GetWidthCell().GetDouble(), 200.0);
  ASSERT_EQ(to.shape.GetGeometryCount(), 2);
  // The copied number is looked up in the target's book. Had the source's number been kept, it
  // would find nothing or a different link.
  CKVHyperLink* link = docs.target.GetHyperlinkBook().FindLink(to.shape.GetHyperlinkCell().GetInt());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetAddress(), u"http://b");
}

TEST(PaintContentCopy, AnotherKindLeavesTheTargetAloneAndATextBlockComesAlong) {
  TwoDocuments docs;
  ShapeOn to(docs.target.GetPageAt(0));
  to.shape.AddConnectionPoint(nullptr, {1.0, 1.0}, -1);
  CKVPaint otherKind(docs.source.GetPageAt(0), 9);
  EXPECT_FALSE(to.shape.CopyContentFrom(otherKind));
  // The refusal has to come before anything is cleared, so the target's one point is still there.
  EXPECT_EQ(to.shape.GetConnectionPointCount(), 1);
  otherKind.Clear(false);
  ShapeOn from(docs.source.GetPageAt(0));
  from.shape.EnsureText();
  EXPECT_TRUE(to.shape.CopyContentFrom(from.shape));
  // The source has no points, so the target ends with none: an empty list is copied like any
  // other.
  EXPECT_EQ(to.shape.GetConnectionPointCount(), 0);
  EXPECT_NE(to.shape.FindTextBlock(), nullptr);
}

// Marks a colour word as a direct colour. Without it the low bits are an index into the document's
// palette.
constexpr uint32_t kPaletteMergeRgb = KV_COLOR::kRgb;

// The source's entry 5 is red; the target has red elsewhere, not at all, or where it is used.
struct PaletteMergeCase {
  const char* name;
  int32_t targetRedAt;      // -1: the target holds no red
  bool targetUsesEntry5;    // a shape on the target page is coloured with entry 5
  uint32_t expectedIndex;
};

TEST(PaintContentCopy, PaletteColoursOfTheSourceMoveIntoTheTargetTable) {
  // Red sits in the lowest byte, green in the next and blue above it.
  const uint32_t red = kPaletteMergeRgb | 0x0000FF;
  // The order of preference is a matching entry in the target, then the same index if no shape
  // there uses it, then a free entry from the top. With red missing and entry 5 in use, the colour
  // therefore goes to 255.
  for (const PaletteMergeCase& c : {PaletteMergeCase{"same entry", 5, false, 5},
                                    PaletteMergeCase{"found elsewhere", 20, false, 20},
                                    PaletteMergeCase{"added where it was", -1, false, 5},
                                    PaletteMergeCase{"added at the top", -1, true, 255}}) {
    SCOPED_TRACE(c.name);
    TwoDocuments docs;
    for (uint32_t i = 0; i < 256; ++i) {
      // The source gets shades of green and the target shades of blue. Apart from black at entry 0
      // no colour occurs in both tables, so red is the only one that can be found by match.
      docs.source.GetColorTable()[i].color.SetWord(kPaletteMergeRgb | (i << 8));
      docs.target.GetColorTable()[i].color.SetWord(kPaletteMergeRgb | (i << 16));
    }
    docs.source.GetColorTable()[5].color.SetWord(red);
    if (c.targetRedAt >= 0) docs.target.GetColorTable()[static_cast<size_t>(c.targetRedAt)].color.SetWord(red);
    CKVPage* targetPage = docs.target.GetPageAt(0);
    auto user = std::make_unique<CKVShape>(targetPage);
    // Entry 5 counts as used only if a shape on the target's pages refers to it; entry 7 is a
    // neutral choice for the other cases.
    user->GetLinePart().color.SetValue(KV_COLOR(c.targetUsesEntry5 ? 5 : 7));
    targetPage->InsertPaintAt(-1, std::move(user));
    const uint32_t targetEntry5 = docs.target.GetColorTable()[5].color.GetWord();

    ShapeOn from(docs.source.GetPageAt(0));
    from.shape.GetLinePart().color.SetValue(KV_COLOR(5));
    // An index combined with a flag: the index must be translated while the flag stays as it is.
    from.shape.GetFillPart().color.SetValue(KV_COLOR(5 | KV_COLOR::kNone));
    // A direct colour does not depend on any palette and has to arrive unchanged.
    from.shape.GetShadowPart().color.SetValue(KV_COLOR(red));
    from.shape.EnsureText();
    // Character colours are palette indexes too and must be translated together with the shape's
    // own.
    from.shape.FindTextBlock()->GetCharacterRow(0)->GetColorCell().SetValue(KV_COLOR(5));
    ShapeOn to(docs.target.GetPageAt(0));
    ASSERT_TRUE(to.shape.CopyContentFrom(from.shape));

    const KVColorTable& table = docs.target.GetColorTable();
    EXPECT_EQ(to.shape.GetLinePart().color.GetValue().GetWord(), c.expectedIndex);
    EXPECT_EQ(table[c.expectedIndex].color.GetWord(), red);
    EXPECT_EQ(to.shape.GetFillPart().color.GetValue().GetWord(), c.expectedIndex | KV_COLOR::kNone);
    EXPECT_EQ(to.shape.GetShadowPart().color.GetValue().GetWord(), red);
    EXPECT_EQ(to.shape.FindTextBlock()->GetCharacterRow(0)->GetColorCell().GetValue().GetWord(),
              c.expectedIndex);
    // An entry the target's own shape uses keeps its colour.
    if (c.targetUsesEntry5) { EXPECT_EQ(table[5].color.GetWord(), targetEntry5); }
  }
}

TEST(PaintContentCopy, AFullTargetPaletteTakesTheNearestColour) {
  TwoDocuments docs;
  for (uint32_t i = 0; i < 256; ++i) {
    docs.source.GetColorTable()[i].color.SetWord(kPaletteMergeRgb | i);
    docs.target.GetColorTable()[i].color.SetWord(kPaletteMergeRgb | (i << 16));
  }
  // Source entry 3 has blue 200 and red 1. Target entry 200 has blue 200 and nothing else, so the
  // two differ by a single step of red.
  docs.source.GetColorTable()[3].color.SetWord(kPaletteMergeRgb | (200u << 16) | 1u);  // near target 200
  CKVPage* targetPage = docs.target.GetPageAt(0);
  // One shape for each entry, so the target has no free entry left to take a new colour.
  for (uint32_t i = 0; i < 256; ++i) {
    auto user = std::make_unique<CKVShape>(targetPage);
    user->GetLinePart().color.SetValue(KV_COLOR(i));
    targetPage->InsertPaintAt(-1, std::move(user));
  }
  ShapeOn from(docs.source.GetPageAt(0));
  from.shape.GetLinePart().color.SetValue(KV_COLOR(3));
  ShapeOn to(docs.target.GetPageAt(0));
  ASSERT_TRUE(to.shape.CopyContentFrom(from.shape));
  EXPECT_EQ(to.shape.GetLinePart().color.GetValue().GetWord(), 200u);
  // Entry 3 must not be overwritten, because a shape of the target uses it.
  EXPECT_EQ(docs.target.GetColorTable()[3].color.GetWord(), kPaletteMergeRgb | (3u << 16));
}

TEST(PaintContentCopy, AStampFromAnotherDocumentTakesItsColoursAlong) {
  TwoDocuments docs;
  const uint32_t teal = kPaletteMergeRgb | 0x808000;
  docs.source.GetColorTable()[9].color.SetWord(teal);
  // Entry 9 is made black in the target, so a fill that kept its index would visibly change
  // colour. The matching teal waits at 40.
  docs.target.GetColorTable()[9].color.SetWord(kPaletteMergeRgb);
  docs.target.GetColorTable()[40].color.SetWord(teal);
  ShapeOn from(docs.source.GetPageAt(0));
  from.shape.GetFillPart().color.SetValue(KV_COLOR(9));
  // Cloning onto a page is a separate way in and has to translate colours just as CopyContentFrom
  // does.
  CKVPaint* stamp = docs.target.GetPageAt(0)->ClonePaintAt(&from.shape, {50, 50});
  ASSERT_NE(stamp, nullptr);
  ASSERT_NE(stamp->AsDrawPaint(), nullptr);
  EXPECT_EQ(stamp->AsDrawPaint()->GetFillPart().color.GetValue().GetWord(), 40u);
}

TEST(PaintContentCopy, TextRunsTakeTheTargetsFaceAndLinkNumbers) {
  TwoDocuments docs;
  // This face goes only into the source, so that Mono takes a different number there than in the
  // target.
  docs.source.GetIndexDecoder().FindOrAddFace(u"Serif");
  const int32_t mono = docs.source.GetIndexDecoder().FindOrAddFace(u"Mono");
  docs.target.GetIndexDecoder().FindOrAddFace(u"Mono");
  // The target's own links take the numbers the source's link has.
  docs.target.GetHyperlinkBook().AddLink({kLinkAddress, u"http://c", false, 0, 0});
  docs.target.GetHyperlinkBook().AddLink({kLinkAddress, u"http://d", false, 0, 0});
  ShapeOn from(docs.source.GetPageAt(0));
  CKVCharacterRow* run = from.shape.GetTextBlock()->GetCharacterRow(0);
  run->SetFaceIndex(mono);
  run->m_hyperlink.SetInt(docs.link);
  ShapeOn to(docs.target.GetPageAt(0));
  ASSERT_TRUE(to.shape.CopyContentFrom(from.shape));
  const CKVCharacterRow* copied = to.shape.FindTextBlock()->GetCharacterRow(0);
  // Compared by name, because the number itself is allowed to change.
  EXPECT_EQ(docs.target.GetIndexDecoder().GetFaceName(copied->GetFaceIndex()), u"Mono");
  CKVHyperLink* link = docs.target.GetHyperlinkBook().FindLink(copied->GetHyperlink());
  ASSERT_NE(link, nullptr);
  // The source's link number already belongs to one of the target's own links. A number copied
  // unchanged would find a link, but with the wrong address.
  EXPECT_EQ(link->GetAddress(), u"http://b");
}

// A one-dimensional shape whose ends are glued to the two ids (kNoLink: not glued).
void GlueShape(CKVShape& shape, int32_t begin, int32_t end) {
  shape.MakeOneDimensional(nullptr);
  shape.InitEndPoints(0, 0, 10, 0);
  // The glue info has to be attached before its cells can be set through GetGlueInfo below.
  shape.EnsureGlueInfo(nullptr, std::make_unique<CKVGlueInfo>());
  shape.GetGlueInfo()->connectObjBegin.SetInt(begin);
  shape.GetGlueInfo()->connectObjEnd.SetInt(end);
}

TEST(PaintContentCopy, TheCopiedGlueReplacesTheOldInTheGlueIndex) {
  TwoDocuments docs;
  ShapeOn from(docs.source.GetPageAt(0));
  GlueShape(from.shape, 3, kNoLink);
  ShapeOn to(docs.target.GetPageAt(0));
  to.shape.SetId(40);
  GlueShape(to.shape, 9, 10);
  // GlueShape only fills the cells. This call enters them in the document's index, which the guard
  // below confirms before the copy.
  to.shape.AnnounceGlueLinks(true);
  ASSERT_EQ(docs.target.GetGlueIndex().GetEndLink(40), 10);

  ASSERT_TRUE(to.shape.CopyContentFrom(from.shape));
  EXPECT_EQ(docs.target.GetGlueIndex().GetBeginLink(40), 3);
  // The copied shape has a free end, so the old link to 10 must leave the index. If it stayed, the
  // document would treat the two objects as still connected.
  EXPECT_EQ(docs.target.GetGlueIndex().GetEndLink(40), -1);
}

TEST(PaintContentCopy, CloneForMasterLivesInTheLibrary) {
  TwoDocuments docs;
  ShapeOn from(docs.source.GetPageAt(0));
  FillStoredShape(from.shape);
  from.shape.GetHyperlinkCell().SetInt(docs.link);
  CKVLibrary library;
  // The library owns the master from here on; the pointer is only borrowed.
  CKVMasterObject* master = library.AddMaster(std::make_unique<CKVMasterObject>());
  std::unique_ptr<CKVPaint> clone = from.shape.CloneForMaster(*master);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetKindCode(), kKindShape);
  EXPECT_EQ(clone->GetParentOwner(), master);
  EXPECT_EQ(clone->GetConnectionPointCount(), 3);
  // The link has to be in the library's own book, since a master must not depend on the document
  // it came from.
  CKVHyperLink* link = library.GetHyperlinkBook().FindLink(clone->GetHyperlinkCell().GetInt());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetAddress(), u"http://b");
  // Gives the clone to the master, so it needs no clearing here, unlike the clone in the next
  // test.
  master->SetContent(std::move(clone));
}

// An owner that is no library's master (here a page) takes a copy read against tables of its own.
TEST(PaintContentCopy, CloneForAnotherOwnerIsMadeOutsideAnyLibrary) {
  TwoDocuments docs;
  ShapeOn from(docs.source.GetPageAt(0));
  FillStoredShape(from.shape);
  CKVPage* page = docs.target.GetPageAt(0);
  std::unique_ptr<CKVPaint> clone = from.shape.CloneForMaster(*page);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetKindCode(), kKindShape);
  // The page is converted to its owner base first, so that both sides of the comparison have the
  // same pointer type.
  EXPECT_EQ(clone->GetParentOwner(), static_cast<CKVPaintOwner*>(page));
  EXPECT_EQ(clone->GetConnectionPointCount(), 3);
  // The page is named as parent but does not hold the clone. The test still owns it and therefore
  // clears it at the end.
  EXPECT_EQ(page->GetPaintCount(), 0);  // not inserted
  clone->Clear(false);
}

}  // namespace
