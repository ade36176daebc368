/*
 * Runs the line page from its first display to Apply. OnInitDialog creates the widgets, loads
 * values from the preview page's last shape, the object or the document defaults, and then builds
 * a sample shape dressed with them. The list handlers compare a choice with the stored member and,
 * on a difference, store it, push it to the preview and set its bit in the change mask. Typing a
 * corner rounding only marks the page changed; the text is parsed on Enter or in OnKillActive.
 * Apply sends the fields whose bits are set and, on an initialised page, clears the mask.
 */
#include "sheets/objsheet/line_page.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/up_down_widget.h"
#include "dialogs/objects/custom_line_weight_dialog.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/line_combo_boxes.h"
#include "dialogs/styles/style_sample.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/place_object.h"
#include "panels/forms/style_panel_support.h"
#include "sheets/preview/preview_control.h"
#include "shell/message_box.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"

namespace {

// The spin never reaches an end of its range: it is put back in the middle after every step.
constexpr int16_t kSpinRangeEnd = 30000;

// The six lists are not template items: MakeItems creates them at the places in kListPlaces. The
// preview static is only a placeholder that the preview control takes over by its id.
KVDialogTemplate LinePageTemplate() {
  return {.id = kLinePageTemplateId,
          .caption = u"Line",
          .cx = 250,
          .cy = 138,
          .items = {
              {KVItemKind::kStatic, 2636, u"Color:", 7, 9, 50, 8},
              {KVItemKind::kStatic, 2634, u"Pattern:", 7, 25, 50, 8},
              {KVItemKind::kStatic, 2635, u"Weight:", 7, 41, 50, 8},
              {KVItemKind::kStatic, kLinePageRoundingLabel, u"Corner rounding:", 7, 57, 58, 8},
              {KVItemKind::kEdit, kLinePageRoundingEdit, u"", 66, 55, 64, 12},
              {KVItemKind::kUpDown, kLinePageRoundingSpin, u"", 130, 55, 10, 12},
              {KVItemKind::kGroupBox, -1, u"Line Ends", 4, 72, 140, 62},
              {KVItemKind::kStatic, 2644, u"Begin:", 10, 86, 46, 8},
              {KVItemKind::kStatic, 2645, u"End:", 10, 102, 46, 8},
              {KVItemKind::kStatic, 2646, u"Size:", 10, 118, 46, 8},
              {KVItemKind::kStatic, kLinePagePreview, u"", 150, 7, 94, 127},
          }};
}

// Where each list goes, in dialog units.
struct KVListPlace {
  int32_t id;
  int x;
  int y;
  int cx;
};
// Each list starts two units above its label in LinePageTemplate, so the text lines up: the colour
// label is at y 9 and its list at y 7. Move both together.
constexpr KVListPlace kListPlaces[] = {
    {kLinePageColorList, 66, 7, 74},  {kLinePagePatternList, 66, 23, 74},
    {kLinePageWeightList, 66, 39, 74}, {kLinePageBeginList, 66, 84, 72},
    {kLinePageEndList, 66, 100, 72},  {kLinePageSizeList, 66, 116, 72},
};

// The page is the Qt parent and so owns the list. An id that kListPlaces lacks leaves the list at
// its default geometry, so a new list needs a row there too.
template <typename List>
List* MakeList(QWidget& page, int32_t id) {
  auto* list = new List(&page);
  SetDialogItemId(*list, id);
  for (const KVListPlace& place : kListPlaces) {
    if (place.id == id) list->setGeometry(DialogUnitsToPixels(page, place.x, place.y, place.cx, 12));
  }
  return list;
}

// A null colour becomes word 0 with the given alpha, so callers need no null check of their own.
KV_COLOR_WA ColorWithAlpha(const KV_COLOR* color, uint8_t alpha) {
  KV_COLOR_WA value(color != nullptr ? color->GetWord() : 0);
  value.transparency = alpha;
  return value;
}

KV_COLOR_WA OpaqueColor(const KV_COLOR& color) { return KV_COLOR_WA(color.GetWord()); }

void EnableItem(QWidget* item, bool on) {
  if (item != nullptr) item->setEnabled(on);
}

// Whether the drawable answers every line, fill and shadow value the page shows.
bool HasAllLineValues(const CKVPaint& source) {
  return source.GetLinePattern() != -2 && source.GetLineWeight() != -2 &&
         source.GetFillPattern() != -2 && source.GetShadowPattern() != -2 &&
         source.GetCornersRounding() != -2.0 && source.GetLineColor() != nullptr &&
         source.GetFillPatColor() != nullptr && source.GetFillColor() != nullptr &&
         source.GetShadowPatColor() != nullptr && source.GetShadowColor() != nullptr;
}

// The drawable the page starts from: the last shape of the preview page, so that the sheet's
// pages and an outer preview agree, else the object.
CKVPaint* StartingSource(CKVPlaceObject* object) {
  if (CKVPage* page = GetPreviewPage(); page != nullptr && !page->Children().empty()) {
    return page->Children().back().get();
  }
  return object != nullptr ? object->AsPaint() : nullptr;
}

}  // namespace

