/*
 * Shows line attributes in six style lists plus an edit and a spin for the corner rounding, and
 * sends the user's choices. Values arrive through SetControlValue, which stores them and sets the
 * list; choices go through OnIndexChosen, OnWeightChosen or the colour handler, which store first
 * and send afterwards. Enter and the spin both end in ApplyCornerRounding. The document is kept by
 * the lists themselves and not by the panel. OnInitDialog has to run before UpdateControls and the
 * rounding methods, since it makes the edit and spin controls they use.
 */
#include "panels/forms/dock_line_style.h"

#include <QLineEdit>
#include <cmath>
#include <memory>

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
#include "panels/forms/style_panel_support.h"
#include "shell/message_box.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"

KV_REGISTER_PANEL_FORM(kLinePanelId, CDockLineStyle);

namespace {

// "The number is not valid!"

// The spin never reaches an end of its range: it is put back in the middle after every step.
constexpr int16_t kSpinRangeEnd = 30000;

KVDialogTemplate LinePanelTemplate() {
  return {.id = static_cast<int32_t>(kLinePanelId),
          .caption = u"",
          .cx = 150,
          .cy = 136,
          .items = {
              {KVItemKind::kStatic, -1, u"Color:", 6, 6, 54, 8},
              {KVItemKind::kStatic, -1, u"Pattern:", 6, 21, 54, 8},
              {KVItemKind::kStatic, -1, u"Weight:", 6, 36, 54, 8},
              {KVItemKind::kStatic, -1, u"Corner rounding:", 6, 51, 54, 8},
              {KVItemKind::kEdit, static_cast<int32_t>(kCornerRoundingId), u"", 62, 49, 70, 12},
              {KVItemKind::kUpDown, static_cast<int32_t>(kCornerRoundingSpinId), u"", 132, 49, 10, 12},
              {KVItemKind::kGroupBox, -1, u"Line Ends", 2, 66, 146, 66},
              {KVItemKind::kStatic, -1, u"Begin:", 6, 80, 54, 8},
              {KVItemKind::kStatic, -1, u"End:", 6, 95, 54, 8},
              {KVItemKind::kStatic, -1, u"Size:", 6, 110, 54, 8},
          }};
}

// Each number is 2 less than its label's y, as 4 for the label at 6. The corner rounding at 51 has
// no row, because its edit and spin come from the template.
constexpr KVStyleListRow kLineListRows[] = {
    {kLineColorId, 4},   {kLinePatternId, 19}, {kLineWeightId, 34},
    {kBeginArrowId, 78}, {kEndArrowId, 93},    {kArrowSizeId, 108},
};

template <typename List>
List* MakeList(CDlgForm& panel, uint32_t id) {
  auto* list = new List(&panel);
  // GetList and the connections made in OnInitDialog recognise a list by this id.
  SetDialogItemId(*list, static_cast<int32_t>(id));
  return list;
}

}  // namespace

CDockLineStyle::CDockLineStyle(uint32_t id, QWidget* owner)
    : CDlgForm(id, owner),
      m_colorList(MakeList<CCommonColorComboBox>(*this, kLineColorId)),
      m_patternList(MakeList<CLinePatternComboBox>(*this, kLinePatternId)),
      m_weightList(MakeList<CLineWidthComboBox>(*this, kLineWeightId)),
      m_beginList(MakeList<CLineBeginComboBox>(*this, kBeginArrowId)),
      m_endList(MakeList<CLineEndComboBox>(*this, kEndArrowId)),
      m_sizeList(MakeList<CLineSizeComboBox>(*this, kArrowSizeId)) {}

CDockLineStyle::~CDockLineStyle() = default;

