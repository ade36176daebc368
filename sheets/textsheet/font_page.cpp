/*
 * Runs the font page from loading to reading back. Load turns a character row and a mask into
 * stored values, with -1 or the mixed state where the range differs; OnInitDialog shows them and
 * connects the controls. User actions then set bits in m_changeFlags through MarkChanged, and most
 * edited values are taken from the controls in OnKillActive. The owner reads values and flags
 * after that, and AfterApply clears the flags for the next round.
 */
#include "sheets/textsheet/font_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/languages_combo_box.h"
#include "dialogs/styles/style_sample.h"
#include "model/base/app_strings.h"
#include "model/base/draw/installed_fonts.h"
#include "model/base/length_units.h"
#include "model/cells/index_decoder.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/text/text_rows.h"
#include "platform/ui_host.h"
#include "sheets/objsheet/item_placement.h"
#include "shell/toolbars/font_name_combo.h"
#include "shell/toolbars/font_size_combo.h"

namespace {

// ValidateSize shows this text both for input that is no number and for a size that rounds to 0;
// the next one is for negative results.
constexpr int32_t kNotValidNumberText = 293;
constexpr int32_t kSizeNotPositiveText = 294;

// The four style buttons with their flags; the style bit is the flag itself.
struct StyleButton {
  int32_t id;
  uint32_t flag;
};
// One flag value serves four uses: bit of the row's style byte, bit of the mask given to Load,
// change flag and key for GetStyleState. Changing a value here changes all of them.
constexpr StyleButton kStyleButtons[] = {
    {kFontPageBoldButton, kFontPageBold},
    {kFontPageItalicButton, kFontPageItalic},
    {kFontPageUnderlineButton, kFontPageUnderline},
    {kFontPageStrikeButton, kFontPageStrikethrough},
};

// The colour list is a placeholder that OnInitDialog replaces with a CCommonColorComboBox. The six
// check boxes are three-state items because a range with differing values has to show as
// indeterminate.
KVDialogTemplate FontPageTemplate() {
  return {.id = 18900,
          .caption = u"Font",
          .cx = 253,
          .cy = 173,
          .items = {
              {KVItemKind::kStatic, 8013, u"Font:", 7, 9, 40, 8},
              {KVItemKind::kDropList, kFontPageFaceList, u"", 50, 7, 150, 120},
              {KVItemKind::kStatic, 8014, u"Size:", 7, 26, 40, 8},
              {KVItemKind::kDropDown, kFontPageSizeList, u"", 50, 24, 60, 120},
              {KVItemKind::kStatic, 1159, u"Language:", 7, 43, 40, 8},
              {KVItemKind::kDropList, kFontPageLanguageList, u"", 50, 41, 150, 100},
              {KVItemKind::kStatic, 8015, u"Color:", 7, 60, 40, 8},
              {KVItemKind::kDropList, kFontPageColorList, u"", 50, 58, 80, 120},
              {KVItemKind::kStatic, 1198, u"Spacing:", 7, 77, 40, 8},
              {KVItemKind::kEdit, kFontPageSpacingEdit, u"", 50, 75, 60, 12},
              {KVItemKind::kTriStateCheckBox, kFontPageBoldButton, u"Bold", 7, 97, 90, 10},
              {KVItemKind::kTriStateCheckBox, kFontPageItalicButton, u"Italic", 7, 110, 90, 10},
              {KVItemKind::kTriStateCheckBox, kFontPageUnderlineButton, u"Underline", 7, 123, 90, 10},
              {KVItemKind::kTriStateCheckBox, kFontPageStrikeButton, u"Strikethrough", 7, 136, 90, 10},
              {KVItemKind::kTriStateCheckBox, kFontPageSuperscriptButton, u"Superscript", 120, 97, 90, 10},
              {KVItemKind::kTriStateCheckBox, kFontPageSubscriptButton, u"Subscript", 120, 110, 90, 10},
          }};
}

// The value counts only if its bit is in the mask. With mask 0x10001 and bit 0x1 the result is on
// or off; with bit 0x2 it is mixed, whatever `value` says.
uint8_t SameOr(uint32_t sameMask, uint32_t bit, bool value) {
  return (sameMask & bit) != 0 ? (value ? kFontStateOn : kFontStateOff) : kFontStateMixed;
}

// A typed number of points; nothing for text that is no number.
std::optional<double> ReadPoints(const QString& text) {
  const std::optional<double> length = ParseTypedLength(text.trimmed().toStdU16String(), kUnitPoints);
  if (!length) return std::nullopt;
  // Dividing by the point factor undoes the multiplication OnInitDialog applies before it formats
  // the spacing.
  return *length / GetLengthUnit(kUnitPoints).factor;
}

}  // namespace

