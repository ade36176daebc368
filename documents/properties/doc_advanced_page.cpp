/*
 * Edits a document's connector routing values and its users on one property page, with two ways of
 * keeping changes. Routing values are copied from the model into members when the page opens;
 * typing marks a field in m_typed, reading its text moves the mark to m_changed, and
 * ApplyToDocument writes the marked fields. The arrows and radio buttons mark m_changed directly.
 * Protection and user changes go straight to the document's security module instead and mark the
 * document modified, so cancelling the sheet does not take them back.
 */
#include "documents/properties/doc_advanced_page.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "dialogs/base/up_down_widget.h"
#include "dialogs/export/html_props_dialog.h"
#include "dialogs/security/edit_user_dialog.h"
#include "documents/kalven_doc.h"
#include "documents/properties/doc_prop_sheet.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "platform/ui_host.h"
#include "storage/document_security.h"

namespace {

constexpr int32_t kAppStringUnlimited = 493;  // "Unlim"
constexpr int32_t kSmallestLegLimit = 3;      // fewer legs than this mean no limit
// The largest position an up-down can hold, since positions are 16-bit signed numbers.
constexpr int32_t kLargestSpinDistance = 32767;

KVDialogTemplate DocAdvancedPageTemplate() {
  using K = KVItemKind;
  return {.id = kDocAdvancedPageTemplateId,
          .caption = u"Advanced",
          .cx = 280,
          .cy = 200,
          .items = {
              {K::kGroupBox, -1, u"Connector Routing", 7, 4, 266, 66},
              {K::kStatic, -1, u"Max. number of legs:", 14, 18, 90, 8},
              {K::kEdit, kAdvancedLegsEdit, u"", 106, 16, 56, 12},
              {K::kUpDown, kAdvancedLegsSpin, u"", 162, 16, 10, 12},
              {K::kStatic, -1, u"Min. distance to shapes:", 14, 34, 90, 8},
              {K::kEdit, kAdvancedDistanceEdit, u"", 106, 32, 56, 12},
              {K::kUpDown, kAdvancedDistanceSpin, u"", 162, 32, 10, 12},
              {K::kStatic, -1, u"Line jump size:", 14, 50, 90, 8},
              {K::kEdit, kAdvancedJumpEdit, u"", 106, 48, 56, 12},
              {K::kUpDown, kAdvancedJumpSpin, u"", 162, 48, 10, 12},
              {K::kStatic, -1, u"When crossing groups:", 184, 16, 84, 8},
              {K::kRadioButton, kAdvancedPassThroughRadio, u"Pass through", 190, 30, 76, 10},
              {K::kRadioButton, kAdvancedFlowAroundRadio, u"Flow around", 190, 44, 76, 10},
              {K::kGroupBox, -1, u"Document Users", 7, 74, 266, 96},
              {K::kCheckBox, kAdvancedProtectBox, u"Protect Access to Document", 14, 86, 160, 10},
              {K::kListView, kAdvancedUserList, u"", 14, 100, 180, 64},
              {K::kPushButton, kAdvancedAddUser, u"Add User...", 202, 100, 64, 14},
              {K::kPushButton, kAdvancedRemoveUser, u"Remove User...", 202, 118, 64, 14},
              {K::kPushButton, kAdvancedEditUser, u"Edit User...", 202, 136, 64, 14},
              {K::kStatic, -1, u"Export to HTML", 14, 180, 90, 8},
              {K::kPushButton, kAdvancedHtmlDefaults, u"Default settings...", 106, 177, 90, 14},
          }};
}

// Says nothing for success or for a code that has no text.
void ShowSecurityResult(int32_t code) {
  const std::u16string text = GetSecurityCodeText(code);
  if (code == kSecurityOk || text.empty()) return;
  kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageOkOnly | kMessageIconStop, {});
}

