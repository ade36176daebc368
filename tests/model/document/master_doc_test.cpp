/*
 * Checks what documents and libraries share through CKVMasterDoc, from colour and face tables to
 * information texts, ids and object sets. Most tests store a source into bytes, load these into a
 * second object and compare, with the same serializing method often working in both directions.
 * Face, link and object numbers may differ between source and target, so reading or importing
 * records pairs of old and new numbers. For tables these pairs go into a remap list that exists
 * only between BeginIndexRemap and EndIndexRemap. Damaged bytes must make the load fail. Installed
 * fonts, the default face and the model context are shared between tests, so tests that change
 * them put them back.
 */
#include "model/document/containers/master_doc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/base/color/color_palette.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/base/draw/installed_fonts.h"
#include "model/base/model_context.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/containers/style.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "tests/support/memory_archive.h"

namespace {

// Red is the lowest byte and blue the third, below a fixed top byte: (1, 2, 3) gives 0x10030201.
uint32_t RgbWord(uint32_t red, uint32_t green, uint32_t blue) {
  return 0x10000000u | blue << 16 | green << 8 | red;
}

TEST(ColorPalette, TheDefaultPaletteHasTheBasicColoursBlocksAndGreys) {
  KVColorTable palette;
  InitDefaultColorPalette(palette);
  struct Entry {
    int index;
    uint32_t red, green, blue;
  };
  const Entry entries[] = {
      {0, 0, 0, 0},        {1, 255, 0, 0},      {5, 0, 127, 255},    {9, 255, 191, 0},
      {15, 255, 255, 255}, {16, 255, 255, 160}, {23, 255, 0, 160},   {24, 255, 0, 255},
      {31, 255, 255, 255}, {32, 208, 255, 160}, {127, 0, 255, 255},  {128, 0, 255, 0},
      {135, 0, 0, 0},      {136, 0, 0, 80},     {143, 0, 255, 80},   {239, 255, 255, 80},
      {224, 255, 255, 0},  {240, 0, 0, 0},      {250, 160, 160, 160}, {255, 239, 239, 239},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(palette[e.index].color.GetWord(), RgbWord(e.red, e.green, e.blue)) << e.index;
  }
}

TEST(ColorPalette, FindGivesTheFirstEqualEntryAndCopyTakesAllWords) {
  KVColorTable palette;
  InitDefaultColorPalette(palette);
  EXPECT_EQ(FindPaletteColor(palette, KV_COLOR(RgbWord(0, 0, 0))), 0);  // not 135 or 240
  EXPECT_EQ(FindPaletteColor(palette, KV_COLOR(RgbWord(0, 127, 255))), 5);
  EXPECT_EQ(FindPaletteColor(palette, KV_COLOR(RgbWord(1, 2, 3))), -1);

  KVColorTable copy;
  // A null source is accepted and leaves the entries of a fresh table at word 0.
  CopyColorPalette(copy, nullptr);
  EXPECT_EQ(copy[1].color.GetWord(), 0u);
  CopyColorPalette(copy, &palette);
  for (size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(copy[i].color, palette[i].color) << i;
}

// The list of installed fonts outlives a test. Emptying it after each one keeps the face numbers
// of the next from shifting.
class FaceTables : public testing::Test {
 protected:
  void TearDown() override { FreeInstalledFonts(); }
};

TEST_F(FaceTables, InstalledFacesComeFirstAndForeignFacesAreRenumbered) {
  AddInstalledFont(u"Arial", 1, 0);
  AddInstalledFont(u"Courier", 1, 0);
  CIndexDecoder decoder;
  // Installed faces take their numbers in list order: Arial is 0 and Courier 1. The lookup below
  // is case-sensitive.
  decoder.LoadFaceTable(InstalledFontList());
  EXPECT_EQ(decoder.FindFace(u"Courier"), 1);
  EXPECT_EQ(decoder.FindFace(u"courier"), -1);
  EXPECT_EQ(decoder.GetFace(1).installed, FindInstalledFont(u"Courier"));
  // A number outside the table gives the shared default entry itself, hence the comparison of
  // addresses; callers get an entry for any number.
  EXPECT_EQ(&decoder.GetFace(7), &DefaultFaceEntry());
  EXPECT_EQ(decoder.GetFaceName(-1), u"");

  CPackedIndexDecoder source;
  source.AddFace(0, u"Courier");
  source.AddFace(4, u"Gothic");
  source.AddFace(1, u"Courier");  // same face, second number
  EXPECT_EQ(*source.AddFace(0, u"Other").face, u"Courier");  // the first entry stays
  EXPECT_EQ(*source.GetFace(4).face, u"Gothic");
  EXPECT_EQ(&source.GetFace(2), &DefaultFaceEntry());

  // Creates the list that the next call fills; GetRemapList gives null again after EndIndexRemap.
  decoder.BeginIndexRemap();
  decoder.RemapFaceIndexes(source.GetFaceMap(), decoder.GetRemapList());
  const KVIndexRemapList& remap = *decoder.GetRemapList();
  EXPECT_EQ(remap.flags, KVIndexRemapList::kFacePairs);
  // Courier, number 0 in the source, is already face 1 here; Gothic is new and goes to the end as
  // 2. Source number 1 is Courier too and would map to itself, so it has no pair.
  EXPECT_EQ(remap.facePairs, (KVIndexRemapList::Pairs{{0, 1}, {4, 2}}));
  EXPECT_EQ(decoder.GetFaceName(2), u"Gothic");
  // A face that came from elsewhere has a name but no installed font, so GetInstalledFace falls
  // back to the default entry while GetFace still gives Gothic.
  EXPECT_EQ(decoder.GetFace(2).installed, nullptr);
  EXPECT_EQ(&decoder.GetInstalledFace(2), &DefaultFaceEntry());
  decoder.EndIndexRemap();
  EXPECT_EQ(decoder.GetRemapList(), nullptr);

  // Face -1 resolves to the default entry, so naming that entry changes both the name and the
  // installed font found through -1.
  SetDefaultFace(u"Arial");
  EXPECT_EQ(*decoder.GetFace(-1).face, u"Arial");
  EXPECT_EQ(decoder.GetFace(-1).installed, FindInstalledFont(u"Arial"));
  SetDefaultFace(u"");
}

TEST(IndexTables, StoreAndReadBackColoursLinksAndFaces) {
  CKVDocument source;
  InitDefaultColorPalette(source.GetColorTable());
  source.GetColorTable()[3].color = KV_COLOR(RgbWord(1, 2, 3));
  source.GetHyperlinkBook().AddLink({kLinkAddress, u"https://example.org", false, 0, 0});
  CIndexDecoder& tables = source.GetIndexDecoder();
  tables.FindOrAddFace(u"Arial");
  tables.FindOrAddFace(u"Gothic");

  // With flags 0 the whole palette and all links are stored. With the two used-only flags just
  // marked entries travel: colour 3 arrives, while colour 1 reads as 0 and the unmarked link is
  // left out.
  for (int32_t flags : {0, kSaveUsedColors | kSaveUsedLinks}) {
    // The marks are set after this call, so both rounds start alike.
    tables.ClearUsage(0x07);
    source.GetColorTable()[3].usage = 1;
    auto bytes = StoreToBytes([&](CKVBinArch& a) {
      // The faces written are the marked ones.
      const_cast<KVFaceEntry&>(tables.GetFace(1)).used = 1;
      source.SerializeIndexTables(a, flags);
    });
    CKVDocument target;
    // Gothic and Serif take numbers 0 and 1 here. A face number copied from the file without
    // remapping would turn Gothic, 1 in the file, into Serif.
    target.GetIndexDecoder().FindOrAddFace(u"Gothic");
    target.GetIndexDecoder().FindOrAddFace(u"Serif");
    // Must come before the load, which writes its face pairs into the list created here.
    target.GetIndexDecoder().BeginIndexRemap();
    ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { target.SerializeIndexTables(a, 0); }));
    EXPECT_EQ(target.GetColorTable()[3].color.GetWord(), RgbWord(1, 2, 3));
    EXPECT_EQ(target.GetColorTable()[1].color.GetWord(), flags == 0 ? RgbWord(255, 0, 0) : 0u);
    EXPECT_EQ(target.GetHyperlinkBook().GetCount(), flags == 0 ? 1 : 0);
    // Gothic was face 1 in the file and is face 0 here.
    EXPECT_EQ(target.GetIndexDecoder().GetRemapList()->facePairs, (KVIndexRemapList::Pairs{{1, 0}}));
  }
}

