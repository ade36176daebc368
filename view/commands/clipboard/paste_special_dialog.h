// "Paste Special": lists the formats of the clipboard that the drawing can paste and answers the
// one the user chose. Inserting a new object from another program has no place here, so the
// dialog offers neither links nor icons.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <vector>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kPasteSpecialDialogId = 5110;
inline constexpr int32_t kPasteSpecialFormatList = 2001;
inline constexpr int32_t kPasteSpecialSource = 2002;

class CKVPSDlg : public CKVDialog {
 public:
  // `formats` are the numbers of paste_formats.h that the clipboard holds, in list order.
  explicit CKVPSDlg(std::vector<int32_t> formats, QWidget* parent = nullptr);

  // The format of the chosen row; kPasteFormatNone until the dialog ended with OK.
  int32_t GetSelectedFormat() const { return m_selected; }

  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<int32_t> m_formats;
  int32_t m_selected;
};
