// Printing a document's sheets: to a paged device (a system printer or a PDF file) through the
// document's print layout, sheet after sheet, copies after one another, stopping between sheets
// when asked to cancel.
#pragma once

#include <QBuffer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CKVDocument;
class CKVPrintLayout;
class CKalvenDoc;
class CKVPagedDevicePrinter;
class CKVPrinterSettings;
class QPagedPaintDevice;
class QPdfWriter;

// The messages of printing.
inline constexpr char16_t kPrintCouldNotStart[] = u"Could not start print job.";
inline constexpr char16_t kPrintTooManySheets[] =
    u"The document would print on more sheets than a print job may hold.";
inline constexpr char16_t kPrintNothingToPrint[] = u"There is nothing to print.";
inline constexpr char16_t kPrintNoPrinter[] =
    u"No printer is installed. Do you want to print to a PDF file instead?";
inline constexpr char16_t kPrintNoPrinterFound[] = u"No printer is installed.";
inline constexpr char16_t kPrintCancelled[] = u"Printing was cancelled.";
inline constexpr char16_t kPrintCouldNotSave[] = u"The PDF file could not be written.";

// No print job is made of more sheets than this.
inline constexpr int32_t kMaxPrintSheets = 20000;

struct KVPrintJobOptions {
  int32_t fromSheet = 1;  // 1-based
  int32_t toSheet = 0;  // 0: the last sheet
  int32_t copies = 1;
  // Instead of the range above: the sheets of the layout's single page, or all sheets.
  bool layoutRange = false;
  bool backgroundsSeparately = false;
  // Asked before each sheet; true stops the job.
  std::function<bool()> cancelled;
  // Told each sheet number as it starts.
  std::function<void(int32_t)> sheetStarted;
};

// The sheets that hold the pages of the print page list (`printPages` of them): the layout counts
// every page of the document, so without background pages the last sheets would stay empty.
int32_t PrintableSheetCount(const CKVPrintLayout& layout, int32_t printPages);
// The sheets (from 1) that hold the layout's single page, or all printable sheets; (1, 0) without
// sheets.
std::pair<int32_t, int32_t> PrintableSheetRange(const CKVPrintLayout& layout, int32_t printPages);
// The job options a document's own settings ask for.
KVPrintJobOptions DocumentPrintOptions(const CKalvenDoc& document);

// Prints through a device whose settings the layout already uses. False with the cause when
// nothing or not everything was printed.
bool PrintSheetsToDevice(QPagedPaintDevice& device, CKVDocument& document, CKVPrintLayout& layout,
                         const KVPrintJobOptions& options, std::u16string* cause);

// Gives the writer the resolution, margins and paper a PDF of the document is printed on.
void PreparePdfPaper(QPdfWriter& writer, CKVPagedDevicePrinter& printer, CKVDocument& document);

// Puts a layout on the paper of a PDF file for the object's life (a preview without a printer),
// then back on its own printer. Nothing is written anywhere.
class CKVPdfPaper {
 public:
  CKVPdfPaper(CKVDocument& document, CKVPrintLayout& layout);
  ~CKVPdfPaper();
  CKVPdfPaper(const CKVPdfPaper&) = delete;
  CKVPdfPaper& operator=(const CKVPdfPaper&) = delete;

 private:
  QBuffer m_nowhere;
  std::unique_ptr<QPdfWriter> m_writer;
  std::unique_ptr<CKVPagedDevicePrinter> m_printer;
  CKVPrintLayout& m_layout;
  CKVPrinterSettings* m_previous;  // not owned
};

// Writes every sheet to a PDF file laid out by the document's layout on the paper the document
// asks for. The file appears only once it is complete; an earlier file of the name stays as it
// was when printing fails.
bool PrintDocumentToPdf(CKVDocument& document, CKVPrintLayout& layout,
                        const std::filesystem::path& path, const KVPrintJobOptions& options,
                        std::u16string* cause);
bool PrintDocumentToPdf(CKalvenDoc& document, const std::filesystem::path& path,
                        std::u16string* cause);
