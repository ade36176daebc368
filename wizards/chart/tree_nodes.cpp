#include "wizards/chart/tree_nodes.h"

#include <cmath>

#include "wizards/chart/scan_items.h"

namespace kvwiz {
namespace {

// A shape side times a level scale, truncated; a scale from the settings that is not a sane
// number gives no shape rather than an undefined conversion.
int32_t ScaledNodeSide(int32_t side, float scale) {
  double scaled = static_cast<double>(side) * static_cast<double>(scale);
  if (!std::isfinite(scaled) || scaled < 0) return 0;
  return scaled > 1e7 ? 10000000 : static_cast<int32_t>(scaled);
}

}  // namespace

childTree::childTree(bool isLeaf) : leaf(isLeaf ? 1 : 0) {}

// Deletes the subtree without recursion: a scan may make chains thousands of levels deep.
childTree::~childTree() {
  std::vector<TreeLayout*> pending;
  pending.insert(pending.end(), leaves.begin(), leaves.end());
  pending.insert(pending.end(), branches.begin(), branches.end());
  while (!pending.empty()) {
    TreeLayout* node = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), node->children.leaves.begin(), node->children.leaves.end());
    pending.insert(pending.end(), node->children.branches.begin(), node->children.branches.end());
    node->children.leaves.clear();
    node->children.branches.clear();
    delete node;
  }
}

void childTree::MakeInner() { leaf = 0; }

TreeLayout::TreeLayout(bool isLeaf, int32_t nodeNumber, int32_t width, int32_t height)
    : children(isLeaf), width(width), height(height) {
  children.nodeNumber = nodeNumber;
}

void TreeLayout::CopyLayoutInto(TreeLayout& copy) const {
  copy.x = x;
  copy.y = y;
  copy.boxWidth = boxWidth;
  copy.boxHeight = boxHeight;
  copy.ownX = ownX;
  copy.ownY = ownY;
  copy.contentX = contentX;
  copy.contentY = contentY;
  copy.contentWidth = contentWidth;
  copy.contentHeight = contentHeight;
  copy.route = route;
  copy.rowsHeight = rowsHeight;
  copy.rowsWidth = rowsWidth;
}

std::unique_ptr<TreeLayout> TreeLayout::Clone() const {
  auto copy = std::make_unique<TreeLayout>(IsLeaf(), NodeNumber(), width, height);
  CopyLayoutInto(*copy);
  return copy;
}

DuzNode::DuzNode(bool isLeaf, int32_t nodeNumber, int32_t width, int32_t height,
                 const ShapePTree& item)
    : TreeLayout(isLeaf, nodeNumber, width, height),
      name(item.name),
      text(item.text),
      kind(item.kind) {
  if (auto* network = dynamic_cast<const DuzItem*>(&item)) extras = network->extras;
}

std::unique_ptr<TreeLayout> DuzNode::Clone() const {
  std::unique_ptr<DuzNode> copy(new DuzNode(IsLeaf(), NodeNumber(), width, height));
  CopyLayoutInto(*copy);
  copy->name = name;
  copy->text = text;
  copy->kind = kind;
  copy->spare = spare;
  copy->extras = extras;
  return copy;
}

TagNode::TagNode(bool isLeaf, int32_t nodeNumber, int32_t width, int32_t height,
                 const ShapePTree& item)
    : TreeLayout(isLeaf, nodeNumber, width, height),
      name(item.name),
      text(item.text),
      kind(item.kind) {
  if (auto* page = dynamic_cast<const TagItem*>(&item)) linkFlag = page->linkFlag;
}

std::unique_ptr<TreeLayout> TagNode::Clone() const {
  std::unique_ptr<TagNode> copy(new TagNode(IsLeaf(), NodeNumber(), width, height));
  CopyLayoutInto(*copy);
  copy->name = name;
  copy->text = text;
  copy->kind = kind;
  copy->linkFlag = linkFlag;
  return copy;
}

std::unique_ptr<TreeLayout> TreeLayoutFactory::MakeLeaf(const ShapePTree& item) {
  return MakeLeafScaled(item.id, item, 1.0f);
}

std::unique_ptr<TreeLayout> TreeLayoutFactory::MakeInner(const ShapePTree& item) {
  return MakeInnerScaled(item.id, item, 1.0f);
}

std::unique_ptr<TreeLayout> TreeLayoutFactory::MakeLeafScaled(int32_t id, const ShapePTree& item,
                                                              float scale) {
  return Make(true, id, ScaledNodeSide(m_width, scale), ScaledNodeSide(m_height, scale), item);
}

std::unique_ptr<TreeLayout> TreeLayoutFactory::MakeInnerScaled(int32_t id, const ShapePTree& item,
                                                               float scale) {
  return Make(false, id, ScaledNodeSide(m_width, scale), ScaledNodeSide(m_height, scale), item);
}

std::unique_ptr<TreeLayout> DuzNodeFactory::Make(bool isLeaf, int32_t id, int32_t width,
                                                 int32_t height, const ShapePTree& item) {
  return std::make_unique<DuzNode>(isLeaf, id, width, height, item);
}

std::unique_ptr<TreeLayout> TagNodeFactory::Make(bool isLeaf, int32_t id, int32_t width,
                                                 int32_t height, const ShapePTree& item) {
  return std::make_unique<TagNode>(isLeaf, id, width, height, item);
}

double VectorScale::Scale(int32_t level) const {
  if (m_values.empty()) return 1.0;
  if (level < 1) return m_values.front();
  if (static_cast<size_t>(level) > m_values.size()) return m_values.back();
  return m_values[static_cast<size_t>(level) - 1];
}

}  // namespace kvwiz
