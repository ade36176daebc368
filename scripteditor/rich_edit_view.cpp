/*
 * Wraps a plain-text control as an editor view, with its own keys, search and status texts. Keys
 * arrive through PreTranslateKey or the event filter and meet in HandleKeyPress; menu commands
 * arrive through OnViewCommand. The edit methods ask CanEdit before they touch the text, because a
 * subclass may refuse there. Changes reported by the document set the view's modified flag, except
 * while SetText loads a text. The searches share m_find and two flags, one for the message after a
 * failure and one for wrapping; setting the modified flag resets both.
 */
#include "scripteditor/rich_edit_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "dialogs/find/find_replace_scope.h"
#include "dialogs/find/goto_line_dlg.h"
#include "model/base/app_strings.h"
#include "scripteditor/script_find_window.h"
#include "scripteditor/script_text_pages.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/frame/active_window.h"
#include "shell/frame/frame_host.h"
#include "shell/menus/script_editor_commands.h"

namespace {

constexpr int32_t kTextNotFound = 427;

QString RichEditQString(const std::u16string& text) { return QString::fromStdU16String(text); }

// Qt's selectedText() separates lines with U+2029 instead of a newline, so a selection needs this
// conversion before code looks for line breaks in it.
std::u16string RichEditPlainText(const QString& text) {
  // The control keeps paragraph separators for its line breaks.
  QString plain = text;
  plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return plain.toStdU16String();
}

// a * b / c rounded to the nearest whole number, halves away from zero.
int32_t MulDivRounded(int32_t a, int32_t b, int32_t c) {
  // The product is formed in 64 bits because two 32-bit factors can overflow 32 bits before the
  // division brings the value down again.
  const int64_t product = static_cast<int64_t>(a) * b;
  // Integer division cuts toward zero, so half the divisor is added with the product's sign. This
  // needs a positive c. Example: 1250 * 2540 = 3175000, plus 720 is 3175720, and divided by 1440
  // that gives 2205.
  const int64_t half = c / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / c : (product - half) / c);
}

int32_t RoundToTens(int32_t value) {
  const int32_t rest = value % 10;
  return rest >= 5 ? value - rest + 10 : value - rest;
}

}  // namespace

// Example: 1250 twips convert to 2205, and the remainder of 5 rounds that up to 2210.
int32_t TwipsToPageSetupUnits(int32_t twips) { return RoundToTens(MulDivRounded(twips, 2540, 1440)); }

// Rounds to tens before converting, so 2205 and 2210 both give 1253 twips. A margin of 1250 twips
// shown as 2210 therefore comes back as 1253, not as 1250.
int32_t PageSetupUnitsToTwips(int32_t hundredthsOfMillimetre) {
  return MulDivRounded(RoundToTens(hundredthsOfMillimetre), 1440, 2540);
}

CKVRichEditCtrl::CKVRichEditCtrl(QWidget* parent) : QPlainTextEdit(parent) {
  // GoToLine sets the scroll bar to a block number. That matches the bar's line steps because an
  // unwrapped block takes up one line.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

CKVRichEditView::CKVRichEditView(QWidget* parent) : CBaseView(parent), m_control(new CKVRichEditCtrl(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_control);
  setFocusProxy(m_control);
  // Both objects need the filter: keys and focus changes reach the control itself, while mouse and
  // context menu events reach its viewport.
  m_control->installEventFilter(this);
  m_control->viewport()->installEventFilter(this);
  // Typing goes straight into the control, so this signal is what marks it as a modification. Any
  // change also drops the kept status message, since a result such as a compile's no longer
  // describes the text.
  connect(m_control->document(), &QTextDocument::contentsChanged, this, [this] {
    m_statusMessage.clear();
    if (!m_settingText) SetModified(true);
  });
  connect(m_control, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateStatus(); });
}

// The control's caret ends up behind the inserted text with nothing selected; Replace relies on
// that to search on from there. An empty text just deletes the selection.
void CKVRichEditView::InsertText(const std::u16string& text) {
  if (!CanEdit()) return;
  m_control->textCursor().insertText(RichEditQString(text));
  SetModified(true);
}

// Does not set the modified flag itself: the document's change signal does, so a cut without a
// selection leaves the flag as it was.
void CKVRichEditView::Cut() {
  if (!CanEdit()) return;
  m_control->cut();
  UpdateStatus();
}

void CKVRichEditView::Erase() {
  if (!CanEdit()) return;
  m_control->textCursor().removeSelectedText();
  UpdateStatus();
}

// Checks the clipboard before InsertText asks CanEdit, so a clipboard without text causes no
// question to the user.
void CKVRichEditView::Paste() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return;
  InsertText(data->text().toStdU16String());
  UpdateStatus();
}

