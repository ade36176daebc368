/*
 * Runs the colour chooser around two values: m_current, the colour word being edited, and
 * m_transparency, a percentage kept apart from it until GetColor() joins them. Each source of
 * change (pickers, sliders, typed numbers, scheme list, system chooser) updates these first and
 * then brings the other items into line. Setting an item can raise its own change signal, so most
 * handlers run through Guarded(), which drops nested calls. Typed fields have a second path: the
 * state before the first keystroke is remembered, and CheckField() brings it back when the text is
 * refused, on leaving the field or on OK.
 */
#include "dialogs/colors/color_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "dialogs/base/control_text.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/color_dialog_template.h"
#include "dialogs/colors/color_field_text.h"
#include "dialogs/colors/system_color_dialog.h"
#include "model/base/app_strings.h"
#include "model/base/color/color_palette.h"
#include "model/base/model_context.h"
#include "model/base/number_text.h"
#include "model/document/document.h"
#include "platform/ui_host.h"

namespace {

constexpr int32_t kHideCustomText = 286;
constexpr int32_t kShowCustomText = 287;

bool g_customShown = false;

CKVDocument* ActiveDocument() {
  KVAppServices* app = ModelContext().app;
  return app != nullptr ? app->GetCurrentDocument() : nullptr;
}

// The items that come and go with the custom section; the fourth channel's row only in CMYK.
std::vector<int32_t> CustomSectionItems() {
  std::vector<int32_t> ids{kColorHueStrip, kColorSchemeCombo, kColorSystemButton};
  for (int i = 0; i < 3; ++i) {
    ids.insert(ids.end(), {kColorFirstLetter + i, kColorFirstSlider + i, kColorFirstEdit + i, kColorFirstUnit + i});
  }
  return ids;
}

std::array<int32_t, 4> FourthChannelItems() {
  return {kColorFirstLetter + 3, kColorFirstSlider + 3, kColorFirstEdit + 3, kColorFirstUnit + 3};
}

// Pads the number to three characters so the percent sign keeps its column: 5 gives two spaces and
// "5%", 100 gives "100%".
std::u16string PercentText(int value) {
  std::u16string digits = FormatDecimalText(value);
  while (digits.size() < 3) digits.insert(digits.begin(), u' ');
  return digits + u'%';
}

}  // namespace

bool ColorDialogCustomShown() { return g_customShown; }
void SetColorDialogCustomShown(bool shown) { g_customShown = shown; }

CKVColorDlg::CKVColorDlg(const KV_COLOR_WA& colour, uint8_t transparency, QWidget* parent)
    : CKVDialog(ColorDialogTemplate(), parent),
      m_old(colour.GetWord()),
      m_current(colour),
      m_transparency(TransparencyPercent(transparency)),
      m_document(ActiveDocument()) {
  // m_old was built from the bare word, so its transparency is set here for RestoreOldColor() to
  // read back.
  m_old.transparency = m_transparency;
  if (m_document == nullptr) {
    m_defaultPalette = std::make_unique<KVColorTable>();
    InitDefaultColorPalette(*m_defaultPalette);
  }
}

CKVColorDlg::CKVColorDlg(const KV_COLOR& colour, QWidget* parent)
    : CKVColorDlg(KV_COLOR_WA(colour.GetWord()), 0, parent) {}

CKVColorDlg::CKVColorDlg(const KV_COLOR_WA& colour, QWidget* parent)
    : CKVColorDlg(colour, colour.transparency, parent) {}

CKVColorDlg::~CKVColorDlg() = default;

const KVColorTable* CKVColorDlg::GetPickerColorTable() const {
  return m_document != nullptr ? &m_document->GetColorTable() : m_defaultPalette.get();
}

// The transparency byte inside m_current is not kept up to date while the dialog runs;
// m_transparency holds the real value, so the result is built from the bare word and that.
KV_COLOR_WA CKVColorDlg::GetColor() const {
  KV_COLOR_WA result(m_current.GetWord());
  result.transparency = m_transparency;
  return result;
}

COLORREF CKVColorDlg::GetOldRGB() const { return m_old.ToRGB(GetPickerColorTable()); }

KV_COLOR CKVColorDlg::ChooseSystemColor(const KV_COLOR& colour) {
  return ::ChooseSystemColor(colour, m_document != nullptr ? GetPickerColorTable() : nullptr, this);
}

// A call that arrives while another is running is dropped, not queued. Work that itself needs a
// guarded method must therefore call it before or after its own Guarded() block, as
// RestoreOldColor() does with PickColor().
template <typename Work>
void CKVColorDlg::Guarded(Work work) {
  if (!m_idle) return;
  m_idle = false;
  work();
  m_idle = true;
}

