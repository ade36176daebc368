// A Visio section's end reads its cells through the archive: only those of its own occurrence
// count, so a cell the section leaves out is no cell at all, never another shape's value.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_serializer.h"
#include "formats/xml/sax/xml_tag_table.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

std::string Utf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

// The test adds its tags by hand, so registering has nothing left to do and both overrides just
// report success.
struct ShapeTags : CTagTable {
  bool RegisterTags() override { return true; }
  bool IsValid() const override { return true; }
};

// What the XForm and Shape ends of each shape see: the XForm's Width, the Shape's ID ("-" for
// no cell).
struct ScopedCellCase {
  const char* label;
  // The markup is put inside a fixed document, page and shape list. The expected entries stand in
  // the order in which the elements end, so a shape's XForm comes before the shape, and a member
  // before its group.
  std::string shapes;
  std::vector<std::string> seen;
};

TEST(VisioSectionCells, ASectionsEndSeesOnlyTheCellsOfItsOwnOccurrence) {
  const std::vector<ScopedCellCase> cases = {
      {"a section without the cell sees none, not the previous section's",
       "<Shape ID='1'><XForm><Width>2</Width></XForm></Shape><Shape ID='2'><XForm/></Shape>",
       {"XForm Width=2", "Shape ID=1", "XForm Width=-", "Shape ID=2"}},
      {"each section sees its own value",
       "<Shape ID='1'><XForm><Width>2</Width></XForm></Shape>"
       "<Shape ID='2'><XForm><Width>3</Width></XForm></Shape>",
       {"XForm Width=2", "Shape ID=1", "XForm Width=3", "Shape ID=2"}},
      {"a group's end sees its own cell, not its last member's",
       "<Shape ID='1'><XForm><Width>2</Width></XForm><Shapes><Shape ID='5'><XForm/></Shape>"
       "</Shapes></Shape>",
       {"XForm Width=2", "XForm Width=-", "Shape ID=5", "Shape ID=1"}},
      {"a section after a group's members sees its own cells",
       "<Shape ID='1'><Shapes><Shape ID='5'><XForm><Width>4</Width></XForm></Shape></Shapes>"
       "<XForm/></Shape>",
       {"XForm Width=4", "Shape ID=5", "XForm Width=-", "Shape ID=1"}},
  };
  for (const ScopedCellCase& test : cases) {
    SCOPED_TRACE(test.label);
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "drawing.vdx";
    // The stream is a temporary and closes at the end of this statement, so the whole file is on
    // disk before the archive opens it.
    std::ofstream(path, std::ios::binary) << "<VisioDocument><Pages><Page><Shapes>" + test.shapes +
                                                 "</Shapes></Page></Pages></VisioDocument>";
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
    std::vector<std::string> seen;
    // Notes one entry per section end: the cell's text, or the attribute if one is named. The
    // attribute is dereferenced unchecked, so each Shape in the cases needs an ID.
    auto sees = [&](const char* what, std::u16string_view cellName, const char16_t* attribute) {
      const CNewParamCell* cell = archive.GetCell(cellName);
      std::string value = "-";
      if (cell != nullptr) {
        value = attribute != nullptr ? Utf8(*cell->GetAttribute(attribute)) : Utf8(cell->GetText());
      }
      seen.push_back(what + value);
      return true;
    };
    ShapeTags tags;
    CXmlSerializer serializer;
    tags.SetSerializer(&serializer);
    // Each tag is added with its parent's name, the root with "NULL". Shapes appears under Page
    // and again under Shape, which is what lets a group hold members of its own.
    tags.AddTag("VisioDocument", "NULL");
    tags.AddTag("Pages", "VisioDocument");
    tags.AddTag("Page", "Pages");
    tags.AddTag("Shapes", "Page");
    // The handlers capture archive and seen by reference and run during Read(), so both must still
    // exist then.
    tags.AddTag("Shape", "Shapes",
                {{}, [&](std::u16string_view name) { return sees("Shape ID=", name, u"ID"); }});
    tags.AddTag("Shapes", "Shape");
    tags.AddTag("XForm", "Shape",
                {{}, [&](std::u16string_view) { return sees("XForm Width=", u"Width", nullptr); }});
    tags.AddTag("Width", "XForm");
    archive.SetTagTable(&tags);
    EXPECT_EQ(archive.Read(), 0);
    EXPECT_EQ(seen, test.seen);
  }
}

}  // namespace