CKVLinePage::CKVLinePage(int32_t groupMask)
    : CKVPropertyPage(LinePageTemplate()), m_groupMask(groupMask) {}

CKVLinePage::~CKVLinePage() = default;

// Formatting and parsing of the rounding both go through this unit, so a shown text is read back
// in the unit it was written in.
int CKVLinePage::LengthUnit() const {
  return m_document != nullptr ? m_document->GetDocProps().GetUnit() : ActiveLengthUnit();
}

// The order matters: the loaders use the lists MakeItems creates, ShowRounding needs the rounding
// LoadLineValues stored, and BuildPreviewShape ends by applying all loaded values to the sample.
// While m_loading is set, OnRoundingEdited ignores changes to the edit, so filling the page does
// not count as a user change.
bool CKVLinePage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  m_loading = true;
  MakeItems();
  LoadLineValues();
  LoadLineEnds();
  ShowRounding();
  if (m_document != nullptr && m_preview) {
    m_preview->SetDocument(m_document);
    // The zoom has to be set before BuildPreviewShape, which asks the tool for its model-to-device
    // scale.
    m_preview->GetTool().SetZoom(1.0, 1.0);
    BuildPreviewShape();
  }
  m_loading = false;
  return true;
}

void CKVLinePage::MakeItems() {
  m_colorList = MakeList<CCommonColorComboBox>(*this, kLinePageColorList);
  m_patternList = MakeList<CLinePatternComboBox>(*this, kLinePagePatternList);
  m_weightList = MakeList<CLineWidthComboBox>(*this, kLinePageWeightList);
  m_beginList = MakeList<CLineBeginComboBox>(*this, kLinePageBeginList);
  m_endList = MakeList<CLineEndComboBox>(*this, kLinePageEndList);
  m_sizeList = MakeList<CLineSizeComboBox>(*this, kLinePageSizeList);
  m_preview = new CKVPreviewControl(this);
  // If the control cannot take over the template's item it is hidden, but the object stays, so
  // m_preview is still not null.
  if (!m_preview->SubclassDlgItem(kLinePagePreview, *this)) m_preview->hide();
  m_roundingEdit = std::make_unique<CKVEditControl>(this, kLinePageRoundingEdit);
  m_roundingSpin = std::make_unique<CKVSpinButtonControl>(this, kLinePageRoundingSpin);
  // The edit is not the spin's buddy: the up-down would write its bare position into it, while
  // the page shows lengths in the drawing's unit. The spin runs downwards, so a step up is a
  // delta of -1, and it goes back to the middle after every step.
  m_roundingSpin->SetRange(kSpinRangeEnd, -kSpinRangeEnd);
  m_roundingSpin->SetPos(0);
  if (KVUpDownWidget* spin = GetRoundingSpin()) {
    // Since the position is 0 before each step, the new position the spin reports is the step
    // itself: -1 for one step up, 1 for one step down.
    spin->onPositionChanged = [this](int16_t position) { OnSpinDelta(position); };
  }
  if (QLineEdit* edit = GetRoundingEdit()) {
    edit->installEventFilter(this);
    // QLineEdit emits textEdited for the user's typing but not for text set by the program, so
    // ShowRounding can rewrite the edit without marking a change.
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] { OnRoundingEdited(); });
  }

  // Entries are drawn only for a document, whose palette and line ends they show.
  for (CStyleComboBox* list : std::initializer_list<CStyleComboBox*>{
           m_colorList, m_patternList, m_weightList, m_beginList, m_endList, m_sizeList}) {
    list->SetDocument(m_document);
  }
  // The two callbacks read the members when they are called, so entries drawn after a change use
  // the new weight and colour, not those held at setup.
  SetLineListPainters({m_colorList, m_patternList, m_weightList, m_beginList, m_endList, m_sizeList},
                      [this] { return m_weight; }, [this] { return m_lineColor.GetWord(); });

  // QComboBox emits activated only when the user picks an entry, so the setCurrentIndex calls of
  // the loaders do not reach these handlers.
  QObject::connect(m_patternList, &QComboBox::activated, this, [this] { OnPatternChosen(); });
  QObject::connect(m_colorList, &QComboBox::activated, this, [this] { OnColorChosen(); });
  QObject::connect(m_weightList, &QComboBox::activated, this,
                   [this](int position) { OnWeightChosen(position); });
  for (CStyleComboBox* list :
       std::initializer_list<CStyleComboBox*>{m_beginList, m_endList, m_sizeList}) {
    // The three lists share one handler; the id captured by value tells it which list was used.
    const int32_t id = GetDialogItemId(list);
    QObject::connect(list, &QComboBox::activated, this, [this, id] { OnLineEndChosen(id); });
  }
}

