// A printer of the system (through the desktop's print service) as the print layout's printer:
// a QPrinter in high resolution with the paper and orientation the layout gives it.
#pragma once

#include <QStringList>

#include <memory>
#include <string>

#include "documents/printing/paged_device_printer.h"

class QPrinter;

class CKVSystemPrinter : public CKVPagedDevicePrinter {
 public:
  // Takes the printer (not null).
  explicit CKVSystemPrinter(std::unique_ptr<QPrinter> printer);
  ~CKVSystemPrinter() override;

  QPrinter& GetPrinter() const { return *m_printer; }
  std::u16string GetName() const override;
  std::u16string GetPort() const override;
  void SetJobName(const std::u16string& name) override;

 private:
  std::unique_ptr<QPrinter> m_printer;
};

// The names of the installed printers, the default one first; empty without any.
QStringList InstalledPrinterNames();

// The printer of that name, or the default one for an empty name; null when there is no such
// printer (or none at all).
std::unique_ptr<CKVSystemPrinter> OpenSystemPrinter(const std::u16string& name);
