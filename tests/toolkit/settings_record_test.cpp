// Records in the settings store: what round-trips, and how damaged records fail.
#include <filesystem>

#include <QApplication>

#include "platform/file_settings_store.h"
#include "platform/settings_store.h"
#include "toolkit/bars/command_usage.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/record_archive.h"
#include "toolkit/settings_registry.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

using SettingsRecordTest = ToolkitTest;

constexpr char16_t kRecordKey[] = u"Software\\Test\\Records";

// A missing value and a stored empty one both come back as an empty vector.
std::vector<uint8_t> StoredBytes(const std::u16string& name) {
  const auto value = kvplatform::CurrentUserSettings().GetValue(kRecordKey, name);
  return value ? value->bytes : std::vector<uint8_t>{};
}

// Writes to the store without going through CKVSRegistry or a record writer, so a test can put
// down bytes that no writer would produce.
void StoreBytes(const std::u16string& name, std::vector<uint8_t> bytes) {
  kvplatform::CurrentUserSettings().SetValue(kRecordKey, name,
                                             kvplatform::SettingValue::Binary(std::move(bytes)));
}

TEST_F(SettingsRecordTest, ButtonRecordsComeBackThroughTheSettingsFile) {
  const std::filesystem::path file = kvplatform::DefaultSettingsFilePath();
  // A file left from an earlier run would supply old records, so the first store has to start
  // without one.
  std::filesystem::remove(file);
  std::u16string problem;
  kvplatform::SetCurrentUserSettings(kvplatform::FileSettingsStore::Open(file, &problem));

  const std::u16string caption = u"&Open";
  CKVSToolbarButton plain(0xE101, 3, &caption, false, false);
  plain.m_showText = true;
  plain.m_style = kTbbsCheckBox | kTbbsChecked;
  CKVSToolbarMenuButton menu;
  menu.m_commandId = 0xE102;
  menu.m_text = u"Recent";
  menu.m_menuOnly = true;
  auto child = std::make_unique<CKVSToolbarMenuButton>();
  child->m_commandId = 0xE110;
  child->m_text = u"First";
  menu.m_subItems.push_back(std::move(child));
  {
    CKVSRegistry registry(false);
    ASSERT_TRUE(registry.CreateKey(kRecordKey));
    ASSERT_TRUE(registry.WriteObjectRef(u"Plain", plain));
    ASSERT_TRUE(registry.WriteObjectRef(u"Menu", menu));
  }
  // A new store reads the file written by the first.
  kvplatform::SetCurrentUserSettings(kvplatform::FileSettingsStore::Open(file, &problem));
  ASSERT_TRUE(problem.empty());
  CKVSRegistry registry(true);
  ASSERT_TRUE(registry.Open(kRecordKey));
  const auto readPlain = registry.ReadObjectRef(u"Plain", ToolbarButtonClasses());
  ASSERT_NE(readPlain, nullptr);
  const auto& button = static_cast<const CKVSToolbarButton&>(*readPlain);
  EXPECT_EQ(button.m_commandId, 0xE101u);
  EXPECT_EQ(button.m_text, u"&Open");
  EXPECT_EQ(button.m_style, kTbbsCheckBox | kTbbsChecked);
  EXPECT_EQ(button.m_imageIndex, 3);
  EXPECT_TRUE(button.m_showText);

  const auto readMenu = registry.ReadObjectRef(u"Menu", ToolbarButtonClasses());
  ASSERT_NE(readMenu, nullptr);
  // An assertion, since the cast below is valid only if the object really is of this class: the
  // reader picks the class by the stored name.
  ASSERT_EQ(readMenu->GetClassName(), "CKVSToolbarMenuButton");
  const auto& menuBack = static_cast<const CKVSToolbarMenuButton&>(*readMenu);
  EXPECT_TRUE(menuBack.m_menuOnly);
  ASSERT_EQ(menuBack.m_subItems.size(), 1u);
  EXPECT_EQ(menuBack.m_subItems[0]->m_text, u"First");
  // Takes the file store out of use again, so that later tests do not write to this file.
  kvplatform::SetCurrentUserSettings(nullptr);
}

