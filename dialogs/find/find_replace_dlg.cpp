/*
 * Runs a modeless find/replace window that keeps m_request in step with its controls and hands
 * itself to a sink when an action button is pressed. Typing, list picks and ticks write into
 * m_request; RefreshControls goes the other way, with m_refreshing raised so that the combo
 * handlers ignore the dialog's own edits. CreateWindow has to come first, since the controls are
 * reached by id. The caller's option mask decides which boxes can be used. While m_saveHistory is
 * set, histories and options are loaded as the window is made and saved in the destructor, through
 * the same two tables.
 */
#include "dialogs/find/find_replace_dlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <string_view>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/lists/folder_choose_dlg.h"
#include "platform/settings_store.h"

namespace {

constexpr int32_t kFindWhatLabelId = 1323;

KVDialogTemplate FindReplaceTemplate() {
  return {.id = kFindReplaceDialogId,
          .caption = u"Find/Replace",
          .cx = 291,
          .cy = 150,
          .items = {
              {KVItemKind::kStatic, kFindWhatLabelId, u"Find what:", 7, 9, 56, 8},
              {KVItemKind::kDropDown, kFindWhatComboId, u"", 66, 7, 156, 60},
              {KVItemKind::kStatic, kReplaceWithLabelId, u"Replace with:", 7, 27, 56, 8},
              {KVItemKind::kDropDown, kReplaceWithComboId, u"", 66, 25, 156, 60},
              {KVItemKind::kCheckBox, kFindWholeWordId, u"Match whole &word", 7, 46, 104, 10},
              {KVItemKind::kCheckBox, kFindMatchCaseId, u"Match ca&se", 7, 59, 104, 10},
              {KVItemKind::kCheckBox, kFindAllPagesId, u"Search all &pages", 7, 72, 104, 10},
              {KVItemKind::kCheckBox, kFindBackwardId, u"Search bac&kwards", 116, 46, 104, 10},
              {KVItemKind::kCheckBox, kFindLinkedId, u"Search &linked", 116, 59, 104, 10},
              {KVItemKind::kCheckBox, kFindInFolderId, u"In &folder", 7, 90, 104, 10},
              {KVItemKind::kStatic, kFindPathLabelId, u"Path:", 7, 108, 30, 8},
              {KVItemKind::kDropDown, kFindPathComboId, u"", 40, 106, 128, 60},
              {KVItemKind::kPushButton, kFindBrowseId, u"&Browse...", 172, 105, 50, 14},
              {KVItemKind::kCheckBox, kFindSubFoldersId, u"Look in s&ubfolders", 40, 126, 128, 10},
              {KVItemKind::kDefPushButton, kFindNextButtonId, u"Find &Next", 230, 7, 54, 14},
              {KVItemKind::kPushButton, kReplaceButtonId, u"&Replace", 230, 25, 54, 14},
              {KVItemKind::kPushButton, kReplaceAllButtonId, u"Replace &All", 230, 43, 54, 14},
              {KVItemKind::kPushButton, kIdCancel, u"&Close", 230, 61, 54, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 230, 129, 54, 14},
          }};
}

// Ties one combo to the settings subkey that holds its list: one value for the count, and one
// numbered value per entry.
struct KVFindHistory {
  int32_t comboId;
  const char16_t* subKey;
  const char16_t* countName;
  const char16_t* entryPrefix;
};

constexpr KVFindHistory kHistories[] = {
    {kFindWhatComboId, u"Find History", u"FindStr Count", u"FindStr"},
    {kReplaceWithComboId, u"Repl History", u"ReplStr Count", u"ReplStr"},
    {kFindPathComboId, u"Folder History", u"Folder Count", u"Folder"},
};

// Ties a check box to its stored value and, by member pointer, to its field in the request, so
// loops can treat the options alike.
struct KVFindOption {
  int32_t id;
  const char16_t* valueName;
  bool KVFindReplaceParams::*field;
};

// Refreshing, click handling, saving and loading all walk this table, so an option added here also
// needs its box in the template. Changing a value name orphans what users have already stored.
constexpr KVFindOption kOptions[] = {
    {kFindWholeWordId, u"WholeWord", &KVFindReplaceParams::wholeWord},
    {kFindMatchCaseId, u"MatchCase", &KVFindReplaceParams::matchCase},
    {kFindAllPagesId, u"AllPages", &KVFindReplaceParams::allPages},
    {kFindInFolderId, u"InFolder", &KVFindReplaceParams::inFolder},
    {kFindSubFoldersId, u"SubFolders", &KVFindReplaceParams::subFolders},
    {kFindBackwardId, u"Backward", &KVFindReplaceParams::backward},
    {kFindLinkedId, u"Linked", &KVFindReplaceParams::linked},
};

// The option check boxes the mask governs, with their bits.
constexpr std::pair<int32_t, int32_t> kMaskedOptions[] = {
    {kFindWholeWordId, 0x1}, {kFindMatchCaseId, 0x2}, {kFindAllPagesId, 0x4},
    {kFindBackwardId, 0x10}, {kFindLinkedId, 0x8},
};

std::u16string HistoryKey(const KVFindHistory& history) {
  return std::u16string(kFindReplaceSettingsKey) + u"\\" + history.subKey;
}

// Entries count from 1, so the first find text is stored as "FindStr1".
std::u16string EntryName(const KVFindHistory& history, int32_t index) {
  std::u16string name = history.entryPrefix;
  for (char c : std::to_string(index)) name.push_back(static_cast<char16_t>(c));
  return name;
}

std::u16string ToText(const QString& text) { return text.toStdU16String(); }

// No settings file grows the combo without bound: beyond this the count is not believed.
constexpr uint32_t kMostHistoryEntriesRead = 1000;

}  // namespace

