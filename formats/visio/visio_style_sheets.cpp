/*
 * Turns style sheets into model styles and links shape cells to them. Begin makes a record and
 * lists the style's cells as waiting for a parent; MarkGiven takes a cell off that list when the
 * drawing supplies it. Settle then fills what still waits, and only after that works out each
 * style's part flags and solid colours, which depend on the filled values. ApplyVisioStyledCell
 * uses a record to give a shape cell a formula or a plain value. The waiting list is keyed by cell
 * pointers, so the styles must outlive it.
 */
#include "formats/visio/visio_style_sheets.h"

#include <set>
#include <string>
#include <vector>

#include "model/cells/objects/si_owner.h"
#include "model/cells/property.h"
#include "model/document/containers/style.h"

namespace {

// A style's cells by their place in the style cell list.
constexpr KVPropertyId VisioStyleCellId(int32_t index) { return kPropStyleFirst + index; }

// Style cells 0-5 follow the line parent, 6-11 the fill parent, 12-32 the text parent.
constexpr int32_t kVisioFirstFillCell = 6;
constexpr int32_t kVisioFirstTextCell = 12;
// Must match the indexes 0 to 32 in the table below, since Begin and Settle walk the style cells
// by this count.
constexpr int32_t kVisioStyleCellCount = 33;

// Row order is free, as lookups compare ids, but the index in the third column decides which
// parent a cell follows.
constexpr KVVisioStyledCell kVisioStyledCells[] = {
    {kPropLinePattern, u"_STYLED_LINEPATTERN", VisioStyleCellId(0)},
    {kPropLineWeight, u"_STYLED_LINEWEIGHT", VisioStyleCellId(1)},
    {kPropLineColor, u"_STYLED_LINECOLOR", VisioStyleCellId(2)},
    {kPropLineBegin, u"_STYLED_LINEBEGIN", VisioStyleCellId(3)},
    {kPropLineEnd, u"_STYLED_LINEEND", VisioStyleCellId(4)},
    {kPropLineEndsSize, u"_STYLED_ENDSSIZE", VisioStyleCellId(5)},
    {kPropFillPattern, u"_STYLED_FILLPATTERN", VisioStyleCellId(6)},
    {kPropFillPatColor, u"_STYLED_FILLPATCOLOR", VisioStyleCellId(7)},
    {kPropFillColor, u"_STYLED_FILLCOLOR", VisioStyleCellId(8)},
    {kPropShadowPattern, u"_STYLED_SHADOWPATTERN", VisioStyleCellId(9)},
    {kPropShadowPatColor, u"_STYLED_SHADOWPATCOLOR", VisioStyleCellId(10)},
    {kPropShadowColor, u"_STYLED_SHADOWCOLOR", VisioStyleCellId(11)},
    {kPropCharFont, u"_STYLED_FONTNUM", VisioStyleCellId(12)},
    {kPropCharSize, u"_STYLED_FONTSIZE", VisioStyleCellId(13)},
    {kPropCharColor, u"_STYLED_FONTCOLOR", VisioStyleCellId(14)},
    {kPropCharStyle, u"_STYLED_FONTSTYLE", VisioStyleCellId(15)},
    {kPropCharPos, u"_STYLED_FONTPOS", VisioStyleCellId(16)},
    {kPropCharLanguage, u"_STYLED_FONTCHARLANG", VisioStyleCellId(17)},
    {kPropCharSpacing, u"_STYLED_FONTSPACING", VisioStyleCellId(18)},
    {kPropParaFirstInd, u"_STYLED_PARAFIRSTLINE", VisioStyleCellId(19)},
    {kPropParaLeftInd, u"_STYLED_PARALEFTINDENT", VisioStyleCellId(20)},
    {kPropParaRightInd, u"_STYLED_PARARIGHTINDENT", VisioStyleCellId(21)},
    {kPropParaHAlign, u"_STYLED_PARAHALIGNMENT", VisioStyleCellId(22)},
    {kPropParaBeforeSpacing, u"_STYLED_PARABEFORESPACING", VisioStyleCellId(23)},
    {kPropParaAfterSpacing, u"_STYLED_PARAAFTERSPACING", VisioStyleCellId(24)},
    {kPropParaLineSpacing, u"_STYLED_PARALINESPACING", VisioStyleCellId(25)},
    {kPropVerticalAlign, u"_STYLED_TXTVALIGN", VisioStyleCellId(26)},
    {kPropTopMargin, u"_STYLED_TXTTOPMARGIN", VisioStyleCellId(27)},
    {kPropBottomMargin, u"_STYLED_TXTBOTTOMMARGIN", VisioStyleCellId(28)},
    {kPropLeftMargin, u"_STYLED_TXTLEFTMARGIN", VisioStyleCellId(29)},
    {kPropRightMargin, u"_STYLED_TXTRIGHTMARGIN", VisioStyleCellId(30)},
    {kPropTextBkgnd, u"_STYLED_TXTBKGNDCOLOR", VisioStyleCellId(31)},
    {kPropDefTabStop, u"_STYLED_TXTDEFTABSTOP", VisioStyleCellId(32)},
};

// The parts a parent hands down with each of a style's three parent links.
constexpr int32_t kVisioLineParts = CKVStyle::kLine | CKVStyle::kLineEnds;
// These masks also tell InheritParts which link it is handling, so the three must stay distinct.
constexpr int32_t kVisioFillParts = CKVStyle::kFill | CKVStyle::kShadow;
constexpr int32_t kVisioTextParts =
    CKVStyle::kCharacter | CKVStyle::kParagraph | CKVStyle::kTextBlock;

// Fill pattern 1 is solid: Visio paints it in the pattern colour, the model in the fill colour.
constexpr int32_t kVisioSolidPattern = 1;

// Leaves the brush alone for other patterns. The pattern and its colour may both be inherited, so
// this has to wait until the cells are settled.
void TakeVisioSolidColor(CKVPropBrush& brush) {
  if (brush.pattern.GetValue() == kVisioSolidPattern) brush.color.Assign(brush.patternColor);
}

// For _STYLED_LINECOLOR and a style named Body the result is _STYLED_LINECOLOR("Body").
std::u16string VisioStyleFormula(std::u16string_view function, const std::u16string& styleName) {
  return std::u16string(function) + u"(\"" + styleName + u"\")";
}

}  // namespace

