/*
 * Keeps links as records tagged by kind, plus the table that owns them. Which fields of a link
 * count depends on its kind, and the constructor, the comparison and the storing code each switch
 * on it. The table numbers its links through an id manager: adding by description reuses an equal
 * link or allocates an id, while reading and merging into an empty table keep the given ids. Id 0
 * means no link throughout. Used marks are set on the links first, then counted, stored
 * selectively or used to drop the rest.
 */
#include "model/cells/hyperlink.h"

#include <algorithm>
#include <new>

#include "model/cells/index_remap.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/objects/si_owner.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kLinkSection = 107;
// The least a stored link takes: its id, the section header and the kind.
constexpr int64_t kMinStoredLink = 4 + 5 + 4;

}  // namespace

// Copies only the fields that belong to the kind, so stray values in the caller's description are
// not kept. A page link given a text, for example, ends up with an empty one. A kind outside the
// enum keeps its number with default fields.
CKVHyperLink::CKVHyperLink(int32_t id, const KVHyperlinkDesc& desc) : CKVIdObj(id) {
  m_desc.kind = desc.kind;
  if (desc.kind == kLinkFile || desc.kind == kLinkAddress) m_desc.text = desc.text;
  if (desc.kind == kLinkFile) m_desc.local = desc.local;
  if (desc.kind == kLinkFile || desc.kind == kLinkPage) {
    m_desc.pageId = desc.pageId;
    m_desc.shapeId = desc.shapeId;
  }
}

void CKVHyperLink::Reset() {
  m_desc = KVHyperlinkDesc{};
  // The block belongs to the previous target. The setters and the reading code start here, so an
  // old block is not stored with a new target.
  m_cachedBlock.clear();
}

void CKVHyperLink::SetTextTarget(std::u16string_view text, bool local, int32_t pageId,
                                 int32_t shapeId) {
  Reset();
  m_desc.kind = kLinkFile;
  m_desc.text = text;
  m_desc.local = local;
  m_desc.pageId = pageId;
  m_desc.shapeId = shapeId;
}

void CKVHyperLink::SetTextTargetN(const char16_t* text, int32_t length) {
  Reset();
  m_desc.kind = kLinkAddress;
  // A null text still leaves an address link, with empty text.
  if (text == nullptr) return;
  // A length of zero or more is trusted as given: u"abc" with 2 gives "ab". The text must hold
  // that many characters, or end in a null when the length is negative.
  m_desc.text = length < 0 ? std::u16string(text) : std::u16string(text, length);
}

void CKVHyperLink::SetPageTarget(int32_t pageId, int32_t shapeId) {
  Reset();
  m_desc.kind = kLinkPage;
  m_desc.pageId = pageId;
  m_desc.shapeId = shapeId;
}

// Compares only the fields the kind uses. The cached block takes no part, so two file links that
// differ only there count as equal.
bool CKVHyperLink::Equals(const KVHyperlinkDesc& other) const {
  if (m_desc.kind != other.kind) return false;
  switch (m_desc.kind) {
    case kLinkFile:
      return m_desc.local == other.local && m_desc.text == other.text &&
             m_desc.pageId == other.pageId && m_desc.shapeId == other.shapeId;
    case kLinkAddress: return m_desc.text == other.text;
    case kLinkPage: return m_desc.pageId == other.pageId && m_desc.shapeId == other.shapeId;
    // No link, or an unknown kind, has nothing further to compare; AddLink therefore stores such a
    // kind once.
    default: return true;
  }
}

std::u16string CKVHyperLink::GetTargetText(CKVSIOwner* owner) const {
  switch (m_desc.kind) {
    case kLinkFile:
    case kLinkAddress: return m_desc.text;
    case kLinkPage: {
      CKVDocumentServices* document = owner != nullptr ? owner->GetDocument() : nullptr;
      // The page is looked up on each call, so the text follows a renamed page. A null owner, no
      // document or a page that is not found gives an empty name.
      CKVSIOwner* page = document != nullptr ? document->FindPageOwnerById(m_desc.pageId) : nullptr;
      std::u16string name;
      if (page != nullptr) page->GetStringById(name, kPropPageName);
      return name;
    }
    default: return {};
  }
}

