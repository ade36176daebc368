// Turning a one-dimensional drawable end for end: its ends, its glue cells and the glue
// formulas swap sides, the connect functions in the end-point formulas renamed so the glue still
// follows the same targets.
#include <string>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/placed/glue_index.h"
#include "model/drawables/paint/paint.h"

namespace {

// The search resumes behind the inserted text, so a replacement is never scanned again. `from`
// must not be empty: it would match at every step and the loop would not end.
void ReplaceEvery(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  for (size_t at = text.find(from); at != std::u16string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A cell with its property id and its formula text (empty: no formula).
struct ReversedCell {
  // Points at a cell of the paint and doesn't own it; `formula` is a copy taken before anything is
  // overwritten.
  CKVProperty* cell;
  KVPropertyId id;
  std::u16string formula;
};

// The formula goes without undo; an empty text removes the one there is.
void PutFormula(CKVPaint& paint, ReversedCell& target, const std::u16string& text) {
  if (text.empty()) {
    if (target.cell->HasFormula()) paint.RemoveFormula(target.cell, target.id, 0, nullptr);
  } else {
    paint.SetFormula(nullptr, target.cell, target.id, &text, true);
  }
}

}  // namespace

// Both sides are written from each other, so all formulas and values are read first, then the undo
// commands are made, and only then are cells changed. Without end points nothing happens; without
// glue info only the end cells swap.
void CKVPaint::ReverseLink() {
  CKVEndPoints* ends = GetEndPoints();
  if (ends == nullptr) return;
  CKVGlueInfo* glue = GetGlueInfo();
  CKVCommandHistory* history = nullptr;
  if (CKVDocumentServices* document = GetDocument()) {
    // History stays null when nothing is being recorded, which skips the undo commands below.
    if (document->GetHistory().IsRecording()) history = &document->GetHistory();
    GlueIndexOf(*document).ReverseLinks(GetId(), history);
  }

  // The order matters: the references below and the indices into `values` rely on begin x, begin
  // y, end x, end y.
  ReversedCell endCells[] = {{&ends->beginX, kPropBeginX, {}},
                             {&ends->beginY, kPropBeginY, {}},
                             {&ends->endX, kPropEndX, {}},
                             {&ends->endY, kPropEndY, {}}};
  for (ReversedCell& entry : endCells) GetCellFormulaText(entry.cell, entry.formula);
  ReversedCell& beginX = endCells[0];
  ReversedCell& beginY = endCells[1];
  ReversedCell& endX = endCells[2];
  ReversedCell& endY = endCells[3];
  const double values[] = {beginX.cell->GetDouble(), beginY.cell->GetDouble(),
                           endX.cell->GetDouble(), endY.cell->GetDouble()};

  // The begin takes over the end's formula with the function and type names turned to its own
  // side. An end without a formula gives an empty text, and PutFormula then removes the formula
  // the begin had.
  std::u16string newBeginX = endX.formula;
  ReplaceEvery(newBeginX, u"_CONNECTENDX", u"_CONNECTBEGINX");
  ReplaceEvery(newBeginX, u"ConnectTypeEnd", u"ConnectTypeBegin");
  std::u16string newBeginY = endY.formula;
  ReplaceEvery(newBeginY, u"_CONNECTENDY", u"_CONNECTBEGINY");
  ReplaceEvery(newBeginY, u"ConnectTypeEnd", u"ConnectTypeBegin");
  std::u16string newEndX = beginX.formula;
  ReplaceEvery(newEndX, u"_CONNECTBEGINX", u"_CONNECTENDX");
  ReplaceEvery(newEndX, u"ConnectTypeBegin", u"ConnectTypeEnd");
  std::u16string newEndY = beginY.formula;
  ReplaceEvery(newEndY, u"_CONNECTBEGINY", u"_CONNECTENDY");
  ReplaceEvery(newEndY, u"ConnectTypeBegin", u"ConnectTypeEnd");

  std::vector<ReversedCell> glueCells;
  // Stays empty without glue info, so the later loops over it do nothing.
  if (glue != nullptr) {
    glueCells = {{&glue->connectObjBegin, kPropConnectObjBegin, {}},
                 {&glue->connectObjEnd, kPropConnectObjEnd, {}},
                 {&glue->connectTypeBegin, kPropConnectTypeBegin, {}},
                 {&glue->connectTypeEnd, kPropConnectTypeEnd, {}}};
    for (ReversedCell& entry : glueCells) GetCellFormulaText(entry.cell, entry.formula);
  }

  // The commands are made while the cells still hold their old contents, because PutFormula itself
  // records no undo. A cell that yields no command is skipped.
  if (history != nullptr) {
    for (ReversedCell& entry : endCells) {
      if (auto command = MakeFormulaCommand(entry.cell, entry.id))
        history->AddCommand(std::move(command));
    }
    for (ReversedCell& entry : glueCells) {
      if (auto command = MakeFormulaCommand(entry.cell, entry.id))
        history->AddCommand(std::move(command));
    }
  }

  if (glue != nullptr) {
    // Read before the formulas are replaced, as the values are swapped separately from them.
    const int32_t objBegin = glue->connectObjBegin.GetInt();
    const int32_t objEnd = glue->connectObjEnd.GetInt();
    const uint8_t typeBegin = glue->connectTypeBegin.GetByte();
    const uint8_t typeEnd = glue->connectTypeEnd.GetByte();
    // These use the copied texts, so the second call still gets the old begin formula after the
    // first has overwritten that cell. They cross over without renaming.
    PutFormula(*this, glueCells[0], glueCells[1].formula);
    PutFormula(*this, glueCells[1], glueCells[0].formula);
    PutFormula(*this, glueCells[2], glueCells[3].formula);
    PutFormula(*this, glueCells[3], glueCells[2].formula);
    glue->connectObjBegin.SetInt(objEnd);
    glue->connectObjEnd.SetInt(objBegin);
    glue->connectTypeBegin.SetByte(typeEnd);
    glue->connectTypeEnd.SetByte(typeBegin);
  }

  PutFormula(*this, beginX, newBeginX);
  PutFormula(*this, beginY, newBeginY);
  PutFormula(*this, endX, newEndX);
  PutFormula(*this, endY, newEndY);
  // With begin (1, 2) and end (5, 6), `values` holds 1, 2, 5, 6: the begin becomes (5, 6) and the
  // end (1, 2). Setting them after the formulas leaves each cell with its swapped number.
  ends->beginX.SetDouble(values[2]);
  ends->beginY.SetDouble(values[3]);
  ends->endX.SetDouble(values[0]);
  ends->endY.SetDouble(values[1]);

  // The swapped values stand until the next recalculation; the dependants recalculate when the
  // user action closes.
  for (ReversedCell& entry : endCells) entry.cell->MarkEvaluated();
  for (ReversedCell& entry : glueCells) entry.cell->MarkEvaluated();
  // Changes are announced only once every cell has its final formula, value and mark, so no cell
  // is reported while the swap is half done.
  for (ReversedCell& entry : glueCells) NoteCellChanging(entry.cell);
  for (ReversedCell& entry : endCells) NoteCellChanging(entry.cell);
}