// A name that is present but empty is still used; only a null pointer moves on to the next choice.
std::u16string VisioStyleModelName(int32_t id, const std::u16string* nameU,
                                   const std::u16string* name) {
  std::u16string model;
  if (nameU != nullptr) {
    model = *nameU;
  } else if (name != nullptr) {
    model = *name;
  } else {
    const std::string number = std::to_string(id);
    model = u"Visio style " + std::u16string(number.begin(), number.end());
  }
  // The comparison is exact, so "normal" stays as it is. The suffix has to agree with
  // kVisioNoStyleName, which is what "No Style" turns into here.
  if (model == u"Normal" || model == u"No Style") model += u" (Visio)";
  return model;
}

const KVVisioStyledCell* FindVisioStyledCell(KVPropertyId shapeId) {
  for (const KVVisioStyledCell& entry : kVisioStyledCells) {
    if (entry.shapeId == shapeId) return &entry;
  }
  return nullptr;
}

// A lower bound is enough because the text cells close the table's index range: index 11, the
// shadow colour, is out and index 12, the font, is in.
bool IsVisioTextStyledCell(KVPropertyId shapeId) {
  const KVVisioStyledCell* entry = FindVisioStyledCell(shapeId);
  return entry != nullptr && entry->styleId >= VisioStyleCellId(kVisioFirstTextCell);
}