bool CKVColorDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // Guarded handlers stay off until the items are filled, and the signals are connected last, so
  // setting start values does not count as a change by the user.
  m_idle = false;
  CKVEditControl(this, kColorIndexEdit).SetReadOnly(true);
  CreatePickers();
  CKVSliderControl transparency(this, kColorTransparencySlider);
  // The range goes in before the position, because a slider limits a position to the range it has
  // at that moment.
  transparency.SetRange(0, 100);
  transparency.SetPos(m_transparency);
  CKVControl(this, kColorTransparencyEdit).SetText(PercentText(m_transparency));
  for (int32_t id : {kColorTransparencySlider, kColorTransparencyEdit, kColorTransparencyLabel}) {
    CKVControl(this, id).Show();
  }
  // The scheme list is still empty here, so the fourth channel's row is settled later, by
  // FillChannelControls().
  ApplyCustomSection(false);
  CKVComboBoxControl scheme(this, kColorSchemeCombo);
  scheme.ResetContent();
  // The order matters: ShownScheme(), SelectScheme() and OnSchemeChanged() take index 0 as RGB and
  // 1 as CMYK.
  scheme.AddString(u"RGB Scheme");
  scheme.AddString(u"CMYK Scheme");
  SelectScheme();
  FillChannelControls();
  ConnectItems();
  m_idle = true;
  return true;
}

void CKVColorDlg::CreatePickers() {
  // Hides the placeholder and answers its rectangle; a missing placeholder gives an empty one.
  const auto place = [this](int32_t id) {
    QWidget* placeholder = GetDlgItem(id);
    if (placeholder == nullptr) return QRect();
    placeholder->hide();
    return placeholder->geometry();
  };
  // The pickers stand where the template keeps room for them, so they follow the dialog's font.
  const QRect grid = place(kColorPalettePlace);
  m_palette = new CPaletteStatic(*this, this);
  // Division drops the remainder, so the grid is then sized from whole cells plus one pixel and
  // may come out smaller than its place.
  m_palette->SetCellSize(grid.width() / kPaletteGridCells, grid.height() / kPaletteGridCells);
  m_palette->Create(kColorPaletteGrid, QRect(grid.topLeft(), QSize(m_palette->CellWidth() * kPaletteGridCells + 1,
                                                                    m_palette->CellHeight() * kPaletteGridCells + 1)));
  // The wells are given the addresses of m_current and m_old, so a change of colour is an
  // assignment to the member followed by RefreshCurrent().
  m_currentWell = new CColorStatic(*this, &m_current, this);
  m_currentWell->Create(kColorCurrentWell, place(kColorCurrentPlace));
  m_oldWell = new CColorStaticOLD(*this, &m_old, this);
  m_oldWell->Create(kColorOldWell, place(kColorOldPlace));
  m_strip = new CGammaStatic(*this, this);
  m_strip->Create(kColorHueStrip, place(kColorStripPlace));
}

void CKVColorDlg::ConnectItems() {
  if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kColorSchemeCombo))) {
    // The activated signal comes only from a choice by the user, so SelectScheme() does not
    // trigger a conversion.
    connect(combo, &QComboBox::activated, this, [this](int index) { OnSchemeChanged(index); });
  }
  for (int i = 0; i < 4; ++i) {
    if (auto* slider = qobject_cast<QSlider*>(GetDlgItem(kColorFirstSlider + i))) {
      connect(slider, &QSlider::valueChanged, this, [this] { OnSliderMoved(); });
    }
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kColorFirstEdit + i))) {
      // Unlike textChanged, textEdited is not sent for text set by the program, so the numbers
      // written by the slider handlers do not come back as typing.
      connect(edit, &QLineEdit::textEdited, this, [this, i] { OnValueTyped(i); });
      connect(edit, &QLineEdit::editingFinished, this, [this, i] { CheckField(kColorFirstEdit + i); });
    }
  }
  if (auto* slider = qobject_cast<QSlider*>(GetDlgItem(kColorTransparencySlider))) {
    connect(slider, &QSlider::valueChanged, this, [this](int position) { OnTransparencyMoved(position); });
  }
  if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kColorTransparencyEdit))) {
    connect(edit, &QLineEdit::textEdited, this, [this] { OnTransparencyTyped(); });
    connect(edit, &QLineEdit::editingFinished, this, [this] { CheckField(kColorTransparencyEdit); });
  }
}