// Any other control gives 0, which matches no mark, so OnFieldLeft ignores it.
uint8_t AdvancedFieldBit(int32_t id) {
  switch (id) {
    case kAdvancedLegsEdit: return CDocAdvancedPage::kLegsChanged;
    case kAdvancedDistanceEdit: return CDocAdvancedPage::kDistanceChanged;
    case kAdvancedJumpEdit: return CDocAdvancedPage::kJumpChanged;
    default: return 0;
  }
}

std::u16string FieldText(QWidget* page, int32_t id) {
  std::u16string text;
  CKVEditControl(page, id).GetText(text);
  return text;
}

}  // namespace

// FillUserList reads the users through m_listing, which by default asks the security module
// directly.
CDocAdvancedPage::CDocAdvancedPage() : CDocPropPage(DocAdvancedPageTemplate()) {
  m_listing = [](const CKVSAModule& security, std::vector<KVSAUserEntry>* users) {
    return security.ListUsers(users);
  };
}

CDocAdvancedPage::~CDocAdvancedPage() = default;

// This is the live module of the document, not a working copy, so what is called on it takes
// effect without Apply.
CKVSAModule& CDocAdvancedPage::Security() const { return GetDocSheet()->GetModel().GetFileState().security; }

// The unit the Settings page has chosen so far, so that both pages speak the same unit.
int32_t CDocAdvancedPage::Unit() const { return GetDocSheet()->GetWorkingProps().GetUnit(); }

// Null when the item is missing or is not an up-down; callers must test it.
KVUpDownWidget* CDocAdvancedPage::Spin(int32_t id) const { return dynamic_cast<KVUpDownWidget*>(GetDlgItem(id)); }

bool CDocAdvancedPage::OnInitDialog() {
  CDocPropPage::OnInitDialog();
  const CKVDocument& model = GetDocSheet()->GetModel();
  m_legs = model.GetMaxNumOfLegs();
  m_distance = model.GetMinDistToShapes();
  m_jump = model.GetLineJumpSize();
  m_crossing = model.GetConnectBypassGroups() ? 1 : 0;
  // m_changed marks values waiting to be applied, m_typed marks text not yet read into its member.
  // Both start empty because the members now match the document.
  m_changed = 0;
  m_typed = 0;
  CKVButtonControl(this, kAdvancedFlowAroundRadio).SetCheck(m_crossing != 0 ? 1 : 0);
  CKVButtonControl(this, kAdvancedPassThroughRadio).SetCheck(m_crossing != 0 ? 0 : 1);

  // The edits are no buddies of their up-downs: an up-down would write its bare position into
  // the edit, and the page shows lengths with their unit.
  struct SpinRange {
    int32_t id;
    int16_t lower;
    int16_t upper;
  };
  // The legs arrow stops at 2, the position that stands for no limit.
  for (const SpinRange& range : {SpinRange{kAdvancedLegsSpin, 2, kLargestLegLimit},
                                 SpinRange{kAdvancedDistanceSpin, 0, kLargestSpinDistance},
                                 SpinRange{kAdvancedJumpSpin, 0, static_cast<int16_t>(kLargestLineJump)}}) {
    if (KVUpDownWidget* spin = Spin(range.id)) {
      spin->SetRange(range.lower, range.upper);
      spin->onPositionChanged = [this, id = range.id](int16_t position) { OnSpin(id, position); };
    }
  }
  // No limit is kept as 0, which is below the arrow's range, so the arrow rests at 2 and one step
  // up gives 3.
  SetSpinPosition(kAdvancedLegsSpin, m_legs == 0 ? 2 : m_legs);
  SetSpinPosition(kAdvancedDistanceSpin, m_distance);
  SetSpinPosition(kAdvancedJumpSpin, m_jump);
  ShowLegs();
  ShowDistance();
  ShowJump();
  for (int32_t id : {kAdvancedLegsEdit, kAdvancedDistanceEdit, kAdvancedJumpEdit}) {
    OnEditTyped(this, id, [this, id] {
      // Typing only marks the field. The text may be half finished, so it is not parsed until the
      // field is left or the page is checked.
      m_typed |= AdvancedFieldBit(id);
      SetModified(true);
    });
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id))) {
      QObject::connect(edit, &QLineEdit::editingFinished, this, [this, id] { OnFieldLeft(id); });
    }
  }

  CKVListControl list(this, kAdvancedUserList);
  const QWidget* listItem = GetDlgItem(kAdvancedUserList);
  // The single column fills the list less 4 pixels; a missing or very narrow list gives 0, not a
  // negative width.
  list.InsertColumn(0, {u"", std::max(0, (listItem != nullptr ? listItem->width() : 0) - 4)});
  if (auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kAdvancedUserList))) {
    tree->setHeaderHidden(true);
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateUserControls(); });
  }
  // The list and the check box come before UpdateUserControls, which decides from m_usersListed
  // and the box what is enabled.
  FillUserList();
  CKVButtonControl(this, kAdvancedProtectBox).SetCheck(Security().IsProtected() ? 1 : 0);
  UpdateUserControls();
  return true;
}

