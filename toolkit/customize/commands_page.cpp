/*
 * Shows the buttons of the chosen category as list rows and lets a row be dragged out as a button.
 * Choosing a category rebuilds the command list, and choosing a command sets the description and
 * the selected button. Each row holds a bare pointer to a button that the sheet's category owns,
 * so a row is usable only while that button lives. The page needs its sheet before OnInitDialog,
 * which otherwise leaves both lists empty.
 */
#include "toolkit/customize/commands_page.h"

#include <QApplication>
#include <QDrag>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "toolkit/bars/button_drag.h"
#include "toolkit/bars/drag_cursors.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/bars/tool_bar_shared.h"
#include "toolkit/command_window.h"
#include "toolkit/toolkit_context.h"

namespace {

// Command rows keep their button under this role; category rows keep their name under Qt::UserRole
// itself.
constexpr int kButtonRole = Qt::UserRole + 1;

// Cuts the button's cell out of the image strip, where cells stand side by side: with cells 16
// wide, index 3 starts at x = 48. m_userImage picks the user's set only if there is one. An index
// past the end gives an empty icon, and the row then shows text alone.
QIcon CommandRowIcon(const CKVSToolbarButton& button) {
  if (!button.HasImage()) return {};
  const CKVSButtonImages& images = button.m_userImage && ToolkitContext().bars.userImages != nullptr
                                       ? *ToolkitContext().bars.userImages
                                       : ToolkitContext().bars.images[kImagesStandard];
  const SIZE size = images.GetImageSize();
  const int index = button.ImageInUse();
  if (index >= images.GetCount() || size.cx <= 0) return {};
  const QImage cell = images.Strip().copy(index * size.cx, 0, size.cx, size.cy);
  return cell.isNull() ? QIcon() : QIcon(QPixmap::fromImage(cell));
}

}  // namespace

CKVSCommandsListBox::CKVSCommandsListBox(QWidget* parent) : QListWidget(parent) {
  const SIZE image = ToolkitContext().bars.imageSize;
  setIconSize(QSize(image.cx, image.cy));
  setUniformItemSizes(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

CKVSToolbarButton* CKVSCommandsListBox::ButtonOf(const QListWidgetItem* item) {
  return item != nullptr ? static_cast<CKVSToolbarButton*>(item->data(kButtonRole).value<void*>()) : nullptr;
}

// The base class goes first, so currentItem() is already the pressed row when it is compared. Any
// press clears m_pressedRow, and only a left press on a row that became current arms a drag.
void CKVSCommandsListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  m_pressedRow = -1;
  if (event->button() != Qt::LeftButton) return;
  QListWidgetItem* item = itemAt(event->position().toPoint());
  if (item == nullptr || item != currentItem()) return;
  m_pressedRow = row(item);
  m_pressAt = event->position().toPoint();
}

void CKVSCommandsListBox::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressedRow < 0 || (event->buttons() & Qt::LeftButton) == 0) return QListWidget::mouseMoveEvent(event);
  // Across and down are added: with a start distance of 10, a move of 6 and 5 begins the drag.
  if ((event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance()) return;
  const int pressed = m_pressedRow;
  // Disarmed before the drag runs, so one press cannot start a second drag.
  m_pressedRow = -1;
  DragRow(pressed);
}

bool CKVSCommandsListBox::DragRow(int row) {
  const CKVSToolbarButton* button = ButtonOf(item(row));
  if (button == nullptr) return false;
  // The changes below go to the button inside the mime data, so the listed button keeps its text
  // and flags. "Open\tCtrl+O" becomes "Open"; a text without a tab stays whole.
  auto* data = new CKVSButtonMimeData(*button, nullptr);
  // On a bar the button shows its image; one without an image shows its text instead.
  data->m_button->m_text = data->m_button->m_text.substr(0, data->m_button->m_text.find(u'\t'));
  data->m_button->m_showImage = true;
  data->m_button->m_showText = !data->m_button->HasImage();
  data->m_button->m_fromCollection = false;
  QDrag drag(this);
  // The drag takes ownership of the mime data here.
  drag.setMimeData(data);
  drag.setDragCursor(ButtonDragCursor(KVSButtonDragCursor::kMove), Qt::MoveAction);
  drag.setDragCursor(ButtonDragCursor(KVSButtonDragCursor::kCopy), Qt::CopyAction);
  RunButtonDrag(drag);
  // True says that a drag was run, not that the button was dropped anywhere.
  return true;
}

