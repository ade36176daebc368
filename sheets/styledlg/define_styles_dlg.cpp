/*
 * Edits a document's styles in a dialog without touching the document's style list until Apply or
 * OK. One working style holds what is on screen; it is loaded from the chosen style or seeded for
 * a new one, changed through the part sheets and include boxes, and copied into a table of pending
 * styles by Add or Change. Deleted document styles are remembered by index, and GetStyle overlays
 * both sets on the document's list. Commit writes them all in one user action. Two shapes on the
 * shared preview page show the working style.
 */
#include "sheets/styledlg/define_styles_dlg.h"

#include <QAbstractButton>
#include <QComboBox>

#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_block.h"
#include "sheets/objsheet/fill_page.h"
#include "sheets/objsheet/line_page.h"
#include "sheets/objsheet/object_prop_sheet.h"
#include "sheets/styledlg/style_name_dlg.h"
#include "sheets/styledlg/style_text_parts.h"
#include "sheets/textsheet/font_page.h"
#include "sheets/textsheet/paragraph_page.h"
#include "sheets/textsheet/text_block_page.h"
#include "sheets/textsheet/text_dlg_sheet.h"
#include "shell/message_box.h"

namespace {

constexpr int32_t kDefStylesShapePropertiesTitle = 176;
constexpr int32_t kDefStylesTextPropertiesTitle = 296;
constexpr int32_t kDefStylesNoStyleText = 419;
constexpr int32_t kDefStylesNewStyleText = 421;
constexpr int32_t kDefStylesAddText = 422;
constexpr int32_t kDefStylesChangeText = 423;
constexpr int32_t kDefStylesNameTakenText = 424;
constexpr int32_t kDefStylesApplyChangesText = 426;
constexpr int32_t kDefStylesTextPreviewText = 369;
constexpr int32_t kDefStylesAllParts = 0xFF;
// 0xFF without 0x70, the bits 4 to 6 that belong to the Text, Paragraph and Text block boxes.
constexpr int32_t kDefStylesWithoutTextParts = 0x8F;
constexpr int32_t kDefStylesTextParts = CKVStyle::kCharacter | CKVStyle::kParagraph | CKVStyle::kTextBlock;

KVDialogTemplate DefineStylesTemplate() {
  KVDialogTemplate t{.id = kDefineStylesDialogId, .caption = u"Define Styles", .cx = 317, .cy = 242, .items = {}};
  t.items = {
      {KVItemKind::kStatic, -1, u"Style:", 7, 9, 40, 8},
      {KVItemKind::kDropList, kDefineStylesStyleList, u"", 50, 7, 140, 120},
      {KVItemKind::kStatic, -1, u"Based on:", 7, 27, 40, 8},
      {KVItemKind::kDropList, kDefineStylesBasedOnList, u"", 50, 25, 140, 120},
      {KVItemKind::kPushButton, kDefineStylesAddChange, u"Add...", 200, 7, 50, 14},
      {KVItemKind::kPushButton, kDefineStylesDelete, u"Delete", 200, 25, 50, 14},
      {KVItemKind::kPushButton, kDefineStylesRename, u"Rename...", 256, 7, 54, 14},
      {KVItemKind::kGroupBox, -1, u"Includes", 7, 46, 90, 110},
      {KVItemKind::kGroupBox, -1, u"Change", 103, 46, 80, 110},
      {KVItemKind::kStatic, kDefineStylesPreview, u"Preview", 190, 50, 120, 106},
      {KVItemKind::kPushButton, kIdApplyNow, u"Apply", 148, 221, 50, 14},
      {KVItemKind::kDefPushButton, kIdOk, u"OK", 204, 221, 50, 14},
      {KVItemKind::kPushButton, kIdCancel, u"Cancel", 260, 221, 50, 14},
      {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 223, 12, 12},
  };
  const char16_t* includes[] = {u"Line pen", u"Line ends", u"Fill", u"Shadow", u"Text", u"Paragraph", u"Text block"};
  const char16_t* changes[] = {u"Line pen...", u"Line ends...", u"Fill...", u"Shadow...",
                               u"Text...", u"Paragraph...", u"Text block..."};
  // Row i stands for flag bit i. The include ids count up from the first box while the button ids
  // count down from the line pen button, so the two must not be computed alike. Row 6 puts its box
  // at 58 + 84 = 142, still inside the group frames that end at 156.
  for (int32_t i = 0; i < 7; ++i) {
    t.items.push_back({KVItemKind::kCheckBox, kDefineStylesFirstInclude + i, includes[i], 13, 58 + 14 * i, 80, 10});
    t.items.push_back({KVItemKind::kPushButton, kDefineStylesLinePenButton - i, changes[i], 109, 57 + 14 * i, 68, 13});
  }
  return t;
}

// The part button of a flag bit, and the other way round.
int32_t StyleButtonOfBit(int32_t bitIndex) { return kDefineStylesLinePenButton - bitIndex; }

bool StyleNamesEqualNoCase(const std::u16string& a, const std::u16string& b) {
  return QString::fromStdU16String(a).compare(QString::fromStdU16String(b), Qt::CaseInsensitive) == 0;
}

void StylePenFromDefaults(CKVPropPen& pen, const CKVBasePen& from) {
  pen.SetPattern(from.GetPattern());
  pen.SetWeight(from.GetWeight());
  pen.SetColor(from.GetColor());
  pen.SetAlpha(from.GetAlpha());
}

void StyleBrushFromDefaults(CKVPropBrush& brush, const CKVBaseBrush& from) {
  brush.SetPattern(from.GetPattern());
  brush.SetPatColor(from.GetPatColor());
  brush.SetFillColor(from.GetFillColor());
  brush.SetPatAlpha(from.GetPatAlpha());
  brush.SetFillAlpha(from.GetFillAlpha());
}

void StylePenFromPaint(CKVPropPen& pen, const CKVPaint& paint) {
  // A negative pattern or a missing colour leaves the pen as it was. LoadWorkingStyle relies on
  // this: it fills in the document default first and lets the shape override it only when the
  // shape has usable values. The fill and shadow versions follow the same rule.
  if (paint.GetLinePattern() < 0 || paint.GetLineColor() == nullptr) return;
  pen.SetPattern(paint.GetLinePattern());
  pen.SetWeight(paint.GetLineWeight());
  pen.SetColor(*paint.GetLineColor());
  pen.SetAlpha(paint.GetLineAlpha());
}

void StyleFillFromPaint(CKVPropBrush& brush, const CKVPaint& paint) {
  if (paint.GetFillPattern() < 0 || paint.GetFillColor() == nullptr || paint.GetFillPatColor() == nullptr) return;
  brush.SetPattern(paint.GetFillPattern());
  brush.SetPatColor(*paint.GetFillPatColor());
  brush.SetFillColor(*paint.GetFillColor());
  brush.SetPatAlpha(paint.GetFillPatAlpha());
  brush.SetFillAlpha(paint.GetFillAlpha());
}

void StyleShadowFromPaint(CKVPropBrush& brush, const CKVPaint& paint) {
  if (paint.GetShadowPattern() < 0 || paint.GetShadowColor() == nullptr || paint.GetShadowPatColor() == nullptr) {
    return;
  }
  brush.SetPattern(paint.GetShadowPattern());
  brush.SetPatColor(*paint.GetShadowPatColor());
  // The shadow is kept in a brush, so the shadow's main colour goes into the brush's fill colour.
  brush.SetFillColor(*paint.GetShadowColor());
  brush.SetPatAlpha(paint.GetShadowPatAlpha());
  brush.SetFillAlpha(paint.GetShadowAlpha());
}

void StyleLineEndsFromPaint(CKVStyle& style, const CKVPaint& paint) {
  // The three values are taken together or not at all: a begin of 4 with an end of -2 leaves all
  // three style cells unchanged.
  if (paint.GetLineBegin() == -2 || paint.GetLineEnd() == -2 || paint.GetLineEndsSize() == -2) return;
  style.lineBegin.SetLong(paint.GetLineBegin());
  style.lineEnd.SetLong(paint.GetLineEnd());
  style.lineEndsSize.SetLong(paint.GetLineEndsSize());
}

KV_COLOR_WA StyleSampleColor(const KV_COLOR& color, uint8_t alpha) {
  KV_COLOR_WA value(color.GetWord());
  // Packs the separate alpha into the colour, the form in which a sample attribute carries both.
  value.transparency = alpha;
  return value;
}

}  // namespace