TEST_F(SettingsRecordTest, ReadObjectRefBuildsOnlyTheClassesTheCallerExpects) {
  CKVSToolbarMenuButton menu;
  menu.m_commandId = 7;
  CKVSRegistry writer(false);
  ASSERT_TRUE(writer.CreateKey(kRecordKey));
  ASSERT_TRUE(writer.WriteObjectRef(u"Menu", menu));

  // The list lacks the class of the stored button, so the reader finds nothing to build it with
  // and reports bad data instead of making an object of another class.
  static constexpr CKVSClassEntry kPlainOnly[] = {
      {"CKVSToolbarButton", [] { return std::unique_ptr<CKVSObject>(new CKVSToolbarButton); }}};
  CKVSRegistry reader(true);
  ASSERT_TRUE(reader.Open(kRecordKey));
  EXPECT_EQ(reader.ReadObjectRef(u"Menu", kPlainOnly), nullptr);
  EXPECT_EQ(reader.LastError(), CKVSRegistry::kErrorBadData);
  // The same stored value reads well with the full list. This shows that the class list caused the
  // failure, and that a failed read leaves the registry usable.
  EXPECT_NE(reader.ReadObjectRef(u"Menu", ToolbarButtonClasses()), nullptr);
}

struct DamagedRecordCase {
  const char* what;
  // Takes the bytes by value, so each case damages its own copy of the good record.
  std::vector<uint8_t> (*damage)(std::vector<uint8_t>);
};

TEST_F(SettingsRecordTest, DamagedRecordsFailAndLeaveTheTargetAsItWas) {
  CKVSCommandUsage usage;
  ToolkitContext().bars.basicCommands.clear();
  for (int i = 0; i < 3; ++i) usage.CountUse(100);
  usage.CountUse(200);
  CKVSRegistry writer(false);
  ASSERT_TRUE(writer.CreateKey(kRecordKey));
  ASSERT_TRUE(writer.WriteObject(u"Usage", usage));
  const std::vector<uint8_t> good = StoredBytes(u"Usage");

  const DamagedRecordCase cases[] = {
      {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }},
      {"wrong tag", [](std::vector<uint8_t> b) { b[0] = 'X'; return b; }},
      {"later version", [](std::vector<uint8_t> b) { b[4] = 9; return b; }},
      {"cut short", [](std::vector<uint8_t> b) { b.resize(b.size() - 3); return b; }},
      {"count beyond its bound",
       [](std::vector<uint8_t> b) {
         // All four bytes at 10 to 13 set give a count of 4294967295, far more entries than the
         // record holds.
         b[10] = b[11] = b[12] = b[13] = 0xFF;
         return b;
       }},
      {"bytes after the end", [](std::vector<uint8_t> b) { b.push_back(0); return b; }},
  };
  for (const DamagedRecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    StoreBytes(u"Usage", c.damage(good));
    CKVSCommandUsage target;
    // One use of a command that the record does not contain. A load that cleared the target or
    // filled it in part before failing would change the total of 1, lose 300 or bring in 100.
    target.CountUse(300);
    CKVSRegistry reader(true);
    ASSERT_TRUE(reader.Open(kRecordKey));
    EXPECT_FALSE(reader.ReadObject(u"Usage", &target));
    EXPECT_EQ(target.Total(), 1u);
    EXPECT_EQ(target.GetUseCount(300), 1u);
    EXPECT_EQ(target.GetUseCount(100), 0u);
  }
  // The undamaged bytes take the same path and load, so the failures above come from the damage.
  // The total of 4 is three uses of 100 plus one of 200.
  StoreBytes(u"Usage", good);
  CKVSCommandUsage target;
  CKVSRegistry reader(true);
  ASSERT_TRUE(reader.Open(kRecordKey));
  ASSERT_TRUE(reader.ReadObject(u"Usage", &target));
  EXPECT_EQ(target.GetUseCount(100), 3u);
  EXPECT_EQ(target.Total(), 4u);
}