// The group bit decides only whether the lists are enabled and show a selection. The values are
// loaded either way, because the preview sample is dressed with all of them.
void CKVLinePage::LoadLineValues() {
  const bool enabled = (m_groupMask & kLinePageLineGroup) != 0;
  for (QWidget* list : {static_cast<QWidget*>(m_patternList.data()),
                        static_cast<QWidget*>(m_colorList.data()),
                        static_cast<QWidget*>(m_weightList.data())}) {
    EnableItem(list, enabled);
  }
  CKVPaint* source = StartingSource(m_object);
  if (source != nullptr && HasAllLineValues(*source)) {
    m_pattern = source->GetLinePattern();
    m_weight = source->GetLineWeight();
    m_rounding = source->GetCornersRounding();
    m_lineColor = ColorWithAlpha(source->GetLineColor(), source->GetLineAlpha());
    m_fillPatColor = ColorWithAlpha(source->GetFillPatColor(), source->GetFillPatAlpha());
    m_fillColor = ColorWithAlpha(source->GetFillColor(), source->GetFillAlpha());
    m_fillPattern = source->GetFillPattern();
    m_shadowPatColor = ColorWithAlpha(source->GetShadowPatColor(), source->GetShadowPatAlpha());
    m_shadowColor = ColorWithAlpha(source->GetShadowColor(), source->GetShadowAlpha());
    m_shadowPattern = source->GetShadowPattern();
  } else if (m_document != nullptr) {
    // The rounding keeps what it had: an object without values has no rounding to show.
    const CKVDocumentDefaults& defaults = m_document->GetDefaults();
    m_pattern = defaults.GetLine().GetPattern();
    m_weight = defaults.GetLine().GetWeight();
    m_lineColor = OpaqueColor(defaults.GetLine().GetColor());
    m_fillPattern = defaults.GetFill().GetPattern();
    m_fillPatColor = OpaqueColor(defaults.GetFill().GetPatColor());
    m_fillColor = OpaqueColor(defaults.GetFill().GetFillColor());
    m_shadowPattern = defaults.GetShadow().GetPattern();
    m_shadowPatColor = OpaqueColor(defaults.GetShadow().GetPatColor());
    m_shadowColor = OpaqueColor(defaults.GetShadow().GetFillColor());
  }
  if (!enabled) return;
  // The pattern number doubles as the list position. A number outside the list selects nothing: in
  // a list of 10 entries, 9 selects the last one and 10 gives -1.
  m_patternList->setCurrentIndex(m_pattern >= 0 && m_pattern < m_patternList->count() ? m_pattern : -1);
  m_weightList->SetWeight(m_weight);
  m_colorList->SetColor(m_lineColor);
}

