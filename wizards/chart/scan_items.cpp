#include "wizards/chart/scan_items.h"

#include "wizards/chart/stores.h"
#include "wizards/scan/item_types.h"
#include "wizards/scan/type_selectors.h"

namespace kvwiz {

ShapePTree::ShapePTree(int32_t id, std::u16string name, std::u16string text, ShapePTree* parent,
                       int32_t kind)
    : parent(parent),
      id(id),
      name(std::move(name)),
      text(std::move(text)),
      kind(kind),
      level(parent ? parent->level + 1 : 1) {}

DuzItem::DuzItem(int32_t id, std::u16string name, std::u16string text, ShapePTree* parent,
                 int32_t kind)
    : ShapePTree(id, std::move(name), std::move(text), parent, kind) {}

DuzItem::~DuzItem() = default;

RootDuzItem::RootDuzItem() : DuzItem(1, u"root", u"root", nullptr, kNetKindRoot) {}

TagItem::TagItem(int32_t id, std::u16string name, std::u16string text, ShapePTree* parent,
                 const TypeSelector* selector, int32_t kind, int32_t linkFlag)
    : ShapePTree(id, std::move(name), std::move(text), parent, kind), linkFlag(linkFlag) {
  if (selector && kind == kItemUnknown) this->kind = selector->Select(this->name);
}

}  // namespace kvwiz
