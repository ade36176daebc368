/*
 * Translates a drawing's snap and glue numbers into option bits, and its print setup cells into
 * paper, orientation, scaling and page position. A null text means the drawing gave no such cell.
 * The print part starts from what the document already holds, so the page setup must be filled
 * before it runs.
 */
#include "formats/visio/visio_document_settings.h"

#include <optional>

#include "formats/visio/visio_number.h"
#include "formats/visio/visio_paper.h"
#include "model/document/doc_props.h"

namespace {

constexpr int32_t kVisioSnapOff = 0x8000;
constexpr int32_t kVisioGlueOff = 0x8000;

// Visio's snap bits and the program's.
struct SnapBit {
  int32_t visio;
  int32_t program;
};
constexpr SnapBit kSnapBits[] = {{0x1, 0x2},   {0x2, 0x4},   {0x4, 0x8},   {0x8, 0x20},
                                 {0x10, 0x40}, {0x20, 0x80}, {0x100, 0x10}};

// The print layout's scaling modes.
constexpr int32_t kPrintScaled = 1;
constexpr int32_t kPrintFitToPages = 2;

// Keeps a missing cell apart from one that says false: a missing PrintFitOnPages must leave the
// scaling alone, while a false one lets PrintScale in.
std::optional<bool> FlagOf(const std::u16string* text) {
  if (text == nullptr) return std::nullopt;
  return ParseVisioBool(*text);
}

// Pages across times pages down, as the page counts the program fits a drawing on.
int32_t FitPageCount(const std::u16string* across, const std::u16string* down) {
  // The product is taken in 64 bits, as two large page counts would overflow 32. The steps round
  // up: 2 across and 3 down make 6, which gives 8; zero or less gives 1.
  const int64_t count = int64_t{across != nullptr ? ParseVisioInt(*across, 1) : 1} *
                        (down != nullptr ? ParseVisioInt(*down, 1) : 1);
  if (count >= 9) return 16;
  if (count >= 5) return 8;
  if (count >= 3) return 4;
  return count == 2 ? 2 : 1;
}

}  // namespace

int32_t VisioOptionFlags(const std::u16string* snapSettings, const std::u16string* glueSettings) {
  int32_t flags = 0;
  if (snapSettings != nullptr) {
    const int32_t snap = ParseVisioInt(*snapSettings, 0);
    // A plain 0 switches snapping on without a target, and the mask leaves out 0x8000. The off bit
    // is tested last so that it wins: 0x8003 sets 0x2 and 0x4 but ends without the on flag.
    if (snap == 0 || (snap & 0x17FFF) != 0) flags |= kVisioSnapOnFlag;
    for (const SnapBit& bit : kSnapBits) {
      if ((snap & bit.visio) != 0) flags |= bit.program;
    }
    if ((snap & kVisioSnapOff) != 0) flags &= ~kVisioSnapOnFlag;
  }
  if (glueSettings != nullptr) {
    const int32_t glue = ParseVisioInt(*glueSettings, 0);
    if ((glue & 0x1) != 0) flags |= kVisioGlueOnFlag;
    if ((glue & kVisioGlueOff) != 0) flags &= ~kVisioGlueOnFlag;
  }
  return flags;
}

void ReadVisioPrintSetup(CKVDocProps& props, const KVVisioCellLookup& cells) {
  const KVVisioPaper paper =
      VisioPrintSetupPaper({props.GetStoredPaperWidth(), props.GetStoredPaperHeight()},
                           cells(u"PaperSize"), cells(u"PaperWidth"), cells(u"PaperHeight"));
  props.SetStoredPaperSize(paper.width, paper.height);

  if (const std::u16string* landscape = cells(u"PrintLandscape")) {
    const std::optional<int32_t> value = ReadVisioInt(*landscape);
    // The stored orientation is the reverse of the cell: landscape 0 becomes 1 and 1 becomes 0.
    // Other values change nothing.
    if (value == 0) props.SetOrientation(1);
    if (value == 1) props.SetOrientation(0);
  }

  CKVDocProps::PrintLayout& layout = props.GetPrintLayout();
  if (std::optional<bool> fit = FlagOf(cells(u"PrintFitOnPages"))) {
    if (*fit) {
      layout.layoutInteger = FitPageCount(cells(u"PrintPagesAcross"), cells(u"PrintPagesDown"));
      layout.sizeType = kPrintFitToPages;
    } else if (const std::u16string* scale = cells(u"PrintScale")) {
      // A scale that is no size at all is damaged and leaves the layout.
      if (std::optional<double> value = ReadVisioDouble(*scale); value && *value > 0.0) {
        // The cell holds a fraction and the layout a percentage: 0.5 becomes 50.
        layout.zoom = *value * 100.0;
        layout.sizeType = kPrintScaled;
      }
    }
  }

  // Three rows of three positions, left to right and top to bottom.
  int32_t position = layout.justification;
  if (position < 0 || position > 8) position = 0;
  if (FlagOf(cells(u"PrintCenteredH")).value_or(false)) {
    // The remainder by 3 is the column, so 6 moves to 7 and 2 to 1, with the row kept. Below,
    // whole rows move by 3: 7 becomes 4.
    if (position % 3 == 0) position += 1;
    if (position % 3 == 2) position -= 1;
  }
  if (FlagOf(cells(u"PrintCenteredV")).value_or(false)) {
    if (position < 3) position += 3;
    if (position > 5) position -= 3;
  }
  layout.justification = position;
}