bool CDocAdvancedPage::OnSetActive() {
  // The Settings page may have changed the unit meanwhile; typed text stays as typed.
  if ((m_typed & kDistanceChanged) == 0) ShowDistance();
  if ((m_typed & kJumpChanged) == 0) ShowJump();
  return true;
}

// Besides refusing bad text, this turns typed text into values before another page can change the
// unit it was typed in.
bool CDocAdvancedPage::OnKillActive() { return ValidateValues(); }

void CDocAdvancedPage::SetSpinPosition(int32_t id, double value) {
  KVUpDownWidget* spin = Spin(id);
  if (spin == nullptr || !std::isfinite(value)) return;
  // Clamped before the cast, because converting a double outside the 16-bit range is undefined:
  // 40000 becomes 32767, and 12.9 becomes 12. The member keeps the exact value; only the arrow is
  // coarser.
  const double whole = std::trunc(std::clamp(value, -32768.0, 32767.0));
  spin->SetPosition(static_cast<int16_t>(whole));
}

void CDocAdvancedPage::ShowLegs() {
  CKVEditControl edit(this, kAdvancedLegsEdit);
  edit.SetText(m_legs == 0 ? GetAppString(kAppStringUnlimited) : QString::number(m_legs).toStdU16String());
}

// A negative distance is shown as zero; the member itself is left as it is.
void CDocAdvancedPage::ShowDistance() { ShowLength(this, kAdvancedDistanceEdit, std::max(m_distance, 0.0), Unit()); }

void CDocAdvancedPage::ShowJump() { ShowLength(this, kAdvancedJumpEdit, std::max(m_jump, 0.0), Unit()); }

// With `report` the reading helper may tell the user what is wrong; without it bad text just gives
// false. The word for no limit is compared first, since it is no number. On failure m_legs and the
// arrow keep their last good values.
bool CDocAdvancedPage::ReadLegs(bool report) {
  const std::u16string text = FieldText(this, kAdvancedLegsEdit);
  std::optional<int32_t> legs;
  if (text == GetAppString(kAppStringUnlimited)) {
    legs = 0;
  } else if (report) {
    legs = ReadTypedInteger(this, kAdvancedLegsEdit, 0, kLargestLegLimit);
  } else if (auto typed = ParseTypedInteger(text); typed && *typed >= 0 && *typed <= kLargestLegLimit) {
    legs = typed;
  }
  if (!legs) return false;
  // A typed 1 or 2 becomes 0, no limit, while 3 stays 3. ShowLegs then replaces the typed number
  // with the word.
  m_legs = *legs < kSmallestLegLimit ? 0 : *legs;
  SetSpinPosition(kAdvancedLegsSpin, m_legs == 0 ? 2 : m_legs);
  return true;
}

