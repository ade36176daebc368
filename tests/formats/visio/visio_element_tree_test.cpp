// The Visio vocabulary read through the real dispatcher: elements reach their handlers only
// under their allowed parents, misplaced ones are skipped with everything in them, unknown ones
// are passed over, and cells start from the defaults of their name's first registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/visio/visio_element_tree.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_serializer.h"
#include "tests/formats/xml_sax_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Records "<Name" at every start and "Name>" with the cell's attributes at every end.
class RecordingVisioTags : public CVisioTags {
 public:
  // Every delegate of this tag set writes to this one list, so it holds starts and ends in
  // document order.
  std::vector<std::string> calls;

 protected:
  // Ignores the element's name, so all elements get the same recorder. Only the handlers are
  // replaced; which parents are allowed and which defaults apply still come from CVisioTags, and
  // that is what the tests examine.
  CTagDelegate DelegateFor(std::string_view) override { return RecordingDelegate(*this, calls, false); }
};

// Warnings are kept apart from the calls because a skipped element leaves no call, only its
// warning.
struct Parsed {
  std::vector<std::string> calls;
  std::vector<std::string> warnings;
};

// Runs a text through the real parser with recording handlers. The tags must be registered before
// the parser is given the table. Errors are checked here for all callers: misplaced elements may
// cause warnings, but none of the texts used may cause an error.
Parsed Parse(const std::string& xml) {
  RecordingSink sink;
  RecordingVisioTags tags;
  EXPECT_TRUE(tags.RegisterTags());
  CNewSaxInterface sax(sink);
  sax.SetTagTable(&tags);
  EXPECT_TRUE(sax.ParseBytes(xml));
  EXPECT_TRUE(sink.errors.empty());
  // The lists are copied out because the tag set and the sink end with this function.
  return {tags.calls, sink.warnings};
}

// Wraps the content in the shortest chain of allowed parents that leads to a shape.
std::string InShape(const std::string& content) {
  return "<VisioDocument><Pages><Page><Shapes><Shape>" + content +
         "</Shape></Shapes></Page></Pages></VisioDocument>";
}

// The calls around a shape's content, for the cases that look inside one shape.
std::vector<std::string> ShapeCalls(std::vector<std::string> inner) {
  // Mirrors the wrapping of InShape, so the two must be changed together; the ends come in the
  // reverse order of the starts.
  std::vector<std::string> calls = {"<VisioDocument", "<Pages", "<Page", "<Shapes", "<Shape"};
  calls.insert(calls.end(), inner.begin(), inner.end());
  for (const char* end : {"Shape>", "Shapes>", "Page>", "Pages>", "VisioDocument>"}) {
    calls.push_back(end);
  }
  return calls;
}

// Registers without the recording subclass, so the real handlers are covered too. The names are
// samples from different branches of the tree, and Cell, which the vocabulary lacks, shows that
// Find gives null for an unknown name.
TEST(VisioElementTree, RegistersTheWholeTreeOnAFreshTagSet) {
  CVisioTags tags;
  EXPECT_TRUE(tags.RegisterVisioTags());
  for (const char* name : {"VisioDocument", "YRulerOrigin", "cp", "SolutionXML", "NURBSTo",
                           "HeaderFooterFont", "MasterShortcut", "EventItem", "SnapAngle"}) {
    EXPECT_NE(tags.Find(name), nullptr) << name;
  }
  EXPECT_EQ(tags.Find("Cell"), nullptr);
}