bool CDockLineStyle::OnInitDialog() {
  CreateDialogItems(*this, LinePanelTemplate());
  PlaceStyleLists(*this, kLineListRows);
  m_roundingEdit = std::make_unique<CKVEditControl>(this, static_cast<int32_t>(kCornerRoundingId));
  m_roundingSpin = std::make_unique<CKVSpinButtonControl>(this, static_cast<int32_t>(kCornerRoundingSpinId));
  // The edit is not made the spin's buddy: the up-down would write its bare position into it,
  // while the panel shows lengths in the drawing's unit. The spin runs downwards, so a step up
  // is a delta of -1, and it is put back in the middle after every step.
  m_roundingSpin->SetRange(kSpinRangeEnd, -kSpinRangeEnd);
  m_roundingSpin->SetPos(0);
  // The handler is set after the first SetPos, so putting the spin in the middle can't count as a
  // step.
  if (KVUpDownWidget* spin = GetCornerRoundingSpin()) {
    spin->onPositionChanged = [this](int16_t position) { OnSpinDelta(position); };
  }

  // The painters get functions and not values, so each drawing uses the weight and colour held at
  // that moment; -1 is passed until a weight has come.
  SetLineListPainters({m_colorList, m_patternList, m_weightList, m_beginList, m_endList, m_sizeList},
                      [this] { return m_weight == kNotShownYet ? -1 : m_weight; },
                      [this] { return m_color.GetWord(); });
  QObject::connect(m_colorList, &QComboBox::activated, this, [this] {
    KV_COLOR_WA chosen;
    m_colorList->GetColor(chosen);
    // Only the colour word is kept, and later updates are compared by it alone, while the record
    // sent is built from the whole chosen colour.
    m_color.SetWord(chosen.GetWord());
    SendCommandWithData(kLineColorId, KVPanelRecord(chosen));
  });
  QObject::connect(m_weightList, &QComboBox::activated, this, [this](int position) { OnWeightChosen(position); });
  // For these four the list position is itself the value, so one handler serves them; the id is
  // copied into the lambda because `list` changes with each pass.
  for (CStyleComboBox* list : std::initializer_list<CStyleComboBox*>{m_patternList, m_beginList, m_endList, m_sizeList}) {
    const auto id = static_cast<uint32_t>(GetDialogItemId(list));
    QObject::connect(list, &QComboBox::activated, this, [this, id] { OnIndexChosen(id); });
  }
  return true;
}

std::array<CStyleComboBox*, 6> CDockLineStyle::Lists() const {
  return {m_colorList, m_patternList, m_weightList, m_beginList, m_endList, m_sizeList};
}

// Call it with one of the four index ids only: any other id ends in the default and would
// overwrite the arrow size.
int32_t& CDockLineStyle::StoredIndex(uint32_t id) {
  switch (id) {
    case kLinePatternId: return m_pattern;
    case kBeginArrowId: return m_beginArrow;
    case kEndArrowId: return m_endArrow;
    default: return m_arrowSize;
  }
}

CStyleComboBox* CDockLineStyle::GetList(uint32_t id) const {
  for (CStyleComboBox* list : Lists()) {
    if (GetDialogItemId(list) == static_cast<int32_t>(id)) return list;
  }
  return nullptr;
}

QLineEdit* CDockLineStyle::GetCornerRoundingEdit() const {
  return qobject_cast<QLineEdit*>(FindDialogItem(this, static_cast<int32_t>(kCornerRoundingId)));
}

KVUpDownWidget* CDockLineStyle::GetCornerRoundingSpin() const {
  return dynamic_cast<KVUpDownWidget*>(FindDialogItem(this, static_cast<int32_t>(kCornerRoundingSpinId)));
}

void CDockLineStyle::UpdateControls() {
  if (!UpdateControl(kLinePanelId)) SetControlValue(kLinePanelId, KVPanelValue());
  for (const uint32_t id : {kLinePatternId, kLineWeightId, kLineColorId, kBeginArrowId, kEndArrowId, kArrowSizeId}) {
    UpdateControl(id);
  }
  // An update never replaces a rounding being typed.
  if (!m_roundingEdit->HasFocus()) UpdateControl(kCornerRoundingId);
  // SetControlValue ignores the spin's id, so this update brings no value and matters only for
  // enabling the spin.
  UpdateControl(kCornerRoundingSpinId);
}

void CDockLineStyle::ForgetDocument(const CKVDocument* document) {
  for (CStyleComboBox* list : Lists()) {
    if (list != nullptr && list->GetDocument() == document) list->SetDocument(nullptr);
  }
}

void CDockLineStyle::SetControlValue(uint32_t id, const KVPanelValue& value) {
  switch (id) {
    case kLinePanelId: {
      // The drawing the swatches and line ends are drawn for.
      CKVDocument* document = nullptr;
      if (CKVDocument* const* given = value.Get<CKVDocument*>()) {
        document = *given;
      } else if (!value.IsNone()) {
        document = ActiveDrawingDocument();
      }
      for (CStyleComboBox* list : Lists()) {
        if (list->GetDocument() != document) list->SetDocument(document);
      }
      return;
    }
    case kLinePatternId:
    case kBeginArrowId:
    case kEndArrowId:
    case kArrowSizeId: {
      const int32_t* index = value.Get<int32_t>();
      int32_t& stored = StoredIndex(id);
      if (index == nullptr || *index == stored) return;
      stored = *index;
      // QComboBox does not emit `activated` for setCurrentIndex, so showing an update sends no
      // command back.
      GetList(id)->setCurrentIndex(*index);
      return;
    }
    case kLineWeightId: {
      const int32_t* weight = value.Get<int32_t>();
      if (weight == nullptr || *weight == m_weight) return;
      m_weight = *weight;
      m_weightList->SetWeight(*weight);
      return;
    }
    case kLineColorId: {
      const KV_COLOR_WA* color = value.Get<KV_COLOR_WA>();
      if (color == nullptr || color->GetWord() == m_color.GetWord()) return;
      m_color.SetWord(color->GetWord());
      m_colorList->SetColor(KV_COLOR_WA(color->GetWord()));
      return;
    }
    case kCornerRoundingId: {
      const double* rounding = value.Get<double>();
      if (rounding == nullptr) return;
      // There is no test for an equal value here: the text also depends on the active unit, so the
      // same rounding may need new text. ShowCornerRounding compares the texts instead.
      m_cornerRounding = *rounding;
      ShowCornerRounding();
      return;
    }
    default: return;
  }
}

