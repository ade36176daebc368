// "XML Parser Messages": shows the warnings collected while an XML document was read or written,
// one per line, and lets the user switch such reports off for later; the caller keeps the box's
// state as its show-warnings setting. Closes with "Close" only.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/base/dialog.h"

struct KVXmlReaderWarning;

inline constexpr int32_t kXmlWarnDialogId = 554;
inline constexpr int32_t kXmlWarnMessages = 1011;
inline constexpr int32_t kXmlWarnShowNextTime = 1012;

class CKVXmlWarnDlg : public CKVDialog {
 public:
  explicit CKVXmlWarnDlg(QWidget* parent = nullptr);

  // Makes the text the dialog's messages, replacing any earlier ones; shown at once when the
  // dialog is open.
  void AddMessage(std::u16string text);
  const std::u16string& GetMessage() const { return m_message; }

  // 1 until the user clears the box.
  uint8_t GetShowNextTime() const { return m_showNextTime; }

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;

 private:
  std::u16string m_message;
  uint8_t m_showNextTime = 1;
};

// The reader's warnings as the dialog lists them: one line each, "Line 12: " in front when the
// warning knows its line.
std::u16string FormatXmlReaderWarnings(const std::vector<KVXmlReaderWarning>& warnings);
