/*
 * Checks how CPptDirectory finds the document, masters and slides of a presentation stream through
 * its persist directory and user edits. A fixture adds the containers under fixed persist ids, and
 * each test then appends persist directories and edits of its own before loading. That order
 * matters, because the later records decide which offsets and which document id count. The tests
 * cover normal loading, incremental saves, extreme seeds and streams that must be refused.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/document/ppt_directory.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "tests/formats/powerpoint/import/ppt_test_document.h"

namespace {

// A presentation of two masters (ids 0x80000001, 0x80000002) and `slides` slides (ids 256...),
// with the document at persist id 1, masters at 2 and 3, slides from 4.
PptTestStream PptDirectoryFixture(int slides, uint32_t notesMaster = 0, uint32_t handout = 0) {
  PptTestStream stream;
  PptBytes slideList;
  for (int i = 0; i < slides; ++i) {
    const PptBytes persist = PptTestSlidePersist(4 + i, 256 + i);
    slideList.insert(slideList.end(), persist.begin(), persist.end());
  }
  // The DocumentAtom stands first because loading refuses a Document that begins with another
  // child.
  stream.Add(PptContainer(kPptDocument,
                          {PptTestDocumentAtom(5760, 4320, 0, notesMaster, handout),
                           PptContainer(kPptSlideListWithText,
                                        {PptTestSlidePersist(2, 0x80000001), PptTestSlidePersist(3, 0x80000002)}),
                           PptRecord(kPptSlideListWithText, 0, 15, slideList)}),
             1);
  stream.Add(PptContainer(kPptMainMaster, {PptTestSlideAtom(0, 0), PptTestScheme(0x100)}), 2);
  // The scheme before the drawing is not the one taken.
  stream.Add(PptContainer(kPptMainMaster, {PptTestSlideAtom(0, 0), PptTestScheme(0x200),
                                           PptContainer(kPptDrawing, {}), PptTestScheme(0x300)}),
             3);
  for (int i = 0; i < slides; ++i) {
    // These slides name the first master and carry flags 7, which tells them from the slide that
    // LaterEditsWin adds with the second master and flags 1.
    stream.Add(PptContainer(kPptSlide, {PptTestSlideAtom(0x80000001, 7)}), 4 + i);
  }
  return stream;
}

struct PptLoaded {
  CPptRecordIndex top;
  CPptRecordIndex document;
  CPptDirectory directory;
  bool loaded = false;
};

// The stream lives just for this call, so what the tests check afterwards has to be held by the
// directory and the indexes themselves.
void PptLoad(const PptBytes& bytes, PptLoaded& out) {
  CPptStream stream(bytes);
  out.loaded = out.directory.Load(stream, out.top, out.document);
}

TEST(PptDirectoryTest, LoadsListsAtomsAndSchemes) {
  PptTestStream built = PptDirectoryFixture(3);
  built.AddPersistDirectory();
  // The seed may lie above the highest id in use: ids end at 6 here, and the table has seed + 1 =
  // 8 places.
  built.AddUserEdit(1, 7);
  PptLoaded result;
  PptLoad(built.Bytes(), result);
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(result.directory.DocumentOffset(), 0u);
  EXPECT_EQ(result.document.Size(), 3u);
  ASSERT_NE(result.directory.List(kPptSlidesList), nullptr);
  EXPECT_EQ(result.directory.List(kPptSlidesList)->Size(), 3u);
  EXPECT_EQ(result.directory.List(kPptNotesList), nullptr);
  const CPptSlideEntry* slide = result.directory.FindSlide(kPptSlidesList, 257);
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->slideAtom.masterIdRef, 0x80000001u);
  EXPECT_EQ(slide->slideAtom.slideFlags, 7);
  EXPECT_FALSE(slide->hasScheme);
  EXPECT_EQ(result.directory.FindSlide(kPptMastersList, 0x80000001)->scheme[0], 0x100u);
  EXPECT_EQ(result.directory.FindSlide(kPptMastersList, 0x80000002)->scheme[0], 0x300u);
  EXPECT_EQ(result.directory.List(kPptSlidesList)->IndexOf(258), 2);
  // 0xFFFF is the answer for an id that is not in the list, so callers must test for it before
  // using the position.
  EXPECT_EQ(result.directory.List(kPptSlidesList)->IndexOf(999), 0xFFFF);
  EXPECT_EQ(result.directory.FindSlide(3, 256), nullptr);
}

TEST(PptDirectoryTest, NotesAndHandoutMastersJoinTheMasters) {
  // Persist ids 5 and 6 have no container in the stream. Seed 6 keeps them inside the table of 7
  // places, and the load still succeeds.
  PptTestStream built = PptDirectoryFixture(1, 5, 6);
  built.AddPersistDirectory();
  built.AddUserEdit(1, 6);
  PptLoaded result;
  PptLoad(built.Bytes(), result);
  ASSERT_TRUE(result.loaded);
  const CPptSlideList& masters = *result.directory.List(kPptMastersList);
  ASSERT_EQ(masters.Size(), 4u);
  // The order is part of the check: the handout master goes in front, and the notes master goes
  // behind the first slide master, which moves the second one to position 3.
  EXPECT_TRUE(masters.At(0).handoutMaster);
  EXPECT_EQ(masters.At(1).persist.slideId, 0x80000001u);
  EXPECT_TRUE(masters.At(2).notesMaster);
  EXPECT_EQ(masters.At(3).persist.slideId, 0x80000002u);
}

TEST(PptDirectoryTest, LaterEditsWin) {
  PptTestStream built = PptDirectoryFixture(1);
  built.AddPersistDirectory();
  // Document id 99 lies outside the table, so a loader that took the id from this edit would fail.
  built.AddUserEdit(99, 3);  // an earlier edit, superseded
  // An incremental save: slide 4 again, pointing at a new container with another master.
  built.Add(PptContainer(kPptSlide, {PptTestSlideAtom(0x80000002, 1)}), 4);
  built.AddPersistDirectory();
  built.AddUserEdit(1, 6);
  PptLoaded result;
  PptLoad(built.Bytes(), result);
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(result.directory.FindSlide(kPptSlidesList, 256)->slideAtom.masterIdRef, 0x80000002u);
  // This is seed 6 of the last edit plus 1; seed 3 of the first edit would give 4.
  EXPECT_EQ(result.directory.PersistTableSize(), 7u);
}

TEST(PptDirectoryTest, RefusesStreamsItCannotLocate) {
  struct Case {
    const char* name;
    uint32_t documentId;
    uint32_t seed;
    PptBytes persistBody;  // empty: the directory of the fixture
  };
  // A persist entry packs its first id in the low 20 bits and the count above them. With 10 | 2u
  // << 20 the ids are 10 and 11, but seed 10 gives places 0 to 10, so the second falls outside.
  // Offset 8 lies just behind the Document's 8-byte header, where its first child starts.
  const Case cases[] = {
      {"document id equal to the table size", 7, 6, {}},
      {"entry running past the table", 1, 10, PptLe32({10 | 2u << 20, 0, 0})},
      {"offset past the stream", 1, 6, PptLe32({1 | 1u << 20, 0x7FFFFFFF})},
      {"entry cut short", 1, 6, PptLe32({1 | 3u << 20, 0})},
      {"document offset not at a Document", 1, 6, PptLe32({1 | 1u << 20, 8})},
  };
  for (const Case& c : cases) {
    PptTestStream built = PptDirectoryFixture(1);
    if (c.persistBody.empty()) built.AddPersistDirectory();
    else built.Add(PptAtom(kPptPersistDirectoryAtom, c.persistBody));
    built.AddUserEdit(c.documentId, c.seed);
    PptLoaded result;
    PptLoad(built.Bytes(), result);
    EXPECT_FALSE(result.loaded) << c.name;
  }
  PptTestStream noEdit = PptDirectoryFixture(1);
  noEdit.AddPersistDirectory();
  PptLoaded result;
  PptLoad(noEdit.Bytes(), result);
  EXPECT_FALSE(result.loaded);

  // A Document whose first child is not its DocumentAtom.
  PptTestStream wrongChild;
  wrongChild.Add(PptContainer(kPptDocument, {PptAtom(kPptEnvironment), PptTestDocumentAtom(1, 1, 0)}), 1);
  wrongChild.AddPersistDirectory();
  wrongChild.AddUserEdit(1, 1);
  PptLoad(wrongChild.Bytes(), result);
  EXPECT_FALSE(result.loaded);
}

TEST(PptDirectoryTest, EmptyPersistEntryAndHugeSeedCostNothing) {
  PptTestStream built = PptDirectoryFixture(1);
  // The entry names id 7 but no offsets follow it, and the loader has to step over it without
  // failing.
  built.Add(PptAtom(kPptPersistDirectoryAtom, PptLe32({7})));  // count 0
  built.AddPersistDirectory();
  built.AddUserEdit(1, 0xFFFFFFFF);
  PptLoaded result;
  PptLoad(built.Bytes(), result);
  ASSERT_TRUE(result.loaded);
  // Seed + 1 is 2 to the power of 32 here, so the size needs more than 32 bits. An id that no
  // entry names yields offset 0.
  EXPECT_EQ(result.directory.PersistTableSize(), 0x100000000u);
  EXPECT_EQ(result.directory.PersistOffset(0xFFFFFFF0u), 0u);
}

TEST(PptDirectoryTest, NotesListStandsInForMissingSlides) {
  PptTestStream built;
  // The list of instance 0, which holds the slides in the fixture above, is absent. Instance 2
  // brings id 300, and the load has to offer it as a slide.
  built.Add(PptContainer(kPptDocument,
                         {PptTestDocumentAtom(5760, 4320, 0),
                          PptContainer(kPptSlideListWithText, {PptTestSlidePersist(2, 0x80000001)}),
                          PptContainer(kPptSlideListWithText, {PptTestSlidePersist(3, 300)}, 2)}),
            1);
  built.Add(PptContainer(kPptMainMaster, {PptTestSlideAtom(0, 0)}), 2);
  built.Add(PptContainer(kPptNotes, {}), 3);
  built.AddPersistDirectory();
  built.AddUserEdit(1, 4);
  PptLoaded result;
  PptLoad(built.Bytes(), result);
  ASSERT_TRUE(result.loaded);
  EXPECT_NE(result.directory.FindSlide(kPptSlidesList, 300), nullptr);
}

}  // namespace