CKVDefineStylesDlg::CKVDefineStylesDlg(CKVDocument& document, QWidget* parent,
                                       const std::vector<CKVPlaceObject*>& selection)
    : CKVDialog(DefineStylesTemplate(), parent), m_document(&document) {
  // Starts with every part; FillCombos drops the text parts again when the seeding shape has no
  // text.
  m_working.SetFlags(kDefStylesAllParts);
  for (CKVPlaceObject* object : selection) {
    CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
    // The first selected object with drawing attributes seeds new styles; later ones are ignored.
    // With none, the document defaults are used alone.
    if (paint != nullptr && paint->AsDrawPaint() != nullptr) {
      m_currentObject = paint;
      break;
    }
  }
}

CKVDefineStylesDlg::~CKVDefineStylesDlg() {
  if (m_preview == nullptr) return;
  // The samples' changes must not outlive them in the document's list of changed owners, which
  // the view reads when it next paints.
  CKVPage* page = GetPreviewPage();
  // Fetched before the samples are cleared, because ClearSamples may detach the page from its
  // document.
  CKVChangeTracker* tracker = page != nullptr ? page->GetChangeTracker() : nullptr;
  if (tracker != nullptr) {
    // Must run while the samples still exist, since ClearSamples deletes them.
    for (CKVPaint* sample : m_preview->GetSamples()) tracker->ForgetOwner(sample, false, nullptr);
  }
  m_preview->ClearSamples();
  // An empty scope of our own empties that list; one the document has open is left to it.
  if (tracker != nullptr && !tracker->IsScopeOpen()) {
    tracker->Clear();
    tracker->CommitFlush();
  }
}

