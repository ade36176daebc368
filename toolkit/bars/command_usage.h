// How often each command was used, so personalised menus can hide rarely used ones. Kept with
// the tool-bar options as the "CommandsUsage" record.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "toolkit/archived_object.h"

class CKVSCommandUsage : public CKVSObject {
 public:
  // Counts one use, except in customisation mode, for 0 and -1, basic commands, recent-file,
  // system and OLE-verb commands and ids from 0xFF00.
  void CountUse(uint32_t command);
  uint32_t GetUseCount(uint32_t command) const;
  // More than 5 per cent of all counted uses.
  bool IsFrequentlyUsed(uint32_t command) const;
  void ResetCounts();
  uint32_t Total() const { return m_total; }

  std::string_view GetClassName() const override { return "CKVSCommandUsage"; }
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;

 private:
  std::map<uint32_t, uint32_t> m_counts;
  uint32_t m_total = 0;
};

// Recent-file, system, OLE-verb commands and ids from 0xFF00: never counted, never customised.
bool IsSpecialCommand(uint32_t command);
