// The start and end handlers of the Visio elements that do anything: each hands the reader the
// attributes it needs before the element's content arrives, or has a section read at its end,
// and decides which sections and rows are dropped.
#include <string>

#include "formats/visio/visio_element_tree.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "formats/xml/sax/xml_value_parsers.h"

namespace {

// Gives null both for a null cell and for an attribute that is not there, so the handlers can
// chain it onto a cell lookup without a test in between.
const std::u16string* AttributeOf(const CNewParamCell* cell, std::u16string_view name) {
  return cell != nullptr ? cell->GetAttribute(name) : nullptr;
}

// Without a cell or a Del attribute the fallback false applies, and the element counts as present.
bool IsDeleted(const CNewParamCell* cell) {
  return ParseBool(AttributeOf(cell, u"Del"), false);
}

}  // namespace

// The cast gives null when there is no serializer or when it is of another class. The handlers
// below therefore test the result before they use it.
CVisioXmlSerializer* CVisioTags::Reader() const {
  return dynamic_cast<CVisioXmlSerializer*>(GetSerializer());
}

// Null without an archive, so one null test in a handler covers both a missing archive and a
// missing cell.
CNewParamCell* CVisioTags::CellOf(std::u16string_view name) const {
  return GetArchive() != nullptr ? GetArchive()->GetCell(name) : nullptr;
}

void CVisioTags::SkipElement(std::u16string_view name) {
  if (GetArchive() != nullptr) GetArchive()->SkipElement(name);
}

// Serves as the start handler of many sections and rows. The skip is requested from the archive
// and not signalled by the result, which is true either way.
bool CVisioTags::SkipIfDeleted(std::u16string_view name) {
  if (IsDeleted(CellOf(name))) SkipElement(name);
  return true;
}

bool CVisioTags::OnShapeStart(std::u16string_view name) {
  // A refused shape is skipped: the record on top is then the enclosing group's.
  if (!CCommonTags::OnShapeStart(name)) return true;
  CVisioXmlSerializer* reader = Reader();
  if (reader == nullptr || reader->GetCurrentObject() == nullptr) return true;
  // The record carries the shape's names and style numbers to ApplyShapeStyles below, so it has to
  // be filled before that call.
  VisioShapeContext* record = reader->GetShapeRecord();
  const CNewParamCell* cell = CellOf(name);
  if (record != nullptr && cell != nullptr) {
    // Name wins over NameU: with both present only the name field is written, and nameU is filled
    // only when Name is missing.
    if (const std::u16string* shapeName = AttributeOf(cell, u"Name")) {
      record->name = *shapeName;
    } else if (const std::u16string* universal = AttributeOf(cell, u"NameU")) {
      record->nameU = *universal;
    }
    // -1 stands for a style reference that is missing, which keeps it apart from style 0.
    record->lineStyle = ParseInt(AttributeOf(cell, u"LineStyle"), -1);
    record->fillStyle = ParseInt(AttributeOf(cell, u"FillStyle"), -1);
    record->textStyle = ParseInt(AttributeOf(cell, u"TextStyle"), -1);
  }
  // Runs even when there was no record or cell to fill, but never before the three style numbers
  // are stored.
  reader->ApplyShapeStyles();
  return true;
}

bool CVisioTags::OnStyleSheetStart(std::u16string_view name) {
  const CNewParamCell* cell = CellOf(name);
  if (cell == nullptr) return true;
  CVisioXmlSerializer* reader = Reader();
  int32_t id = 0;
  // Shapes and other sheets refer to a style sheet by number, so one without a readable ID is
  // skipped with all its content.
  if (reader == nullptr || !TryParseInt(AttributeOf(cell, u"ID"), id)) {
    SkipElement(name);
    return true;
  }
  // Both names are handed over as pointers and may be null. The three numbers are the sheet's own
  // references to other style sheets, with -1 for none.
  reader->BeginStyleSheet(id, AttributeOf(cell, u"NameU"), AttributeOf(cell, u"Name"),
                          ParseInt(AttributeOf(cell, u"LineStyle"), -1),
                          ParseInt(AttributeOf(cell, u"FillStyle"), -1),
                          ParseInt(AttributeOf(cell, u"TextStyle"), -1));
  return true;
}

bool CVisioTags::OnStyleSheetEnd(std::u16string_view) {
  // Goes through the serializer's general interface and not through Reader(), so it needs no Visio
  // reader, just a serializer that is not null.
  if (GetSerializer() != nullptr) GetSerializer()->EndStyleSheet();
  return true;
}

bool CVisioTags::OnStyleSheetsEnd(std::u16string_view) {
  if (GetSerializer() != nullptr) GetSerializer()->EndStyleSheets();
  return true;
}

