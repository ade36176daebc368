#include "script/hash_table.h"

CHashItem::CHashItem(std::string_view key)
    : key_(key.substr(0, std::min(key.size(), kMaxKeyLength))) {}

CHashItem::CHashItem() = default;

CHashItem::~CHashItem() {
  // Unlink the chain one entry at a time: each entry dies with an empty link.
  std::unique_ptr<CHashItem> rest = std::move(next_);
  while (rest) rest = std::move(rest->next_);
}

CHashTable::CHashTable(uint32_t bucket_count)
    : bucket_count_(static_cast<uint16_t>(bucket_count & 0xFFFF)), buckets_(bucket_count_), tails_(bucket_count_) {}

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
  return bucket_count_ == 0 ? 0 : BucketHash(key) % bucket_count_;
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
  return item.key_hash_ == KeyHash(key) && item.key_ == key;
}

CHashItem* CHashTable::Find(std::string_view key) const {
  if (bucket_count_ == 0) return nullptr;
  if (indexed_) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
  }
  const uint32_t hash = KeyHash(key);
  for (CHashItem* item = buckets_[BucketIndex(key)].get(); item != nullptr; item = item->GetNext()) {
    if (item->key_hash_ == hash && item->key_ == key) return item;
  }
  return nullptr;
}

CHashItem* CHashTable::FindChainTail(uint32_t bucket, std::string_view key) const {
  if (bucket >= bucket_count_) return nullptr;
  if (indexed_) return index_.count(key) != 0 ? nullptr : tails_[bucket];
  const uint32_t hash = KeyHash(key);
  CHashItem* tail = nullptr;
  for (CHashItem* item = buckets_[bucket].get(); item != nullptr; item = item->GetNext()) {
    if (item->key_hash_ == hash && item->key_ == key) return nullptr;
    tail = item;
  }
  return tail;
}

void CHashTable::LinkAfter(uint32_t bucket, CHashItem* after, std::unique_ptr<CHashItem> item) {
  std::unique_ptr<CHashItem>& link = after == nullptr ? buckets_[bucket] : after->next_;
  CHashItem* raw = item.get();
  item->next_ = std::move(link);
  link = std::move(item);
  if (!raw->next_) tails_[bucket] = raw;
  if (indexed_) index_.emplace(raw->key_, raw);
}

std::unique_ptr<CHashItem> CHashTable::Unlink(uint32_t bucket, CHashItem* before) {
  std::unique_ptr<CHashItem>& link = before == nullptr ? buckets_[bucket] : before->next_;
  std::unique_ptr<CHashItem> item = std::move(link);
  if (!item) return item;
  link = std::move(item->next_);
  if (tails_[bucket] == item.get()) tails_[bucket] = before;
  if (indexed_) {
    auto it = index_.find(item->key_);
    if (it != index_.end() && it->second == item.get()) index_.erase(it);
  }
  return item;
}

bool CHashTable::AddKey(std::string_view key) { return AddItem(std::make_unique<CHashItem>(key)); }

bool CHashTable::AddItem(std::unique_ptr<CHashItem> item) {
  if (!item || bucket_count_ == 0) return false;
  const uint32_t bucket = BucketIndex(item->key_);
  CHashItem* tail = nullptr;
  if (buckets_[bucket]) {
    tail = FindChainTail(bucket, item->key_);
    if (tail == nullptr) return false;  // the key is present; `item` is deleted here
  }
  item->key_hash_ = KeyHash(item->key_);
  LinkAfter(bucket, tail, std::move(item));
  return true;
}

bool CHashTable::RemoveKey(std::string_view key) {
  if (bucket_count_ == 0 || (indexed_ && index_.count(key) == 0)) return false;
  const uint32_t bucket = BucketIndex(key);
  CHashItem* before = nullptr;
  for (CHashItem* item = buckets_[bucket].get(); item != nullptr; before = item, item = item->GetNext()) {
    if (KeyMatches(*item, key)) {
      Unlink(bucket, before);
      return true;
    }
  }
  return false;
}

void CHashTable::DeleteAll() {
  index_.clear();
  for (auto& head : buckets_) head.reset();
  for (auto& tail : tails_) tail = nullptr;
}