// The line ends have their own test for missing values, apart from HasAllLineValues. An object can
// therefore supply its line ends while its line values come from the defaults, or the other way
// round.
void CKVLinePage::LoadLineEnds() {
  const bool enabled = (m_groupMask & kLinePageLineEndsGroup) != 0;
  for (QWidget* list : {static_cast<QWidget*>(m_beginList.data()),
                        static_cast<QWidget*>(m_endList.data()),
                        static_cast<QWidget*>(m_sizeList.data())}) {
    EnableItem(list, enabled);
  }
  CKVPaint* source = StartingSource(m_object);
  if (source != nullptr && source->GetLineBegin() != -2 && source->GetLineEnd() != -2 &&
      source->GetLineEndsSize() != -2) {
    m_begin = source->GetLineBegin();
    m_end = source->GetLineEnd();
    m_size = source->GetLineEndsSize();
  } else if (m_document != nullptr) {
    const CKVDocumentDefaults& defaults = m_document->GetDefaults();
    m_begin = defaults.GetBeginArrow();
    m_end = defaults.GetEndArrow();
    m_size = defaults.GetLineEndSize();
  }
  if (!enabled) return;
  const auto select = [](QComboBox* list, int32_t value) {
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
  };
  select(m_beginList, m_begin);
  select(m_endList, m_end);
  select(m_sizeList, m_size);
}

void CKVLinePage::ShowRounding() {
  // Without a rounding (below 0, as in the initial -2.0) the label, edit and spin are disabled
  // even if the group is on, and the edit's text is left alone.
  const bool enabled = (m_groupMask & kLinePageRoundingGroup) != 0 && m_rounding >= 0;
  EnableItem(GetDlgItem(kLinePageRoundingLabel), enabled);
  EnableItem(GetRoundingEdit(), enabled);
  EnableItem(GetRoundingSpin(), enabled);
  if (!enabled || !m_roundingEdit) return;
  std::u16string text;
  FormatLengthWithUnits(text, m_rounding, LengthUnit(), true);
  std::u16string held;
  m_roundingEdit->GetText(held);
  // Writing the same text again would move the cursor and drop the selection, so the edit is set
  // only when the text differs.
  if (held != text) m_roundingEdit->SetText(text);
}