// Shows or hides the section's items to match g_customShown, which the caller must have updated
// already. Opening passes false for resize, and then the layout changes only if the section is
// hidden; a toggle passes true and moves the buttons either way.
void CKVColorDlg::ApplyCustomSection(bool resize) {
  const bool shown = g_customShown;
  CKVControl(this, kColorCustomButton).SetText(GetAppString(shown ? kHideCustomText : kShowCustomText));
  for (int32_t id : CustomSectionItems()) {
    CKVControl item(this, id);
    shown ? item.Show() : item.Hide();
  }
  const bool fourth = shown && ShownScheme() == KVColorScheme::kCmyk;
  for (int32_t id : FourthChannelItems()) {
    CKVControl item(this, id);
    fourth ? item.Show() : item.Hide();
  }
  // The template is laid out with the section shown.
  if (!resize && shown) return;
  const int height = CustomSectionHeight(*this);
  const int shift = shown ? height : -height;
  setFixedSize(width(), this->height() + shift);
  for (int32_t id : {kIdOk, kIdCancel, kIdHelpButton}) {
    if (QWidget* item = GetDlgItem(id)) item->move(item->x(), item->y() + shift);
  }
}

// A missing list or one with no selection counts as RGB.
KVColorScheme CKVColorDlg::ShownScheme() const {
  const auto* combo = qobject_cast<const QComboBox*>(GetDlgItem(kColorSchemeCombo));
  return combo != nullptr && combo->currentIndex() == 1 ? KVColorScheme::kCmyk : KVColorScheme::kRgb;
}

void CKVColorDlg::SelectScheme() {
  CKVComboBoxControl(this, kColorSchemeCombo)
      .SetCurSel(SchemeOf(m_current, GetPickerColorTable()) == KVColorScheme::kCmyk ? 1 : 0);
}

// Brings sliders, numbers, letters and units into line with m_current. When ChannelsOf() has no
// answer for the colour, the channel items keep what they show and only the index is updated.
void CKVColorDlg::FillChannelControls() {
  const std::optional<KVColorChannels> channels = ChannelsOf(m_current, GetPickerColorTable());
  if (channels) {
    const bool cmyk = channels->scheme == KVColorScheme::kCmyk;
    const char16_t* letters = cmyk ? u"CMYK" : u"RGB";
    for (int i = 0; i < 4; ++i) {
      const bool used = i < channels->Count();
      CKVControl(this, kColorFirstLetter + i).SetText(used ? std::u16string(1, letters[i]) : std::u16string());
      CKVSliderControl slider(this, kColorFirstSlider + i);
      // The range is set before the position: going from CMYK to RGB, a value of 200 would
      // otherwise be cut to 100.
      slider.SetRange(0, cmyk ? 100 : 255);
      if (used) slider.SetPos(channels->values[i]);
      if (used) CKVControl(this, kColorFirstEdit + i).SetText(FormatDecimalText(channels->values[i]));
      CKVControl(this, kColorFirstUnit + i).SetText(cmyk ? u"%" : u"");
    }
    const bool fourth = cmyk && g_customShown;
    for (int32_t id : FourthChannelItems()) {
      CKVControl item(this, id);
      fourth ? item.Show() : item.Hide();
    }
  }
  UpdateIndexEdit();
}

void CKVColorDlg::UpdateIndexEdit() {
  // With no kind bits set the word is a palette index and its value bits are shown; other kinds
  // have no index.
  const uint32_t word = m_current.GetWord();
  CKVControl(this, kColorIndexEdit)
      .SetText((word & KV_COLOR::kKindMask) != 0 ? std::u16string(u"N/A")
                                                 : FormatDecimalText(word & KV_COLOR::kValueMask));
}

void CKVColorDlg::RefreshCurrent() {
  if (m_currentWell != nullptr) m_currentWell->Refresh();
}

// Takes a colour from a picker and lets the scheme list follow its kind. The transparency
// percentage is left alone.
void CKVColorDlg::PickColor(const KV_COLOR_WA& colour) {
  Guarded([&] {
    m_current = colour;
    RefreshCurrent();
    SelectScheme();
    FillChannelControls();
  });
}

void CKVColorDlg::RestoreOldColor() {
  // PickColor() has its own guard, so it has to run before the block below; inside it, the call
  // would be dropped.
  PickColor(m_old);
  Guarded([&] {
    m_transparency = m_old.transparency;
    CKVSliderControl(this, kColorTransparencySlider).SetPos(m_transparency);
    CKVControl(this, kColorTransparencyEdit).SetText(PercentText(m_transparency));
  });
}

