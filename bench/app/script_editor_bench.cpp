// A document script of 10,000 lines opened in the script editor, laid out and painted once (aim:
// within 300 ms), and one key typed into it, handled and painted (aim: within 16 ms). Runs
// off-screen.
#include <benchmark/benchmark.h>

#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>

#include "model/document/document.h"
#include "script/program.h"
#include "scripteditor/basic_view.h"

namespace {

constexpr int kScriptLines = 10000;

QApplication& ScriptEditorBenchApplication() {
  static int argc = 1;
  static char name[] = "script_editor_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  return *application;
}

std::string LongScript() {
  std::string source;
  for (int line = 0; line < kScriptLines; ++line) {
    source += "\tTrace \"line " + std::to_string(line) + "\" & (a + " + std::to_string(line) + ")\r\n";
  }
  return source;
}

void LoadDocument(CKVDocument& document) {
  document.InitNewDocument();
  const std::string source = LongScript();
  document.GetProgram()->MainModule().SetText(source.data(), static_cast<int32_t>(source.size()));
}

void BM_OpenLongScript(benchmark::State& state) {
  ScriptEditorBenchApplication();
  CKVDocument document;
  LoadDocument(document);
  int lines = 0;
  for (auto _ : state) {
    CBasicView view;
    view.resize(800, 600);
    view.SetScriptLevel(&document);
    view.LoadFromLevel();
    benchmark::DoNotOptimize(view.grab());
    lines = view.GetControl()->document()->blockCount();
  }
  if (lines < kScriptLines) state.SkipWithError("the editor shows fewer lines than the script has");
  state.counters["lines"] = lines;
}
BENCHMARK(BM_OpenLongScript)->Unit(benchmark::kMillisecond);

void BM_KeyInLongScript(benchmark::State& state) {
  ScriptEditorBenchApplication();
  CKVDocument document;
  LoadDocument(document);
  CBasicView view;
  view.resize(800, 600);
  view.SetScriptLevel(&document);
  view.LoadFromLevel();
  view.GoToLine(kScriptLines / 2);
  view.grab();
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(view.GetControl(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(view.GetControl(), &release);
    benchmark::DoNotOptimize(view.grab());
  }
  if (!view.IsModified() || view.CurrentLine() != kScriptLines / 2) state.SkipWithError("the key did not reach the text");
}
BENCHMARK(BM_KeyInLongScript)->Unit(benchmark::kMillisecond);

}  // namespace