bool CKVRichEditView::CanPaste() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

// The flag is set after the undo even when that brings back the text last saved, because it does
// not follow the document's own undo state.
void CKVRichEditView::Undo() {
  if (!CanEdit()) return;
  m_control->undo();
  UpdateStatus();
  SetModified(true);
}

void CKVRichEditView::Redo() {
  if (!CanEdit()) return;
  m_control->redo();
  UpdateStatus();
  SetModified(true);
}

// Tells whether the selection is a match that a search may step over or replace. An empty
// selection never counts, so an empty find text matches nothing here. Case follows the request;
// the whole-word option is not checked.
bool CKVRichEditView::SelectionEquals(const std::u16string& text) const {
  const QString selected = m_control->textCursor().selectedText();
  return !selected.isEmpty() &&
         selected.compare(RichEditQString(text), m_find.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

// Searches from the selection towards one end of the text and does not wrap within the call. A
// failure sets m_wrapPending, and the next call then starts at the opposite end. An empty find
// text counts as a failure.
bool CKVRichEditView::FindStep(bool skipCurrent) {
  QTextDocument* document = m_control->document();
  const QTextCursor selection = m_control->textCursor();
  QTextCursor from(document);
  if (m_find.backward) {
    int start = selection.selectionEnd();
    if (selection.hasSelection() && skipCurrent) start -= 1;
    from.setPosition(m_wrapPending ? document->characterCount() - 1 : std::max(start, 0));
  } else {
    int start = selection.selectionStart();
    // Starting one character into the match steps past it but still finds overlapping ones: in
    // "aaa", a search for "aa" finds position 0 and then position 1.
    if (selection.hasSelection() && skipCurrent) start += 1;
    from.setPosition(m_wrapPending ? 0 : std::min(start, document->characterCount() - 1));
  }
  QTextDocument::FindFlags flags;
  if (m_find.matchCase) flags |= QTextDocument::FindCaseSensitively;
  if (m_find.wholeWord) flags |= QTextDocument::FindWholeWords;
  if (m_find.backward) flags |= QTextDocument::FindBackward;
  const QTextCursor found = m_find.findText.empty() ? QTextCursor() : document->find(RichEditQString(m_find.findText), from, flags);
  if (found.isNull()) {
    m_wrapPending = true;
    return false;
  }
  m_control->setTextCursor(found);
  m_firstSearch = false;
  m_wrapPending = false;
  return true;
}

// Skips the selection only when it already is a match; otherwise the search starts at the
// selection's near edge and can find a match inside it.
void CKVRichEditView::FindNext() {
  if (!FindStep(SelectionEquals(m_find.findText))) {
    ReportNotFound();
    m_firstSearch = true;
  }
  UpdateStatus();
}

void CKVRichEditView::Replace() {
  // Replaces only a selection that matches, so the first Replace on other text merely finds. If
  // CanEdit refuses, the match stays selected and the step below moves past it.
  if (SelectionEquals(m_find.findText)) InsertText(m_find.replaceText);
  if (!FindStep(true)) {
    ReportNotFound();
    m_firstSearch = true;
  }
  UpdateStatus();
}

// Runs forward from the start of the text whatever the request's direction, then puts direction
// and caret back. Each search resumes behind the last replacement, so replaced text is not
// searched again: "a" to "aa" turns "aba" into "aabaa" and ends after two.
void CKVRichEditView::ReplaceAll() {
  if (!CanEdit()) return;
  const QTextCursor caret = m_control->textCursor();
  const int line = caret.blockNumber();
  const int offset = caret.positionInBlock();
  QTextCursor start(m_control->document());
  m_control->setTextCursor(start);
  const bool backward = m_find.backward;
  // A backward search from the start of the text would find nothing, so the direction is switched
  // off for the loop and restored after it.
  m_find.backward = false;
  m_wrapPending = false;
  int replaced = 0;
  QTextCursor group(m_control->document());
  // The outer edit block joins the replacements into one undo step. It must be closed on every
  // path out of the loop.
  group.beginEditBlock();
  while (FindStep(false)) {
    // An empty replacement of a match would find the same place again only if the match were
    // empty, which the search never gives.
    m_control->textCursor().insertText(RichEditQString(m_find.replaceText));
    ++replaced;
  }
  group.endEditBlock();
  m_find.backward = backward;
  // Positions have shifted, so the caret returns by line number and column. A block's length
  // counts its line end, hence the - 1: column offset 12 in a line now 8 characters long becomes
  // 8, its end. If the line is gone, the caret goes to the start of the text.
  const QTextBlock block = m_control->document()->findBlockByNumber(line);
  QTextCursor back(m_control->document());
  if (block.isValid()) back.setPosition(block.position() + std::min(offset, block.length() - 1));
  m_control->setTextCursor(back);
  UpdateStatus();
  // Also clears the pending wrap that the loop's last, failed search left behind.
  SetModified(true);
  if (replaced == 0) ShowAppMessage(u"No one matches found.", kMessageIconExclamation);
}

void CKVRichEditView::OpenFindReplace() {
  std::u16string selected = GetSelectedText();
  // Without a line break find_first_of returns npos and the whole selection is kept. When nothing
  // is left, the previous find text stays.
  selected = selected.substr(0, selected.find_first_of(u"\r\n"));
  if (!selected.empty()) m_find.findText = selected;
  m_firstSearch = true;
  m_wrapPending = false;
  ShowFindReplaceForEditor(*this);
}

// Chooses the message by whether this search has found anything yet. With a single match, the
// first FindNext selects it, the second reports the end of the file, and the third wraps and
// selects it again.
void CKVRichEditView::ReportNotFound() {
  if (m_firstSearch) {
    QString text = RichEditQString(GetAppString(kTextNotFound));
    text.replace(QStringLiteral("%s"), RichEditQString(m_find.findText));
    ShowAppMessage(text.toStdU16String(), kMessageIconExclamation);
  } else {
    ShowAppMessage(u"Passed the end of the file.", kMessageIconExclamation);
  }
}

// The request is stored even when the dialog is closing, so its texts and options are there the
// next time; its mode is then not carried out.
int CKVRichEditView::OnFindReplace(const KVTextFindRequest& params, bool newSearch, bool closing) {
  if (newSearch) {
    m_firstSearch = true;
    m_wrapPending = false;
  }
  m_find = params;
  if (closing) {
    m_firstSearch = true;
    m_wrapPending = false;
    m_control->setFocus();
    return 1;
  }
  switch (m_find.mode) {
    case KVTextFindRequest::kFindNext: FindNext(); break;
    case KVTextFindRequest::kReplace: Replace(); break;
    case KVTextFindRequest::kReplaceAll: ReplaceAll(); break;
    default: break;
  }
  return 1;
}

// Setting the flag restarts the search because an edit can make earlier results stale. Clearing
// it, as after a save, leaves the search state alone.
void CKVRichEditView::SetModified(bool modified) {
  m_modified = modified;
  if (modified) {
    m_firstSearch = true;
    m_wrapPending = false;
  }
}

std::u16string CKVRichEditView::GetSelectedText() const { return RichEditPlainText(m_control->textCursor().selectedText()); }

std::u16string CKVRichEditView::GetText() const { return m_control->toPlainText().toStdU16String(); }

void CKVRichEditView::SetText(const std::u16string& text) {
  // setPlainText emits the change signal before it returns, so the guard must surround the call.
  // The modified flag keeps its former value; it is not cleared here.
  m_settingText = true;
  m_control->setPlainText(RichEditQString(text));
  m_settingText = false;
  UpdateStatus();
}

void CKVRichEditView::GoToLine(int line) {
  QTextDocument* document = m_control->document();
  const int count = document->blockCount();
  int target = line - 1;
  if (line <= 0) target = line < 0 ? 0 : CurrentLine() - 1;
  QTextCursor cursor(document);
  if (target >= count) {
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock);
  } else {
    cursor.setPosition(document->findBlockByNumber(target).position());
  }
  m_control->setTextCursor(cursor);
  // The line becomes the first one shown.
  m_control->verticalScrollBar()->setValue(cursor.blockNumber());
  UpdateStatus();
}

// Measures at the selection's end and not at the caret, so a selection gives the same line
// whichever way it was dragged.
int CKVRichEditView::CurrentLine() const {
  QTextCursor end = m_control->textCursor();
  end.setPosition(end.selectionEnd());
  return end.blockNumber() + 1;
}

int CKVRichEditView::CurrentColumn() const {
  QTextCursor end = m_control->textCursor();
  end.setPosition(end.selectionEnd());
  return end.positionInBlock() + 1;
}

std::u16string CKVRichEditView::StatusText() const {
  return QStringLiteral("Ln %1,  Col %2").arg(CurrentLine()).arg(CurrentColumn()).toStdU16String();
}

void CKVRichEditView::UpdateStatus() {
  CKVFrameHost* app = GetFrameHost();
  // Another window may own the panes at this moment, so an inactive editor leaves them alone.
  if (app == nullptr || app->GetStatusBar() == nullptr || !IsActiveWindow(this)) return;
  const std::u16string empty;
  const std::u16string position = StatusText();
  app->SetStatusPaneTexts(&m_statusMessage, &empty, &position, &empty);
}

// Keeps a copy because UpdateStatus rewrites the first pane on every caret move and would
// otherwise wipe the message.
void CKVRichEditView::SetStatusMessage(const std::u16string& text) {
  m_statusMessage = text;
  if (CKVApplication* application = GetKVApplication()) application->ShowStatusMessage(text);
}

// Does not ask CanEdit, so a caller has to do that first, as HandleKeyPress and OnViewCommand do.
void CKVRichEditView::IndentSelectedLines(bool unindent) {
  QTextDocument* document = m_control->document();
  const QTextCursor selection = m_control->textCursor();
  const QTextBlock firstBlock = document->findBlock(selection.selectionStart());
  QTextBlock lastBlock = document->findBlock(selection.selectionEnd());
  // A selection that ends at the start of a line leaves that line out.
  if (lastBlock != firstBlock && selection.selectionEnd() == lastBlock.position()) lastBlock = lastBlock.previous();
  const int first = firstBlock.blockNumber();
  const int last = lastBlock.blockNumber();
  QTextCursor edit(document);
  edit.beginEditBlock();
  for (int number = first; number <= last; ++number) {
    // Blocks are looked up by number on each pass because the tabs already inserted or removed
    // have moved the later positions.
    const QTextBlock block = document->findBlockByNumber(number);
    edit.setPosition(block.position());
    if (!unindent) {
      edit.insertText(QStringLiteral("\t"));
    } else if (block.text().startsWith(QLatin1Char('\t'))) {
      edit.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
      edit.removeSelectedText();
    }
  }
  edit.endEditBlock();
  QTextCursor whole(document);
  whole.setPosition(document->findBlockByNumber(first).position());
  // Selects whole lines up to the start of the following one. Since that line is left out by the
  // rule above, pressing Tab again indents the same lines.
  const QTextBlock after = document->findBlockByNumber(last + 1);
  if (after.isValid()) {
    whole.setPosition(after.position(), QTextCursor::KeepAnchor);
  } else {
    whole.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  }
  m_control->setTextCursor(whole);
  SetModified(true);
}

// Expects the new line to exist already, with the caret on it: the indent is copied from the line
// above. After Return at the end of a line with two leading tabs, the new line gets two tabs.
void CKVRichEditView::AutoIndent() {
  const QTextBlock above = m_control->textCursor().block().previous();
  if (!above.isValid()) return;
  const QString text = above.text();
  int tabs = 0;
  while (tabs < text.size() && text[tabs] == QLatin1Char('\t')) ++tabs;
  if (tabs > 0) m_control->textCursor().insertText(QString(tabs, QLatin1Char('\t')));
}

void CKVRichEditView::GoToLastLineEnd() {
  QTextCursor cursor(m_control->document());
  cursor.movePosition(QTextCursor::End);
  m_control->setTextCursor(cursor);
}

// Returning true keeps the key from the control. CanEdit may put a question to the user, so it is
// asked for editing keys and not for those that just move the caret.
bool CKVRichEditView::HandleKeyPress(QKeyEvent* key) {
  const int code = key->key();
  const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
  const QTextCursor selection = m_control->textCursor();
  const QTextDocument* document = m_control->document();
  const bool multiLine = document->findBlock(selection.selectionStart()) != document->findBlock(selection.selectionEnd());
  if ((code == Qt::Key_Tab || code == Qt::Key_Backtab) && multiLine) {
    if (CanEdit()) IndentSelectedLines(code == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier));
    return true;
  }
  if (ctrl && code == Qt::Key_Home) {
    GoToLine(1);
    return true;
  }
  if (ctrl && code == Qt::Key_End) {
    GoToLastLineEnd();
    return true;
  }
  const bool typed = !ctrl && !key->text().isEmpty() && key->text().at(0).isPrint();
  const bool edits = typed || code == Qt::Key_Backspace || code == Qt::Key_Delete || code == Qt::Key_Return ||
                     code == Qt::Key_Enter || code == Qt::Key_Tab;
  // A refused edit is swallowed.
  if (edits && !CanEdit()) return true;
  if (code == Qt::Key_Return || code == Qt::Key_Enter) {
    m_control->textCursor().insertText(QStringLiteral("\n"));
    AutoIndent();
    return true;
  }
  return false;
}

