// Where a downloaded file goes: the program's save dialog proposing the remote file's name, asking
// before an existing file is replaced.
#pragma once

#include <string>

#include "dialogs/base/file_dialog_window.h"

class CFtpLocalFileDialog : public CKVFileDialogWindow {
 public:
  // `folder` may be empty (Qt's choice); `name` is the file-name box's first text.
  CFtpLocalFileDialog(std::u16string folder, std::u16string name, QWidget* parent = nullptr);

  const std::u16string& GetPathName() const { return m_pathName; }

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override;
  void OnFilesChosen(const QStringList& files) override;

 private:
  std::u16string m_pathName;
};
