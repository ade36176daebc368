// A Visio drawing's snap and glue settings and its print setup as the document takes them.
#include "formats/visio/visio_document_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/document/doc_props.h"

namespace {

using Cells = std::map<std::u16string, std::u16string, std::less<>>;

// The lookup holds the map by reference and returns pointers into it, so the map must outlive
// both. A missing name gives null, which the readers take as not given. The transparent
// std::less<> of Cells lets find take the string_view without building a string.
KVVisioCellLookup LookupOf(const Cells& cells) {
  return [&cells](std::u16string_view name) -> const std::u16string* {
    auto found = cells.find(name);
    return found != cells.end() ? &found->second : nullptr;
  };
}

// The optionals keep a setting that is absent apart from one that is present but 0: with no snap
// setting the flags are 0, while snap 0 turns snapping on.
struct FlagsCase {
  const char* label;
  std::optional<std::u16string> snap;
  std::optional<std::u16string> glue;
  int32_t expected;
};

// 319 is 256 + 32 + 16 + 8 + 4 + 2 + 1; its seven bits and the flag for snapping on make the eight
// flags expected. The bit 32768 switches off: snap 32769 loses the 0x1 but keeps 0x2 for its
// lowest bit, whereas glue 32769 gives nothing at all. A text that is no number counts as 0.
TEST(VisioDocumentSettings, SnapAndGlueSettingsGiveTheOptionFlags) {
  const std::vector<FlagsCase> cases = {
      {"nothing given snaps to nothing", std::nullopt, std::nullopt, 0},
      {"snap 0 is snapping on", u"0", std::nullopt, 0x1},
      {"each snap bit", u"319", std::nullopt, 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x40 | 0x80 | 0x10},
      {"snap off alone", u"32768", std::nullopt, 0},
      {"snap off keeps the other bits", u"32769", std::nullopt, 0x2},
      {"glue on", std::nullopt, u"1", 0x100000},
      {"glue off wins", std::nullopt, u"32769", 0},
      {"not a number", u"x", u"y", 0x1},
  };
  for (const FlagsCase& test : cases) {
    SCOPED_TRACE(test.label);
    EXPECT_EQ(
        VisioOptionFlags(test.snap ? &*test.snap : nullptr, test.glue ? &*test.glue : nullptr),
        test.expected);
  }
}

// Paper sides are in tenths of a millimetre, so A4 is 2100 by 2970. Orientation is 1 for portrait
// and 0 for landscape, sizeType is 0 for actual size, 1 for scaled and 2 for fitted, and zoom is a
// percentage.
struct PrintCase {
  const char* label;
  Cells cells;
  int32_t paperWidth;
  int32_t paperHeight;
  int32_t orientation;
  int32_t sizeType;
  double zoom;
  int32_t pages;
  int32_t position;
};

// A side of 8.2677 inches is 2099.9958 and rounds to 2100. Fitting 2 x 3 = 6 pages gives 8 and 3 x
// 3 = 9 gives 16, and counts that overflow fall back to 1. A scale of 0.5 becomes 50 percent only
// when the fit switch is present as 0.
TEST(VisioDocumentSettings, ThePrintSetupGivesPaperScalingAndPosition) {
  // A new document: A4 portrait, actual size on one page, top left.
  const std::vector<PrintCase> cases = {
      {"nothing given keeps everything", {}, 2100, 2970, 1, 0, 100.0, 1, 0},
      {"a paper code", {{u"PaperSize", u"1"}}, 2159, 2794, 1, 0, 100.0, 1, 0},
      {"sides replace the code's and round",
       {{u"PaperSize", u"9"}, {u"PaperWidth", u"8.2677"}},
       2100,
       2970,
       1,
       0,
       100.0,
       1,
       0},
      {"a side that is no number", {{u"PaperHeight", u"tall"}}, 2100, 2970, 1, 0, 100.0, 1, 0},
      {"landscape", {{u"PrintLandscape", u"1"}}, 2100, 2970, 0, 0, 100.0, 1, 0},
      {"a damaged landscape", {{u"PrintLandscape", u"2"}}, 2100, 2970, 1, 0, 100.0, 1, 0},
      {"fit on 2 x 3 pages",
       {{u"PrintFitOnPages", u"1"}, {u"PrintPagesAcross", u"2"}, {u"PrintPagesDown", u"3"}},
       2100,
       2970,
       1,
       2,
       100.0,
       8,
       0},
      {"fit on many pages",
       {{u"PrintFitOnPages", u"1"}, {u"PrintPagesAcross", u"3"}, {u"PrintPagesDown", u"3"}},
       2100,
       2970,
       1,
       2,
       100.0,
       16,
       0},
      {"fit on a page count that overflows",
       {{u"PrintFitOnPages", u"1"},
        {u"PrintPagesAcross", u"99999999999"},
        {u"PrintPagesDown", u"-99999999999"}},
       2100,
       2970,
       1,
       2,
       100.0,
       1,
       0},
      {"scaled",
       {{u"PrintFitOnPages", u"0"}, {u"PrintScale", u"0.5"}},
       2100,
       2970,
       1,
       1,
       50.0,
       1,
       0},
      {"a scale that is no number",
       {{u"PrintFitOnPages", u"0"}, {u"PrintScale", u"nan"}},
       2100,
       2970,
       1,
       0,
       100.0,
       1,
       0},
      {"a scale without the fit switch", {{u"PrintScale", u"0.5"}}, 2100, 2970, 1, 0, 100.0, 1, 0},
      {"centred across", {{u"PrintCenteredH", u"1"}}, 2100, 2970, 1, 0, 100.0, 1, 1},
      {"centred both ways",
       {{u"PrintCenteredH", u"TRUE"}, {u"PrintCenteredV", u"1"}},
       2100,
       2970,
       1,
       0,
       100.0,
       1,
       4},
  };
  for (const PrintCase& test : cases) {
    SCOPED_TRACE(test.label);
    // Each case starts from new properties, because cells that are absent or unusable leave the
    // earlier value standing and would let one case leak into the next.
    CKVDocProps props;
    ReadVisioPrintSetup(props, LookupOf(test.cells));
    EXPECT_EQ(props.GetStoredPaperWidth(), test.paperWidth);
    EXPECT_EQ(props.GetStoredPaperHeight(), test.paperHeight);
    EXPECT_EQ(props.GetOrientation(), test.orientation);
    EXPECT_EQ(props.GetPrintLayout().sizeType, test.sizeType);
    EXPECT_DOUBLE_EQ(props.GetPrintLayout().zoom, test.zoom);
    EXPECT_EQ(props.GetPrintLayout().layoutInteger, test.pages);
    EXPECT_EQ(props.GetPrintLayout().justification, test.position);
  }
}

}  // namespace
