#include "wizards/chart/stores.h"

namespace kvwiz {

DuzItem* DuzChildren::Add(std::unique_ptr<DuzItem> item) {
  m_items.push_back(std::move(item));
  return m_items.back().get();
}

std::unique_ptr<Iterator> DuzChildren::CreateIterator() const {
  return std::make_unique<IndexIterator<DuzChildren>>(*this);
}

DuzStore::DuzStore() : m_root(std::make_unique<RootDuzItem>()) {}

std::unique_ptr<Iterator> DuzStore::CreateIterator() const {
  return std::make_unique<DuzIterator>(m_root.get());
}

DuzIterator::DuzIterator(DuzItem* node)
    : m_node(node),
      m_children(node->children ? node->children->CreateIterator()
                                : std::make_unique<ZeroIterator>()) {}

void DuzIterator::Reset(int32_t) {
  m_state = -1;
  m_sub.reset();
}

void DuzIterator::Next() {
  if (m_state == -2) return;
  if (m_sub && m_sub->HasNext()) {
    m_sub->Next();
    return;
  }
  m_sub.reset();
  if (m_state++ == -1) m_children->Reset(0);
  else m_children->Next();
  if (m_node->children && m_children->IsValid()) {
    m_sub = std::make_unique<DuzIterator>(static_cast<DuzItem*>(m_children->Current()));
    m_sub->Reset(0);
  }
}

bool DuzIterator::HasNext() const {
  if (!m_node->children) return false;
  return m_children->HasNext() || (m_sub && m_sub->HasNext());
}

ShapePTree* DuzIterator::Current() const {
  if (m_state == -1) return m_node;
  return m_sub ? m_sub->Current() : nullptr;
}

bool DuzIterator::IsValid() const { return m_state == -1 || (m_sub && m_sub->IsValid()); }

void TagStore::Append(TagItem* item) {
  m_items.push_back(item);
  m_byName.emplace(item->name, item);
}

void TagStore::Prepend(TagItem* item) {
  m_items.push_front(item);
  m_byName.emplace(item->name, item);
}

TagItem* TagStore::Find(const std::u16string& name) const {
  auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : found->second;
}

std::unique_ptr<Iterator> TagStore::CreateIterator() const {
  return std::make_unique<IndexIterator<TagStore>>(*this);
}

void DuzItemRenumerator::Notify(ShapePTree& item, bool accepted) {
  if (accepted) item.id = m_next++;
}

namespace {

class FiltredIterator : public Iterator {
 public:
  FiltredIterator(std::unique_ptr<Iterator> source, const ItemFilter& filter)
      : m_source(std::move(source)), m_filter(filter) {}
  void Reset(int32_t reserved) override {
    m_source->Reset(reserved);
    SkipRejected();
  }
  void Next() override {
    m_source->Next();
    SkipRejected();
  }
  bool HasNext() const override { return m_source->HasNext(); }
  ShapePTree* Current() const override { return m_source->Current(); }
  bool IsValid() const override { return m_source->IsValid(); }

 private:
  void SkipRejected() {
    while (m_source->IsValid() && m_filter && !m_filter(*m_source->Current())) m_source->Next();
  }
  std::unique_ptr<Iterator> m_source;
  const ItemFilter& m_filter;
};

}  // namespace

FiltredStore::FiltredStore(const Store& source, ItemFilter filter, Renumerator* renumerator)
    : m_source(source), m_filter(std::move(filter)) {
  auto walk = m_source.CreateIterator();
  for (walk->Reset(0); walk->IsValid(); walk->Next(0)) {
    ShapePTree& item = *walk->Current();
    bool accepted = !m_filter || m_filter(item);
    if (accepted) ++m_accepted;
    if (renumerator) renumerator->Notify(item, accepted);
  }
}

std::unique_ptr<Iterator> FiltredStore::CreateIterator() const {
  return std::make_unique<FiltredIterator>(m_source.CreateIterator(), m_filter);
}

}  // namespace kvwiz
