/*
 * Holds the toolkit's shared state in one lazily made context and hands out references into it.
 * The first request for the global data also installs a watcher on the application, which
 * refreshes colours or fonts and then passes the change to the bars. ResetToolkitContext destroys
 * the context, so references taken earlier must not be used after it.
 */
#include "toolkit/toolkit_context.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "render/ports/port_dc.h"
#include "toolkit/global_data.h"
#include "toolkit/bars/tool_bar.h"

namespace {

std::unique_ptr<KVSToolkitContext> gToolkitContext;

// Reads the colours and fonts again when the application's palette or font changes, and tells
// every bar.
class KVSChangeWatcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A filter on the application object also sees events bound for other objects, so those are
    // passed over.
    if (watched == QCoreApplication::instance() && gToolkitContext != nullptr) {
      if (event->type() == QEvent::ApplicationPaletteChange) {
        // The shared colours are refreshed first, so the image lists and bars told next can pick
        // up the new values.
        ToolkitGlobalData().UpdateSysColors();
        for (CKVSButtonImages& list : gToolkitContext->bars.images) list.OnSysColorChange();
        for (CKVSToolBar* bar : gToolkitContext->bars.allBars) bar->OnSysColorChange();
      } else if (event->type() == QEvent::ApplicationFontChange) {
        ToolkitGlobalData().UpdateFonts();
        for (CKVSToolBar* bar : gToolkitContext->bars.allBars) bar->OnSettingChange();
      }
    }
    return false;
  }
};

}  // namespace

KVSToolkitContext::KVSToolkitContext() = default;
// The application may have deleted the watcher already; the QPointer is then null and the delete
// does nothing.
KVSToolkitContext::~KVSToolkitContext() { delete changeWatcher.data(); }

KVSToolkitContext& ToolkitContext() {
  if (gToolkitContext == nullptr) gToolkitContext = std::make_unique<KVSToolkitContext>();
  return *gToolkitContext;
}

void ResetToolkitContext() { gToolkitContext.reset(); }

CKVSGlobalData& ToolkitGlobalData() {
  KVSToolkitContext& context = ToolkitContext();
  if (context.globalData == nullptr) {
    context.globalData = std::make_unique<CKVSGlobalData>();
    // Tried once per context, when the global data is made, so the application object must exist
    // by then for changes to be followed.
    if (QCoreApplication::instance() != nullptr && context.changeWatcher == nullptr) {
      auto* watcher = new KVSChangeWatcher(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(watcher);
      context.changeWatcher = watcher;
    }
  }
  return *context.globalData;
}

// Empties the contents but keeps the context, its global data and its measuring port.
void CleanupCommandBarToolkit() {
  KVSToolkitContext& context = ToolkitContext();
  for (CKVSButtonImages& list : context.bars.images) list.Clear();
  context.bars.defaultCommandImages.clear();
  context.commandUsage.ResetCounts();
  context.glyphs.Clear();
  context.commandImages.ClearAll();
  context.menuStates.CloseAll();
}

CKVMetaDC& ToolkitMeasurePort() {
  KVSToolkitContext& context = ToolkitContext();
  if (context.measurePort == nullptr) context.measurePort = std::make_unique<CKVRenderDC>(nullptr);
  // Selected on each call because the port is shared and an earlier user may have left another
  // font in it.
  context.measurePort->SelectFont(&ToolkitGlobalData().regularSpec);
  return *context.measurePort;
}