QComboBox* CKVDefineStylesDlg::GetStyleList() const {
  return qobject_cast<QComboBox*>(GetDlgItem(kDefineStylesStyleList));
}
QComboBox* CKVDefineStylesDlg::GetBasedOnList() const {
  return qobject_cast<QComboBox*>(GetDlgItem(kDefineStylesBasedOnList));
}

bool CKVDefineStylesDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  m_preview = new CKVPreviewControl(this);
  // The preview takes its size from the template item here, and BuildPreviewSamples places its
  // shapes by that size, so this has to come first.
  m_preview->SubclassDlgItem(kDefineStylesPreview, *this);
  BuildPreviewSamples();
  m_styleCount = m_document->GetStyles().GetCount();
  FillCombos();
  // The working style has to be loaded before the controls are updated: UpdatePartControls reads
  // its flags and then dresses the samples in it.
  LoadWorkingStyle();
  UpdateButtons();
  UpdatePartControls();
  if (QComboBox* list = GetStyleList()) {
    // The activated signal comes from a choice by the user, not from setting the index in code, so
    // refilling the lists does not run these handlers.
    QObject::connect(list, &QComboBox::activated, this, [this] { OnStyleChosen(); });
  }
  if (QComboBox* list = GetBasedOnList()) {
    QObject::connect(list, &QComboBox::activated, this, [this] { OnBasedOnChosen(); });
  }
  return true;
}

const CKVStyle* CKVDefineStylesDlg::GetStyle(int32_t index) const {
  // A pending version wins over the document's own, and styles added in this dialog exist only
  // here, under indexes from the document's count upwards. The index -1 of a new style gives null.
  if (auto found = m_edited.find(index); found != m_edited.end()) return found->second.get();
  for (int32_t deleted : m_deleted) {
    if (deleted == index) return nullptr;
  }
  return index >= 0 ? m_document->GetStyles().GetAt(index) : nullptr;
}

void CKVDefineStylesDlg::SelectByData(QComboBox* list, int32_t data) {
  if (list == nullptr) return;
  const int position = list->findData(data);
  // Data that is not in the list gives position -1, which leaves the list with no selection.
  list->setCurrentIndex(position);
}

void CKVDefineStylesDlg::FillCombos() {
  QComboBox* styles = GetStyleList();
  QComboBox* based = GetBasedOnList();
  if (styles == nullptr || based == nullptr) return;
  // The choice handlers return at once while this is set, so the half-filled lists cannot change
  // the working style.
  m_filling = true;
  styles->clear();
  based->clear();
  styles->addItem(QString::fromStdU16String(GetAppString(kDefStylesNewStyleText)), -1);
  // Covers the callers that have just set all parts: flags of 0xFF become 0x8F when the seeding
  // shape has no text.
  if (m_selectedStyle == -1) m_working.SetFlags(m_working.GetFlags() & NewStyleFlagMask());
  based->addItem(QString::fromStdU16String(GetAppString(kDefStylesNoStyleText)), -1);
  // Both lists are sorted by name after their first entry.
  const auto insertSorted = [](QComboBox* list, const QString& name, int32_t index) {
    // Starts after the fixed first entry. Adding Axis to a list holding that entry, Arrow and box
    // passes Arrow, stops at box and inserts at position 2, whatever the case of the letters.
    int at = 1;
    while (at < list->count() && QString::compare(list->itemText(at), name, Qt::CaseInsensitive) < 0) ++at;
    list->insertItem(at, name, index);
  };
  // The counter covers styles added here as well as the document's, and a deleted one gives null
  // and is skipped. The index is stored as item data because sorting separates list positions from
  // style indexes.
  for (int32_t i = 0; i < m_styleCount; ++i) {
    const CKVStyle* style = GetStyle(i);
    if (style == nullptr) continue;
    const QString name = QString::fromStdU16String(style->GetName());
    insertSorted(styles, name, i);
    insertSorted(based, name, i);
  }
  SelectByData(styles, m_selectedStyle);
  SelectByData(based, m_basedOnStyle);
  m_filling = false;
}

