/*
 * Connects the program's named clipboard formats to Qt's MIME data. Open takes a program-wide
 * flag, puts collect in a pending QMimeData owned by the object, and Close hands that over and
 * releases the flag. Reads go through Source, which picks where the data comes from, and then
 * through ReadFormat, which finds the bytes under the format's MIME type or an alias and converts
 * Unicode text. Putting requires a successful Open; reading does not.
 */
#include "shell/clipboard/kv_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <algorithm>
#include <cstring>

#include "platform/code_pages.h"
#include "shell/app_context.h"
#include "shell/clipboard/clipboard_formats.h"

namespace {

QString MimeName(std::string_view mime) {
  return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size()));
}

// The bytes of the format's MIME type or of one of its aliases; empty and false when absent.
bool FindFormatBytes(const QMimeData& data, std::string_view format, QByteArray& bytes) {
  const std::string_view mime = ClipboardMimeType(format);
  if (mime.empty()) return false;
  // The main type wins over the aliases. If its data is over the size limit, the search ends there
  // with false and no alias is tried.
  if (data.hasFormat(MimeName(mime))) {
    bytes = data.data(MimeName(mime));
    return static_cast<size_t>(bytes.size()) <= kMaxClipboardFormatBytes;
  }
  size_t aliasCount = 0;
  const std::string_view* aliases = ClipboardMimeAliases(format, aliasCount);
  for (size_t i = 0; i < aliasCount; ++i) {
    if (!data.hasFormat(MimeName(aliases[i]))) continue;
    bytes = data.data(MimeName(aliases[i]));
    return static_cast<size_t>(bytes.size()) <= kMaxClipboardFormatBytes;
  }
  return false;
}

// UTF-16 text travels as UTF-8 on the system clipboard; the model's exchange sees UTF-16 bytes
// with their terminating zero.
QByteArray Utf16BytesFromUtf8(const QByteArray& utf8) {
  QString text = QString::fromUtf8(utf8);
  // Text ends at its first zero, so the only zero unit in the result is the terminator added
  // below: "A" becomes 41 00 00 00.
  const qsizetype zero = text.indexOf(QChar(0));
  if (zero >= 0) text.truncate(zero);
  QByteArray bytes;
  bytes.reserve((text.size() + 1) * 2);
  for (QChar unit : text) {
    bytes.append(static_cast<char>(unit.unicode() & 0xFF));
    bytes.append(static_cast<char>(unit.unicode() >> 8));
  }
  bytes.append('\0');
  bytes.append('\0');
  return bytes;
}

QByteArray Utf8FromUtf16Bytes(const void* bytes, size_t size) {
  const auto* data = static_cast<const uint8_t*>(bytes);
  std::u16string text;
  // Stops at the first zero unit or at the end of the bytes, so a missing terminator does no harm;
  // an odd last byte is ignored.
  for (size_t i = 0; i + 1 < size; i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
}

bool ReadFormat(const QMimeData* data, std::string_view format, QByteArray& bytes) {
  if (data == nullptr) return false;
  if (!FindFormatBytes(*data, format, bytes)) return false;
  if (format == kClipFormatUnicodeText) bytes = Utf16BytesFromUtf8(bytes);
  return true;
}

}  // namespace

CKVClipboard::~CKVClipboard() {
  // Closing also publishes: a caller that returns early after Empty or a put still replaces the
  // system clipboard's content.
  if (m_holdsLock) Close();
}

bool CKVClipboard::Open(QWidget*) {
  // The flag in the application context is shared by every CKVClipboard, so a nested use fails
  // even through another object, and so does a second Open on this one.
  if (m_holdsLock || AppContext().clipboardHeld || QGuiApplication::instance() == nullptr) {
    m_open = false;
    return false;
  }
  AppContext().clipboardHeld = true;
  m_holdsLock = true;
  m_open = true;
  return true;
}

bool CKVClipboard::Close() {
  if (!m_holdsLock) {
    m_open = true;
    return false;
  }
  // QClipboard takes ownership of the data, hence the release. When nothing was put and Empty was
  // not called, the system clipboard keeps its content.
  if (m_pending != nullptr) QGuiApplication::clipboard()->setMimeData(m_pending.release());
  AppContext().clipboardHeld = false;
  m_holdsLock = false;
  m_open = false;
  return true;
}

bool CKVClipboard::Empty() {
  if (!m_holdsLock) return false;
  // The new object counts as pending even while it has no formats, so Empty followed directly by
  // Close clears the system clipboard.
  m_pending = std::make_unique<QMimeData>();
  return true;
}

QMimeData& CKVClipboard::Pending() {
  // A put without Empty starts from a blank set too: the formats already on the system clipboard
  // are not merged in, and Close replaces them.
  if (m_pending == nullptr) m_pending = std::make_unique<QMimeData>();
  return *m_pending;
}

