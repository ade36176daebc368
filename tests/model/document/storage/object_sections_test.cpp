// The drawables in their chains of sections: the layout of a shape, a text block and a library
// item, the version gates, the self-routing connector's route, the members of a group, the name
// of library content, and damaged data that ends in the read error.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/document/containers/library.h"
#include "model/drawables/rows/line_rows.h"
#include "model/document/object_factory.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "script/program.h"
#include "script/script_level.h"
#include "storage/bin_arch.h"
#include "tests/storage/byte_builders.h"
#include "tests/support/memory_archive.h"

namespace {

// ---- reading stored bytes back by hand ----

int32_t StoredInt32(const Bytes& bytes, size_t at) {
  // The value is copied because sections start at any offset, aligned or not. Four bytes must
  // exist from `at` on.
  int32_t value = 0;
  std::memcpy(&value, &bytes[at], 4);
  return value;
}

// Each header starts with the tag byte and a four-byte end. Tags below 100 add two more four-byte
// words: 1 + 4 + 4 + 4 = 13, against 1 + 4 = 5 for the others.
size_t HeaderSize(uint8_t tag) { return tag < 100 ? 13 : 5; }

// The section starting at `at`: its tag, where its content starts and where it ends.
struct StoredSection {
  uint8_t tag;
  size_t content;
  // An absolute offset into the whole byte array, one past the section's last byte. It is not a
  // length, so inserting or removing bytes means patching the ends of the enclosing sections.
  size_t end;
};

StoredSection SectionAt(const Bytes& bytes, size_t at) {
  return {bytes[at], at + HeaderSize(bytes[at]), static_cast<size_t>(StoredInt32(bytes, at + 1))};
}

// The start of the first section of `tag` at or after `from` whose header is plausible.
size_t FindSection(const Bytes& bytes, uint8_t tag, size_t from = 0) {
  // The tag value can also turn up as ordinary data, hence the test that the four bytes after it
  // form an end behind this position and inside the array. A result of bytes.size() means that
  // nothing was found.
  for (size_t i = from; i + HeaderSize(tag) <= bytes.size(); ++i) {
    if (bytes[i] != tag) continue;
    const int32_t end = StoredInt32(bytes, i + 1);
    if (end > static_cast<int32_t>(i) && static_cast<size_t>(end) <= bytes.size()) return i;
  }
  return bytes.size();
}

// Where two stored forms first differ (their common length when one is the other's start); the
// size of both when they are equal.
size_t FirstDifference(const Bytes& a, const Bytes& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i == a.size() && i == b.size() ? a.size() : i;
}

// ---- objects made by kind, destroyed as owners destroy them ----

KVDetachedObject MakeByKind(int32_t kind) {
  return KVDetachedObject(CreateObjectByKind(kind, nullptr).release());
}

// Objects and library items alike store themselves through Serialize.
template <class Stored>
Bytes StoreObject(Stored& object, int32_t version = kArchiveCurrentVersion) {
  return StoreToBytes([&](CKVBinArch& a) {
    a.SetVersion(version);
    object.Serialize(a);
  });
}

// The version isn't taken from the bytes but supplied by the caller. That lets the tests below
// read current data as an older version would. The result is false when the read fails.
template <class Stored>
bool LoadObject(const Bytes& bytes, Stored& object, int32_t version = kArchiveCurrentVersion) {
  return LoadFromBytes(bytes, [&](CKVBinArch& a) {
    a.SetVersion(version);
    object.Serialize(a);
  });
}

void AddThreeRowGeometry(CKVShape& shape, double offset) {
  CKVGeometry* section = shape.AddGeometry();
  // With an offset of 5 the rows are a start at (5, 0), a line to (5, 50) and an arc to (14, 50).
  // The layout and damaged count tests rely on there being three rows.
  section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{offset, 0}));
  section->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{offset, 50}));
  section->AppendRow(std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{offset + 9, 50}));
}

