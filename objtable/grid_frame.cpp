/*
 * Stacks a tool bar over the table view and carries text, selection and focus between that view
 * and the edit box in the bar. OnCreateClient has to run first: it registers the button pictures,
 * creates the bar and lets PlaceEditBox swap the loaded third button for the edit box. Later calls
 * look the box up by its command id each time instead of keeping a pointer, so it can be replaced,
 * and while there is none the text and focus calls do nothing.
 */
#include "objtable/grid_frame.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include "objtable/grid_view.h"
#include "objtable/table_command_ids.h"
#include "objtable/table_edit.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar.h"

namespace {

constexpr SIZE kTableButtonImage{16, 15};

// The bar's pictures: a red cross (cancel), a green tick (accept) and the edit box's blank place.
void RegisterTableBarBitmap() {
  // The strip is shared under the bar's id, so it is drawn only when none is registered yet.
  if (FindToolkitBitmap(kTableToolBarId) != nullptr) return;
  QImage strip(kTableButtonImage.cx * 3, kTableButtonImage.cy, QImage::Format_RGB32);
  strip.fill(qRgb(192, 192, 192));
  QPainter painter(&strip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(255, 0, 0), 2));
  painter.drawLine(4, 3, 11, 10);
  painter.drawLine(11, 3, 4, 10);
  painter.setPen(QPen(QColor(0, 128, 0), 2));
  painter.drawLine(16 + 3, 7, 16 + 6, 10);
  painter.drawLine(16 + 6, 10, 16 + 12, 3);
  // The painter must let go of the image before it is handed on.
  painter.end();
  RegisterToolkitBitmap(kTableToolBarId, strip);
}

}  // namespace

CGridFrame::CGridFrame(CKVSMDIFrameWnd* frame) : CBaseFrame(frame) { RegisterTableEditButtonClass(); }

bool CGridFrame::OnCreateClient(CGridView* view) {
  auto* client = new QWidget;
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  RegisterTableBarBitmap();
  m_toolBar = new CKVSToolBar(client);
  // The bar stays at the top of its window: no docking.
  bool built = m_toolBar->CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, kTableToolBarId);
  m_toolBar->SetOwner(view);
  // After a failed step the later ones are skipped through `built`, but the layout below still
  // runs so that the view appears.
  built = built && m_toolBar->LoadToolBar(kTableToolBarId, {kCmdTableCancel, kCmdTableAccept, kCmdTableEditBox},
                                          kTableButtonImage, true);
  built = built && PlaceEditBox();
  // One row across the window, the edit box in it.
  const SIZE bar = m_toolBar->CalcFixedLayout(true, true);
  m_toolBar->setFixedHeight(bar.cy);
  m_toolBar->PlaceButtons();
  layout->addWidget(m_toolBar);
  layout->addWidget(view, 1);
  setWidget(client);
  SetActiveView(view);
  // Applies the layout now instead of waiting for the next layout event.
  layout->activate();
  return built;
}

CGridView* CGridFrame::GetGridView() const { return dynamic_cast<CGridView*>(GetActiveView()); }

bool CGridFrame::PlaceEditBox() {
  if (m_toolBar == nullptr) return false;
  const int at = m_toolBar->CommandToIndex(kCmdTableEditBox);
  if (at < 0) return false;
  // The box is already in place, so a repeated call changes nothing.
  if (dynamic_cast<CTableEditToolbarBtn*>(m_toolBar->GetButton(at)) != nullptr) return true;
  m_toolBar->RemoveButton(at);
  std::unique_ptr<CKVSToolbarButton> box = std::make_unique<CTableEditToolbarBtn>(kCmdTableEditBox, kTableEditBoxWidth);
  if (m_toolBar->InsertButton(box, at) < 0) return false;
  m_toolBar->AdjustLayout();
  return GetTableEdit() != nullptr;
}

CTableEditToolbarBtn* CGridFrame::GetEditButton() const {
  if (m_toolBar == nullptr) return nullptr;
  const int at = m_toolBar->CommandToIndex(kCmdTableEditBox);
  return at >= 0 ? dynamic_cast<CTableEditToolbarBtn*>(m_toolBar->GetButton(at)) : nullptr;
}

CTableEdit* CGridFrame::GetTableEdit() const {
  CTableEditToolbarBtn* button = GetEditButton();
  return button != nullptr ? button->GetEdit() : nullptr;
}

void CGridFrame::SetEditText(const std::u16string& text) {
  if (CTableEditToolbarBtn* button = GetEditButton()) button->SetEditText(text);
}

std::u16string CGridFrame::GetEditText() const {
  CTableEdit* edit = GetTableEdit();
  return edit != nullptr ? edit->text().toStdU16String() : std::u16string();
}

void CGridFrame::TakeEditFocus(bool selectAll) {
  CTableEdit* edit = GetTableEdit();
  if (edit == nullptr) return;
  // Read before setFocus, since gaining the focus may change the selection.
  const int start = edit->selectionStart();
  const int length = edit->selectedText().size();
  const int caret = edit->cursorPosition();
  edit->setFocus(Qt::OtherFocusReason);
  if (selectAll) {
    edit->selectAll();
  } else if (start >= 0) {
    // The caret stays at the end it was at.
    if (caret == start) {
      // A negative length selects backwards: start 2, length 3 and caret 2 become setSelection(5,
      // -3), which leaves the caret at 2.
      edit->setSelection(start + length, -length);
    } else {
      edit->setSelection(start, length);
    }
  } else {
    edit->setCursorPosition(caret);
  }
}

void CGridFrame::InsertEditText(const std::u16string& text) {
  CTableEdit* edit = GetTableEdit();
  if (edit == nullptr) return;
  // The selection has to be back in place first, because insert replaces whatever is selected.
  TakeEditFocus(false);
  edit->insert(QString::fromStdU16String(text));
}
