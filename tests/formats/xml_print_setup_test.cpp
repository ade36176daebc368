// The print setup in the XML form: the print size read back as written, and the backgrounds flag,
// an attribute of the placement method written only while the flag is on, so files without it
// (and readers that know it not) keep their meaning.
#include <gtest/gtest.h>

#include <string>

#include "formula/live/live_formula_context.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "tests/formats/xml_read_support.h"

TEST(XmlPrintSetup, TheBackgroundsFlagIsWrittenOnlyWhenOnAndReadBack) {
  InstallFormulaEngine();
  const std::string attribute = "BackgroundsSeparately='1'";
  for (const bool separately : {true, false}) {
    SCOPED_TRACE(separately);
    CKVDocument source;
    source.InitNewDocument();
    source.SetTitle(u"Fixture");
    source.GetDocProps().GetPrintLayout().backgroundsSeparately = separately ? 1 : 0;
    const std::string text = WriteXmlText(source);
    EXPECT_EQ(text.find(attribute) != std::string::npos, separately);
    CKVDocument read;
    // The target starts with the opposite value, so the result must come from reading. With the
    // flag off, the attribute is absent from the text, and the reader still has to turn the preset
    // 1 into 0.
    read.GetDocProps().GetPrintLayout().backgroundsSeparately = separately ? 0 : 1;
    const XmlReadOutcome outcome = ReadXmlText(read, text);
    ASSERT_TRUE(outcome.read) << outcome.error;
    EXPECT_EQ(outcome.WarningTexts(), "");
    EXPECT_EQ(read.GetDocProps().GetPrintLayout().backgroundsSeparately, separately ? 1 : 0);
  }
}

TEST(XmlPrintSetup, AFlagTextThatIsNoFlagLeavesItOff) {
  for (const char* value : {"0", "maybe", "false"}) {
    SCOPED_TRACE(value);
    CKVDocument read;
    const std::string body = std::string("<PrintSetup><PlacementMethod UsePlacing=\"1\" BackgroundsSeparately=\"") +
                             value + "\">LeftToRight</PlacementMethod></PrintSetup>";
    // A value that is no flag does not fail the reading: "maybe" is accepted like "0" and leaves
    // the flag at 0.
    ASSERT_TRUE(ReadXmlText(read, XmlDocumentWith(body)).read);
    EXPECT_EQ(read.GetDocProps().GetPrintLayout().backgroundsSeparately, 0);
  }
}

TEST(XmlPrintSetup, EachPrintSizeIsReadBackAsWritten) {
  InstallFormulaEngine();
  struct Case {
    int32_t sizeType;
    double zoom;
    int32_t pages;
  };
  // The zoom differs from 100 only with type 1, and the page count differs from 1 only with type
  // 2. The checks below compare all three fields in each case, so a value that goes with another
  // type must not be disturbed either.
  for (const Case& c : {Case{0, 100.0, 1}, Case{1, 150.0, 1}, Case{2, 100.0, 4}, Case{2, 100.0, 16}}) {
    SCOPED_TRACE(testing::Message() << c.sizeType << " " << c.pages);
    CKVDocument source;
    source.InitNewDocument();
    // A reference into the source document, so the three assignments below change what
    // WriteXmlText writes.
    CKVDocProps::PrintLayout& written = source.GetDocProps().GetPrintLayout();
    written.sizeType = c.sizeType;
    written.zoom = c.zoom;
    written.layoutInteger = c.pages;
    CKVDocument read;
    const XmlReadOutcome outcome = ReadXmlText(read, WriteXmlText(source));
    ASSERT_TRUE(outcome.read) << outcome.error;
    const CKVDocProps::PrintLayout& back = read.GetDocProps().GetPrintLayout();
    EXPECT_EQ(back.sizeType, c.sizeType);
    EXPECT_DOUBLE_EQ(back.zoom, c.zoom);
    // The page count is compared as a plain number: 4 and 16 must come back unchanged next to the
    // same type 2.
    EXPECT_EQ(back.layoutInteger, c.pages);
  }
}
