// The records of a version-1 document made from the model, with the list of what they cannot
// hold.

#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "model/base/color/color_palette.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/cells/objects/document_defaults.h"
#include "model/text/document_text_defaults.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/cells/formulas/formula_old_names.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/placed/guide.h"
#include "model/document/containers/library.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/dib_image.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/connectors/smart_connector.h"
#include "model/document_storage/version1/version1_convert.h"
#include "model/text/text_block.h"
#include "storage/version1_records.h"

namespace kvversion1 {
namespace {

// What the version-1 form cannot hold, one line per kind, in the order first met.
class LossList {
 public:
  explicit LossList(std::vector<std::u16string>& lines) : m_lines(lines) {}
  // The search also covers lines the caller's vector held before this list was made. A loss met on
  // a hundred objects therefore gives one line, and callers can add the same text freely without
  // checking first.
  void Add(const std::u16string& line) {
    if (std::find(m_lines.begin(), m_lines.end(), line) == m_lines.end()) m_lines.push_back(line);
  }

 private:
  // Held by reference, so the vector must outlive the list. Two lists may share one vector, as
  // happens in CollectLibrary, and still keep its lines distinct.
  std::vector<std::u16string>& m_lines;
};

// Copying char by char into UTF-16 is right only because the digits and minus sign are plain
// ASCII.
std::u16string NumberText(int32_t value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Walks a document or a library and fills the version-1 records. One collector serves one run:
// Collect needs m_document and CollectMasters needs m_library, and the one that is set also
// decides how layers, page links and extra text are handled. Both methods make m_template before
// they visit any object, because the helpers below dereference it. The font table grows as a side
// effect of collecting text, and what cannot be stored goes to m_losses while the walk goes on.
class DocumentCollector {
 public:
  DocumentCollector(CKVDocument& document, KV1xDocument& records, std::vector<std::u16string>& losses)
      : m_tables(document), m_document(&document), m_records(records), m_losses(losses) {}
  // A library: `records` receives the font table only.
  DocumentCollector(CKVLibrary& library, KV1xDocument& records, std::vector<std::u16string>& losses)
      : m_tables(library), m_library(&library), m_records(records), m_losses(losses) {}

  void Collect();
  void CollectMasters(KV1xLibrary& library);
  // The masters CollectMasters wrote, in order.
  const std::vector<CKVMasterObject*>& GetWrittenMasters() const { return m_writtenMasters; }

 private:
  // ---- cells ----
  KV1xFormula FormulaOf(CKVSIOwner& owner, CKVProperty& cell);
  // The current value is stored beside the formula, so a cell still has its number when FormulaOf
  // has to drop the formula's text.
  KV1xDoubleCell DoubleCell(CKVSIOwner& owner, CKVProperty& cell) {
    return {cell.GetDouble(), FormulaOf(owner, cell)};
  }
  KV1xByteCell ByteCell(CKVSIOwner& owner, CKVProperty& cell) { return {cell.GetByte(), FormulaOf(owner, cell)}; }
  KV1xIntCell IntCell(CKVSIOwner& owner, CKVProperty& cell) { return {cell.GetInt(), FormulaOf(owner, cell)}; }
  uint8_t PaletteIndex(const KV_COLOR& color);
  int32_t Clamped(int32_t value, int32_t limit, int32_t replacement, const char16_t* what);
  // A fill or shadow pattern number; the file knows only the built-in patterns.
  int32_t FillPattern(int32_t pattern);

  // ---- objects ----
  void CollectObjects(CKVMasterGroup& container, std::vector<KV1xObject>& out);
  bool CollectObject(CKVPaint& paint, std::vector<KV1xObject>& out);
  KV1xPlacedRecord CollectPlaced(CKVPaint& paint);
  KV1xAttributes CollectAttributes(CKVPaint& paint);
  void CollectHyperlink(CKVPaint& paint, KV1xPlacedRecord& placed);
  void CollectGeometry(CKVShape& shape, std::vector<KV1xGeometry>& out);
  KV1xText CollectText(CKVPaint& paint);
  KV1xText CollectTextOf(CKVText& text);
  KV1xCharFormat CollectCharFormat(CKVText* owner, CKVCharacterRow& row);
  KV1xParagraph CollectParagraph(CKVText* owner, CKVParagraphRow& row);
  KV1xTextBlock CollectTextBlock(CKVText* owner, CKVTextBlockFormat& format);
  void CollectConnector(CKVConnector& connector, KV1xObject& object);
  void CollectSmartConnector(CKVSmartConnector& connector, KV1xObject& object);
  KV1xObject CollectGuide(CKVGuide& guide);
  // A text shape in the place of a paint whose text the version-1 model keeps only on shapes.
  KV1xObject ExtraTextShape(CKVPaint& paint);
  void NoteOwnLosses(CKVPaint& paint);

  // ---- document fields ----
  void CollectDocumentFields();
  void CollectPaper();
  void CollectLayers();
  void CollectDefaults();

  CKVMasterDoc& m_tables;             // colours, faces, links
  CKVDocument* m_document = nullptr;  // when a document is written
  CKVLibrary* m_library = nullptr;    // when a library is written
  KV1xDocument& m_records;
  LossList m_losses;
  // A default shape that supplies whatever an object lacks: attributes for a paint that is no draw
  // paint, line ends, a text block, the base record of guides and extra text shapes, and the
  // trailer of a page. It exists only while Collect or CollectMasters runs.
  std::unique_ptr<CKVShape> m_template;
  // Face and charset together form the key, so one face used with two charsets takes two numbers
  // and two entries in the font table.
  std::map<std::pair<int32_t, uint8_t>, int32_t> m_fontNumbers;  // (face, charset) -> number
  // Pointers into the library, not owned. The list runs parallel to the masters written: entry i
  // here is master i in the records, which is what lets the icon strip be matched to them.
  std::vector<CKVMasterObject*> m_writtenMasters;
};

// Gives one of four results: a plain value for a cell without a formula, a generated mark without
// text for a link formula, a plain value plus a noted loss when no text can be had, or the formula
// text with its names changed to the old ones. The owner must be the object the cell belongs to,
// since it is the one asked for the text.
KV1xFormula DocumentCollector::FormulaOf(CKVSIOwner& owner, CKVProperty& cell) {
  KV1xFormula formula;
  // Worked out first because each return below joins it to the descriptor. Even a plain cell has
  // to say that other cells refer to it.
  const uint8_t dependants = cell.IsReferenced() ? kV1HasDependants : 0;
  if (!cell.HasFormula()) {
    formula.descriptor = kV1PlainValue | dependants;
    return formula;
  }
  // Has to come before the text is asked for: a link formula is written as a mark only and must
  // not end up as text or as a loss.
  if (cell.HasLinkFormula()) {
    formula.descriptor = kV1GeneratedScale | dependants;
    return formula;
  }
  std::u16string text;
  if (!owner.GetCellFormulaText(&cell, text) || text.empty()) {
    m_losses.Add(u"Formulas that cannot be written as text keep only their current values.");
    formula.descriptor = kV1PlainValue | dependants;
    return formula;
  }
  // Changes the string in place, so it must run before the text is moved into the record.
  FormulaNamesToOld(text);
  formula.descriptor = kV1HasFormulaText | dependants;
  formula.text = std::move(text);
  return formula;
}

// Turns a colour into a position in the document's colour table. A colour that is already an index
// is passed on without a loss. Any other takes the entry PaletteIndexOf finds, and a loss is noted
// only if that entry's RGB value differs: an RGB colour equal to entry 4 gives 4 silently, while
// one that is a shade off also gives 4 but adds the line.
uint8_t DocumentCollector::PaletteIndex(const KV_COLOR& color) {
  const KVColorTable& table = m_tables.GetColorTable();
  if (color.IsIndex() && !color.IsNone()) return static_cast<uint8_t>(PaletteIndexOf(table, color));
  const int index = PaletteIndexOf(table, color);
  // A colour of "none" is noted as a loss here whatever entry was found, so callers that have
  // their own way to store "none" must test for it before calling.
  if (color.IsNone() || table[static_cast<size_t>(index)].color.ToRGB(nullptr) != color.ToRGB(&table))
    m_losses.Add(u"Colours outside the colour table are replaced by the nearest table colour.");
  return static_cast<uint8_t>(index);
}

// Checks the upper side only: a value equal to the limit stays, and zero or a negative value
// passes unchanged. The replacement need not be the limit. A line end of 61 becomes 1, while a
// line-end size of 7 becomes the limit, 4.
int32_t DocumentCollector::Clamped(int32_t value, int32_t limit, int32_t replacement, const char16_t* what) {
  if (value <= limit) return value;
  m_losses.Add(std::u16string(what));
  return replacement;
}

int32_t DocumentCollector::FillPattern(int32_t pattern) {
  // Pattern numbers start at 1 and the list at 0, so pattern 3 is list[2]. Pattern 0 has no entry
  // and skips the test, as does a number past the end of the list.
  const std::vector<CKVPattern>& list = m_tables.GetIndexDecoder().GetPatternList().patterns;
  if (pattern > 0 && static_cast<size_t>(pattern) <= list.size() && !list[static_cast<size_t>(pattern - 1)].IsBuiltIn())
    m_losses.Add(u"Fill patterns of the document's own become built-in patterns.");
  // Both losses can apply to one pattern. A document's own pattern with number 60 is noted twice
  // and becomes 1; one with a number within the limit keeps that number, which then stands for the
  // built-in pattern of the same number.
  return Clamped(pattern, kMaxFillPattern, 1, u"Fill and shadow patterns above 54 become solid.");
}

KV1xAttributes DocumentCollector::CollectAttributes(CKVPaint& paint) {
  CKVDrawPaint* draw = paint.AsDrawPaint();
  // Groups, pictures and other paints without draw attributes still need a full record, so they
  // get the template's. From here on, cells and their owner both come from draw, which keeps the
  // pair given to FormulaOf matched.
  if (draw == nullptr) draw = m_template.get();
  KV1xAttributes a;
  const CKVPropBrush& fill = draw->GetFillPart();
  a.fillPattern = FillPattern(fill.pattern.GetValue());
  const uint8_t first = PaletteIndex(fill.patternColor.GetValue());
  const uint8_t second = PaletteIndex(fill.color.GetValue());
  // The order of the two colours depends on the pattern. Above 1 the fill colour comes first and
  // the pattern colour second; for 0 and 1 it is the other way round. The test uses the pattern
  // after clamping, so a pattern of 60, which becomes 1, is stored in the order of a solid fill.
  // CollectDefaults must follow the same rule.
  a.fillColors = a.fillPattern > 1 ? std::array<uint8_t, 2>{second, first} : std::array<uint8_t, 2>{first, second};
  a.fillDescriptor = FormulaOf(*draw, draw->GetFillPart().color);
  const CKVPropShadow& shadow = draw->GetShadowPart();
  // Unlike the fill, the shadow keeps one order, pattern colour first, whatever its pattern is.
  a.shadowColors = {PaletteIndex(shadow.patternColor.GetValue()), PaletteIndex(shadow.color.GetValue())};
  a.shadowPattern = FillPattern(shadow.pattern.GetValue());
  const CKVPropPen& line = draw->GetLinePart();
  a.linePattern = Clamped(line.pattern.GetValue(), kMaxLinePattern, 1, u"Line patterns above 15 become solid.");
  a.lineWeight = line.weight.GetValue();
  a.lineColor = PaletteIndex(line.color.GetValue());
  // The record has no field for transparency. Five cells are tested, and together they add at most
  // one line.
  if (line.alpha.GetValue() != 0 || fill.alpha.GetValue() != 0 || fill.patternAlpha.GetValue() != 0 ||
      shadow.alpha.GetValue() != 0 || shadow.patternAlpha.GetValue() != 0)
    m_losses.Add(u"Transparency of lines, fills and shadows is not kept.");
  CKVArrowDrawPaint* arrows = paint.AsArrowDrawPaint();
  if (arrows == nullptr) arrows = m_template.get();
  a.beginArrow = Clamped(arrows->GetLineBegin(), kMaxArrow, 1, u"Line ends above 60 become the first line end.");
  a.endArrow = Clamped(arrows->GetLineEnd(), kMaxArrow, 1, u"Line ends above 60 become the first line end.");
  // The limit is passed as the replacement too, so sizes that are too large shrink to the largest
  // one allowed, not to a default.
  a.lineEndsSize = Clamped(arrows->GetLineEndsSize(), kMaxLineEndsSize, kMaxLineEndsSize,
                           u"Line-end sizes above 4 become size 4.");
  if (arrows->GetCornersRounding() != 0.0) m_losses.Add(u"Rounded corners are not kept.");
  return a;
}

// Finds the link through the number in the paint's hyperlink cell. If there is no such link, or
// its kind lies outside the range from file to page, the record's link fields stay as they were
// created and no loss is noted. The range test relies on kLinkFile and kLinkPage being the two
// ends of the kinds that can be written.
void DocumentCollector::CollectHyperlink(CKVPaint& paint, KV1xPlacedRecord& placed) {
  CKVHyperLink* link = m_tables.GetHyperlinkBook().FindLink(paint.GetHyperlinkCell().GetInt());
  if (link == nullptr || link->GetKind() < kLinkFile || link->GetKind() > kLinkPage) return;
  const KVHyperlinkDesc& desc = link->GetDesc();
  placed.linkPresence = 5;
  KV1xHyperlink& out = placed.link;
  out = KV1xHyperlink();
  switch (desc.kind) {
    case kLinkFile: {
      out.kind = 2;
      out.texts[1] = desc.text;
      // Three 32-bit numbers become twelve bytes, lowest byte first. A local link to page 258 and
      // shape 0 gives 1 0 0 0, 2 1 0 0, 0 0 0 0. Each number is made unsigned before the shift so
      // that negative ids keep their bit pattern.
      const int32_t values[3] = {desc.local ? 1 : 0, desc.pageId, desc.shapeId};
      for (int32_t value : values)
        for (int shift = 0; shift < 32; shift += 8)
          out.secondBlock.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
      break;
    }
    case kLinkAddress:
      out.kind = 3;
      out.texts[2] = desc.text;
      break;
    default: {
      out.kind = 4;
      // The older form names a page by its position, not its id, and Collect numbers pages by the
      // same position, so the two agree. A negative position becomes 0, and a library, which has
      // no pages to search, also gives 0.
      const int32_t position =
          m_document != nullptr ? m_document->GetPageIndex(m_document->FindPageById(desc.pageId)) : 0;
      out.value = std::max(position, 0);
      if (desc.shapeId > 0) m_losses.Add(u"Page links lead to the page only, not to an object on it.");
      break;
    }
  }
}

// Fills the part of a record that all objects share. It is called for real paints and for the
// template alike, and callers that use the template overwrite the position, id and other fields
// afterwards. Losses noted on the way do not pile up when the same paint is collected twice.
KV1xPlacedRecord DocumentCollector::CollectPlaced(CKVPaint& paint) {
  KV1xPlacedRecord placed;
  placed.width = DoubleCell(paint, paint.GetWidthCell());
  placed.height = DoubleCell(paint, paint.GetHeightCell());
  placed.pinX = DoubleCell(paint, paint.GetPinXCell());
  placed.pinY = DoubleCell(paint, paint.GetPinYCell());
  placed.angle = DoubleCell(paint, paint.GetAngleCell());
  placed.flipX = ByteCell(paint, paint.GetFlipXCell());
  placed.flipY = ByteCell(paint, paint.GetFlipYCell());
  placed.locPinX = DoubleCell(paint, paint.GetLocPinXCell());
  placed.locPinY = DoubleCell(paint, paint.GetLocPinYCell());
  placed.id = paint.GetId();
  const KV_DRECT bounds = paint.GetWorldBounds();
  placed.bounds = {bounds.left, bounds.top, bounds.right, bounds.bottom};
  // A library has no layer list: its objects keep their layer ids, stored one lower so that
  // they read back as they were.
  const int32_t layerIndex = m_document != nullptr
                                 ? m_document->FindLayerIndex(m_document->FindLayerById(paint.GetLayer()))
                                 : std::max(paint.GetLayer() - 1, 0);
  // Only an index past the ninth layer is noted. A negative index, where no layer was found, goes
  // to the first layer silently. In a library, an object on layer 3 is stored as 2, and one on
  // layer 10 gives index 9, is noted and is stored as 0.
  if (layerIndex >= kV1LayerCount) m_losses.Add(u"Objects on layers after the ninth move to the first layer.");
  placed.layer = layerIndex >= 0 && layerIndex < kV1LayerCount ? layerIndex : 0;
  for (int32_t i = 0; i < paint.GetConnectionPointCount(); ++i) {
    CKVConnectionRow& row = *paint.GetConnectionPoint(i);
    placed.connections.push_back({DoubleCell(paint, row.x), DoubleCell(paint, row.y)});
  }
  for (int32_t i = 0; i < paint.GetControlCount(); ++i) {
    CKVControlRow& row = *paint.GetControl(i);
    KV1xControlRow stored;
    stored.x = DoubleCell(paint, row.x);
    stored.y = DoubleCell(paint, row.y);
    stored.xDyn = DoubleCell(paint, row.xDyn);
    stored.yDyn = DoubleCell(paint, row.yDyn);
    stored.xBehaviour = ByteCell(paint, row.xBehaviour);
    stored.yBehaviour = ByteCell(paint, row.yBehaviour);
    // Of the comment only the text is taken; unlike the other cells of the row it brings no
    // formula.
    stored.comment = row.comment.GetText();
    placed.controls.push_back(std::move(stored));
  }
  for (int32_t i = 0; i < paint.GetVariableCount(); ++i) {
    CKVVariableRow& row = *paint.GetVariable(i);
    placed.variables.push_back({DoubleCell(paint, row.x), DoubleCell(paint, row.y)});
  }
  // Pairs each lock bit of the file with the model's property, so that the order of the bits does
  // not depend on the order of the property ids. A new lock needs an entry here to be written.
  static constexpr std::pair<int32_t, KVPropertyId> kLockBits[] = {
      {kV1LockWidth, kPropLockWidth},   {kV1LockHeight, kPropLockHeight}, {kV1LockMoveX, kPropLockMoveX},
      {kV1LockMoveY, kPropLockMoveY},   {kV1LockRotate, kPropLockRotate}, {kV1LockDelete, kPropLockDelete},
      {kV1LockAspect, kPropLockAspect}, {kV1LockBegin, kPropLockBegin},   {kV1LockEnd, kPropLockEnd},
      {kV1LockVertex, kPropLockVertex}, {kV1LockCalcWH, kPropLockCalcWH}, {kV1LockFlipX, kPropLockFlipX},
      {kV1LockFlipY, kPropLockFlipY}};
  placed.locks = 0;
  for (const auto& [bit, id] : kLockBits) {
    // A paint need not have each of these cells; a missing one counts as not locked.
    CKVBoolProp* lock = paint.GetLockCell(id);
    if (lock != nullptr && lock->GetBool()) placed.locks |= bit;
  }
  placed.display = (paint.GetShowObjHandlesCell().GetBool() ? kV1ShowObjHandles : 0) |
                   (paint.GetShowCtrlHandlesCell().GetBool() ? kV1ShowCtrlHandles : 0) |
                   (paint.GetShowAlignBoxCell().GetBool() ? kV1ShowAlignBox : 0) |
                   (paint.GetNonPrintingCell().GetBool() ? kV1NonPrinting : 0);
  placed.resizeBehaviour = paint.GetResizeBehaviourCell().GetByte();
  placed.attributes = CollectAttributes(paint);
  // The stored number is one higher than the model's. Model value 0 becomes 1 and 8 becomes 9; 9
  // would become 10, which the older form does not know, so it is noted and stored as 1, the same
  // as model value 0.
  const int32_t dblClick = paint.GetDblClickCell().GetByte() + 1;
  if (dblClick >= 10) m_losses.Add(u"Double-click actions the older version does not know become the default.");
  placed.dblClick = dblClick < 10 ? dblClick : 1;
  placed.identity1 = paint.GetNameCell().GetText();
  placed.identity2 = paint.GetDescriptionCell().GetText();
  CollectHyperlink(paint, placed);
  for (int32_t i = 0; i < paint.GetActionCount(); ++i) {
    CKVActionRow& row = *paint.GetAction(i);
    KV1xActionRow stored;
    // The command cell always holds a formula record; an empty one is no formula to write.
    stored.action = {row.action.GetDouble(), {kV1PlainValue, {}}};
    std::u16string command;
    // Asks for the text directly instead of through FormulaOf, which would report an action
    // without a command as a formula that cannot be written.
    if (paint.GetCellFormulaText(&row.action, command) && !command.empty()) {
      FormulaNamesToOld(command);
      stored.action.formula = {kV1HasFormulaText, std::move(command)};
    }
    stored.menu = {row.menu.GetText(), FormulaOf(paint, row.menu)};
    stored.prompt = {row.prompt.GetText(), FormulaOf(paint, row.prompt)};
    stored.checked = ByteCell(paint, row.checked);
    stored.disabled = ByteCell(paint, row.disabled);
    placed.actions.push_back(std::move(stored));
  }
  // The two tests together decide whether the end cells are written. A paint that calls itself
  // one-dimensional but has no end points is stored as two-dimensional, so the dereference below
  // is never reached with null.
  placed.notOneDimensional = !paint.IsOneDimensional() || paint.GetEndPoints() == nullptr;
  if (!placed.notOneDimensional) {
    CKVEndPoints& ends = *paint.GetEndPoints();
    placed.beginX = DoubleCell(paint, ends.beginX);
    placed.beginY = DoubleCell(paint, ends.beginY);
    placed.endX = DoubleCell(paint, ends.endX);
    placed.endY = DoubleCell(paint, ends.endY);
    if (const CKVGlueInfo* glue = paint.GetGlueInfo()) {
      // Only whether each end is glued survives: connection types 1 to 5 become 1, and 0 or
      // anything above 5 becomes 0.
      const uint8_t begin = glue->connectTypeBegin.GetValue();
      const uint8_t end = glue->connectTypeEnd.GetValue();
      placed.glueBegin = begin >= 1 && begin <= 5 ? 1 : 0;
      placed.glueEnd = end >= 1 && end <= 5 ? 1 : 0;
    }
  }
  return placed;
}

// Turns a character row into a format record and, the first time a face and charset pair is met,
// adds that font to the records. The owner is null for the document's text defaults, which belong
// to no text; their cells then get an empty formula.
KV1xCharFormat DocumentCollector::CollectCharFormat(CKVText* owner, CKVCharacterRow& row) {
  KV1xCharFormat format;
  const std::pair<int32_t, uint8_t> key{row.m_font.GetInt(), row.GetCharSet()};
  auto found = m_fontNumbers.find(key);
  int32_t number = 0;
  if (found != m_fontNumbers.end()) {
    number = found->second;
  } else {
    // The next number is one above the highest in use, and 0 when the map is empty. All entries
    // are scanned because the map is sorted by face and charset, not by number. Each new number
    // comes with one push to m_records.fonts, so in a single run the number is also the font's
    // position there.
    for (const auto& entry : m_fontNumbers) number = std::max(number, entry.second + 1);
    m_fontNumbers.emplace(key, number);
    KV1xFont font;
    font.number = static_cast<int16_t>(number);
    const KVFaceEntry& face = m_tables.GetIndexDecoder().GetFace(key.first);
    font.face = face.face != nullptr ? *face.face : std::u16string();
    font.charset = key.second;
    m_records.fonts.push_back(std::move(font));
  }
  auto formulaOf = [&](CKVProperty& cell) {
    return owner != nullptr ? FormulaOf(*owner, cell) : KV1xFormula{};
  };
  format.font = {number, formulaOf(row.m_font)};
  format.color = {PaletteIndex(row.m_color.GetValue()), formulaOf(row.m_color)};
  format.style = {row.m_style.GetValue(), formulaOf(row.m_style)};
  format.spare1 = {0, {}};
  format.spare2 = {0, {}};
  format.size = {row.GetSize(), formulaOf(row.m_size)};
  if (row.m_pos.GetValue() != 0 || row.GetSpacing() != 0.0f || row.m_alpha.GetValue() != 0)
    m_losses.Add(u"Raised and lowered text, character spacing and text transparency are not kept.");
  if (row.GetHyperlink() != 0) m_losses.Add(u"Hyperlinks on parts of a text are not kept.");
  return format;
}

// Works like CollectCharFormat with regard to the owner: null means the document's defaults, whose
// cells are stored by value with an empty formula.
KV1xParagraph DocumentCollector::CollectParagraph(CKVText* owner, CKVParagraphRow& row) {
  auto cell = [&](CKVProperty& c) {
    return KV1xDoubleCell{c.GetDouble(), owner != nullptr ? FormulaOf(*owner, c) : KV1xFormula{}};
  };
  KV1xParagraph p;
  p.leftIndent = cell(row.m_leftIndent);
  p.rightIndent = cell(row.m_rightIndent);
  p.firstIndent = cell(row.m_firstIndent);
  p.hAlign = {row.m_hAlign.GetValue(), owner != nullptr ? FormulaOf(*owner, row.m_hAlign) : KV1xFormula{}};
  p.before = cell(row.m_spaceBefore);
  p.after = cell(row.m_spaceAfter);
  // The older form holds line spacing as a whole number. std::lround rounds halves away from zero,
  // so 119.6 is stored as 120 and 0.5 as 1.
  p.lineSpacing = {static_cast<int32_t>(std::lround(row.m_lineSpacing.GetDouble())),
                   owner != nullptr ? FormulaOf(*owner, row.m_lineSpacing) : KV1xFormula{}};
  return p;
}

KV1xTextBlock DocumentCollector::CollectTextBlock(CKVText* owner, CKVTextBlockFormat& format) {
  auto formulaOf = [&](CKVProperty& cell) {
    return owner != nullptr ? FormulaOf(*owner, cell) : KV1xFormula{};
  };
  KV1xTextBlock block;
  block.verticalAlign = {format.m_verticalAlign.GetValue(), formulaOf(format.m_verticalAlign)};
  block.topMargin = {format.m_topMargin.GetDouble(), formulaOf(format.m_topMargin)};
  block.bottomMargin = {format.m_bottomMargin.GetDouble(), formulaOf(format.m_bottomMargin)};
  block.leftMargin = {format.m_leftMargin.GetDouble(), formulaOf(format.m_leftMargin)};
  block.rightMargin = {format.m_rightMargin.GetDouble(), formulaOf(format.m_rightMargin)};
  const KV_COLOR background = format.m_background.GetValue();
  // Here 0 means no background, so palette positions are stored one higher: position 0 as 1,
  // position 7 as 8. "None" is tested before PaletteIndex is called, which would otherwise note it
  // as a lost colour.
  block.background = {static_cast<uint8_t>(background.IsNone() ? 0 : PaletteIndex(background) + 1), {}};
  if (format.GetTabStopCount() > 0) m_losses.Add(u"Tab stops are not kept.");
  if (format.m_backgroundAlpha.GetValue() != 0) m_losses.Add(u"Transparency of lines, fills and shadows is not kept.");
  return block;
}

// Collects a text with its own cells as formula owner. Character and paragraph rows are collected
// in order, which matters because the first use of a font fixes its number.
KV1xText DocumentCollector::CollectTextOf(CKVText& text) {
  KV1xText out;
  out.width = DoubleCell(text, text.GetWidthCell());
  out.height = DoubleCell(text, text.GetHeightCell());
  out.pinX = DoubleCell(text, text.GetPinXCell());
  out.pinY = DoubleCell(text, text.GetPinYCell());
  out.angle = DoubleCell(text, text.GetAngleCell());
  out.locPinX = DoubleCell(text, text.GetLocPinXCell());
  out.locPinY = DoubleCell(text, text.GetLocPinYCell());
  out.block = CollectTextBlock(&text, text.GetFormat());
  out.text = text.GetText();
  out.textFormula = FormulaOf(text, text.GetTextCell());
  // The model keeps the length of each row, the file the position where it ends. Counts of 5, 3
  // and 0 are stored as 5, 8 and 8. A negative count is taken as 0, so the ends never go
  // backwards.
  int32_t end = 0;
  for (int32_t i = 0; i < text.GetCharacterRowCount(); ++i) {
    CKVCharacterRow& row = *text.GetCharacterRow(i);
    end += std::max(row.GetCount(), 0);
    out.charRows.push_back({end, CollectCharFormat(&text, row)});
  }
  // Paragraph rows cover the same text again from its start, so the running end has to begin at 0
  // once more.
  end = 0;
  for (int32_t i = 0; i < text.GetParagraphRowCount(); ++i) {
    CKVParagraphRow& row = *text.GetParagraphRow(i);
    end += std::max(row.GetCount(), 0);
    out.paraRows.push_back({end, CollectParagraph(&text, row)});
  }
  const KV_DRECT& frame = text.GetLocalFrame();
  out.frame = {frame.left, frame.top, frame.right, frame.bottom};
  return out;
}

// An object with a text block of its own is collected from that block. For one without,
// FindTextBlock gives null, and a record is built from the template so that the object still has a
// complete text part.
KV1xText DocumentCollector::CollectText(CKVPaint& paint) {
  if (CKVText* text = paint.FindTextBlock()) return CollectTextOf(*text);
  // The template's text, fitted to the object.
  KV1xText out = CollectTextOf(*m_template->GetTextBlock());
  const double width = paint.GetWidthCell().GetDouble();
  const double height = paint.GetHeightCell().GetDouble();
  // Size, pin and local pin are written as plain values, replacing both the template's numbers and
  // its formulas. For an object 4 wide and 2 high the text is pinned at 2, 1, the middle of the
  // object.
  out.width = {width, {}};
  out.height = {height, {}};
  out.locPinX = {paint.GetLocPinXCell().GetDouble(), {}};
  out.locPinY = {paint.GetLocPinYCell().GetDouble(), {}};
  out.pinX = {width / 2, {}};
  out.pinY = {height / 2, {}};
  return out;
}

void DocumentCollector::CollectGeometry(CKVShape& shape, std::vector<KV1xGeometry>& out) {
  for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
    CKVGeometry& section = *shape.GetGeometry(s);
    KV1xGeometry stored;
    stored.visible = ByteCell(shape, *section.GetVisibleCell());
    stored.filled = ByteCell(shape, *section.GetFilledCell());
    for (int32_t r = 0; r < section.RowCount(); ++r) {
      CKVSegment& row = *section.GetRow(r);
      KV1xGeometryRow storedRow;
      // Sets the pair of numbers that identifies a row in the file. A kind without a case leaves
      // through continue, which goes on to the next row of the section, so nothing is stored for
      // it.
      switch (row.GetKind()) {
        case kRowStart: storedRow.subKind = 0, storedRow.kind = kV1RowStart; break;
        case kRowLineTo: storedRow.subKind = kV1SubLineTo, storedRow.kind = kV1RowLine; break;
        case kRowArcTo: storedRow.subKind = kV1SubArcTo, storedRow.kind = kV1RowLine; break;
        case kRowEllipseTo: storedRow.subKind = kV1SubEllipseTo, storedRow.kind = kV1RowLine; break;
        case kRowSplineKnot: storedRow.subKind = 4, storedRow.kind = kV1RowSplineKnot; break;
        case kRowSplineStart: storedRow.subKind = 5, storedRow.kind = kV1RowSplineStart; break;
        default: continue;
      }
      storedRow.x = DoubleCell(shape, *row.GetXCell());
      storedRow.y = DoubleCell(shape, *row.GetYCell());
      // Which of the cells A to D exist depends on the kind of row. A missing one leaves the
      // stored cell as it was created.
      if (CKVDoubleProp* a = row.GetACell()) storedRow.a = DoubleCell(shape, *a);
      if (CKVDoubleProp* b = row.GetBCell()) storedRow.b = DoubleCell(shape, *b);
      if (CKVDoubleProp* c = row.GetCCell()) storedRow.c = DoubleCell(shape, *c);
      if (CKVDoubleProp* d = row.GetDCell()) storedRow.d = DoubleCell(shape, *d);
      // A knot also stores its control point reflected through the knot itself, worked out from
      // the cells read just above. With x = 3 and a = 1 the mirrored value is 2 * 3 - 1 = 5.
      if (storedRow.kind == kV1RowSplineKnot) {
        storedRow.mirror[0] = {2 * storedRow.x.value - storedRow.a.value, {kV1GeneratedScale, {}}};
        storedRow.mirror[1] = {2 * storedRow.y.value - storedRow.b.value, {kV1GeneratedScale, {}}};
      }
      stored.rows.push_back(std::move(storedRow));
    }
    out.push_back(std::move(stored));
  }
}

// Writes a connector as a shape with one open section of two rows, from its begin to its end. The
// caller must fill object.placed first, as the last lines change the formulas of two of its cells.
void DocumentCollector::CollectConnector(CKVConnector& connector, KV1xObject& object) {
  KV_DPOINT begin = connector.GetWorldBegin();
  KV_DPOINT end = connector.GetWorldEnd();
  // Geometry rows are in the object's own coordinates, while the connector gives its ends in world
  // coordinates. Both points are converted in place.
  connector.WorldToLocal(begin);
  connector.WorldToLocal(end);
  KV1xGeometry geometry;
  geometry.visible = {1, {}};
  geometry.filled = {0, {}};
  KV1xGeometryRow start;
  start.subKind = 0;
  start.kind = kV1RowStart;
  // Marked as scaled by the program, as the rows of a drawn line are, so that the line read
  // back keeps reaching its ends when they move.
  start.x = {begin.x, {kV1GeneratedScale, {}}};
  start.y = {begin.y, {kV1GeneratedScale, {}}};
  KV1xGeometryRow line;
  line.x = {end.x, {kV1GeneratedScale, {}}};
  line.y = {end.y, {kV1GeneratedScale, {}}};
  geometry.rows = {start, line};
  object.geometry.push_back(std::move(geometry));
  // A drawn line keeps its local pin in the middle of its length.
  object.placed.locPinX.formula = {kV1GeneratedScale, {}};
  object.placed.locPinY.formula = {kV1GeneratedScale, {}};
}

// Writes the route as one section of exactly six rows, whatever the length of the route. Longer
// routes are cut, shorter ones are padded at the begin, and an empty route is replaced by the
// straight line between the ends.
void DocumentCollector::CollectSmartConnector(CKVSmartConnector& connector, KV1xObject& object) {
  const KVRouteDataVector& route = connector.GetRouteState().route;
  // From the begin vertex (the last record) towards the end vertex, six points in all, local.
  std::vector<KV_DPOINT> points;
  for (auto it = route.rbegin(); it != route.rend() && points.size() < 6; ++it) {
    // Route points are held in the coordinates of the parent, not in world coordinates as the
    // connector's ends are, hence the different conversion.
    KV_DPOINT local = it->point;
    connector.ParentToLocal(local);
    points.push_back(local);
  }
  // The loop above has stopped after six points counted from the begin, so for a route of eight
  // the two nearest the end are dropped.
  if (route.size() > 6) m_losses.Add(u"Connector routes of more than six points are shortened.");
  if (points.empty()) {
    // No route yet: the straight line between the ends stands for it.
    KV_DPOINT begin = connector.GetWorldBegin();
    KV_DPOINT end = connector.GetWorldEnd();
    connector.WorldToLocal(begin);
    connector.WorldToLocal(end);
    points = {begin, end};
  }
  while (points.size() < 6) points.insert(points.begin(), points.front());
  KV1xGeometry geometry;
  geometry.visible = {1, {}};
  geometry.filled = {0, {}};
  // Padding has repeated the first point at the front, so a route A, B, C arrives here as A, A, A,
  // A, B, C. The first becomes the start row and the other five become lines; the extra ones have
  // no length, and the last row still reaches C.
  for (size_t i = 0; i < points.size(); ++i) {
    const KV_DPOINT& local = points[i];
    KV1xGeometryRow row;
    row.subKind = i == 0 ? 0 : kV1SubLineTo;
    row.kind = i == 0 ? kV1RowStart : kV1RowLine;
    row.x = {local.x, {kV1GeneratedScale, {}}};
    row.y = {local.y, {kV1GeneratedScale, {}}};
    geometry.rows.push_back(row);
  }
  object.geometry.push_back(std::move(geometry));
  object.lineFlag = 1;
  object.lineReserved = {0, 0, 0};
}

// A guide is no paint and cannot go through CollectPlaced itself. Its record starts as the
// template's, and then size, flips, pins, angle and id are overwritten. Anything not set here,
// such as layer and attributes, is the template's.
KV1xObject DocumentCollector::CollectGuide(CKVGuide& guide) {
  KV1xObject object;
  object.kind = kV1Guide;
  object.placed = CollectPlaced(*m_template);
  KV1xPlacedRecord& placed = object.placed;
  placed.width = {1.0, {}};
  placed.height = {1.0, {}};
  placed.flipX = {0, {}};
  placed.flipY = {0, {}};
  placed.locPinX = {0.0, {}};
  placed.locPinY = {0.0, {}};
  placed.pinX = DoubleCell(guide, guide.GetPinXCell());
  placed.pinY = DoubleCell(guide, guide.GetPinYCell());
  placed.angle = DoubleCell(guide, guide.GetAngleCell());
  placed.id = guide.GetId();
  // Compared exactly: only an angle equal to kVerticalGuideAngle gives 0, and each other angle
  // gives 1.
  object.guideOrientation = guide.GetAngleCell().GetDouble() == kVerticalGuideAngle ? 0 : 1;
  return object;
}

// The shape takes its size, pins, angle and layer from the paint, so the text, whose cells are
// relative to the paint, lands where it was. Locks, links, actions and attributes come from the
// template instead, so they are not doubled.
KV1xObject DocumentCollector::ExtraTextShape(CKVPaint& paint) {
  KV1xObject object;
  object.kind = kV1Shape;
  object.placed = CollectPlaced(*m_template);
  KV1xPlacedRecord& placed = object.placed;
  const KV1xPlacedRecord own = CollectPlaced(paint);
  placed.width = own.width;
  placed.height = own.height;
  placed.pinX = own.pinX;
  placed.pinY = own.pinY;
  placed.angle = own.angle;
  placed.locPinX = own.locPinX;
  placed.locPinY = own.locPinY;
  placed.layer = own.layer;
  // The paint's own record already carries its id; repeating it here would give two objects the
  // same one.
  placed.id = 0;
  placed.attributes.fillPattern = 0;
  placed.attributes.linePattern = 0;
  object.showText = {1, {}};
  object.text = CollectText(paint);
  m_losses.Add(u"Text of groups and pictures becomes a separate text shape.");
  return object;
}

// Changes no record; it only notes what an object has that no field can take. An event cell counts
// only if it holds a formula, and a missing cell is passed over.
void DocumentCollector::NoteOwnLosses(CKVPaint& paint) {
  if (paint.GetCustomPropCount() > 0) m_losses.Add(u"Custom properties are not kept.");
  for (KVPropertyId id : {kPropEventMove, kPropEventResize, kPropEventDblClick}) {
    CKVProperty* cell = paint.GetPropertyCellById(id, 0, 0);
    if (cell != nullptr && cell->HasFormula()) m_losses.Add(u"Event formulas are not kept.");
  }
}

// Appends the record of one paint, and after it a text shape if one is needed. Returns false, with
// nothing appended, only for kinds the older form cannot hold. The order of the tests matters,
// since a paint that answers to more than one of them is written by the first: smart connectors
// have to be tried before connectors, and connectors before shapes.
bool DocumentCollector::CollectObject(CKVPaint& paint, std::vector<KV1xObject>& out) {
  KV1xObject object;
  if (CKVGroup* group = paint.AsGroup()) {
    object.kind = kV1Group;
    // Goes back through CollectObjects, so groups nest to any depth and each level's extra text
    // shapes stay among the children of their group.
    CollectObjects(*group, object.children);
    object.placed = CollectPlaced(paint);
  } else if (CKVSmartConnector* smart = paint.AsSmartConnector()) {
    object.kind = kV1LineShape;
    object.placed = CollectPlaced(paint);
    // CollectPlaced has just copied the control rows, and they are taken out again here, so this
    // must come after it.
    object.placed.controls.clear();
    CollectSmartConnector(*smart, object);
    object.showText = ByteCell(paint, paint.GetShowTextCell());
    object.text = CollectText(paint);
  } else if (CKVConnector* connector = paint.AsConnector()) {
    object.kind = kV1Shape;
    object.placed = CollectPlaced(paint);
    CollectConnector(*connector, object);
    object.showText = ByteCell(paint, paint.GetShowTextCell());
    object.text = CollectText(paint);
  } else if (CKVShape* shape = paint.AsShape()) {
    object.kind = kV1Shape;
    object.placed = CollectPlaced(paint);
    CollectGeometry(*shape, object.geometry);
    object.showText = ByteCell(paint, paint.GetShowTextCell());
    object.text = CollectText(paint);
  } else if (CKVRasterPicture* raster = paint.AsRasterPicture()) {
    object.kind = kV1RasterPicture;
    object.placed = CollectPlaced(paint);
    CKVResInterface* link = raster->GetLink();
    CKVResourceData* data = link != nullptr ? link->GetData() : nullptr;
    // The kind is checked before the cast, which has no check of its own. The full image is
    // preferred, and the image already at hand is used if the full one cannot be had.
    if (data != nullptr && data->GetKind() == CKVResourceID::kKindRaster) {
      auto& rasterData = static_cast<CKVResDataRaster&>(*data);
      const KVImageRecord* image = rasterData.EnsureFullImage();
      if (image == nullptr) image = rasterData.GetImage();
      if (image != nullptr) object.data = EncodeDibImage(*image);
    }
    // The picture is written even without data, so its place and size are kept.
    if (object.data.empty()) m_losses.Add(u"Raster pictures whose image cannot be read are written empty.");
  } else if (CKVMFPicture* metafile = paint.AsMFPicture()) {
    object.kind = kV1MetafilePicture;
    object.placed = CollectPlaced(paint);
    CKVResInterface* link = metafile->GetLink();
    CKVResourceData* data = link != nullptr ? link->GetData() : nullptr;
    if (data != nullptr && data->GetKind() == CKVResourceID::kKindMetafile) {
      auto& metafileData = static_cast<CKVResDataMF&>(*data);
      // Windows metafiles are held converted: the data is always an enhanced metafile.
      object.data = metafileData.GetBytes();
    }
  } else {
    m_losses.Add(u"Embedded objects and pictures other than raster pictures and metafiles are left out.");
    return false;
  }
  NoteOwnLosses(paint);
  out.push_back(std::move(object));
  // Connectors are written as shapes and keep their text there: a text shape as well would
  // show it twice.
  const bool keepsText = paint.AsShape() != nullptr || paint.AsConnector() != nullptr;
  CKVText* text = paint.FindTextBlock();
  // A group with the text "A" in a document thus gives two records, the group and then the text
  // shape. The test on m_library holds for the whole run, so it also covers pictures and groups
  // nested inside a master's group.
  if (!keepsText && text != nullptr && !text->GetText().empty()) {
    // A master holds one object record: there is no room for a second one.
    if (m_library != nullptr) m_losses.Add(u"Text of groups and pictures in masters is not kept.");
    else out.push_back(ExtraTextShape(paint));
  }
  return true;
}

// Paints come first, in their order in the container, and guides after them. The result of
// CollectObject can be ignored here because it has already noted the loss when it returns false.
void DocumentCollector::CollectObjects(CKVMasterGroup& container, std::vector<KV1xObject>& out) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) CollectObject(*container.GetPaintAt(i), out);
  for (int32_t i = 0; i < container.GetServiceObjCount(); ++i) {
    CKVServiceObj* service = container.GetServiceObjAt(i);
    if (service != nullptr && service->IsKindOf(kKindGuide))
      out.push_back(CollectGuide(static_cast<CKVGuide&>(*service)));
  }
}

