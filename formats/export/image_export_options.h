// The options of a raster, metafile or PICT export, and the last confirmed ones, kept for the rest
// of the program run so the next export's dialog starts from them.
#pragma once

#include <cstdint>
#include <memory>

class CKVPage;

struct KVImageSizeRecord {
  CKVPage* page = nullptr;  // not owned
  int32_t range = 0;        // 0 the whole page, 1 all objects of the page, 2 the view's selection
  int32_t sizeMode = 0;     // 1 scale as shown, 2 fit to width x height, otherwise actual size
  int32_t quality = 0;      // compression quality, for formats that take one
  int32_t width = 0;        // pixels, size mode 2
  int32_t height = 0;
  double zoom = 1.0;        // the view's zoom in size mode 1
};

class KVKeptImageExportOptions {
 public:
  // Keeps a copy of the record; null changes nothing.
  void Keep(const KVImageSizeRecord* record);
  // Null until an export was confirmed.
  const KVImageSizeRecord* Get() const { return m_kept.get(); }

 private:
  std::unique_ptr<KVImageSizeRecord> m_kept;
};
