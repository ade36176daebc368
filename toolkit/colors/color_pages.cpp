/*
 * Runs the colour dialog's two pages: one with hexagon and grey pickers, the other with a
 * spectrum, a luminance bar and six number fields. A pick or an edit is worked into a colour,
 * given to the dialog through SetNewColor and passed to the opposite page through the dialog's
 * Sync calls. On the custom page the values, the fields and the two pickers describe one colour,
 * so each handler derives what was not entered and rewrites the fields. It does so under m_guard,
 * which keeps those text changes from being taken for typing.
 */
#include "toolkit/colors/color_pages.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QLineEdit>

#include "toolkit/colors/color_dialog.h"
#include "toolkit/colors/color_model.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/up_down_ctrl.h"
#include "toolkit/modal_runner.h"

namespace {

constexpr int kFieldMax = 255;
constexpr char16_t kNotAnInteger[] = u"Please enter an integer.";
constexpr char16_t kNotPositive[] = u"Please enter a positive integer.";
constexpr char16_t kOutOfRange[] = u"Please enter an integer between 0 and 255.";

void Place(QWidget& widget, const QWidget& page, int x, int y, int cx, int cy) {
  widget.setGeometry(DialogUnitsRect(page, x, y, cx, cy));
}

QLabel* MakeLabel(QWidget* page, const char* text, int x, int y, int cx) {
  auto* label = new QLabel(QString::fromUtf8(text), page);
  Place(*label, *page, x, y, cx, 8);
  return label;
}

}  // namespace

// Rounds to nearest, so 0.5 gives 128, where the truncation in the colour model would give 127.
// The negated test sends a NaN to 255 along with levels that are too large.
int Round255(double x) {
  const double scaled = std::trunc(x * 255 + 0.5);
  if (!(scaled < 256)) return 255;
  return scaled < 0 ? 0 : static_cast<int>(scaled);
}

// The half step puts a level in the middle of its byte, so that truncation in HslToRgb lands back
// on it: luminance 128 becomes about 0.504 and, with saturation 0, all three channels come out as
// 128. The top level, 255.5 / 255, is held to 1.
double From255(int n) {
  const double x = (n + 0.5) * 0.00392156862745098;
  return x > 1 ? 1 : x;
}

// ---- Standard page ----

CColorPage1::CColorPage1(CKVSColorDialog* dialog) : m_dialog(dialog) {
  MakeLabel(this, "Colors:", 2, 4, 60);
  m_hexagons = new CKVSColorPickerCtrl(kHexagonsId, this);
  m_greys = new CKVSColorPickerCtrl(kGreysId, this);
  Place(*m_hexagons, *this, 2, 17, 143, 107);
  Place(*m_greys, *this, 2, 131, 143, 26);
  // Both pickers get the dialog's palette before their mode is set; the palette stays the dialog's
  // to keep.
  m_hexagons->SetPalette(dialog->Palette());
  m_greys->SetPalette(dialog->Palette());
  m_hexagons->SetMode(CKVSColorPickerCtrl::kHexagons);
  m_greys->SetMode(CKVSColorPickerCtrl::kGreys);
}

// The pick runs before EndDialog, so the new colour is already stored when a double click closes
// the dialog with OK.
bool CColorPage1::OnCommand(uint32_t id, uint32_t code) {
  if (id != kHexagonsId && id != kGreysId) return false;
  if (code != CKVSColorPickerCtrl::kBnClicked && code != CKVSColorPickerCtrl::kBnDoubleClicked) return false;
  // A double click picks as a click does, so the colour it ends with is the one under it.
  if (id == kHexagonsId) {
    OnHexagonPick();
  } else {
    OnGreyPick();
  }
  if (code == CKVSColorPickerCtrl::kBnDoubleClicked) m_dialog->EndDialog(kKVSIdOk);
  return true;
}