CKVFindReplaceDlg::CKVFindReplaceDlg() = default;

CKVFindReplaceDlg::~CKVFindReplaceDlg() {
  // SaveHistory reads the lists and ticks from the controls, so without a window there is nothing
  // to save.
  if (m_saveHistory && HasWindow()) SaveHistory();
}

bool CKVFindReplaceDlg::CreateWindow(QWidget* parent) {
  if (!Create(FindReplaceTemplate(), parent)) return false;
  m_helpId = kFindReplaceDialogId;
  setModal(false);
  hide();
  // Loading comes before the handlers are connected: filling an empty editable combo can change
  // its edit text, which would otherwise be taken for the user's typing.
  if (m_saveHistory) LoadHistory();
  for (const int32_t id : {kFindWhatComboId, kReplaceWithComboId, kFindPathComboId}) {
    QComboBox* combo = Combo(id);
    if (combo == nullptr) continue;
    // CommitComboText alone adds entries, when a request is sent; Qt must not add one by itself on
    // Enter.
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &QComboBox::editTextChanged, this, [this, id](const QString& text) {
      if (m_refreshing) return;
      if (id == kFindWhatComboId) {
        m_changed = true;
        m_request.findText = ToText(text);
        EnableActionButtons();
      } else if (id == kReplaceWithComboId) {
        m_changed = true;
        m_request.replaceText = ToText(text);
      } else {
        // A new folder does not set m_changed, unlike the two texts above.
        m_request.folder = ToText(text);
      }
    });
    // Qt sends this for a pick by the user even if the same entry is chosen again, so picking a
    // find or replace text counts as a change regardless.
    QObject::connect(combo, &QComboBox::activated, this, [this, id, combo](int index) {
      const std::u16string chosen = ToText(combo->itemText(index));
      if (id == kFindWhatComboId) m_request.findText = chosen;
      if (id == kReplaceWithComboId) m_request.replaceText = chosen;
      if (id == kFindPathComboId) m_request.folder = chosen;
      if (id != kFindPathComboId) m_changed = true;
      RefreshControls();
    });
  }
  for (const int32_t id : {kFindWhatComboId, kReplaceWithComboId, kFindWholeWordId, kFindMatchCaseId,
                           kFindAllPagesId, kFindBackwardId, kFindLinkedId}) {
    EnableItem(id, true);
  }
  // Sets the action buttons and folder controls, which the loop above leaves out because they
  // depend on the request and the mask.
  RefreshControls();
  return true;
}

QComboBox* CKVFindReplaceDlg::Combo(int32_t id) const { return qobject_cast<QComboBox*>(GetDlgItem(id)); }

void CKVFindReplaceDlg::SetChecked(int32_t id, bool on) {
  if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(id))) box->setChecked(on);
}

// A box that cannot be found counts as unticked.
bool CKVFindReplaceDlg::IsChecked(int32_t id) const {
  auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(id));
  return box != nullptr && box->isChecked();
}

