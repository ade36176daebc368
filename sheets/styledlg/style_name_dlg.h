// The "Style Name" dialog: asks for the name of a style being added or renamed. An empty name is
// refused with a message and the dialog stays open.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kStyleNameDialogId = 495;
inline constexpr int32_t kStyleNameEdit = 1169;
inline constexpr int32_t kStyleNameMaxLength = 256;

class CKVStyleNameDlg : public CKVDialog {
 public:
  explicit CKVStyleNameDlg(QWidget* parent);

  // The caller sets the name the edit starts with before DoModal and reads it after OK.
  void SetName(std::u16string name) { m_name = std::move(name); }
  const std::u16string& GetName() const { return m_name; }

  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::u16string m_name;
};