TEST_F(SettingsRecordTest, MenuRecordsNestOnlySoDeep) {
  // Seventeen levels of sub-menus, written by hand: the reader refuses before it recurses on.
  CKVSRecordWriter writer;
  // Depth 0 is the button itself, so the loop writes kMaxMenuRecordDepth + 1 levels below it, one
  // more than allowed. The fields must follow the order in which Load reads them, or the test
  // would throw for another reason.
  for (int depth = 0; depth <= kMaxMenuRecordDepth + 1; ++depth) {
    // Only nested buttons are preceded by their class name; the outermost is read by calling Load
    // on an object that already exists.
    if (depth > 0) writer.PutText(u"CKVSToolbarMenuButton");
    writer.PutU32(kNoCommand);
    writer.PutU32(0);
    writer.PutI32(-1);
    writer.PutText(u"m");
    for (int flag = 0; flag < 4; ++flag) writer.PutBool(false);
    writer.PutBool(false);
    writer.PutI32(0);
    // The number of sub-items: one at each level except the last, which ends the chain. The record
    // is complete, so its depth is the only ground for refusing it.
    writer.PutU32(depth <= kMaxMenuRecordDepth ? 1 : 0);
  }
  CKVSRecordReader reader(writer.Bytes().data(), writer.Bytes().size());
  CKVSToolbarMenuButton button;
  EXPECT_THROW(button.Load(reader), KVSRecordError);
}

TEST_F(SettingsRecordTest, ReadOnlyRegistryRefusesEveryChange) {
  CKVSRegistry registry(true);
  EXPECT_FALSE(registry.CreateKey(u"Software\\Test\\ReadOnly"));
  EXPECT_FALSE(registry.WriteDword(u"Value", 1));
  EXPECT_FALSE(registry.DeleteKeyTree(u"Software"));
  // Asks the store itself, so a key created in spite of the false result would be noticed.
  EXPECT_FALSE(kvplatform::CurrentUserSettings().KeyExists(u"Software\\Test\\ReadOnly"));

  CKVSRegistry writer(false);
  // Created with a trailing backslash and opened without one: both spellings must lead to the same
  // key.
  ASSERT_TRUE(writer.CreateKey(u"Software\\Test\\Slash\\"));
  ASSERT_TRUE(writer.WriteDword(u"Value", 5));
  ASSERT_TRUE(registry.Open(u"Software\\Test\\Slash"));
  // A value that is not stored, to show that a failed read leaves the output as it was.
  uint32_t value = 99;
  EXPECT_FALSE(registry.ReadDword(u"Missing", &value));
  EXPECT_EQ(value, 99u);
  EXPECT_TRUE(registry.ReadDword(u"Value", &value));
  EXPECT_EQ(value, 5u);
}

TEST_F(SettingsRecordTest, BarStateRoundTripsAndADamagedOneKeepsTheButtons) {
  CKVSToolBar bar;
  bar.CreateEx(kCbrsAlignTop);
  // Command 0 makes a separator, which is why button 2 is checked for one and 103 is found at
  // index 3.
  const uint32_t commands[] = {101, 102, 0, 103};
  bar.SetButtons(commands, 4, true);
  ASSERT_EQ(bar.GetCount(), 4);
  ASSERT_TRUE(bar.SaveState(u"Software\\Test\\Bars\\", 7));

  CKVSToolBar other;
  other.CreateEx(kCbrsAlignTop);
  ASSERT_TRUE(other.LoadState(u"Software\\Test\\Bars\\", 7));
  ASSERT_EQ(other.GetCount(), 4);
  EXPECT_EQ(other.GetItemID(3), 103u);
  EXPECT_TRUE(other.GetButton(2)->IsSeparator());

  // The bytes cut in the middle of the third button.
  const std::u16string key = u"Software\\Test\\Bars\\KVSToolBar-7";
  auto value = kvplatform::CurrentUserSettings().GetValue(key, u"Buttons");
  ASSERT_TRUE(value.has_value());
  value->bytes.resize(value->bytes.size() / 2);
  kvplatform::CurrentUserSettings().SetValue(key, u"Buttons", *value);
  // Two buttons with ids that the stored record lacks: had LoadState replaced them before it met
  // the cut, the count or the first id would differ.
  const uint32_t two[] = {201, 202};
  other.SetButtons(two, 2, true);
  EXPECT_FALSE(other.LoadState(u"Software\\Test\\Bars\\", 7));
  ASSERT_EQ(other.GetCount(), 2);
  EXPECT_EQ(other.GetItemID(0), 201u);
}

}  // namespace
