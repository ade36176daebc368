// The tag writer: whatever a writer leaves open is ended innermost first, each end tag on its
// own line, and a value element stays on one line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"

namespace {

// Runs the writer against an archive whose sink gathers the bytes in a string, and returns them
// without their first line. The inner block ends the archive before the string is read, so
// whatever it still holds or writes at its end is included.
std::string SavedBy(const std::function<void(CNewXmlArch&)>& write) {
  std::string bytes;
  {
    CNewXmlArch archive(CKVXmlOutput::Sink([&bytes](std::string_view piece) {
      bytes.append(piece);
      return true;
    }));
    write(archive);
  }
  // Without any newline, find gives npos, and npos + 1 wraps to 0, so the whole text is returned.
  return bytes.substr(bytes.find('\n') + 1);
}

TEST(XmlTagSaver, EndsWhatIsOpenInnermostFirst) {
  struct SaverCase {
    const char* label;
    std::function<void(CNewXmlArch&)> write;
    const char* bytes;
  };
  const std::vector<SaverCase> cases = {
      {"two elements left open",
       [](CNewXmlArch& archive) {
         // The saver is destroyed at the end of the lambda, while the archive still lives; the
         // expected end tags come from there.
         CXMLTagSaver saver(archive);
         saver.OpenLine(u"Pages");
         saver.OpenLine(u"Page");
       },
       "<Pages>\n\t<Page>\n\t</Page>\n</Pages>\n"},
      {"a value element closed by hand",
       [](CNewXmlArch& archive) {
         CXMLTagSaver saver(archive);
         saver.Open(u"Title");
         archive.WriteValue(XmlTextValue(u"Plan & Co"));
         saver.Close();
         // Nothing is open any more, and the expected bytes show that this extra call writes no
         // second end tag.
         saver.Close();
       },
       "<Title>Plan &amp; Co</Title>\n"},
      {"attributes written between the name and the end of the start tag",
       [](CNewXmlArch& archive) {
         CXMLTagSaver saver(archive);
         saver.OpenLine(u"Shapes");
         // Unlike OpenLine, this leaves the start tag unfinished so that attributes can follow;
         // CloseStartTag has to come before any content.
         saver.OpenTag(u"Shape");
         archive.WriteAttribute(u"ID", XmlIntValue(7));
         archive.CloseStartTag();
         archive.NewLine();
         archive.WriteElement(u"Width", XmlDoubleValue(2));
       },
       "<Shapes>\n\t<Shape ID='7'>\n\t\t<Width>2.000000</Width>\n\t</Shape>\n</Shapes>\n"},
  };
  for (const SaverCase& saver : cases) {
    SCOPED_TRACE(saver.label);
    EXPECT_EQ(SavedBy(saver.write), saver.bytes);
  }
}

}  // namespace
