// The text sheet's "Tabs" page: the tab stops of a text block, each a position and an alignment,
// and the default tab stop distance. The page edits a private copy of the stops, kept sorted by
// position with no two at one position, and leaves the whole list and its change flags for the
// sheet's owner.
#pragma once

#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/base/property_sheet.h"

class CKVDocument;
class CKVTextBlockFormat;
class CTabStopListCtrl;

// Change flags of the tab page.
inline constexpr uint32_t kTabsDefaultStopChanged = 0x1;
inline constexpr uint32_t kTabsListChanged = 0x2;

// Alignment codes of a tab stop (as the text keeps them).
inline constexpr uint8_t kTabAlignLeft = 0;
inline constexpr uint8_t kTabAlignRight = 1;
inline constexpr uint8_t kTabAlignCenter = 2;
inline constexpr uint8_t kTabAlignPoint = 3;
inline constexpr uint8_t kTabAlignComma = 4;

struct KVTabRecord {
  uint8_t align = kTabAlignLeft;
  float pos = 0.0f;  // model units
  bool operator==(const KVTabRecord&) const = default;
};

// What the list shows for an alignment code.
std::u16string TabAlignmentText(uint8_t align);

class CTabPage : public CKVPropertyPage {
 public:
  // Item ids the owner and tests reach.
  static constexpr int32_t kPositionId = 1169;
  static constexpr int32_t kDefaultStopId = 1170;
  static constexpr int32_t kListId = 1220;
  static constexpr int32_t kRemoveId = 1221;
  static constexpr int32_t kRemoveAllId = 1222;
  static constexpr int32_t kAddId = 1223;
  static constexpr int32_t kModifyId = 1224;

  CTabPage();
  ~CTabPage() override;

  // A null document keeps the unit held.
  void Load(const CKVTextBlockFormat& format, CKVDocument* document);
  void SetDocumentUnit(int unit) { m_unit = unit; }

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  // Reads the default tab stop when it was typed; one that is no length above 0 is refused with
  // a message and keeps the page.
  bool OnKillActive() override;
  // After Apply Now: the values count as unchanged again.
  void AfterApply();
  uint32_t GetChangeFlags() const { return m_changeFlags; }

  float GetDefaultTabStop() const { return m_defaultTabStop; }
  const std::vector<KVTabRecord>& GetTabs() const { return m_tabs; }
  CTabStopListCtrl* GetList() const;

 private:
  void MarkChanged(uint32_t flag);
  void FillTabList();
  void ShowSelectedTab();
  void ShowTab(const KVTabRecord& tab);
  // Nothing, after the number message, when the position or the default stop is refused.
  std::optional<KVTabRecord> ReadCurrentTab();
  size_t FindInsertIndex(float pos) const;
  void SuggestNextTab(size_t index);
  std::u16string PositionText(float pos) const;
  void InsertTab(size_t index, const KVTabRecord& tab);
  void RemoveTab(size_t index);
  void OnAdd();
  void OnModify();
  void OnRemove();
  void OnRemoveAll();

  QPointer<CTabStopListCtrl> m_list;  // an item of the page
  std::vector<KVTabRecord> m_tabs;
  float m_defaultTabStop = 127.0f;
  int m_unit = 0;
  uint32_t m_changeFlags = 0;
};