void CKVLinePage::BuildPreviewShape() {
  CKVPage* page = GetPreviewPage();
  if (page == nullptr) return;
  const QRect client = m_preview->rect();
  // The sample is a stepped line on a grid of fifths. For a 200 by 100 pixel client f is 40 and g
  // is 20, so it runs through (40,20), (100,20), (100,80) and (160,80), which gives two corners to
  // show the rounding.
  const int f = client.width() / 5;
  const int g = client.height() / 5;
  CKVTool& tool = m_preview->GetTool();
  const double sx = tool.ModelToDeviceX(1.0);
  const double sy = tool.ModelToDeviceY(1.0);
  // The points below are divided by these scales to turn pixels into model units, so zero must not
  // pass. Written as a negated comparison, the test also stops a NaN.
  if (!(sx > 0) || !(sy > 0)) return;
  page->SetDocument(m_document);
  // A scope the document has open already is left to its owner (see ApplySampleAttribute).
  CKVChangeTracker* tracker = page->GetChangeTracker();
  const bool ownScope = tracker != nullptr && !tracker->IsScopeOpen();
  // Clear and CommitFlush frame the creation of the shape and run under the same flag, so a scope
  // opened elsewhere is neither emptied nor committed here.
  if (ownScope) tracker->Clear();
  const double left = client.left();
  const double top = client.top();
  CKVShape* shape = nullptr;
  if (page->BeginTempShape() != nullptr) {
    page->AddTempShapeStep((left + f) / sx, (top + g) / sy);
    page->AddTempShapeLine((left + 2.5 * f) / sx, (top + g) / sy);
    page->AddTempShapeLine((left + 2.5 * f) / sx, (top + 4 * g) / sy);
    page->AddTempShapeLine((left + 4 * f) / sx, (top + 4 * g) / sy);
    shape = page->EndTempShape();
  }
  if (ownScope) tracker->CommitFlush();
  if (shape == nullptr) return;
  m_preview->AddSample(shape);
  // The sample takes no part in the document's own change handling.
  if (tracker != nullptr) tracker->ForgetOwner(shape, true, nullptr);
  // This must follow AddSample, since the attributes go to shapes that are already on the preview
  // page.
  ApplyAllToPreview();
}

// Fill and shadow are applied too, although the page has no items for them, so that the sample
// matches the source in full. A new member that affects the look needs a line here as well as in
// the loaders.
void CKVLinePage::ApplyAllToPreview() {
  ApplyToPreview(kSampleLinePattern, m_pattern);
  ApplyToPreview(kSampleLineWeight, m_weight);
  ApplyToPreview(kSampleLineEndsSize, m_size);
  ApplyColorToPreview(kSampleLineColor, m_lineColor);
  ApplyToPreview(kSampleLineBegin, m_begin);
  ApplyToPreview(kSampleLineEnd, m_end);
  ApplyToPreview(kSampleShadowPattern, m_shadowPattern);
  ApplyColorToPreview(kSampleShadowPatColor, m_shadowPatColor);
  ApplyColorToPreview(kSampleShadowColor, m_shadowColor);
  ApplyToPreview(kSampleFillPattern, m_fillPattern);
  ApplyColorToPreview(kSampleFillPatColor, m_fillPatColor);
  ApplyColorToPreview(kSampleFillColor, m_fillColor);
  if (m_preview) m_preview->ApplySampleAttribute(kSampleCornersRounding, KVSampleValue::Real(m_rounding));
}

void CKVLinePage::ApplyToPreview(int32_t kind, int32_t value) {
  if (m_preview) m_preview->ApplySampleAttribute(kind, KVSampleValue::Number(value));
}

void CKVLinePage::ApplyColorToPreview(int32_t kind, const KV_COLOR_WA& color) {
  if (m_preview) m_preview->ApplySampleAttribute(kind, KVSampleValue::Color(color));
}

// Callers apply the new value to the preview first, so this repaint already shows it.
void CKVLinePage::Changed() {
  SetModified(true);
  if (m_preview) m_preview->update();
}

void CKVLinePage::OnPatternChosen() {
  const int32_t pattern = m_patternList->currentIndex();
  // Picking the current entry again leaves the change mask alone, so Apply does not send a pattern
  // the user did not change.
  if (pattern < 0 || pattern == m_pattern) return;
  m_pattern = pattern;
  ApplyToPreview(kSampleLinePattern, pattern);
  m_changeMask |= kLineChangedPattern;
  Changed();
}

void CKVLinePage::OnColorChosen() {
  KV_COLOR_WA chosen;
  m_colorList->GetColor(chosen);
  // The colour word and the transparency are compared separately, so a change of transparency
  // alone still counts.
  if (chosen.GetWord() == m_lineColor.GetWord() && chosen.transparency == m_lineColor.transparency) {
    return;
  }
  m_lineColor = chosen;
  ApplyColorToPreview(kSampleLineColor, chosen);
  m_changeMask |= kLineChangedColor;
  Changed();
}