TEST(IndexTables, ReadingTakesTheBuiltInPatterns) {
  CKVPatternList fresh;
  fresh.InitBuiltIn();
  ASSERT_EQ(fresh.patterns.size(), 69u);
  EXPECT_EQ(fresh.patterns[38].index, 38);
  EXPECT_EQ(fresh.patterns[45].kind, 3);
  EXPECT_EQ(fresh.patterns[45].index, 0);
  EXPECT_EQ(fresh.patterns[68].kind, 5);
  EXPECT_EQ(fresh.patterns[68].index, 19);

  CKVDocument source;
  auto bytes = StoreToBytes([&](CKVBinArch& a) { source.SerializeIndexTables(a, 0); });
  CKVDocument target;
  // Reading has to replace the pattern list, not add to it: with this extra entry in the target,
  // the size afterwards is still exactly 69.
  target.GetIndexDecoder().GetPatternList().patterns.push_back({9, 9});
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { target.SerializeIndexTables(a, 0); }));
  EXPECT_EQ(target.GetIndexDecoder().GetPatternList().patterns.size(), 69u);
}

TEST(IndexTables, DamagedTablesGiveTheReadError) {
  CKVDocument source;
  auto good = StoreToBytes([&](CKVBinArch& a) { source.SerializeIndexTables(a, 0); });
  // Takes the bytes by value, so each damaged set starts from an untouched copy, and writes the
  // number low byte first.
  auto setInt = [](std::vector<uint8_t> bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
  };
  // After the header: the used-only byte, then the colour count.
  const std::vector<std::vector<uint8_t>> damaged = {
      setInt(good, 14, 257),
      setInt(good, 14, 0xFFFFFFFF),
      setInt(good, 1, 40),  // the section ends inside the colours
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    CKVDocument target;
    EXPECT_FALSE(LoadFromBytes(damaged[i], [&](CKVBinArch& a) {
      target.SerializeIndexTables(a, 0);
    })) << i;
  }
}

