// The Visio reader's SAX dispatch: elements are judged against their allowed parents, misplaced
// subtrees are ignored with one warning, unknown elements are passed over, texts keep Visio's
// stored control characters, and hostile or damaged files end the read with an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/formats/xml_sax_support.h"

namespace {

// One document with the handler calls and warnings it should give. A call reads "<Name" at the
// start of an element and "Name>" at its end, followed by the attributes and the text in brackets.
struct DispatchCase {
  const char* label;
  std::string xml;
  std::vector<std::string> calls;
  std::vector<std::string> warnings;
};

TEST(XmlSaxDispatch, ElementsReachTheirHandlersOnlyWhereTheyMayStand) {
  // Colors is not in the vocabulary, so Pages inside it is judged as a child of VisioDocument and
  // runs. Shapes is known but belongs under Page or Shape, so it is skipped whole with a single
  // warning, and the inner Shapes of the third case must not end that skip early. The commas of
  // the F attribute arrive as semicolons, while the N attribute and the text are only decoded.
  const std::vector<DispatchCase> cases = {
      {"an unknown element is passed over, its children judged by the element around it",
       "<VisioDocument><Colors><Pages/></Colors></VisioDocument>",
       {"<VisioDocument", "<Pages", "Pages>", "VisioDocument>"},
       {}},
      {"an element away from its parent is ignored with everything in it",
       "<VisioDocument><Shapes><Shape><Text>x</Text></Shape></Shapes><Pages/></VisioDocument>",
       {"<VisioDocument", "<Pages", "Pages>", "VisioDocument>"},
       {"Misplaced tag Shapes is ignored."}},
      {"a misplaced element holding one of its own name is skipped to its own end",
       "<VisioDocument><Shapes><Shape><Shapes/></Shape></Shapes><Pages/></VisioDocument>",
       {"<VisioDocument", "<Pages", "Pages>", "VisioDocument>"},
       {"Misplaced tag Shapes is ignored."}},
      {"a document element registered under a parent is misplaced",
       "<Pages><Page/></Pages>",
       {},
       {"Misplaced tag Pages is ignored."}},
      {"an end handler sees the attributes and text of the occurrence",
       "<VisioDocument><Pages><Page ID='1' F='IF(A,B,C)'/></Pages></VisioDocument>",
       {"<VisioDocument", "<Pages", "<Page", "Page> ID=1 F=IF(A;B;C)", "Pages>",
        "VisioDocument>"},
       {}},
      {"entities and character references are decoded, nothing else replaced",
       "<VisioDocument><Pages><Page N='&amp;&lt;&#65;&apos;'>&gt;&#x42;</Page></Pages>"
       "</VisioDocument>",
       {"<VisioDocument", "<Pages", "<Page", "Page> N=&<A' [>B]", "Pages>", "VisioDocument>"},
       {}},
  };
  for (const DispatchCase& dispatch : cases) {
    SCOPED_TRACE(dispatch.label);
    RecordingSink sink;
    // The table collects calls and cells, so each case gets its own.
    RecordingTags tags;
    ASSERT_TRUE(tags.RegisterTags());
    CNewSaxInterface sax(sink);
    sax.SetTagTable(&tags);
    // A misplaced element costs a warning, not the read: the parse still succeeds and no error is
    // reported.
    EXPECT_TRUE(sax.ParseBytes(dispatch.xml));
    EXPECT_EQ(tags.calls, dispatch.calls);
    EXPECT_EQ(sink.warnings, dispatch.warnings);
    EXPECT_TRUE(sink.errors.empty());
  }
}

TEST(XmlSaxDispatch, StoredControlCharactersComeBackWithoutCuttingTheText) {
  struct TextCase {
    const char* label;
    std::string text;  // UTF-8
    std::u16string expected;
  };
  // U+E00A is the bytes EE 80 8A in UTF-8. The literals are split before the B because B is a hex
  // digit and would otherwise be taken into the escape. U+E020 lies just past the range of control
  // characters and marks where the replacing stops.
  const std::vector<TextCase> cases = {
      {"U+E00A is a line feed", "A\xEE\x80\x8A" "B", u"A\nB"},
      {"U+E00E marks a line break", "A\xEE\x80\x8E" "B", u"A\nB"},
      {"U+E009 is a tab", "A\xEE\x80\x89" "B", u"A\tB"},
      {"U+E000 is dropped alone", "A\xEE\x80\x80" "BC", u"ABC"},
      {"U+E020 stays as it is", "A\xEE\x80\xA0", u"A\uE020"},
  };
  for (const TextCase& text : cases) {
    SCOPED_TRACE(text.label);
    RecordingSink sink;
    RecordingTags tags;
    ASSERT_TRUE(tags.RegisterTags());
    CNewSaxInterface sax(sink);
    sax.SetTagTable(&tags);
    EXPECT_TRUE(sax.ParseBytes("<VisioDocument><Pages>" + text.text + "</Pages></VisioDocument>"));
    // The cell of Pages can still be asked for after the parse, with the text of its last
    // occurrence. The assertion guards the access on the next line.
    ASSERT_NE(tags.GetCell("Pages"), nullptr);
    EXPECT_EQ(tags.GetCell("Pages")->GetText(), text.expected);
  }
}

// Builds entities that each name the one before ten times. The first holds 10 characters, a1
// expands to 100, and a9 to 10 to the power of 10, so a few lines of input would fill about ten
// gigabytes if they were expanded.
std::string EntityBomb() {
  std::string text = "<?xml version='1.0'?>\n<!DOCTYPE VisioDocument [\n<!ENTITY a \"aaaaaaaaaa\">\n";
  for (int32_t i = 1; i < 10; ++i) {
    text += "<!ENTITY a" + std::to_string(i) + " \"";
    // The first entity is called a without a number, so a1 has to refer to &a; and only later ones
    // to a numbered name.
    for (int32_t j = 0; j < 10; ++j) text += "&a" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    text += "\">\n";
  }
  return text + "]>\n<VisioDocument><Pages>&a9;</Pages></VisioDocument>";
}

TEST(XmlSaxDispatch, DamagedAndHostileFilesEndTheReadWithAnError) {
  struct DamagedCase {
    const char* label;
    // The three values bound the bytes of the document, the depth of nesting and the bytes of one
    // element's text, in that order. Empty braces take the defaults.
    KVXmlReaderLimits limits;
    std::string xml;
    const char* errorPart;
  };
  // Each bounded case crosses just one limit. For the nesting, VisioDocument, a, b and c are the
  // four levels allowed and d is the fifth, so elements outside the vocabulary count too. The long
  // text has 5000 bytes against 100, and the large document more than 5000 against 1000, there
  // with spaces only.
  const std::vector<DamagedCase> cases = {
      {"an entity bomb", {}, EntityBomb(), "document type declarations are not accepted"},
      {"an outside entity",
       {},
       "<!DOCTYPE VisioDocument [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
       "<VisioDocument><Pages>&x;</Pages></VisioDocument>",
       "document type declarations are not accepted"},
      {"an entity never declared", {}, "<VisioDocument><Pages>&x;</Pages></VisioDocument>",
       "Entity 'x' not defined"},
      {"an unclosed element", {}, "<VisioDocument><Pages>",
       "the document ends inside the element Pages"},
      {"crossed end tags", {}, "<VisioDocument><Pages></VisioDocument></Pages>", "mismatch"},
      {"nesting past the bound", {size_t{1} << 20, 4, 1000},
       "<VisioDocument><a><b><c><d/></c></b></a></VisioDocument>",
       "elements nest deeper than 4 levels"},
      {"a text past the bound", {size_t{1} << 20, 128, 100},
       "<VisioDocument><Pages>" + std::string(5000, 'x') + "</Pages></VisioDocument>",
       "an element text is longer than 100 bytes"},
      {"a document past the bound", {1000, 128, 1000},
       "<VisioDocument>" + std::string(5000, ' ') + "</VisioDocument>",
       "the document is larger than 1000 bytes"},
  };
  for (const DamagedCase& damaged : cases) {
    SCOPED_TRACE(damaged.label);
    RecordingSink sink;
    RecordingTags tags;
    ASSERT_TRUE(tags.RegisterTags());
    CNewSaxInterface sax(sink, damaged.limits);
    sax.SetTagTable(&tags);
    EXPECT_FALSE(sax.ParseBytes(damaged.xml));
    ASSERT_FALSE(sink.errors.empty());
    // The first error has to name the cause; more may follow it.
    EXPECT_NE(sink.errors.front().find(damaged.errorPart), std::string::npos)
        << sink.errors.front();
    // The cell may be missing if the read ended before Pages. If it is there, it must not hold the
    // expanded entities or the 5000 characters that were refused.
    const CNewParamCell* pages = tags.GetCell("Pages");
    if (pages != nullptr) EXPECT_LT(pages->GetText().size(), size_t{1000});
  }
}

TEST(XmlSaxDispatch, AHandlerThatSetsAnErrorStopsTheParseAtOnce) {
  RecordingSink sink;
  RecordingTags tags;
  ASSERT_TRUE(tags.RegisterTags());
  // Sets the error on the sink and returns false, as a handler does that gives up. It records no
  // call itself, so Fail does not appear in the list below.
  tags.AddTag("Fail", "Pages", {[&sink](std::u16string_view) {
                                  sink.error = 12;
                                  return false;
                                },
                                {}});
  CNewSaxInterface sax(sink);
  sax.SetTagTable(&tags);
  sax.ParseBytes("<VisioDocument><Pages><Fail/><Page/><Page/></Pages></VisioDocument>");
  // Neither of the Page elements after Fail is reported, and the open elements get no end calls
  // either.
  EXPECT_EQ(tags.calls, (std::vector<std::string>{"<VisioDocument", "<Pages"}));
}

TEST(XmlSaxDispatch, AHandlerThatThrowsStopsTheParseAndHandsTheFailureOver) {
  RecordingSink sink;
  RecordingTags tags;
  ASSERT_TRUE(tags.RegisterTags());
  // Throws an int, which is no std::exception, so the reader has to hold any type of exception.
  tags.AddTag("Fail", "Pages", {[](std::u16string_view) -> bool { throw 12; }, {}});
  CNewSaxInterface sax(sink);
  sax.SetTagTable(&tags);
  // The exception does not leave ParseBytes; the call returns false and keeps it for
  // TakeHandlerFailure.
  EXPECT_FALSE(sax.ParseBytes("<VisioDocument><Pages><Fail/><Page/></Pages></VisioDocument>"));
  EXPECT_EQ(tags.calls, (std::vector<std::string>{"<VisioDocument", "<Pages"}));
  std::exception_ptr failure = sax.TakeHandlerFailure();
  // Needed before the next line, since rethrowing a null exception_ptr is undefined.
  ASSERT_NE(failure, nullptr);
  EXPECT_THROW(std::rethrow_exception(failure), int);
}

TEST(XmlSaxDispatch, SkipsBeginOnlyAtOpenElementsAndOutermostFirst) {
  RecordingSink sink;
  RecordingTags tags;
  ASSERT_TRUE(tags.RegisterTags());
  CNewSaxInterface sax(sink);
  sax.SetTagTable(&tags);
  std::vector<std::string> answers;
  // Runs inside the Shape element and asks in a fixed order, since each skip changes the next
  // answer. Depth counts from 0 at VisioDocument, so Shape is at 4. Text is not open yet and is
  // refused. Shape is open and accepted, and Pages, further out, takes over the skip. Asking for
  // Shape again is then refused, as it lies inside the skipped Pages.
  tags.AddTag("Probe", "Shape", {[&](std::u16string_view) {
                                   answers.push_back(std::to_string(sax.FindDepth("Shape")));
                                   answers.push_back(sax.BeginSkip("Text") ? "T" : "F");
                                   answers.push_back(sax.BeginSkip("Shape") ? "T" : "F");
                                   answers.push_back(sax.BeginSkip("Pages") ? "T" : "F");
                                   answers.push_back(sax.BeginSkip("Shape") ? "T" : "F");
                                   answers.push_back(sax.IsSkipping("Pages") ? "T" : "F");
                                   return true;
                                 },
                                 {}});
  // The first Pages holds a second Page after the one with the probe, and a second Pages follows,
  // which shows where the skip ends.
  EXPECT_TRUE(sax.ParseBytes(
      "<VisioDocument><Pages><Page><Shapes><Shape><Probe/><Text/></Shape></Shapes></Page>"
      "<Page/></Pages><Pages/></VisioDocument>"));
  EXPECT_EQ(answers, (std::vector<std::string>{"4", "F", "T", "T", "F", "T"}));
  // Everything in the first Pages is skipped; the second one is read again.
  EXPECT_EQ(tags.calls.back(), "VisioDocument>");
  // With the line above, the list has to end with the second Pages and the document closing.
  EXPECT_EQ(tags.calls[tags.calls.size() - 2], "Pages>");
  // No Page gets an end call: the one open when the skip began is dropped along with the one after
  // it.
  EXPECT_EQ(std::count(tags.calls.begin(), tags.calls.end(), "Page>"), 0);
}

}  // namespace