CKVFontPage::CKVFontPage() : CKVPropertyPage(FontPageTemplate()) {}

CKVFontPage::~CKVFontPage() {
  // The items outlive this part of the page while they are taken down; what they signal then
  // must not reach it.
  for (QObject* item : findChildren<QObject*>()) QObject::disconnect(item, nullptr, this, nullptr);
}

// Differing face, script and size become -1, which the fill functions show as no selection and the
// store function refuses to write. Colour and spacing are not masked: they show the given row's
// values even when the range differs. The document may be null; the unit then falls back to points
// and the face list stays empty.
void CKVFontPage::Load(const CKVCharacterRow& row, uint32_t sameMask, CKVDocument* document) {
  m_document = document;
  m_unit = document != nullptr ? document->GetDocProps().GetUnit() : kUnitPoints;
  const uint8_t style = row.GetStyle();
  for (const StyleButton& button : kStyleButtons) *StateOf(button.id) = SameOr(sameMask, button.flag, (style & button.flag) != 0);
  const uint8_t position = row.m_pos.GetValue();
  // Raised and lowered are two buttons for one value, so both take their state from the same mask
  // bit and turn mixed together.
  m_superscript = SameOr(sameMask, kFontSamePosition, position == 1);
  m_subscript = SameOr(sameMask, kFontSamePosition, position == 2);
  m_font = (sameMask & kFontSameFace) != 0 ? row.GetFaceIndex() : -1;
  m_language = (sameMask & kFontSameLanguage) != 0 ? row.GetCharSet() : -1;
  m_size = (sameMask & kFontSameSize) != 0 ? row.GetSize() : -1;
  m_color = KV_COLOR_WA(row.m_color.GetValue().GetWord());
  m_color.transparency = row.m_alpha.GetValue();
  m_spacing = row.GetSpacing();
  m_changeFlags = 0;
}

// Returns null for an id other than the six buttons. The callers dereference the result directly,
// so they must pass one of those ids.
uint8_t* CKVFontPage::StateOf(int32_t id) {
  switch (id) {
    case kFontPageBoldButton: return &m_bold;
    case kFontPageItalicButton: return &m_italic;
    case kFontPageUnderlineButton: return &m_underline;
    case kFontPageStrikeButton: return &m_strike;
    case kFontPageSuperscriptButton: return &m_superscript;
    case kFontPageSubscriptButton: return &m_subscript;
    default: return nullptr;
  }
}

// The cast is needed because the control wrapper takes a non-const page; the check state is just
// read.
uint8_t CKVFontPage::ButtonState(int32_t id) const {
  return static_cast<uint8_t>(CKVControl(const_cast<CKVFontPage*>(this), id).GetCheck());
}

void CKVFontPage::SetButtonState(int32_t id, uint8_t state) {
  // Only a mixed value shows the third state; the user can never click back into it.
  if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id))) box->setTristate(state == kFontStateMixed);
  CKVControl(this, id).SetCheck(state);
}