bool CDocAdvancedPage::ReadDistance(bool report) {
  const std::optional<double> distance = report ? ReadTypedField(this, kAdvancedDistanceEdit, Unit())
                                                : ParseTypedLength(FieldText(this, kAdvancedDistanceEdit), Unit());
  if (!distance) return false;
  // A negative length counts as zero. The arrow is moved along so that its next step starts from
  // the typed value.
  m_distance = std::max(*distance, 0.0);
  SetSpinPosition(kAdvancedDistanceSpin, m_distance);
  return true;
}

bool CDocAdvancedPage::ReadJump(bool report) {
  const std::optional<double> jump = report ? ReadTypedField(this, kAdvancedJumpEdit, Unit())
                                            : ParseTypedLength(FieldText(this, kAdvancedJumpEdit), Unit());
  if (!jump) return false;
  // A size beyond the limit is brought down to it without a message; the caller shows the result
  // in the field.
  m_jump = std::clamp(*jump, 0.0, kLargestLineJump);
  SetSpinPosition(kAdvancedJumpSpin, m_jump);
  return true;
}

void CDocAdvancedPage::OnFieldLeft(int32_t id) {
  const uint8_t bit = AdvancedFieldBit(id);
  // Passing through a field without typing changes nothing, so its rounded text is never read back
  // as a new value.
  if ((m_typed & bit) == 0) return;
  // Text that is no value stays as typed: leaving the page or OK refuses it with its message.
  bool read = false;
  switch (id) {
    case kAdvancedLegsEdit: read = ReadLegs(false); if (read) ShowLegs(); break;
    case kAdvancedDistanceEdit: read = ReadDistance(false); if (read) ShowDistance(); break;
    case kAdvancedJumpEdit: read = ReadJump(false); if (read) ShowJump(); break;
    default: break;
  }
  if (!read) return;
  // The text has become a value: the mark moves from typed to changed, and OnSetActive may again
  // show the field in a new unit.
  m_typed &= static_cast<uint8_t>(~bit);
  m_changed |= bit;
}

void CDocAdvancedPage::OnSpin(int32_t spinId, int16_t position) {
  switch (spinId) {
    case kAdvancedLegsSpin:
      // Position 2 means no limit and is kept as 0; position 3 is the smallest real limit.
      m_legs = position > 2 ? position : 0;
      ShowLegs();
      // ShowLegs has just replaced whatever was typed, so the field no longer counts as typed and
      // only the new value is pending.
      m_typed &= static_cast<uint8_t>(~kLegsChanged);
      m_changed |= kLegsChanged;
      CKVEditControl(this, kAdvancedLegsEdit).SetFocus();
      break;
    case kAdvancedDistanceSpin:
      // Positions are whole numbers on the scale m_distance is kept in, not in the unit shown. A
      // distance of 12.7 puts the arrow at 12, and moving it to 13 makes the distance exactly 13.
      m_distance = std::max<double>(position, 0.0);
      ShowDistance();
      m_typed &= static_cast<uint8_t>(~kDistanceChanged);
      m_changed |= kDistanceChanged;
      CKVEditControl(this, kAdvancedDistanceEdit).SetFocus();
      break;
    case kAdvancedJumpSpin:
      m_jump = std::clamp<double>(position, 0.0, kLargestLineJump);
      ShowJump();
      m_typed &= static_cast<uint8_t>(~kJumpChanged);
      m_changed |= kJumpChanged;
      CKVEditControl(this, kAdvancedJumpEdit).SetFocus();
      break;
    default: return;
  }
  SetModified(true);
}

