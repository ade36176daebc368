// The Print dialog: which printer (or a PDF file), which sheets and how many copies. The sheet
// numbers are those of the print layout (several pages may share a sheet).
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <QStringList>

#include <cstdint>
#include <string>

#include "dialogs/base/dialog.h"

inline constexpr int32_t kPrintDialogId = 1538;
inline constexpr int32_t kPrintPrinterList = 1139;
inline constexpr int32_t kPrintAllRadio = 1056;
inline constexpr int32_t kPrintRangeRadio = 1057;
inline constexpr int32_t kPrintFromEdit = 1152;
inline constexpr int32_t kPrintToEdit = 1153;
inline constexpr int32_t kPrintCopiesEdit = 1154;

// The printer list's last entry: print into a PDF file.
inline constexpr char16_t kPrintToPdfEntry[] = u"Print to PDF file";
// No print job is made of more copies than this.
inline constexpr int32_t kMaxPrintCopies = 999;

class CKVPrintDialog : public CKVDialog {
 public:
  // `printers`: the printers to offer, the one to open on first. Sheets run from minSheet to
  // maxSheet (1-based).
  CKVPrintDialog(QStringList printers, int32_t minSheet, int32_t maxSheet, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(KVDataExchange& exchange) override;
  void OnCommand(int32_t id) override;

  // After OK.
  bool IsPrintToPdf() const { return m_printerIndex == static_cast<int32_t>(m_printers.size()); }
  std::u16string GetPrinterName() const;
  bool IsAllSheets() const { return m_rangeKind == 0; }
  int32_t GetFromSheet() const { return IsAllSheets() ? m_minSheet : m_fromSheet; }
  int32_t GetToSheet() const { return IsAllSheets() ? m_maxSheet : m_toSheet; }
  int32_t GetCopies() const { return m_copies; }

 private:
  void EnableRangeEdits();

  QStringList m_printers;
  int32_t m_minSheet;
  int32_t m_maxSheet;
  int32_t m_printerIndex = 0;
  int32_t m_rangeKind = 0;  // 0 all sheets, 1 from..to
  int32_t m_fromSheet;
  int32_t m_toSheet;
  int32_t m_copies = 1;
};
