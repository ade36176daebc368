// The printer settings of a Qt paged device: a system printer (QPrinter) or a PDF file
// (QPdfWriter). Paper sizes are taken as given; the device keeps its margins.
#pragma once

#include "documents/printing/print_layout.h"

class QPagedPaintDevice;

class CKVPagedDevicePrinter : public CKVPrinterSettings {
 public:
  // The device is not owned and must outlive this object.
  explicit CKVPagedDevicePrinter(QPagedPaintDevice* device);

  bool GetMetrics(KVPrinterMetrics& metrics) const override;
  std::pair<int32_t, int32_t> GetPaperSize() const override;
  bool SetPaperSize(int32_t width, int32_t height) override;
  bool IsPortrait() const override;
  void SetPortrait(bool portrait) override;
  QPagedPaintDevice* GetDevice() const override { return m_device; }

 private:
  QPagedPaintDevice* m_device = nullptr;
};
