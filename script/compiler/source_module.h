// A source module of a program: its text (UTF-8) or the file it is read from, and the links that
// chain #INCLUDE modules behind the program's main module.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CBProgram;

// The longest source file read, for a program and for every file it includes alike: far beyond
// anything written by hand, and small enough that compiling it stays within memory.
inline constexpr uintmax_t kMaxScriptSourceBytes = uintmax_t{128} << 20;

// Reads a whole regular source file of at most kMaxScriptSourceBytes into out. False when the
// file cannot be read or is no regular file, or is longer (tooLong is then set).
bool ReadScriptSourceFile(const std::u16string& path, std::string& out, bool* tooLong = nullptr);

// The bytes the scanner reads and its position in them.
struct ScriptSourceStream {
  std::string storage;    // a file's contents
  std::string_view data;  // the module text, or `storage`
  size_t position = 0;
};

class CBSrcModule {
 public:
  explicit CBSrcModule(CBProgram* program);
  CBSrcModule(const CBSrcModule&) = delete;
  CBSrcModule& operator=(const CBSrcModule&) = delete;
  virtual ~CBSrcModule();

  // Copies the text without its trailing NUL bytes; length 0 means up to the terminator. A null or
  // empty text leaves the module without text.
  void SetText(const char* text, int32_t length);
  // Length 0 or less means up to the terminator; a null or empty name clears it.
  void SetFileName(const char16_t* name, int32_t length);
  // The stream of the module (a text module is rewound), or null; a file longer than
  // kMaxScriptSourceBytes is not read and sets tooLong.
  ScriptSourceStream* Open(bool* tooLong = nullptr);
  void Close();
  // Reads past `savedLine` line ends (CR LF and LF CR count once, CR CR twice); the position.
  size_t SkipToSavedLine();
  bool LoadFile(const std::u16string& path);
  bool SaveFile(const std::u16string& path) const;

  const std::optional<std::string>& Text() const { return m_text; }
  int32_t TextLength() const { return m_text ? static_cast<int32_t>(m_text->size()) : 0; }
  const std::optional<std::u16string>& FileName() const { return m_fileName; }
  CBProgram* Program() const { return m_program; }
  ScriptSourceStream* Stream() const { return m_stream.get(); }

  int32_t savedLine = 0;
  CBSrcModule* nextModule = nullptr;       // chain of the program's modules (not owned)
  CBSrcModule* includingModule = nullptr;  // where to return when this one ends

 private:
  std::optional<std::string> m_text;
  std::optional<std::u16string> m_fileName;
  std::unique_ptr<ScriptSourceStream> m_stream;
  CBProgram* m_program;
};
