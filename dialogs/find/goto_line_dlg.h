// The script editor's small modal "Line Number" dialog: the editor puts in its caret's line, the
// user types another, and anything that is not a positive number means the first line.
#pragma once

#include <cstdint>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kGotoLineDialogId = 500;
inline constexpr int32_t kGotoLineLabelId = 1000;
inline constexpr int32_t kGotoLineEditId = 1001;

class CKVGotoLineDlg : public CKVDialog {
 public:
  explicit CKVGotoLineDlg(int32_t line = 1, QWidget* parent = nullptr);

  // The line shown at the start; after OK, the line to go to (1 or more).
  int32_t GetLine() const { return m_line; }
  void SetLine(int32_t line) { m_line = line; }

 protected:
  void DoDataExchange(KVDataExchange& exchange) override;

 private:
  int32_t m_line;
};

// Asks for a line with the dialog opened on `line`; the chosen line, or 0 when cancelled.
int32_t AskGotoLine(int32_t line, QWidget* parent);