bool CKVFontPage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  // MarkChanged does nothing while this is set, so filling the controls does not count as a user's
  // change. Both ways out of this function must clear it again, or later edits would go unnoticed.
  m_showing = true;
  for (int32_t id : {kFontPageBoldButton, kFontPageItalicButton, kFontPageUnderlineButton, kFontPageStrikeButton,
                     kFontPageSuperscriptButton, kFontPageSubscriptButton}) {
    SetButtonState(id, *StateOf(id));
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id))) {
      connect(box, &QCheckBox::clicked, this, [this, id] { OnStyleClicked(id); });
    }
  }

  m_faceList = qobject_cast<QComboBox*>(GetDlgItem(kFontPageFaceList));
  m_sizeList = qobject_cast<QComboBox*>(GetDlgItem(kFontPageSizeList));
  if (auto* languages = qobject_cast<QComboBox*>(GetDlgItem(kFontPageLanguageList))) {
    m_languageList = std::make_unique<CLanguagesComboBox>(languages);
  }
  m_colorList = new CCommonColorComboBox(this);
  PutInPlaceOfItem(*this, kFontPageColorList, *m_colorList);
  // The code below uses these three without further tests, so a page lacking one of them reports
  // it, cancels the sheet and stops here.
  if (m_faceList == nullptr || m_sizeList == nullptr || m_languageList == nullptr) {
    m_showing = false;
    kvplatform::GetUiHost().ShowAppMessage(GetAppString(297), kvplatform::kMessageOkOnly, std::u16string());
    if (CKVPropertySheet* sheet = GetSheet()) sheet->EndDialog(kIdCancel);
    return false;
  }
  // Each face row carries its mark, as in the tool bar's font list.
  m_faceList->setItemDelegate(MakeFontFaceItemPainter(m_faceList, [this](const QModelIndex& row) -> const KVInstalledFont* {
    bool ok = false;
    const int32_t face = row.data(Qt::UserRole).toInt(&ok);
    // The index stored in the list row is looked up when the row is painted, so it is checked
    // against the face count of that moment; a row without a usable index gets no font.
    if (!ok || m_document == nullptr || face < 0 || face >= m_document->GetIndexDecoder().GetFaceCount()) return nullptr;
    return m_document->GetIndexDecoder().GetFace(face).installed;
  }));

  // The order matters: FillLanguageList takes its scripts from the face selected in the face list,
  // so that list must be filled first.
  FillFaceList();
  FillSizeList();
  FillLanguageList();

  m_colorList->SetDocument(m_document);
  CCommonColorComboBox* colors = m_colorList;
  colors->SetItemPainter([colors](CKVStyleSample& sample) {
    if (colors->GetDocument() == nullptr) return;
    colors->GetColor(sample.color1);
    sample.color2 = sample.color1;
    DrawColorComboItem(sample);
  });
  m_colorList->SetColor(m_color);

  std::u16string spacing;
  FormatLengthWithUnits(spacing, m_spacing * GetLengthUnit(kUnitPoints).factor, kUnitPoints, true, 7);
  CKVEditControl(this, kFontPageSpacingEdit).SetText(spacing);
  m_showing = false;

  // These connections come after the filling. `activated` is sent just for a choice by the user,
  // so code that sets an index must call the handler itself, as OnFaceChosen does.
  connect(m_faceList.data(), &QComboBox::activated, this, [this] { OnFaceChosen(); });
  connect(m_languageList->GetBox(), &QComboBox::activated, this, [this] { OnLanguageChosen(); });
  connect(m_colorList.data(), &QComboBox::activated, this, [this] { OnColorChosen(); });
  // The size can be picked or typed, hence two signals. Both may arrive for one action, which does
  // no harm because the flag is simply set again.
  connect(m_sizeList.data(), &QComboBox::currentIndexChanged, this, [this] { MarkChanged(kFontPageSize); });
  connect(m_sizeList.data(), &QComboBox::editTextChanged, this, [this] { MarkChanged(kFontPageSize); });
  if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFontPageSpacingEdit))) {
    connect(edit, &QLineEdit::textChanged, this, [this] { MarkChanged(kFontPageSpacing); });
  }
  m_changeFlags = 0;
  return true;
}

void CKVFontPage::FillFaceList() {
  m_faceList->clear();
  if (m_document == nullptr) return;
  const CIndexDecoder& table = m_document->GetIndexDecoder();
  // Sorted as the tool bar's list, each entry carrying its table index.
  struct Face {
    QString text;
    int32_t index;
  };
  std::vector<Face> faces;
  for (int32_t index = 0; index < table.GetFaceCount(); ++index) {
    const KVFaceEntry& entry = table.GetFace(index);
    // Entries without a face are skipped, so a list row does not match its table index: if entry 1
    // is empty, entry 2 cannot be assumed to sit in row 2 even before sorting.
    if (entry.face == nullptr) continue;
    const FontCommboData record{entry.installed, index};
    faces.push_back({QString::fromStdU16String(FontComboItemText(*entry.face, &record)), index});
  }
  // The stable sort keeps faces whose names differ only in case in table order.
  std::stable_sort(faces.begin(), faces.end(),
                   [](const Face& a, const Face& b) { return a.text.compare(b.text, Qt::CaseInsensitive) < 0; });
  for (const Face& face : faces) m_faceList->addItem(face.text, face.index);
  // The table index is looked up among the item data. A face that is not in the list gives -1 from
  // findData and so leaves nothing selected.
  m_faceList->setCurrentIndex(m_font < 0 ? -1 : m_faceList->findData(m_font));
}

