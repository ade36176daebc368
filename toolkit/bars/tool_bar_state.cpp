// A bar's buttons as a record of the settings store.
#include <string>

#include "toolkit/command_window.h"
#include "toolkit/record_archive.h"
#include "toolkit/settings_registry.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

// Keeps a bar's buttons, label flag and title in the settings store, and the options shared by all
// bars under a key for each profile. Saving copies the buttons into a record and writes that;
// loading fills a separate record first and hands it to the bar only once it has been read. Store
// and Load must go through the fields in the same order: label flag, count, then each button with
// its class name. Shared options are likewise all read before the first one is changed. A bar can
// also be reset to its resource commands, or by its frame if it has none.
void CKVSToolBarRecord::Store(CKVSRecordWriter& writer) const {
  writer.PutBool(textLabels);
  writer.PutU32(static_cast<uint32_t>(buttons.size()));
  for (const auto& button : buttons) StoreObjectWithClass(writer, *button);
}

void CKVSToolBarRecord::Load(CKVSRecordReader& reader) {
  textLabels = reader.GetBool();
  // Each button takes at least its class name's length and eight fields.
  const uint32_t count = reader.GetCount(kMaxBarButtons, 20);
  // Loading replaces the buttons of a record that was already filled.
  buttons.clear();
  for (uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<CKVSObject> object = LoadObjectWithClass(reader, ToolbarButtonClasses());
    // The cast is unchecked and relies on ToolbarButtonClasses() listing nothing but button
    // classes.
    buttons.emplace_back(static_cast<CKVSToolbarButton*>(object.release()));
  }
}

namespace {

// Section and name are joined with nothing between them, so any separator must already end the
// section. The number is plain ASCII digits, so it can be widened character by character: id 12
// gives "KVSToolBar-12".
std::u16string BarKey(const std::u16string& section, uint32_t id) {
  const std::string number = std::to_string(id);
  return section + u"KVSToolBar-" + std::u16string(number.begin(), number.end());
}

// The record as an object the registry writes.
class KVSBarRecordWriter : public CKVSObject {
 public:
  explicit KVSBarRecordWriter(const CKVSToolBarRecord& record) : m_record(record) {}
  std::string_view GetClassName() const override { return "CKVSToolBar"; }
  void Store(CKVSRecordWriter& writer) const override { m_record.Store(writer); }
  // Used for writing only; LoadStateAt reads straight into a CKVSToolBarRecord.
  void Load(CKVSRecordReader&) override {}

 private:
  // Not a copy: the record must outlive the writer, as the local one in SaveStateAt does.
  const CKVSToolBarRecord& m_record;
};

}  // namespace

// The record gets copies of its own, so the bar keeps its buttons. Those that are not to be saved
// are left out, and a loaded bar will therefore lack them.
CKVSToolBarRecord CKVSToolBar::MakeRecord() const {
  CKVSToolBarRecord record;
  record.textLabels = m_textLabels;
  for (const auto& button : m_buttons) {
    if (!button->IsSavedInRegistry()) continue;
    std::unique_ptr<CKVSToolbarButton> copy = button->CreateEmpty();
    copy->CopyFrom(*button);
    record.buttons.push_back(std::move(copy));
  }
  return record;
}

// Uses the record up: the buttons move to the bar and the record ends empty. The layout is done
// once, after the last button is in.
void CKVSToolBar::TakeRecord(CKVSToolBarRecord& record) {
  RemoveAllButtons();
  m_textLabels = record.textLabels;
  for (auto& button : record.buttons) {
    std::unique_ptr<CKVSToolbarButton> owned = std::move(button);
    InsertButton(owned, -1);
  }
  record.buttons.clear();
  AdjustLayout();
}

// An index of 0 or more names the key, and a negative one falls back to m_barId. LoadState must be
// given the same index to find the record again.
bool CKVSToolBar::SaveState(const std::u16string& section, int index) {
  return SaveStateAt(BarKey(section, index >= 0 ? static_cast<uint32_t>(index) : m_barId));
}

bool CKVSToolBar::LoadState(const std::u16string& section, int index) {
  return LoadStateAt(BarKey(section, index >= 0 ? static_cast<uint32_t>(index) : m_barId));
}

bool CKVSToolBar::SaveStateAt(const std::u16string& key) {
  const CKVSToolBarRecord record = MakeRecord();
  CKVSRegistry registry(false);
  if (!registry.CreateKey(key)) return false;
  // An untitled bar writes no name, and LoadStateAt then keeps the title the bar has.
  if (!windowTitle().isEmpty() && !registry.WriteString(u"Name", windowTitle().toStdU16String())) return false;
  return registry.WriteObject(u"Buttons", KVSBarRecordWriter(record));
}