void DocumentCollector::CollectPaper() {
  CKVDocProps& props = m_document->GetDocProps();
  // The model's single paper index is split into a family and a number within it: index 2 becomes
  // family 1, number 2, and index 6 becomes family 2, number 2. Any index outside 0 to 9 gives 0
  // and 0. A custom size is tested first and wins over whatever index is stored.
  const int32_t index = props.GetPaperIndex();
  if (props.GetPageSizeKind() == CKVDocProps::kCustom) {
    m_records.paperFamily = 3;
    m_records.paperNumber = 0;
  } else if (index >= 0 && index <= 3) {
    m_records.paperFamily = 1;
    m_records.paperNumber = index;
  } else if (index >= 4 && index <= 9) {
    m_records.paperFamily = 2;
    m_records.paperNumber = index - 4;
  } else {
    m_records.paperFamily = 0;
    m_records.paperNumber = 0;
  }
  if (props.GetPageSizeKind() != CKVDocProps::kStandardPaper && props.GetPageSizeKind() != CKVDocProps::kCustom)
    m_losses.Add(u"Page sizes taken from the printer or from the drawing are kept as their current size.");
  // Any orientation but portrait (1) is landscape, which this form writes as 2.
  m_records.paperForm = props.GetStoredPaperOrientation() != 1 ? 2 : 1;
  m_records.pageWidth = m_document->GetPageWidth();
  m_records.pageHeight = m_document->GetPageHeight();
}

