/*
 * Fills the zoom combo, shows a zoom as text and completes typed names. A refresh optionally
 * rebuilds the list, then writes the active view's zoom over the default selection. The group flag
 * and the remembered document are statics shared by all zoom combos; here the document is only
 * tested for null, never used.
 */
#include "shell/toolbars/zoom_combo.h"

#include <cstdio>

#include <QComboBox>
#include <QLineEdit>

#include "model/base/app_strings.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"

namespace {

// Application texts of the list: the percentages, then "Last", "Group" or "Page", "Width".
constexpr int32_t kZoomTextFirstPercent = 28;
// Ids 28 to 34 must stay consecutive, as the fill loops over them: seven percentages, which with
// the three named entries make ten.
constexpr int32_t kZoomTextLastPercent = 34;
constexpr int32_t kZoomTextLast = 340;
constexpr int32_t kZoomTextGroup = 342;
constexpr int32_t kZoomTextPage = 343;
constexpr int32_t kZoomTextWidth = 344;

const CKVDocument*& RememberedZoomDocument() {
  static const CKVDocument* document = nullptr;
  return document;
}

}  // namespace

// The division drops the half: 97 dots give 70, 98 give 71 and 120 give 82.
int ZoomComboWidth(int dotsPerInch) { return dotsPerInch <= 96 ? 70 : 70 + (dotsPerInch - 96) / 2; }

std::u16string ZoomComboText(double zoom) {
  char text[64];
  // Rounds to a whole percentage, so 0.667 shows as "67%".
  std::snprintf(text, sizeof text, "%.0f%%", zoom * 100.0);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

bool& ZoomListShowsGroup() {
  static bool group = false;
  return group;
}

void SetZoomComboDocument(const CKVDocument* document) { RememberedZoomDocument() = document; }

const CKVDocument* GetZoomComboDocument() { return RememberedZoomDocument(); }

std::unique_ptr<CKVSToolbarButton> CZoomComboBoxButton::CreateEmpty() const {
  return std::make_unique<CZoomComboBoxButton>();
}

QComboBox* CZoomComboBoxButton::CreateControl(QWidget* bar, const RECT& rect) {
  QComboBox* box = CCommonComboBoxButton::CreateControl(bar, rect);
  if (box == nullptr) return nullptr;
  if (QLineEdit* edit = box->lineEdit()) {
    // textEdited fires for the user's typing but not for setText, so the completion doesn't
    // trigger itself.
    QObject::connect(edit, &QLineEdit::textEdited, box, [this](const QString&) { OnEditUpdate(); });
  }
  if (GetZoomComboDocument() != nullptr) {
    // The toolkit keeps the items in the button; the box gets them when it is handed over.
    m_control = box;
    // Starts with "Page" and clears the shared group flag; a later refill corrects both for a
    // group-editing window.
    FillZoomList(false);
  }
  return box;
}

void CZoomComboBoxButton::FillZoomList(bool group) {
  ZoomListShowsGroup() = group;
  RemoveAllItems();
  for (int32_t id = kZoomTextFirstPercent; id <= kZoomTextLastPercent; ++id) AddItem(GetAppString(id), 0);
  AddItem(GetAppString(kZoomTextLast), 0);
  AddItem(GetAppString(group ? kZoomTextGroup : kZoomTextPage), 0);
  AddItem(GetAppString(kZoomTextWidth), 0);
  OnItemsChanged();
  SelectItem(kZoomComboHundred, false);
  m_listHeight = kZoomComboListHeight;
  if (m_control != nullptr) m_control->setMaxVisibleItems(GetCount());
}

void CZoomComboBoxButton::RefreshContent(bool refill) {
  CBaseFrame* frame = GetActiveChildFrame();
  if (refill) FillZoomList(frame != nullptr && frame->GetViewKind() == kViewKindGroupEditing);
  CKVFrameView* view = frame != nullptr ? frame->GetActiveFrameView() : nullptr;
  // Without a view or a positive zoom the text stays as it is, which after a refill is the "100%"
  // entry.
  if (view == nullptr || view->GetFrameZoom() <= 0.0) return;
  SelectComboText(ZoomComboText(view->GetFrameZoom()));
}

void CZoomComboBoxButton::OnEditUpdate() {
  QLineEdit* edit = m_control != nullptr ? m_control->lineEdit() : nullptr;
  if (edit == nullptr) return;
  const QString typed = edit->text();
  // A number is typed as it stands.
  if (typed.isEmpty() || typed.front().isDigit()) return;
  // The search starts after the first entry and comes round to it last.
  const int count = m_control->count();
  // With ten entries the order is 1 to 9, then 0. An empty list skips the loop, so the remainder
  // is never taken by zero.
  for (int step = 1; step <= count; ++step) {
    const int index = step % count;
    const QString entry = m_control->itemText(index);
    if (!entry.startsWith(typed, Qt::CaseInsensitive)) continue;
    m_control->setCurrentIndex(index);
    edit->setText(entry);
    // Typing "w" shows "Width" with the four characters from position 1 selected, so the next key
    // replaces "idth".
    edit->setSelection(static_cast<int>(typed.size()), static_cast<int>(entry.size() - typed.size()));
    return;
  }
}