// A master document that is no document, as a library is.
class PlainMaster : public CKVMasterDoc {
 public:
  // Can stay empty because the tests never store the master itself; they call WriteInfoTexts and
  // WriteObjectSet directly.
  void Serialize(CKVBinArch&) override {}
};

TEST(MasterDoc, InfoTextsInstanceNumbersAndTheDeviceOffset) {
  PlainMaster first;
  PlainMaster second;
  // Numbers come from one counter shared by all master documents. Earlier tests may have advanced
  // it, so only the difference is fixed. Renumber draws from the same counter and therefore passes
  // the second document.
  EXPECT_EQ(second.GetInstanceNumber(), first.GetInstanceNumber() + 1);
  first.Renumber();
  EXPECT_GT(first.GetInstanceNumber(), second.GetInstanceNumber());

  first.SetTitle(u"Plan");
  first.SetAuthor(u"Ada");
  first.SetSubject(u"Site");
  first.SetCompany(u"Works");
  first.SetDescription(u"Ground floor");
  // The property lookup gives the document's own cell, not a copy, so a change made through it
  // changes the title.
  EXPECT_EQ(first.GetPropertyCell(kPropDocTitle, 0, 0, nullptr), &first.GetTitleCell());
  EXPECT_EQ(first.GetPropertyCell(kPropDocDesc, 0, 0, nullptr)->GetText(), u"Ground floor");
  auto bytes = StoreToBytes([&](CKVBinArch& a) { first.WriteInfoTexts(a); });
  // WriteInfoTexts reads when the archive is loading, so despite its name it fills the second
  // document here.
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { second.WriteInfoTexts(a); }));
  EXPECT_EQ(second.GetTitleCell().GetText(), u"Plan");
  EXPECT_EQ(second.GetAuthorCell().GetText(), u"Ada");
  EXPECT_EQ(second.GetSubjectCell().GetText(), u"Site");
  EXPECT_EQ(second.GetCompanyCell().GetText(), u"Works");

  // The creator text is taken from the shared model context. It is cleared again below so that
  // later tests don't inherit it.
  ModelContext().productText = u"Wirelattice";
  first.TakeCreatorText();
  EXPECT_EQ(first.GetCreatorText(), u"Wirelattice");
  ModelContext().productText.clear();

  // 20 model units at 0.125 and -0.125 device pixels per unit: 2.5 and -2.5.
  const KVDeviceOffset offset = first.GetDeviceOffset(0.125, -0.125);
  // Halves round away from zero on both sides. Cutting off would give 2 and -2, and so would
  // rounding halves to even.
  EXPECT_EQ(offset.x, 3);
  EXPECT_EQ(offset.y, -3);
}