void FillPaint(CKVPaint& paint, int32_t id) {
  paint.SetId(id);
  // The last digit of the id goes into the name, so id 5 gives "Item5".
  paint.GetNameCell().SetText(u"Item" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10)));
  paint.GetWidthCell().SetDouble(120.0 + id);
  paint.GetPinXCell().SetDouble(40.0 * id);
  paint.GetLockCell(kPropLockVertex)->SetBool(true);
  paint.GetShowTextCell().SetBool(false);
  paint.AddConnectionPoint(nullptr, {1.0, 2.0}, -1);
  auto variable = std::make_unique<CKVVariableRow>();
  variable->y.SetDouble(7.0);
  paint.AppendVariable(std::move(variable));
  paint.AppendAction(std::make_unique<CKVActionRow>());
}

// A small route: end point, one corner with a crossing and its jump, begin point.
void FillRoute(CKVSmartConnector& connector) {
  KVSmartRouteState& state = connector.GetRouteState();
  state.route.resize(3);
  state.route[0].point = {100.0, 0.0};
  state.route[1].point = {100.0, 60.0};
  // The flags stand on the vertex that ends a stretch: (100, 0) to (100, 60) is vertical, and the
  // next one to (0, 60) is horizontal. The crossing and its jump lie halfway along the vertical
  // one.
  state.route[1].flags = kRouteVertical | kRouteHasJumps;
  state.route[1].crossings.push_back({{100.0, 30.0}, 17});
  state.route[1].jumps.push_back({{100.0, 30.0}, 4.5, {}});
  state.route[2].point = {0.0, 60.0};
  state.route[2].flags = kRouteHorizontal | kRouteUserPlaced;
  state.options = kSmartAutoRoutingDisabled | kSmartFlowAround;
  state.storedBeginSide = 2;
  state.storedEndSide = 3;
  // Set here although it doesn't survive a load; the route test checks that it is clear
  // afterwards.
  state.flags = kSmartRouteFollowsRouter;
}

void FillObject(CKVObject& object) {
  CKVPaint* paint = object.AsPaint();
  // A fatal assertion leaves just this helper. The calling test carries on with an unfilled
  // object.
  ASSERT_NE(paint, nullptr);
  FillPaint(*paint, 5);
  // Each As... call gives null when the object lacks that part, so one helper can fill all the
  // placeable kinds with whatever they have.
  if (CKVDrawPaint* draw = paint->AsDrawPaint()) {
    draw->GetLinePart().SetWeight(3);
    draw->GetFillPart().SetFillAlpha(30);
  }
  if (CKVArrowDrawPaint* arrow = paint->AsArrowDrawPaint()) arrow->SetCornersRounding(nullptr, 2.5);
  if (CKVShape* shape = paint->AsShape()) AddThreeRowGeometry(*shape, 0.0);
  if (CKVSmartConnector* connector = paint->AsSmartConnector()) FillRoute(*connector);
  if (CKVGroup* group = paint->AsGroup()) {
    auto member = CKVShape::CreatePlainShape(group, 11);
    AddThreeRowGeometry(*member, 5.0);
    member->EnsureText();
    // The member's frame is brought up to date before the move below, after which `member` is
    // empty.
    member->UpdateLocalFrame();
    group->AppendPaint(std::move(member));
    auto connector = std::make_unique<CKVSmartConnector>(group);
    connector->SetId(12);
    FillRoute(*connector);
    connector->UpdateLocalFrame();
    group->AppendPaint(std::move(connector));
    // The guide goes into the group's service objects, which are counted apart from its paints.
    // The group ends up with two paints and one service object.
    group->AppendServiceObject(std::make_unique<CKVGuide>(group, 13));
    group->SetGroupFlags(0x03, nullptr);
  }
  // The model keeps the frame up to date as cells change.
  paint->UpdateLocalFrame();
}

// ---- layouts ----