void CKVFontPage::FillSizeList() {
  m_sizeList->clear();
  for (int32_t size : kStandardFontSizes) m_sizeList->addItem(QString::number(size));
  const int found = m_size < 0 ? -1 : m_sizeList->findText(QString::number(m_size));
  m_sizeList->setCurrentIndex(found);
  // This must follow setCurrentIndex, which overwrites the edit text. It lets a size that is not
  // among the standard ones still show, though no row is selected.
  m_sizeList->setEditText(m_size < 0 ? QString() : QString::number(m_size));
}

// Offers the scripts of the installed font behind the selected face. With no face selected, no
// document or a font that is not installed, the list of scripts is empty. Runs again whenever
// another face is chosen.
void CKVFontPage::FillLanguageList() {
  std::vector<uint8_t> charsets;
  const int entry = m_faceList->currentIndex();
  if (entry >= 0 && m_document != nullptr) {
    const KVFaceEntry& face = m_document->GetIndexDecoder().GetFace(m_faceList->itemData(entry).toInt());
    if (face.installed != nullptr) charsets = face.installed->GetCharsets();
  }
  KVCharsetNames names;
  for (uint8_t charset : charsets) {
    // A charset without a known name stays in `charsets` and just has no entry in `names`.
    if (const std::u16string* name = GetCharsetName(charset)) names[charset] = *name;
  }
  m_languageList->FillCharsets(charsets, &names);
  if (m_language < 0) {
    m_languageList->GetBox()->setCurrentIndex(-1);
  } else {
    m_languageList->SelectCharset(static_cast<uint8_t>(m_language));
  }
}

void CKVFontPage::MarkChanged(uint32_t flag) {
  if (m_showing) return;
  m_changeFlags |= flag;
  SetModified(true);
}

void CKVFontPage::OnStyleClicked(int32_t id) {
  // The page's own rule, not the box's cycle: checked goes off, anything else (indeterminate
  // too) goes on; the third state is never reached by a click.
  uint8_t& state = *StateOf(id);
  // The new state comes from the stored byte, because the box has already changed its own check
  // mark when the click arrives. SetButtonState then brings the box into line: mixed goes to on,
  // and the box stops being three-state.
  state = state == kFontStateOn ? kFontStateOff : kFontStateOn;
  SetButtonState(id, state);
  if (id == kFontPageSuperscriptButton || id == kFontPageSubscriptButton) {
    // The other position button goes off whichever way this one went. Clicking Superscript on
    // therefore replaces Subscript, and clicking it off leaves both off, which GetPosition reports
    // as 0.
    const int32_t other = id == kFontPageSuperscriptButton ? kFontPageSubscriptButton : kFontPageSuperscriptButton;
    *StateOf(other) = kFontStateOff;
    SetButtonState(other, kFontStateOff);
    MarkChanged(kFontPagePosition);
    return;
  }
  for (const StyleButton& button : kStyleButtons) {
    if (button.id == id) MarkChanged(button.flag);
  }
}

void CKVFontPage::OnFaceChosen() {
  m_font = m_faceList->currentIndex() < 0 ? -1 : m_faceList->currentData().toInt();
  FillLanguageList();
  QComboBox* languages = m_languageList->GetBox();
  // The face cannot show the script chosen until now: its first script instead.
  if (languages->currentIndex() < 0 && languages->count() > 0) {
    languages->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not send `activated`; without it the new script
    // would not be flagged and so not stored.
    OnLanguageChosen();
  }
  MarkChanged(kFontPageFace);
}

// The flag is enough here; OnKillActive fetches the selected charset.
void CKVFontPage::OnLanguageChosen() { MarkChanged(kFontPageLanguage); }

void CKVFontPage::OnColorChosen() {
  KV_COLOR_WA chosen;
  m_colorList->GetColor(chosen);
  // Choosing the colour already held is no change. Word and transparency are compared separately,
  // and the `changes` member is left out of the comparison.
  if (chosen.GetWord() == m_color.GetWord() && chosen.transparency == m_color.transparency) return;
  m_color = chosen;
  m_color.changes = 0;
  MarkChanged(kFontPageColor);
}