TEST(MasterDoc, TheDocumentsIdManagerIsTheMasterDocuments) {
  CKVDocument document;
  // Both static types must lead to one manager. With two, ids given out through the document and
  // through its base could coincide; here the second call continues at 2.
  EXPECT_EQ(&document.GetIdManager(), &static_cast<CKVMasterDoc&>(document).GetIdManager());
  EXPECT_EQ(document.NewObjectId(), 1);
  EXPECT_EQ(document.GetIdManager().AllocateId(), 2);
}

// A document whose drawing scale is not 1.
class ScaledDocument : public CKVDocument {
 public:
  // This value is written into the object sets the document stores.
  double GetDrawingScale() override { return 2.5; }
  // Only records the call, so the test can see which scale reading passes on and for how many
  // objects, with the objects left unscaled.
  void ApplyDrawingScale(std::vector<CKVPaint*>& objects, double scale) override {
    appliedScale = scale;
    appliedCount = objects.size();
  }
  double appliedScale = 0.0;
  size_t appliedCount = 0;
};

// Creates the shape without a parent, so its id and sub-id are exactly those given, repeats
// included.
std::unique_ptr<CKVPaint> Shape(int32_t id, int32_t subId, const std::u16string& name) {
  auto shape = std::make_unique<CKVShape>(nullptr);
  shape->SetId(id);
  shape->SetSubId(subId);
  shape->GetNameCell().SetText(name);
  return shape;
}

// The pointers are borrowed: the vector of owners must outlive every use of the result.
std::vector<CKVPaint*> Pointers(const std::vector<std::unique_ptr<CKVPaint>>& paints) {
  std::vector<CKVPaint*> pointers;
  for (const auto& paint : paints) pointers.push_back(paint.get());
  return pointers;
}

