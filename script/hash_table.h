// String-keyed hash table of the script engine: symbol, function, class and member tables, the
// XML tag tables and the DXF library all stand on it. Entries are chained per bucket; the table
// owns its entries and each entry owns the rest of its chain.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CHashItem {
 public:
  // Keys keep at most this many bytes; script names are at most 32 characters.
  static constexpr size_t kMaxKeyLength = 63;

  explicit CHashItem(std::string_view key);
  CHashItem();  // keyless entry
  CHashItem(const CHashItem&) = delete;
  CHashItem& operator=(const CHashItem&) = delete;
  // Deletes the rest of the chain too (iteratively, so long chains cannot exhaust the stack).
  virtual ~CHashItem();

  CHashItem* GetNext() const { return m_next.get(); }
  const std::string& GetKey() const { return m_key; }
  uint32_t GetKeyHash() const { return m_keyHash; }

 private:
  friend class CHashTable;

  std::string m_key;
  uint32_t m_keyHash = 0;  // set by the table on insertion
  std::unique_ptr<CHashItem> m_next;
};

// Chains keep their order (lookups, reports and walks follow bucket and chain order). A table of
// unique keys also indexes its entries by key, so a lookup costs the same however long the
// chains grow in a table whose bucket count was fixed for small programs.
class CHashTable {
 public:
  // Only the low 16 bits of the count are used; a table of 0 buckets finds and holds nothing.
  explicit CHashTable(uint32_t bucketCount);
  CHashTable(const CHashTable&) = delete;
  CHashTable& operator=(const CHashTable&) = delete;
  virtual ~CHashTable();

  uint16_t GetBucketCount() const { return m_bucketCount; }

  virtual CHashItem* Find(std::string_view key) const;
  // The last entry of the bucket's chain; null when the chain is empty or already holds the key.
  virtual CHashItem* FindChainTail(uint32_t bucket, std::string_view key) const;
  uint32_t BucketIndex(std::string_view key) const;
  static uint16_t BucketHash(std::string_view key);
  static uint32_t KeyHash(std::string_view key);
  bool KeyMatches(const CHashItem& item, std::string_view key) const;

  // False when the key is present (or there are no buckets).
  bool AddKey(std::string_view key);
  // Takes ownership in every case: a rejected entry (duplicate key, no buckets) is deleted.
  virtual bool AddItem(std::unique_ptr<CHashItem> item);
  virtual bool RemoveKey(std::string_view key);
  void DeleteAll();

  // Walks every entry in bucket order and chain order.
  template <typename F>
  void ForEach(F&& visit) const {
    for (const auto& head : m_buckets) {
      for (CHashItem* item = head.get(); item != nullptr; item = item->GetNext()) visit(*item);
    }
  }

 protected:
  std::unique_ptr<CHashItem>& Bucket(uint32_t index) { return m_buckets[index]; }
  const std::unique_ptr<CHashItem>& Bucket(uint32_t index) const { return m_buckets[index]; }
  static void SetKeyHash(CHashItem& item, uint32_t hash) { item.m_keyHash = hash; }
  // Links an entry behind `after`, or as the bucket's head when `after` is null.
  void LinkAfter(uint32_t bucket, CHashItem* after, std::unique_ptr<CHashItem> item);
  // Unlinks the entry behind `before` (the head when null) and hands it over.
  std::unique_ptr<CHashItem> Unlink(uint32_t bucket, CHashItem* before);
  // Tables that keep several entries per key look keys up along the chains only.
  void DisableIndex() { m_indexed = false; }

 private:
  uint16_t m_bucketCount;
  std::vector<std::unique_ptr<CHashItem>> m_buckets;
  std::vector<CHashItem*> m_tails;
  bool m_indexed = true;
  std::unordered_map<std::string_view, CHashItem*> m_index;
};
