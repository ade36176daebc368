// The Visio XML archive: each way a read can fail gives its code and its numbered lines, the log
// lies beside the drawing under its own name, progress follows the bytes read, and what is
// written (typed values, escaped texts, base64) reads back as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_serializer.h"
#include "formats/xml/xml_base64.h"
#include "formats/xml/xml_value_slot.h"
#include "model/base/progress.h"
#include "tests/formats/xml_sax_support.h"
#include "tests/support/temp_folder.h"

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends, before an
// archive opens the same path. Binary mode keeps each "\n" a single byte on any platform. A path
// that can't be opened raises no error here; the file is then simply absent.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Gives an empty string for a file that can't be opened as well as for an empty one, so a test
// that a file is gone has to ask std::filesystem::exists instead.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Utf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

// Reads path through RecordingTags; extra registers more tags before.
struct ArchiveRead {
  RecordingTags tags;
  CXmlSerializer serializer;
  // No case expects -1, so a code that was never taken from Read can't pass for a result.
  int32_t code = -1;
  std::string errors;
  std::string warnings;

  // The table is filled and handed over before Read, because the parse looks up its tags there.
  // Tests may add tags of their own first, so this registration must leave those entries and their
  // handlers in place. The code and both texts are copied out, which lets the checks compare plain
  // UTF-8.
  void Run(CNewXmlArch& archive, CKVProgressInterface* progress = nullptr) {
    tags.RegisterTags();
    tags.SetSerializer(&serializer);
    archive.SetTagTable(&tags);
    code = archive.Read(progress);
    errors = Utf8(archive.GetErrors());
    warnings = Utf8(archive.GetWarnings());
  }
};

TEST(XmlArchive, EachFailedReadGivesItsCodeAndItsLines) {
  struct ReadCase {
    const char* label;
    const char* xml;  // null: no file
    int32_t code;
    std::string errors;
    std::string warnings;
  };
  const std::vector<ReadCase> cases = {
      {"a file that does not exist", nullptr, 6, "Error: Can't open file.\r\n", ""},
      {"an empty file", "", 0, "", ""},
      {"a syntax error", "<VisioDocument>\n<Pages></Page>\n</VisioDocument>", 8,
       "Error [Line 2]: Opening and ending tag mismatch: Pages line 2 and Page\r\n"
       "Error [Line 2]: Parsing error occures.\r\n",
       ""},
      {"a misplaced element", "<VisioDocument>\n\n\n\n\n\n<Page/></VisioDocument>", 0, "",
       "Warning [line 7]: Misplaced tag Page is ignored.\r\n"},
  };
  for (const ReadCase& read : cases) {
    SCOPED_TRACE(read.label);
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "drawing.vdx";
    // With null nothing is written, and as the folder is new for each case, the path is sure not
    // to exist.
    if (read.xml != nullptr) WriteFile(path, read.xml);
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
    ArchiveRead reader;
    reader.Run(archive);
    EXPECT_EQ(reader.code, read.code);
    EXPECT_EQ(reader.errors, read.errors);
    EXPECT_EQ(reader.warnings, read.warnings);
    // The null test comes first because the missing-file case has nothing to dereference. A first
    // character of '\0' picks out the empty file, for which no tag handler may have run.
    if (read.xml != nullptr && *read.xml == '\0') EXPECT_TRUE(reader.tags.calls.empty());
  }
}

// The handler runs in the middle of the parse, as the start handler of <Stop/>. The <Page/> right
// after it shows whether the read really ended there. A thrown archive code comes back unchanged,
// a foreign exception becomes 13, and Abort and SetError end the read without throwing.
TEST(XmlArchive, AHandlerEndsTheReadWithItsOwnCode) {
  struct HandlerCase {
    const char* label;
    std::function<void(CNewXmlArch&)> handler;
    int32_t code;
    const char* line;
  };
  const std::vector<HandlerCase> cases = {
      {"a thrown code", [](CNewXmlArch&) { throw CNewXmlArch::kErrMissingAttribute; }, 12,
       "Required attribute is missing"},
      {"another exception", [](CNewXmlArch&) { throw std::runtime_error("x"); }, 13,
       "An unknown error occures."},
      {"an abort", [](CNewXmlArch& archive) { archive.Abort(); }, 1, nullptr},
      {"a set error", [](CNewXmlArch& archive) { archive.SetError(CNewXmlArch::kErrDuplicate); },
       10, "contains a duplicate"},
  };
  for (const HandlerCase& handler : cases) {
    SCOPED_TRACE(handler.label);
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "drawing.vdx";
    WriteFile(path, "<VisioDocument><Pages><Stop/><Page/></Pages></VisioDocument>");
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
    ArchiveRead reader;
    // Registered here ahead of Run because "Stop" names "Pages" as its parent. Run registers the
    // standard tags a second time, and the Stop handler has to survive that.
    reader.tags.RegisterTags();
    reader.tags.AddTag("Stop", "Pages", {[&](std::u16string_view) {
                                           handler.handler(archive);
                                           return true;
                                         },
                                         {}});
    reader.Run(archive);
    EXPECT_EQ(reader.code, handler.code);
    // The abort case has a null line, so its error text is not examined.
    if (handler.line != nullptr) EXPECT_NE(reader.errors.find(handler.line), std::string::npos);
    // std::count compares whole entries, so the recorded start of "Pages" is not mistaken for
    // "<Page".
    EXPECT_EQ(std::count(reader.tags.calls.begin(), reader.tags.calls.end(), "<Page"), 0);
  }
}

