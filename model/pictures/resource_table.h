// The shared picture data of a document, library or object set, numbered by handles: it hands
// out handles, makes data of the right kind when a picture binds by file name or identity, finds
// equal data again, merges another table's data while recording how handles change, and gives
// every new piece of data a unique identity.
#pragma once

#include <algorithm>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CKVBinArch;
class CKVObject;
class CKVResourceData;
class CKVResourceID;

class CKVResourceTable {
 public:
  // Kind codes of AddFileResource and AddIdentityResource.
  static constexpr int32_t kCodeRaster = 1024;
  static constexpr int32_t kCodeMetafile = 2048;
  static constexpr int32_t kCodePict = 4096;
  using RemapList = std::vector<std::pair<int32_t, int32_t>>;  // (old handle, new handle)

  CKVResourceTable();
  ~CKVResourceTable();
  CKVResourceTable(const CKVResourceTable&) = delete;
  CKVResourceTable& operator=(const CKVResourceTable&) = delete;

  // Destroys every entry whatever its counts.
  void Clear();
  // Passes over handles still listed (data an undone step keeps for its redo).
  int32_t NewHandle();
  int32_t GetNextHandle() const { return m_nextHandle; }
  // Undo gives back the handles its step handed out.
  void PutNextHandleBack(int32_t next) { m_nextHandle = std::max(next, 1); }
  // Takes the data, gives it a handle and an identity, counts one bound use; the handle.
  int32_t Add(std::unique_ptr<CKVResourceData> data);
  // Takes the first entry with the handle out of the table (null when absent).
  std::unique_ptr<CKVResourceData> Remove(int32_t handle);
  CKVResourceData* FindByHandle(int32_t handle) const;
  CKVResourceData* FindByIdentity(const CKVResourceID& id, int32_t kind) const;
  // An empty name finds nothing.
  CKVResourceData* FindByName(const std::u16string& name, int32_t kind) const;
  CKVResourceData* FindEqual(const CKVResourceData& data) const;
  int32_t CountUsed() const;
  int32_t CountMarkedUsed() const;
  void ClearMarks();
  // Marks the data a picture shows; a group's members are walked.
  void MarkUsedBy(CKVObject* object);
  void BeginRemap();
  // Finds or copies every entry of the source, one use each, recording handle pairs.
  void MergeFrom(const CKVResourceTable& source);
  void EndRemap() { m_remap.reset(); }
  const RemapList* GetRemapList() const { return m_remap.get(); }
  // Drops the full-resolution images of raster entries (printing ended).
  void ReleaseFullImages();
  // New empty data of kind 0, 1, 2, 3 or 5; null for any other kind.
  static std::unique_ptr<CKVResourceData> CreateResourceData(int32_t kind);
  // A new identity for data whose identity is still empty.
  static void AssignNewResourceId(CKVResourceData& data);
  // Data of a file kind code filled from the file (or from the identity's file) and added.
  bool AddFileResource(const std::u16string& path, int32_t code);
  bool AddIdentityResource(const CKVResourceID& id, int32_t code);

  // Data that links refer to but the table neither stores nor finds (plain data for an
  // unknown handle, converted vector data); kept here until its last link lets go.
  CKVResourceData* KeepUnlisted(std::unique_ptr<CKVResourceData> data);
  std::unique_ptr<CKVResourceData> TakeUnlisted(const CKVResourceData* data);

  // The used entries (only the marked ones when asked), each as its kind and data, then the
  // handle counter.
  void Serialize(CKVBinArch& archive, bool markedOnly = false);
  const std::vector<std::unique_ptr<CKVResourceData>>& GetEntries() const { return m_entries; }

 private:
  std::vector<std::unique_ptr<CKVResourceData>> m_entries;
  std::vector<std::unique_ptr<CKVResourceData>> m_unlisted;
  int32_t m_nextHandle = 1;
  std::unique_ptr<RemapList> m_remap;
};

class CKVDocumentServices;

// What pictures ask of their document besides its services: the table that keeps their data.
// The document implements it.
class CKVResourceSource {
 public:
  virtual ~CKVResourceSource() = default;
  virtual CKVResourceTable& GetResources() = 0;

 protected:
  CKVResourceSource() = default;
  CKVResourceSource(const CKVResourceSource&) = default;
  CKVResourceSource& operator=(const CKVResourceSource&) = default;
};

// The resource table of the document; null without a document.
CKVResourceTable* DocumentResources(CKVDocumentServices* document);