TEST(ObjectSections, ShapeWithTwoGeometriesNestsItsSectionsBaseFirst) {
  KVDetachedObject object = MakeByKind(kKindShape);
  CKVShape& shape = *object->AsShape();
  AddThreeRowGeometry(shape, 0.0);
  AddThreeRowGeometry(shape, 60.0);
  const Bytes bytes = StoreObject(shape);

  const StoredSection outer = SectionAt(bytes, 0);
  EXPECT_EQ(outer.tag, 16);
  EXPECT_EQ(outer.end, bytes.size());
  // A base class's section begins right where the content of the derived one starts, so the four
  // nested headers stand at 0, 13, 26 and 39.
  const StoredSection arrow = SectionAt(bytes, outer.content);
  const StoredSection draw = SectionAt(bytes, arrow.content);
  const StoredSection paint = SectionAt(bytes, draw.content);
  EXPECT_EQ(arrow.tag, 25);
  EXPECT_EQ(draw.tag, 19);
  EXPECT_EQ(paint.tag, 17);
  // The skip of 16 bytes holds while both names are empty and take nothing but their four-byte
  // counts.
  EXPECT_EQ(SectionAt(bytes, paint.content + 4 + 4 + 4 + 4).tag, 18);  // after id, sub-id, names

  // The shape's own data follows its base section: first the number of geometries, then their
  // sections back to back.
  ASSERT_EQ(StoredInt32(bytes, arrow.end), 2);
  size_t at = arrow.end + 4;
  for (int geometry = 0; geometry < 2; ++geometry) {
    const StoredSection section = SectionAt(bytes, at);
    ASSERT_EQ(section.tag, 109);
    // Visible and Filled: a formula byte and a byte value each.
    ASSERT_EQ(StoredInt32(bytes, section.content + 4), 3);
    // Four bytes of cells and the four-byte row count come before the first row.
    size_t row = section.content + 8;
    for (int r = 0; r < 3; ++r) {
      ASSERT_EQ(bytes[row], 110);
      row = SectionAt(bytes, row).end;
    }
    // The last row must end exactly where its geometry does, with no bytes left over. The check
    // after the loop asks the same of the last geometry and the shape.
    EXPECT_EQ(row, section.end);
    at = section.end;
  }
  EXPECT_EQ(at, outer.end);
}

TEST(ObjectSections, TextBlockCountsItsRunsAndParagraphsBeforeTheirSections) {
  KVDetachedObject object = MakeByKind(kKindShape);
  object->AsPaint()->EnsureText();
  const Bytes bytes = StoreObject(*object);
  const size_t text = FindSection(bytes, 21);
  // FindSection reports a missing section as bytes.size(), and reading a header there would run
  // past the data.
  ASSERT_LT(text, bytes.size());
  const StoredSection block = SectionAt(bytes, text);
  const StoredSection placement = SectionAt(bytes, block.content);
  ASSERT_EQ(placement.tag, 18);
  // Each count stands directly before the sections it counts: one run after the placement, then
  // one paragraph after that run.
  EXPECT_EQ(StoredInt32(bytes, placement.end), 1);
  const StoredSection run = SectionAt(bytes, placement.end + 4);
  EXPECT_EQ(run.tag, 113);
  EXPECT_EQ(StoredInt32(bytes, run.end), 1);
  EXPECT_EQ(SectionAt(bytes, run.end + 4).tag, 114);
}

TEST(ObjectSections, LibraryItemWithoutIconStoresOneZeroWord) {
  CKVMasterObject item;
  item.SetName(u"Box");
  const Bytes bytes = StoreObject(item);
  const StoredSection section = SectionAt(bytes, 0);
  ASSERT_EQ(section.tag, 14);
  // Name "Box" (4 + 6), empty description (4), the scale (8).
  const size_t icon = section.content + 10 + 4 + 8;
  // A missing icon takes up one zero word, and the content section with tag 102 follows at once.
  EXPECT_EQ(StoredInt32(bytes, icon), 0);
  EXPECT_EQ(bytes[icon + 4], 102);
  // Where content would have its kind, right after the five-byte header, -1 says that the item has
  // none.
  EXPECT_EQ(StoredInt32(bytes, icon + 4 + 5), -1);

  CKVMasterObject read;
  ASSERT_TRUE(LoadObject(bytes, read));
  EXPECT_EQ(read.GetIcon(), nullptr);
  EXPECT_EQ(read.GetName(), u"Box");
}

