// Style sheets as named styles of the document, and the inheritance of their cells.
#include <span>

#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "formats/xml/sax/xml_value_parsers.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/text/text_block.h"

namespace {

// The shape cells a style gives, by the style link that gives them.
constexpr KVPropertyId kVisioLineStyledIds[] = {kPropLinePattern, kPropLineWeight,
                                                kPropLineColor,   kPropLineBegin,
                                                kPropLineEnd,     kPropLineEndsSize};
// The shadow's cells hang on the fill link, as there is no link of their own.
constexpr KVPropertyId kVisioFillStyledIds[] = {kPropFillPattern,    kPropFillPatColor,
                                                kPropFillColor,      kPropShadowPattern,
                                                kPropShadowPatColor, kPropShadowColor};
// This table and the two after it all follow the one text link; they are split by the part of the
// text that holds the cells.
constexpr KVPropertyId kVisioParaStyledIds[] = {
    kPropParaFirstInd,      kPropParaLeftInd,      kPropParaRightInd,   kPropParaHAlign,
    kPropParaBeforeSpacing, kPropParaAfterSpacing, kPropParaLineSpacing};
constexpr KVPropertyId kVisioCharStyledIds[] = {kPropCharFont,   kPropCharSize, kPropCharColor,
                                                kPropCharStyle,  kPropCharPos,  kPropCharLanguage,
                                                kPropCharSpacing};
constexpr KVPropertyId kVisioTextBlockStyledIds[] = {
    kPropVerticalAlign, kPropTopMargin, kPropBottomMargin, kPropLeftMargin,
    kPropRightMargin,   kPropTextBkgnd, kPropDefTabStop};

// A Visio cell whose formula is "Inh" leaves its value to the style.
bool InheritsFromStyle(const CNewParamCell* kept) {
  // A cell the file leaves out inherits, like one marked "Inh"; a cell without a formula, or with
  // another one, has a value of its own.
  if (kept == nullptr) return true;
  const std::u16string* formula = kept->GetAttribute(u"F");
  return formula != nullptr && *formula == u"Inh";
}

}  // namespace

void CVisioXmlSerializer::BeginStyleSheet(int32_t id, const std::u16string* nameU,
                                          const std::u16string* name, int32_t lineStyle,
                                          int32_t fillStyle, int32_t textStyle) {
  m_currentStyleRecord = m_styleSheets.Begin(
      id, nameU, name, lineStyle, fillStyle, textStyle,
      [this](const std::u16string& modelName) { return FindOrCreateStyle(modelName); });
  // While m_style is set, cell readers store into the style and not into a shape. A sheet that got
  // no record leaves it unchanged.
  if (m_currentStyleRecord != nullptr) m_style = m_currentStyleRecord->style;
}

bool CVisioXmlSerializer::ReadStyleProp(CNewXmlArch& archive, std::u16string_view) {
  if (m_currentStyleRecord == nullptr) return true;
  // Each file cell is paired with the flag it sets, so another switch needs only another line
  // here.
  const struct {
    const char16_t* cell;
    int16_t KVVisioStyleRecord::*enable;
  } cells[] = {{u"EnableLineProps", &KVVisioStyleRecord::enableLine},
               {u"EnableFillProps", &KVVisioStyleRecord::enableFill},
               {u"EnableTextProps", &KVVisioStyleRecord::enableText}};
  for (const auto& c : cells) {
    const CNewParamCell* kept = archive.GetCell(c.cell);
    // An absent or empty cell keeps the flag the record already has; it does not count as false.
    if (kept == nullptr || kept->GetText().empty()) continue;
    m_currentStyleRecord->*c.enable = ParseBool(&kept->GetText(), false) ? 1 : 0;
  }
  return true;
}

void CVisioXmlSerializer::EndStyleSheet() {
  // The record is let go before the base class closes the style, so cells read later cannot reach
  // it.
  m_currentStyleRecord = nullptr;
  CKVXmlSerializer::EndStyleSheet();
}

void CVisioXmlSerializer::EndStyleSheets() {
  // Settling comes after the last sheet and before the removal below, while the styles the records
  // name are still in the document.
  m_styleSheets.Settle();
  CKVXmlSerializer::EndStyleSheets();
  // Visio's style 0 stands for no style; its cells reach the shapes as plain values.
  if (m_document != nullptr) m_document->RemoveStyle(kVisioNoStyleName, false);
}

void CVisioXmlSerializer::ApplyShapeStyles() {
  const VisioShapeContext* record = GetShapeRecord();
  CKVPaint* object = GetCurrentObject();
  if (record == nullptr || object == nullptr) return;
  auto follow = [this](CKVSIOwner& owner, CKVPaint* target, std::span<const KVPropertyId> ids,
                       int32_t styleId) {
    for (KVPropertyId id : ids) {
      const KVVisioStyledCell* styled = FindVisioStyledCell(id);
      CKVProperty* cell = owner.GetPropertyCell(id, 0, 0, nullptr);
      if (styled != nullptr && cell != nullptr) {
        // With no file cell passed, InheritsFromStyle answers true, so the cells are treated here
        // as left to the style.
        ApplyStyleFormula(nullptr, styled->function, cell, id, styleId, target);
      }
    }
  };
  // Asking without creating means that a group with no proxy gets none just for its styles; its
  // line and fill links are then passed over.
  if (CKVPaint* target = GetDrawingTarget(false)) {
    // A negative id means that the shape has no such link.
    if (record->lineStyle >= 0) follow(*target, target, kVisioLineStyledIds, record->lineStyle);
    if (record->fillStyle >= 0) follow(*target, target, kVisioFillStyledIds, record->fillStyle);
  }
  if (record->textStyle < 0) return;
  // The first rows and the format, made as the section readers make them.
  GetParaRow(0);
  GetCharRow(0);
  GetTextBlock();
  if (CKVText* text = object->FindTextBlock()) {
    follow(*text, object, kVisioParaStyledIds, record->textStyle);
    follow(*text, object, kVisioCharStyledIds, record->textStyle);
    follow(*text, object, kVisioTextBlockStyledIds, record->textStyle);
  }
}

void CVisioXmlSerializer::ApplyStyleFormula(CNewParamCell* kept, std::u16string_view function,
                                            CKVProperty* cell, KVPropertyId id, int32_t styleId,
                                            CKVPaint* target) {
  // The shape being read is the default; ApplyShapeStyles passes the target itself, because a
  // group's line and fill cells belong to its proxy.
  CKVPaint* object = target != nullptr ? target : GetCurrentObject();
  if (object == nullptr || cell == nullptr) return;
  CKVSIOwner* owner = object;
  // Text cells are owned by the text block and not by the shape; a shape without one has nothing
  // to set.
  if (IsVisioTextStyledCell(id)) owner = object->FindTextBlock();
  if (owner == nullptr) return;
  ApplyVisioStyledCell(*owner, cell, id, function, InheritsFromStyle(kept), styleId,
                       m_styleSheets.Find(styleId),
                       m_document != nullptr ? &m_document->GetStyles() : nullptr);
}

void CVisioXmlSerializer::ForgetPendingStyleCell(CKVProperty* cell) {
  m_styleSheets.MarkGiven(cell);
}

void CVisioXmlSerializer::ClearStyleRecords() {
  m_styleSheets.Clear();
  // The pointer refers to a record of the cleared set and must go with it.
  m_currentStyleRecord = nullptr;
}
