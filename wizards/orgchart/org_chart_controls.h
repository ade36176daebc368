// The wizard's list wrappers over dialog items: a drop-down list (a combo box whose text is one of
// its entries) and a list box. Without their item every read answers its neutral value (0 for
// counts, -1 for indexes and lengths) and every change does nothing. Searches take the index of
// the entry after which they start (-1: from the top), compare without regard to ASCII case and
// wrap round to the top, as the system's lists do.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/controls.h"

class QComboBox;
class QListWidget;

class CKVDropDownList : public CKVControl {
 public:
  using CKVControl::CKVControl;

  // Its text is the chosen entry's; setting it chooses the first entry after the first that
  // begins with the text (then the first one).
  void GetText(std::u16string& text) const override;
  void SetText(const std::u16string& text) override;

  int32_t GetCount() const;
  void ResetContent();
  void GetLBText(int32_t index, std::u16string& text) const;
  int32_t GetLBTextLen(int32_t index) const;
  int32_t AddString(const std::u16string& text);
  int32_t InsertString(int32_t index, const std::u16string& text);
  int32_t DeleteString(int32_t index);  // answers the entries left
  int32_t FindString(int32_t start, const std::u16string& text) const;
  int32_t FindStringExact(int32_t start, const std::u16string& text) const;
  int32_t SelectString(int32_t start, const std::u16string& text);
  int32_t GetCurSel() const;
  int32_t SetCurSel(int32_t index);
  int32_t GetItemData(int32_t index) const;
  int32_t SetItemData(int32_t index, int32_t data);

 private:
  QComboBox* Combo() const;
};

class CKVListBox : public CKVControl {
 public:
  using CKVControl::CKVControl;

  // Answer whether the item was enabled before.
  bool Enable() override;
  bool Disable() override;

  int32_t GetCount() const;
  void ResetContent();
  using CKVControl::GetText;  // the item's own text
  void GetText(int32_t index, std::u16string& text) const;
  int32_t GetTextLen(int32_t index) const;
  int32_t AddString(const std::u16string& text);
  int32_t InsertString(int32_t index, const std::u16string& text);
  int32_t DeleteString(int32_t index);
  int32_t FindString(int32_t start, const std::u16string& text) const;
  int32_t FindStringExact(int32_t start, const std::u16string& text) const;
  int32_t SelectString(int32_t start, const std::u16string& text);
  int32_t GetSelCount() const;
  int32_t GetSel(int32_t index) const;  // 1 selected, 0 not, -1 no such entry
  int32_t SetSel(int32_t index, bool select);  // -1: every entry
  int32_t GetCurSel() const;  // the selected entry, -1 when none is
  int32_t SetCurSel(int32_t index);

 private:
  QListWidget* List() const;
};
