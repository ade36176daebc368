// The dialog that takes a line weight the weight lists have no entry for. What is typed is read
// as a C program reads a number with atoi: blanks and a sign first, then the digits up to the
// first other character; text without digits gives 0. The weight is not checked: callers decide
// what a weight of 0 or below means to them.
#pragma once

#include <cstdint>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kCustomLineWeightDialogId = 473;
inline constexpr int32_t kCustomLineWeightLabelId = 1188;
inline constexpr int32_t kCustomLineWeightEditId = 1169;

class CCustomLineWeightDialog : public CKVDialog {
 public:
  CCustomLineWeightDialog(int32_t weight, QWidget* parent);

  // The weight shown at the start, or the one typed once OK closed the dialog.
  int32_t GetWeight() const { return m_weight; }

 protected:
  void DoDataExchange(KVDataExchange& exchange) override;

 private:
  int32_t m_weight;
};
