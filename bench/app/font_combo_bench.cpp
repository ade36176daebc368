// Speed of the font tool bar's face list with 500 faces: refilling the combo when the active
// document's face table changes, and opening its drop-down, painted whole with each face drawn in
// itself (aim: the list opens within 100 ms). Runs off-screen.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QWidget>

#include "model/base/draw/installed_fonts.h"
#include "model/cells/index_decoder.h"
#include "shell/toolbars/font_name_combo.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr int kFaceCount = 500;

QApplication& FontComboBenchApplication() {
  static int argc = 1;
  static char name[] = "font_combo_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// The installed faces first, then made-up ones, every one taken as an installed TrueType face so
// that each is looked up and drawn in itself, as on a machine with that many fonts.
struct FiveHundredFaces {
  FiveHundredFaces() {
    const QStringList families = QFontDatabase::families();
    for (int i = 0; fonts.GetCount() < kFaceCount; ++i) {
      const std::u16string face = i < families.size() ? families[i].toStdU16String()
                                                      : u"Bench Face " + QString::number(i).toStdU16String();
      fonts.Add(face, KVInstalledFont::kTrueType, 0);
    }
    table.LoadFaceTable(fonts);
    SetFontComboTable(&table);
    RebuildFontComboData();
  }
  ~FiveHundredFaces() { SetFontComboTable(nullptr); }

  KVInstalledFontList fonts;
  CIndexDecoder table;
};

struct FontComboOnBar {
  FontComboOnBar() {
    auto* bar = new CKVSToolBar(&host);
    bar->CreateEx(kCbrsAlignTop);
    auto typed = std::make_unique<CFontNameComboBoxButton>();
    button = typed.get();
    std::unique_ptr<CKVSToolbarButton> owned = std::move(typed);
    bar->InsertButton(owned);
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, 0, size.cx, size.cy);
    bar->PlaceButtons();
    host.resize(size.cx, size.cy);
    host.show();
  }

  QComboBox* Box() const { return host.findChild<QComboBox*>(); }

  QWidget host;
  CFontNameComboBoxButton* button = nullptr;
};

void BM_RefillFontCombo(benchmark::State& state) {
  FontComboBenchApplication();
  ResetToolkitContext();
  FiveHundredFaces faces;
  FontComboOnBar combo;
  for (auto _ : state) {
    combo.button->FillFontList(faces.table, FontComboRecords());
    benchmark::DoNotOptimize(combo.Box()->count());
  }
}
BENCHMARK(BM_RefillFontCombo)->Unit(benchmark::kMillisecond);

void BM_OpenFontCombo(benchmark::State& state) {
  FontComboBenchApplication();
  ResetToolkitContext();
  FiveHundredFaces faces;
  FontComboOnBar combo;
  QComboBox* box = combo.Box();
  if (box == nullptr || box->count() < kFaceCount) {
    state.SkipWithError("the font combo was not filled");
    return;
  }
  for (auto _ : state) {
    box->showPopup();
    benchmark::DoNotOptimize(box->view()->viewport()->grab());
    box->hidePopup();
  }
}
BENCHMARK(BM_OpenFontCombo)->Unit(benchmark::kMillisecond);

}  // namespace
