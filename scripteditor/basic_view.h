// The editor window of the program's BASIC scripts. One editor shows either the script of a
// level (the application, a document, a page or a shape), loaded from and written back into the
// level's program, or a script file. From it the script is compiled and run; messages go to the
// output window, and a compile error puts the caret on its line. While the script runs, every
// edit first asks whether to stop it.
#pragma once

#include <cstdint>
#include <string>

class QPoint;

#include "scripteditor/rich_edit_view.h"

class CBErrItem;
class CKVScriptLevel;

// Application texts of the editor.
inline constexpr int32_t kTextStopScript = 2;
inline constexpr int32_t kTextRunScript = 3;
inline constexpr int32_t kTextSelectIncludeFile = 197;
inline constexpr int32_t kTextScriptModified = 199;
inline constexpr int32_t kTextScriptRunningStop = 200;
inline constexpr int32_t kTextCompiling = 201;
inline constexpr int32_t kTextRunning = 202;
inline constexpr int32_t kTextDone = 203;
inline constexpr int32_t kTextCompileSucceeded = 204;
inline constexpr int32_t kTextCompileFailed = 205;
inline constexpr int32_t kTextScriptHasErrors = 206;
inline constexpr int32_t kTextParserError = 207;
inline constexpr int32_t kTextEmptySources = 208;
inline constexpr int32_t kTextBadFileName = 335;
inline constexpr int32_t kTextFileProtected = 336;
inline constexpr int32_t kTextScriptPrefix = 394;
inline constexpr int32_t kTextLevelApplication = 395;

class CBasicView : public CKVRichEditView {
 public:
  explicit CBasicView(QWidget* parent = nullptr);
  ~CBasicView() override;

  int16_t GetType() override { return kWindowKindScriptEditor; }

  // Stores the level when it is not null.
  virtual void SetScriptLevel(CKVScriptLevel* level);
  CKVScriptLevel* GetScriptLevel() const { return m_level; }
  void SetFilePath(const std::u16string& path) { m_filePath = path; }
  const std::u16string& GetFilePath() const { return m_filePath; }

  // The level's source becomes the text (empty without a program or source).
  void LoadFromLevel();
  // The text becomes the level's source; the document that owns the level is marked modified
  // (the application's script is written to its file). The editor's own flag stays.
  void CommitToLevel();
  // Writes the compiler's messages to the output window and puts the caret on the first error's
  // line; true when the script compiled.
  bool Compile();
  // Stops the running script; otherwise commits, compiles and, when that succeeded, runs it.
  void RunOrStop();
  // Commits, compiles and runs.
  void CompileAndRunScript();
  // Whether the level's program is running now.
  bool IsLevelRunning() const;

  // The text in UTF-8 without a byte-order mark; false (and "File is protected") when the file
  // cannot be written. Clears the modified flag.
  bool SaveFile(const std::u16string& path);
  // False (and "Incorect filename") when the file cannot be read.
  bool LoadFile(const std::u16string& path);
  // Commits, asks for a file in the save dialog and saves there; false after Cancel.
  bool SaveAs();
  // Asks for a script file in the open dialog and opens it in a new editor under this view's
  // document; null after Cancel or when it cannot be read.
  CBasicView* OpenScriptWithDialog();
  // Nothing when unmodified; a level is committed, a file saved (after asking when `ask`).
  void SaveIfModified(bool ask);

  // The caret's line.
  std::u16string CurrentLineText() const;
  // Whether the caret's line holds an #INCLUDE directive, and the file it names (empty when its
  // quotes are missing).
  bool HasIncludeDirective() const;
  std::u16string IncludedFileName() const;
  // Removes the caret line's directive up to its closing quote; the rest of the line stays.
  void ExcludeSource();
  // Asks for a script file and puts an #INCLUDE of it at the caret, on a line of its own.
  void IncludeSource();
  // The file the caret line's directive names, in a new editor under this view's document. A name
  // the program cannot find is asked for, and the chosen file replaces the line's directive.
  CBasicView* OpenSource();
  // The editor's pop-up menu (cut, copy, paste, the include commands, find) at a screen point.
  bool ShowEditorContextMenu(const QPoint& globalPosition);

  std::u16string BuildTitle() const;
  std::u16string GetFrameTitle(int viewKind) override;

  // A running script's edits first ask whether to stop it.
  bool CanEdit() override;
  // Its Run stops the script and its edits ask first, so its commands answer during a run.
  bool HandlesCommandsWhileScriptRuns() const override { return true; }

  // The line of the last compile's first error in this editor's text; 0 when there was none.
  int GetLastErrorLine() const { return m_lastErrorLine; }

 protected:
  bool OnViewCommand(uint32_t command, bool update) override;
  bool OnViewUpdate(CKVSCmdUI& ui) override;
  // F7 compiles and F5 runs, as the Build menu names them.
  bool HandleKeyPress(QKeyEvent* key) override;
  // The editor's own pop-up menu in place of the control's.
  bool OnControlContextMenu(const QPoint& globalPosition) override;

 private:
  void RefreshTitle();
  // A script file chosen in the open dialog under the title; empty after Cancel.
  std::u16string AskScriptFile(int32_t titleText);
  // Removes the caret line's directive and leaves the caret where it stood; false without one.
  bool RemoveCaretLineDirective();

  CKVScriptLevel* m_level = nullptr;
  std::u16string m_filePath;
  int m_lastErrorLine = 0;
};

// One line of the editor's messages, through the application's output.
void WriteScriptOutputLine(const std::u16string& text);
