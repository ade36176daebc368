// What the program's open, save and folder dialogs share: Qt's own (never the desktop's) file
// dialog, embedded in a dialog that runs through the dialog runner, so tests drive it like any
// other. The file-name box is item 1152.
#pragma once

#include <QStringList>
#include <cstdint>
#include <string>

#include "dialogs/base/dialog_window.h"

class QFileDialog;
class QHBoxLayout;
class QLineEdit;

inline constexpr int32_t kFileNameBox = 1152;

class CKVFileDialogWindow : public CKVDialogWindow {
 public:
  CKVFileDialogWindow(std::u16string title, QWidget* parent);

  bool PrepareModal() override;
  QWidget* GetDlgItem(int32_t id) const override;

  // The folder the dialog opens in; empty leaves Qt's choice.
  void SetInitialDir(std::u16string folder) { m_initialDir = std::move(folder); }
  const std::u16string& GetInitialDir() const { return m_initialDir; }

  // Null before the first run.
  QFileDialog* GetFileDialog() const { return m_fileDialog; }
  QLineEdit* GetFileNameBox() const;
  // The type-list entries as the dialog shows them.
  QStringList GetNameFilters() const { return m_nameFilters; }
  // The entry shown now, 0-based.
  int GetCurrentTypeIndex() const;

 protected:
  // The type list and the entry to open on (0-based).
  void SetTypeList(QStringList nameFilters, int index);
  void SetInitialFileName(std::u16string name) { m_initialName = std::move(name); }

  // Mode, options and defaults of the embedded dialog, set once when it is made.
  virtual void ConfigureFileDialog(QFileDialog& fileDialog) = 0;
  // Room beside the embedded dialog (a preview).
  virtual void AddSidePane(QHBoxLayout& layout) { (void)layout; }
  // After each start of a run, with the initial name in the box.
  virtual void OnInitFileDialog() {}
  virtual void OnTypeChanged(int index) { (void)index; }
  virtual void OnFileNameChanged() {}
  // Asked before the embedded dialog takes a press of Open, Save or Choose, or Enter in the name
  // box, so a dialog can refuse with its own message instead of Qt's, whose box would run a modal
  // loop of its own.
  virtual bool AcceptsChoice(const QStringList& files) {
    (void)files;
    return true;
  }
  // The user pressed Open or Save on these files. Ends the dialog with kIdOk by default; a dialog
  // that refuses calls KeepOpen instead.
  virtual void OnFilesChosen(const QStringList& files);
  // For dialogs that open files: true when every chosen name is there (a folder is Qt's to enter);
  // otherwise the program's own message, in place of Qt's box, and false.
  static bool ChosenFilesExist(const QStringList& files);
  // Shows the embedded dialog again after it closed on a press that was refused.
  void KeepOpen();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeWindow();

  std::u16string m_title;
  std::u16string m_initialDir;
  std::u16string m_initialName;
  QStringList m_nameFilters;
  int m_typeIndex = 0;
  QFileDialog* m_fileDialog = nullptr;  // a child of the dialog, not owned
};

// Points the dialog's initial folder at the folder (the folder part of a path is the caller's).
void SetFileDialogInitialDir(CKVFileDialogWindow& dialog, std::u16string folder);