// An archive over a sink needs no file, which leaves SetError as the sole source of errors. Code
// 20 is stored and returned as 13, the code for unknown errors.
TEST(XmlArchive, ErrorCodesOutsideTheTableCountAsUnknown) {
  CNewXmlArch archive(CKVXmlOutput::Sink([](std::string_view) { return true; }));
  EXPECT_EQ(archive.SetError(20), 13);
  EXPECT_EQ(Utf8(archive.GetErrors()), "Error: An unknown error occures.\r\n");
  // Setting 0 resets the code but keeps the lines gathered so far, so an empty error text and a
  // zero code are not the same condition.
  EXPECT_EQ(archive.SetError(0), 0);
  EXPECT_EQ(archive.GetError(), 0);
  EXPECT_EQ(Utf8(archive.GetErrors()), "Error: An unknown error occures.\r\n");
}

// Only the last extension of the file name is replaced: "drawing.old.vdx" keeps ".old", and the
// dot in the folder "plans.v2" doesn't count. A name that is nothing but ".vdx" has no extension
// by the rules of std::filesystem, so ".xlog" is added to it whole.
TEST(XmlArchive, TheLogTakesTheDrawingsNameWithItsExtensionOnly) {
  struct LogNameCase {
    const char* file;
    const char* log;
  };
  const std::vector<LogNameCase> cases = {
      {"/tmp/plans/drawing.vdx", "/tmp/plans/drawing.xlog"},
      {"/tmp/plans.v2/drawing", "/tmp/plans.v2/drawing.xlog"},
      {"/tmp/plans.v2/drawing.old.vdx", "/tmp/plans.v2/drawing.old.xlog"},
      {"/tmp/plans/.vdx", "/tmp/plans/.vdx.xlog"},
  };
  for (const LogNameCase& name : cases) {
    EXPECT_EQ(CNewXmlArch::LogPathFor(name.file), std::filesystem::path(name.log)) << name.file;
  }
}

// The third constructor argument turns the log on. Each archive lives in its own block because the
// folder is looked at after the destructor has run, when an empty log must be gone and a filled
// one complete.
TEST(XmlArchive, TheLogKeepsTheReadsLinesAndGoesWhenItStaysEmpty) {
  TempFolder folder;
  const std::filesystem::path quiet = folder.path() / "quiet.vdx";
  const std::filesystem::path noisy = folder.path() / "noisy.vdx";
  WriteFile(quiet, "<VisioDocument/>");
  WriteFile(noisy, "<VisioDocument>\n<Page/></VisioDocument>");
  {
    CNewXmlArch archive(quiet, CNewXmlArch::kModeLoading, true);
    ArchiveRead reader;
    reader.Run(archive);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "quiet.xlog"));
  {
    CNewXmlArch archive(noisy, CNewXmlArch::kModeLoading, true);
    ArchiveRead reader;
    reader.Run(archive);
  }
  // The log ends the line with "\n" alone, whereas GetWarnings gives the same warning with "\r\n".
  EXPECT_EQ(ReadFile(folder.path() / "noisy.xlog"),
            "Warning [line 2]: Misplaced tag Page is ignored.\n");
}

// Records the positions given to SetPos, while StepIt moves the position without recording it. A
// reader that advanced by steps would therefore leave the list empty and fail the size check.
struct StepCounter : CKVProgressInterface {
  std::vector<int32_t> positions;
  int32_t position = 0;
  void StepIt() override { ++position; }
  int32_t GetPos() override { return position; }
  void SetPos(int32_t value) override {
    position = value;
    positions.push_back(value);
  }
  int32_t GetUpperLimit() override { return 1000; }
};

