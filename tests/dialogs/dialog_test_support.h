// What the dialog tests share: one headless widget application with a pinned resolution, a
// message host that records what the user was told, a help viewer that records the pages
// opened, and templates built from short item lists.
#pragma once

#include <QApplication>
#include <string>
#include <vector>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/help_show.h"
#include "platform/ui_host.h"

inline void EnsureWidgetApplication() {
  if (QApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  qputenv("QT_SCALE_FACTOR", "1");
  static int argc = 1;
  static char name[] = "dialogs_tests";
  static char* argv[] = {name, nullptr};
  // Lives until the program ends: Qt cannot be started twice in one process.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

struct ShownMessage {
  std::u16string text;
  int flags = 0;
};

class RecordingMessageHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override {
    (void)title;
    messages.push_back({text, flags});
    return kvplatform::DefaultMessageAnswer(flags);
  }
  std::vector<ShownMessage> messages;
};

class RecordingHelpViewer : public KVHelpViewer {
 public:
  void OpenHelpPage(std::u16string_view page) override { pages.emplace_back(page); }
  std::vector<std::u16string> pages;
};

// Installs the recording message host and help viewer and an answering runner for one test.
class DialogTestScope {
 public:
  DialogTestScope() {
    EnsureWidgetApplication();
    kvplatform::SetUiHost(&messageHost);
    DialogContext().helpViewer = &helpViewer;
  }
  ~DialogTestScope() {
    kvplatform::SetUiHost(nullptr);
    ResetDialogContext();
  }
  DialogTestScope(const DialogTestScope&) = delete;
  DialogTestScope& operator=(const DialogTestScope&) = delete;

  RecordingMessageHost messageHost;
  RecordingHelpViewer helpViewer;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};