void CKVLinePage::OnWeightChosen(int position) {
  int32_t weight = LineWeightOfPosition(position);
  // The custom entry is tested before the sign of the weight, because its weight comes from the
  // dialog and not from the position. Cancelling puts the list back on the stored weight, as the
  // combo box has already moved to the custom entry.
  if (position == kLineWeightCustomPosition) {
    CCustomLineWeightDialog dialog(m_weight, window());
    if (dialog.DoModal() != kIdOk) {
      m_weightList->SetWeight(m_weight);
      return;
    }
    weight = dialog.GetWeight();
  } else if (weight < 0) {
    // A negative weight means the position stands for no weight, and nothing changes.
    return;
  }
  // The list shows the entry of the weight, the custom one for a weight it has none of.
  m_weightList->SetWeight(weight);
  if (weight == m_weight) return;
  m_weight = weight;
  ApplyToPreview(kSampleLineWeight, weight);
  m_changeMask |= kLineChangedWeight;
  Changed();
}

void CKVLinePage::OnLineEndChosen(int32_t id) {
  CStyleComboBox* list = GetList(id);
  const int32_t value = list != nullptr ? list->currentIndex() : -1;
  if (value < 0) return;
  // The size list is the default case; the begin and end ids redirect all three variables
  // together. Pointer, sample kind and mask bit must belong to the same field, or the preview and
  // the sent record would disagree.
  int32_t* stored = &m_size;
  int32_t kind = kSampleLineEndsSize;
  int32_t bit = kLineChangedSize;
  if (id == kLinePageBeginList) {
    stored = &m_begin;
    kind = kSampleLineBegin;
    bit = kLineChangedBegin;
  } else if (id == kLinePageEndList) {
    stored = &m_end;
    kind = kSampleLineEnd;
    bit = kLineChangedEnd;
  }
  if (value == *stored) return;
  *stored = value;
  ApplyToPreview(kind, value);
  m_changeMask |= bit;
  Changed();
}

void CKVLinePage::OnRoundingEdited() {
  // The first keystroke sets the bit and later ones return here. m_rounding keeps its old value
  // until ReadRoundingText runs, so half-typed text is never parsed or complained about.
  if (m_loading || (m_changeMask & kLineChangedRounding) != 0) return;
  m_changeMask |= kLineChangedRounding;
  SetModified(true);
}

// Reads the edit into m_rounding. Text such as "abc" or a negative length brings up the message,
// restores the last good value and selects it for retyping, and the false result lets OnKillActive
// keep the page. An unchanged value returns true without touching the preview or the mask.
bool CKVLinePage::ReadRoundingText() {
  std::u16string typed;
  m_roundingEdit->GetText(typed);
  const std::optional<double> rounding = ParseTypedLength(typed, LengthUnit());
  if (!rounding || *rounding < 0) {
    // A typo or a negative rounding would otherwise round the corners to 0: the rounding stays
    // and the user retypes.
    KVMessageBox(GetAppString(kAppStringNumberNotValid),
                 kvplatform::kMessageOkOnly | kvplatform::kMessageIconInformation);
    ShowRounding();
    m_roundingEdit->SetFocus();
    m_roundingEdit->SetSel(0, -1);
    return false;
  }
  if (*rounding == m_rounding) return true;
  m_rounding = *rounding;
  if (m_preview) m_preview->ApplySampleAttribute(kSampleCornersRounding, KVSampleValue::Real(m_rounding));
  m_changeMask |= kLineChangedRounding;
  Changed();
  return true;
}