const QMimeData* CKVClipboard::Source() const {
  // The order matters: a read source set for a drop hides even what was put in this use, and
  // pending data hides the system clipboard.
  if (m_readSource != nullptr) return m_readSource;
  if (m_pending != nullptr) return m_pending.get();
  if (QGuiApplication::instance() == nullptr) return nullptr;
  return QGuiApplication::clipboard()->mimeData();
}

// Asks for the format's names only: the update rules run this on every idle pass, and fetching a
// large block there would copy it each time.
bool CKVClipboard::IsFormatAvailable(std::string_view format) const {
  const QMimeData* data = Source();
  if (data == nullptr) return false;
  const std::string_view mime = ClipboardMimeType(format);
  if (mime.empty()) return false;
  if (data->hasFormat(MimeName(mime))) return true;
  size_t aliasCount = 0;
  const std::string_view* aliases = ClipboardMimeAliases(format, aliasCount);
  for (size_t i = 0; i < aliasCount; ++i) {
    if (data->hasFormat(MimeName(aliases[i]))) return true;
  }
  return false;
}

bool CKVClipboard::SetData(std::string_view format, const void* bytes, size_t size) {
  // A null pointer is accepted only with size 0, which puts the format with no content.
  if (!m_holdsLock || (bytes == nullptr && size > 0)) return false;
  const std::string_view mime = ClipboardMimeType(format);
  if (mime.empty() || size > kMaxClipboardFormatBytes) return false;
  if (format == kClipFormatUnicodeText) {
    const QByteArray utf8 = Utf8FromUtf16Bytes(bytes, size);
    Pending().setData(MimeName(mime), utf8);
    // Other programs read plain text under the bare type.
    Pending().setData(QStringLiteral("text/plain"), utf8);
    return true;
  }
  // Text on the system clipboard carries no terminating zero; the reader stops at the end.
  if (format == kClipFormatText && size > 0 && static_cast<const char*>(bytes)[size - 1] == '\0') --size;
  Pending().setData(MimeName(mime),
                    QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(size)));
  return true;
}

size_t CKVClipboard::GetDataSize(std::string_view format) const {
  QByteArray bytes;
  // This fetches and converts the whole block just to measure it. For Unicode text the size is
  // that of the converted form, terminator included, so "A" gives 4.
  if (!ReadFormat(Source(), format, bytes)) return 0;
  return static_cast<size_t>(bytes.size());
}

size_t CKVClipboard::GetData(std::string_view format, void* buffer, size_t size) const {
  QByteArray bytes;
  if (buffer == nullptr || !ReadFormat(Source(), format, bytes)) return 0;
  // A buffer that is too small gets the leading part without an error; the caller compares the
  // returned count with GetDataSize to notice the cut.
  const size_t n = std::min(size, static_cast<size_t>(bytes.size()));
  std::memcpy(buffer, bytes.constData(), n);
  return n;
}

bool CKVClipboard::GetBytes(std::string_view format, std::vector<uint8_t>& bytes) const {
  QByteArray block;
  if (!ReadFormat(Source(), format, block)) return false;
  bytes.assign(block.begin(), block.end());
  return true;
}

bool CKVClipboard::SetMimeData(const QMimeData& data) {
  if (!m_holdsLock) return false;
  // The formats here are already MIME names, so they are copied as they are, without the name
  // lookup, text conversion or size limit of SetData.
  for (const QString& format : data.formats()) Pending().setData(format, data.data(format));
  return true;
}

bool CKVClipboard::GetAnsiText(std::u16string& text, int* charset) const {
  int codePage = 0;
  if (!kvplatform::Clipboard::GetAnsiText(text, &codePage)) return false;
  // The caller's charset is written only after the text was read, so it keeps its old value on
  // failure.
  if (charset != nullptr) *charset = kvplatform::CodePageToCharset(codePage);
  return true;
}

bool CKVClipboard::GetOemText(std::u16string& text) const {
  QByteArray bytes;
  if (!ReadFormat(Source(), kClipFormatOemText, bytes)) return false;
  std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
  // When there is no zero, find returns npos, the largest size_t, and min falls back to the whole
  // length.
  view = view.substr(0, std::min(view.size(), view.find('\0')));
  std::optional<std::u16string> converted =
      kvplatform::CodePageToUtf16(view, kvplatform::kCodePageOem);
  if (!converted) return false;
  // Only the returns go, so "a\r\nb" becomes "a\nb". The caller's text is assigned after the
  // conversion succeeded and is otherwise unchanged.
  converted->erase(std::remove(converted->begin(), converted->end(), u'\r'), converted->end());
  text = std::move(*converted);
  return true;
}