TEST(ObjectSet, CarriesTheScaleTheObjectsAndTheTables) {
  ScaledDocument source;
  source.GetStyles().Append(std::make_unique<CKVStyle>(u"Heavy", CKVStyle::kLine));
  std::vector<std::unique_ptr<CKVPaint>> paints;
  paints.push_back(Shape(4, 1, u"Pump"));
  paints.push_back(std::make_unique<CKVPaint>(nullptr, 5));  // a kind the factory does not make
  paints.push_back(Shape(6, 2, u"Valve"));
  auto bytes = StoreToBytes([&](CKVBinArch& a) { source.WriteObjectSet(a, Pointers(paints)); });

  ScaledDocument target;
  KVPackedObjectSet set;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    // The third argument is the master that receives the stored scale, or null. The last one tells
    // whether to read into objects the set already holds or to create new ones.
    target.ReadObjectSet(a, set, nullptr, false);
  }));
  EXPECT_DOUBLE_EQ(set.scale, 2.5);
  // Three paints were stored. The one of unknown kind is passed over without an error, and the
  // paint behind it is still read correctly, so a reader can step past data it can't interpret.
  ASSERT_EQ(set.objects.size(), 2u);
  EXPECT_EQ(set.objects[0]->AsPaint()->GetId(), 4);
  EXPECT_EQ(set.objects[1]->AsPaint()->GetId(), 6);
  EXPECT_EQ(set.objects[1]->AsPaint()->GetNameCell().GetText(), u"Valve");
  EXPECT_EQ(set.objects[1]->GetKindCode(), kKindShape);
  EXPECT_TRUE(set.idPairs.empty());
  // Reading hands the stored scale to the target document once the objects exist; the passed-over
  // paint is not among them.
  EXPECT_DOUBLE_EQ(target.appliedScale, 2.5);
  EXPECT_EQ(target.appliedCount, 2u);

  // A set from a master document that is no document carries 1.0.
  PlainMaster library;
  auto plain = StoreToBytes([&](CKVBinArch& a) { library.WriteObjectSet(a, Pointers(paints)); });
  KVPackedObjectSet plainSet;
  ASSERT_TRUE(LoadFromBytes(plain, [&](CKVBinArch& a) {
    target.ReadObjectSet(a, plainSet, nullptr, false);
  }));
  EXPECT_DOUBLE_EQ(plainSet.scale, 1.0);
}

TEST(ObjectSet, AMastersContentCarriesTheMastersScale) {
  CKVLibrary library;
  CKVMasterObject master;
  master.SetScale(0.5);
  master.SetContent(std::make_unique<CKVShape>(&master));
  // The master keeps ownership of its content; the list only borrows it. A set of just this one
  // paint takes its scale from the master, not from the library.
  std::vector<CKVPaint*> content{master.GetContent()};
  auto bytes = StoreToBytes([&](CKVBinArch& a) { library.WriteObjectSet(a, content); });

  // Read back into another master, which takes the scale stored.
  CKVLibrary target;
  CKVMasterObject receiver;
  KVPackedObjectSet set;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    target.ReadObjectSet(a, set, &receiver, false);
  }));
  EXPECT_DOUBLE_EQ(set.scale, 0.5);
  EXPECT_DOUBLE_EQ(receiver.GetScale(), 0.5);

  // Two paints, even one of them a master's content, carry 1.0.
  CKVShape loose(nullptr);
  content.push_back(&loose);
  auto pair = StoreToBytes([&](CKVBinArch& a) { library.WriteObjectSet(a, content); });
  KVPackedObjectSet pairSet;
  ASSERT_TRUE(LoadFromBytes(pair, [&](CKVBinArch& a) {
    target.ReadObjectSet(a, pairSet, nullptr, false);
  }));
  EXPECT_DOUBLE_EQ(pairSet.scale, 1.0);
}

