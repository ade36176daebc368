// The window shown while a document prints: which document goes to which printer (or file),
// the sheet being printed, and Cancel, which stops the job after the current sheet. The owner
// window is disabled meanwhile so the document cannot change under the job.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <QPointer>

#include <cstdint>
#include <string>

#include "dialogs/base/dialog.h"

struct KVPrintJobOptions;

inline constexpr int32_t kPrintingDialogId = 30722;
inline constexpr int32_t kPrintingDocumentText = 201;
inline constexpr int32_t kPrintingPrinterText = 202;
inline constexpr int32_t kPrintingPortText = 203;
inline constexpr int32_t kPrintingSheetText = 204;

// The spooler keeps no longer a document name than this.
inline constexpr size_t kPrintJobNameLength = 31;
// The title as the spooler and the printing window name the job.
std::u16string PrintJobName(const std::u16string& title);

class CKVPrintingDialog : public CKVDialog {
 public:
  // Shows the window over `owner` (may be null) and disables the owner until the dialog goes.
  // `portLine` is "on PRINTER-PORT" or "to FILE".
  CKVPrintingDialog(QWidget* owner, const std::u16string& documentTitle, const std::u16string& printer,
                    const std::u16string& portLine);
  ~CKVPrintingDialog() override;

  bool OnInitDialog() override;
  // Cancel (the button, Escape, closing the window) asks the job to stop.
  void OnCancel() override { m_aborted = true; }
  void OnOK() override {}

  bool IsAborted() const { return m_aborted; }
  // "Page N", N the sheet number.
  void ShowSheet(int32_t sheet);
  // Lets the window answer between sheets; true when the job may go on.
  bool ContinueBetweenSheets();
  // Hooks the job's sheet and cancel questions to this window, after the ones it has.
  void Attach(KVPrintJobOptions& options);

 private:
  QPointer<QWidget> m_owner;
  bool m_ownerWasEnabled = true;
  bool m_aborted = false;
};
