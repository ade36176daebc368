// The document's hyperlinks: one shared table whose ids the Hyperlink cells of drawables and the
// hyperlink of text runs refer to. Equal links are stored once.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/cells/objects/object_ids.h"
#include "model/cells/usage_indicator.h"

class CKVBinArch;
class CKVSIOwner;
struct KVIndexRemapList;

enum KVHyperlinkKind : int32_t {
  kLinkNone = 0,
  kLinkFile = 1,     // a file or a page or object of another document
  kLinkAddress = 2,  // an address text
  kLinkPage = 3,     // a page and object of this document
};

// What a link points at; the argument of AddLink and of the equality test.
struct KVHyperlinkDesc {
  int32_t kind = kLinkNone;
  std::u16string text;  // kinds 1 and 2
  bool local = false;   // kind 1
  int32_t pageId = 0;   // kinds 1 and 3; -1 for none with kind 1
  int32_t shapeId = 0;  // kinds 1 and 3; -1 for none with kind 1
};

class CKVHyperLink : public CKVUsageIndicator, public CKVIdObj {
 public:
  CKVHyperLink() = default;
  explicit CKVHyperLink(int32_t id) : CKVIdObj(id) {}
  CKVHyperLink(int32_t id, const KVHyperlinkDesc& desc);

  void Reset();
  void SetTextTarget(std::u16string_view text, bool local, int32_t pageId, int32_t shapeId);
  // A negative length takes the whole text.
  void SetTextTargetN(const char16_t* text, int32_t length);
  void SetPageTarget(int32_t pageId, int32_t shapeId);

  bool Equals(const KVHyperlinkDesc& other) const;
  bool Equals(const CKVHyperLink& other) const { return Equals(other.m_desc); }
  // The path or address; for a page link the name of that page in the owner's document.
  std::u16string GetTargetText(CKVSIOwner* owner) const;

  const KVHyperlinkDesc& GetDesc() const { return m_desc; }
  int32_t GetKind() const { return m_desc.kind; }
  // The script view: the address only for kinds 1 and 2, the ids only for kind 3.
  std::u16string GetAddress() const;
  bool IsLocalPath() const { return m_desc.kind == kLinkFile && m_desc.local; }
  int32_t GetScriptPageId() const { return m_desc.kind == kLinkPage ? m_desc.pageId : 0; }
  int32_t GetScriptShapeId() const { return m_desc.kind == kLinkPage ? m_desc.shapeId : 0; }

  // The link's own section: its kind and the fields of that kind.
  void Serialize(CKVBinArch& archive) override;

 private:
  KVHyperlinkDesc m_desc;
  std::vector<uint8_t> m_cachedBlock;  // carried with kind 1
};

class CKVHyperlinkBook {
 public:
  CKVHyperlinkBook();
  ~CKVHyperlinkBook();
  CKVHyperlinkBook(const CKVHyperlinkBook&) = delete;
  CKVHyperlinkBook& operator=(const CKVHyperlinkBook&) = delete;

  // The id of an equal link, else of a new one; 0 when none could be made.
  int32_t AddLink(const KVHyperlinkDesc& desc);
  // While reading: false, adding nothing, when the id is taken or refused.
  bool AddLinkWithId(int32_t id, const KVHyperlinkDesc& desc);
  int32_t FindEqualLink(const KVHyperlinkDesc& desc) const;
  CKVHyperLink* FindLink(int32_t id) const;
  CKVHyperLink* GetLinkAt(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(m_links.size()); }

  CKVHyperLink* MarkUsed(int32_t id);
  void ClearUsedFlags();
  void MarkUsedFromSet(const std::set<int32_t>& ids);
  int32_t CountUsed() const;
  // Deletes the links not marked used, releasing their ids; the number left.
  int32_t RemoveUnused();
  void RemoveAll();
  // Brings in the links of another book; changed ids go into the remap list's link pairs.
  void MergeFrom(const CKVHyperlinkBook& other, KVIndexRemapList* remap);

  // The book's part of the index tables: the id counter, the used-only byte, the links. Only
  // links marked used are written when `usedOnly` is set.
  void Serialize(CKVBinArch& archive, bool usedOnly);

  CKVIDManager& GetIdManager() { return m_ids; }

 private:
  bool InsertWithOwnId(std::unique_ptr<CKVHyperLink> link);

  CKVIDManager m_ids;
  std::vector<std::unique_ptr<CKVHyperLink>> m_links;
};
