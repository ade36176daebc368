/*
 * Shows a text block's alignment, margins and background and reads them back in one go. Load fills
 * the members, OnInitDialog puts them into the items, and from then on user input mostly just
 * raises change flags through MarkChanged. The values themselves are read by CommitValues when the
 * page is left, so the getters may lag behind the items until OnKillActive has succeeded. A chosen
 * colour is the exception and is stored at once. Transparency is held apart from the colour, and
 * GetBackgroundWord joins the two.
 */
#include "sheets/textsheet/text_block_page.h"

#include <QComboBox>
#include <optional>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/style_sample.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/text/text_block_format.h"
#include "sheets/objsheet/item_placement.h"
#include "sheets/textsheet/paragraph_page.h"

namespace {

constexpr int32_t kBlockTopId = 8028;
constexpr int32_t kBlockMiddleId = 8029;
constexpr int32_t kBlockBottomId = 8030;
constexpr int32_t kBlockLeftMarginId = 8036;
constexpr int32_t kBlockRightMarginId = 8035;
constexpr int32_t kBlockTopMarginId = 8034;
constexpr int32_t kBlockBottomMarginId = 8005;
constexpr int32_t kBlockColorListId = 8037;
constexpr int32_t kBlockTransparentId = 8038;

// The drop list item only marks the place that OnInitDialog gives to the colour combo box.
KVDialogTemplate TextBlockTemplate() {
  using K = KVItemKind;
  return {18902,
          u"Text Block",
          253,
          173,
          {
              {K::kStatic, 1360, u"Alignment:", 7, 7, 80, 8},
              {K::kRadioButton, kBlockTopId, u"&Top  ", 14, 18, 60, 10},
              {K::kRadioButton, kBlockMiddleId, u"&Middle ", 14, 30, 60, 10},
              {K::kRadioButton, kBlockBottomId, u"&Bottom ", 14, 42, 60, 10},
              {K::kStatic, 1361, u"Margins:", 110, 7, 80, 8},
              {K::kStatic, 8031, u"Left:", 117, 20, 40, 8},
              {K::kEdit, kBlockLeftMarginId, u"", 160, 18, 80, 12},
              {K::kStatic, 8032, u"Right:", 117, 36, 40, 8},
              {K::kEdit, kBlockRightMarginId, u"", 160, 34, 80, 12},
              {K::kStatic, 8033, u"Top:", 117, 52, 40, 8},
              {K::kEdit, kBlockTopMarginId, u"", 160, 50, 80, 12},
              {K::kStatic, 8026, u"Bottom:", 117, 68, 40, 8},
              {K::kEdit, kBlockBottomMarginId, u"", 160, 66, 80, 12},
              {K::kStatic, 1362, u"Text background:", 7, 92, 90, 8},
              {K::kDropList, kBlockColorListId, u"", 14, 104, 80, 120},
              {K::kCheckBox, kBlockTransparentId, u"Transparent", 14, 122, 80, 10},
          }};
}

// Ties a margin's edit item to the member it shows and the flag it raises, so one loop can set up
// all four.
struct KVMarginEdit {
  int32_t id;
  double CKVTextBlockPage::*field;
  uint32_t flag;
};

}  // namespace

CKVTextBlockPage::CKVTextBlockPage() : CKVPropertyPage(TextBlockTemplate()) {}

CKVTextBlockPage::~CKVTextBlockPage() = default;

// Touches no control, so it has to run before OnInitDialog for its values to be shown. The
// document pointer is kept without ownership and handed to the colour list later, so the document
// must still exist then.
void CKVTextBlockPage::Load(const CKVTextBlockFormat& format, CKVDocument* document) {
  if (document != nullptr) m_unit = document->GetDocProps().GetUnit();
  m_document = document;
  const int align = format.m_verticalAlign.GetValue();
  // Codes other than 1 and 2 are taken as top; loading therefore never yields the -1 that stands
  // for no choice.
  m_verticalAlign = align == 1 || align == 2 ? align : 0;
  m_leftMargin = format.m_leftMargin.GetValue();
  m_rightMargin = format.m_rightMargin.GetValue();
  m_topMargin = format.m_topMargin.GetValue();
  m_bottomMargin = format.m_bottomMargin.GetValue();
  const uint32_t word = format.m_background.GetValue().GetWord();
  // The no-colour bit of the word decides transparency. The word also goes into m_color whole, bit
  // included, which is why GetBackgroundWord sets or clears that bit afresh.
  m_transparent = (word & KV_COLOR::kNone) != 0 ? 1 : 0;
  m_color = KV_COLOR_WA(word);
}

