// "HTML Export Results": the files a web-page export wrote, the first of them (the main page)
// opened on "Preview", all of them handed on for uploading on "Upload...".
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kHtmlResultDialogId = 557;
inline constexpr int32_t kHtmlResultList = 1022;
inline constexpr int32_t kHtmlPreviewButton = 1149;
inline constexpr int32_t kHtmlUploadButton = 1269;

class CKVHtmlResultDlg : public CKVDialog {
 public:
  explicit CKVHtmlResultDlg(QWidget* parent = nullptr);

  // Adds the paths; with `insertRows` they also become rows of the shown list.
  void AddFiles(const std::vector<std::u16string>& paths, bool insertRows);
  void SetFolder(const std::u16string& folder) { m_folder = folder; }
  const std::vector<std::u16string>& GetFiles() const { return m_files; }

  // Opens a file as a link is opened (the caller's link rules); none: "Preview" does nothing.
  std::function<void(const std::u16string& path)> openFile;
  // Uploads the files: their paths, each followed by a line feed, and the folder.
  std::function<void(const std::u16string& fileList, const std::u16string& folder)> uploadFiles;

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;

 private:
  std::u16string m_folder;
  std::vector<std::u16string> m_files;  // the main page first
};