// Misplaced and unknown elements are treated differently. A known element under the wrong parent
// is dropped with its whole content and one warning, so the XForm inside a misplaced Shape is
// never seen. An unknown element disappears silently, and its children are judged as if they stood
// in its parent: an XForm inside Extension counts as standing in the shape.
TEST(VisioElementTree, ElementsStandOnlyUnderTheirAllowedParents) {
  struct PlacementCase {
    const char* label;
    std::string xml;
    std::vector<std::string> calls;
    std::vector<std::string> warnings;
  };
  // Units such as DL after an end call are registered defaults, since none of these texts gives a
  // unit itself. After a skipped element its siblings are still read, as the X following the
  // misplaced Value shows.
  const std::vector<PlacementCase> cases = {
      {"a shape inside the shapes of a page", InShape(""), ShapeCalls({}), {}},
      {"a shape inside the shapes of a master",
       "<VisioDocument><Masters><Master><Shapes><Shape/></Shapes></Master></Masters>"
       "</VisioDocument>",
       {"<VisioDocument", "<Masters", "<Master", "<Shapes", "<Shape", "Shape>", "Shapes>",
        "Master>", "Masters>", "VisioDocument>"},
       {}},
      {"a group's shapes nest inside a shape",
       InShape("<Shapes><Shape><Shapes/></Shape></Shapes>"),
       ShapeCalls({"<Shapes", "<Shape", "<Shapes", "Shapes>", "Shape>", "Shapes>"}), {}},
      {"a shape straight inside a page is skipped with its content",
       "<VisioDocument><Pages><Page><Shape><XForm/></Shape></Page></Pages></VisioDocument>",
       {"<VisioDocument", "<Pages", "<Page", "Page>", "Pages>", "VisioDocument>"},
       {"Misplaced tag Shape is ignored."}},
      {"a document inside a registered element is misplaced",
       "<VisioDocument><Pages><VisioDocument><Pages/></VisioDocument></Pages></VisioDocument>",
       {"<VisioDocument", "<Pages", "Pages>", "VisioDocument>"},
       {"Misplaced tag VisioDocument is ignored."}},
      {"a cell in its section", InShape("<XForm><Width>2</Width></XForm>"),
       ShapeCalls({"<XForm", "<Width", "Width> Unit=DL", "XForm>"}), {}},
      {"a cell outside any section is skipped",
       InShape("<Width>2</Width><XForm/>"),
       ShapeCalls({"<XForm", "XForm>"}), {"Misplaced tag Width is ignored."}},
      {"a cell of another section is skipped", InShape("<Scratch><Value/><X/></Scratch>"),
       ShapeCalls({"<Scratch", "<X", "X> Unit=DL", "Scratch>"}),
       {"Misplaced tag Value is ignored."}},
      {"a tab outside its tabs is skipped", InShape("<Para><Tab/></Para>"),
       ShapeCalls({"<Para", "Para>"}), {"Misplaced tag Tab is ignored."}},
      {"an unknown element is passed over, its children judged by the shape",
       InShape("<Extension><XForm/></Extension>"), ShapeCalls({"<XForm", "XForm>"}), {}},
      {"solution data stands in the document and inside a cell",
       "<VisioDocument><SolutionXML/><DocumentSheet><Scratch><A><SolutionXML/></A></Scratch>"
       "</DocumentSheet></VisioDocument>",
       {"<VisioDocument", "<SolutionXML", "SolutionXML>", "<DocumentSheet", "<Scratch", "<A",
        "<SolutionXML", "SolutionXML>", "A>", "Scratch>", "DocumentSheet>", "VisioDocument>"},
       {}},
      {"an icon stands under a master and under a shortcut",
       "<VisioDocument><Masters><Master><Icon/></Master><MasterShortcut><Icon/>"
       "</MasterShortcut></Masters></VisioDocument>",
       {"<VisioDocument", "<Masters", "<Master", "<Icon", "Icon>", "Master>",
        "<MasterShortcut", "<Icon", "Icon>", "MasterShortcut>", "Masters>", "VisioDocument>"},
       {}},
      {"window settings share the document settings' entries",
       "<VisioDocument><Windows><Window><SnapSettings/><GlueSettings/></Window></Windows>"
       "</VisioDocument>",
       {"<VisioDocument", "<Windows", "<Window", "<SnapSettings", "SnapSettings>",
        "<GlueSettings", "GlueSettings>", "Window>", "Windows>", "VisioDocument>"},
       {}},
      {"a style sheet holds the sections",
       "<VisioDocument><StyleSheets><StyleSheet><Line><LineWeight/></Line></StyleSheet>"
       "</StyleSheets></VisioDocument>",
       {"<VisioDocument", "<StyleSheets", "<StyleSheet", "<Line", "<LineWeight",
        "LineWeight> Unit=DT", "Line>", "StyleSheet>", "StyleSheets>", "VisioDocument>"},
       {}},
  };
  for (const PlacementCase& placement : cases) {
    SCOPED_TRACE(placement.label);
    // Each case parses with its own tag set and sink, so no warning or open element passes from
    // one to the next.
    const Parsed parsed = Parse(placement.xml);
    // The whole list is compared and not just searched, so an extra call, a missing end or a wrong
    // order fails too.
    EXPECT_EQ(parsed.calls, placement.calls);
    EXPECT_EQ(parsed.warnings, placement.warnings);
  }
}