std::u16string CKVHyperLink::GetAddress() const {
  return m_desc.kind == kLinkFile || m_desc.kind == kLinkAddress ? m_desc.text : std::u16string();
}

void CKVHyperLink::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.WriteInt32(m_desc.kind);
    switch (m_desc.kind) {
      case kLinkFile:
        archive.WriteBool(m_desc.local);
        archive.WriteString(m_desc.text);
        archive.WriteInt32(m_desc.pageId);
        archive.WriteInt32(m_desc.shapeId);
        // An empty block is passed as null.
        archive.WriteGlobalBlock(m_cachedBlock.empty() ? nullptr : &m_cachedBlock);
        break;
      case kLinkAddress: archive.WriteString(m_desc.text); break;
      case kLinkPage:
        archive.WriteInt32(m_desc.pageId);
        archive.WriteInt32(m_desc.shapeId);
        break;
      default: break;
    }
    return;
  }
  // Fields the stored kind does not carry must fall back to their defaults when the object already
  // held another link.
  Reset();
  int32_t kind = kLinkNone;
  archive.ReadInt32(kind);
  switch (kind) {
    case kLinkFile: {
      // The kind is set only in the known cases, and the reads below must keep the order of the
      // writes above, since the fields carry no names.
      m_desc.kind = kLinkFile;
      archive.ReadBool(m_desc.local);
      archive.ReadString(m_desc.text);
      archive.ReadInt32(m_desc.pageId);
      archive.ReadInt32(m_desc.shapeId);
      archive.ReadGlobalBlock(m_cachedBlock);
      break;
    }
    case kLinkAddress:
      m_desc.kind = kLinkAddress;
      archive.ReadString(m_desc.text);
      break;
    case kLinkPage:
      m_desc.kind = kLinkPage;
      archive.ReadInt32(m_desc.pageId);
      archive.ReadInt32(m_desc.shapeId);
      break;
    default: break;  // an unknown kind carries nothing and reads as no link
  }
}

CKVHyperlinkBook::CKVHyperlinkBook() = default;
CKVHyperlinkBook::~CKVHyperlinkBook() = default;

int32_t CKVHyperlinkBook::AddLink(const KVHyperlinkDesc& desc) {
  // Sharing equal links means a later change to the link is seen by every holder of its id.
  if (int32_t existing = FindEqualLink(desc); existing != 0) return existing;
  const int32_t id = m_ids.AllocateId();
  if (id == 0) return 0;
  auto link = std::unique_ptr<CKVHyperLink>(new (std::nothrow) CKVHyperLink(id, desc));
  if (link == nullptr) {
    // Gives the number back, since no link was stored under it.
    m_ids.ReleaseId(id);
    return 0;
  }
  m_links.push_back(std::move(link));
  return id;
}

bool CKVHyperlinkBook::AddLinkWithId(int32_t id, const KVHyperlinkDesc& desc) {
  // Equal links are not looked for here, because the caller needs this very id. A failed
  // allocation arrives as null and is answered with false.
  return InsertWithOwnId(std::unique_ptr<CKVHyperLink>(new (std::nothrow) CKVHyperLink(id, desc)));
}

bool CKVHyperlinkBook::InsertWithOwnId(std::unique_ptr<CKVHyperLink> link) {
  if (link == nullptr || link->GetId() <= 0 || FindLink(link->GetId()) != nullptr) return false;
  // The id did not come from AllocateId, so m_ids has to be told about it before a later AddLink
  // asks for a new one.
  m_ids.ReserveId(link->GetId());
  m_links.push_back(std::move(link));
  return true;
}

// Scans in table order; the first equal link wins when AddLinkWithId has stored duplicates under
// different ids.
int32_t CKVHyperlinkBook::FindEqualLink(const KVHyperlinkDesc& desc) const {
  for (const auto& link : m_links) {
    if (link->Equals(desc)) return link->GetId();
  }
  return 0;
}

// The pointer stays good while links are added, as the table holds owning pointers and not the
// links themselves. RemoveUnused, RemoveAll and reading end it.
CKVHyperLink* CKVHyperlinkBook::FindLink(int32_t id) const {
  if (id == 0) return nullptr;
  for (const auto& link : m_links) {
    if (link->GetId() == id) return link.get();
  }
  return nullptr;
}

