/*
 * Joins rows and entries into doubly linked chains and takes them apart again. Ownership runs
 * forward through m_next; the constructors and LinkTail set the raw back pointer of the node
 * behind, and both destructors clear it while they pass their chain to one shared loop.
 */
#include "formats/registry/format_info.h"

#include <utility>

namespace {

// Frees a chain behind a node one node at a time: a chain of any length never deepens the stack.
template <typename Node, typename Detach>
void FreeChainIteratively(std::unique_ptr<Node> next, Detach detach) {
  while (next) {
    // The successor is moved out before the node is deleted, so the node's own destructor finds
    // m_next null and its loop ends at once instead of recursing down the chain.
    std::unique_ptr<Node> after = detach(*next);
    next.reset();
    next = std::move(after);
  }
}

}  // namespace

CKVExtensionInfo::CKVExtensionInfo(int32_t typeId, std::string extension, uint32_t macType, bool canOpen,
                                   bool canSave, std::unique_ptr<CKVExtensionInfo> next)
    : m_extension(std::move(extension)),
      m_macType(macType),
      m_canOpen(canOpen),
      m_canSave(canSave),
      m_typeId(typeId),
      m_next(std::move(next)) {
  if (m_next) m_next->m_previous = this;
}

CKVExtensionInfo::~CKVExtensionInfo() {
  FreeChainIteratively(std::move(m_next), [](CKVExtensionInfo& node) {
    node.m_previous = nullptr;
    return std::move(node.m_next);
  });
}

CKVFormatInfo::CKVFormatInfo(uint32_t formatFlag, uint8_t qualityOption, uint8_t colourDepths,
                             std::u16string filterText, std::unique_ptr<CKVExtensionInfo> extensions,
                             std::unique_ptr<CKVFormatInfo> next)
    : m_filterText(std::move(filterText)),
      m_formatFlag(formatFlag),
      m_extensions(std::move(extensions)),
      m_qualityOption(qualityOption),
      m_colourDepths(colourDepths),
      m_next(std::move(next)) {
  if (m_next) m_next->m_previous = this;
}

CKVFormatInfo::~CKVFormatInfo() {
  FreeChainIteratively(std::move(m_next), [](CKVFormatInfo& node) {
    node.m_previous = nullptr;
    return std::move(node.m_next);
  });
}

std::string CKVFormatInfo::GetDefaultExtension() const {
  return m_extensions ? m_extensions->GetExtension() : std::string();
}

// Assigning m_next frees whatever chain was there before, hence the rule that this row is the
// last. A null tail leaves it last.
void CKVFormatInfo::LinkTail(std::unique_ptr<CKVFormatInfo> tail) {
  m_next = std::move(tail);
  if (m_next) m_next->m_previous = this;
}