// Call it before the sheet's cells are read, because MarkGiven can only remove cells that are
// already waiting.
KVVisioStyleRecord* KVVisioStyleSheets::Begin(int32_t id, const std::u16string* nameU,
                                              const std::u16string* name, int32_t lineParent,
                                              int32_t fillParent, int32_t textParent,
                                              const StyleMaker& makeStyle) {
  // A repeated id returns the first record unchanged; the names and parents passed with the repeat
  // are ignored.
  if (KVVisioStyleRecord* existing = Find(id)) return existing;
  CKVStyle* style = makeStyle(VisioStyleModelName(id, nameU, name));
  // No record is stored on failure, so a later Find for this id returns null as well.
  if (style == nullptr) return nullptr;
  auto record = std::make_unique<KVVisioStyleRecord>();
  record->id = id;
  if (name != nullptr) record->name = *name;
  if (nameU != nullptr) record->nameU = *nameU;
  record->lineParent = lineParent;
  record->fillParent = fillParent;
  record->textParent = textParent;
  record->style = style;
  for (int32_t index = 0; index < kVisioStyleCellCount; ++index) {
    // Index 3 waits for the line parent, 7 for the fill parent and 20 for the text parent. A
    // negative parent id means the cell does not wait and keeps the value the style has.
    const int32_t parent = index < kVisioFirstFillCell   ? lineParent
                           : index < kVisioFirstTextCell ? fillParent
                                                         : textParent;
    if (parent < 0) continue;
    if (CKVProperty* cell = style->GetStyleCell(VisioStyleCellId(index))) {
      m_pending[cell] = Pending{parent, VisioStyleCellId(index)};
    }
  }
  // Taken before the move empties the unique_ptr. The map owns the record, so the pointer holds
  // until Clear.
  KVVisioStyleRecord* made = record.get();
  m_records[id] = std::move(record);
  return made;
}

KVVisioStyleRecord* KVVisioStyleSheets::Find(int32_t id) const {
  auto found = m_records.find(id);
  return found != m_records.end() ? found->second.get() : nullptr;
}

// The cast only serves the key type of the map; the cell itself is not changed. A cell that is not
// waiting is passed over.
void KVVisioStyleSheets::MarkGiven(const CKVProperty* cell) {
  m_pending.erase(const_cast<CKVProperty*>(cell));
}

bool KVVisioStyleSheets::IsPending(const CKVProperty* cell) const {
  return m_pending.count(const_cast<CKVProperty*>(cell)) != 0;
}

// Returns null for a cell that does not wait, which is how a chain ends at a given value, and for
// a parent id without a record, in which case the cell keeps its own value.
CKVProperty* KVVisioStyleSheets::FindParentCell(CKVProperty* cell) const {
  auto pending = m_pending.find(cell);
  if (pending == m_pending.end()) return nullptr;
  const KVVisioStyleRecord* parent = Find(pending->second.parent);
  if (parent == nullptr || parent->style == nullptr) return nullptr;
  return parent->style->GetStyleCell(pending->second.styleId);
}

// Gathers the chain from the cell up to the first ancestor that does not wait, then copies values
// back down. If A waits for B and B for C, the chain is A, B, C; B takes C's value first and A
// then takes B's.
void KVVisioStyleSheets::Resolve(CKVProperty* cell) {
  // Walked, not recursed: a drawing may chain thousands of styles.
  std::vector<CKVProperty*> chain{cell};
  // Stops a loop: if A waits for B and B for A, the chain is A, B, so A takes B's value and B
  // keeps its own.
  std::set<CKVProperty*> seen{cell};
  for (CKVProperty* parent = FindParentCell(cell); parent != nullptr && seen.insert(parent).second;
       parent = FindParentCell(parent)) {
    chain.push_back(parent);
  }
  // Starts at the last cell but one, since the last has nothing to copy from; a chain of one cell
  // copies nothing.
  for (size_t i = chain.size() - 1; i-- > 0;) chain[i]->Assign(*chain[i + 1]);
  // The whole chain is done, so Settle skips its other cells when it reaches their styles.
  for (CKVProperty* resolved : chain) m_pending.erase(resolved);
}