void CKVFindReplaceDlg::EnableItem(int32_t id, bool on) {
  if (QWidget* item = GetDlgItem(id)) item->setEnabled(on);
}

void CKVFindReplaceDlg::SetRequest(const KVFindReplaceParams& request) {
  m_request = request;
  RefreshControls();
}

// Pushes the whole request into the controls, then works out again which buttons and folder items
// are usable. Does nothing before the window exists, so a request set early waits in m_request
// until CreateWindow shows it.
void CKVFindReplaceDlg::RefreshControls() {
  if (!HasWindow()) return;
  // Without this, each setEditText would come back through editTextChanged and mark the request as
  // changed. It is a plain flag and not a counter, so guarded stretches must not nest.
  m_refreshing = true;
  const std::pair<int32_t, const std::u16string*> texts[] = {
      {kFindWhatComboId, &m_request.findText},
      {kReplaceWithComboId, &m_request.replaceText},
      {kFindPathComboId, &m_request.folder},
  };
  for (const auto& [id, text] : texts) {
    if (QComboBox* combo = Combo(id)) combo->setEditText(QString::fromStdU16String(*text));
  }
  for (const KVFindOption& option : kOptions) SetChecked(option.id, m_request.*option.field);
  m_refreshing = false;
  EnableActionButtons();
  EnableFolderControls();
}

void CKVFindReplaceDlg::EnableActionButtons() {
  const bool any = !m_request.findText.empty();
  for (const int32_t id : {kFindNextButtonId, kReplaceButtonId, kReplaceAllButtonId}) EnableItem(id, any);
}

// Bit 0x20 permits the folder search and 0x40 its subfolder box. With mask 0x7F and "In folder"
// unticked, only that tick box is usable; ticking it enables the path, Browse and subfolder items.
// With 0x13 they are all disabled.
void CKVFindReplaceDlg::EnableFolderControls() {
  EnableItem(kFindInFolderId, (m_optionsMask & 0x20) != 0);
  const bool inUse = (m_optionsMask & 0x20) != 0 && m_request.inFolder;
  for (const int32_t id : {kFindPathLabelId, kFindPathComboId, kFindBrowseId}) EnableItem(id, inUse);
  EnableItem(kFindSubFoldersId, inUse && (m_optionsMask & 0x40) != 0);
}

void CKVFindReplaceDlg::SetAvailableOptions(int32_t mask) {
  if (mask == m_optionsMask || !isVisible()) return;
  m_optionsMask = mask;
  // Mask 0x13 leaves whole word, match case and backwards enabled and disables all pages (0x4) and
  // linked (0x8). Disabling a box keeps its tick and its field in the request.
  for (const auto& [id, bit] : kMaskedOptions) EnableItem(id, (mask & bit) != 0);
  EnableFolderControls();
}

void CKVFindReplaceDlg::ShowFor(int32_t mask) {
  // The window must be visible before SetAvailableOptions runs, because that call ignores a mask
  // for a hidden window.
  showNormal();
  raise();
  activateWindow();
  if (QComboBox* combo = Combo(kFindWhatComboId)) {
    combo->setFocus();
    if (QLineEdit* edit = combo->lineEdit()) edit->selectAll();
  }
  SetAvailableOptions(mask);
}

void CKVFindReplaceDlg::OnCommand(int32_t id) {
  for (const KVFindOption& option : kOptions) {
    if (option.id != id) continue;
    m_request.*option.field = IsChecked(id);
    // These three mark the request as changed for the searcher; the other options are only
    // recorded.
    if (id == kFindWholeWordId || id == kFindMatchCaseId || id == kFindBackwardId) m_changed = true;
    if (id == kFindInFolderId) EnableFolderControls();
    return;
  }
  switch (id) {
    case kFindNextButtonId: SendRequest(kFindActionNext); break;
    case kReplaceButtonId: SendRequest(kFindActionReplace); break;
    case kReplaceAllButtonId: SendRequest(kFindActionReplaceAll); break;
    case kFindBrowseId: ChooseFolder(); break;
    default: break;
  }
}

