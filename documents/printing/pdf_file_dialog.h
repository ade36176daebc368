// Asks where to print a document to a PDF file: the program's save dialog with the one type
// "PDF Files", asking before an existing file is replaced.
#pragma once

#include <filesystem>
#include <string>

#include "dialogs/base/file_dialog_window.h"

inline constexpr char16_t kPrintToPdfTitle[] = u"Print to PDF File";

class CKVPdfFileDialog : public CKVFileDialogWindow {
 public:
  // `initialName` is the name the file-name box opens with.
  CKVPdfFileDialog(std::u16string initialName, QWidget* parent = nullptr);

  // The chosen path, with ".pdf" added when the name had no extension.
  const std::u16string& GetPathName() const { return m_pathName; }

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override;
  void OnFilesChosen(const QStringList& files) override;

 private:
  std::u16string m_pathName;
};

// The folder the dialog opens in: the drawing's own, the home folder for a drawing never saved.
std::u16string PdfFolderFor(const std::filesystem::path& documentPath);
// Runs the dialog in the drawing's folder; the chosen path, or empty when the user cancelled.
std::u16string AskPdfPath(const std::u16string& documentTitle, const std::filesystem::path& documentPath,
                          QWidget* parent);
