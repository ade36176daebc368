/*
 * Turns the web wizards' settings into a little-endian byte value for the settings store and back
 * again, and keeps a numbered history of start entries beside that value. Save and Load carry no
 * field names or version, so both must walk the fields in the same order and widths and have to
 * change together. The scanner's password goes through the keyring instead, under an entry that
 * includes the login, so the settings must be loaded before the password can be recalled.
 */
#include "wizards/dialogs/web_wizard_settings.h"

#include <cstring>

#include "formats/ftp/ftp_keyring.h"
#include "platform/text_encoding.h"

namespace kvwiz {
namespace {

// The keyring entry of the web wizards' login; the FTP entries name "host:port", so the two never
// meet.
constexpr const char* kWebKeyringServer = "Kalvenstrom V Wizards Web Scanner";

// Shifting, rather than copying memory, puts the lowest byte first on any machine: 250 becomes FA
// 00 00 00.
void WebPutInt32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The length in front counts UTF-16 units, not bytes, and no terminator follows: a two-letter text
// takes 4 + 4 bytes.
void WebPutText(std::vector<uint8_t>& out, std::u16string_view text) {
  WebPutInt32(out, static_cast<uint32_t>(text.size()));
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
}

void WebPutDouble(std::vector<uint8_t>& out, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// Reads little-endian fields; once a field runs past the end every later read fails too.
class WebValueReader {
 public:
  // Holds a reference to the bytes, so the vector must outlive the reader.
  explicit WebValueReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
  bool Ok() const { return m_ok; }
  uint64_t Unsigned(size_t size) {
    // m_at never passes the end, so the subtraction cannot wrap. A failed read answers 0 and
    // leaves m_at where it was.
    if (!m_ok || m_bytes.size() - m_at < size) {
      m_ok = false;
      return 0;
    }
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint64_t{m_bytes[m_at + i]} << (8 * i);
    m_at += size;
    return value;
  }
  std::u16string Text() {
    const auto length = static_cast<int32_t>(Unsigned(4));
    // The length is checked against the bytes left before anything is reserved, so a damaged
    // length cannot ask for a huge string. With 10 bytes left, a length of 5 passes and 6 fails.
    if (!m_ok || length < 0 || (m_bytes.size() - m_at) / 2 < static_cast<size_t>(length)) {
      m_ok = false;
      return {};
    }
    std::u16string text;
    text.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) text += static_cast<char16_t>(Unsigned(2));
    return text;
  }
  double Double() {
    const uint64_t bits = Unsigned(8);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  const std::vector<uint8_t>& m_bytes;
  size_t m_at = 0;
  bool m_ok = true;
};

}  // namespace

void CWebScannerSettings::ResetDefaults() { *this = CWebScannerSettings(); }

// Takes 64 bits so that a large number is compared before it is narrowed: 5000000000 gives 1000,
// and 0 gives 1.
int32_t CWebScannerSettings::ClampDepth(int64_t depth) {
  if (depth < 1) return 1;
  if (depth > 1000) return 1000;
  return static_cast<int32_t>(depth);
}

// With an empty login the value is 52 bytes long; each UTF-16 unit of a remembered login adds two.
std::vector<uint8_t> CWebScannerSettings::Save() const {
  std::vector<uint8_t> out;
  WebPutInt32(out, static_cast<uint32_t>(depth));
  WebPutText(out, rememberPassword ? std::u16string_view(login) : std::u16string_view());
  // An empty text holds the place where Load expects the password; without it every later field
  // would be read from the wrong offset.
  WebPutText(out, {});
  out.push_back(openResult ? 1 : 0);
  out.push_back(static_cast<uint8_t>(shapeText));
  out.push_back(sizeVaries ? 1 : 0);
  for (double scale : levelScales) WebPutDouble(out, scale);
  out.push_back(static_cast<uint8_t>(layout));
  WebPutInt32(out, filterFlags);
  return out;
}

bool CWebScannerSettings::Load(const std::vector<uint8_t>& bytes) {
  WebValueReader in(bytes);
  // Everything is read into a fresh object and assigned at the end, so a value that is cut short
  // leaves the current settings untouched.
  CWebScannerSettings read;
  read.depth = static_cast<int32_t>(in.Unsigned(4));
  read.login = in.Text();
  // A password stored in the clear by an older version is still taken.
  read.password = in.Text();
  // The flag has no field of its own: Save writes a login only when it is set, so a login that is
  // present means remembered.
  read.rememberPassword = !read.login.empty();
  read.openResult = in.Unsigned(1) != 0;
  read.shapeText = static_cast<int8_t>(in.Unsigned(1));
  read.sizeVaries = in.Unsigned(1) != 0;
  for (double& scale : read.levelScales) scale = in.Double();
  read.layout = static_cast<int8_t>(in.Unsigned(1));
  read.filterFlags = static_cast<uint32_t>(in.Unsigned(4));
  // One check after the last field is enough, because a failed read makes all later ones fail.
  // Bytes beyond the last field are ignored.
  if (!in.Ok()) return false;
  // The stored byte is signed, so 200 arrives as -56 and falls back to 1. Both fallbacks equal the
  // defaults of a new object.
  if (read.shapeText < 0 || read.shapeText > 4) read.shapeText = 1;
  if (read.layout < 0 || read.layout > 2) read.layout = 0;
  if (!read.rememberPassword) read.password.clear();
  *this = read;
  return true;
}

std::u16string CWebScannerSettings::Describe() const {
  static constexpr const char16_t* kLayouts[] = {u"Flowchart", u"Tree", u"Circular"};
  std::u16string text = u"Settings:\n\tDepth level: ";
  text += kvplatform::Utf8ToUtf16String(std::to_string(depth));
  text += u"\n\t";
  if (login.empty()) text += u"Anonymous logon\n\t";
  // Only the complete set of flags counts as the default; clearing a single one makes the filter
  // custom.
  text += filterFlags == kWebAllFilterFlags ? u"Default" : u"Custom";
  text += u" filter\n\tLayout: ";
  // The fields are public and can hold anything, so the index is checked again before it reaches
  // the table.
  text += kLayouts[layout >= 0 && layout <= 2 ? layout : 0];
  return text;
}

std::vector<uint8_t> CWebBuilderSettings::Save() const {
  std::vector<uint8_t> out;
  WebPutInt32(out, templateFlags);
  // Load ignores this second number but refuses fewer than 8 bytes, so it has to be written.
  WebPutInt32(out, 0);
  return out;
}

bool CWebBuilderSettings::Load(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8) return false;
  WebValueReader in(bytes);
  templateFlags = static_cast<uint32_t>(in.Unsigned(4));
  return true;
}

std::u16string CWebBuilderSettings::Describe() const {
  return std::u16string(u"Settings:\n\t") + (templateFlags == kWebAllTemplateFlags ? u"Default" : u"Custom") +
         u" template settings";
}

// Finds the nearest entry of kWebLevelScaleChoices, using bounds that lie roughly halfway between
// neighbours. 1.6 misses 1.75 but reaches 1.25, so it gives index 3, the 1.5 choice. Anything
// below 0.35 gives 7.
int32_t WebLevelScaleIndex(double scale) {
  static constexpr double kLowerBounds[] = {3.5, 2.5, 1.75, 1.25, 0.9, 0.65, 0.35};
  for (int32_t i = 0; i < 7; ++i)
    if (scale >= kLowerBounds[i]) return i;
  return 7;
}

std::u16string_view WebWizardKey(WebWizardMode mode) {
  return mode == WebWizardMode::SiteBuilder ? kWebBuilderKey : kWebScannerKey;
}

std::u16string WebWizardHistoryName(WebWizardMode mode, int32_t number) {
  return (mode == WebWizardMode::SiteBuilder ? u"PATH " : u"URL ") +
         kvplatform::Utf8ToUtf16String(std::to_string(number));
}

std::vector<std::u16string> LoadWebWizardHistory(const kvplatform::SettingsStore& store, WebWizardMode mode) {
  std::vector<std::u16string> history;
  const std::u16string_view key = WebWizardKey(mode);
  // The store holds finitely many values; the bound only keeps a huge history out of the list.
  for (int32_t n = 1; n <= 1000; ++n) {
    const std::optional<kvplatform::SettingValue> value = store.GetValue(key, WebWizardHistoryName(mode, n));
    // The first missing number ends the history: with 1, 2 and 4 stored, 4 is not read. A value of
    // another type is skipped without ending it.
    if (!value) break;
    if (value->type == kvplatform::SettingType::String) history.push_back(value->text);
  }
  return history;
}

void LoadWebWizardSettings(const kvplatform::SettingsStore& store, WebWizardMode mode, CWebSettings& settings) {
  const std::optional<kvplatform::SettingValue> value = store.GetValue(WebWizardKey(mode), kWebSettingsValue);
  if (value && value->type == kvplatform::SettingType::Binary) settings.Load(value->bytes);
}

void SaveWebWizardEntries(kvplatform::SettingsStore& store, WebWizardMode mode, std::u16string_view entered,
                          const std::vector<std::u16string>& list, const CWebSettings& settings) {
  const std::u16string_view key = WebWizardKey(mode);
  if (!store.CreateKey(key)) return;
  int32_t number = 1;
  store.SetValue(key, WebWizardHistoryName(mode, number++), kvplatform::SettingValue::String(std::u16string(entered)));
  for (size_t i = 0; i < list.size() && i < 20; ++i) {
    // The number advances only on a write, so skipping the duplicate leaves no gap for
    // LoadWebWizardHistory to stop at. Entering b with the list a, b, c stores b, a, c as 1, 2, 3.
    if (list[i] == entered) continue;
    store.SetValue(key, WebWizardHistoryName(mode, number++), kvplatform::SettingValue::String(list[i]));
  }
  store.SetValue(key, kWebSettingsValue, kvplatform::SettingValue::Binary(settings.Save()));
}

void KeepWebScannerPassword(FtpPasswordKeeper& keeper, const CWebScannerSettings& settings) {
  if (!settings.rememberPassword || settings.login.empty() || settings.password.empty()) return;
  keeper.Store(FtpKeyringEntry{kWebKeyringServer, kvplatform::Utf16ToUtf8String(settings.login)},
               kvplatform::Utf16ToUtf8String(settings.password));
}

void RecallWebScannerPassword(FtpPasswordKeeper& keeper, CWebScannerSettings& settings) {
  // A password that is already set wins over the keyring's. When the keyring has none, the field
  // stays empty.
  if (!settings.rememberPassword || settings.login.empty() || !settings.password.empty()) return;
  const std::optional<std::string> password =
      keeper.Lookup(FtpKeyringEntry{kWebKeyringServer, kvplatform::Utf16ToUtf8String(settings.login)});
  if (password) settings.password = kvplatform::Utf8ToUtf16String(*password);
}

}  // namespace kvwiz