// The file has a fixed set of layer slots, and slot i belongs to the layer with id i + 1. Slots
// without a layer are still written, with default settings and a made-up name such as "Layer 4".
void DocumentCollector::CollectLayers() {
  for (int32_t i = 0; i < kV1LayerCount; ++i) {
    const int32_t id = i + 1;
    KV1xLayer& stored = m_records.layers[static_cast<size_t>(i)];
    if (CKVLayer* layer = m_document->FindLayerById(id)) {
      stored.visible = layer->IsVisible();
      stored.locked = layer->IsLocked();
      stored.name = layer->GetName();
      stored.colored = layer->IsColored();
      // The mask keeps the 24 bits of red, green and blue and clears the top byte.
      stored.colorref = layer->GetColor().ToRGB(&m_document->GetColorTable()) & 0xFFFFFF;
      if (!layer->IsPrintable()) m_losses.Add(u"Layers that are not printed are printed.");
    } else {
      stored = KV1xLayer();
      stored.name = u"Layer " + NumberText(id);
    }
  }
  for (const auto& layer : m_document->Layers())
    if (layer->GetId() > kV1LayerCount) m_losses.Add(u"Only the layers with the numbers 1 to 9 are kept.");
  // Ids start at 1 and slots at 0, so active layer 3 is stored as 2. An active layer outside 1 to
  // 9 becomes the last slot, 8.
  const int32_t active = m_document->GetActiveLayerId() - 1;
  m_records.currentLayer = active >= 0 && active < kV1LayerCount ? active : kV1LayerCount - 1;
}