bool CKVTextBlockPage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  m_colorList = new CCommonColorComboBox(this);
  PutInPlaceOfItem(*this, kBlockColorListId, *m_colorList);
  m_colorList->SetDocument(m_document);
  CCommonColorComboBox* list = m_colorList;
  // The painter is given the list itself, not the page, and stops before drawing when the list has
  // no document.
  list->SetItemPainter([list](CKVStyleSample& sample) {
    if (list->GetDocument() == nullptr) return;
    list->GetColor(sample.color1);
    sample.color2 = sample.color1;
    DrawColorComboItem(sample);
  });

  CKVControl(this, kBlockTopId).SetCheck(m_verticalAlign == 0 ? 1 : 0);
  CKVControl(this, kBlockMiddleId).SetCheck(m_verticalAlign == 1 ? 1 : 0);
  CKVControl(this, kBlockBottomId).SetCheck(m_verticalAlign == 2 ? 1 : 0);
  const int display = GetDisplayLengthUnit(m_unit);
  // The table is built inside the member function because the margin members are private and
  // pointers to them cannot be formed at namespace scope.
  const KVMarginEdit margins[] = {
      {kBlockLeftMarginId, &CKVTextBlockPage::m_leftMargin, kTextBlockLeftMarginChanged},
      {kBlockRightMarginId, &CKVTextBlockPage::m_rightMargin, kTextBlockRightMarginChanged},
      {kBlockTopMarginId, &CKVTextBlockPage::m_topMargin, kTextBlockTopMarginChanged},
      {kBlockBottomMarginId, &CKVTextBlockPage::m_bottomMargin, kTextBlockBottomMarginChanged},
  };
  for (const KVMarginEdit& margin : margins) {
    ShowLength(this, margin.id, this->*margin.field, display);
    // The flag is copied into the handler: margins is a local array, and a reference to its entry
    // would dangle as soon as this method returns.
    OnEditTyped(this, margin.id, [this, flag = margin.flag] { MarkChanged(flag); });
  }
  CKVControl(this, kBlockTransparentId).SetCheck(m_transparent);
  m_colorList->SetColor(m_color);
  // The list has made its own handler first, so its colour is current here.
  QObject::connect(m_colorList.data(), &QComboBox::activated, this, [this] { OnColorChosen(); });
  // Cleared last, so that filling the items leaves no flag behind.
  m_changeFlags = 0;
  return true;
}

void CKVTextBlockPage::OnColorChosen() {
  // A chosen colour is a background: the text is no longer transparent.
  CKVControl(this, kBlockTransparentId).SetCheck(0);
  KV_COLOR_WA chosen;
  m_colorList->GetColor(chosen);
  // A different word or transparency value counts as a change. A difference in the changes member
  // alone does not, though it is copied along with the rest.
  if (chosen.GetWord() != m_color.GetWord() || chosen.transparency != m_color.transparency) {
    m_color.SetWord(chosen.GetWord());
    m_color.transparency = chosen.transparency;
    m_color.changes = chosen.changes;
    MarkChanged(kTextBlockColorChanged);
  }
}

// The alignment buttons only raise their flag here; which one is checked is read in CommitValues.
// Margin edits do not come this way but through the handlers connected in OnInitDialog.
void CKVTextBlockPage::OnCommand(int32_t id) {
  switch (id) {
    case kBlockTopId:
    case kBlockMiddleId:
    case kBlockBottomId: MarkChanged(kTextBlockAlignChanged); return;
    case kBlockTransparentId:
      // The colour list can be used only while the text is not transparent. The pointer is null
      // before OnInitDialog.
      if (m_colorList != nullptr) m_colorList->setEnabled(CKVControl(this, kBlockTransparentId).GetCheck() == 0);
      MarkChanged(kTextBlockTransparencyChanged);
      return;
    default: return;
  }
}

void CKVTextBlockPage::MarkChanged(uint32_t flag) {
  m_changeFlags |= flag;
  SetModified(true);
}

// A page that was never shown has no items to read; it keeps its loaded values and lets the user
// go on.
bool CKVTextBlockPage::OnKillActive() { return !IsInitialised() || CommitValues(); }

// Works in two stages: first the four margins are read into locals, then everything is stored. If
// the left margin is accepted and the right one refused, the method returns before alignment,
// transparency, colour or any margin has been assigned.
bool CKVTextBlockPage::CommitValues() {
  // Every margin is read before any is kept: a refused one leaves them all as they were.
  const int display = GetDisplayLengthUnit(m_unit);
  const std::optional<double> left = ReadTypedField(this, kBlockLeftMarginId, display);
  if (!left) return false;
  const std::optional<double> right = ReadTypedField(this, kBlockRightMarginId, display);
  if (!right) return false;
  const std::optional<double> top = ReadTypedField(this, kBlockTopMarginId, display);
  if (!top) return false;
  const std::optional<double> bottom = ReadTypedField(this, kBlockBottomMarginId, display);
  if (!bottom) return false;

  if (CKVControl(this, kBlockTopId).GetCheck() != 0) {
    m_verticalAlign = 0;
  } else if (CKVControl(this, kBlockMiddleId).GetCheck() != 0) {
    m_verticalAlign = 1;
  } else if (CKVControl(this, kBlockBottomId).GetCheck() != 0) {
    m_verticalAlign = 2;
  } else {
    // With no button checked the alignment is stored as none chosen, not as top.
    m_verticalAlign = -1;
  }
  m_transparent = CKVControl(this, kBlockTransparentId).GetCheck() != 0 ? 1 : 0;
  // The colour is read even when the text is transparent, so it is still there if transparency is
  // switched off later.
  if (m_colorList != nullptr) m_colorList->GetColor(m_color);
  m_leftMargin = *left;
  m_rightMargin = *right;
  m_topMargin = *top;
  m_bottomMargin = *bottom;
  return true;
}

// m_transparent has the last word over whatever bit m_color carries. A block loaded as transparent
// and then unchecked gives its word with kNone cleared, the other bits unchanged.
uint32_t CKVTextBlockPage::GetBackgroundWord() const {
  const uint32_t word = m_color.GetWord();
  return m_transparent != 0 ? (word | KV_COLOR::kNone) : (word & ~KV_COLOR::kNone);
}

// The flags are remembered before being cleared, since SetModified(false) is called only for a
// page that had changes.
void CKVTextBlockPage::AfterApply() {
  const bool changed = m_changeFlags != 0;
  m_changeFlags = 0;
  if (changed) SetModified(false);
}

// Null until OnInitDialog has made the list.
CCommonColorComboBox* CKVTextBlockPage::GetColorList() const { return m_colorList.data(); }
