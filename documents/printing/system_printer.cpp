/*
 * Wraps a QPrinter as a printer the layout can use, and finds installed printers by name.
 * OpenSystemPrinter looks the printer up, checks it and hands it to a CKVSystemPrinter, which owns
 * it from then on.
 */
#include "documents/printing/system_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

// The base is initialised first, so it gets the raw pointer before the move empties `printer`; the
// QPrinter itself stays where it is and the pointer remains good.
CKVSystemPrinter::CKVSystemPrinter(std::unique_ptr<QPrinter> printer)
    : CKVPagedDevicePrinter(printer.get()), m_printer(std::move(printer)) {}

CKVSystemPrinter::~CKVSystemPrinter() = default;

std::u16string CKVSystemPrinter::GetName() const {
  return m_printer->printerName().toStdU16String();
}

std::u16string CKVSystemPrinter::GetPort() const {
  // The print service names no port; the printer's place is what tells two printers apart.
  return QPrinterInfo::printerInfo(m_printer->printerName()).location().toStdU16String();
}

void CKVSystemPrinter::SetJobName(const std::u16string& name) {
  m_printer->setDocName(QString::fromStdU16String(name));
}

QStringList InstalledPrinterNames() {
  QStringList names;
  const QString first = QPrinterInfo::defaultPrinterName();
  if (!first.isEmpty()) names.push_back(first);
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    // The default printer already heads the list and is not repeated.
    if (name != first) names.push_back(name);
  }
  return names;
}

std::unique_ptr<CKVSystemPrinter> OpenSystemPrinter(const std::u16string& name) {
  const QPrinterInfo info = name.empty() ? QPrinterInfo::defaultPrinter()
                                         : QPrinterInfo::printerInfo(QString::fromStdU16String(name));
  if (info.isNull()) return nullptr;
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  // A printer that was found can still turn out unusable; callers get null in both cases.
  if (!printer->isValid()) return nullptr;
  return std::make_unique<CKVSystemPrinter>(std::move(printer));
}