// Follows the rules of CollectAttributes for the document's default attributes, including the
// swapped fill colours and the same loss texts, so that a loss met in both places is listed once.
// A change to one of the two methods usually belongs in the other as well.
void DocumentCollector::CollectDefaults() {
  CKVDocumentDefaults& defaults = m_document->GetDefaults();
  KV1xAttributes& a = m_records.defaults;
  const CKVPropBrush& fill = defaults.GetFill();
  a.fillPattern = FillPattern(fill.GetPattern());
  const uint8_t first = PaletteIndex(fill.GetPatColor());
  const uint8_t second = PaletteIndex(fill.GetFillColor());
  a.fillColors = a.fillPattern > 1 ? std::array<uint8_t, 2>{second, first} : std::array<uint8_t, 2>{first, second};
  a.fillDescriptor = KV1xFormula{};
  const CKVPropShadow& shadow = defaults.GetShadow();
  a.shadowColors = {PaletteIndex(shadow.GetPatColor()), PaletteIndex(shadow.GetFillColor())};
  a.shadowPattern = FillPattern(shadow.GetPattern());
  const CKVPropPen& pen = defaults.GetLine();
  a.linePattern = Clamped(pen.GetPattern(), kMaxLinePattern, 1, u"Line patterns above 15 become solid.");
  a.lineWeight = pen.GetWeight();
  a.lineColor = PaletteIndex(pen.GetColor());
  a.beginArrow = Clamped(defaults.GetBeginArrow(), kMaxArrow, 1, u"Line ends above 60 become the first line end.");
  a.endArrow = Clamped(defaults.GetEndArrow(), kMaxArrow, 1, u"Line ends above 60 become the first line end.");
  a.lineEndsSize = Clamped(defaults.GetLineEndSize(), kMaxLineEndsSize, kMaxLineEndsSize,
                           u"Line-end sizes above 4 become size 4.");
  KVDocumentTextDefaults& text = m_document->GetTextDefaults();
  // Null owner: the defaults belong to no text, so only values are stored. Their font goes through
  // the same numbering as the fonts of the objects and may add an entry to the font table.
  m_records.charFormat = CollectCharFormat(nullptr, text.character);
  m_records.paragraph = CollectParagraph(nullptr, text.paragraph);
  m_records.textBlock = CollectTextBlock(nullptr, text.textBlock);
}