TEST(ObjectSet, IdsAlreadyInUseAreReplacedAndListed) {
  CKVDocument source;
  std::vector<std::unique_ptr<CKVPaint>> paints;
  paints.push_back(Shape(3, 1, u"A"));
  paints.push_back(Shape(9, 1, u"B"));  // the sub-id repeats within the set
  paints.push_back(Shape(3, 2, u"C"));  // the id repeats within the set
  auto bytes = StoreToBytes([&](CKVBinArch& a) { source.WriteObjectSet(a, Pointers(paints)); });

  CKVDocument target;
  CKVIDManager& ids = target.GetIdManager();
  // After releasing 2, the ids in use are 1, 3 and 4, and 2 will be handed out before any new
  // number.
  for (int i = 0; i < 4; ++i) ids.AllocateId();  // 1-4 live here
  ids.ReleaseId(2);
  KVPackedObjectSet set;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    target.ReadObjectSet(a, set, nullptr, false);
  }));
  ASSERT_EQ(set.objects.size(), 3u);
  std::vector<int32_t> objectIds, subIds;
  for (const auto& object : set.objects) {
    objectIds.push_back(object->AsPaint()->GetId());
    subIds.push_back(object->AsPaint()->GetSubId());
  }
  // 3 is taken: the released 2 comes first; 9 is free and kept; the second 3 takes 10.
  EXPECT_EQ(objectIds, (std::vector<int32_t>{2, 9, 10}));
  // Sub-ids 1, 1, 2 were stored and come out as 1, 2, 3, unique within the set. Only changed
  // object ids are listed in idPairs, not sub-ids.
  EXPECT_EQ(subIds, (std::vector<int32_t>{1, 2, 3}));
  // Old id first, new id second, in reading order. Id 3 appears twice because two stored objects
  // had it, so a lookup by old id alone can't tell them apart. Id 9 was kept and has no pair.
  EXPECT_EQ(set.idPairs, (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {3, 10}}));
  EXPECT_TRUE(ids.IsInUse(9));
  EXPECT_EQ(ids.AllocateId(), 11);  // nothing that lives is handed out again
}

TEST(ObjectSet, PreCreatedObjectsAreReadInPlace) {
  CKVDocument source;
  std::vector<std::unique_ptr<CKVPaint>> paints;
  paints.push_back(Shape(7, 1, u"Kept"));
  auto bytes = StoreToBytes([&](CKVBinArch& a) { source.WriteObjectSet(a, Pointers(paints)); });

  CKVDocument target;
  KVPackedObjectSet set;
  // The set owns the object created in advance. Reading must fill this very instance, because
  // others may already point to it; hence the address check below.
  set.objects.emplace_back(new CKVShape(nullptr));
  CKVObject* existing = set.objects[0].get();
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    target.ReadObjectSet(a, set, nullptr, true);
  }));
  ASSERT_EQ(set.objects.size(), 1u);
  EXPECT_EQ(set.objects[0].get(), existing);
  EXPECT_EQ(existing->AsPaint()->GetNameCell().GetText(), u"Kept");

  // In this mode nothing is created, so one stored object with no place for it is a read error.
  KVPackedObjectSet empty;  // more objects stored than the set holds
  EXPECT_FALSE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    target.ReadObjectSet(a, empty, nullptr, true);
  }));
}