// Each link changes only the flag bits of its own parts. A link whose parent has no record leaves
// the flags as they are.
void KVVisioStyleSheets::InheritParts(KVVisioStyleRecord& record) {
  CKVStyle& style = *record.style;
  const struct {
    int32_t parent;
    int32_t parts;
    int16_t enable;
  } links[] = {{record.fillParent, kVisioFillParts, record.enableFill},
               {record.lineParent, kVisioLineParts, record.enableLine},
               {record.textParent, kVisioTextParts, record.enableText}};
  for (const auto& link : links) {
    int32_t flags = style.GetFlags();
    const KVVisioStyleRecord* parent = Find(link.parent);
    if (parent != nullptr && parent->style != nullptr) {
      // If the line parent has kLine set and kLineEnds clear, the style gets just that pair and
      // keeps its fill and text bits. An enable value of 1 then sets both, 0 clears both, and -1
      // leaves the parent's pair.
      flags = (flags & ~link.parts) | (parent->style->GetFlags() & link.parts);
      if (link.enable >= 0) flags = link.enable != 0 ? flags | link.parts : flags & ~link.parts;
    }
    style.SetFlags(flags);
    // Tied to one link so that it runs once per style, with or without a fill parent.
    if (link.parts == kVisioFillParts) {
      TakeVisioSolidColor(style.fill);
      TakeVisioSolidColor(style.shadow);
    }
  }
}

void KVVisioStyleSheets::Settle() {
  // In the order of the style ids, so that of two styles naming each other the first one
  // read by id takes the other's value.
  for (auto& [id, record] : m_records) {
    if (record->style == nullptr) continue;
    for (int32_t index = 0; index < kVisioStyleCellCount; ++index) {
      CKVProperty* cell = record->style->GetCellById(VisioStyleCellId(index));
      if (cell != nullptr && m_pending.count(cell) != 0) Resolve(cell);
    }
  }
  // From here on IsPending is false for every cell, and InheritParts works on final values.
  m_pending.clear();
  for (auto& [id, record] : m_records) {
    if (record->style != nullptr) InheritParts(*record);
  }
}

// Forgets records and waiting cells but deletes no style, as the records only point to them.
void KVVisioStyleSheets::Clear() {
  m_pending.clear();
  m_records.clear();
}

// Tries a formula first, then a plain value. A null cell is ignored.
void ApplyVisioStyledCell(CKVSIOwner& owner, CKVProperty* cell, KVPropertyId id,
                          std::u16string_view function, bool inherits, int32_t styleId,
                          const KVVisioStyleRecord* record, const CKVStyleList* documentStyles) {
  if (cell == nullptr) return;
  // Inheriting from no style at all leaves the cell and its formula untouched, unlike a valid id
  // without a sheet, which goes on to lose the formula below.
  if (inherits && styleId < 0) return;
  if (!inherits || record == nullptr || record->style == nullptr) {
    owner.RemoveFormula(cell, id, 0, nullptr);
    return;
  }
  const std::u16string& name = record->style->GetName();
  // Looked up by the model name, the same one the formula will hold. A null style list counts as
  // not holding the style.
  if (documentStyles != nullptr && documentStyles->FindByName(name) != nullptr) {
    const std::u16string formula = VisioStyleFormula(function, name);
    owner.SetFormula(nullptr, cell, id, &formula, true);
    return;
  }
  // A formula would name a style the document lacks: the cell keeps the style's value instead.
  owner.RemoveFormula(cell, id, 0, nullptr);
  // For a property id outside the table there is no style cell to copy, so the cell loses its
  // formula and keeps its value.
  const KVVisioStyledCell* styled = FindVisioStyledCell(id);
  if (const CKVProperty* value =
          styled != nullptr ? record->style->GetCellById(styled->styleId) : nullptr) {
    cell->Assign(*value);
  }
}