void CKVDefineStylesDlg::LoadWorkingStyle() {
  // Remembers whose values the working style holds, so that OnStyleChosen can tell what a pending
  // change belongs to after the list has moved on.
  m_loadedStyle = m_selectedStyle;
  if (const CKVStyle* style = GetStyle(m_selectedStyle); style != nullptr && m_selectedStyle != -1) {
    // An existing style is taken whole, with its own flags and name; the seeding below is only for
    // a new style.
    m_working.Assign(*style);
    return;
  }
  // The base style's Assign would replace the user's include choices and the name, so both are
  // saved and put back.
  const int32_t flags = m_working.GetFlags();
  const std::u16string name = m_working.GetName();
  const CKVStyle* based = GetStyle(m_basedOnStyle);
  if (based != nullptr) m_working.Assign(*based);
  m_working.SetFlags(flags);
  m_working.SetName(name);
  // Decides the source of each group. A group the base style has stays as copied; any other is
  // filled from the document defaults, then from the seeding shape where that has values. A base
  // style with only a fill thus supplies the fill, while line, line ends and shadow come from the
  // other two.
  const bool fromBased[] = {
      based != nullptr && based->HasGroup(CKVStyle::kLine), based != nullptr && based->HasGroup(CKVStyle::kLineEnds),
      based != nullptr && based->HasGroup(CKVStyle::kFill), based != nullptr && based->HasGroup(CKVStyle::kShadow)};
  const CKVDocumentDefaults& defaults = m_document->GetDefaults();
  if (!fromBased[0]) {
    StylePenFromDefaults(m_working.line, defaults.GetLine());
    if (m_currentObject != nullptr) StylePenFromPaint(m_working.line, *m_currentObject);
  }
  if (!fromBased[1]) {
    m_working.lineBegin.SetLong(defaults.GetBeginArrow());
    m_working.lineEnd.SetLong(defaults.GetEndArrow());
    m_working.lineEndsSize.SetLong(defaults.GetLineEndSize());
    if (m_currentObject != nullptr) StyleLineEndsFromPaint(m_working, *m_currentObject);
  }
  if (!fromBased[2]) {
    StyleBrushFromDefaults(m_working.fill, defaults.GetFill());
    if (m_currentObject != nullptr) StyleFillFromPaint(m_working.fill, *m_currentObject);
  }
  if (!fromBased[3]) {
    StyleBrushFromDefaults(m_working.shadow, defaults.GetShadow());
    if (m_currentObject != nullptr) StyleShadowFromPaint(m_working.shadow, *m_currentObject);
  }
  // The text parts: the seeding shape's first rows, or the format new text takes.
  CKVText* text = m_currentObject != nullptr ? m_currentObject->FindTextBlock() : nullptr;
  const KVDocumentTextDefaults& textDefaults = m_document->GetTextDefaults();
  // The text parts choose between the shape and the defaults rather than layering them: the
  // shape's row is used when there is one, otherwise the text default.
  if (based == nullptr || !based->HasGroup(CKVStyle::kCharacter)) {
    const CKVCharacterRow* row = text != nullptr ? text->GetCharacterRow(0) : nullptr;
    CopyCharacterValues(m_working.character, row != nullptr ? *row : textDefaults.character);
  }
  if (based == nullptr || !based->HasGroup(CKVStyle::kParagraph)) {
    const CKVParagraphRow* row = text != nullptr ? text->GetParagraphRow(0) : nullptr;
    CopyParagraphValues(m_working.paragraph, row != nullptr ? *row : textDefaults.paragraph);
  }
  if (based == nullptr || !based->HasGroup(CKVStyle::kTextBlock)) {
    CopyTextBlockValues(m_working.textBlock,
                        text != nullptr ? text->GetFormat() : textDefaults.textBlock);
  }
}

void CKVDefineStylesDlg::UpdateButtons() {
  const bool isNew = m_selectedStyle == -1;
  if (auto* add = qobject_cast<QAbstractButton*>(GetDlgItem(kDefineStylesAddChange))) {
    add->setText(QString::fromStdU16String(GetAppString(isNew ? kDefStylesAddText : kDefStylesChangeText)));
    // Add is possible at any time for a new style, but Change only once the loaded style differs
    // from what was stored.
    add->setEnabled(isNew || m_modified);
  }
  for (int32_t id : {kDefineStylesDelete, kDefineStylesRename}) {
    if (QWidget* button = GetDlgItem(id)) button->setEnabled(!isNew);
  }
  // The base only matters while a new style is being seeded, so the list is locked for an existing
  // one.
  if (QComboBox* based = GetBasedOnList()) based->setEnabled(isNew);
  // Apply follows the pending styles and deletions, not m_modified: a change counts only after it
  // has been stored.
  if (QWidget* apply = GetDlgItem(kIdApplyNow)) apply->setEnabled(!m_edited.empty() || !m_deleted.empty());
}

void CKVDefineStylesDlg::UpdatePartControls() {
  for (int32_t bit = 0; bit < 7; ++bit) {
    // With flags of 0x8F, bits 0 to 3 are ticked and bits 4 to 6 are not, which also disables the
    // Text, Paragraph and Text block buttons.
    const bool included = (m_working.GetFlags() & (1 << bit)) != 0;
    if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kDefineStylesFirstInclude + bit))) {
      box->setChecked(included);
    }
    if (QWidget* button = GetDlgItem(StyleButtonOfBit(bit))) button->setEnabled(included);
  }
  ApplyPreviewAttributes();
}