TEST(ObjectSections, UnnamedLibraryContentIsNamedAfterTheItemAndTheLibrary) {
  CKVLibrary library;
  library.SetPathName(u"C:\\shapes\\Basic.kvl");
  CKVMasterObject* item = library.AddMaster(std::make_unique<CKVMasterObject>());
  item->SetName(u"Box");
  auto content = CKVShape::CreatePlainShape(item, 3);
  // The raw pointer is kept because the move into the item empties `content`, and the live shape
  // is inspected after storing.
  CKVShape* shape = content.get();
  item->SetContent(std::move(content));
  const Bytes bytes = StoreObject(*item);
  // Storing changes the live shape: its empty name becomes the item's name followed by the file
  // name of the library path in brackets.
  EXPECT_EQ(shape->GetNameCell().GetText(), u"Box[Basic.kvl]");

  CKVMasterObject read;
  ASSERT_TRUE(LoadObject(bytes, read));
  ASSERT_NE(read.GetContent(), nullptr);
  // The item read back belongs to no library, so this name can't be built again and must come from
  // the stored bytes.
  EXPECT_EQ(read.GetContent()->GetNameCell().GetText(), u"Box[Basic.kvl]");
}

TEST(ObjectSections, StoringATextRunMarksItsFaceUsedInTheContextDocument) {
  CKVLibrary context;
  CIndexDecoder& tables = context.GetIndexDecoder();
  tables.FindOrAddFace(u"Serif One");
  const int32_t face = tables.FindOrAddFace(u"Sans Two");
  // Usage marks are cleared after both faces are in the table, so a mark found later comes from
  // the store below.
  tables.ClearFaceUsage();
  KVDetachedObject object = MakeByKind(kKindShape);
  object->AsPaint()->GetTextBlock()->GetCharacterRow(0)->SetFaceIndex(face);
  CKVBinArch store;
  // The archive is opened by hand to pass the library as its context document, whose face table
  // receives the marks.
  ASSERT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, &context));
  object->Serialize(store);
  EXPECT_TRUE(store.Close());
  EXPECT_EQ(tables.GetFace(face).used, 1);
  // The face before it is "Serif One". No run uses it, so it must stay unmarked.
  EXPECT_EQ(tables.GetFace(face - 1).used, 0);
}

TEST(ObjectSections, PaintReadAgainInPlaceMovesToItsNewIdInTheDocumentIndex) {
  KVDetachedObject other = MakeByKind(kKindShape);
  other->AsPaint()->SetId(9);
  const Bytes bytes = StoreObject(*other);

  CKVDocument document;
  document.AppendPage(std::make_unique<CKVPage>());
  CKVPage* page = document.GetPageAt(0);
  auto shape = CKVShape::CreatePlainShape(page, 5);
  CKVShape* placed = shape.get();
  page->AppendPaint(std::move(shape));
  ASSERT_EQ(document.FindObjectById(5), placed);
  // The shape already sits in the page under id 5 when data carrying id 9 is read into it. The
  // index has to drop the old entry and add the new one, and 5 must become free again.
  ASSERT_TRUE(LoadObject(bytes, *placed));
  EXPECT_EQ(document.FindObjectById(9), placed);
  EXPECT_EQ(document.FindObjectById(5), nullptr);
  EXPECT_FALSE(document.GetIdManager().IsInUse(5));
}

// ---- version gates ----

