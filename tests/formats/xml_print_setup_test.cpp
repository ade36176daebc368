// The print setup's backgrounds flag in the XML form: an attribute of the placement method,
// written only while the flag is on, so files without it (and readers that know it not) keep
// their meaning.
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
    ASSERT_TRUE(ReadXmlText(read, XmlDocumentWith(body)).read);
    EXPECT_EQ(read.GetDocProps().GetPrintLayout().backgroundsSeparately, 0);
  }
}