void CKVDefineStylesDlg::BuildPreviewSamples() {
  CKVPage* page = GetPreviewPage();
  if (m_preview == nullptr || page == nullptr) return;
  m_preview->GetTool().SetZoom(1.0, 1.0);
  m_preview->SetDocument(m_document);
  m_preview->SetFramed(true);
  const QRect client = m_preview->rect();
  // The samples sit on a grid of fifths and tenths. In a 200 by 100 control, dx is 40 and dy is
  // 10: the rectangle spans (40,10) to (160,40) and the polyline runs from (40,60) to (160,90) in
  // pixels.
  const int dx = client.width() / 5;
  const int dy = client.height() / 10;
  // Device pixels per model unit; dividing the pixel positions below by these gives model
  // coordinates.
  const double sx = m_preview->GetTool().ModelToDeviceX(1.0);
  const double sy = m_preview->GetTool().ModelToDeviceY(1.0);
  // Integer division makes a step 0 when the control is under 5 pixels wide or 10 high; no samples
  // are built then.
  if (sx == 0.0 || sy == 0.0 || dx == 0 || dy == 0) return;
  // The shared page needs a document before shapes are made on it and its tracker is fetched.
  // ClearSamples lets go of it again.
  page->SetDocument(m_document);
  CKVChangeTracker* tracker = page->GetChangeTracker();
  // A scope that is already open belongs to someone else: it is neither cleared nor committed
  // here.
  const bool ownScope = tracker != nullptr && !tracker->IsScopeOpen();
  if (ownScope) tracker->Clear();
  const double left = client.left();
  const double top = client.top();
  // The polyline first: the sheet's pages start from the last shape of the preview page, and the
  // rectangle carries every attribute.
  CKVShape* polyline = page->BeginTempShape();
  if (polyline != nullptr) {
    page->AddTempShapeStep((left + dx) / sx, (top + 6 * dy) / sy);
    page->AddTempShapeLine((left + 2.5 * dx) / sx, (top + 6 * dy) / sy);
    page->AddTempShapeLine((left + 2.5 * dx) / sx, (top + 9 * dy) / sy);
    page->AddTempShapeLine((left + 4 * dx) / sx, (top + 9 * dy) / sy);
    polyline = page->EndTempShape();
  }
  CKVShape* rect =
      page->DrawRect({(left + dx) / sx, (top + dy) / sy}, {(client.right() + 1 - dx) / sx, (top + 4 * dy) / sy});
  if (ownScope) tracker->CommitFlush();
  for (CKVShape* shape : {polyline, rect}) {
    if (shape == nullptr) continue;
    m_preview->AddSample(shape);
    // Takes the new sample out of the tracker after the commit, as it is no change to the drawing
    // itself.
    if (tracker != nullptr) tracker->ForgetOwner(shape, true, nullptr);
  }
}

CKVPaint* CKVDefineStylesDlg::LastSample() const {
  if (m_preview == nullptr || m_preview->GetSamples().empty()) return nullptr;
  // This is the rectangle when it could be made, because BuildPreviewSamples adds it after the
  // polyline.
  return m_preview->GetSamples().back();
}

void CKVDefineStylesDlg::ApplyPreviewAttributes() {
  if (m_preview == nullptr) return;
  const CKVStyle& s = m_working;
  const bool pen = s.HasGroup(CKVStyle::kLine);
  const bool ends = s.HasGroup(CKVStyle::kLineEnds);
  const bool fill = s.HasGroup(CKVStyle::kFill);
  const bool shadow = s.HasGroup(CKVStyle::kShadow);
  const bool text = (s.GetFlags() & kDefStylesTextParts) != 0;
  const struct {
    int32_t kind;
    KVSampleValue value;
  } attributes[] = {
      {kSampleLinePattern, KVSampleValue::Number(pen ? s.line.GetPattern() : 0)},
      {kSampleLineWeight, KVSampleValue::Number(s.line.GetWeight())},
      {kSampleLineColor, KVSampleValue::Color(StyleSampleColor(s.line.GetColor(), s.line.GetAlpha()))},
      {kSampleLineBegin, KVSampleValue::Number(ends ? s.lineBegin.GetValue() : 0)},
      {kSampleLineEnd, KVSampleValue::Number(ends ? s.lineEnd.GetValue() : 0)},
      {kSampleLineEndsSize, KVSampleValue::Number(s.lineEndsSize.GetValue())},
      {kSampleShadowPattern, KVSampleValue::Number(shadow ? s.shadow.GetPattern() : 0)},
      {kSampleShadowPatColor, KVSampleValue::Color(StyleSampleColor(s.shadow.GetPatColor(), s.shadow.GetPatAlpha()))},
      {kSampleShadowColor, KVSampleValue::Color(StyleSampleColor(s.shadow.GetFillColor(), s.shadow.GetFillAlpha()))},
      {kSampleFillPattern, KVSampleValue::Number(fill ? s.fill.GetPattern() : 0)},
      {kSampleFillPatColor, KVSampleValue::Color(StyleSampleColor(s.fill.GetPatColor(), s.fill.GetPatAlpha()))},
      {kSampleFillColor, KVSampleValue::Color(StyleSampleColor(s.fill.GetFillColor(), s.fill.GetFillAlpha()))},
      {kSampleText, KVSampleValue::Text(text ? GetAppString(kDefStylesTextPreviewText) : std::u16string())},
      {kSampleCharFormat, KVSampleValue::CharFormat(s.character)},
      {kSampleParaFormat, KVSampleValue::ParaFormat(s.paragraph)},
      {kSampleTextBlockFormat, KVSampleValue::BlockFormat(s.textBlock)},
  };
  for (const auto& [kind, value] : attributes) m_preview->ApplySampleAttribute(kind, value);
}

