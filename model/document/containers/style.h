// Named styles of a master document: bundles of attribute cells that formulas read by style name
// through the style property ids 210-248.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/cells/property_ids.h"
#include "model/cells/style_cells.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "model/cells/usage_indicator.h"

class CKVBinArch;
class CKVProperty;

// The style name a style-reference formula text (_STYLED_...("name")) reads; false for any other
// text.
bool ParseStyleReferenceText(const std::u16string& text, std::u16string& styleName);
struct KVIndexRemapList;

class CKVStyle : public CKVUsageIndicator, public CKVAttributeStyle {
 public:
  // The groups a style's flags enable.
  enum : int32_t {
    kLine = 0x01,
    kLineEnds = 0x02,
    kFill = 0x04,
    kShadow = 0x08,
    kCharacter = 0x10,
    kParagraph = 0x20,
    kTextBlock = 0x40,
  };

  CKVStyle() = default;
  explicit CKVStyle(std::u16string name, int32_t flags = 0)
      : m_name(std::move(name)), m_flags(flags) {}
  CKVStyle(const CKVStyle&) = delete;
  CKVStyle& operator=(const CKVStyle&) = delete;

  // The name, the flags and every cell of every group, whatever the flags.
  void Assign(const CKVStyle& other);
  std::unique_ptr<CKVStyle> Clone() const;

  // The group whose flag lets a style property id give a cell; 0 for ids that never give one.
  static int32_t GroupOfId(KVPropertyId id);
  // The cell a style property id names, whatever the flags; null outside 210-248.
  CKVProperty* GetCellById(KVPropertyId id);
  const CKVProperty* GetCellById(KVPropertyId id) const {
    return const_cast<CKVStyle*>(this)->GetCellById(id);
  }
  // The cell, provided the id's group is enabled.
  CKVProperty* GetStyleCell(KVPropertyId id);
  // The cells of the groups, with their style ids (0 for a cell that has none).
  std::vector<std::pair<KVPropertyId, CKVProperty*>> GetGroupCells(int32_t group);
  std::vector<std::pair<KVPropertyId, const CKVProperty*>> GetGroupCells(int32_t group) const;

  const std::u16string& GetName() const override { return m_name; }
  void SetName(const std::u16string& name) { m_name = name; }
  int32_t GetFlags() const override { return m_flags; }
  void SetFlags(int32_t flags) { m_flags = flags; }
  bool HasGroup(int32_t group) const { return (m_flags & group) != 0; }

  void Serialize(CKVBinArch& archive);

  // Whether the cell is one of the style's cells.
  bool OwnsCell(const CKVProperty* cell);
  // The styles this one is based on: the names its cells' style-reference formulas read.
  std::vector<std::u16string> GetBaseStyleNames();
  // Removes the style-reference formulas that read `baseName`, keeping the values; how many.
  int32_t ReleaseStyleReferences(const std::u16string& baseName);

  CKVPropPen line;
  CKVLongProp lineBegin;     // line-end code of the begin
  CKVLongProp lineEnd;       // line-end code of the end
  CKVLongProp lineEndsSize;  // size code 0..4
  CKVPropBrush fill;
  CKVPropBrush shadow;       // a plain brush part in a style
  CKVCharacterRow character;
  CKVParagraphRow paragraph;
  CKVTextBlockFormat textBlock;

 private:
  std::u16string m_name;
  int32_t m_flags = 0;
};

class CKVStyleList {
 public:
  CKVStyleList();
  ~CKVStyleList();
  CKVStyleList(const CKVStyleList&) = delete;
  CKVStyleList& operator=(const CKVStyleList&) = delete;

  // The last style of that name (exact, case-sensitive), -1 for none.
  int32_t IndexOfName(const std::u16string& name) const;
  // The first style of that name, or null.
  CKVStyle* FindByName(const std::u16string& name) const;
  CKVStyle* GetAt(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(m_styles.size()); }
  void Append(std::unique_ptr<CKVStyle> style);
  void InsertAt(int32_t index, std::unique_ptr<CKVStyle> style);
  // The style leaves the list (null out of range); the current index follows.
  std::unique_ptr<CKVStyle> RemoveAt(int32_t index);
  void Clear();
  // Clones the styles whose names this list lacks; whether any was added.
  bool MergeMissing(const CKVStyleList& other);
  void ClearUsedFlags();
  int32_t CountUsed() const;
  // With face pairs in the remap list, moves the character formats to the new face indexes.
  void RemapFaces(const KVIndexRemapList& remap);

  // ---- styles based on styles ----
  // The style holding the cell, or null.
  CKVStyle* FindStyleOfCell(const CKVProperty* cell) const;
  // Whether basing `style` on `baseName` would close a chain of styles back onto itself.
  bool WouldFormCycle(const CKVStyle& style, const std::u16string& baseName) const;
  // Cuts every chain that leads back to where it started (as a damaged file may hold) by
  // removing the style references that close it; the cells keep their values. How many went.
  int32_t BreakStyleCycles();

  int32_t GetCurrentIndex() const { return m_current; }
  void SetCurrentIndex(int32_t index) { m_current = index; }

  // The count, each style's section, then the current index. Only styles marked used are
  // written when `usedOnly` is set.
  void Serialize(CKVBinArch& archive, bool usedOnly);

 private:
  std::vector<std::unique_ptr<CKVStyle>> m_styles;
  int32_t m_current = -1;
};