void DocumentCollector::CollectDocumentFields() {
  KV1xDocument& r = m_records;
  CKVDocProps& props = m_document->GetDocProps();
  r.unit = props.GetUnit();
  const CKVDocProps::PrintLayout& layout = props.GetPrintLayout();
  KV1xPageSetup setup;
  setup.a = layout.layoutFlag;
  setup.b = layout.placementMethod;
  setup.c = layout.usePlacing;
  setup.d = layout.justification;
  setup.e = layout.layoutInteger;
  setup.f = layout.zoom;
  r.pageSetup = EncodeV1PageSetup(setup);
  // The position in this list is the slot in the file, and the slots do not follow the order of
  // the bits: 0x10 is in slot 3 and 0x8 in slot 4. Options of 0x18 therefore set slots 3 and 4.
  // The list must have at least as many entries as r.snapGlue.
  static constexpr int32_t kSnapGlueFlags[9] = {0x1, 0x2, 0x4, 0x10, 0x8, 0x20, 0x40, 0x80, 0x100000};
  for (size_t i = 0; i < r.snapGlue.size(); ++i) r.snapGlue[i] = (m_document->GetOptionFlags() & kSnapGlueFlags[i]) != 0;
  // Anything but 2 is written as 1 here, while CollectPaper writes anything but 1 as 2, so an
  // unknown value falls to different sides in the two fields.
  r.orientation = props.GetOrientation() == 2 ? 2 : 1;
  const KV_DPOINT shadow = m_document->GetShadowOffset();
  r.shadowOffsetX = shadow.x;
  r.shadowOffsetY = shadow.y;
  r.scaleDrawing = props.GetScaleDrawingText();
  r.scalePage = props.GetScalePageText();
  r.scale = m_document->GetDrawingScale();
  r.snapSensitivity = m_document->GetSnapSensitivity();
  r.author = m_document->GetAuthorCell().GetText();
  r.scaleRatio = props.GetScaleIndex();
  r.company = m_document->GetCompanyCell().GetText();
  r.description = m_document->GetDescriptionCell().GetText();
  r.subject = m_document->GetSubjectCell().GetText();
  r.title = m_document->GetTitleCell().GetText();
  CollectPaper();
  CollectLayers();
  const KVColorTable& table = m_tables.GetColorTable();
  // Written in table order, because the palette positions stored in the objects refer to it. The
  // table must have at least as many entries as the record.
  for (size_t i = 0; i < r.colors.size(); ++i) r.colors[i] = table[i].color.ToRGB(&table) & 0xFFFFFF;
  CollectDefaults();
  r.undoLimit = m_document->GetHistory().GetUndoLimit();
  // The default style is made again from the defaults when the file is read.
  const CKVStyleList& styles = m_document->GetStyles();
  for (int32_t i = 0; i < styles.GetCount(); ++i)
    if (styles.GetAt(i)->GetName() != kDefaultStyleName) m_losses.Add(u"Named styles are not kept.");
}