void CDockLineStyle::OnIndexChosen(uint32_t id) {
  const int32_t index = GetList(id)->currentIndex();
  // -1 means that no entry is selected and must not be stored or sent as a value.
  if (index < 0) return;
  StoredIndex(id) = index;
  SendCommandWithData(id, KVPanelRecord(index));
}

void CDockLineStyle::OnWeightChosen(int position) {
  int32_t weight = LineWeightOfPosition(position);
  if (position == kLineWeightCustomPosition) {
    CCustomLineWeightDialog dialog(m_weight == kNotShownYet ? 0 : m_weight, window());
    if (dialog.DoModal() != kIdOk) {
      // The list goes back to the weight the objects have; nothing is sent.
      UpdateControl(kLineWeightId);
      // The update alone is not enough: SetControlValue returns early for a weight equal to
      // m_weight, and the list would stay on the custom entry.
      if (m_weight != kNotShownYet) m_weightList->SetWeight(m_weight);
      return;
    }
    weight = dialog.GetWeight();
  }
  if (weight < 0) {
    // A negative weight typed into the dialog changes nothing; the list shows the weight held.
    if (m_weight != kNotShownYet) m_weightList->SetWeight(m_weight);
    return;
  }
  m_weight = weight;
  m_weightList->SetWeight(weight);
  SendCommandWithData(kLineWeightId, KVPanelRecord(weight));
}

void CDockLineStyle::OnEnterKey(uint32_t id) {
  if (id != kCornerRoundingId) return;
  std::u16string typed;
  m_roundingEdit->GetText(typed);
  const std::optional<double> rounding = ParseTypedLength(typed, ActiveLengthUnit());
  if (!rounding) {
    // A typo would otherwise round the corners to 0: the value stays and the user retypes.
    KVMessageBox(GetAppString(kAppStringNumberNotValid), kvplatform::kMessageOkOnly | kvplatform::kMessageIconInformation);
    ShowCornerRounding();
    m_roundingEdit->SetFocus();
    m_roundingEdit->SetSel(0, -1);
    return;
  }
  // Focus is given up first because UpdateControls skips the rounding while the edit has it.
  ReturnFocusToView();
  // A typed -3 is applied as 0.
  ApplyCornerRounding(*rounding < 0 ? 0.0 : *rounding);
}

void CDockLineStyle::OnEscapeKey(uint32_t id) {
  // The typed text is discarded by showing the stored rounding again; other ids only give up the
  // focus.
  if (id == kCornerRoundingId) ShowCornerRounding();
  ReturnFocusToView();
}

void CDockLineStyle::OnSpinDelta(int delta) {
  // The position equals the delta only if each step starts from 0, so the spin is put back before
  // anything else.
  m_roundingSpin->SetPos(0);
  if (delta == 0) return;
  // With a rounding of 2 and a step of 0.5, up (delta -1) gives 2.5 and down (delta 1) gives 1.5;
  // down from 0.25 gives -0.25, which becomes 0.
  double rounding = m_cornerRounding - ActiveLengthStep() * delta;
  // Written as a negated test so that a NaN also ends as 0.
  if (!(rounding >= 0)) rounding = 0;
  ApplyCornerRounding(rounding);
}

void CDockLineStyle::ApplyCornerRounding(double rounding) {
  m_cornerRounding = rounding;
  SendCommandWithData(kCornerRoundingId, KVPanelRecord(rounding));
  // Runs even if the number is unchanged, because it replaces the typed text with the formatted
  // length.
  ShowCornerRounding();
}

void CDockLineStyle::ShowCornerRounding() {
  std::u16string text;
  // Nothing to show before the first value came.
  if (m_cornerRounding >= 0) FormatLengthWithUnits(text, m_cornerRounding, ActiveLengthUnit(), true);
  std::u16string held;
  m_roundingEdit->GetText(held);
  // Equal text is not written again, which spares the edit a needless change on each update.
  if (held != text) m_roundingEdit->SetText(text);
}