TEST(ObjectSections, Version1004DataLeavesTheTransparenciesAtTheirDefaults) {
  KVDetachedObject source = MakeByKind(kKindShape);
  CKVShape& shape = *source->AsShape();
  shape.GetLinePart().SetAlpha(20);
  shape.GetFillPart().SetFillAlpha(30);
  shape.GetShadowPart().SetPatAlpha(40);
  shape.GetLinePart().SetWeight(6);
  CKVText& text = *shape.GetTextBlock();
  text.GetCharacterRow(0)->m_alpha.SetValue(50);
  text.GetFormat().m_backgroundAlpha.SetValue(60);
  const Bytes bytes = StoreObject(shape);

  KVDetachedObject old = MakeByKind(kKindShape);
  // The bytes were stored at the current version and still hold the transparencies. Read as 1004,
  // the load must succeed without taking them in.
  ASSERT_TRUE(LoadObject(bytes, *old, 1004));
  CKVShape& read = *old->AsShape();
  // The weight shows that fields known to the older version still arrive, so the zeros below don't
  // come from an object that was never read.
  EXPECT_EQ(read.GetLinePart().GetWeight(), 6);
  EXPECT_EQ(read.GetLinePart().GetAlpha(), 0);
  EXPECT_EQ(read.GetFillPart().GetFillAlpha(), 0);
  EXPECT_EQ(read.GetShadowPart().GetPatAlpha(), 0);
  EXPECT_EQ(read.FindTextBlock()->GetCharacterRow(0)->m_alpha.GetValue(), 0);
  EXPECT_EQ(read.FindTextBlock()->GetFormat().m_backgroundAlpha.GetValue(), 0);

  // Reading the same bytes at the current version brings back 30 and 60, which proves that the
  // values were stored and that the version alone held them back.
  KVDetachedObject current = MakeByKind(kKindShape);
  ASSERT_TRUE(LoadObject(bytes, *current));
  EXPECT_EQ(current->AsShape()->GetFillPart().GetFillAlpha(), 30);
  EXPECT_EQ(current->AsShape()->FindTextBlock()->GetFormat().m_backgroundAlpha.GetValue(), 60);
}

TEST(ObjectSections, SmartConnectorFromVersion1001HasNoFlowAroundByte) {
  KVDetachedObject source = MakeByKind(kKindSmartConnector);
  FillRoute(*source->AsSmartConnector());
  Bytes bytes = StoreObject(*source);
  // The flow-around byte closes the outermost section: without it, the file of version 1001.
  ASSERT_EQ(bytes.back(), 1);
  Bytes old(bytes.begin(), bytes.end() - 1);
  const Bytes end = Le32(static_cast<int32_t>(old.size()));
  // The outermost end, at offset 1 after the tag, must match the shortened size. The inner
  // sections finish before the removed byte, so their ends stay valid.
  std::copy(end.begin(), end.end(), old.begin() + 1);

  KVDetachedObject read = MakeByKind(kKindSmartConnector);
  ASSERT_TRUE(LoadObject(old, *read, 1001));
  // FillRoute set two options. The flow-around one is lost with its byte, while the other must
  // survive.
  EXPECT_EQ(read->AsSmartConnector()->GetRouteState().options, kSmartAutoRoutingDisabled);
  KVDetachedObject misread = MakeByKind(kKindSmartConnector);
  // Read as the current version, the same data lacks the byte that the reader expects, so the load
  // has to fail.
  EXPECT_FALSE(LoadObject(old, *misread));
}

TEST(ObjectSections, SmartConnectorKeepsItsStoredRouteVertexForVertex) {
  KVDetachedObject source = MakeByKind(kKindSmartConnector);
  FillRoute(*source->AsSmartConnector());
  const Bytes bytes = StoreObject(*source);
  KVDetachedObject object = MakeByKind(kKindSmartConnector);
  ASSERT_TRUE(LoadObject(bytes, *object));
  const KVSmartRouteState& want = source->AsSmartConnector()->GetRouteState();
  const KVSmartRouteState& read = object->AsSmartConnector()->GetRouteState();
  // The sizes must agree before the loop indexes both routes with one counter. The same goes for
  // the crossings and jumps read by index after it.
  ASSERT_EQ(read.route.size(), want.route.size());
  for (size_t i = 0; i < want.route.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.route[i].point.x, want.route[i].point.x);
    EXPECT_EQ(read.route[i].point.y, want.route[i].point.y);
    EXPECT_EQ(read.route[i].flags, want.route[i].flags);
    ASSERT_EQ(read.route[i].crossings.size(), want.route[i].crossings.size());
    ASSERT_EQ(read.route[i].jumps.size(), want.route[i].jumps.size());
  }
  EXPECT_EQ(read.route[1].crossings[0].crossingId, 17);
  EXPECT_EQ(read.route[1].jumps[0].size, 4.5);
  EXPECT_TRUE(read.route[1].jumps[0].outline.empty());
  EXPECT_EQ(read.storedBeginSide, 2);
  EXPECT_EQ(read.storedEndSide, 3);
  EXPECT_EQ(read.options, kSmartAutoRoutingDisabled | kSmartFlowAround);
  // FillRoute never sets this; the load marks the stored route as computed.
  EXPECT_TRUE(read.routeComputed);
  EXPECT_EQ(read.flags & kSmartRouteFollowsRouter, 0u);
}