// These keys count as consumed whatever HandleKeyPress returns. A Tab it leaves over must
// therefore be inserted here, since the control will not receive it.
bool CKVRichEditView::PreTranslateKey(const QKeyEvent& event) {
  if (!m_control->hasFocus()) return false;
  const int code = event.key();
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  const bool own = code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Return ||
                   code == Qt::Key_Enter || code == Qt::Key_F5 || code == Qt::Key_F7 ||
                   (ctrl && (code == Qt::Key_Home || code == Qt::Key_End));
  if (!own) return false;
  QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text());
  if (!HandleKeyPress(&copy) && code == Qt::Key_Tab && CanEdit()) m_control->textCursor().insertText(QStringLiteral("\t"));
  UpdateStatus();
  return true;
}

bool CKVRichEditView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_control && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool handled = HandleKeyPress(key);
    // For a key left to the control this runs before the caret moves; the cursor signal refreshes
    // the status afterwards.
    UpdateStatus();
    return handled;
  }
  if (event->type() == QEvent::MouseButtonRelease) UpdateStatus();
  if (event->type() == QEvent::ContextMenu &&
      OnControlContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos())) {
    return true;
  }
  // The editor became the window the user works in: an open Find/Replace window offers what a
  // text can search.
  if (watched == m_control && event->type() == QEvent::FocusIn) {
    UpdateStatus();
    UpdateFindReplaceScope(true, KVFindScopeKind::kScriptEditor);
  }
  return CBaseView::eventFilter(watched, event);
}