// Rounds the typed size by adding 0.5 and cutting off the fraction: 11.5 gives 12, 0.4 gives 0,
// and -3 gives -2. A result of 0 or less shows a message, puts the focus back on the list and
// returns false; m_size is then unchanged. The clamp keeps huge input within what int32_t can hold
// before the cast.
bool CKVFontPage::ValidateSize() {
  const std::optional<double> typed = ReadPoints(m_sizeList->currentText());
  const int32_t size = typed ? static_cast<int32_t>(std::trunc(std::clamp(*typed + 0.5, -1e6, 1e6))) : 0;
  if (size <= 0) {
    kvplatform::GetUiHost().ShowAppMessage(GetAppString(size == 0 ? kNotValidNumberText : kSizeNotPositiveText),
                                           kvplatform::kMessageOkOnly | kvplatform::kMessageIconInformation,
                                           std::u16string());
    m_sizeList->setFocus();
    return false;
  }
  // A size above the limit is accepted and lowered: 2000 becomes 1670, and the list is rewritten
  // to show it.
  m_size = std::min(size, kFontPageMaxSize);
  // The edit text is replaced by the page, not the user, so marking is suspended. The earlier
  // value is put back rather than false, so a caller that is itself filling controls stays
  // protected.
  const bool wasShowing = m_showing;
  m_showing = true;
  m_sizeList->setEditText(QString::number(m_size));
  m_showing = wasShowing;
  return true;
}

bool CKVFontPage::OnKillActive() {
  // A page that was never opened has no controls to read, and the values from Load stand.
  if (!IsInitialised()) return true;
  for (int32_t id : {kFontPageBoldButton, kFontPageItalicButton, kFontPageUnderlineButton, kFontPageStrikeButton,
                     kFontPageSuperscriptButton, kFontPageSubscriptButton}) {
    *StateOf(id) = ButtonState(id);
  }
  std::u16string spacing;
  CKVEditControl(this, kFontPageSpacingEdit).GetText(spacing);
  // Text that is no number keeps the spacing shown when the page opened.
  if (const std::optional<double> points = ReadPoints(QString::fromStdU16String(spacing))) m_spacing = *points;
  if ((m_changeFlags & kFontPageFace) != 0 && m_faceList->currentIndex() >= 0) m_font = m_faceList->currentData().toInt();
  // A refused size ends the reading here. Button states, spacing and face have been taken over by
  // then, script and colour have not; the flags stay set, so the next attempt reads them again.
  if ((m_changeFlags & kFontPageSize) != 0 && !ValidateSize()) return false;
  if ((m_changeFlags & kFontPageLanguage) != 0) {
    uint8_t charset = 0;
    // If no charset is selected, m_language keeps its earlier value.
    if (m_languageList->GetSelectedCharset(&charset)) m_language = charset;
  }
  if ((m_changeFlags & kFontPageColor) != 0) {
    m_colorList->GetColor(m_color);
    m_color.changes = 0;
  }
  return true;
}

// Call it once the owner has stored the values: the flags decide what gets stored, so clearing
// them earlier would lose the edits. The values themselves remain.
void CKVFontPage::AfterApply() {
  const bool changed = m_changeFlags != 0;
  m_changeFlags = 0;
  if (changed) SetModified(false);
}

uint8_t CKVFontPage::GetStyleState(uint32_t styleFlag) const {
  for (const StyleButton& button : kStyleButtons) {
    if (button.flag == styleFlag) return *const_cast<CKVFontPage*>(this)->StateOf(button.id);
  }
  return kFontStateOff;
}

// Starts from the row's own byte and replaces flagged bits only. With `current` 0x05, bold changed
// to off and italic changed to on, 0x05 becomes 0x04 and then 0x06; underline is carried over.
// Bits outside the four buttons pass through as well.
uint8_t CKVFontPage::MergeStyle(uint8_t current) const {
  uint8_t style = current;
  for (const StyleButton& button : kStyleButtons) {
    if ((m_changeFlags & button.flag) == 0) continue;
    const auto bit = static_cast<uint8_t>(button.flag);
    style = GetStyleState(button.flag) == kFontStateOn ? (style | bit) : (style & ~bit);
  }
  return style;
}

// A mixed state counts as neither raised nor lowered and yields 0, so the result means something
// only when kFontPagePosition is set.
uint8_t CKVFontPage::GetPosition() const {
  if (m_superscript == kFontStateOn) return 1;
  if (m_subscript == kFontStateOn) return 2;
  return 0;
}