void CKVLinePage::OnSpinDelta(int delta) {
  // Recentring comes before any early return, so the next step is again measured from 0 even when
  // this one is ignored.
  if (m_roundingSpin) m_roundingSpin->SetPos(0);
  if (delta == 0 || m_document == nullptr || m_rounding < 0) return;
  // A step up arrives as -1, so subtracting raises the value: with a length step of 0.5, a
  // rounding of 2.0 and delta -1 become 2.5. From 0.25, delta 1 would give -0.25, which the next
  // line turns into 0; that also keeps a value below 0 free to mean "no rounding".
  double rounding = m_rounding - ActiveLengthStep() * delta;
  if (!(rounding >= 0)) rounding = 0;
  m_rounding = rounding;
  if (m_preview) m_preview->ApplySampleAttribute(kSampleCornersRounding, KVSampleValue::Real(m_rounding));
  m_changeMask |= kLineChangedRounding;
  ShowRounding();
  Changed();
}

bool CKVLinePage::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the rounding reads it at once instead of pressing the sheet's default button.
  if (event->type() == QEvent::KeyPress && watched == GetRoundingEdit()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The result is not needed here: a refusal has already shown its message, and the key is
      // consumed in both cases so that it does not reach the default button.
      ReadRoundingText();
      return true;
    }
  }
  return CKVPropertyPage::eventFilter(watched, event);
}

bool CKVLinePage::OnKillActive() {
  // The text is parsed only if the rounding was changed, so leaving an untouched page cannot bring
  // up a message. A page never shown has no edit to read and lets the sheet go on.
  if (!IsInitialised() || (m_changeMask & kLineChangedRounding) == 0 || !m_roundingEdit) return true;
  return ReadRoundingText();
}

// Only fields whose bit is set are assigned; the others keep the record's initial state. Fill and
// shadow members are left out because they serve the preview alone.
KVLineValues CKVLinePage::MakeRecord() const {
  KVLineValues values;
  if ((m_changeMask & kLineChangedPattern) != 0) values.linePattern = m_pattern;
  if ((m_changeMask & kLineChangedWeight) != 0) values.lineWeight = m_weight;
  if ((m_changeMask & kLineChangedColor) != 0) values.lineColor = m_lineColor;
  if ((m_changeMask & kLineChangedBegin) != 0) values.beginArrow = m_begin;
  if ((m_changeMask & kLineChangedEnd) != 0) values.endArrow = m_end;
  if ((m_changeMask & kLineChangedSize) != 0) values.lineEndsSize = m_size;
  // An object without rounding never gets one through the page.
  if ((m_changeMask & kLineChangedRounding) != 0 && m_rounding >= 0) {
    values.cornerRounding = m_rounding;
  }
  return values;
}

void CKVLinePage::Apply() {
  if (m_changeMask == 0) return;
  // The record is built before the mask is cleared, since MakeRecord reads the mask. The rounding
  // is sent from m_rounding, so typed text must have been read by OnKillActive or Enter before
  // this call.
  SendCommandWithData(kLineValuesRecordId, KVPanelRecord(MakeRecord()));
  if (!IsInitialised()) return;
  m_changeMask = 0;
  SetModified(false);
}

// Before MakeItems has run the pointers are null and are skipped, so the result is null, as it is
// for an id that belongs to none of the lists.
CStyleComboBox* CKVLinePage::GetList(int32_t id) const {
  for (CStyleComboBox* list : std::initializer_list<CStyleComboBox*>{
           m_colorList, m_patternList, m_weightList, m_beginList, m_endList, m_sizeList}) {
    if (list != nullptr && GetDialogItemId(list) == id) return list;
  }
  return nullptr;
}

QLineEdit* CKVLinePage::GetRoundingEdit() const {
  return qobject_cast<QLineEdit*>(FindDialogItem(this, kLinePageRoundingEdit));
}

KVUpDownWidget* CKVLinePage::GetRoundingSpin() const {
  return dynamic_cast<KVUpDownWidget*>(FindDialogItem(this, kLinePageRoundingSpin));
}
