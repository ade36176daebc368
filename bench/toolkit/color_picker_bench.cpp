// Speed of the colour picker's paints: the spectrum computed for a new size, the cached
// spectrum drawn again, and the honeycomb's 127 cells (aim: each paint well within a 16 ms
// frame, so a drag across the spectrum follows the mouse). Runs off-screen.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "render/ports/port_dc.h"
#include "toolkit/colors/color_picker_ctrl.h"

namespace {

QApplication& PickerBenchApplication() {
  static int argc = 1;
  static char name[] = "color_picker_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

void PaintOnce(CKVSColorPickerCtrl& picker, QImage& surface) {
  QPainter painter(&surface);
  CKVScreenDC port(nullptr, &painter);
  picker.DrawItem(port);
}

void BM_SpectrumForANewSize(benchmark::State& state) {
  PickerBenchApplication();
  CKVSColorPickerCtrl picker;
  picker.SetMode(CKVSColorPickerCtrl::kSpectrum);
  QImage surface(220, 220, QImage::Format_RGB32);
  int grow = 0;
  for (auto _ : state) {
    picker.resize(200 + grow, 200);  // a new size drops the cached picture
    grow = 1 - grow;
    PaintOnce(picker, surface);
  }
}
BENCHMARK(BM_SpectrumForANewSize)->Unit(benchmark::kMillisecond);

void BM_SpectrumCached(benchmark::State& state) {
  PickerBenchApplication();
  CKVSColorPickerCtrl picker;
  picker.SetMode(CKVSColorPickerCtrl::kSpectrum);
  picker.resize(200, 200);
  QImage surface(200, 200, QImage::Format_RGB32);
  PaintOnce(picker, surface);
  for (auto _ : state) PaintOnce(picker, surface);
}
BENCHMARK(BM_SpectrumCached)->Unit(benchmark::kMillisecond);

void BM_Honeycomb(benchmark::State& state) {
  PickerBenchApplication();
  CKVSColorPickerCtrl picker;
  picker.SetMode(CKVSColorPickerCtrl::kHexagons);
  picker.resize(200, 200);
  picker.SetColor(0xFFFFFF);
  QImage surface(200, 200, QImage::Format_RGB32);
  for (auto _ : state) PaintOnce(picker, surface);
}
BENCHMARK(BM_Honeycomb)->Unit(benchmark::kMillisecond);

}  // namespace