// The text starts with 22 bytes and grows by 15 a page, so it stops at 6666 pages and 100012
// bytes; the closing tags bring the file to 100036. That is long enough to ask for at least ten
// reports, which are scaled to the upper limit of 1000.
TEST(XmlArchive, ProgressFollowsTheBytesRead) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "drawing.vdx";
  std::string xml = "<VisioDocument><Pages>";
  while (xml.size() < 100000) xml += "<Page ID='1'/>\n";
  WriteFile(path, xml + "</Pages></VisioDocument>");
  CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
  ArchiveRead reader;
  StepCounter progress;
  reader.Run(archive, &progress);
  EXPECT_EQ(reader.code, 0);
  // This has to be an ASSERT: back() and the middle element below need a list that isn't empty.
  ASSERT_GE(progress.positions.size(), size_t{10});
  EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
  EXPECT_EQ(progress.positions.back(), 1000);
  // Halfway through the file the display stands about halfway.
  const int32_t middle = progress.positions[progress.positions.size() / 2];
  EXPECT_GT(middle, 350);
  EXPECT_LT(middle, 650);
}

// SkipElement is called from inside the element's own start handler, which still returns true. The
// attributes must already be in the cell at that moment, since the handler reads ID from it.
TEST(XmlArchive, AStartHandlerSkipsItsElementThroughTheArchive) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "drawing.vdx";
  WriteFile(path,
            "<VisioDocument><Pages><Page ID='1'><Shapes/></Page><Page ID='2'><Shapes/></Page>"
            "</Pages></VisioDocument>");
  CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
  ArchiveRead reader;
  // These tags go in before Run registers the standard ones, so the Page handler has to outlast
  // that later registration. Parents are added ahead of their children.
  reader.tags.AddTag("VisioDocument", "NULL");
  reader.tags.AddTag("Pages", "VisioDocument");
  std::vector<std::string> ids;
  reader.tags.AddTag("Page", "Pages", {[&](std::u16string_view name) {
                                         ids.push_back(Utf8(*archive.GetCell(name)->GetAttribute(u"ID")));
                                         // The size is tested after the push, so it is 1 for the
                                         // first page alone. Page 2 finds a size of 2 and is read
                                         // in full.
                                         if (ids.size() == 1) archive.SkipElement(name);
                                         return true;
                                       },
                                       {}});
  reader.Run(archive);
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));
  // Only the second page's shape list was read.
  EXPECT_EQ(std::count(reader.tags.calls.begin(), reader.tags.calls.end(), "<Shapes"), 1);
}

// Returns what write produced, without the XML declaration, which is checked here once for all
// callers. The archive's block ends before bytes is read, so whatever the destructor still sends
// to the sink is included; bytes is declared outside it because the sink holds a reference.
std::string WrittenBy(const std::function<void(CNewXmlArch&)>& write) {
  std::string bytes;
  {
    CNewXmlArch archive(CKVXmlOutput::Sink([&bytes](std::string_view piece) {
      bytes.append(piece);
      return true;
    }));
    write(archive);
  }
  const std::string declaration = "<?xml version='1.0' encoding='utf-8'?>\n";
  EXPECT_EQ(bytes.substr(0, declaration.size()), declaration);
  return bytes.substr(declaration.size());
}

// Indentation depends on where the output stands. After a line feed an element or end tag gets one
// tab per open ancestor, so IX inside A and B gets two. Straight after a start tag, without
// NewLine, it gets none. Each finished element ends its own line.
TEST(XmlArchive, ValuesAreWrittenInTheFilesConventions) {
  struct WriteCase {
    const char* label;
    std::function<void(CNewXmlArch&)> write;
    std::string bytes;
  };
  // Four bytes make one full group, "AQID", and a padded one, "BA==".
  const uint8_t block[] = {1, 2, 3, 4};
  const std::vector<WriteCase> cases = {
      {"an element at depth 2 after a line feed",
       [](CNewXmlArch& a) {
         a.BeginElement(u"A");
         a.CloseStartTag();
         a.NewLine();
         a.BeginElement(u"B");
         a.CloseStartTag();
         a.NewLine();
         a.WriteElement(u"IX", XmlIntValue(3));
         a.EndElement(u"B");
         a.EndElement(u"A");
       },
       "<A>\n\t<B>\n\t\t<IX>3</IX>\n\t</B>\n</A>\n"},
      {"an element right after a start tag", [](CNewXmlArch& a) {
         a.BeginElement(u"A");
         a.CloseStartTag();
         a.WriteElement(u"IX", XmlIntValue(3));
         a.EndElement(u"A");
       },
       "<A><IX>3</IX>\n</A>\n"},
      {"typed attributes", [&block](CNewXmlArch& a) {
         a.BeginElement(u"A");
         a.WriteAttribute(u"Del", XmlBoolValueOf(true));
         a.WriteAttribute(u"X", XmlDoubleValue(1.5));
         a.WriteAttribute(u"C", XmlColorValue(1, 2, 255));
         a.WriteAttribute(u"N", XmlTextValue(u"it's <a&b>"));
         a.WriteAttribute(u"D", XmlBase64Value(block, 4));
         // A null text leaves the attribute out altogether: no Z appears in the expected bytes,
         // not even an empty one.
         a.WriteAttribute(u"Z", XmlAnsiValue(nullptr));
         a.EndEmptyElement();
       },
       "<A Del='TRUE' X='1.500000' C='RGB(1,2,255)' N='it&apos;s &lt;a&amp;b&gt;' D='AQIDBA=='/>\n"},
      {"a value that is not finite", [](CNewXmlArch& a) {
         // Infinity has no number to write in the file, so zero stands in its place.
         a.WriteElement(u"X", XmlDoubleValue(1.0 / 0.0));
       },
       "<X>0.000000</X>\n"},
  };
  for (const WriteCase& write : cases) {
    SCOPED_TRACE(write.label);
    EXPECT_EQ(WrittenBy(write.write), write.bytes);
  }
}

