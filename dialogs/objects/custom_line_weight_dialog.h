// The dialog that takes a line weight the weight lists have no entry for. Text that is not a
// whole number from 0 to kLargestCustomLineWeight is refused with a message; the dialog then
// stays open and the weight keeps its value.
#pragma once

#include <cstdint>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kCustomLineWeightDialogId = 473;
inline constexpr int32_t kCustomLineWeightEditId = 1001;
// The heaviest weight a drawing keeps as its default; heavier ones are typos.
inline constexpr int32_t kLargestCustomLineWeight = 500;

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

// The weight a text states: blanks around decimal digits; nothing for any other text and for
// weights past what a weight can hold.
bool ReadLineWeightText(const std::u16string& text, int32_t& weight);