CKVHyperLink* CKVHyperlinkBook::GetLinkAt(int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_links[static_cast<size_t>(index)].get();
}

CKVHyperLink* CKVHyperlinkBook::MarkUsed(int32_t id) {
  CKVHyperLink* link = FindLink(id);
  if (link != nullptr) link->SetUsed(true);
  return link;
}

void CKVHyperlinkBook::ClearUsedFlags() {
  for (const auto& link : m_links) link->SetUsed(false);
}

void CKVHyperlinkBook::MarkUsedFromSet(const std::set<int32_t>& ids) {
  // Sets the mark both ways, so marks from an earlier pass need no clearing first.
  for (const auto& link : m_links) link->SetUsed(ids.count(link->GetId()) != 0);
}

int32_t CKVHyperlinkBook::CountUsed() const {
  return static_cast<int32_t>(
      std::count_if(m_links.begin(), m_links.end(), [](const auto& link) { return link->IsUsed(); }));
}

int32_t CKVHyperlinkBook::RemoveUnused() {
  // The predicate also releases the id. That works because std::erase_if applies it exactly once
  // to each element.
  std::erase_if(m_links, [this](const std::unique_ptr<CKVHyperLink>& link) {
    if (link->IsUsed()) return false;
    m_ids.ReleaseId(link->GetId());
    return true;
  });
  return GetCount();
}

void CKVHyperlinkBook::RemoveAll() {
  // The ids are read from the links, so they are released before the links are destroyed.
  for (const auto& link : m_links) m_ids.ReleaseId(link->GetId());
  m_links.clear();
}

void CKVHyperlinkBook::MergeFrom(const CKVHyperlinkBook& other, KVIndexRemapList* remap) {
  if (m_links.empty()) {
    // With nothing here to clash with, the ids stay as they are and no pairs are needed.
    for (const auto& link : other.m_links) AddLinkWithId(link->GetId(), link->GetDesc());
    return;
  }
  for (const auto& link : other.m_links) {
    const int32_t id = AddLink(link->GetDesc());
    // If link 1 of the other book becomes 7 here and its link 2 equals our link 5, the pairs are
    // (1, 7) and (2, 5). An unchanged id needs no pair, since Map answers the old number when it
    // finds none.
    if (id != link->GetId() && remap != nullptr) {
      remap->flags |= KVIndexRemapList::kLinkPairs;
      remap->linkPairs.emplace_back(link->GetId(), id);
    }
  }
}

void CKVHyperlinkBook::Serialize(CKVBinArch& archive, bool usedOnly) {
  if (archive.IsStoring()) {
    archive.WriteInt32(m_ids.GetHighest());
    archive.WriteBool(usedOnly);
    // The count must agree with the filter in the loop below, as the reader takes exactly that
    // many links.
    archive.WriteInt32(usedOnly ? CountUsed() : GetCount());
    for (const auto& link : m_links) {
      if (usedOnly && !link->IsUsed()) continue;
      archive.WriteInt32(link->GetId());
      archive.BeginSection(kLinkSection);
      link->Serialize(archive);
      archive.EndSection();
    }
    return;
  }
  int32_t highest = 0;
  archive.ReadInt32(highest);
  uint8_t ignored = 0;
  // The byte is passed over: the count already tells how many links follow.
  archive.ReadUInt8(ignored);
  int32_t count = 0;
  archive.ReadInt32(count);
  if (highest < 0 || count < 0) archive.RaiseReadError();
  // kMinStoredLink is 64 bits wide, so the product cannot overflow: even 2147483647 * 13 fits.
  archive.CheckAvailable(count * kMinStoredLink);
  // The old ids are released before the counter is set from the archive; the other way round they
  // would be released against the new counter.
  RemoveAll();
  m_ids.Reset(highest);
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    archive.ReadInt32(id);
    auto link = std::make_unique<CKVHyperLink>(id);
    // If the section does not open, the link stays without a target but is still offered under its
    // id.
    if (archive.BeginSection(kLinkSection)) {
      link->Serialize(archive);
      archive.EndSection();
    }
    // A link whose id is taken or refused is dropped; the first one read stays.
    InsertWithOwnId(std::move(link));
  }
}
