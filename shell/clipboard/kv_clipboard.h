// One use of the system clipboard, from opening to closing: open, test for a format, read data or
// text, empty, put data or text, close. Formats are the registered names of clipboard_formats.h;
// each travels under its MIME type, so other instances of the program and other programs see it.
// What is put between Empty and Close reaches the system clipboard at Close, all formats together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QMimeData>

#include "platform/clipboard.h"

class QWidget;

// Clipboard data larger than this is treated as absent: nothing from outside makes a paste
// allocate without bound.
inline constexpr size_t kMaxClipboardFormatBytes = size_t{256} * 1024 * 1024;

class CKVClipboard final : public kvplatform::Clipboard {
 public:
  CKVClipboard() = default;
  CKVClipboard(const CKVClipboard&) = delete;
  CKVClipboard& operator=(const CKVClipboard&) = delete;
  // Closes a clipboard this object still holds open.
  ~CKVClipboard() override;

  // False when another use in this program holds the clipboard open or there is no application.
  bool Open(QWidget* owner = nullptr);
  // Hands what was put to the system clipboard. The open flag becomes the opposite of the result:
  // closing a clipboard that was not open fails and leaves the flag set.
  bool Close();
  bool IsOpen() const { return m_open; }
  // Starts a new content: the formats put afterwards replace everything on the clipboard.
  bool Empty();

  bool IsFormatAvailable(std::string_view format) const;
  bool SetData(std::string_view format, const void* bytes, size_t size) override;
  size_t GetDataSize(std::string_view format) const override;
  size_t GetData(std::string_view format, void* buffer, size_t size) const override;
  // The whole block of a format; false when absent.
  bool GetBytes(std::string_view format, std::vector<uint8_t>& bytes) const;
  // Puts every format of the data (copy and drag build them together); other formats put in this
  // use stay.
  bool SetMimeData(const QMimeData& data);

  // Reads see this data instead of the system clipboard (a drop reads what was dropped through
  // the same conversions); null goes back to the system clipboard. Not owned.
  void SetReadSource(const QMimeData* data) { m_readSource = data; }

  using kvplatform::Clipboard::GetAnsiText;
  // The text of CF_TEXT in the ANSI code page, with the character set that goes with it.
  bool GetAnsiText(std::u16string& text, int* charset) const;
  // The text of CF_OEMTEXT converted from the OEM code page, carriage returns removed.
  bool GetOemText(std::u16string& text) const;

 private:
  // What reads see: what was put in this use, else the system clipboard's data; null when none.
  const QMimeData* Source() const;
  QMimeData& Pending();

  bool m_open = false;
  bool m_holdsLock = false;
  std::unique_ptr<QMimeData> m_pending;
  const QMimeData* m_readSource = nullptr;
};