// Starts from empty records, so anything the caller had in them is lost. Pages are collected
// before the document fields, which means fonts used by objects are numbered before the font of
// the text defaults.
void DocumentCollector::Collect() {
  m_records = KV1xDocument();
  m_template = CKVShape::CreateShape(nullptr, 0, {0.0, 0.0});
  m_template->GetTextBlock();
  for (int32_t p = 0; p < m_document->GetPageCount(); ++p) {
    CKVPage& page = *m_document->GetPageAt(p);
    KV1xPage stored;
    // The position, not the page's id; page links are stored with the same number.
    stored.number = p;
    stored.name = page.GetName();
    stored.reserved = 0;
    CollectObjects(page, stored.objects);
    // Each page ends with one more placed record, which belongs to no object and is taken from the
    // template.
    stored.trailer = CollectPlaced(*m_template);
    if (page.IsBackground() || page.GetBackgroundId() != 0) m_losses.Add(u"Background pages become ordinary pages.");
    m_records.pages.push_back(std::move(stored));
  }
  CollectDocumentFields();
  // No object may be collected after this, as the helpers would find no template.
  m_template.reset();
}

// Adds one record to the library for each master that can be written. It does not clear the
// library first; CollectLibrary does that.
void DocumentCollector::CollectMasters(KV1xLibrary& library) {
  m_template = CKVShape::CreateShape(nullptr, 0, {0.0, 0.0});
  m_template->GetTextBlock();
  library.info = {m_tables.GetTitleCell().GetText(), m_tables.GetAuthorCell().GetText(),
                  m_tables.GetCompanyCell().GetText(), m_tables.GetDescriptionCell().GetText(),
                  m_tables.GetSubjectCell().GetText()};
  for (int32_t i = 0; i < m_library->GetMasterCount(); ++i) {
    CKVMasterObject& master = *m_library->GetMaster(i);
    KV1xMaster stored;
    stored.name = master.GetName();
    stored.description = master.GetDescription();
    std::vector<KV1xObject> content;
    // The tests run from left to right, so CollectObject is not called for a master without
    // content. On failure the master is added to neither list, which keeps m_writtenMasters in
    // step with library.masters.
    if (master.GetContent() == nullptr || !CollectObject(*master.GetContent(), content) || content.empty()) {
      m_losses.Add(u"Masters whose content the older version does not know are left out.");
      continue;
    }
    // A master holds a single object, so only the first record is taken.
    stored.content = std::move(content.front());
    library.masters.push_back(std::move(stored));
    m_writtenMasters.push_back(&master);
  }
  m_template.reset();
}

}  // namespace

