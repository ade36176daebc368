/*
 * Answers program and folder paths as UTF-16, converting from and to the platform layer's UTF-8.
 * The iterator opens its search lazily: SetFolder only records the folder, the first Next opens
 * it, and GetName then gives the name that Next stored.
 */
#include "model/base/shared_paths.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/text_encoding.h"

void GetProgramPath(std::u16string& out) {
  out = kvplatform::Utf8ToUtf16String(kvplatform::RunningProgramPath());
}

void GetProgramFolder(std::u16string& out) {
  std::string path = kvplatform::RunningProgramPath();
  size_t slash = path.rfind('/');
  // The separator stays, so "/opt/app/run" gives "/opt/app/"; a path without one becomes empty.
  path.resize(slash == std::string::npos ? 0 : slash + 1);
  out = kvplatform::Utf8ToUtf16String(path);
}

void GetProgramFilesFolder(std::u16string& out) {
  const char* value = std::getenv("ProgramFiles");
  if (value == nullptr) return;
  out = kvplatform::Utf8ToUtf16String(value);
  out += u'/';
}

std::u16string GetFileNameFromPath(std::u16string_view path) {
  size_t separator = path.find_last_of(u"\\/");
  return std::u16string(separator == std::u16string_view::npos ? path : path.substr(separator + 1));
}

KVSubfolderIterator::KVSubfolderIterator() = default;

// Defined here because the header only forward-declares the reader, and unique_ptr needs its
// complete type to delete it.
KVSubfolderIterator::~KVSubfolderIterator() { CloseSearch(); }

void KVSubfolderIterator::CloseSearch() { m_search.reset(); }

bool KVSubfolderIterator::SetFolder(std::u16string_view path) {
  CloseSearch();
  m_folder = path;
  m_hasFolder = true;
  return true;
}

bool KVSubfolderIterator::Next() {
  if (!m_hasFolder) return false;
  if (m_search == nullptr) {
    auto reader = std::make_unique<kvplatform::SubfolderReader>();
    if (!reader->Open(kvplatform::Utf16ToUtf8String(m_folder))) return false;
    // Kept only after a successful open, so a failed one is tried again at the next call.
    m_search = std::move(reader);
  }
  std::string name;
  // At the end the reader stays and the last name remains; SetFolder is what starts over.
  if (!m_search->Next(name)) return false;
  m_name = kvplatform::Utf8ToUtf16String(name);
  return true;
}

void KVSubfolderIterator::GetName(std::u16string& out) const { out = m_name; }
