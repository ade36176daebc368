// Pairs every element a writer opens on an archive with its end tag: what is still open when the
// saver goes is ended innermost first, so every return path leaves the file well formed. An
// element opened here always ends with an end tag, never with "/>".
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CNewXmlArch;

class CXMLTagSaver {
 public:
  explicit CXMLTagSaver(CNewXmlArch& archive) : m_archive(archive) {}
  ~CXMLTagSaver();
  CXMLTagSaver(const CXMLTagSaver&) = delete;
  CXMLTagSaver& operator=(const CXMLTagSaver&) = delete;

  // The whole start tag; the content follows on the same line.
  void Open(std::u16string_view name);
  // The whole start tag and a line feed; the children follow one level deeper.
  void OpenLine(std::u16string_view name);
  // "<" and the name only; the caller writes the attributes and closes the start tag.
  void OpenTag(std::u16string_view name);
  // Ends the innermost element opened here; nothing when none is open.
  void Close();
  size_t GetOpenCount() const { return m_open.size(); }

 private:
  CNewXmlArch& m_archive;
  std::vector<std::u16string> m_open;
};
