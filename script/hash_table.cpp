#include "script/hash_table.h"

CHashItem::CHashItem(std::string_view key)
    : m_key(key.substr(0, std::min(key.size(), kMaxKeyLength))) {}

CHashItem::CHashItem() = default;

CHashItem::~CHashItem() {
  // Unlink the chain one entry at a time: each entry dies with an empty link.
  std::unique_ptr<CHashItem> rest = std::move(m_next);
  while (rest) rest = std::move(rest->m_next);
}

CHashTable::CHashTable(uint32_t bucketCount)
    : m_bucketCount(static_cast<uint16_t>(bucketCount & 0xFFFF)), m_buckets(m_bucketCount), m_tails(m_bucketCount) {}

CHashTable::~CHashTable() { DeleteAll(); }

uint16_t CHashTable::BucketHash(std::string_view key) {
  uint16_t h = 0;
  for (char ch : key) {
    const auto c = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(ch)));
    h = static_cast<uint16_t>(((h << 1) | (h >> 15)) ^ c);
  }
  return h;
}

uint32_t CHashTable::BucketIndex(std::string_view key) const {
  return m_bucketCount == 0 ? 0 : BucketHash(key) % m_bucketCount;
}

uint32_t CHashTable::KeyHash(std::string_view key) {
  uint32_t h = 0;
  for (char ch : key) {
    const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(ch)));
    h = ((h >> 11) | (h << 3)) ^ c;
  }
  return h;
}

bool CHashTable::KeyMatches(const CHashItem& item, std::string_view key) const {
  return item.m_keyHash == KeyHash(key) && item.m_key == key;
}

CHashItem* CHashTable::Find(std::string_view key) const {
  if (m_bucketCount == 0) return nullptr;
  if (m_indexed) {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : it->second;
  }
  const uint32_t hash = KeyHash(key);
  for (CHashItem* item = m_buckets[BucketIndex(key)].get(); item != nullptr; item = item->GetNext()) {
    if (item->m_keyHash == hash && item->m_key == key) return item;
  }
  return nullptr;
}

CHashItem* CHashTable::FindChainTail(uint32_t bucket, std::string_view key) const {
  if (bucket >= m_bucketCount) return nullptr;
  if (m_indexed) return m_index.count(key) != 0 ? nullptr : m_tails[bucket];
  const uint32_t hash = KeyHash(key);
  CHashItem* tail = nullptr;
  for (CHashItem* item = m_buckets[bucket].get(); item != nullptr; item = item->GetNext()) {
    if (item->m_keyHash == hash && item->m_key == key) return nullptr;
    tail = item;
  }
  return tail;
}

void CHashTable::LinkAfter(uint32_t bucket, CHashItem* after, std::unique_ptr<CHashItem> item) {
  std::unique_ptr<CHashItem>& link = after == nullptr ? m_buckets[bucket] : after->m_next;
  CHashItem* raw = item.get();
  item->m_next = std::move(link);
  link = std::move(item);
  if (!raw->m_next) m_tails[bucket] = raw;
  if (m_indexed) m_index.emplace(raw->m_key, raw);
}

std::unique_ptr<CHashItem> CHashTable::Unlink(uint32_t bucket, CHashItem* before) {
  std::unique_ptr<CHashItem>& link = before == nullptr ? m_buckets[bucket] : before->m_next;
  std::unique_ptr<CHashItem> item = std::move(link);
  if (!item) return item;
  link = std::move(item->m_next);
  if (m_tails[bucket] == item.get()) m_tails[bucket] = before;
  if (m_indexed) {
    auto it = m_index.find(item->m_key);
    if (it != m_index.end() && it->second == item.get()) m_index.erase(it);
  }
  return item;
}

bool CHashTable::AddKey(std::string_view key) { return AddItem(std::make_unique<CHashItem>(key)); }

bool CHashTable::AddItem(std::unique_ptr<CHashItem> item) {
  if (!item || m_bucketCount == 0) return false;
  const uint32_t bucket = BucketIndex(item->m_key);
  CHashItem* tail = nullptr;
  if (m_buckets[bucket]) {
    tail = FindChainTail(bucket, item->m_key);
    if (tail == nullptr) return false;  // the key is present; `item` is deleted here
  }
  item->m_keyHash = KeyHash(item->m_key);
  LinkAfter(bucket, tail, std::move(item));
  return true;
}

bool CHashTable::RemoveKey(std::string_view key) {
  if (m_bucketCount == 0 || (m_indexed && m_index.count(key) == 0)) return false;
  const uint32_t bucket = BucketIndex(key);
  CHashItem* before = nullptr;
  for (CHashItem* item = m_buckets[bucket].get(); item != nullptr; before = item, item = item->GetNext()) {
    if (KeyMatches(*item, key)) {
      Unlink(bucket, before);
      return true;
    }
  }
  return false;
}

void CHashTable::DeleteAll() {
  m_index.clear();
  for (auto& head : m_buckets) head.reset();
  for (auto& tail : m_tails) tail = nullptr;
}