TEST(XmlArchive, WrittenTextsAndBase64ReadBackAsTheyWere) {
  std::vector<uint8_t> block(250);
  // The product wraps at 256, and as 7 is odd the 250 bytes are all different. 250 is 83 groups of
  // three and one byte over, so the encoded text also ends in padding.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
  // Holds both kinds of quote, the markup characters, and letters that take two and three bytes in
  // UTF-8. It goes out once as an attribute and once as content, the two places where escaping
  // matters.
  const std::u16string text = u"say 'it' & \"that\" <now> \u00e9\u4e2d";
  const std::string xml = WrittenBy([&](CNewXmlArch& a) {
    a.BeginElement(u"VisioDocument");
    a.WriteAttribute(u"N", XmlTextValue(text));
    a.CloseStartTag();
    a.NewLine();
    a.WriteElement(u"Pages", XmlBase64Value(block.data(), block.size()));
    a.BeginElement(u"Page");
    a.CloseStartTag();
    // Follows the start tag with no NewLine between, since a line feed there would become part of
    // the text compared below.
    a.WriteTextContent(text);
    a.EndElement(u"Page");
    a.EndElement(u"VisioDocument");
  });
  RecordingSink sink;
  struct Tags : CTagTable {
    bool RegisterTags() override {
      return AddTag("VisioDocument", "NULL") && AddTag("Pages", "VisioDocument") &&
             AddTag("Page", "VisioDocument");
    }
    bool IsValid() const override { return true; }
  } tags;
  ASSERT_TRUE(tags.RegisterTags());
  CNewSaxInterface sax(sink);
  sax.SetTagTable(&tags);
  ASSERT_TRUE(sax.ParseBytes(xml)) << xml;
  // The cells still hold their values after the parse, and each tag occurs once in the text, so
  // nothing has overwritten them.
  EXPECT_EQ(*tags.GetCell("VisioDocument")->GetAttribute(u"N"), text);
  EXPECT_EQ(tags.GetCell("Page")->GetText(), text);
  EXPECT_EQ(DecodeXmlBase64Text(Utf8(tags.GetCell("Pages")->GetText())), block);
}

// Until Close succeeds, the path keeps its former content, so a reader never finds half a drawing
// there.
TEST(XmlArchive, AWrittenFileReplacesTheOldOneOnlyWhenComplete) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "drawing.vdx";
  WriteFile(path, "old");
  {
    CNewXmlArch archive(path, CNewXmlArch::kModeStoring);
    archive.BeginElement(u"VisioDocument");
    archive.EndEmptyElement();
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_TRUE(archive.Close());
  }
  EXPECT_EQ(ReadFile(path), "<?xml version='1.0' encoding='utf-8'?>\n<VisioDocument/>\n");
  {
    CNewXmlArch failing(path, CNewXmlArch::kModeStoring);
    failing.BeginElement(u"VisioDocument");
    // With an error set and no call to Close, the destructor must drop the new output. The check
    // after the block finds the drawing from the first archive unchanged.
    failing.SetError(CNewXmlArch::kErrCreateObject);
  }
  EXPECT_EQ(ReadFile(path), "<?xml version='1.0' encoding='utf-8'?>\n<VisioDocument/>\n");
  // The parent folder doesn't exist. The constructor doesn't throw for this; the failure is told
  // by Close returning false and by the error code and text.
  CNewXmlArch unwritable(folder.path() / "missing" / "drawing.vdx", CNewXmlArch::kModeStoring);
  EXPECT_FALSE(unwritable.Close());
  EXPECT_EQ(unwritable.GetError(), CNewXmlArch::kErrOpenFile);
  EXPECT_NE(Utf8(unwritable.GetErrors()).find("Can't open file."), std::string::npos);
}

}  // namespace
