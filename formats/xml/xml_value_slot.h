// The value slots of the XML reader: one per tag id, holding the formula, unit, text and extra
// attributes of the last element of that tag, until the parent's end reads and clears them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An absent or empty input leaves a field empty (nullopt); empty strings are never stored.
struct KVXmlValueSlot {
  static constexpr int32_t kMaxExtras = 12;

  bool isSet = false;
  std::vector<std::optional<std::string>> extra;
  std::optional<std::string> formula;
  std::optional<std::string> second;
  std::optional<std::string> value;
  std::optional<std::string> unit;

  void Clear();
  void SetFormula(std::string_view text);
  // Leading tabs, line feeds, carriage returns and blanks are skipped.
  void SetValueTrimmed(std::string_view text);
  void SetValueAsIs(std::string_view text);
  // Takes over the text's storage: a long element text is not copied on its way to the cell.
  void TakeValueAsIs(std::string&& text);
  void SetUnit(std::string_view text);
  // The new extra count, or -1 when the slot already holds kMaxExtras strings.
  int32_t AddExtra(std::string_view text);
  const std::optional<std::string>& GetExtra(int32_t index) const;
  void InitSlot(std::string_view formulaText, std::string_view secondText,
                std::string_view valueText, std::string_view unitText);
};

// The slots of every tag id, plus the list of slots filled since the last clear.
class CKVXmlSlotTable {
 public:
  static constexpr int32_t kSlotCount = 515;
  // The scratch slot of row and entry indexes.
  static constexpr int32_t kIndexSlot = 300;

  // The slot of id after noting it as filled; null for an id outside the table.
  KVXmlValueSlot* MarkSlot(int32_t id);
  KVXmlValueSlot* GetSlot(int32_t id);
  // Empties every slot noted as filled and the list.
  void ClearFilledSlots();
  // Forgets the list without emptying the slots (end of a parse).
  void ForgetFilledSlots() { m_filled.clear(); }
  // destination takes over everything of source, which is left empty.
  void MoveSlot(int32_t destination, int32_t source);

 private:
  std::array<KVXmlValueSlot, kSlotCount> m_slots;
  std::vector<int32_t> m_filled;
};

// Turns the argument separators of a formula text into the ones the model's formulas use: every
// ',' outside a quoted text constant becomes ';' ("a,b" stays as it is).
std::string XmlFormulaSeparators(std::string_view text);

// The Boolean rule of element texts and attributes: "1", "0", an empty text (true), TRUE or FALSE
// with the letters in any case; nullopt for anything else.
std::optional<bool> XmlBoolValue(std::string_view text);
