/*
 * Tests a library of reusable shapes: the masters it owns, their icons and content, its path and
 * title, and the way it is saved. Masters go in as owning pointers and come out the same way when
 * removed; in between, callers work with plain pointers. Drawing an icon and saving go through a
 * replaceable global host, so tests that install one of their own set it back to null before it
 * goes out of scope. Further tests place a master's content on a document page, order the list of
 * open libraries, move masters and group loose shapes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/base/color/color_palette.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/containers/library.h"
#include "model/base/model_context.h"
#include "model/base/number_text.h"
#include "model/document/containers/object_set.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Returns an owning pointer because AddMaster takes the master over.
std::unique_ptr<CKVMasterObject> NamedMaster(const std::u16string& name) {
  auto master = std::make_unique<CKVMasterObject>();
  master->SetName(name);
  return master;
}

TEST(LibraryTest, MastersAreFoundByIndexIdAndName) {
  CKVLibrary library;
  CKVMasterObject* box = library.AddMaster(NamedMaster(u"Box"));
  CKVMasterObject* circle = library.AddMaster(NamedMaster(u"Circle"));
  EXPECT_TRUE(library.IsModified());
  EXPECT_GT(box->GetId(), 0);
  EXPECT_NE(box->GetId(), circle->GetId());
  EXPECT_EQ(library.IndexOfMaster(circle), 1);
  EXPECT_EQ(library.GetMaster(0), box);
  // Indexes start at 0, so with two masters index 2 is the first one past the end and gives null.
  EXPECT_EQ(library.GetMaster(2), nullptr);
  EXPECT_EQ(library.FindMasterById(circle->GetId()), circle);
  EXPECT_EQ(library.FindMasterByName(u"Circle"), circle);
  EXPECT_EQ(library.FindMasterByName(u"circle"), nullptr);  // names compare exactly
  EXPECT_EQ(box->GetLibrary(), &library);
}

// A removed master is handed over with its content; nothing is leaked whether the caller keeps
// it or drops it (the sanitizer build checks the second).
TEST(LibraryTest, ARemovedMasterGoesToTheCaller) {
  CKVLibrary library;
  CKVMasterObject* box = library.AddMaster(NamedMaster(u"Box"));
  box->SetContent(std::make_unique<CKVShape>(box));
  // Adding the master set the flag; it is cleared here so that the check below shows the removal
  // setting it.
  library.SetModified(false);
  std::unique_ptr<CKVMasterObject> taken = library.RemoveMaster(box);
  ASSERT_EQ(taken.get(), box);
  // The link back to the library is cut on removal, so a master that outlives its library does not
  // point to it.
  EXPECT_EQ(taken->GetLibrary(), nullptr);
  EXPECT_NE(taken->GetContent(), nullptr);
  EXPECT_TRUE(library.IsModified());
  EXPECT_EQ(library.GetMasterCount(), 0);
  // The master is still alive in `taken`, so the pointer is valid and the null result means only
  // that the library no longer holds it.
  EXPECT_EQ(library.RemoveMaster(box), nullptr);  // no longer held

  CKVMasterObject* other = library.AddMaster(NamedMaster(u"Other"));
  other->SetContent(std::make_unique<CKVShape>(other));
  // The returned pointer is not stored, so the master is destroyed at the end of this statement
  // and `other` must not be used after it.
  library.RemoveMaster(other);  // dropped: destroyed with its content
  EXPECT_EQ(library.GetMasterCount(), 0);
}

TEST(LibraryTest, PathPartsSplitAtTheLastSeparatorOfEitherKind) {
  struct Case {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* file;
  };
  const Case cases[] = {
      {u"C:\\libs\\basic.kvl", u"C:\\libs\\", u"basic.kvl"},
      {u"/home/ann/libs/network.kvl", u"/home/ann/libs/", u"network.kvl"},
      {u"plain.kvl", u"", u"plain.kvl"},
  };
  for (const Case& c : cases) {
    CKVLibrary library;
    library.SetPathName(c.path);
    // The folder keeps its closing separator, so folder and file name joined give the full path
    // again. A path without a separator has an empty folder.
    EXPECT_EQ(library.GetFolder(), c.folder);
    EXPECT_EQ(library.GetFileName(), c.file);
    library.SetFileName(u"renamed.kvl");
    EXPECT_EQ(library.GetPathName(), std::u16string(c.folder) + u"renamed.kvl");
  }
}

TEST(LibraryTest, PathAndTextChangesKeepWhatTheyDoNotName) {
  CKVLibrary library;
  library.SetPathName(u"C:\\Shapes\\Pipes.kvl");
  // Only the part up to the last separator is replaced. The new folder is given with its closing
  // separator, as GetFolder would return it.
  library.SetFolder(u"D:\\Kept\\");
  EXPECT_EQ(library.GetPathName(), u"D:\\Kept\\Pipes.kvl");
  library.SetFileName(u"Valves.kvl");
  EXPECT_EQ(library.GetPathName(), u"D:\\Kept\\Valves.kvl");
  library.SetTitle(u"");  // the title it has
  // Neither the path changes above nor setting an equal title counts as a modification; a
  // different title does.
  EXPECT_FALSE(library.IsModified());
  library.SetTitle(u"Pipes");
  EXPECT_TRUE(library.IsModified());
  EXPECT_EQ(library.GetTitleCell().GetText(), u"Pipes");
}

TEST(LibraryTest, AMasterTakesAnothersNamePromptAndIcon) {
  CKVMasterObject master;
  CKVMasterObject other;
  other.SetName(u"Pump");
  other.SetDescription(u"Centrifugal");
  const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The arguments are bits per pixel, rows and bytes per row: 2 rows of 4 bytes use all 8 pixel
  // bytes.
  other.SetIcon(pixels, 32, 2, 4);
  master.AssignFrom(other);
  EXPECT_EQ(master.GetName(), u"Pump");
  EXPECT_EQ(master.GetDescription(), u"Centrifugal");
  ASSERT_NE(master.GetIcon(), nullptr);
  EXPECT_NE(master.GetIcon(), other.GetIcon());  // a copy
  EXPECT_EQ(master.GetIcon()->pixels, other.GetIcon()->pixels);
  // Assigning a master to itself must leave its texts as they are.
  master.AssignFrom(master);
  EXPECT_EQ(master.GetName(), u"Pump");
  // Rows that are no whole number of words give no icon; neither do missing pixels.
  master.SetIcon(pixels, 32, 2, 3);
  // A refused image does not keep the old icon: the one copied from the other master is gone.
  EXPECT_EQ(master.GetIcon(), nullptr);
  // A valid icon is put back first, so the null below is caused by the missing pixels and not left
  // over from the refused rows.
  master.SetIcon(pixels, 32, 2, 4);
  master.SetIcon(nullptr, 32, 2, 4);
  EXPECT_EQ(master.GetIcon(), nullptr);
}

// Draws every content as an image of the size it is told, counting the calls.
class IconDrawingHost : public KVLibraryHost {
 public:
  std::unique_ptr<KVImageBlock> RenderObjectsToBitmap(CKVPaint&, CKVLibrary*) override {
    ++calls;
    auto image = std::make_unique<KVImageBlock>();
    image->bitsPerPixel = bitsPerPixel;
    image->rowCount = side;
    image->bytesPerRow = side * 4;
    image->pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0x5A);
    return image;
  }
  // Tests change this to make the host return an image of the wrong size.
  int32_t side = 32;
  int32_t bitsPerPixel = 32;
  int calls = 0;
};

TEST(LibraryTest, TheIconIsDrawnByTheHostAtThirtyTwoSquare) {
  IconDrawingHost host;
  SetLibraryHost(&host);
  CKVMasterObject master;
  // Without content the host is not even asked, so the call count stays at 0.
  master.RenderIcon();  // no content: nothing is drawn
  EXPECT_EQ(host.calls, 0);
  master.SetContent(std::make_unique<CKVShape>(&master));
  master.RenderIcon();
  ASSERT_NE(master.GetIcon(), nullptr);
  EXPECT_EQ(master.GetIcon()->bitsPerPixel, 32);
  EXPECT_EQ(master.GetIcon()->rowCount, 32);
  // 32 pixels of 4 bytes make 128 bytes a row, and 32 such rows make 4096 bytes in all.
  EXPECT_EQ(master.GetIcon()->bytesPerRow, 128);
  EXPECT_EQ(master.GetIcon()->pixels.size(), 32u * 128u);
  // An image of another shape leaves the icon there is.
  host.side = 16;
  // The host now returns 16 rows of 64 bytes. RenderIcon ignores that and keeps the old icon,
  // unlike SetIcon, which drops it when the new data is refused.
  master.RenderIcon();
  EXPECT_EQ(master.GetIcon()->rowCount, 32);
  SetLibraryHost(nullptr);
  master.RenderIcon();  // the default host draws nothing
  EXPECT_NE(master.GetIcon(), nullptr);
}

TEST(LibraryTest, AnIconFromAnImageIsACheckedCopy) {
  CKVMasterObject master;
  KVImageBlock image{32, 2, 4, {1, 2, 3, 4, 5, 6, 7, 8}};
  master.SetIconFromImage(&image);
  ASSERT_NE(master.GetIcon(), nullptr);
  EXPECT_EQ(master.GetIcon()->pixels, image.pixels);
  // 2 rows of 4 bytes need 8 bytes and 7 are left. The size has to be checked before copying, or
  // the copy would read past the end.
  image.pixels.pop_back();  // fewer pixels than its rows hold
  master.SetIconFromImage(&image);
  EXPECT_EQ(master.GetIcon(), nullptr);
  master.SetIconFromImage(nullptr);
  EXPECT_EQ(master.GetIcon(), nullptr);
}

class SaveRecordingHost : public KVLibraryHost {
 public:
  bool SaveLibrary(CKVLibrary&, const std::u16string& path, int32_t kind) override {
    savedPath = path;
    savedKind = kind;
    return true;
  }
  // The starting values stay as they are when the host is not called, which is how the table
  // expects a save that is refused early.
  std::u16string savedPath = u"(none)";
  int32_t savedKind = 0;
};

// A path given by the caller comes first, then the library's own, then the title with ".kvl"
// added. With none of these a save that is not quiet fails before it reaches the host. A quiet
// save does not use the title and passes the empty path on. Versions 1 and 199 give storage kind
// 64, while 0 and 200 give 4.
TEST(LibraryTest, SavingPicksThePathAndTheStorageKind) {
  struct SaveCase {
    const char* name;
    std::u16string libraryPath;
    std::u16string title;
    std::u16string path;
    int32_t version;
    bool quiet;
    bool saved;
    std::u16string savedPath;
    int32_t savedKind;
  };
  const SaveCase cases[] = {
      {"own path", u"C:\a.kvl", u"", u"", 0, false, true, u"C:\a.kvl", CKVLibrary::kStorageNative},
      {"given path wins", u"C:\a.kvl", u"", u"D:\b.kvl", 0, false, true, u"D:\b.kvl", 4},
      {"title names a new one", u"", u"Pipes", u"", 0, false, true, u"Pipes.kvl", 4},
      {"no title, not quiet", u"", u"", u"", 0, false, false, u"(none)", 0},
      {"quiet leaves it to the host", u"", u"Pipes", u"", 0, true, true, u"", 4},
      {"version 1", u"C:\a.kvl", u"", u"", 1, false, true, u"C:\a.kvl", 64},
      {"version 199", u"C:\a.kvl", u"", u"", 199, false, true, u"C:\a.kvl", 64},
      {"version 200", u"C:\a.kvl", u"", u"", 200, false, true, u"C:\a.kvl", 4},
  };
  for (const SaveCase& c : cases) {
    // Host and library are new for each case, so no recorded path or title carries over to the
    // next one.
    SaveRecordingHost host;
    SetLibraryHost(&host);
    CKVLibrary library;
    library.SetPathName(c.libraryPath);
    library.SetTitle(c.title);
    EXPECT_EQ(library.SaveLibraryAs(c.path, c.version, c.quiet), c.saved) << c.name;
    EXPECT_EQ(host.savedPath, c.savedPath) << c.name;
    EXPECT_EQ(host.savedKind, c.savedKind) << c.name;
    // The host ends with this pass of the loop, so the global pointer must be cleared first.
    SetLibraryHost(nullptr);
  }
  CKVLibrary library;
  library.SetPathName(u"C:\a.kvl");
  // The library has a path here, so the failure comes from the default host and not from a missing
  // name.
  EXPECT_FALSE(library.SaveLibraryAs(u"", 0, false));  // the default host saves nothing
}

TEST(LibraryTest, ALibraryStartsWithTheDefaultPaletteAndTheProductText) {
  // The product text is set before the library is created and cleared at the end, because the
  // context is shared with the other tests.
  ModelContext().productText = u"Wirelattice";
  CKVLibrary library;
  KVColorTable palette{};
  InitDefaultColorPalette(palette);
  for (size_t i = 0; i < palette.size(); ++i) {
    // Compares the whole colour word of each entry with a table filled by the same function that
    // sets up the default palette.
    EXPECT_EQ(library.GetColorTable()[i].color.GetWord(), palette[i].color.GetWord()) << i;
  }
  EXPECT_EQ(library.GetCreatorText(), u"Wirelattice");
  ModelContext().productText.clear();
}

TEST(LibraryTest, NewLibrariesAreNumberedInTurn) {
  CKVLibrary first;
  CKVLibrary second;
  EXPECT_EQ(first.GetNumber(), 0);  // not a new library yet
  first.InitNewLibrary();
  second.InitNewLibrary();
  EXPECT_GT(first.GetNumber(), 0);
  // The counter is shared by the libraries of the whole run, so only the step of one between two
  // new libraries is fixed, not the numbers themselves.
  EXPECT_EQ(second.GetNumber(), first.GetNumber() + 1);
  // The title is built from the number, so a library numbered 3 is called "Untitled 3".
  EXPECT_EQ(second.GetTitleCell().GetText(), u"Untitled " + FormatDecimalText(second.GetNumber()));
}

TEST(LibraryTest, AMasterTakesACopyOfADrawableAsItsContent) {
  CKVLibrary library;
  CKVMasterObject* master = library.AddMaster(NamedMaster(u"Box"));
  CKVMasterObject source;
  source.SetContent(std::make_unique<CKVShape>(&source));
  // An unusual width makes it visible that the copy carries the source's cells and not the
  // defaults of a new shape.
  source.GetContent()->GetWidthCell().SetDouble(42.0);
  // The master keeps the copy and returns a plain pointer to it; the source still owns its own
  // content.
  CKVPaint* content = master->MakeContentFrom(*source.GetContent());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(master->GetContent(), content);
  EXPECT_NE(content, source.GetContent());
  EXPECT_DOUBLE_EQ(content->GetWidthCell().GetDouble(), 42.0);
}

// A master dropped on a page is one undoable step; the library keeps its master throughout.
TEST(LibraryTest, AMasterDroppedOnAPageUndoesAndRedoes) {
  CKVLibrary library;
  CKVMasterObject* master = library.AddMaster(NamedMaster(u"Box"));
  master->SetContent(std::make_unique<CKVShape>(master));
  master->GetContent()->GetWidthCell().SetDouble(30.0);
  CKVDocument document;
  document.InitNewDocument();
  CKVPage& page = *document.GetPageAt(0);

  // The content travels as bytes: it is stored from the library and read back into a set for the
  // document. The page therefore gets a new shape and the master keeps its own.
  const std::vector<uint8_t> bytes = StoreObjectSet(library, {master->GetContent()});
  KVPackedObjectSet set;
  ASSERT_TRUE(ReadStoredObjectSet(document, bytes, set, &page, false));
  const KV_DPOINT drop{500.0, 300.0};
  // What is placed between Begin and End becomes one step, which is why a single Undo empties the
  // page again.
  document.BeginUserAction(true);
  const std::vector<CKVPaint*> placed = document.PlacePaints(set, page, &drop, true);
  document.EndUserAction(false);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0]->GetWidthCell().GetDouble(), 30.0);
  EXPECT_NE(placed[0], master->GetContent());

  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(page.GetPaintCount(), 0);
  ASSERT_TRUE(document.Redo());
  ASSERT_EQ(page.GetPaintCount(), 1);
  // Redo brings back the very same object and not a rebuilt copy, so pointers to the placed shape
  // are valid again after an undo and a redo.
  EXPECT_EQ(page.GetPaintAt(0), placed[0]);
  EXPECT_EQ(library.GetMasterCount(), 1);
  EXPECT_NE(master->GetContent(), nullptr);
}

TEST(LibraryTest, TheLibraryListKeepsPanelOrder) {
  // The list takes plain pointers to libraries that live on the stack here; it is declared after
  // them and so is destroyed first.
  CKVLibrary a, b, c, d;
  a.SetPathName(u"x\\a.kvl");
  CKVLibList list;
  list.Append(&a);
  // A null `after` puts the library at the end, giving a, c. Inserting b after a then gives a, b,
  // c.
  list.InsertAfter(&c, nullptr);
  list.InsertAfter(&b, &a);
  list.InsertAfter(&d, &d);  // `after` not in the list: nothing
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.IndexOf(&b), 1);
  EXPECT_EQ(list.IndexOf(&d), -1);
  // Only the file name is compared, so the folder in front of it plays no part.
  EXPECT_EQ(list.FindByFileName(u"a.kvl"), &a);
  EXPECT_TRUE(list.Remove(&b));
  EXPECT_FALSE(list.Remove(&b));
  // Once b is removed, c moves up from index 2 to index 1.
  EXPECT_EQ(list.GetLibrary(1), &c);
  EXPECT_EQ(list.GetLibrary(5), nullptr);
}

}  // namespace

namespace {

// A master moved to an index lands there with its id, counting places before it left.
TEST(LibraryMoveTest, AMasterMovesToTheIndexKeepingItsId) {
  // The index is the place where the master ends up. Moving A from 0 to 2 first leaves B, C, D and
  // then puts A in at 2, giving B, C, A, D. With four masters the valid indexes are 0 to 3, so 4
  // is refused and not taken as the end.
  const struct {
    const char* what;
    int from, to;
    bool moved;
    std::vector<std::u16string> order;
  } cases[] = {
      {"down past two", 0, 2, true, {u"B", u"C", u"A", u"D"}},
      {"up to the front", 3, 0, true, {u"D", u"A", u"B", u"C"}},
      {"to the end", 1, 3, true, {u"A", u"C", u"D", u"B"}},
      {"onto its own place", 2, 2, true, {u"A", u"B", u"C", u"D"}},
      {"past the end", 1, 4, false, {u"A", u"B", u"C", u"D"}},
      {"negative index", 1, -1, false, {u"A", u"B", u"C", u"D"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CKVLibrary library;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) library.AddMaster(NamedMaster(name));
    // Adding the masters set the flag, so it is cleared to see what the move alone does.
    library.SetModified(false);
    CKVMasterObject* master = library.GetMaster(c.from);
    const int32_t id = master->GetId();
    EXPECT_EQ(library.MoveMaster(master, c.to), c.moved);
    std::vector<std::u16string> order;
    for (int32_t i = 0; i < library.GetMasterCount(); ++i) order.push_back(library.GetMaster(i)->GetName());
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(master->GetId(), id);
    // A move onto its own place succeeds but changes nothing, so it does not mark the library as
    // modified.
    EXPECT_EQ(library.IsModified(), c.moved && c.from != c.to);
  }
  CKVLibrary other;
  CKVMasterObject* stranger = other.AddMaster(NamedMaster(u"X"));
  CKVLibrary library;
  library.AddMaster(NamedMaster(u"A"));
  EXPECT_FALSE(library.MoveMaster(stranger, 0)) << "a master of another library is not moved";
}

// Shapes dropped loose on a master go into one group round them and keep their places.
TEST(LibraryMoveTest, LoosePaintsGroupRoundTheirCornersKeepingTheirPlaces) {
  CKVLibrary library;
  CKVMasterObject* master = library.AddMaster(NamedMaster(u"Pair"));
  std::vector<std::unique_ptr<CKVPaint>> paints;
  CKVDocument document;
  document.InitNewDocument();
  for (KV_DRECT box : {KV_DRECT{0.0, 0.0, 100.0, 100.0}, KV_DRECT{200.0, 40.0, 300.0, 60.0}}) {
    CKVShape* shape = document.GetPageAt(0)->DrawRect({box.left, box.top}, {box.right, box.bottom});
    // The clones belong to the list and the drawn originals stay on the page, so the group takes
    // over the clones alone.
    paints.push_back(shape->CloneForMaster(*master));
    ASSERT_NE(paints.back(), nullptr);
  }
  std::unique_ptr<CKVGroup> group = CKVGroup::GroupLoosePaints(master, *master, std::move(paints));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetPaintCount(), 2);
  // The group spans both boxes: x runs from 0 to 300, and y from 0 to 100 because the second box,
  // 40 to 60, lies within the first one's height.
  EXPECT_DOUBLE_EQ(group->GetWidthCell().GetDouble(), 300.0);
  EXPECT_DOUBLE_EQ(group->GetHeightCell().GetDouble(), 100.0);
  // The second box's pin, at (250, 50) before, is there still once taken through the group.
  KV_DPOINT pin{group->GetPaintAt(1)->GetPinXCell().GetDouble(), group->GetPaintAt(1)->GetPinYCell().GetDouble()};
  // Converts the point in place from the group's coordinates to those outside it. The second box
  // runs from 200 to 300 and from 40 to 60, so its middle is (250, 50).
  group->LocalToWorld(pin);
  EXPECT_NEAR(pin.x, 250.0, 1e-9);
  EXPECT_NEAR(pin.y, 50.0, 1e-9);
  // With nothing to group there is no empty group, only null, so callers have to check the result.
  EXPECT_EQ(CKVGroup::GroupLoosePaints(master, *master, {}), nullptr);
}

}  // namespace
