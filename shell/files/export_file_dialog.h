// The save-as and export dialog of the whole program: its type list holds the registry's rows that
// the caller's mask names and that can be saved, and the name in the file-name box follows the
// chosen type's extension. Afterwards the caller asks which row was chosen (its flag decides the
// writer) and for the path with that row's extension.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/base/file_dialog_window.h"
#include "shell/files/file_dialog_filters.h"

class CExportFileDialog : public CKVFileDialogWindow {
 public:
  // `initialPath` gives the folder and the name the dialog opens with; `defaultExtension` (may be
  // empty) and `preferredFlags` choose the type it opens on. With `refuseReadOnly` a file the user
  // may not write cannot be chosen.
  CExportFileDialog(const CKVFormatRegistry& registry, uint32_t formatMask, std::u16string initialPath,
                    std::string_view defaultExtension, std::u16string title, bool refuseReadOnly,
                    uint32_t preferredFlags, QWidget* parent = nullptr);

  // The chosen row; null when the registry listed nothing.
  const CKVFormatInfo* GetSelectedFormat() const { return m_selectedRow; }
  // The path the user chose, as the dialog gave it.
  const std::u16string& GetPathName() const { return m_pathName; }
  // That path with the chosen row's extension appended unless it already ends in one of the row's.
  std::u16string GetPathWithExtension() const;
  const KVExportFilter& GetFilter() const { return m_filter; }

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override;
  void OnInitFileDialog() override;
  void OnTypeChanged(int index) override;
  void OnFilesChosen(const QStringList& files) override;

 private:
  // Gives the name in the file-name box the chosen row's extension, in place of another one.
  void ApplyExtensionToFileNameBox();

  KVExportFilter m_filter;
  const CKVFormatInfo* m_selectedRow;  // a registry row, not owned
  bool m_refuseReadOnly;
  std::u16string m_pathName;
};
