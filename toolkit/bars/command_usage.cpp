/*
 * Counts command uses and answers whether a command has a large enough share of them. CountUse
 * raises a command's own count and the running total together, so the total stays the sum of the
 * counts that IsFrequentlyUsed divides by. Store and Load carry both through a record.
 */
#include "toolkit/bars/command_usage.h"

#include <algorithm>

#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"

namespace {
// Distinct commands a stored record may hold: far more than the program has.
constexpr uint32_t kMaxCountedCommands = 65536;
}  // namespace

// Both ends of the bounded ranges belong to them, and the open one from 0xFF00 also takes in
// 0xFFFFFFFF.
bool IsSpecialCommand(uint32_t command) {
  return (command >= 0xE110 && command <= 0xE11F) || (command >= 0xF000 && command <= 0xF1EF) ||
         command >= 0xFF00 || (command >= 0xE210 && command <= 0xE21F);
}

void CKVSCommandUsage::CountUse(uint32_t command) {
  const KVSToolBarShared& bars = ToolkitContext().bars;
  if (bars.customizeMode || command == 0 || command == 0xFFFFFFFFu) return;
  if (std::find(bars.basicCommands.begin(), bars.basicCommands.end(), command) !=
      bars.basicCommands.end()) {
    return;
  }
  if (IsSpecialCommand(command)) return;
  ++m_counts[command];
  ++m_total;
}

uint32_t CKVSCommandUsage::GetUseCount(uint32_t command) const {
  const auto found = m_counts.find(command);
  return found == m_counts.end() ? 0 : found->second;
}

bool CKVSCommandUsage::IsFrequentlyUsed(uint32_t command) const {
  if (m_total == 0) return false;
  // Widened to 64 bits so the product cannot overflow. The division drops the fraction: 59 of 1000
  // gives 5 and fails, 60 gives 6 and passes.
  return static_cast<uint64_t>(GetUseCount(command)) * 100 / m_total > 5;
}

void CKVSCommandUsage::ResetCounts() {
  m_counts.clear();
  m_total = 0;
}

void CKVSCommandUsage::Store(CKVSRecordWriter& writer) const {
  writer.PutU32(m_total);
  writer.PutU32(static_cast<uint32_t>(m_counts.size()));
  for (const auto& [command, count] : m_counts) {
    writer.PutU32(command);
    writer.PutU32(count);
  }
}

void CKVSCommandUsage::Load(CKVSRecordReader& reader) {
  const uint32_t total = reader.GetU32();
  // An entry takes 8 bytes, command and count.
  const uint32_t entries = reader.GetCount(kMaxCountedCommands, 8);
  std::map<uint32_t, uint32_t> counts;
  for (uint32_t i = 0; i < entries; ++i) {
    const uint32_t command = reader.GetU32();
    counts[command] = reader.GetU32();
  }
  m_counts = std::move(counts);
  m_total = total;
}