void CKVDefineStylesDlg::Repaint() { update(); }

int32_t CKVDefineStylesDlg::NewStyleFlagMask() const {
  // A new style offers the text parts only when the seeding shape already has a text block.
  const bool hasText = m_currentObject != nullptr && m_currentObject->FindTextBlock() != nullptr;
  return hasText ? kDefStylesAllParts : kDefStylesWithoutTextParts;
}

void CKVDefineStylesDlg::OnCommand(int32_t id) {
  if (id >= kDefineStylesFirstInclude && id <= kDefineStylesLastInclude) {
    OnIncludeToggled(id);
    return;
  }
  switch (id) {
    case kDefineStylesAddChange:
      if (m_selectedStyle == -1) {
        OnAdd();
      } else {
        StoreChanges();
      }
      // OnAdd and StoreChanges leave the buttons alone, so the label and enabled state are
      // refreshed here for both.
      UpdateButtons();
      break;
    case kDefineStylesDelete: OnDelete(); break;
    case kDefineStylesRename: OnRename(); break;
    case kDefineStylesLinePenButton:
    // The pen and line ends buttons open the same page, as the fill and shadow buttons do; the
    // argument only picks the page shown first.
    case kDefineStylesLineEndsButton: OnLineOrFillPart(false); break;
    case kDefineStylesFillButton:
    case kDefineStylesShadowButton: OnLineOrFillPart(true); break;
    case kDefineStylesTextButton: OnTextPart(kTextSheetFontPage); break;
    case kDefineStylesParagraphButton: OnTextPart(kTextSheetParagraphPage); break;
    case kDefineStylesTextBlockButton: OnTextPart(kTextSheetTextBlockPage); break;
    case kIdApplyNow:
      Commit();
      // Required after each Commit that leaves the dialog open, since Commit moves added styles
      // out of the pending table.
      AfterCommit();
      break;
    default: CKVDialog::OnCommand(id); break;
  }
}

void CKVDefineStylesDlg::OnStyleChosen() {
  QComboBox* list = GetStyleList();
  if (m_filling || list == nullptr || list->currentIndex() < 0) return;
  const int32_t chosen = list->currentData().toInt();
  // Choosing the style already loaded keeps its unsaved changes.
  if (chosen == m_loadedStyle) return;
  // Values of a new style that was not added yet are dropped without a question.
  if (m_modified && m_loadedStyle != -1) {
    const int answer = KVMessageBox(GetAppString(kDefStylesApplyChangesText), kvplatform::kMessageYesNoCancel);
    if (answer == kvplatform::kAnswerCancel) {
      // The list already shows the new choice, so Cancel has to move it back to the style still
      // being edited.
      SelectByData(list, m_loadedStyle);
      return;
    }
    if (answer == kvplatform::kAnswerYes) {
      // StoreChanges writes to the slot of m_selectedStyle. Going from style 2 to style 5 with Yes
      // therefore stores the working values under 2 before 5 is loaded; with No they are lost.
      m_selectedStyle = m_loadedStyle;
      StoreChanges();
    }
  }
  m_modified = false;
  m_selectedStyle = chosen;
  // LoadWorkingStyle keeps the flags for a new style, so those of the previous style have to be
  // replaced before it runs.
  if (chosen == -1) m_working.SetFlags(NewStyleFlagMask());
  LoadWorkingStyle();
  UpdateButtons();
  UpdatePartControls();
  Repaint();
}

void CKVDefineStylesDlg::OnBasedOnChosen() {
  QComboBox* list = GetBasedOnList();
  if (m_filling || list == nullptr || list->currentIndex() < 0) return;
  m_basedOnStyle = list->currentData().toInt();
  m_modified = true;
  // Seeds every group again from the new base, replacing values edited so far; the include ticks
  // stay.
  LoadWorkingStyle();
  UpdateButtons();
  UpdatePartControls();
  Repaint();
}

void CKVDefineStylesDlg::OnIncludeToggled(int32_t id) {
  const int32_t bit = 1 << (id - kDefineStylesFirstInclude);
  auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(id));
  // The box has already changed when the command arrives, so its state is the wanted one; without
  // a box the flag is simply flipped. Clearing the third box gives bit 4 and turns flags of 0xFF
  // into 0xFB.
  const bool on = box != nullptr ? box->isChecked() : (m_working.GetFlags() & bit) == 0;
  m_working.SetFlags(on ? (m_working.GetFlags() | bit) : (m_working.GetFlags() & ~bit));
  m_modified = true;
  UpdatePartControls();
  UpdateButtons();
  Repaint();
}

bool CKVDefineStylesDlg::NameTaken(const std::u16string& name) const {
  QComboBox* list = GetStyleList();
  if (list == nullptr) return false;
  // The list holds the styles added in this dialog as well as the document's, and its fixed first
  // entry counts as taken too.
  for (int i = 0; i < list->count(); ++i) {
    if (StyleNamesEqualNoCase(list->itemText(i).toStdU16String(), name)) return true;
  }
  return false;
}