void CColorPage1::OnHexagonPick() {
  const COLORREF picked = m_hexagons->GetColor();
  m_dialog->SetNewColor(picked);
  // The dialog is given the colour as picked, but the other controls need real channel values, so
  // a palette-index colour is resolved first.
  const COLORREF rgb = m_dialog->ScreenColorOf(picked);
  m_dialog->SyncCustomPage(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  // The grey picker on this page is brought into line directly, as SyncCustomPage is for the other
  // page.
  m_greys->SetColorOnly(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  m_greys->update();
}

void CColorPage1::OnGreyPick() {
  double hue = 0;
  double luminance = 0;
  double saturation = 0;
  m_greys->GetHsl(&hue, &luminance, &saturation);
  // Rebuilt from the components, not the cell. A grey is trunc(L x 255) worked in double
  // precision, which lands one step under most cells (180 gives 179): picks have always done so.
  COLORREF rgb = 0;
  if (saturation == 0) {
    const int grey = std::clamp(static_cast<int>(luminance * 255), 0, 255);
    rgb = MakeColorRef(grey, grey, grey);
  } else {
    // The components hold the hue as a fraction of a turn, whereas this conversion takes degrees,
    // hence the factor of 360.
    rgb = HslToRgbDegrees(static_cast<float>(hue * 360), static_cast<float>(luminance),
                          static_cast<float>(saturation));
  }
  m_dialog->SetNewColor(rgb);
  m_dialog->SyncCustomPage(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  m_hexagons->SetColorOnly(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  m_hexagons->update();
}

// ---- Custom page ----

CColorPage2::CColorPage2(CKVSColorDialog* dialog)
    : m_dialog(dialog),
      // The order in which the fields are read: a refusal stops at the first bad one.
      m_slots{{kRedId, &CColorPage2::m_red, false},         {kBlueId, &CColorPage2::m_blue, false},
              {kGreenId, &CColorPage2::m_green, false},     {kLuminanceId, &CColorPage2::m_lum, true},
              {kHueId, &CColorPage2::m_hue, true},          {kSaturationId, &CColorPage2::m_saturation, true}} {
  MakeLabel(this, "Colors:", 2, 4, 60);
  m_spectrum = new CKVSColorPickerCtrl(kSpectrumId, this);
  m_luminanceBar = new CKVSColorPickerCtrl(kLuminanceBarId, this);
  Place(*m_spectrum, *this, 2, 14, 120, 80);
  Place(*m_luminanceBar, *this, 126, 14, 18, 80);

  struct Row {
    uint32_t id;
    const char* label;
    int x;
    int y;
  };
  static constexpr Row kRows[] = {{kHueId, "H&ue:", 2, 102},   {kSaturationId, "&Sat:", 2, 118},
                                  {kLuminanceId, "&Lum:", 2, 134}, {kRedId, "&Red:", 76, 102},
                                  {kGreenId, "&Green:", 76, 118}, {kBlueId, "&Blue:", 76, 134}};
  for (const Row& row : kRows) {
    // Each id in kRows has an entry in m_slots, so the pointer is not null here. A new row needs a
    // slot as well.
    FieldSlot* slot = Slot(row.id);
    QLabel* label = MakeLabel(this, row.label, row.x, row.y + 2, 24);
    slot->edit = new QLineEdit(this);
    slot->edit->setObjectName(QString::number(row.id));
    Place(*slot->edit, *this, row.x + 26, row.y, 26, 12);
    label->setBuddy(slot->edit);
    slot->upDown = new CKVSUpDownCtrl(slot->edit, this);
    Place(*slot->upDown, *this, row.x + 52, row.y, 9, 12);
    const bool rgb = row.id == kRedId || row.id == kGreenId || row.id == kBlueId;
    // An edit in red, green or blue derives the other three values, and an edit in hue, saturation
    // or luminance does the reverse. Stepping with an up-down control takes the same route if it
    // changes the field's text.
    connect(slot->edit, &QLineEdit::textChanged, this, [this, rgb] { rgb ? OnRgbEdited() : OnHslEdited(); });
  }

  m_spectrum->SetPalette(dialog->Palette());
  m_spectrum->SetMode(CKVSColorPickerCtrl::kSpectrum);
  m_luminanceBar->SetPalette(dialog->Palette());
  m_luminanceBar->SetMode(CKVSColorPickerCtrl::kLuminanceBar);
  double hue = 0;
  double luminance = 0;
  double saturation = 0;
  // The bar starts from the components the spectrum reports, so the two pickers agree from the
  // outset.
  m_spectrum->GetHsl(&hue, &luminance, &saturation);
  m_luminanceBar->SetHsl(hue, luminance, saturation, true);
  m_luminanceBar->SetBarWidth(14);
  for (FieldSlot& slot : m_slots) slot.upDown->SetRange(0, kFieldMax);
  // Set last: until then both edit handlers return at once, so text changes made while the page is
  // being built never reach the dialog.
  m_initialised = true;
}

CColorPage2::FieldSlot* CColorPage2::Slot(uint32_t id) {
  for (FieldSlot& slot : m_slots) {
    if (slot.id == id) return &slot;
  }
  return nullptr;
}

QLineEdit* CColorPage2::Field(uint32_t id) const {
  for (const FieldSlot& slot : m_slots) {
    if (slot.id == id) return slot.edit;
  }
  return nullptr;
}

CKVSUpDownCtrl* CColorPage2::UpDown(uint32_t fieldId) const {
  for (const FieldSlot& slot : m_slots) {
    if (slot.id == fieldId) return slot.upDown;
  }
  return nullptr;
}

// Changes the values and the pickers but not the text in the fields; that follows when OnSetActive
// or UpdateData(false) calls WriteFields. The pickers get the unrounded components, the fields
// whole levels.
void CColorPage2::SetRgb(int red, int green, int blue) {
  double hue = 0;
  double saturation = 0;
  double luminance = 0;
  RgbToHsl(MakeColorRef(red, green, blue), &hue, &saturation, &luminance);
  SetControlsHsl(hue, luminance, saturation);
  m_red = red;
  m_green = green;
  m_blue = blue;
  m_hue = Round255(hue);
  m_lum = Round255(luminance);
  m_saturation = Round255(saturation);
}

void CColorPage2::SetControlsHsl(double hue, double luminance, double saturation) {
  m_spectrum->SetHsl(hue, luminance, saturation, true);
  m_luminanceBar->SetHsl(hue, luminance, saturation, true);
}

// Stores the value only when it is accepted, so after a refusal the slot still holds the number to
// put back.
CColorPage2::Read CColorPage2::ReadField(FieldSlot& slot, bool emptyRefused) {
  const QString text = slot.edit->text().trimmed();
  // An emptied field is one being typed into, not yet a value.
  if (text.isEmpty() && !emptyRefused) return Read::kEmpty;
  bool number = false;
  const long long value = text.toLongLong(&number);
  const char16_t* message = nullptr;
  // Text such as "12.5", or a number too long for a long long, fails the conversion. A -3 gets the
  // positive-integer message in hue, saturation or luminance but the range message in red, green
  // or blue; 300 gets the range message in all six.
  if (!number) {
    message = kNotAnInteger;
  } else if (slot.isUnsigned && value < 0) {
    message = kNotPositive;
  } else if (value < 0 || value > kFieldMax) {
    message = kOutOfRange;
  }
  if (message == nullptr) {
    this->*slot.value = static_cast<int>(value);
    return Read::kOk;
  }
  KVSMessageBox(this, message);
  // The refused text gives way to the value the field had.
  const bool guarded = m_guard;
  // Putting the text back fires textChanged, which without the guard would start another read from
  // inside this one.
  m_guard = true;
  slot.edit->setText(QString::number(this->*slot.value));
  slot.edit->selectAll();
  slot.edit->setFocus();
  m_guard = guarded;
  return Read::kRefused;
}

bool CColorPage2::UpdateData(bool saveAndValidate) {
  if (!saveAndValidate) {
    WriteFields();
    return true;
  }
  // Read into copies first: a refusal part-way leaves every value as it was.
  const int before[] = {m_red, m_blue, m_green, m_lum, m_hue, m_saturation};
  // Each accepted field overwrites its value at once, and the saved numbers undo that. They are
  // handed back by position, so the list must keep the order of m_slots: red, blue, green,
  // luminance, hue, saturation. An empty field also ends the read, but without a message.
  for (FieldSlot& slot : m_slots) {
    if (ReadField(slot, false) != Read::kOk) {
      int i = 0;
      for (FieldSlot& back : m_slots) this->*back.value = before[i++];
      return false;
    }
  }
  return true;
}

void CColorPage2::WriteFields() {
  // The earlier state is put back rather than false, because the handlers call this with the guard
  // already up and still have work to do under it.
  const bool guarded = m_guard;
  m_guard = true;
  for (FieldSlot& slot : m_slots) {
    const QString text = QString::number(this->*slot.value);
    // Text that already matches is left alone, which spares the field being typed in a reset of
    // its cursor.
    if (slot.edit->text() != text) slot.edit->setText(text);
  }
  m_guard = guarded;
}

bool CColorPage2::OnSetActive() {
  WriteFields();
  return true;
}

bool CColorPage2::OnKillActive() {
  // Leaving the page asks for every field to hold a number, an empty one too.
  for (FieldSlot& slot : m_slots) {
    if (ReadField(slot, true) != Read::kOk) return false;
  }
  return true;
}

void CColorPage2::OnRgbEdited() {
  // While a field is empty or refused, the dialog keeps its last colour.
  if (m_guard || !m_initialised || !UpdateData(true)) return;
  m_guard = true;
  m_dialog->SetNewColor(MakeColorRef(m_red, m_green, m_blue));
  m_dialog->SyncStandardPage(m_red, m_green, m_blue);
  double hue = 0;
  double saturation = 0;
  double luminance = 0;
  RgbToHsl(MakeColorRef(m_red, m_green, m_blue), &hue, &saturation, &luminance);
  // Typing 0, 0, 255 gives hue 170, luminance 128 and saturation 255. The pickers below take the
  // unrounded components instead of these levels.
  m_hue = Round255(hue);
  m_lum = Round255(luminance);
  m_saturation = Round255(saturation);
  WriteFields();
  SetControlsHsl(hue, luminance, saturation);
  m_guard = false;
}

// Hue, saturation and luminance stay as typed and only the channels are derived; working the
// levels out again from the truncated channels could change a number under the user's hands.
void CColorPage2::OnHslEdited() {
  if (m_guard || !m_initialised || !UpdateData(true)) return;
  m_guard = true;
  const double hue = From255(m_hue);
  const double saturation = From255(m_saturation);
  const double luminance = From255(m_lum);
  const COLORREF colour = HslToRgb(hue, luminance, saturation);
  m_red = RedOf(colour);
  m_green = GreenOf(colour);
  m_blue = BlueOf(colour);
  WriteFields();
  m_dialog->SetNewColor(colour);
  m_dialog->SyncStandardPage(m_red, m_green, m_blue);
  SetControlsHsl(hue, luminance, saturation);
  m_guard = false;
}

void CColorPage2::OnLuminancePick() {
  m_guard = true;
  double luminance = 0;
  // Only the luminance comes from the bar. It is set on the spectrum, and all three components are
  // then read back from there, so the colour combines the bar's luminance with the spectrum's hue
  // and saturation.
  m_luminanceBar->GetHsl(nullptr, &luminance, nullptr);
  m_spectrum->SetHsl(-1, luminance, -1, true);
  double hue = 0;
  double saturation = 0;
  m_spectrum->GetHsl(&hue, &luminance, &saturation);
  m_hue = Round255(hue);
  m_lum = Round255(luminance);
  m_saturation = Round255(saturation);
  const COLORREF colour = HslToRgb(hue, luminance, saturation);
  m_dialog->SetNewColor(colour);
  m_red = RedOf(colour);
  m_green = GreenOf(colour);
  m_blue = BlueOf(colour);
  m_dialog->SyncStandardPage(m_red, m_green, m_blue);
  WriteFields();
  m_guard = false;
}

void CColorPage2::OnSpectrumPick() {
  m_guard = true;
  // A palette-index colour is resolved before its channels are shown, since its low byte is an
  // entry number and not a red level.
  const COLORREF picked = m_dialog->ScreenColorOf(m_spectrum->GetColor());
  m_red = RedOf(picked);
  m_green = GreenOf(picked);
  m_blue = BlueOf(picked);
  double hue = 0;
  double luminance = 0;
  double saturation = 0;
  m_spectrum->GetHsl(&hue, &luminance, &saturation);
  m_luminanceBar->SetHsl(hue, -1, saturation, false);
  m_luminanceBar->update();
  m_hue = Round255(hue);
  m_lum = Round255(luminance);
  m_saturation = Round255(saturation);
  m_dialog->SetNewColor(HslToRgb(hue, luminance, saturation));
  m_dialog->SyncStandardPage(m_red, m_green, m_blue);
  WriteFields();
  m_guard = false;
}

// A double click counts only on the spectrum, where it picks and then ends the dialog with OK. On
// the luminance bar it is left unhandled and the answer is false.
bool CColorPage2::OnCommand(uint32_t id, uint32_t code) {
  if (id == kSpectrumId && code == CKVSColorPickerCtrl::kBnDoubleClicked) {
    OnSpectrumPick();
    m_dialog->EndDialog(kKVSIdOk);
    return true;
  }
  if (code != CKVSColorPickerCtrl::kBnClicked) return false;
  if (id == kLuminanceBarId) {
    OnLuminancePick();
    return true;
  }
  if (id == kSpectrumId) {
    OnSpectrumPick();
    return true;
  }
  return false;
}
