// The open and import dialog of the whole program: its type list holds the registry's rows that
// the caller's mask names and that can be opened, optionally led by "All Supported Files" and
// closed by "All Files (*.*)"; it may allow several files and show a preview of the file under
// the cursor beside the list, with a "Show preview" box (item 1211).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/base/file_dialog_window.h"
#include "shell/files/file_dialog_filters.h"

class CImportPreview;
class QCheckBox;

inline constexpr int32_t kShowPreviewBox = 1211;

class CImportFileDialog : public CKVFileDialogWindow {
 public:
  // The mask's extra bits kFileDialogAllSupported and kFileDialogAllFiles add the two extra
  // entries; `preferredFlag` and `defaultExtension` (may be empty) choose the entry it opens on.
  CImportFileDialog(const CKVFormatRegistry& registry, uint32_t formatMask, uint32_t preferredFlag,
                    bool multiSelect, std::u16string title, bool preview, std::string_view defaultExtension,
                    QWidget* parent = nullptr);

  // The first chosen file; empty after Cancel.
  std::u16string GetPathName() const { return m_pathNames.empty() ? std::u16string() : m_pathNames.front(); }
  // Every chosen file, in the order the dialog gave them.
  const std::vector<std::u16string>& GetPathNames() const { return m_pathNames; }
  // The row of the type chosen when the dialog closed; null for the two extra entries.
  const CKVFormatInfo* GetSelectedFormat() const { return m_selectedRow; }
  const KVImportFilter& GetFilter() const { return m_filter; }
  // Null without the preview or before the first run.
  CImportPreview* GetPreview() const { return m_preview; }

 protected:
  void ConfigureFileDialog(QFileDialog& fileDialog) override;
  void AddSidePane(QHBoxLayout& layout) override;
  void OnInitFileDialog() override;
  void OnTypeChanged(int index) override;
  // A name that is not there gets the program's message, not Qt's box.
  bool AcceptsChoice(const QStringList& files) override { return ChosenFilesExist(files); }
  void OnFilesChosen(const QStringList& files) override;

 private:
  // Shows the picture of the file now under the cursor, when the box asks for it.
  void RefreshPreview();

  KVImportFilter m_filter;
  bool m_multiSelect;
  bool m_previewWanted;
  bool m_followsFileNameBox = false;
  std::u16string m_currentPath;
  std::vector<std::u16string> m_pathNames;
  const CKVFormatInfo* m_selectedRow = nullptr;  // a registry row, not owned
  CImportPreview* m_preview = nullptr;  // an item of the dialog, not owned
  QCheckBox* m_showPreviewBox = nullptr;  // an item of the dialog, not owned
};