CKVSCustomizePage::CKVSCustomizePage(QWidget* parent) : CKVSCustomizeSheetPage(parent) {
  setWindowTitle(QStringLiteral("Commands"));
  auto* grid = new QGridLayout(this);
  auto* categoriesLabel = new QLabel(QStringLiteral("Cate&gories:"), this);
  auto* commandsLabel = new QLabel(QStringLiteral("Comman&ds:"), this);
  m_categories = new QListWidget(this);
  m_commands = new CKVSCommandsListBox(this);
  categoriesLabel->setBuddy(m_categories);
  commandsLabel->setBuddy(m_commands);
  grid->addWidget(categoriesLabel, 0, 0);
  grid->addWidget(commandsLabel, 0, 1);
  grid->addWidget(m_categories, 1, 0);
  grid->addWidget(m_commands, 1, 1);
  grid->setColumnStretch(1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Description:"), this), 2, 0, 1, 2);
  m_description = new QLabel(this);
  m_description->setWordWrap(true);
  grid->addWidget(m_description, 3, 0, 1, 2);
  connect(m_categories, &QListWidget::currentRowChanged, this, [this] { OnSelChangeCategory(); });
  connect(m_commands, &QListWidget::currentRowChanged, this, [this] { OnSelChangeCommand(); });
}

void CKVSCustomizePage::OnInitDialog() {
  CKVSToolbarCustomize* sheet = Sheet();
  if (sheet == nullptr) return;
  {
    // Filling the list and setting its row would each signal a change; blocked, they leave the
    // single explicit call below to fill the commands.
    const QSignalBlocker quiet(m_categories);
    sheet->FillCategoriesListBox(*m_categories);
    m_categories->setCurrentRow(0);
  }
  OnSelChangeCategory();
}

void CKVSCustomizePage::OnSelChangeCategory() {
  CKVSToolbarCustomize* sheet = Sheet();
  QListWidgetItem* chosen = m_categories->currentItem();
  if (sheet == nullptr || chosen == nullptr) return;
  // The category is looked up by the name stored in the row's data, not by the text the row shows.
  const std::u16string name = chosen->data(Qt::UserRole).toString().toStdU16String();
  const CKVSToolbarCustomize::ButtonList* buttons = sheet->CategoryButtons(name);
  if (buttons == nullptr) return;
  // Clearing the list would otherwise call OnSelChangeCommand during the rebuild. As that is
  // blocked, the description and m_selected are reset by hand.
  const QSignalBlocker quiet(m_commands);
  m_commands->setUpdatesEnabled(false);
  m_commands->clear();
  SetDescription(nullptr);
  const bool sorted = name == m_allCommandsName;
  const CKVSCommandImages& images = ToolkitContext().commandImages;
  const SIZE button = ToolkitContext().bars.buttonSize;
  for (const std::unique_ptr<CKVSToolbarButton>& listed : *buttons) {
    // A command with no standard image (-1) but with a user image is switched to the user's set.
    // This writes to the sheet's own button and must come before CommandRowIcon, which reads the
    // flag.
    listed->m_userImage = listed->m_commandId != kNoCommand && images.GetCommandImage(listed->m_commandId, false) == -1 &&
                          images.GetCommandImage(listed->m_commandId, true) >= 0;
    const QString text = QString::fromStdU16String(listed->m_text);
    int at = m_commands->count();
    // "All Commands" is in code-unit order of the texts, the others in their own order.
    if (sorted) {
      // Inserts before the first greater text: "Cut" goes between "Copy" and "Paste". Equal texts
      // keep the order in which they were listed, and capitals come before small letters, so
      // "Zoom" precedes "about".
      for (int i = 0; i < m_commands->count(); ++i) {
        if (m_commands->item(i)->text().toStdU16String() > listed->m_text) {
          at = i;
          break;
        }
      }
    }
    auto* row = new QListWidgetItem(CommandRowIcon(*listed), text);
    row->setData(kButtonRole, QVariant::fromValue(static_cast<void*>(listed.get())));
    row->setSizeHint(QSize(button.cx + 6, button.cy + 6));
    m_commands->insertItem(at, row);
  }
  m_commands->setUpdatesEnabled(true);
}

void CKVSCustomizePage::OnSelChangeCommand() { SetDescription(CKVSCommandsListBox::ButtonOf(m_commands->currentItem())); }

// For a command, shows its resource string up to the first line break: "Opens a file\nOpen" gives
// "Opens a file". Without a frame the text stays empty. A button with command 0 shows its own
// text, and null clears both the label and the selection.
void CKVSCustomizePage::SetDescription(const CKVSToolbarButton* button) {
  std::u16string text;
  if (button != nullptr) {
    if (button->m_commandId != 0) {
      CKVSToolbarCustomize* sheet = Sheet();
      CKVSFrameWnd* frame = sheet != nullptr ? FindToolkitFrame(sheet->Frame()) : nullptr;
      if (frame != nullptr) {
        const std::u16string resource = frame->LoadCommandString(button->m_commandId);
        text = resource.substr(0, resource.find(u'\n'));
      }
    } else {
      text = button->m_text;
    }
  }
  m_selected = button;
  m_description->setText(QString::fromStdU16String(text));
}