// ---- round trips ----

TEST(ObjectSections, EveryPlaceableKindStoresWhatItReadsBack) {
  struct StoredKind {
    int32_t kind;
    uint8_t outerTag;  // the class's own section, holding its base classes' sections
    bool handleAfter;  // a picture's resource link follows its section
  } kinds[] = {{kKindShape, 16, false},         {kKindGroup, 15, false},
               {kKindConnector, 25, false},     {kKindSmartConnector, 20, false},
               {kKindOlePaint, 22, false},      {kKindRasterPicture, 19, true},
               {kKindVFPicture, 19, true},      {kKindMFPicture, 19, true},
               {kKindPictPicture, 19, true}};
  for (const StoredKind& k : kinds) {
    SCOPED_TRACE(k.kind);
    KVDetachedObject source = MakeByKind(k.kind);
    ASSERT_NE(source, nullptr);
    FillObject(*source);
    const Bytes first = StoreObject(*source);
    const StoredSection outer = SectionAt(first, 0);
    EXPECT_EQ(outer.tag, k.outerTag);
    // The outer section covers the whole output except for the pictures, where a four-byte link
    // follows it.
    EXPECT_EQ(outer.end + (k.handleAfter ? 4 : 0), first.size());
    KVDetachedObject read = MakeByKind(k.kind);
    ASSERT_TRUE(LoadObject(first, *read));
    EXPECT_EQ(read->AsPaint()->GetId(), 5);
    EXPECT_EQ(read->AsPaint()->GetVariableCount(), 1);
    EXPECT_TRUE(read->AsPaint()->GetLockCell(kPropLockVertex)->GetBool());
    // A failure prints the offset of the first differing byte, which points to the field more
    // directly than a dump of both arrays.
    EXPECT_EQ(FirstDifference(StoreObject(*read), first), first.size());
  }
}

TEST(ObjectSections, GroupBringsBackItsMembersAndFlags) {
  KVDetachedObject source = MakeByKind(kKindGroup);
  FillObject(*source);
  const Bytes bytes = StoreObject(*source);
  KVDetachedObject object = MakeByKind(kKindGroup);
  ASSERT_TRUE(LoadObject(bytes, *object));
  CKVGroup& group = *object->AsPaint()->AsGroup();
  ASSERT_EQ(group.GetPaintCount(), 2);
  EXPECT_EQ(group.GetPaintAt(0)->GetId(), 11);
  EXPECT_NE(group.GetPaintAt(0)->FindTextBlock(), nullptr);
  // The members must point to the group just loaded, not to the one they were stored from. The
  // cast gives both sides the same pointer type.
  EXPECT_EQ(group.GetPaintAt(0)->GetParentOwner(), static_cast<CKVPaintOwner*>(&group));
  EXPECT_NE(group.GetPaintAt(1)->AsSmartConnector(), nullptr);
  ASSERT_EQ(group.GetServiceObjCount(), 1);
  EXPECT_EQ(group.GetServiceObjAt(0)->GetKindCode(), kKindGuide);
  EXPECT_EQ(group.GetGroupFlags(), 0x03);
  EXPECT_EQ(group.GetSubIdCounter(), source->AsPaint()->AsGroup()->GetSubIdCounter());
}