bool CKVSToolBar::LoadStateAt(const std::u16string& key) {
  CKVSRegistry registry(true);
  if (!registry.Open(key)) return false;
  CKVSToolBarRecord record;
  // A damaged record leaves the bar with the buttons it had.
  if (!registry.ReadObject(u"Buttons", &record)) return false;
  std::u16string name;
  if (registry.ReadString(u"Name", &name) && !name.empty()) setWindowTitle(QString::fromStdU16String(name));
  TakeRecord(record);
  return true;
}

bool CKVSToolBar::RestoreFromResource() {
  if (!IsResettable()) return false;
  if (!m_resourceCommands.empty()) {
    // A copy, so the pointer passed to SetButtons stays valid even if that call changes
    // m_resourceCommands.
    const std::vector<uint32_t> commands = m_resourceCommands;
    SetButtons(commands.data(), static_cast<int>(commands.size()), false);
  } else {
    RemoveAllButtons();
    CKVSFrameWnd* frame = FindToolkitFrame(parent());
    if (frame == nullptr) return false;
    // Without resource commands the bar is emptied and the frame is asked to fill it, by resource
    // id.
    frame->OnResetToolbar(m_resourceId);
  }
  AdjustLayout();
  update();
  return true;
}

void CKVSToolBar::SetShowTextLabels(bool on) {
  if (m_locked) return;
  m_textLabels = on;
  AdjustLayout();
  update();
}

namespace {

std::u16string ParametersKey(const std::u16string& profile) {
  return SectionForProfile(profile, u"KVSToolBars") + u"KVSToolbarParameters";
}

// The options as the settings keep them, in their stored order.
struct KVSToolBarOption {
  const char16_t* name;
  // A pointer to member lets one table serve both saving and loading.
  bool KVSToolBarShared::*flag;
};
// Loading gives up on the first value it cannot read, so an option added here makes settings
// stored without it fail as a whole.
constexpr KVSToolBarOption kToolBarOptions[] = {
    {u"Tooltips", &KVSToolBarShared::tooltips},
    {u"ShortcutKeys", &KVSToolBarShared::shortcutKeys},
    {u"LargeIcons", &KVSToolBarShared::largeIcons},
    {u"RecentlyUsedMenus", &KVSToolBarShared::recentlyUsedMenus},
    {u"MenuShadows", &KVSToolBarShared::menuShadows},
    {u"ShowAllMenusAfterDelay", &KVSToolBarShared::showAllMenusAfterDelay},
    {u"Look2000", &KVSToolBarShared::look2000},
};
// Menu animations the options page offers (none, unfold, slide, fade and the system's choice).
constexpr uint32_t kMaxMenuAnimation = 4;

}  // namespace

bool SaveToolbarParameters(const std::u16string& profile) {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  CKVSRegistry registry(false);
  if (!registry.CreateKey(ParametersKey(profile))) return false;
  bool ok = true;
  for (const KVSToolBarOption& option : kToolBarOptions) {
    // The write stands before "&& ok", so the remaining options are still written after one has
    // failed, while the failure is kept for the result.
    ok = registry.WriteDword(option.name, shared.*option.flag ? 1 : 0) && ok;
    // The animation is a number and not a flag, so it is no table row; it is written right after
    // LargeIcons to keep its place in the stored order.
    if (option.flag == &KVSToolBarShared::largeIcons)
      ok = registry.WriteDword(u"MenuAnimation", static_cast<uint32_t>(shared.menuAnimation)) && ok;
  }
  return registry.WriteObject(u"CommandsUsage", ToolkitContext().commandUsage) && ok;
}

bool LoadToolbarParameters(const std::u16string& profile) {
  CKVSRegistry registry(true);
  if (!registry.Open(ParametersKey(profile))) return false;
  // Everything is read first, so a damaged value changes no option.
  KVSToolBarShared staged;
  std::vector<std::pair<bool KVSToolBarShared::*, bool>> flags;
  for (const KVSToolBarOption& option : kToolBarOptions) {
    uint32_t value = 0;
    // A flag must be exactly 0 or 1; a stored 2 makes the whole load fail.
    if (!registry.ReadDword(option.name, &value) || value > 1) return false;
    flags.emplace_back(option.flag, value != 0);
  }
  uint32_t animation = 0;
  // Values 0 to 4 pass, and 5 is refused before it can reach menuAnimation.
  if (!registry.ReadDword(u"MenuAnimation", &animation) || animation > kMaxMenuAnimation) return false;
  CKVSCommandUsage usage;
  if (!registry.ReadObject(u"CommandsUsage", &usage)) return false;
  KVSToolBarShared& shared = ToolkitContext().bars;
  // From here on nothing can fail by a read, so flags, animation and usage counts change together
  // or not at all.
  for (const auto& [flag, value] : flags) shared.*flag = value;
  shared.menuAnimation = static_cast<int>(animation);
  ToolkitContext().commandUsage = std::move(usage);
  return true;
}
