/*
 * Keeps an ordered list of drawing records and copies, stores, loads and walks it. Copying and
 * loading both make each record from its type code through CreateVFRecord and then let the record
 * fill itself in. The walk sees the list as runs that close with a kVFSEnd record: a caller starts
 * with FindFirstVectorShape and passes its positions on to FindNextVectorShape until that returns
 * false.
 */
#include "model/pictures/vector/vector_format.h"

#include "model/cells/point_storage.h"
#include "model/pictures/vector/vector_recording.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kRecordSection = 138;
// A stored record is at least its section header and its int16 type code.
constexpr int64_t kMinStoredRecord = 5 + 2;

}  // namespace

CKVVectorFormat::CKVVectorFormat(double scale) : m_scale(scale) {}

CKVVectorFormat::~CKVVectorFormat() = default;

void CKVVectorFormat::CopyFrom(const CKVVectorFormat& source) {
  m_scale = source.m_scale;
  m_origin = source.m_origin;
  m_size = source.m_size;
  m_bounds = source.m_bounds;
  m_records.reserve(m_records.size() + source.m_records.size());
  for (const auto& record : source.m_records) {
    std::unique_ptr<VF_RECORD> copy = CreateVFRecord(record->GetType());
    // A type the factory does not make is left out, so the copy can be shorter than its source.
    if (copy == nullptr) continue;
    copy->CopyFrom(*record);
    m_records.push_back(std::move(copy));
  }
}

void CKVVectorFormat::Serialize(CKVBinArch& archive) {
  KVPointSerialize(archive, m_origin);
  KVPointSerialize(archive, m_size);
  KVRectSerialize(archive, m_bounds);
  if (archive.IsStoring()) {
    archive.WriteDouble(m_scale);
    archive.WriteInt32(static_cast<int32_t>(m_records.size()));
    for (const auto& record : m_records) {
      archive.BeginSection(kRecordSection);
      archive.WriteInt16(static_cast<int16_t>(record->GetType()));
      record->Serialize(archive);
      archive.EndSection();
    }
    return;
  }
  archive.ReadDouble(m_scale);
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  // Checked before the reserve: 1000 records need at least 7000 bytes, so a damaged count cannot
  // ask for a huge allocation.
  archive.CheckAvailable(int64_t{count} * kMinStoredRecord);
  m_records.clear();
  m_records.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    if (!archive.BeginSection(kRecordSection)) archive.RaiseReadError();
    int16_t type = 0;
    archive.ReadInt16(type);
    // An unknown type is dropped, yet its section is still ended below, which keeps the calls
    // paired.
    if (std::unique_ptr<VF_RECORD> record = CreateVFRecord(type)) {
      record->Serialize(archive);
      m_records.push_back(std::move(record));
    }
    archive.EndSection();
  }
}

bool CKVVectorFormat::FindFirstVectorShape(Position& first, Position& last) const {
  if (m_records.empty()) return false;
  for (Position i = 0; i < m_records.size(); ++i) {
    if (m_records[i]->GetType() == kVFSEnd) {
      // The first shape is taken to start at position 0; the record there is not tested.
      first = 0;
      last = i;
      return true;
    }
  }
  return false;
}

bool CKVVectorFormat::FindNextVectorShape(Position& first, Position& last) const {
  const Position next = last + 1;
  // On false, first and last keep their old values.
  if (next >= m_records.size() || m_records[next]->GetType() != kVFSBegin) return false;
  for (Position i = next + 1; i < m_records.size(); ++i) {
    if (m_records[i]->GetType() == kVFSEnd) {
      first = next;
      last = i;
      return true;
    }
  }
  return false;
}

bool CKVVectorFormat::HasType(Position first, Position last, int32_t type) const {
  // The record at last is left out: it is the closing one.
  for (Position i = first; i < last && i < m_records.size(); ++i) {
    if (m_records[i]->GetType() == type) return true;
  }
  return false;
}
