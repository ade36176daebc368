// Speed of a colour bar's repaint: 256 swatches in a 16-column grid with its automatic and
// other-colours rows, painted whole through the screen port (aim: within 2 ms, so hot tracking
// across a large palette never lags the mouse). Runs off-screen.
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "render/ports/port_dc.h"
#include "toolkit/colors/color_bar.h"

namespace {

QApplication& ColorBarBenchApplication() {
  static int argc = 1;
  static char name[] = "color_bar_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

void BM_ColorBar256Swatches(benchmark::State& state) {
  ColorBarBenchApplication();
  std::vector<COLORREF> palette;
  for (int i = 0; i < 256; ++i) palette.push_back(MakeColorRef(i, 255 - i, (i * 37) & 0xFF));
  const std::u16string automatic = u"Automatic";
  const std::u16string other = u"More Colors...";
  CKVSColorBar source(nullptr, palette, palette[100], &automatic, &other, nullptr, {}, 16, 0, 0, 0, 1);
  CKVSColorBar bar(source, 1);
  bar.Create(nullptr, kCbrsAlignTop | kCbrsFloating, 0xE900, nullptr, 0, 0, 0);
  const SIZE size = bar.CalcLayout(kLmHorz);
  bar.setGeometry(0, 0, size.cx, size.cy);
  bar.PlaceButtons();
  QImage surface(size.cx, size.cy, QImage::Format_RGB32);
  const RECT all{0, 0, size.cx, size.cy};
  for (auto _ : state) {
    QPainter painter(&surface);
    CKVScreenDC port(nullptr, &painter);
    bar.DoPaint(port, all);
  }
}
BENCHMARK(BM_ColorBar256Swatches)->Unit(benchmark::kMillisecond);

}  // namespace
