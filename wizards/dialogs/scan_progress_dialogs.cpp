#include "wizards/dialogs/scan_progress_dialogs.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <thread>

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_ids.h"
#include "wizards/chart/scan_items.h"

namespace kvwiz {
namespace {

KVDialogTemplate ScanProgressTemplate() {
  return {.id = kScanProgressDialogId,
          .caption = u"Progress",
          .cx = 304,
          .cy = 68,
          .items = {
              {KVItemKind::kStatic, -1, u"Sites done:", 7, 9, 50, 8},
              {KVItemKind::kStatic, kScanProgressTextId, u"0/0", 60, 9, 120, 8},
              {KVItemKind::kProgress, kScanProgressBarId, u"", 7, 24, 290, 12},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 125, 46, 54, 14},
          }};
}

KVDialogTemplate NetProgressTemplate() {
  return {.id = kNetProgressDialogId,
          .caption = u"Progress...",
          .cx = 212,
          .cy = 116,
          .items = {
              {KVItemKind::kStatic, 2256, u"Servers found:", 14, 12, 110, 8},
              {KVItemKind::kStatic, kNetProgressServersId, u"0", 130, 12, 60, 8},
              {KVItemKind::kStatic, 2258, u"Printers found:", 14, 26, 110, 8},
              {KVItemKind::kStatic, kNetProgressPrintersId, u"0", 130, 26, 60, 8},
              {KVItemKind::kStatic, 2260, u"Shared disks found:", 14, 40, 110, 8},
              {KVItemKind::kStatic, kNetProgressDisksId, u"0", 130, 40, 60, 8},
              {KVItemKind::kStatic, 2254, u"All resources found:", 14, 60, 110, 8},
              {KVItemKind::kStatic, kNetProgressAllId, u"0", 130, 60, 60, 8},
              {KVItemKind::kPushButton, kIdCancel, u"Stop", 79, 90, 54, 14},
          }};
}

void ScanProgressSetText(CKVDialog& window, int32_t id, const std::u16string& text) {
  if (QWidget* item = window.GetDlgItem(id)) WriteItemText(*item, text);
}

std::u16string ScanProgressNumber(int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

bool CScanWorkDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  if (m_ended) EndDialog(kIdOk);
  return true;
}

void CScanWorkDlg::WorkEnded() {
  m_ended = true;
  if (isVisible()) EndDialog(kIdOk);
}

void RunBehindWindow(CScanWorkDlg& window, const std::function<void()>& work) {
  QPointer<CScanWorkDlg> guarded(&window);
  std::thread worker([&work, guarded] {
    work();
    QMetaObject::invokeMethod(qApp, [guarded] {
      if (guarded) guarded->WorkEnded();
    }, Qt::QueuedConnection);
  });
  window.DoModal();
  worker.join();
  QCoreApplication::sendPostedEvents();
}

ProgressBarDlg::ProgressBarDlg(JThreadManager& manager, QWidget* parent)
    : CScanWorkDlg(ScanProgressTemplate(), parent), AnyProgressBarDlg(manager) {}

ProgressBarDlg::~ProgressBarDlg() { Finish(); }

bool ProgressBarDlg::OnInitDialog() {
  CScanWorkDlg::OnInitDialog();
  if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(kScanProgressBarId))) bar->setRange(0, 100);
  return true;
}

void ProgressBarDlg::OnCancel() {
  // The scan sees the cancel and ends; the window closes when it has.
  PressCancel();
}

void ProgressBarDlg::ShowProgress(int32_t percent, int32_t steps, int32_t total) {
  if (IsCancelled()) return;
  QPointer<CKVDialog> guarded(this);
  QMetaObject::invokeMethod(qApp, [guarded, this, percent, steps, total] {
    if (guarded) Refresh(percent, steps, total);
  }, Qt::QueuedConnection);
}

void ProgressBarDlg::Refresh(int32_t percent, int32_t steps, int32_t total) {
  m_percent = percent;
  if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(kScanProgressBarId))) bar->setValue(percent > 100 ? 100 : percent);
  ScanProgressSetText(*this, kScanProgressTextId, ScanProgressNumber(steps) + u" / " + ScanProgressNumber(total));
}

WinDuzProgress::WinDuzProgress(QWidget* parent) : CScanWorkDlg(NetProgressTemplate(), parent) {}

bool WinDuzProgress::OnInitDialog() {
  CScanWorkDlg::OnInitDialog();
  Show();
  return true;
}

void WinDuzProgress::OnCancel() { cancel = true; }

void WinDuzProgress::Count(int32_t kind) {
  ++all;
  if (kind == kNetKindServer) ++servers;
  else if (kind == kNetKindDisk) ++disks;
  else if (kind == kNetKindPrinter) ++printers;
  QPointer<CKVDialog> guarded(this);
  QMetaObject::invokeMethod(qApp, [guarded, this] {
    if (guarded) Show();
  }, Qt::QueuedConnection);
}

void WinDuzProgress::Show() {
  ScanProgressSetText(*this, kNetProgressServersId, ScanProgressNumber(servers));
  ScanProgressSetText(*this, kNetProgressPrintersId, ScanProgressNumber(printers));
  ScanProgressSetText(*this, kNetProgressDisksId, ScanProgressNumber(disks));
  ScanProgressSetText(*this, kNetProgressAllId, ScanProgressNumber(all));
}

}  // namespace kvwiz
