/*
 * Installs a message filter that swallows one Qt warning and hands others to its predecessor.
 */
#include "render/qt_start_notices.h"

#include <QtGlobal>
#include <QString>

namespace {

QtMessageHandler gPreviousHandler = nullptr;

void DropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (gPreviousHandler != nullptr) gPreviousHandler(type, context, text);
}

}  // namespace

void DropQtRuntimeFolderNotice() {
  // A second install would store this filter as its own predecessor, and passing a message on
  // would recurse.
  if (gPreviousHandler != nullptr) return;
  gPreviousHandler = qInstallMessageHandler(DropRuntimeFolderNotice);
}