// A cell name used in several sections has one set of defaults, fixed by whichever section
// registered it first. The order of registration therefore matters: moving a section could change
// the unit of a cell in another one.
TEST(VisioElementTree, CellsStartFromTheDefaultsOfTheirFirstRegistration) {
  struct DefaultsCase {
    const char* label;
    std::string content;  // inside a shape
    std::string cell;     // the expected end call of the cell
  };
  // Defaults are replaced one attribute at a time. A Width with Unit='MM' loses only its default
  // unit, and an ImgWidth with its own formula still keeps the unit DL.
  const std::vector<DefaultsCase> cases = {
      {"a geometry row's X takes the connection point's unit",
       "<Geom><LineTo><X>1</X></LineTo></Geom>", "X> Unit=DL"},
      {"a geometry row's A has no defaults", "<Geom><ArcTo><A>1</A></ArcTo></Geom>", "A>"},
      {"a user cell's Value takes the field's unit", "<User><Value>1</Value></User>",
       "Value> Unit=NUM"},
      {"a layer's Color takes the character colour unit", "<Layer><Color>1</Color></Layer>",
       "Color> Unit=COLOR"},
      {"a pin without a formula keeps the default one", "<XForm><LocPinX>1</LocPinX></XForm>",
       "LocPinX> Unit=DL F=Width*0.5"},
      {"an element's own unit replaces the default one",
       "<XForm><Width Unit='MM'>1</Width></XForm>", "Width> Unit=MM"},
      {"an element's own formula replaces the default one",
       "<Foreign><ImgWidth F='Width*2'>1</ImgWidth></Foreign>", "ImgWidth> Unit=DL F=Width*2"},
  };
  for (const DefaultsCase& defaults : cases) {
    SCOPED_TRACE(defaults.label);
    const Parsed parsed = Parse(InShape(defaults.content));
    // Compares whole entries, so a cell expected as "A>" fails if it has picked up a unit. The
    // calls around the cell are left out here because the placement test covers them.
    EXPECT_NE(std::find(parsed.calls.begin(), parsed.calls.end(), defaults.cell),
              parsed.calls.end());
    EXPECT_TRUE(parsed.warnings.empty());
  }
}

// Logs the document-structure calls that reach it; every start is accepted.
struct StructureLog : CXmlSerializer {
  // Shared by every override below, so it shows the order across masters, pages and shapes and not
  // just that each call came.
  std::vector<std::string> log;

  // Agrees without writing to the log, so the expected list has no entry for this question.
  bool CanBeginMaster(CNewXmlArch&, std::u16string_view) override { return true; }
  bool BeginMaster(CNewXmlArch&, std::u16string_view) override { return Note("BeginMaster"); }
  bool BeginPage(CNewXmlArch&, std::u16string_view) override { return Note("BeginPage"); }
  bool BeginShape(CNewXmlArch&, std::u16string_view) override { return Note("BeginShape"); }
  bool EndMaster(CNewXmlArch&, std::u16string_view) override { return Note("EndMaster"); }
  bool EndPage(CNewXmlArch&, std::u16string_view) override { return Note("EndPage"); }
  bool EndShape(CNewXmlArch&, std::u16string_view) override { return Note("EndShape"); }
  bool ReadDocumentSettings(CNewXmlArch&, std::u16string_view) override {
    return Note("ReadDocumentSettings");
  }
  bool ReadPrintSetup(CNewXmlArch&, std::u16string_view) override {
    return Note("ReadPrintSetup");
  }
  void EnterShapes() override { Note("EnterShapes"); }
  void LeaveShapes() override { Note("LeaveShapes"); }

  // Returns true so that an override can log and accept in a single statement; the two void hooks
  // ignore the result.
  bool Note(const char* what) {
    log.push_back(what);
    return true;
  }
};

// Loads a real file through the archive with the tag set's own handlers and no recorder, to show
// that they pass the structure on to the serializer.
TEST(VisioElementTree, TheDocumentStructureReachesTheSharedHandlers) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "drawing.vdx";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the archive opens the same path.
  std::ofstream(path, std::ios::binary)
      << "<VisioDocument><DocumentSettings/><PrintSetup/><Masters><Master><Shapes><Shape/>"
         "</Shapes></Master></Masters><Pages><Page><Shapes><Shape><XForm/></Shape></Shapes>"
         "</Page></Pages></VisioDocument>";
  CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
  CVisioTags tags;
  // If registration failed there would be no handlers to call, so the test stops here instead of
  // reporting a confusing empty log.
  ASSERT_TRUE(tags.RegisterTags());
  StructureLog serializer;
  // The tag set is given only the address, so the serializer has to stay alive until Read has
  // returned.
  tags.SetSerializer(&serializer);
  archive.SetTagTable(&tags);
  // Read returns 0 on success; on failure the archive's collected errors are printed with the
  // result.
  EXPECT_EQ(archive.Read(), 0) << kvplatform::Utf16ToUtf8String(archive.GetErrors());
  // Masters and pages run through the same shape calls between their own begin and end, so only
  // the enclosing entries tell the two apart. EnterShapes and LeaveShapes enclose the shapes of
  // each, and LeaveShapes comes before EndMaster or EndPage. The XForm adds no entry because no
  // call that this serializer logs belongs to it.
  EXPECT_EQ(serializer.log,
            (std::vector<std::string>{"ReadDocumentSettings", "ReadPrintSetup", "BeginMaster",
                                      "EnterShapes", "BeginShape", "EndShape", "LeaveShapes",
                                      "EndMaster", "BeginPage", "EnterShapes", "BeginShape",
                                      "EndShape", "LeaveShapes", "EndPage"}));
}

}  // namespace