bool CDocAdvancedPage::ValidateValues() {
  // Only what the user typed is read back: a shown value read again could differ from the
  // document's by its rounding and would record a change nobody made.
  struct Field {
    uint8_t bit;
    // The reader and the display method of each field are held as member pointers, so the three
    // fields share one loop and one order of checking.
    bool (CDocAdvancedPage::*read)(bool);
    void (CDocAdvancedPage::*show)();
  };
  for (const Field& field : {Field{kLegsChanged, &CDocAdvancedPage::ReadLegs, &CDocAdvancedPage::ShowLegs},
                             Field{kDistanceChanged, &CDocAdvancedPage::ReadDistance, &CDocAdvancedPage::ShowDistance},
                             Field{kJumpChanged, &CDocAdvancedPage::ReadJump, &CDocAdvancedPage::ShowJump}}) {
    if ((m_typed & field.bit) == 0) continue;
    // The first bad field ends the check. Fields before it have already been read and shown, but
    // m_typed is cleared only after the loop, so they keep their marks and are read again next
    // time.
    if (!(this->*field.read)(true)) return false;
    (this->*field.show)();
  }
  // All typed fields were read, so their marks join those left by the arrows and radio buttons.
  m_changed |= m_typed;
  m_typed = 0;
  return true;
}

void CDocAdvancedPage::ApplyToDocument(CKalvenDoc& document) {
  // A page that was never opened holds no values from the document and must not write its members
  // into it.
  if (!IsInitialised()) return;
  CKVDocument& model = document.Model();
  // Only marked fields are written. Text still marked in m_typed is not applied, so ValidateValues
  // has to succeed first.
  if ((m_changed & kLegsChanged) != 0) model.SetMaxNumOfLegs(m_legs, true);
  if ((m_changed & kDistanceChanged) != 0) model.SetMinDistToShapes(m_distance, true);
  if ((m_changed & kCrossingChanged) != 0) model.SetConnectBypassGroups(m_crossing != 0, true);
  if ((m_changed & kJumpChanged) != 0) model.SetLineJumpSize(m_jump, true);
  // A second Apply without further edits then writes nothing.
  m_changed = 0;
}

void CDocAdvancedPage::OnCommand(int32_t id) {
  switch (id) {
    case kAdvancedPassThroughRadio:
    case kAdvancedFlowAroundRadio:
      // Only the member and its mark change here; the model hears of it in ApplyToDocument.
      m_crossing = id == kAdvancedFlowAroundRadio ? 1 : 0;
      m_changed |= kCrossingChanged;
      SetModified(true);
      return;
    case kAdvancedProtectBox:
      // At once and for good: Cancel does not bring the old protection back.
      Security().SetProtected(CKVButtonControl(this, kAdvancedProtectBox).GetCheck() != 0);
      SecurityChanged();
      UpdateUserControls();
      return;
    case kAdvancedAddUser: AddUser(); return;
    case kAdvancedRemoveUser: RemoveUser(); return;
    case kAdvancedEditUser: EditUser(); return;
    case kAdvancedHtmlDefaults: HtmlDefaults(); return;
    default: CDocPropPage::OnCommand(id); return;
  }
}

// ---- users ----

// The change is in the document for good, whatever becomes of the sheet: it is to be saved.
void CDocAdvancedPage::SecurityChanged() { GetDocSheet()->GetDoc().SetModifiedFlag(true); }

void CDocAdvancedPage::FillUserList() {
  CKVListControl list(this, kAdvancedUserList);
  list.DeleteAllItems();
  std::vector<KVSAUserEntry> users;
  const int32_t code = m_listing(Security(), &users);
  // This flag also guards adding, removing and editing, so after a failed listing none of them
  // runs.
  m_usersListed = code == kSecurityOk;
  if (!m_usersListed) {
    // A list that stopped part way would let the user edit users who are not all there.
    ShowSecurityResult(code);
    return;
  }
  // Using the current count as the index appends each user, so the rows keep the order of the
  // listing.
  for (const KVSAUserEntry& user : users) list.InsertItem({.item = list.GetItemCount(), .text = user.login});
}