bool CVisioTags::OnColorEntryStart(std::u16string_view name) {
  const CNewParamCell* cell = CellOf(name);
  if (cell == nullptr) return true;
  const std::u16string* index = AttributeOf(cell, u"IX");
  const std::u16string* rgb = AttributeOf(cell, u"RGB");
  // An entry needs both its index and its colour; with one of them missing there is nothing to
  // store and the element is skipped.
  if (index == nullptr || rgb == nullptr) {
    SkipElement(name);
    return true;
  }
  // One comparison rejects everything outside 0 to 255. The fallback 256 is just past the range,
  // and the cast turns a negative index into a huge one: -1 becomes 4294967295.
  const auto entry = static_cast<uint32_t>(ParseInt(index, 256));
  if (entry >= 256 || GetSerializer() == nullptr) return true;
  GetSerializer()->SetColorEntry(static_cast<int32_t>(entry), *rgb);
  return true;
}

bool CVisioTags::OnFontEntryStart(std::u16string_view name) {
  const CNewParamCell* cell = CellOf(name);
  if (cell == nullptr) return true;
  const std::u16string* id = AttributeOf(cell, u"ID");
  const std::u16string* face = AttributeOf(cell, u"Name");
  if (id == nullptr || face == nullptr) {
    SkipElement(name);
    return true;
  }
  int32_t number = 0;
  auto* reader = dynamic_cast<CKVXmlSerializer*>(GetSerializer());
  // A font is added only under a number that parses; otherwise the face name is dropped, as text
  // could not refer to it.
  if (reader != nullptr && TryParseInt(id, number)) reader->AddFont(number, *face);
  return true;
}

bool CVisioTags::OnSolutionXmlStart(std::u16string_view name) {
  // The element's content is dropped wherever it stands, which matters because the element tree
  // also allows it inside single cells.
  SkipElement(name);
  return true;
}

// The sections a reader operation takes as a whole at their end.
#define KV_VISIO_SECTION_END(Element, Call)                         \
  bool CVisioTags::On##Element##End(std::u16string_view name) {     \
    CVisioXmlSerializer* reader = Reader();                         \
    CNewXmlArch* archive = GetArchive();                            \
    if (reader != nullptr && archive != nullptr) reader->Call;      \
    return true;                                                    \
  }

// These run at the end tag because the section's child cells have only arrived by then. The call
// is pasted into the generated body, so it must use the names archive and name exactly as the
// macro declares them. Passing name lets one handler serve several elements: OnTextRunEnd is bound
// to Text, cp, fld and pp.
KV_VISIO_SECTION_END(XForm1D, ReadXForm1D(*archive, name))
KV_VISIO_SECTION_END(Misc, ReadMisc(*archive, name))
KV_VISIO_SECTION_END(Protection, ReadProtection(*archive, name))
KV_VISIO_SECTION_END(TextXForm, ReadTextXForm(*archive, name))
KV_VISIO_SECTION_END(PageLayout, ReadPageLayout(*archive, name))
KV_VISIO_SECTION_END(RulerGrid, ReadRulerGrid(*archive, name))
KV_VISIO_SECTION_END(Group, ReadGroupProps(*archive, name))
KV_VISIO_SECTION_END(Hyperlink, ReadHyperlink(*archive, name))
KV_VISIO_SECTION_END(StyleProp, ReadStyleProp(*archive, name))
KV_VISIO_SECTION_END(Line, ReadLine(*archive, name))
KV_VISIO_SECTION_END(Fill, ReadFill(*archive, name))
KV_VISIO_SECTION_END(Field, ReadField(*archive, name))
KV_VISIO_SECTION_END(ForeignData, ReadForeignData(*archive, name))
KV_VISIO_SECTION_END(LayerMem, ReadLayerMember(*archive, name))
KV_VISIO_SECTION_END(Connect, ReadConnect(*archive, name))
KV_VISIO_SECTION_END(TextRun, ReadTextRun(*archive, name))

#undef KV_VISIO_SECTION_END

// The rows a getter selects by an index attribute before the reader takes them.
#define KV_VISIO_ROW_END(Element, Attribute, Fallback, Getter, Call)                  \
  bool CVisioTags::On##Element##End(std::u16string_view name) {                       \
    CVisioXmlSerializer* reader = Reader();                                           \
    CNewXmlArch* archive = GetArchive();                                              \
    if (reader == nullptr || archive == nullptr) return true;                         \
    if (auto* row = reader->Getter(ParseInt(AttributeOf(CellOf(name), Attribute), Fallback))) { \
      reader->Call(*archive, row, name);                                              \
    }                                                                                 \
    return true;                                                                      \
  }