TEST(ObjectSet, DamagedSetsGiveTheReadError) {
  CKVDocument source;
  std::vector<std::unique_ptr<CKVPaint>> paints;
  paints.push_back(Shape(1, 1, u"A"));
  auto good = StoreToBytes([&](CKVBinArch& a) { source.WriteObjectSet(a, Pointers(paints)); });
  // Section 4 is 13 + 8 bytes, then section 23 (13 + 8), then section 12's header and count.
  constexpr size_t kScaleAt = 13;
  // Comes to 55. It depends on the sizes of the sections in front, so a change to either of them
  // moves it.
  constexpr size_t kCountAt = 21 + 21 + 13;
  auto withInt = [&](size_t at, uint32_t value) {
    auto bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
  };
  auto withScale = [&](double scale) {
    auto bytes = good;
    std::memcpy(&bytes[kScaleAt], &scale, sizeof scale);
    return bytes;
  };
  // The set holds one paint, so the counts tried are far too large, -1 as a signed number, and one
  // too many. A scale must be above zero, so both -1.0 and 0.0 are refused. These five must stay
  // at the front, since the loops below split the list at index 5.
  std::vector<std::vector<uint8_t>> damaged = {
      withInt(kCountAt, 0x7FFFFFFF), withInt(kCountAt, 0xFFFFFFFF), withInt(kCountAt, 2),
      withScale(-1.0),               withScale(0.0),
  };
  // The bound of 7 keeps the unsigned counter from wrapping: the last cut lies between 7 and 13,
  // and subtracting 7 once more ends the loop.
  for (size_t cut = good.size() - 1; cut >= 7; cut -= 7) {
    damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  for (size_t i = 0; i < 5; ++i) {
    CKVDocument target;
    KVPackedObjectSet set;
    EXPECT_FALSE(LoadFromBytes(damaged[i], [&](CKVBinArch& a) {
      target.ReadObjectSet(a, set, nullptr, false);
    })) << i;
  }
  for (size_t i = 5; i < damaged.size(); ++i) {  // cut short: an error or less, never a crash
    CKVDocument target;
    KVPackedObjectSet set;
    LoadFromBytes(damaged[i], [&](CKVBinArch& a) { target.ReadObjectSet(a, set, nullptr, false); });
  }
}

TEST(ObjectSet, ImportingTheTablesMergesFacesAndLinks) {
  CKVDocument document;
  document.GetIndexDecoder().FindOrAddFace(u"Arial");
  document.GetHyperlinkBook().AddLink({kLinkAddress, u"a", false, 0, 0});
  KVPackedObjectSet set;
  set.decoder.AddFace(0, u"Gothic");
  set.decoder.AddFace(1, u"Arial");
  set.decoder.GetHyperlinkBook().AddLinkWithId(1, {kLinkAddress, u"b", false, 0, 0});
  set.decoder.GetHyperlinkBook().AddLinkWithId(2, {kLinkAddress, u"a", false, 0, 0});
  document.GetIndexDecoder().BeginIndexRemap();
  document.ImportTablesFrom(set);
  const KVIndexRemapList& remap = *document.GetIndexDecoder().GetRemapList();
  EXPECT_EQ(remap.flags, KVIndexRemapList::kFacePairs | KVIndexRemapList::kLinkPairs);
  // The numbers cross: the set's Gothic goes from 0 to 1 and its Arial from 1 to 0. Each number
  // must be looked up once from its old value; applying the pairs one after another would turn 0
  // into 1 and back into 0.
  EXPECT_EQ(remap.facePairs, (KVIndexRemapList::Pairs{{0, 1}, {1, 0}}));
  // Links are matched by address in the same way: "b" is new and becomes 2, while "a" is the
  // document's link 1.
  EXPECT_EQ(remap.linkPairs, (KVIndexRemapList::Pairs{{1, 2}, {2, 1}}));
}

// A style the set brings names faces by the set's numbers; once in the document it names them by
// the document's, like the set's paints do. A style the document has already keeps its own.
TEST(ObjectSet, MergingTheTablesRenumbersTheFacesOfTheStylesAdded) {
  CKVDocument document;
  document.GetIndexDecoder().FindOrAddFace(u"Arial");
  // The document's style and both styles of the set name face 0, which is Arial here but Gothic in
  // the set.
  auto own = std::make_unique<CKVStyle>(u"Kept");
  own->character.SetFaceIndex(0);
  document.GetStyles().Append(std::move(own));
  KVPackedObjectSet set;
  set.decoder.AddFace(0, u"Gothic");
  set.decoder.AddFace(1, u"Arial");
  for (const char16_t* name : {u"Added", u"Kept"}) {
    auto style = std::make_unique<CKVStyle>(name);
    style->character.SetFaceIndex(0);
    set.styles.Append(std::move(style));
  }
  MergeObjectSetTables(document, set, {});
  const CKVStyleList& styles = document.GetStyles();
  ASSERT_NE(styles.IndexOfName(u"Added"), -1);
  // The set's 0 was Gothic, which the merge adds to the document as face 1.
  EXPECT_EQ(styles.GetAt(styles.IndexOfName(u"Added"))->character.GetFaceIndex(), 1);
  EXPECT_EQ(document.GetIndexDecoder().GetFaceName(1), u"Gothic");
  // A 1 here would mean that the document's own style was renumbered along with the added ones, or
  // replaced by the set's style of the same name.
  EXPECT_EQ(styles.GetAt(styles.IndexOfName(u"Kept"))->character.GetFaceIndex(), 0);
}

}  // namespace
