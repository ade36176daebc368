// A plain-text programmer's editor view: block indent and auto-indent with tabs, the caret's line
// and column in the status bar, go-to-line, its own find / replace / replace-all over the text,
// plain-text pasting, undo and redo, and a modified flag of its own beside the document's.
#pragma once

#include <cstdint>
#include <string>

#include <QMargins>
#include <QPlainTextEdit>

#include "shell/base_view.h"

// The text control of the view (and of the preferences page that shows the editor's font).
class CKVRichEditCtrl : public QPlainTextEdit {
 public:
  explicit CKVRichEditCtrl(QWidget* parent = nullptr);
};

// The margins an editor prints with at first, in twips: left, top, right, bottom.
inline constexpr QMargins kScriptPrintMarginsTwips{1250, 1000, 1250, 1000};

// Margins in twips as the page setup shows them, in hundredths of a millimetre rounded to tens
// (a remainder of 5 rounds up), and back.
int32_t TwipsToPageSetupUnits(int32_t twips);
int32_t PageSetupUnitsToTwips(int32_t hundredthsOfMillimetre);

// What the find/replace dialog hands the view.
struct KVTextFindRequest {
  enum Mode : int { kFindNext = 1, kReplace = 2, kReplaceAll = 3 };
  std::u16string findText;
  std::u16string replaceText;
  bool wholeWord = false;
  bool matchCase = false;
  bool backward = false;
  int mode = kFindNext;
};

class CKVRichEditView : public CBaseView {
 public:
  explicit CKVRichEditView(QWidget* parent = nullptr);

  CKVRichEditCtrl* GetControl() const { return m_control; }

  // ---- editing; each marks the text modified ----
  // Replaces the selection as one undo step.
  virtual void InsertText(const std::u16string& text);
  virtual void Cut();
  virtual void Erase();
  // Plain text only: formatted clipboard contents are never pasted.
  virtual void Paste();
  // Font and tabs of the text; nothing here.
  virtual void ApplyFormat() {}
  virtual bool CanPaste() const;
  virtual void Undo();
  virtual void Redo();
  // Whether an edit may happen now; the script editor asks to stop a running script.
  virtual bool CanEdit() { return true; }

  // ---- searching ----
  KVTextFindRequest& GetFindParams() { return m_find; }
  virtual void FindNext();
  virtual void Replace();
  virtual void ReplaceAll();
  // Tells the user nothing (more) was found.
  virtual void ReportNotFound();
  // The selection's first line becomes the find text, and the program's Find/Replace window
  // comes up with this view's search.
  void OpenFindReplace();
  // The dialog's notification: a new search, the dialog closing, or one of the three modes.
  int OnFindReplace(const KVTextFindRequest& params, bool newSearch, bool closing);
  // Selects the next match from the caret (see KVTextFindRequest); false when none is left.
  bool FindStep(bool skipCurrent);

  // ---- printing ----
  QMargins GetPrintMargins() const { return m_printMargins; }
  void SetPrintMargins(QMargins twips) { m_printMargins = twips; }

  // ---- state ----
  // Setting the flag also starts the search anew.
  void SetModified(bool modified);
  bool IsModified() const { return m_modified; }
  std::u16string GetSelectedText() const;
  std::u16string GetText() const;
  // Replaces the whole text without marking it modified.
  void SetText(const std::u16string& text);
  // 1-based; 0 stays on the current line, numbers past the end go past the last line. The line
  // becomes the first one shown.
  void GoToLine(int line);
  // 1-based line and column of the selection's end.
  int CurrentLine() const;
  int CurrentColumn() const;
  // "Ln 3,  Col 7".
  std::u16string StatusText() const;
  // The line-and-column text goes to the application's status bar.
  void UpdateStatus();
  // A result (a compile's) the status bar's first pane keeps beside the caret's place until the
  // text changes.
  void SetStatusMessage(const std::u16string& text);
  // Indents (or removes one leading tab of) each line the selection spans.
  void IndentSelectedLines(bool unindent);

  // The editor's own keys reach it before the main window's accelerators take them.
  bool PreTranslateKey(const QKeyEvent& event) override;

 protected:
  bool OnViewCommand(uint32_t command, bool update) override;
  bool OnViewUpdate(CKVSCmdUI& ui) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A key pressed in the control; true when it was handled here and must not reach the control.
  virtual bool HandleKeyPress(QKeyEvent* key);
  // A context menu asked for over the control; true when the view showed its own.
  virtual bool OnControlContextMenu(const QPoint& globalPosition) {
    (void)globalPosition;
    return false;
  }

 private:
  bool SelectionEquals(const std::u16string& text) const;
  void AutoIndent();
  void GoToLastLineEnd();

  CKVRichEditCtrl* m_control = nullptr;
  KVTextFindRequest m_find;
  bool m_modified = false;
  bool m_firstSearch = true;
  bool m_wrapPending = false;
  bool m_settingText = false;
  std::u16string m_statusMessage;
  QMargins m_printMargins = kScriptPrintMarginsTwips;
};