TEST(ObjectSections, MembersStoredWithOneSubIdGetTwoOnLoad) {
  KVDetachedObject source = MakeByKind(kKindGroup);
  FillObject(*source);
  CKVGroup& stored = *source->AsPaint()->AsGroup();
  // Both members are stored with the same sub-id. On load the first keeps it and the second gets a
  // new positive one.
  stored.GetPaintAt(1)->SetSubId(stored.GetPaintAt(0)->GetSubId());
  KVDetachedObject object = MakeByKind(kKindGroup);
  ASSERT_TRUE(LoadObject(StoreObject(*source), *object));
  CKVGroup& group = *object->AsPaint()->AsGroup();
  ASSERT_EQ(group.GetPaintCount(), 2);
  EXPECT_EQ(group.GetPaintAt(0)->GetSubId(), stored.GetPaintAt(0)->GetSubId());
  EXPECT_NE(group.GetPaintAt(1)->GetSubId(), group.GetPaintAt(0)->GetSubId());
  EXPECT_GT(group.GetPaintAt(1)->GetSubId(), 0);
}

TEST(ObjectSections, MemberOfUnknownKindIsSkippedWithItsSection) {
  KVDetachedObject source = MakeByKind(kKindGroup);
  FillObject(*source);
  Bytes bytes = StoreObject(*source);
  const size_t member = FindSection(bytes, 102);
  // The member's kind follows the five-byte header. This confirms that the section found is the
  // shape's, the first member, before its kind is overwritten.
  ASSERT_EQ(StoredInt32(bytes, member + 5), kKindShape);
  const Bytes unknown = Le32(9999);
  std::copy(unknown.begin(), unknown.end(), bytes.begin() + static_cast<std::ptrdiff_t>(member + 5));
  KVDetachedObject object = MakeByKind(kKindGroup);
  ASSERT_TRUE(LoadObject(bytes, *object));
  CKVGroup& group = *object->AsPaint()->AsGroup();
  // Overwriting four bytes with four leaves the section ends valid, so the reader can pass over
  // the unknown member and still reach the connector and the guide.
  ASSERT_EQ(group.GetPaintCount(), 1);
  EXPECT_NE(group.GetPaintAt(0)->AsSmartConnector(), nullptr);
  EXPECT_EQ(group.GetServiceObjCount(), 1);
}

// A paint whose stored script section is replaced by one holding a script text.
Bytes WithScript(const Bytes& stored, const std::string& source) {
  // The script section closes the paint section; the OLE paint's section ends after it with the
  // item's counted bytes (an empty item: a count of 0).
  const Bytes emptyItem = Le32(0);
  // An empty script section is 14 bytes, a 13-byte header and one byte. With the four-byte item
  // count behind it, it starts 18 bytes before the end.
  const size_t script = stored.size() - emptyItem.size() - 14;
  EXPECT_EQ(stored[script], 37);
  Bytes bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(script));
  const Bytes text(source.begin(), source.end());
  // The new section holds the header, a byte of 1, the text length, the text and a closing zero
  // word. For the 17 characters of the script used below, the end is script + 13 + 1 + 4 + 17 + 4
  // = script + 39.
  const int32_t end = static_cast<int32_t>(script + 13 + 1 + 4 + text.size() + 4);
  bytes = Concat({bytes, {37}, Le32(end), Le32(-1), Le32(-1), {1}, Le32(static_cast<int32_t>(text.size())),
                  text, Le32(0), emptyItem});
  const std::pair<size_t, int32_t> ends[] = {
      {1, end + static_cast<int32_t>(emptyItem.size())}, {13 + 1, end}};
  // The two enclosing headers start at 0 and 13, so their ends lie at 1 and 14. The outer one also
  // covers the item's count, four bytes more than the paint section.
  for (const auto& [at, value] : ends) {
    const Bytes patched = Le32(value);
    std::copy(patched.begin(), patched.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return bytes;
}

TEST(ObjectSections, PaintReadWithAScriptGetsAProgramAndStoresItAgain) {
  KVDetachedObject source = MakeByKind(kKindOlePaint);
  const Bytes bytes = WithScript(StoreObject(*source), "Sub Main\nEnd Sub\n");
  KVDetachedObject object = MakeByKind(kKindOlePaint);
  ASSERT_TRUE(LoadObject(bytes, *object));
  CBProgram* program = object->AsPaint()->GetScriptProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->Parent(), nullptr);  // no page and no application here
  EXPECT_EQ(object->AsPaint()->GetLevelKind(), CKVScriptLevel::kDrawable);
  // Storing the object again must reproduce the hand-built bytes, which also confirms the layout
  // that WithScript puts together.
  EXPECT_EQ(StoreObject(*object), bytes);
  EXPECT_EQ(source->AsPaint()->GetScriptProgram(), nullptr);
}

