/*
 * Finds the sheet of a print setup by its code in a fixed table, then lets a width and a height
 * given in inches replace the sides one by one.
 */
#include "formats/visio/visio_paper.h"

#include <optional>

#include "formats/visio/visio_number.h"
#include "formats/visio/visio_units.h"

namespace {

struct VisioPaperCode {
  int32_t code;
  KVVisioPaper paper;
};

// Visio's paper codes and their sheets, portrait.
constexpr VisioPaperCode kVisioPapers[] = {
    {1, {2159, 2794}},  {18, {2159, 2794}}, {5, {2159, 3556}},  {8, {2970, 4200}},
    {9, {2100, 2970}},  {11, {1480, 2100}}, {12, {2050, 3540}}, {13, {1820, 2570}},
    {14, {2159, 3302}}, {24, {4318, 5588}}, {25, {5588, 8636}}, {26, {8636, 11176}},
};

// `side` changes only when the text is a number and that number converts to a length; otherwise it
// keeps the table's or the caller's value.
void TakeSide(int32_t& side, const std::u16string* text) {
  if (text == nullptr) return;
  if (std::optional<double> inches = ReadVisioDouble(*text)) {
    if (std::optional<int32_t> length = VisioPaperLengthToModel(*inches)) side = *length;
  }
}

}  // namespace

KVVisioPaper VisioPrintSetupPaper(KVVisioPaper paper, const std::u16string* paperSize,
                                  const std::u16string* paperWidth,
                                  const std::u16string* paperHeight) {
  if (paperSize != nullptr) {
    // An unreadable code becomes 0, which no entry has, so the paper stays as it came in.
    const int32_t code = ParseVisioInt(*paperSize, 0);
    for (const VisioPaperCode& entry : kVisioPapers) {
      if (entry.code == code) paper = entry.paper;
    }
  }
  TakeSide(paper.width, paperWidth);
  TakeSide(paper.height, paperHeight);
  return paper;
}
