// The descriptive texts of a library (title, subject, author, company, description) and of one
// master in it (name and prompt). Each dialog copies the texts in when made and, on OK, writes
// back only those the user changed.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <array>
#include <string>

#include "dialogs/base/dialog.h"

class CKVLibrary;
class CKVMasterObject;

inline constexpr int32_t kLibraryPropertiesDialogId = 498;
inline constexpr int32_t kLibraryTitleEdit = 1191;
inline constexpr int32_t kLibrarySubjectEdit = 1192;
inline constexpr int32_t kLibraryAuthorEdit = 1193;
inline constexpr int32_t kLibraryCompanyEdit = 1194;
inline constexpr int32_t kLibraryDescriptionEdit = 1195;

inline constexpr int32_t kLibraryItemDialogId = 496;
inline constexpr int32_t kLibraryItemNameEdit = 1173;
inline constexpr int32_t kLibraryItemPromptEdit = 1174;

class CKVLibPropDlg : public CKVDialog {
 public:
  // A null library shows empty texts and changes nothing.
  explicit CKVLibPropDlg(CKVLibrary* library, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // In the order of the edits: title, subject, author, company, description.
  std::array<std::u16string, 5> m_texts;
  CKVLibrary* m_library;  // not owned
};

class CKVLibItemDlg : public CKVDialog {
 public:
  // A null master shows empty texts and changes nothing.
  explicit CKVLibItemDlg(CKVMasterObject* master, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::u16string m_name;
  std::u16string m_prompt;
  CKVMasterObject* m_master;  // not owned
};
