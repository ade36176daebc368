// Speed of the command bars: a 40-row pop-up menu opened from the menu bar (laid out and first
// painted; aim 30 ms) and the repaint of a 30-button tool bar into an off-screen image of its
// size (aim 2 ms). Runs off-screen: QT_QPA_PLATFORM=offscreen.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "render/ports/port_dc.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

// Both benchmarks prepare their bars untimed, then paint through a CKVScreenDC over a QPainter on
// an image made before the loop. The menu benchmark times a full cycle of opening, painting and
// closing the popup, while the tool bar benchmark repaints one unchanged bar. Each calls
// BenchApplication first, because widgets need a QApplication.
QApplication& BenchApplication() {
  // QApplication keeps references to argc and argv, so they are static and outlive this call.
  static int argc = 1;
  static char name[] = "toolkit_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

void BM_OpenFortyRowPopupFromMenuBar(benchmark::State& state) {
  BenchApplication();
  QWidget frame;
  frame.resize(800, 600);
  CKVSMenu menu;
  CKVSMenu& big = menu.AppendSubMenu(u"&Shapes");
  for (int i = 0; i < 40; ++i) {
    // Rows 7, 15, 23, 31 and 39 become separators, leaving 35 commands among the 40 rows.
    if (i % 8 == 7) {
      big.AppendSeparator();
      continue;
    }
    big.AppendItem(static_cast<uint32_t>(0x9000 + i), u"Shape &command " + std::u16string(1, u'A' + i % 26));
  }
  CKVSMenuBar bar(&frame);
  bar.CreateFromMenu(&menu, true);
  bar.setGeometry(0, 0, 800, 24);
  bar.PlaceButtons();
  frame.show();
  auto* button = bar.GetButton(0)->AsMenuButton();
  QImage target(400, 900, QImage::Format_RGB32);
  for (auto _ : state) {
    button->OpenPopupMenu(&bar);
    CKVSPopupMenu* popup = button->GetPopup();
    {
      // The inner block ends the painter before the popup is closed.
      QPainter painter(&target);
      CKVScreenDC port(nullptr, &painter);
      CKVSPopupMenuBar* rows = popup->GetMenuBar();
      rows->DoPaint(port, RECT{0, 0, rows->width(), rows->height()});
    }
    button->ClosePopup();
    // No event loop runs here, so deferred deletions are delivered by hand; otherwise any left by
    // closing would pile up from pass to pass. Their cost is part of the timing.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_OpenFortyRowPopupFromMenuBar)->Unit(benchmark::kMillisecond);

void BM_RepaintThirtyButtonToolBar(benchmark::State& state) {
  BenchApplication();
  QImage strip(16 * 30, 15, QImage::Format_RGB32);
  strip.fill(QColor(192, 192, 192));
  {
    QPainter painter(&strip);
    // One mark per 16-pixel cell: image 2 spans x 32 to 47 and its mark fills 35 to 44.
    for (int i = 0; i < 30; ++i) painter.fillRect(16 * i + 3, 3, 10, 9, QColor(0, 0, 128));
  }
  // The strip is registered before LoadToolBar asks for the same number, 7000.
  RegisterToolkitBitmap(7000, strip);
  QWidget frame;
  CKVSToolBar bar(&frame);
  bar.CreateEx(kCbrsAlignTop);
  std::vector<uint32_t> commands;
  for (int i = 0; i < 30; ++i) commands.push_back(static_cast<uint32_t>(0xA000 + i));
  bar.LoadToolBar(7000, commands, SIZE{16, 15});
  // OR adds the flag and keeps the button's other style bits.
  bar.GetButton(3)->m_style |= kTbbsDisabled;
  bar.GetButton(5)->m_style |= kTbbsChecked;
  // The computed size sets the bar's geometry, the target image and the painted rectangle, so all
  // three agree.
  const SIZE size = bar.CalcFixedLayout(false, true);
  bar.setGeometry(0, 0, size.cx, size.cy);
  bar.PlaceButtons();
  QImage target(size.cx, size.cy, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    CKVScreenDC port(nullptr, &painter);
    bar.DoPaint(port, RECT{0, 0, size.cx, size.cy});
  }
}
BENCHMARK(BM_RepaintThirtyButtonToolBar)->Unit(benchmark::kMicrosecond);

}  // namespace
