// Shared picture data and the links to it: the data carries its identity, its handle in the
// table, its two use counts and its kind; a link (one per placed picture) binds to data and
// counts its reference; the holder owns a picture's link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/base/geometry/plane_geometry.h"
#include "model/pictures/resource/resource_id.h"
#include "model/cells/usage_indicator.h"

class CKVBinArch;
class CKVResourceTable;
struct KVImageRecord;

class CKVResourceData : public CKVResourceID, public CKVUsageIndicator {
 public:
  explicit CKVResourceData(int32_t kind = kKindPlain) : m_kind(kind) {}
  CKVResourceData(const CKVResourceData&) = delete;
  CKVResourceData& operator=(const CKVResourceData&) = delete;

  // The identity (section 140), then section 27 with the handle; kinds add their own section.
  void Serialize(CKVBinArch& archive) override;
  int32_t GetKind() const override { return m_kind; }
  // Identity and kind; kinds add their payload (never the handle, counts or mark).
  void CopyFrom(const CKVResourceID& other) override;

  virtual bool LoadFromIdentity(const CKVResourceID&) { return false; }
  virtual bool LoadFromFile(const std::u16string&) { return false; }
  // Decodes an image file into a record the caller owns (raster data only).
  virtual bool ReadFileImage(const std::u16string&, KVImageRecord&) { return false; }
  virtual bool LoadPictFile(const std::u16string&) { return false; }

  // Both counts up (a new link refers to the data and is bound).
  void AddBoundUse() {
    ++m_useCount;
    ++m_boundUseCount;
  }
  bool IsUnused() const { return m_useCount <= 0 && m_boundUseCount <= 0; }

  int32_t m_handle = 0;
  int32_t m_useCount = 0;
  int32_t m_boundUseCount = 0;
  // Uses by pictures the undo history holds out of the drawing; the file leaves those out.
  int32_t m_heldOutOfDrawing = 0;

 protected:
  int32_t m_kind;
};

class CKVResInterface {
 public:
  explicit CKVResInterface(CKVResourceTable* table) : m_table(table) {}
  CKVResInterface(const CKVResInterface&) = delete;
  CKVResInterface& operator=(const CKVResInterface&) = delete;
  // Drops the link's reference; data no longer referred to leaves its table and is destroyed.
  virtual ~CKVResInterface();

  virtual bool BindFromMemory(const uint8_t* bytes, int32_t length, int32_t a, int32_t b,
                              int32_t c);
  // Binds to the data with this handle in the table; an unknown handle gives plain data.
  virtual bool BindByHandle(int32_t handle);
  virtual bool BindByIdentity(const CKVResourceID& id);
  virtual bool BindByFileName(const std::u16string& path);
  virtual bool Touch() { return true; }
  // The handle of the bound data (0 for none); loading binds by it.
  virtual void Serialize(CKVBinArch& archive);
  // The natural size of the data (width, height); zeros in the base.
  virtual void GetSize(KV_DPOINT& out) { out = KV_DPOINT{}; }
  virtual KV_DPOINT& GetFullSize(KV_DPOINT& out) {
    GetSize(out);
    return out;
  }
  // Table, data and bound flag of another link, counting the new reference.
  virtual void Assign(const CKVResInterface& other);

  // Before re-binding: both counts down, the data destroyed when unused, the link cleared; the
  // data stays in its table.
  void Release();
  // A picture leaving the drawing for the undo history (true) or coming back (false): its use
  // stays counted but no longer keeps the data in the saved file.
  void SetHeldOutOfDrawing(bool held);
  // Release, then refers to data the caller has counted.
  void Attach(CKVResourceData* data);
  // Refers to the table's data with a new handle, without counting (handle remapping).
  void Rebind(int32_t newHandle);
  // Moves the link to another table holding the same handles.
  void Relink(CKVResourceTable* table);

  CKVResourceData* GetData() const { return m_data; }
  CKVResourceTable* GetTable() const { return m_table; }
  bool IsBound() const { return m_bound != 0; }
  int32_t GetHandle() const { return m_data != nullptr ? m_data->m_handle : 0; }

 protected:
  // Counts a reference to found data and binds the link to it; false for null.
  bool BindFound(CKVResourceData* data);
  // Binds to data the table's Add has counted.
  void BindAdded(CKVResourceData* data);
  // Adds new data to the table and binds to it; false for null data or without a table.
  bool BindNew(std::unique_ptr<CKVResourceData> data);
  // The table's data of a kind by name or identity, loaded through the table when absent.
  bool BindTableFile(const std::u16string& path, int32_t kind, int32_t code);
  bool BindTableIdentity(const CKVResourceID& id, int32_t kind, int32_t code);
  // Destroys data no link refers to any more, wherever it is kept.
  void DestroyIfUnused(CKVResourceData* data, bool leaveTable);

  CKVResourceData* m_data = nullptr;  // kept by the table (or its owner), counted by links
  CKVResourceTable* m_table = nullptr;
  uint8_t m_bound = 0;
  bool m_heldOutOfDrawing = false;
};

// Owns one picture's link (or none) and stores it.
class CKVResource {
 public:
  CKVResource() = default;
  explicit CKVResource(std::unique_ptr<CKVResInterface> link) : m_link(std::move(link)) {}
  CKVResource(const CKVResource&) = delete;
  CKVResource& operator=(const CKVResource&) = delete;
  virtual ~CKVResource();

  void Serialize(CKVBinArch& archive);
  CKVResInterface* GetLink() const { return m_link.get(); }
  void SetLink(std::unique_ptr<CKVResInterface> link);

 private:
  std::unique_ptr<CKVResInterface> m_link;
};