bool CKVDefineStylesDlg::AskUniqueName(std::u16string& name, const std::u16string* unchangedName) {
  for (;;) {
    CKVStyleNameDlg ask(this);
    ask.SetName(name);
    if (ask.DoModal() != kIdOk) return false;
    name = ask.GetName();
    // Tested before NameTaken, because a style being renamed finds its own entry in the list. An
    // unchanged name is treated like Cancel.
    if (unchangedName != nullptr && name == *unchangedName) return false;
    if (!NameTaken(name)) return true;
    std::u16string message = GetAppString(kDefStylesNameTakenText);
    // After the message the loop asks again, starting with the name just rejected.
    if (const size_t at = message.find(u"%s"); at != std::u16string::npos) message.replace(at, 2, name);
    KVMessageBox(message, kvplatform::kMessageOkOnly);
  }
}

void CKVDefineStylesDlg::OnAdd() {
  m_name.clear();
  if (AskUniqueName(m_name, nullptr)) {
    auto style = std::make_unique<CKVStyle>();
    style->Assign(m_working);
    style->SetName(m_name);
    // The next index after all styles known so far: with 4 in the document, the first one added
    // gets 4 and the count becomes 5. Commit recognises additions by such indexes.
    const int32_t index = m_styleCount++;
    m_edited[index] = std::move(style);
    m_selectedStyle = index;
    FillCombos();
    // Reads the stored copy back, so that the working style carries the new name and counts as
    // loaded from this index.
    LoadWorkingStyle();
    UpdatePartControls();
  }
  m_modified = false;
}

void CKVDefineStylesDlg::StoreChanges() {
  if (m_selectedStyle == -1) return;
  // Makes an empty slot the first time a document style is changed. The document's own style stays
  // as it is until Commit.
  std::unique_ptr<CKVStyle>& slot = m_edited[m_selectedStyle];
  if (slot == nullptr) slot = std::make_unique<CKVStyle>();
  slot->Assign(m_working);
  m_modified = false;
}

void CKVDefineStylesDlg::OnRename() {
  const CKVStyle* style = GetStyle(m_selectedStyle);
  if (m_selectedStyle == -1 || style == nullptr) return;
  const std::u16string oldName = style->GetName();
  m_name = oldName;
  if (AskUniqueName(m_name, &oldName)) {
    m_working.SetName(m_name);
    // Stores the whole working style, so part changes not yet confirmed with Change are kept along
    // with the new name.
    StoreChanges();
    FillCombos();
  }
  UpdateButtons();
}

void CKVDefineStylesDlg::OnDelete() {
  if (m_selectedStyle == -1) return;
  // The pending version has to go, or GetStyle would find it before looking at the deletions.
  m_edited.erase(m_selectedStyle);
  // A style added in this dialog simply goes; only the document's own wait for the commit.
  if (m_selectedStyle < m_document->GetStyles().GetCount()) m_deleted.push_back(m_selectedStyle);
  m_selectedStyle = -1;
  // The base is reset as well, since it may be the style just deleted.
  m_basedOnStyle = -1;
  m_modified = false;
  m_working.SetFlags(kDefStylesAllParts);
  FillCombos();
  LoadWorkingStyle();
  UpdateButtons();
  UpdatePartControls();
  Repaint();
}

void CKVDefineStylesDlg::OnLineOrFillPart(bool fillPage) {
  const int32_t flags = m_working.GetFlags();
  int32_t mask = 0;
  if ((flags & CKVStyle::kLine) != 0) mask |= kLinePageLineGroup;
  if ((flags & CKVStyle::kLineEnds) != 0) mask |= kLinePageLineEndsGroup;
  // A page without any included group is left out altogether instead of being shown empty.
  if ((mask & kSheetLineGroups) == 0) mask |= kSheetNoLinePage;
  if ((flags & CKVStyle::kFill) != 0) mask |= kFillPageFillGroup;
  if ((flags & CKVStyle::kShadow) != 0) mask |= kFillPageShadowGroup;
  if ((mask & kSheetFillGroups) == 0) mask |= kSheetNoFillPage;
  // With neither page there would be nothing to show in the sheet.
  if ((mask & kSheetNoLinePage) != 0 && (mask & kSheetNoFillPage) != 0) return;
  mask |= kSheetNoBehaviourPage | kSheetNoInfoPage | kSheetNoDblClickPage;
  const bool hasLinePage = (mask & kSheetNoLinePage) == 0;
  // The index counts only the pages present: the fill page is 1 behind a line page but 0 when pen
  // and line ends are both excluded.
  const int32_t first = fillPage && hasLinePage ? 1 : 0;
  {
    CKVObjectPropDlgSheet sheet(GetAppString(kDefStylesShapePropertiesTitle), this, first, mask);
    // Lets OK work without a drawing view and stops the sheet from sending anything to the
    // drawing; the values are read back from the sample instead.
    sheet.KeepValuesForOwner();
    if (CKVLinePage* page = sheet.GetLinePage()) page->SetSource(m_document, nullptr);
    if (CKVFillPage* page = sheet.GetFillPage()) page->SetSource(m_document, nullptr);
    // The pages start from the last sample, dressed in the working style, and set every sample
    // as the user chooses.
    if (sheet.DoModal() == kIdOk) {
      if (CKVPaint* sample = LastSample()) {
        // Only included groups are read back; the others keep the values they had in the working
        // style.
        if (m_working.HasGroup(CKVStyle::kLine)) StylePenFromPaint(m_working.line, *sample);
        if (m_working.HasGroup(CKVStyle::kLineEnds)) StyleLineEndsFromPaint(m_working, *sample);
        if (m_working.HasGroup(CKVStyle::kFill)) StyleFillFromPaint(m_working.fill, *sample);
        if (m_working.HasGroup(CKVStyle::kShadow)) StyleShadowFromPaint(m_working.shadow, *sample);
      }
      m_modified = true;
      UpdateButtons();
    }
  }
  // After Cancel this puts the samples back to the working style, undoing what the pages had set
  // on them. After OK it shows the values just taken.
  ApplyPreviewAttributes();
  Repaint();
}

