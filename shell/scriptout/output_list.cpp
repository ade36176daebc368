/*
 * Keeps the shown rows and, in m_places, one entry per row, so that a row number finds both the
 * text and the error place. AddLine and ClearLines change the two together; a row added or removed
 * any other way would shift the places against the texts. The mouse ends in ActivateSelectedLine
 * and the pop-up menu in RunCommand.
 */
#include "shell/scriptout/output_list.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include "script/script_error.h"

KVScriptErrorPlace KVScriptErrorPlace::FromRecord(const CBErrItem& item) {
  return {item.code, item.line, item.module};
}

COutputList::COutputList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("OutputList"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
}

void COutputList::AddLine(const std::u16string& text, std::optional<KVScriptErrorPlace> place) {
  addItem(QString::fromStdU16String(text));
  // A plain line stores an empty place, which keeps the indexes in step.
  m_places.push_back(place);
  scrollToBottom();
  UpdateExtent();
}

void COutputList::ClearLines() {
  m_places.clear();
  clear();
  UpdateExtent();
}

std::u16string COutputList::LineText(int index) const {
  const QListWidgetItem* line = item(index);
  return line != nullptr ? line->text().toStdU16String() : std::u16string();
}

std::optional<KVScriptErrorPlace> COutputList::LineError(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_places.size()) return std::nullopt;
  return m_places[static_cast<size_t>(index)];
}

bool COutputList::CopySelectedLine() const {
  const int row = currentRow();
  if (row < 0) return false;
  QApplication::clipboard()->setText(QString::fromStdU16String(LineText(row)));
  return true;
}

void COutputList::UpdateExtent() {
  const QFontMetrics metrics(font());
  // Starting at -1 tells an empty list from one that holds only empty texts: the first gives 0,
  // the second 0 + 10 = 10. A widest line of 90 pixels gives 100.
  int widest = -1;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(item(i)->text()));
  m_extent = widest < 0 ? 0 : widest + 10;
}

void COutputList::RunCommand(uint32_t command) {
  if (m_onCommand) {
    // A handler takes the command over completely; the list then does nothing itself.
    m_onCommand(command);
    return;
  }
  if (command == kCommandOutputCopy) CopySelectedLine();
  if (command == kCommandOutputClear) ClearLines();
}

void COutputList::ActivateSelectedLine() {
  // With no current row the index is -1, for which LineError answers nothing.
  const std::optional<KVScriptErrorPlace> place = LineError(currentRow());
  if (place && m_onErrorLine) m_onErrorLine(*place);
}

void COutputList::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) ActivateSelectedLine();
}

void COutputList::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(QStringLiteral("&Copy"));
  copy->setEnabled(HasSelectedLine());
  menu.addSeparator();
  QAction* clearAction = menu.addAction(QStringLiteral("Clear"));
  clearAction->setEnabled(count() > 0);
  // The menu runs until it is closed; dismissed without a choice it gives null, which matches
  // neither action.
  QAction* chosen = menu.exec(event->globalPos());
  if (chosen == copy) RunCommand(kCommandOutputCopy);
  if (chosen == clearAction) RunCommand(kCommandOutputClear);
}
