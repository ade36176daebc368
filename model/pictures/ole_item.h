// The container item of an embedded object. There is no object server on this platform, so the
// item cannot activate or re-render its object: it keeps the bytes the item was stored with,
// unchanged, so a document round-trips, and draws the presentation picture the embedded
// storage caches (a metafile) through the drawing port.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVBinArch;
class CKVDocumentServices;
class CKVOlePaint;
class CKVTool;
class CKVVectorFormat;

class CKVCntrItem {
 public:
  // An item of the document (null: of no document) with no paint yet.
  explicit CKVCntrItem(CKVDocumentServices* document);
  ~CKVCntrItem();
  CKVCntrItem(const CKVCntrItem&) = delete;
  CKVCntrItem& operator=(const CKVCntrItem&) = delete;

  CKVDocumentServices* GetDocument() const { return m_document; }
  CKVOlePaint* GetPaint() const { return m_paint; }
  void SetPaint(CKVOlePaint* paint) { m_paint = paint; }

  // The stored bytes and the picture of the source; false when the source is null.
  bool CopyFrom(const CKVCntrItem* source);
  // Activation needs an object server, which this platform has not: always false.
  bool DoVerb(bool open);
  // The cached picture over the paint's frame; false without a picture, a paint or a port.
  bool Draw(CKVTool& view);
  // The object's extent in model units, as the cached picture gives it; false without one.
  bool GetExtent(KV_DPOINT& size) const;
  // The cached picture taken again from the stored bytes; false when they hold none.
  bool RenderPicture();
  // An int32 byte count, then the item's bytes as they were read.
  void WriteToArchive(CKVBinArch& archive) const;
  // The count is checked against what the archive still holds before anything is allocated.
  void ReadFromArchive(CKVBinArch& archive);

  const std::vector<uint8_t>& GetStoredBytes() const { return m_stored; }
  // New stored bytes (an embedding made elsewhere); the picture is taken from them.
  void SetStoredBytes(std::vector<uint8_t> bytes);
  const CKVVectorFormat* GetPicture() const { return m_picture.get(); }

 private:
  CKVDocumentServices* m_document = nullptr;
  CKVOlePaint* m_paint = nullptr;
  std::vector<uint8_t> m_stored;
  std::unique_ptr<CKVVectorFormat> m_picture;
  KV_DPOINT m_extent;  // model units; (0, 0) without a picture
};

// The cached presentation of an embedded storage found in an item's bytes: a metafile (an
// enhanced one, or a Windows one rewritten as enhanced) and its extent in 0.01 mm. False when
// the bytes hold no compound file or it caches no metafile presentation.
bool FindOlePresentation(const std::vector<uint8_t>& itemBytes, std::vector<uint8_t>& emf,
                         KV_DPOINT& extentHiMetric);
