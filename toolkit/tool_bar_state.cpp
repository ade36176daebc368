// A bar's buttons as a record of the settings store.
#include <string>

#include "toolkit/record_archive.h"
#include "toolkit/settings_registry.h"
#include "toolkit/tool_bar.h"

// The record carries no field names, so Load has to read the same fields in the same order; change
// the two together.
void CKVSToolBarRecord::Store(CKVSRecordWriter& writer) const {
  writer.PutBool(textLabels);
  writer.PutU32(static_cast<uint32_t>(buttons.size()));
  for (const auto& button : buttons) StoreObjectWithClass(writer, *button);
}

// Can throw halfway with some fields already replaced. ReadObject copes by loading into a staged
// record, so call it that way when the old contents matter.
void CKVSToolBarRecord::Load(CKVSRecordReader& reader) {
  textLabels = reader.GetBool();
  // Each button takes at least its class name's length and eight fields.
  const uint32_t count = reader.GetCount(kMaxBarButtons, 20);
  buttons.clear();
  for (uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<CKVSObject> object = LoadObjectWithClass(reader, ToolbarButtonClasses());
    // The cast is unchecked and relies on ToolbarButtonClasses listing only classes derived from
    // CKVSToolbarButton.
    buttons.emplace_back(static_cast<CKVSToolbarButton*>(object.release()));
  }
}

namespace {

// Adds no separator, so the section must bring its own: "Bars\" with id 7 gives
// "Bars\KVSToolBar-7".
std::u16string BarKey(const std::u16string& section, uint32_t id) {
  const std::string number = std::to_string(id);
  return section + u"KVSToolBar-" + std::u16string(number.begin(), number.end());
}

// The record as an object the registry writes.
class KVSBarRecordWriter : public CKVSObject {
 public:
  // Keeps a reference, so the record must outlive this object; SaveState uses it as a temporary
  // within one call.
  explicit KVSBarRecordWriter(const CKVSToolBarRecord& record) : m_record(record) {}
  std::string_view GetClassName() const override { return "CKVSToolBar"; }
  void Store(CKVSRecordWriter& writer) const override { m_record.Store(writer); }
  // Empty because LoadState reads straight into a CKVSToolBarRecord and does not go through this
  // adapter.
  void Load(CKVSRecordReader&) override {}

 private:
  const CKVSToolBarRecord& m_record;
};

}  // namespace

bool CKVSToolBar::SaveState(const std::u16string& section, int index) {
  // A negative index selects the bar's own id; LoadState applies the same rule, so both reach the
  // same key.
  const uint32_t id = index >= 0 ? static_cast<uint32_t>(index) : m_barId;
  CKVSToolBarRecord record;
  record.textLabels = m_textLabels;
  for (const auto& button : m_buttons) {
    // Buttons skipped here are absent from the record, so a later LoadState does not put them
    // back.
    if (!button->IsSavedInRegistry()) continue;
    // The record owns its buttons, so it gets copies and the bar keeps its own.
    std::unique_ptr<CKVSToolbarButton> copy = button->CreateEmpty();
    copy->CopyFrom(*button);
    record.buttons.push_back(std::move(copy));
  }
  CKVSRegistry registry(false);
  if (!registry.CreateKey(BarKey(section, id))) return false;
  return registry.WriteObject(u"Buttons", KVSBarRecordWriter(record));
}

bool CKVSToolBar::LoadState(const std::u16string& section, int index) {
  const uint32_t id = index >= 0 ? static_cast<uint32_t>(index) : m_barId;
  CKVSRegistry registry(true);
  if (!registry.Open(BarKey(section, id))) return false;
  CKVSToolBarRecord record;
  // A damaged record leaves the bar with the buttons it had.
  if (!registry.ReadObject(u"Buttons", &record)) return false;
  // Runs after the whole record has been read, so the failures above return with the current
  // buttons untouched.
  RemoveAllButtons();
  m_textLabels = record.textLabels;
  for (auto& button : record.buttons) {
    std::unique_ptr<CKVSToolbarButton> owned = std::move(button);
    InsertButton(owned, -1);  // a refused (forbidden) command is dropped here
  }
  AdjustLayout();
  return true;
}