void CKVColorDlg::OnCommand(int32_t id) {
  if (id == kColorCustomButton) OnToggleCustom();
  if (id == kColorSystemButton) OnSystemColor();
}

void CKVColorDlg::OnToggleCustom() {
  Guarded([&] {
    g_customShown = !g_customShown;
    ApplyCustomSection(true);
  });
}

void CKVColorDlg::OnSchemeChanged(int index) {
  Guarded([&] {
    // The list already shows the new scheme, so the colour is converted to it and SelectScheme()
    // is not needed.
    m_current = ToScheme(m_current, index == 1 ? KVColorScheme::kCmyk : KVColorScheme::kRgb, GetPickerColorTable());
    RefreshCurrent();
    FillChannelControls();
  });
}

void CKVColorDlg::OnSliderMoved() {
  Guarded([&] {
    KVColorChannels channels;
    channels.scheme = ShownScheme();
    const int range = channels.scheme == KVColorScheme::kCmyk ? 101 : 256;
    for (int i = 0; i < channels.Count(); ++i) {
      // The remainder keeps a value within 0 to 100 or 0 to 255; 100 and 255 themselves pass
      // unchanged.
      channels.values[i] = CKVSliderControl(this, kColorFirstSlider + i).GetPos() % range;
    }
    m_current = ResolveColor(m_current, GetPickerColorTable());
    // The argument is worked out before the word is replaced, so the no-colour bit of the present
    // colour carries over to the one built from the sliders.
    m_current.SetWord(WithNoneBitOf(ColorOfChannels(channels), m_current).GetWord());
    RefreshCurrent();
    UpdateIndexEdit();
    for (int i = 0; i < 4; ++i) {
      CKVControl(this, kColorFirstEdit + i)
          .SetText(FormatDecimalText(CKVSliderControl(this, kColorFirstSlider + i).GetPos()));
    }
  });
}

// Moves the typed channel's slider, then builds the colour from all sliders in use. The start
// state has to be kept first, while colour and sliders are still untouched. The guard stops the
// slider's signal from reaching OnSliderMoved(), which would rewrite the text under the cursor.
void CKVColorDlg::OnValueTyped(int channel) {
  Guarded([&] {
    // Text that is no value yet changes nothing; leaving the field refuses it.
    KeepFieldStart(kColorFirstEdit + channel);
    const std::optional<int> typed = FieldValue(kColorFirstEdit + channel);
    if (!typed) return;
    KVColorChannels channels;
    channels.scheme = ShownScheme();
    CKVSliderControl(this, kColorFirstSlider + channel).SetPos(*typed);
    for (int i = 0; i < channels.Count(); ++i) channels.values[i] = CKVSliderControl(this, kColorFirstSlider + i).GetPos();
    m_current = ResolveColor(m_current, GetPickerColorTable());
    m_current.SetWord(WithNoneBitOf(ColorOfChannels(channels), m_current).GetWord());
    RefreshCurrent();
    UpdateIndexEdit();
  });
}

// This handler is not guarded, so code that must not have the number rewritten has to block the
// slider's signals.
void CKVColorDlg::OnTransparencyMoved(int position) {
  m_transparency = TransparencyPercent(position);
  CKVControl(this, kColorTransparencyEdit).SetText(PercentText(m_transparency));
}

void CKVColorDlg::OnTransparencyTyped() {
  KeepFieldStart(kColorTransparencyEdit);
  const std::optional<int> typed = FieldValue(kColorTransparencyEdit);
  if (!typed) return;
  // Without the blocker below, typing "5" would come back through OnTransparencyMoved() as padded
  // text with a percent sign in mid-entry.
  m_transparency = TransparencyPercent(*typed);
  if (auto* slider = qobject_cast<QSlider*>(GetDlgItem(kColorTransparencySlider))) {
    const QSignalBlocker quiet(slider);  // the typed text stays as it is
    slider->setValue(m_transparency);
  }
}

void CKVColorDlg::OnSystemColor() {
  // The chooser runs inside the guard, so other guarded handlers do nothing until it answers.
  Guarded([&] {
    m_current = KV_COLOR_WA(ChooseSystemColor(m_current).GetWord());
    RefreshCurrent();
    SelectScheme();
    FillChannelControls();
  });
}

