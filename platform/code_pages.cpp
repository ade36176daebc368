#include "platform/code_pages.h"

#include <iconv.h>

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/text_encoding.h"

namespace kvplatform {
namespace {

constexpr char16_t kUndefinedCharacter = 0xFFFD;
constexpr char kUnmappableByte = '?';
constexpr size_t kIconvFailed = static_cast<size_t>(-1);

std::atomic<int> gAnsiCodePage{1252};

int Resolve(int codePage) {
  switch (codePage) {
    case kCodePageAnsi:
    case kCodePageThreadAnsi:
      return AnsiCodePage();
    case kCodePageOem:
      return 437;
    case kCodePageMac:
      return 10000;
    default:
      return codePage;
  }
}

std::string IconvName(int codePage) {
  if (codePage == 10000) return "MACINTOSH";
  return "CP" + std::to_string(codePage);
}

class Iconv {
 public:
  Iconv(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (ok()) iconv_close(m_cd);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return m_cd; }

 private:
  iconv_t m_cd;
};

// How one byte alone decodes through iconv.
enum class ByteKind { Defined, Undefined, LeadByte };

ByteKind DecodeOneByte(iconv_t cd, uint8_t byte, char16_t* unit) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in = static_cast<char>(byte);
  char* inPtr = &in;
  size_t inLeft = 1;
  char out[16];
  char* outPtr = out;
  size_t outLeft = sizeof out;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == kIconvFailed) {
    return errno == EINVAL ? ByteKind::LeadByte : ByteKind::Undefined;
  }
  // Pages that compose characters (1258) hold the byte back until flushed.
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  if (outPtr - out != 2) return ByteKind::Undefined;  // nothing, or more than one unit
  *unit = static_cast<char16_t>(static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8);
  return ByteKind::Defined;
}

// Converts one code page. Single-byte pages become two tables built once; double-byte pages keep
// their iconv descriptors, used under a lock since a descriptor carries state.
class Converter {
 public:
  virtual ~Converter() = default;
  virtual std::u16string Decode(std::string_view bytes) = 0;
  virtual std::string Encode(std::u16string_view text) = 0;
};

class Utf8Converter final : public Converter {
 public:
  std::u16string Decode(std::string_view bytes) override { return Utf8ToUtf16String(bytes); }
  std::string Encode(std::u16string_view text) override { return Utf16ToUtf8String(text); }
};

class SymbolConverter final : public Converter {
 public:
  std::u16string Decode(std::string_view bytes) override {
    std::u16string text;
    for (char c : bytes) {
      auto byte = static_cast<uint8_t>(c);
      text += static_cast<char16_t>(byte < 0x20 ? byte : 0xF000 + byte);
    }
    return text;
  }
  std::string Encode(std::u16string_view text) override {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t u = text[i];
      if (u < 0x20 || (u >= 0xF020 && u <= 0xF0FF)) {
        bytes += static_cast<char>(u & 0xFF);
      } else {
        bytes += kUnmappableByte;
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
      }
    }
    return bytes;
  }
};

class SingleByteConverter final : public Converter {
 public:
  explicit SingleByteConverter(const char16_t (&table)[256]) {
    for (int byte = 255; byte >= 0; --byte) {
      m_toUnicode[byte] = table[byte];
      if (table[byte] != kUndefinedCharacter) m_fromUnicode[table[byte]] = static_cast<uint8_t>(byte);
    }
  }
  std::u16string Decode(std::string_view bytes) override {
    std::u16string text;
    text.reserve(bytes.size());
    for (char c : bytes) text += m_toUnicode[static_cast<uint8_t>(c)];
    return text;
  }
  std::string Encode(std::u16string_view text) override {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      auto it = m_fromUnicode.find(text[i]);
      if (it != m_fromUnicode.end()) {
        bytes += static_cast<char>(it->second);
        continue;
      }
      bytes += kUnmappableByte;
      if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    }
    return bytes;
  }

 private:
  char16_t m_toUnicode[256];
  std::unordered_map<char16_t, uint8_t> m_fromUnicode;
};

// Runs `cd` over the whole of `input`, appending what it writes to `output`. Where the input holds
// a sequence the target cannot take, `replacement` is written and `skip(offset)` input bytes are
// passed over; a sequence cut off by the end of the input is replaced and ends the run.
void ConvertAll(iconv_t cd, std::string_view input, std::string_view replacement,
                const std::function<size_t(size_t offset)>& skip, std::string& output) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (true) {
    char buffer[4096];
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    size_t result = inLeft > 0 ? iconv(cd, &in, &inLeft, &out, &outLeft)
                                : iconv(cd, nullptr, nullptr, &out, &outLeft);
    int error = errno;
    output.append(buffer, static_cast<size_t>(out - buffer));
    if (result != kIconvFailed) {
      if (inLeft == 0 && out == buffer) break;  // flushed
      continue;
    }
    if (error == E2BIG) continue;
    output += replacement;
    if (error != EILSEQ) break;
    size_t passed = std::min(skip(static_cast<size_t>(in - input.data())), inLeft);
    in += passed;
    inLeft -= passed;
  }
}