// ---- damaged data ----

TEST(ObjectSections, EveryCutOfAGroupGivesTheReadError) {
  KVDetachedObject source = MakeByKind(kKindGroup);
  FillObject(*source);
  const Bytes bytes = StoreObject(*source);
  // Lengths run from 0, an empty input, to one byte short of the full data. The complete form is
  // left out because it does load.
  for (size_t length = 0; length < bytes.size(); ++length) {
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    KVDetachedObject read = MakeByKind(kKindGroup);
    EXPECT_FALSE(LoadObject(cut, *read)) << length;
  }
}

TEST(ObjectSections, HugeOrNegativeCountsGiveTheReadError) {
  struct DamagedCount {
    const char* what;
    uint8_t tag;  // the count follows this section's header and `skip` bytes
    size_t skip;
    // The value expected before the damage is done. Checking it proves that the computed offset
    // really hits the count.
    int32_t stored;
    int32_t damaged;
  } cases[] = {{"members", 12, 0, 2, 0x7FFFFFFF},
               {"members negative", 12, 0, 2, -1},
               {"service objects", 11, 0, 1, 0x40000000},
               {"route records", 20, 0, 3, 0x10000000},
               {"crossings", 120, 16 + 4, 0, 0x7FFFFFFF},
               {"geometry rows", 109, 4, 3, INT32_MIN}};
  KVDetachedObject source = MakeByKind(kKindGroup);
  FillObject(*source);
  const Bytes bytes = StoreObject(*source);
  for (const DamagedCount& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages a fresh copy, so a failed load can be put down to that one count.
    Bytes damaged = bytes;
    const size_t section = FindSection(damaged, c.tag);
    ASSERT_LT(section, damaged.size());
    // This offset suits sections whose count lies a fixed distance behind the header. A crossing
    // count, for example, stands after the 16-byte point and four bytes of flags.
    size_t at = section + HeaderSize(c.tag) + c.skip;
    // The route count follows the connector's section 25, the options byte and the side codes.
    if (c.tag == 20) at = SectionAt(damaged, section + 13).end + 1 + 8;
    ASSERT_EQ(StoredInt32(damaged, at), c.stored);
    const Bytes patched = Le32(c.damaged);
    std::copy(patched.begin(), patched.end(), damaged.begin() + static_cast<std::ptrdiff_t>(at));
    KVDetachedObject read = MakeByKind(kKindGroup);
    // The data is far too short for the large counts, and the negative ones make no sense, so the
    // load must report failure in both cases.
    EXPECT_FALSE(LoadObject(damaged, *read));
  }
}

TEST(ObjectSections, GroupsNestedPastAnyRealDepthGiveTheReadError) {
  KVDetachedObject outer = MakeByKind(kKindGroup);
  CKVGroup* inner = outer->AsPaint()->AsGroup();
  // Each level opens four sections (15, 26, 12, 102): 300 levels pass the archive's bound.
  for (int level = 0; level < 300; ++level) {
    auto group = std::make_unique<CKVGroup>(inner, level + 2);
    // The pointer is taken before the move so that the next round can append to the group just
    // added, which makes a chain and not a row of siblings.
    CKVGroup* next = group.get();
    inner->AppendPaint(std::move(group));
    inner = next;
  }
  const Bytes bytes = StoreObject(*outer);
  KVDetachedObject read = MakeByKind(kKindGroup);
  // At four sections a level, 300 levels would hold about 1200 sections open at once. The load
  // must end in the read error and not go on descending.
  EXPECT_FALSE(LoadObject(bytes, *read));
}

}  // namespace