void CKVDefineStylesDlg::OnTextPart(int32_t pageBit) {
  const int32_t flags = m_working.GetFlags();
  const int32_t included[] = {(flags & CKVStyle::kCharacter) != 0 ? kTextSheetFontPage : 0,
                              (flags & CKVStyle::kParagraph) != 0 ? kTextSheetParagraphPage : 0,
                              (flags & CKVStyle::kTextBlock) != 0 ? kTextSheetTextBlockPage : 0};
  int32_t mask = 0;
  int32_t start = 0;
  for (int32_t bit : included) {
    if (bit == 0) continue;
    // Counts the included pages whose bit is below the requested one to get its index: with two
    // such pages the sheet opens at 2, with none at 0. This depends on the sheet ordering its
    // pages by ascending bit.
    if (bit < pageBit) ++start;
    mask |= bit;
  }
  // None of the text parts is included, so there is no page to open.
  if (mask == 0) return;
  {
    CKVTextDlgSheet sheet(GetAppString(kDefStylesTextPropertiesTitle), this, start, mask);
    sheet.KeepValuesForOwner();
    // The text pages are loaded from the working style and stored back into it after OK, not
    // through the samples, so Cancel leaves the style untouched.
    if (CKVFontPage* page = sheet.GetFontPage()) page->Load(m_working.character, kFontAllSame, m_document);
    if (CKVParagraphPage* page = sheet.GetParagraphPage()) page->Load(m_working.paragraph, 0, m_document);
    if (CKVTextBlockPage* page = sheet.GetTextBlockPage()) page->Load(m_working.textBlock, m_document);
    if (sheet.DoModal() == kIdOk) {
      if (const CKVFontPage* page = sheet.GetFontPage()) StoreFontPage(*page, m_working.character);
      if (const CKVParagraphPage* page = sheet.GetParagraphPage()) StoreParagraphPage(*page, m_working.paragraph);
      if (const CKVTextBlockPage* page = sheet.GetTextBlockPage()) StoreTextBlockPage(*page, m_working.textBlock);
      m_modified = true;
      UpdateButtons();
    }
  }
  ApplyPreviewAttributes();
  Repaint();
}

void CKVDefineStylesDlg::Commit() {
  const int32_t documentCount = m_document->GetStyles().GetCount();
  std::vector<std::u16string> deletedNames;
  for (int32_t index : m_deleted) {
    // The names are read before anything changes, while the stored indexes still refer to the
    // styles the user deleted.
    if (index >= 0 && index < documentCount) deletedNames.push_back(m_document->GetStyles().GetAt(index)->GetName());
  }
  // Styles added and deleted again in the dialog change nothing: no empty undo step.
  if (m_edited.empty() && deletedNames.empty()) return;
  m_document->BeginUserAction(true);
  for (auto& [index, style] : m_edited) {
    // Replacements go by index, so they are made before additions or removals can change the list.
    // The pending table keeps ownership of these styles.
    if (index < documentCount) m_document->ReplaceStyle(style.get(), index, true);
  }
  for (auto& [index, style] : m_edited) {
    // An added style is moved out, which leaves a null entry in the table until AfterCommit clears
    // it.
    if (index >= documentCount) m_document->AddStyle(std::move(style), true);
  }
  for (const std::u16string& name : deletedNames) m_document->RemoveStyle(name, true);
  // Pending cell changes are flushed before the user action ends, so that they fall inside it.
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  m_document->EndUserAction(true);
}

void CKVDefineStylesDlg::AfterCommit() {
  m_edited.clear();
  m_deleted.clear();
  // The indexes may have shifted with the commit, so the count is read again and both selections
  // return to -1 instead of pointing at another style.
  m_styleCount = m_document->GetStyles().GetCount();
  m_selectedStyle = -1;
  m_basedOnStyle = -1;
  m_modified = false;
  m_working.SetFlags(kDefStylesAllParts);
  FillCombos();
  LoadWorkingStyle();
  UpdateButtons();
  UpdatePartControls();
  Repaint();
}

void CKVDefineStylesDlg::OnOK() {
  // No AfterCommit is needed here, as the dialog closes and its tables go with it.
  Commit();
  EndDialog(kIdOk);
}