void CDocAdvancedPage::UpdateUserControls() {
  // The controls follow the check box as it stands now and also need a complete listing. Remove
  // and Edit need a selected row besides.
  const bool on = CKVButtonControl(this, kAdvancedProtectBox).GetCheck() != 0 && m_usersListed;
  std::u16string name;
  const bool selected = on && SelectedUser(name) >= 0;
  const auto enable = [this](int32_t id, bool enabled) {
    CKVControl control(this, id);
    if (enabled) {
      control.Enable();
    } else {
      control.Disable();
    }
  };
  enable(kAdvancedUserList, on);
  enable(kAdvancedAddUser, on);
  enable(kAdvancedRemoveUser, selected);
  enable(kAdvancedEditUser, selected);
}

// Returns the row and fills `name`, or returns -1 and leaves `name` alone when nothing is selected
// or the row cannot be read.
int32_t CDocAdvancedPage::SelectedUser(std::u16string& name) const {
  CKVListControl list(const_cast<CDocAdvancedPage*>(this), kAdvancedUserList);
  const int32_t index = list.GetFirstSelected();
  if (index < 0) return -1;
  KVListItem item{.item = index};
  if (!list.GetItem(item)) return -1;
  name = item.text;
  return index;
}

void CDocAdvancedPage::AddUser() {
  if (!m_usersListed) return;
  CKVSAEditUsrDlg dialog(this);
  if (dialog.DoModal() != kIdOk) return;
  // The module decides whether the user can be added. The row is inserted only after it agrees, so
  // the list does not show a user the document lacks.
  const int32_t code = Security().AddUser(dialog.GetUserName(), dialog.GetPassword());
  if (code == kSecurityOk) {
    SecurityChanged();
    CKVListControl list(this, kAdvancedUserList);
    list.InsertItem({.item = list.GetItemCount(), .text = dialog.GetUserName()});
  } else {
    ShowSecurityResult(code);
  }
  // Runs after a failure too, so the buttons always fit the selection as it is now.
  UpdateUserControls();
}

void CDocAdvancedPage::RemoveUser() {
  std::u16string name;
  // Row and name are taken together before the question: the name tells the module whom to remove,
  // the row tells the list which line to delete.
  const int32_t index = SelectedUser(name);
  if (!m_usersListed || index < 0) return;
  const int answer = kvplatform::GetUiHost().ShowAppMessage(
      kRemoveUserQuestion, kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion, {});
  if (answer != kvplatform::kAnswerYes) return;
  const int32_t code = Security().RemoveUser(name, {});
  if (code == kSecurityOk) {
    SecurityChanged();
    // The list is edited in place instead of being filled again, which is why the row must still
    // be the one read above.
    CKVListControl(this, kAdvancedUserList).DeleteItem(index);
  } else {
    ShowSecurityResult(code);
  }
  UpdateUserControls();
}

void CDocAdvancedPage::EditUser() {
  std::u16string name;
  const int32_t index = SelectedUser(name);
  if (!m_usersListed || index < 0) return;
  CKVSAEditUsrDlg dialog(this);
  dialog.SetUserName(name);
  // The password field opens on a fixed placeholder, as nothing here reads the stored password.
  dialog.SetPassword(kStoredPasswordPlaceholder);
  if (dialog.DoModal() != kIdOk) return;
  // The first pair names the user by the login the list showed; the second holds the login and
  // password from the dialog, so a user can be renamed here.
  const int32_t code =
      Security().EditUser({name, std::u16string()}, {dialog.GetUserName(), dialog.GetPassword()});
  if (code == kSecurityOk) {
    SecurityChanged();
    CKVListControl list(this, kAdvancedUserList);
    KVListItem item{.item = index};
    // The row is read before it is written, so that its other properties are written back as they
    // were and only the text changes.
    list.GetItem(item);
    item.text = dialog.GetUserName();
    list.SetItem(item);
  } else {
    ShowSecurityResult(code);
  }
  UpdateUserControls();
}

// The defaults are the document's own and are kept at the dialog's OK, whatever the sheet does.
void CDocAdvancedPage::HtmlDefaults() { EditHtmlExportDefaults(GetDocSheet()->GetModel(), this); }