// Gives nothing for a missing item or unacceptable text. Channel limits follow the scheme shown:
// 150 fits RGB's 0 to 255 but not CMYK's 0 to 100.
std::optional<int> CKVColorDlg::FieldValue(int32_t id) const {
  QWidget* item = GetDlgItem(id);
  if (item == nullptr) return std::nullopt;
  const std::u16string text = ReadItemText(*item);
  if (id == kColorTransparencyEdit) return ParseFieldValue(text, 0, 100, true);
  return ParseFieldValue(text, 0, ShownScheme() == KVColorScheme::kCmyk ? 100 : 255, false);
}

void CKVColorDlg::RestoreField(int32_t id) {
  if (id == kColorTransparencyEdit) {
    CKVControl(this, id).SetText(PercentText(m_transparency));
  } else {
    // Edits and sliders are numbered in the same order: edit 1267 is channel 2, whose slider is
    // 1263. The slider must already hold the value to go back to.
    const int position = CKVSliderControl(this, kColorFirstSlider + (id - kColorFirstEdit)).GetPos();
    CKVControl(this, id).SetText(FormatDecimalText(position));
  }
}

// Later keystrokes in the same field return at once, so the state from before the first one
// survives; typing in another field replaces it. The colour is kept as well as the sliders because
// typing turns a palette index into channel values, from which the index cannot be read back.
void CKVColorDlg::KeepFieldStart(int32_t id) {
  if (m_fieldStart && m_fieldStart->id == id) return;
  FieldStart start{.id = id, .colour = m_current, .transparency = m_transparency, .sliders = {}};
  for (int i = 0; i < 4; ++i) start.sliders[i] = CKVSliderControl(this, kColorFirstSlider + i).GetPos();
  m_fieldStart = start;
}

// Must run inside Guarded(), or moving the sliders would rebuild m_current from half-restored
// positions. The text is restored last, since RestoreField() reads the slider or m_transparency.
// With no state kept for this field, only its text is reset.
void CKVColorDlg::BackToFieldStart(int32_t id) {
  if (m_fieldStart && m_fieldStart->id == id) {
    m_current = m_fieldStart->colour;
    m_transparency = m_fieldStart->transparency;
    for (int i = 0; i < 4; ++i) CKVSliderControl(this, kColorFirstSlider + i).SetPos(m_fieldStart->sliders[i]);
    if (auto* slider = qobject_cast<QSlider*>(GetDlgItem(kColorTransparencySlider))) {
      const QSignalBlocker quiet(slider);
      slider->setValue(m_transparency);
    }
    RefreshCurrent();
    UpdateIndexEdit();
  }
  m_fieldStart.reset();
  RestoreField(id);
}

// True lets the caller go on. Hidden fields pass unchecked, such as the fourth channel in RGB. If
// another guarded handler is running, the refusal is skipped and the answer is true, so losing
// focus to the message box does not bring up a second message.
bool CKVColorDlg::CheckField(int32_t id) {
  QWidget* item = GetDlgItem(id);
  if (item == nullptr || !item->isVisible()) return true;
  if (FieldValue(id)) {
    // The value is accepted, so the next keystroke here starts from a new remembered state.
    if (m_fieldStart && m_fieldStart->id == id) m_fieldStart.reset();
    return true;
  }
  // Leaving for Cancel keeps nothing, so there is nothing to refuse.
  if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus == GetDlgItem(kIdCancel)) {
    Guarded([&] { BackToFieldStart(id); });
    return false;
  }
  bool refused = false;
  Guarded([&] {
    const std::u16string message = id == kColorTransparencyEdit
                                       ? TransparencyFieldMessage()
                                       : ColorFieldMessage(ShownScheme(), id - kColorFirstEdit);
    kvplatform::GetUiHost().ShowAppMessage(message, kvplatform::kMessageOkOnly | kMessageIconExclamation,
                                           std::u16string());
    // Restoring comes before selecting, so that the selection covers the old value and typing
    // replaces it.
    BackToFieldStart(id);
    item->setFocus();
    SelectItemText(*item);
    refused = true;
    m_justRefused = true;
    // The flag lasts until control returns to the event loop. Enter can finish the edit and press
    // OK in one event, and OnOK() must then not close the dialog with the restored value.
    QTimer::singleShot(0, this, [this] { m_justRefused = false; });
  });
  return !refused;
}

void CKVColorDlg::OnOK() {
  if (m_justRefused) return;
  // Fields are checked again because OK can be reached without leaving the edit. The first refusal
  // ends the loop and keeps the dialog open, so at most one message appears.
  for (int32_t id : {kColorFirstEdit, kColorFirstEdit + 1, kColorFirstEdit + 2, kColorFirstEdit + 3,
                     kColorTransparencyEdit}) {
    if (!CheckField(id)) return;
  }
  EndDialog(kIdOk);
}
