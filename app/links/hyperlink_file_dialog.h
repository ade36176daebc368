// The Hyperlink dialog's Browse for a file: an Open dialog for any existing file, with the kinds
// of file a link most often names in its type list.
#pragma once

#include <string>

#include "dialogs/base/file_dialog_window.h"

class CKVHyperlinkFileDialog : public CKVFileDialogWindow {
 public:
  // The box opens with the link's current path.
  explicit CKVHyperlinkFileDialog(const std::u16string& currentPath, QWidget* parent = nullptr);

  // Empty until a file was chosen.
  const std::u16string& GetPathName() const { return m_pathName; }

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override;
  void OnFilesChosen(const QStringList& files) override;

 private:
  std::u16string m_pathName;
};
