// What the application keeps once per process, in one place that tests can reset: the application
// object scripts and the model see, the scratch page dialogs build previews on, the open
// libraries, the installed message-box factory and the answers the user gave about documents'
// scripts.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "model/document/containers/library.h"

class CKVApplication;
class CKVPage;
class CSplashWnd;
class KVMessageBoxFactory;

struct KVAppContext {
  KVAppContext();
  ~KVAppContext();
  KVAppContext(KVAppContext&&) noexcept;
  KVAppContext& operator=(KVAppContext&&) noexcept;

  // The first application constructed; later ones never replace it. Not owned.
  CKVApplication* application = nullptr;
  // A page of no document; made by the first application and dropped with it.
  std::unique_ptr<CKVPage> scratchPage;
  // The open libraries in panel order (the list owns none of them).
  CKVLibList openLibraries;
  // Not owned; null for the host-backed factory.
  KVMessageBoxFactory* messageBoxFactory = nullptr;
  // Whether the user let a document's script run, by document path and script hash.
  std::map<std::pair<std::u16string, uint64_t>, bool> scriptTrustAnswers;
  // The program's main window (`GetMainWindow`).
  QPointer<QWidget> mainWindow;
  // Within the program one use at a time holds the system clipboard, which has no lock of its own.
  bool clipboardHeld = false;
  // The drag-information blocks of our own last transfers (copy, drag, a pending paste).
  std::deque<std::vector<uint8_t>> ownTransfers;
  // Whether the splash screen may show, and the one showing.
  struct SplashState {
    bool enabled = false;
    CSplashWnd* window = nullptr;  // owned by Qt: it deletes itself once hidden
  } splash;
};

KVAppContext& AppContext();
// A fresh context: tests start from nothing.
void ResetAppContext();