// Replaces the contents of records, but adds to losses without clearing it.
void CollectDocument(CKVDocument& document, KV1xDocument& records, std::vector<std::u16string>& losses) {
  DocumentCollector(document, records, losses).Collect();
}

namespace {

// Each written master's icon scaled to 29 x 29 and placed side by side, as a "DIB" image.
std::vector<uint8_t> MakeIconStrip(const std::vector<CKVMasterObject*>& masters, LossList& losses) {
  constexpr int32_t kSide = 29;
  KVImageRecord strip;
  // Four bytes per pixel. Three masters give a strip 87 pixels wide with rows of 348 bytes, 10092
  // bytes in all. Every byte starts as 0xFF, and that is what the place of a skipped icon keeps.
  strip.width = kSide * static_cast<int32_t>(masters.size());
  strip.height = kSide;
  strip.rowSize = strip.width * 4;
  strip.rows.assign(static_cast<size_t>(strip.rowSize) * kSide, 0xFF);
  for (size_t i = 0; i < masters.size(); ++i) {
    const KVImageBlock* block = masters[i]->GetIcon();
    // A skipped icon leaves its place blank instead of closing the gap, because the position in
    // the strip is what ties an icon to its master.
    if (block == nullptr || block->bitsPerPixel != 32 || block->bytesPerRow <= 0) continue;
    auto icon = std::make_unique<KVImageRecord>();
    icon->height = block->rowCount;
    icon->rowSize = block->bytesPerRow;
    icon->width = block->bytesPerRow / 4;
    icon->rows = block->pixels;
    // The resize and the copy below read height times rowSize bytes, so a block with fewer pixels
    // than it claims is left out here.
    if (icon->rows.size() < static_cast<size_t>(icon->height) * icon->rowSize) continue;
    // Icons already 29 x 29 are copied as they are. The others are scaled in place, and after
    // success both sides are 29, which the copy relies on.
    if ((icon->width != kSide || icon->height != kSide) && !ResizeImageRecord(icon, kSide, kSide)) {
      losses.Add(u"Master icons that cannot be scaled are left blank.");
      continue;
    }
    // Each row of the icon is 29 * 4 = 116 bytes, placed i * 116 bytes into the strip's row. With
    // three masters, row 1 of the icon with i = 2 starts at 348 + 232 = 580.
    for (int32_t y = 0; y < kSide; ++y)
      std::memcpy(strip.rows.data() + static_cast<size_t>(y) * strip.rowSize + i * kSide * 4,
                  icon->rows.data() + static_cast<size_t>(y) * icon->rowSize, kSide * 4);
  }
  return EncodeDibImage(strip);
}

}  // namespace

// The collector writes fonts into a document record, so a temporary one receives them and its font
// table is moved over once CollectMasters has finished. The icon strip is made last, from the
// masters actually written, and is left out when there are none.
void CollectLibrary(CKVLibrary& library, KV1xLibrary& records, std::vector<std::u16string>& losses) {
  records = KV1xLibrary();
  KV1xDocument fonts;
  DocumentCollector collector(library, fonts, losses);
  collector.CollectMasters(records);
  records.fonts = std::move(fonts.fonts);
  // A second list over the same vector; lines the collector has added are seen by it, so none is
  // repeated.
  LossList lossList(losses);
  if (!records.masters.empty()) records.icons = MakeIconStrip(collector.GetWrittenMasters(), lossList);
}

}  // namespace kvversion1