class MultiByteConverter final : public Converter {
 public:
  MultiByteConverter(std::unique_ptr<Iconv> decoder, std::unique_ptr<Iconv> encoder)
      : m_decoder(std::move(decoder)), m_encoder(std::move(encoder)) {}

  std::u16string Decode(std::string_view bytes) override {
    static constexpr char kReplacement[] = {static_cast<char>(kUndefinedCharacter & 0xFF),
                                            static_cast<char>(kUndefinedCharacter >> 8)};
    std::string utf16;
    {
      std::lock_guard lock(m_mutex);
      // Skip the first byte only, so a following ASCII byte still decodes.
      ConvertAll(m_decoder->get(), bytes, std::string_view(kReplacement, 2),
                 [](size_t) { return size_t{1}; }, utf16);
    }
    std::u16string text;
    text.reserve(utf16.size() / 2);
    for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
      text += static_cast<char16_t>(static_cast<uint8_t>(utf16[i]) | static_cast<uint8_t>(utf16[i + 1]) << 8);
    }
    return text;
  }

  std::string Encode(std::u16string_view text) override {
    std::string input;
    input.reserve(text.size() * 2);
    for (char16_t u : text) {
      input += static_cast<char>(u & 0xFF);
      input += static_cast<char>(u >> 8);
    }
    // Skip the character: two units for a surrogate pair, else one.
    auto characterSize = [text](size_t offset) -> size_t {
      size_t unit = offset / 2;
      return IsHighSurrogate(text[unit]) && unit + 1 < text.size() && IsLowSurrogate(text[unit + 1]) ? 4 : 2;
    };
    std::string bytes;
    std::lock_guard lock(m_mutex);
    ConvertAll(m_encoder->get(), input, std::string_view(&kUnmappableByte, 1), characterSize, bytes);
    return bytes;
  }

 private:
  std::mutex m_mutex;
  std::unique_ptr<Iconv> m_decoder;
  std::unique_ptr<Iconv> m_encoder;
};

std::unique_ptr<Converter> MakeConverter(int codePage) {
  if (codePage == kCodePageUtf8) return std::make_unique<Utf8Converter>();
  if (codePage == kCodePageSymbol) return std::make_unique<SymbolConverter>();
  if (codePage <= kCodePageThreadAnsi) return nullptr;
  const std::string name = IconvName(codePage);
  auto decoder = std::make_unique<Iconv>("UTF-16LE", name);
  auto encoder = std::make_unique<Iconv>(name, "UTF-16LE");
  if (!decoder->ok() || !encoder->ok()) return nullptr;

  char16_t table[256];
  for (int byte = 0; byte < 256; ++byte) {
    switch (DecodeOneByte(decoder->get(), static_cast<uint8_t>(byte), &table[byte])) {
      case ByteKind::Defined:
        break;
      case ByteKind::Undefined:
        table[byte] = byte >= 0x80 && byte <= 0x9F ? static_cast<char16_t>(byte) : kUndefinedCharacter;
        break;
      case ByteKind::LeadByte:
        return std::make_unique<MultiByteConverter>(std::move(decoder), std::move(encoder));
    }
  }
  return std::make_unique<SingleByteConverter>(table);
}

// Converters live as long as the process; a code page that cannot convert is remembered as null.
Converter* FindConverter(int codePage) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<Converter>> converters;
  codePage = Resolve(codePage);
  std::lock_guard lock(mutex);
  auto it = converters.find(codePage);
  if (it == converters.end()) it = converters.emplace(codePage, MakeConverter(codePage)).first;
  return it->second.get();
}

}  // namespace

int AnsiCodePage() { return gAnsiCodePage.load(); }

bool SetAnsiCodePage(int codePage) {
  if (codePage <= kCodePageThreadAnsi || !FindConverter(codePage)) return false;
  gAnsiCodePage.store(codePage);
  return true;
}

bool IsCodePageSupported(int codePage) { return FindConverter(codePage) != nullptr; }

std::optional<std::u16string> CodePageToUtf16(std::string_view bytes, int codePage) {
  Converter* converter = FindConverter(codePage);
  if (!converter) return std::nullopt;
  return converter->Decode(bytes);
}

std::optional<std::string> Utf16ToCodePage(std::u16string_view text, int codePage) {
  Converter* converter = FindConverter(codePage);
  if (!converter) return std::nullopt;
  return converter->Encode(text);
}

int WideCharToCodePage(char16_t character, char* out, int outSize, int codePage) {
  if (!out || outSize < 2) return 0;
  std::optional<std::string> bytes = Utf16ToCodePage(std::u16string_view(&character, 1), codePage);
  if (!bytes || bytes->size() > static_cast<size_t>(outSize)) return 0;
  bytes->copy(out, bytes->size());
  return static_cast<int>(bytes->size());
}

int ByteToWideChar(uint8_t byte, char16_t* out, int codePage) {
  if (!out) return 0;
  char c = static_cast<char>(byte);
  std::optional<std::u16string> text = CodePageToUtf16(std::string_view(&c, 1), codePage);
  if (!text || text->empty() || text->size() > 2) return 0;
  text->copy(out, text->size());
  return static_cast<int>(text->size());
}

}  // namespace kvplatform