// Takes the combo's text into the request field and makes sure the list holds it. An empty text
// still clears the field but adds no entry. A text differing only in case is a new entry.
void CKVFindReplaceDlg::CommitComboText(int32_t id, std::u16string& field) {
  QComboBox* combo = Combo(id);
  if (combo == nullptr) return;
  field = ToText(combo->currentText());
  if (field.empty()) return;
  const QString text = QString::fromStdU16String(field);
  m_refreshing = true;
  int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) {
    // New texts go to the top, so the newest are the ones SaveHistory keeps; a text already listed
    // stays where it is.
    combo->insertItem(0, text);
    index = 0;
  }
  combo->setCurrentIndex(index);
  combo->setEditText(text);
  m_refreshing = false;
}

// The texts are committed before the sink runs, so it sees what the combos show. m_changed is
// cleared only afterwards, because the sink may ask IsChanged; the dialog must therefore outlive
// the sink call.
void CKVFindReplaceDlg::SendRequest(int32_t action) {
  m_terminating = false;
  m_request.action = action;
  CommitComboText(kFindWhatComboId, m_request.findText);
  CommitComboText(kReplaceWithComboId, m_request.replaceText);
  CommitComboText(kFindPathComboId, m_request.folder);
  if (m_sink) m_sink(*this);
  m_changed = false;
}

void CKVFindReplaceDlg::ChooseFolder() {
  CFolderChooseDlg chooser(this, m_request.folder.c_str());
  if (chooser.DoModal() != kIdOk) return;
  m_request.folder = chooser.GetPath();
  // The edit handler runs here and stores the same folder again. The path joins the list only when
  // the next request is sent.
  if (QComboBox* combo = Combo(kFindPathComboId)) combo->setEditText(QString::fromStdU16String(m_request.folder));
}

void CKVFindReplaceDlg::SaveHistory() const {
  kvplatform::SettingsStore& settings = kvplatform::CurrentUserSettings();
  if (!settings.CreateKey(kFindReplaceSettingsKey)) return;
  for (const KVFindHistory& history : kHistories) {
    const std::u16string key = HistoryKey(history);
    if (!settings.CreateKey(key)) return;
    QComboBox* combo = Combo(history.comboId);
    // A missing combo gives a count of 0, which also keeps the loop below from touching the null
    // pointer.
    const int32_t count = combo != nullptr ? combo->count() : 0;
    settings.SetValue(key, history.countName, kvplatform::SettingValue::Dword(static_cast<uint32_t>(count)));
    // With 25 items the count is written as 25 but only entries 1 to 20 follow, taken from items 0
    // to 19.
    for (int32_t i = 1; i <= std::min(count, kFindHistoryKept); ++i) {
      settings.SetValue(key, EntryName(history, i), kvplatform::SettingValue::String(ToText(combo->itemText(i - 1))));
    }
  }
  for (const KVFindOption& option : kOptions) {
    settings.SetValue(kFindReplaceSettingsKey, option.valueName, kvplatform::SettingValue::Dword(IsChecked(option.id) ? 1 : 0));
  }
}

void CKVFindReplaceDlg::LoadHistory() {
  const kvplatform::SettingsStore& settings = kvplatform::CurrentUserSettings();
  if (!settings.KeyExists(kFindReplaceSettingsKey)) return;
  for (const KVFindHistory& history : kHistories) {
    const std::u16string key = HistoryKey(history);
    QComboBox* combo = Combo(history.comboId);
    if (combo == nullptr || !settings.KeyExists(key)) continue;
    const std::optional<kvplatform::SettingValue> count = settings.GetValue(key, history.countName);
    if (!count || count->type != kvplatform::SettingType::Dword) continue;
    // The count is only an upper limit on the numbers to try: with 25 stored and 20 entries
    // written, 21 to 25 are skipped below if they are absent.
    const uint32_t tried = std::min(count->dword, kMostHistoryEntriesRead);
    for (uint32_t i = 1; i <= tried; ++i) {
      const std::optional<kvplatform::SettingValue> entry = settings.GetValue(key, EntryName(history, static_cast<int32_t>(i)));
      if (!entry || entry->type != kvplatform::SettingType::String || entry->text.empty()) continue;
      combo->addItem(QString::fromStdU16String(entry->text));
    }
  }
  for (const KVFindOption& option : kOptions) {
    const std::optional<kvplatform::SettingValue> value = settings.GetValue(kFindReplaceSettingsKey, option.valueName);
    // An option with no usable stored value keeps what the request already holds.
    if (!value || value->type != kvplatform::SettingType::Dword) continue;
    m_request.*option.field = value->dword != 0;
  }
  RefreshControls();
}
