// A printer for layout tests: a fixed list of papers, a resolution and the same unprintable
// margin on every side; landscape turns the paper.
#pragma once

#include <utility>
#include <vector>

#include "documents/printing/print_layout.h"

class LayoutTestPrinter : public CKVPrinterSettings {
 public:
  // physical pixels of the upright paper, its size in 0.1 mm, the margin in pixels.
  struct Paper {
    int32_t widthPixels = 0;
    int32_t heightPixels = 0;
    int32_t width = 0;
    int32_t height = 0;
  };

  LayoutTestPrinter(std::vector<Paper> papers, double dpi, int32_t margin)
      : m_papers(std::move(papers)), m_dpi(dpi), m_margin(margin) {}

  bool GetMetrics(KVPrinterMetrics& metrics) const override {
    if (m_papers.empty()) return false;
    const Paper& paper = m_papers[m_current];
    metrics.physicalWidth = m_portrait ? paper.widthPixels : paper.heightPixels;
    metrics.physicalHeight = m_portrait ? paper.heightPixels : paper.widthPixels;
    metrics.printableWidth = metrics.physicalWidth - 2 * m_margin;
    metrics.printableHeight = metrics.physicalHeight - 2 * m_margin;
    metrics.offsetX = metrics.offsetY = m_margin;
    metrics.dpiX = metrics.dpiY = m_dpi;
    return true;
  }
  std::pair<int32_t, int32_t> GetPaperSize() const override {
    if (m_papers.empty()) return {0, 0};
    return {m_papers[m_current].width, m_papers[m_current].height};
  }
  bool SetPaperSize(int32_t width, int32_t height) override {
    for (size_t i = 0; i < m_papers.size(); ++i) {
      if (m_papers[i].width == width && m_papers[i].height == height) {
        m_current = i;
        return true;
      }
    }
    return false;
  }
  bool IsPortrait() const override { return m_portrait; }
  void SetPortrait(bool portrait) override { m_portrait = portrait; }

 private:
  std::vector<Paper> m_papers;
  size_t m_current = 0;
  double m_dpi = 0;
  int32_t m_margin = 0;
  bool m_portrait = true;
};

// Makes the printer the application's current one for a test's time.
class CurrentTestPrinter {
 public:
  explicit CurrentTestPrinter(CKVPrinterSettings* printer) { SetCurrentPrinterSettings(printer); }
  ~CurrentTestPrinter() { SetCurrentPrinterSettings(nullptr); }
  CurrentTestPrinter(const CurrentTestPrinter&) = delete;
  CurrentTestPrinter& operator=(const CurrentTestPrinter&) = delete;
};