// With `update` set, a case only reports that it knows the command. OnViewUpdate relies on this,
// so a new case must not act unless `update` is false.
bool CKVRichEditView::OnViewCommand(uint32_t command, bool update) {
  switch (command) {
    case kCommandGoToFirstLine:
      if (!update) GoToLine(1);
      return true;
    case kCommandGoToLastLineEnd:
      if (!update) GoToLastLineEnd();
      return true;
    case kCommandGoToLineStart:
    case kCommandGoToLineEnd:
      if (!update) {
        QTextCursor cursor = m_control->textCursor();
        cursor.movePosition(command == kCommandGoToLineStart ? QTextCursor::StartOfBlock : QTextCursor::EndOfBlock);
        m_control->setTextCursor(cursor);
      }
      return true;
    case kCommandEditPaste:
      if (!update) Paste();
      return true;
    case kCommandEditCut:
      if (!update) Cut();
      return true;
    case kCommandEditCopy:
      if (!update) m_control->copy();
      return true;
    case kCommandEditErase:
      if (!update) Erase();
      return true;
    case kCommandSelectAll:
      if (!update) m_control->selectAll();
      return true;
    case kCommandEditUndo:
      if (!update) Undo();
      return true;
    case kCommandEditRedo:
      if (!update) Redo();
      return true;
    case kCommandApplyEditorFormat:
      if (!update) ApplyFormat();
      return true;
    case kCommandSelectPrevious:
      if (!update && CanEdit()) IndentSelectedLines(true);
      return true;
    case kCommandReplaceIgnored:
      return true;
    case kCommandGoToLine:
      if (!update) {
        // Zero or a negative answer leaves the caret where it is.
        if (const int line = AskGotoLine(CurrentLine(), this); line > 0) GoToLine(line);
        UpdateStatus();
      }
      return true;
    case kCommandFindReplace:
      if (!update) OpenFindReplace();
      return true;
    case kCommandFilePrint:
    case kCommandFilePrintPreview:
    case kCommandPageSetup:
      if (!update && GetScriptPrintHandler()) GetScriptPrintHandler()(*this, command);
      return true;
    case kCommandPassPageUp:
    case kCommandPassPageDown:
      if (!update) {
        // Sent synchronously, so an event on the stack is enough. It passes through the event
        // filter like a real key press.
        QKeyEvent press(QEvent::KeyPress, command == kCommandPassPageUp ? Qt::Key_PageUp : Qt::Key_PageDown,
                        Qt::NoModifier);
        QApplication::sendEvent(m_control, &press);
      }
      return true;
    default:
      return false;
  }
}

bool CKVRichEditView::OnViewUpdate(CKVSCmdUI& ui) {
  switch (ui.GetID()) {
    case kCommandEditPaste: ui.Enable(CanPaste()); return true;
    case kCommandEditUndo: ui.Enable(m_control->document()->isUndoAvailable()); return true;
    case kCommandEditRedo: ui.Enable(m_control->document()->isRedoAvailable()); return true;
    case kCommandEditCut:
    case kCommandEditCopy:
    case kCommandEditErase: ui.Enable(m_control->textCursor().hasSelection()); return true;
    default:
      // The call is virtual, so commands that a subclass handles are enabled here too.
      if (OnViewCommand(ui.GetID(), true)) {
        ui.Enable(true);
        return true;
      }
      return false;
  }
}