KV_VISIO_ROW_END(Tab, u"IX", 0, GetTab, ReadTab)
KV_VISIO_ROW_END(Prop, u"ID", -1, GetCustomProp, ReadCustomProp)
KV_VISIO_ROW_END(Control, u"IX", -1, GetControlRow, ReadControlRow)
KV_VISIO_ROW_END(Char, u"IX", 0, GetCharRow, ReadCharRow)
KV_VISIO_ROW_END(Para, u"IX", 0, GetParaRow, ReadParaRow)

#undef KV_VISIO_ROW_END

bool CVisioTags::OnPagePropsEnd(std::u16string_view) {
  CVisioXmlSerializer* reader = Reader();
  if (reader != nullptr && GetArchive() != nullptr) reader->ReadPageProps(*GetArchive());
  return true;
}

bool CVisioTags::OnTextBlockEnd(std::u16string_view name) {
  CVisioXmlSerializer* reader = Reader();
  if (reader == nullptr || GetArchive() == nullptr) return true;
  // The format is asked for only here, once the block's cells have arrived; if the reader has none
  // to fill, the block is dropped.
  if (CKVTextBlockFormat* format = reader->GetTextBlock()) {
    reader->ReadTextBlock(*GetArchive(), format, name);
  }
  return true;
}

bool CVisioTags::OnConnectionEnd(std::u16string_view name) {
  const CNewParamCell* cell = CellOf(name);
  CVisioXmlSerializer* reader = Reader();
  if (cell == nullptr || reader == nullptr || GetArchive() == nullptr) return true;
  // Also bound to ConnectionABCD. An ID of 0 or more selects the row; otherwise the position in IX
  // does. A row with ID 7 and IX 2 is looked up as 7, and IX is not read at all.
  const int32_t id = ParseInt(AttributeOf(cell, u"ID"), -1);
  CKVConnectionRow* row = id >= 0 ? reader->GetConnectionRowById(id)
                                  : reader->GetConnectionRow(ParseInt(AttributeOf(cell, u"IX"), -1));
  if (row != nullptr) reader->ReadConnectionRow(*GetArchive(), row, name);
  return true;
}

bool CVisioTags::OnCharStart(std::u16string_view name) {
  const CNewParamCell* cell = CellOf(name);
  CVisioXmlSerializer* reader = Reader();
  // Only a deleted row is dealt with here. Any other passes through and is read by the end handler
  // once its cells are there.
  if (!IsDeleted(cell) || reader == nullptr) return true;
  // The fallback 0 must match the one the end handler of Char uses, so that a row without IX means
  // the same row in both.
  const int32_t index = ParseInt(AttributeOf(cell, u"IX"), 0);
  if (reader->GetCharRow(index) == nullptr) return true;
  // The deletion is recorded before the content is skipped. A row the getter refuses is neither
  // marked nor skipped.
  reader->MarkCharRowDeleted(index);
  SkipElement(name);
  return true;
}

bool CVisioTags::OnParaStart(std::u16string_view name) {
  const CNewParamCell* cell = CellOf(name);
  CVisioXmlSerializer* reader = Reader();
  if (!IsDeleted(cell) || reader == nullptr) return true;
  // As with characters, a missing IX means row 0 here and in the end handler of Para, and the mark
  // is set before the skip.
  const int32_t index = ParseInt(AttributeOf(cell, u"IX"), 0);
  if (reader->GetParaRow(index) == nullptr) return true;
  reader->MarkParaRowDeleted(index);
  SkipElement(name);
  return true;
}

bool CVisioTags::OnLayerStart(std::u16string_view name) {
  const CNewParamCell* cell = CellOf(name);
  if (cell == nullptr) return true;
  auto* reader = dynamic_cast<CKVXmlSerializer*>(GetSerializer());
  // Layers need an owner to hold them. Without one, or with Del set, the content is skipped before
  // any of its cells are read.
  if (IsDeleted(cell) || reader == nullptr || reader->GetLayerOwner() == nullptr) {
    SkipElement(name);
  }
  return true;
}

bool CVisioTags::OnLayerEnd(std::u16string_view name) {
  const CNewParamCell* cell = CellOf(name);
  CVisioXmlSerializer* reader = Reader();
  if (cell == nullptr || reader == nullptr || GetArchive() == nullptr) return true;
  const int32_t index = ParseInt(AttributeOf(cell, u"IX"), -1);
  // The owner is tested again, since this handler cannot rely on the start handler having found
  // one. A missing or unreadable IX gives -1 and stops here, before the layer lookup.
  if (index < 0 || reader->GetLayerOwner() == nullptr) return true;
  if (CKVLayer* layer = reader->GetPageLayer(*GetArchive(), index)) reader->ReadLayer(*GetArchive(), layer, name);
  return true;
}

bool CVisioTags::OnTextStart(std::u16string_view) {
  // Has to come at the start tag, because the cp, pp and fld elements inside the text each hand a
  // run to the reader at their end.
  if (CVisioXmlSerializer* reader = Reader()) reader->BeginText();
  return true;
}
