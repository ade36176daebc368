#include "platform/regedit4.h"

#include <gtest/gtest.h>

#include "platform/memory_settings_store.h"
#include "platform/text_encoding.h"

namespace kvplatform {
namespace {

using namespace std::string_literals;

// Lists a store through its interface alone, so comparing two stores does not lean on the writer
// under test.
std::string Dump(const SettingsStore& store, const std::u16string& key = u"") {
  std::string out = "[";
  out += Utf16ToUtf8String(key);
  out += "]\n";
  for (const std::u16string& name : store.ValueNames(key)) {
    SettingValue v = *store.GetValue(key, name);
    for (const std::string& field :
         {Utf16ToUtf8String(name), std::to_string(static_cast<int>(v.type)), std::to_string(v.dword),
          Utf16ToUtf8String(v.text), std::string(v.bytes.begin(), v.bytes.end())}) {
      out += field;
      out += '|';
    }
    out += '\n';
  }
  for (const std::u16string& child : store.SubKeyNames(key)) {
    out += Dump(store, key.empty() ? child : key + u"\\" + child);
  }
  return out;
}

// Written exactly as the writer writes, so that the text itself survives the round trip.
constexpr std::string_view kCanonical =
    "REGEDIT4\n"
    "\n"
    "[HKEY_CURRENT_USER]\n"
    "\"AtRoot\"=dword:00000001\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice]\n"
    "@=\"Kalvenstrom\"\n"
    "\"ToolBars Settings Version\"=dword:00040001\n"
    "\"Max\"=dword:ffffffff\n"
    "\"Escapes\"=\"C:\\\\Program Files\\\\ \\\"quoted\\\" line\\nnext\\rNUL\\0end\"\n"
    "\"Empty\"=\"\"\n"
    "\"Unicode \xC3\xA9\"=\"\xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC \xF0\x9F\x98\x80\"\n"
    "\"NoBytes\"=hex:\n"
    "\"Bar Layout\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\\\n"
    "  14,15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,\\\n"
    "  2d,2e,2f,30,31,ff\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsSave]\n"
    "\"UseAutoBackup\"=dword:00000000\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Recent File List]\n"
    "\"File1\"=\"/home/u/net.kvd\"\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\Empty Leaf]\n"
    "\n";

constexpr std::u16string_view kApp = u"Software\\Brennoch\\Kalvenstrom Wirelattice";

TEST(Regedit4, ReadWriteReadIsExact) {
  MemorySettingsStore first;
  Regedit4Error error;
  ASSERT_TRUE(ImportRegedit4(first, kCanonical, &error)) << error.line;
  EXPECT_EQ(first.GetValue(kApp, u"Escapes"),
            SettingValue::String(u"C:\\Program Files\\ \"quoted\" line\nnext\rNUL\0end"s));
  EXPECT_EQ(first.GetValue(kApp, u""), SettingValue::String(u"Kalvenstrom"));
  EXPECT_EQ(first.GetValue(kApp, u"max"), SettingValue::Dword(0xFFFFFFFF));
  EXPECT_EQ(first.GetValue(kApp, u"Unicode \u00e9"), SettingValue::String(u"\u65e5\u672c \u20ac \U0001F600"));
  EXPECT_EQ(first.GetValue(kApp, u"Bar Layout")->bytes.size(), 51u);
  EXPECT_TRUE(first.KeyExists(u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\Empty Leaf"));

  const std::string written = ExportRegedit4(first);
  EXPECT_EQ(written, kCanonical);
  MemorySettingsStore second;
  ASSERT_TRUE(ImportRegedit4(second, written, &error)) << error.line;
  EXPECT_EQ(Dump(second), Dump(first));
}

TEST(Regedit4, AcceptsTheLooserFormsOthersWrite) {
  MemorySettingsStore store;
  store.SetValue(u"Software\\Old", u"x", SettingValue::Dword(1));
  store.SetValue(u"Software\\Keep", u"Gone", SettingValue::Dword(1));
  const std::string text =
      "\xEF\xBB\xBFREGEDIT4\r\n"
      "; shipped defaults\r\n"
      "\r\n"
      "  [hkey_current_user\\Software\\Keep]  \r\n"
      "\"\"=\"default\"\r\n"
      "\"A\" = DWORD:A\r\n"
      "\"B\"=HEX:1, 2 ,ff,\\\r\n"
      "    3\r\n"
      "\"gone\"=-\r\n"
      "\"NeverThere\"=-\r\n"
      "[-HKEY_CURRENT_USER\\Software\\Old]\r\n"
      "[-HKEY_CURRENT_USER\\Software\\NeverThere]";  // no final line end
  Regedit4Error error;
  ASSERT_TRUE(ImportRegedit4(store, text, &error)) << error.line;
  EXPECT_EQ(store.GetValue(u"Software\\Keep", u""), SettingValue::String(u"default"));
  EXPECT_EQ(store.GetValue(u"Software\\Keep", u"a"), SettingValue::Dword(10));
  EXPECT_EQ(store.GetValue(u"Software\\Keep", u"b"), SettingValue::Binary({1, 2, 0xFF, 3}));
  EXPECT_FALSE(store.GetValue(u"Software\\Keep", u"Gone"));
  EXPECT_FALSE(store.KeyExists(u"Software\\Old"));
}

TEST(Regedit4, DamagedTextChangesNothingAndNamesTheLine) {
  struct Case {
    const char* what;
    std::string text;
    int line;
  } cases[] = {
      {"no header", "[HKEY_CURRENT_USER\\A]\n", 1},
      {"version 5 header", "Windows Registry Editor Version 5.00\n", 1},
      {"empty text", "", 0},
      {"value before key", "REGEDIT4\n\"a\"=dword:1\n", 2},
      {"stray text", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\nhello\n", 3},
      {"unclosed bracket", "REGEDIT4\n[HKEY_CURRENT_USER\\A\n", 2},
      {"other root", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n", 2},
      {"root prefix only", "REGEDIT4\n[HKEY_CURRENT_USERS\\A]\n", 2},
      {"delete root", "REGEDIT4\n[-HKEY_CURRENT_USER]\n", 2},
      {"empty key name", "REGEDIT4\n[HKEY_CURRENT_USER\\A\\\\B]\n", 2},
      {"trailing backslash", "REGEDIT4\n[HKEY_CURRENT_USER\\]\n", 2},
      {"key name too long", "REGEDIT4\n[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n", 2},
      {"value in deleted key", "REGEDIT4\n[-HKEY_CURRENT_USER\\A]\n\"a\"=dword:1\n", 3},
      {"no equals", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\" dword:1\n", 3},
      {"unclosed name", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a=dword:1\n", 3},
      {"unclosed text", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"abc\n", 3},
      {"text then junk", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"abc\" x\n", 3},
      {"unknown escape", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"C:\\temp\"\n", 3},
      {"dword too long", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:123456789\n", 3},
      {"dword not hex", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:12g4\n", 3},
      {"dword empty", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:\n", 3},
      {"bad hex byte", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,zz\n", 3},
      {"three digit byte", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:100\n", 3},
      {"doubled comma", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,,02\n", 3},
      {"bad continuation", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,\\\n  0x\n", 4},
      {"hex past end", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,\\\n", 3},
      {"other value type", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex(2):41,00\n", 3},
      {"unknown data", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=42\n", 3},
      {"name too long",
       "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"" + std::string(16384, 'n') + "\"=dword:1\n", 3},
      {"text too long",
       "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"" + std::string(kMaxValueDataBytes / 2 + 1, 't') + "\"\n", 3},
  };
  for (const Case& c : cases) {
    MemorySettingsStore store;
    store.SetValue(u"A", u"a", SettingValue::Dword(5));
    const std::string before = Dump(store);
    Regedit4Error error;
    EXPECT_FALSE(ImportRegedit4(store, c.text, &error)) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what;
    EXPECT_FALSE(error.message.empty()) << c.what;
    EXPECT_EQ(Dump(store), before) << c.what;
  }
}

TEST(Regedit4, GoodLinesBeforeAFaultDoNotLand) {
  MemorySettingsStore store;
  const std::string text =
      "REGEDIT4\n[HKEY_CURRENT_USER\\New]\n\"a\"=dword:1\n[-HKEY_CURRENT_USER\\Old]\n"
      "[HKEY_CURRENT_USER\\New]\n\"b\"=hex:1,2,\\\n";
  store.CreateKey(u"Old");
  Regedit4Error error;
  EXPECT_FALSE(ImportRegedit4(store, text, &error));
  EXPECT_EQ(error.line, 6);
  EXPECT_FALSE(store.KeyExists(u"New"));
  EXPECT_TRUE(store.KeyExists(u"Old"));
}

TEST(Regedit4, EveryCutOrCorruptedCopyEitherImportsOrChangesNothing) {
  const std::string text(kCanonical);
  for (size_t i = 0; i < text.size(); ++i) {
    for (int variant = 0; variant < 4; ++variant) {
      std::string damaged = text;
      if (variant == 0) {
        damaged.resize(i);
      } else {
        damaged[i] = "\\\"\n"[variant - 1];
      }
      MemorySettingsStore store;
      store.SetValue(u"Software", u"Existing", SettingValue::Dword(1));
      const std::string before = Dump(store);
      Regedit4Error error;
      if (!ImportRegedit4(store, damaged, &error)) {
        EXPECT_EQ(Dump(store), before) << i << " " << variant;
        EXPECT_GE(error.line, 0);
      }
    }
  }
}

TEST(Regedit4, OverLongHexDataIsRefusedWhileBeingRead) {
  std::string text = "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:";
  const size_t bytesPerLine = 1000;
  for (size_t line = 0; line * bytesPerLine <= kMaxValueDataBytes; ++line) {
    for (size_t i = 0; i < bytesPerLine; ++i) text += "ab,";
    text += "\\\n";
  }
  text += "00\n";
  MemorySettingsStore store;
  Regedit4Error error;
  EXPECT_FALSE(ImportRegedit4(store, text, &error));
  EXPECT_EQ(error.line, 3 + static_cast<int>(kMaxValueDataBytes / bytesPerLine));
  EXPECT_FALSE(store.KeyExists(u"A"));
}

TEST(Regedit4, ExportOfAnEmptyStoreIsJustTheHeader) {
  MemorySettingsStore store;
  EXPECT_EQ(ExportRegedit4(store), "REGEDIT4\n\n");
}

}  // namespace
}  // namespace kvplatform
