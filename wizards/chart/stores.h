// Containers of scanned items and the iterators that walk them: the network store (the whole
// item tree, walked in pre-order), the web engine's list of items, and filtered views.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "wizards/chart/scan_items.h"

namespace kvwiz {

// The usual walk: Reset(0); while IsValid(): use Current(), then Next(0).
class Iterator {
 public:
  virtual ~Iterator() = default;
  virtual void Reset(int32_t reserved) = 0;
  void Next(int32_t) { Next(); }
  virtual void Next() = 0;
  virtual bool HasNext() const = 0;
  virtual ShapePTree* Current() const = 0;
  virtual bool IsValid() const = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  virtual std::unique_ptr<Iterator> CreateIterator() const = 0;
  virtual int32_t Count() const = 0;
};

class ZeroIterator : public Iterator {
 public:
  void Reset(int32_t) override {}
  void Next() override {}
  bool HasNext() const override { return false; }
  ShapePTree* Current() const override { return nullptr; }
  bool IsValid() const override { return false; }
};

// Walks a list that answers Count() and At(index), in order; before Reset it stands before the
// first element, so HasNext tells whether the list has any.
template <typename List>
class IndexIterator : public Iterator {
 public:
  explicit IndexIterator(const List& list) : m_list(list) {}
  void Reset(int32_t) override { m_position = 0; }
  void Next() override {
    if (IsValid()) ++m_position;
  }
  bool HasNext() const override { return m_position + 1 < Size(); }
  ShapePTree* Current() const override {
    return IsValid() ? m_list.At(static_cast<size_t>(m_position)) : nullptr;
  }
  bool IsValid() const override { return m_position >= 0 && m_position < Size(); }

 private:
  int64_t Size() const { return m_list.Count(); }
  const List& m_list;
  int64_t m_position = -1;
};

// The children of a network item; owns them.
class DuzChildren : public Store {
 public:
  DuzItem* Add(std::unique_ptr<DuzItem> item);
  std::unique_ptr<Iterator> CreateIterator() const override;
  int32_t Count() const override { return static_cast<int32_t>(m_items.size()); }
  DuzItem* At(size_t index) const { return m_items[index].get(); }

 private:
  std::vector<std::unique_ptr<DuzItem>> m_items;
};

// The whole network tree under its root, walked root first, then every item below in pre-order.
class DuzStore : public Store {
 public:
  DuzStore();
  RootDuzItem* Root() const { return m_root.get(); }
  void SetCount(int32_t count) { m_count = count; }
  std::unique_ptr<Iterator> CreateIterator() const override;
  int32_t Count() const override { return m_count; }

 private:
  std::unique_ptr<RootDuzItem> m_root;
  int32_t m_count = 1;
};

class DuzIterator : public Iterator {
 public:
  explicit DuzIterator(DuzItem* node);
  void Reset(int32_t reserved) override;
  void Next() override;
  bool HasNext() const override;
  ShapePTree* Current() const override;
  bool IsValid() const override;

 private:
  DuzItem* m_node;
  std::unique_ptr<DuzIterator> m_sub;
  std::unique_ptr<Iterator> m_children;
  int32_t m_state = -2;  // -2 not started, -1 on the node itself, n inside child n
};

// The web engine's list of items, indexed by name; the items belong to the collector.
class TagStore : public Store {
 public:
  void Append(TagItem* item);
  void Prepend(TagItem* item);
  TagItem* Find(const std::u16string& name) const;
  TagItem* At(size_t index) const { return m_items[index]; }
  std::unique_ptr<Iterator> CreateIterator() const override;
  int32_t Count() const override { return static_cast<int32_t>(m_items.size()); }

 private:
  std::deque<TagItem*> m_items;
  std::unordered_map<std::u16string, TagItem*> m_byName;
};

// Told of every item a filtered view meets, and whether the filter took it.
class Renumerator {
 public:
  virtual ~Renumerator() = default;
  virtual void Notify(ShapePTree& item, bool accepted) = 0;
};

// Numbers the accepted items from its start in walk order.
class DuzItemRenumerator : public Renumerator {
 public:
  explicit DuzItemRenumerator(int32_t start = 1) : m_next(start) {}
  void Notify(ShapePTree& item, bool accepted) override;

 private:
  int32_t m_next;
};

using ItemFilter = std::function<bool(const ShapePTree&)>;

// The items of a store that a filter accepts (every item without a filter).
class FiltredStore : public Store {
 public:
  FiltredStore(const Store& source, ItemFilter filter, Renumerator* renumerator);
  std::unique_ptr<Iterator> CreateIterator() const override;
  int32_t Count() const override { return m_accepted; }

 private:
  const Store& m_source;
  ItemFilter m_filter;
  int32_t m_accepted = 0;
};

}  // namespace kvwiz
