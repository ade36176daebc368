/*
 * Runs the wizard as a chain of modal pages. Run makes a new page object for each step, asks its
 * Prepare whether it can show, runs it and follows its NextPage or BackPage. Pages write straight
 * into the caller's answers, while the table, field and custom lists belong to Run and are lent to
 * the pages by reference, so they outlive a single page. The wizard's `changed` flag tells a
 * page's Prepare that the data behind those lists must be read again.
 */
#include "wizards/orgchart/org_chart_wizard.h"

#include <algorithm>

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/base/dialog.h"
#include "dialogs/base/dialog_ids.h"
#include "platform/ui_host.h"
#include "wizards/orgchart/org_chart_controls.h"

namespace {

// Run switches on these values, and BackPage and NextPage answer them; -1 stands for no page in
// that direction.
enum OrgChartPageIndex { kOrgChartSourcePage, kOrgChartTablePage, kOrgChartFieldsPage, kOrgChartCustomPage, kOrgChartPagesPage };

QString OrgChartQt(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }
std::u16string OrgChartText(const QString& text) { return text.toStdU16String(); }

// The wizard buttons every page ends with: Back, Next (Finish on the last page) and Cancel.
void AddOrgChartButtons(KVDialogTemplate& page, bool last) {
  // The buttons take up y 150 to 164 of the 170 high page, so a page's own items have to end above
  // 150. Next and Finish share the id of OK and so arrive in OnOK; Back arrives in OnCommand.
  page.items.push_back({KVItemKind::kPushButton, kOrgChartBackId, u"< &Back", 98, 150, 50, 14});
  page.items.push_back({KVItemKind::kDefPushButton, kIdOk, last ? u"Finish" : u"&Next >", 148, 150, 50, 14});
  page.items.push_back({KVItemKind::kPushButton, kIdCancel, u"Cancel", 206, 150, 50, 14});
}

KVDialogTemplate OrgChartPageTemplate(int32_t id, std::u16string_view title, std::vector<KVDialogItem> items,
                                      bool last = false) {
  KVDialogTemplate page{id, std::u16string(kOrgChartCaption) + u" - " + std::u16string(title), 264, 170,
                        std::move(items)};
  AddOrgChartButtons(page, last);
  return page;
}

// One page: Prepare decides whether it shows (and refills its lists), OnOK is Next or Finish.
class KVOrgChartPage : public CKVDialog {
 public:
  KVOrgChartPage(CDBOrgChartWizard& wizard, KVDialogTemplate page)
      : CKVDialog(std::move(page), wizard.Parent()), m_wizard(wizard) {}
  // Called before the dialog runs, so it works on the answers and lists and not on the page's
  // items. Run skips it for the very first page and when it falls back to the page it came from.
  virtual bool Prepare() { return true; }
  virtual int BackPage() const = 0;
  virtual int NextPage() const = 0;
  // The page is left by Back: what it stores then.
  virtual void OnBack() {}

  // Derived pages call this first and stop when it fails, before they touch their items.
  bool OnInitDialog() override {
    if (!CKVDialog::OnInitDialog()) return false;
    if (BackPage() < 0) {
      if (QWidget* back = GetDlgItem(kOrgChartBackId)) back->setEnabled(false);
    }
    return true;
  }
  void OnCommand(int32_t id) override {
    if (id != kOrgChartBackId || BackPage() < 0) return;
    // Back stores the page's state without checking it; checks belong to OnOK. OnBack has to come
    // before EndDialog so that it runs while the dialog is still up.
    OnBack();
    EndDialog(kOrgChartBackId);
  }

 protected:
  template <class T>
  T* Item(int32_t id) const {
    // Null when the item is missing or of another widget class. The pages use the result
    // unchecked, so an id passed here must belong to the page's own template and T must fit its
    // kind.
    return qobject_cast<T*>(GetDlgItem(id));
  }

  void ShowNoData() { m_wizard.ShowFailure(std::u16string(kOrgChartNoData)); }

  CDBOrgChartWizard& m_wizard;
};

class KVOrgChartSourcePage : public KVOrgChartPage {
 public:
  explicit KVOrgChartSourcePage(CDBOrgChartWizard& wizard)
      : KVOrgChartPage(wizard, OrgChartPageTemplate(kOrgChartSourcePageId, u"Select Source",
                                                    {{KVItemKind::kStatic, kOrgChartHintId, u"", 7, 7, 250, 20},
                                                     {KVItemKind::kEdit, kOrgChartSourceEditId, u"", 7, 32, 190, 12},
                                                     {KVItemKind::kPushButton, kOrgChartSelectId, u"&Select...", 202, 31, 55, 14},
                                                     {KVItemKind::kRadioButton, kOrgChartOdbcId, u"ODBC-compiliant data source", 7, 56, 200, 10},
                                                     {KVItemKind::kRadioButton, kOrgChartFileId, u"File source", 7, 70, 200, 10}})) {}
  int BackPage() const override { return -1; }
  // Run asks after OnOK has stored the kind. A file has no tables, so its path goes straight to
  // the fields.
  int NextPage() const override { return m_wizard.Answers().odbc ? kOrgChartTablePage : kOrgChartFieldsPage; }

  bool OnInitDialog() override {
    if (!KVOrgChartPage::OnInitDialog()) return false;
    Item<QLabel>(kOrgChartHintId)->setWordWrap(true);
    Item<QLineEdit>(kOrgChartSourceEditId)->setText(OrgChartQt(m_wizard.Answers().source));
    ShowKind(m_wizard.Answers().odbc);
    return true;
  }
  // The base class is not called, as it handles nothing but Back and this page has none.
  void OnCommand(int32_t id) override {
    if (id == kOrgChartOdbcId || id == kOrgChartFileId) {
      ShowKind(id == kOrgChartOdbcId);
    } else if (id == kOrgChartSelectId) {
      Select();
    }
  }
  void OnOK() override {
    KVOrgChartAnswers& answers = m_wizard.Answers();
    answers.odbc = Item<QAbstractButton>(kOrgChartOdbcId)->isChecked();
    const std::u16string text = OrgChartText(Item<QLineEdit>(kOrgChartSourceEditId)->text());
    // An empty source keeps the page open without a message.
    if (text.empty()) return;
    if (text != answers.source) {
      m_wizard.changed = true;
      answers.source = text;
      // A table and role columns chosen for another source would not fit this one. The custom
      // columns stay, because the custom page later filters them by the new fields.
      answers.table.clear();
      answers.columns = {};
    }
    std::u16string failure;
    if (!answers.odbc) {
      // A file that cannot be read has no columns: the fields page says so.
      m_wizard.Source().OpenFile(answers.source, &failure);
      // The file is read anew at each OK, even under the same path, so the following pages must
      // rebuild their lists too.
      m_wizard.changed = true;
      EndDialog(kIdOk);
      return;
    }
    if (!m_wizard.Source().OpenOdbc(answers.source, nullptr, &failure)) {
      // The page stays open for another try. The new text is already in the answers, and `changed`
      // is still set if it differed.
      m_wizard.ShowFailure(failure);
      return;
    }
    EndDialog(kIdOk);
  }

 private:
  void ShowKind(bool odbc) {
    // The answer follows the click at once, because Select reads it to decide between connecting
    // and the file dialog.
    m_wizard.Answers().odbc = odbc;
    Item<QAbstractButton>(odbc ? kOrgChartOdbcId : kOrgChartFileId)->setChecked(true);
    Item<QLabel>(kOrgChartHintId)->setText(OrgChartQt(odbc ? kOrgChartOdbcHint : kOrgChartFileHint));
  }
  void Select() {
    std::u16string chosen;
    if (m_wizard.Answers().odbc) {
      std::u16string failure;
      const std::u16string connect = OrgChartText(Item<QLineEdit>(kOrgChartSourceEditId)->text());
      // Connects with whatever the edit box holds; `chosen` receives the completed connect text,
      // which then replaces it there.
      if (!m_wizard.Source().OpenOdbc(connect, &chosen, &failure)) {
        m_wizard.ShowFailure(failure);
        return;
      }
      m_wizard.changed = true;
    } else {
      kvplatform::FileDialogRequest request;
      request.types = {{u"Text Files (*.txt)", u"*.txt"}, {u"All Files (*.*)", u"*"}};
      request.defaultExtension = u"txt";
      const std::optional<std::vector<std::u16string>> paths = kvplatform::GetUiHost().ShowFileDialog(request);
      // A cancelled file dialog leaves `chosen` empty, and the edit box keeps its text.
      if (paths && !paths->empty()) chosen = paths->front();
    }
    // Only the edit box changes here; OnOK compares its text with the stored source and takes it
    // over.
    if (!chosen.empty()) Item<QLineEdit>(kOrgChartSourceEditId)->setText(OrgChartQt(chosen));
  }
};

class KVOrgChartTablePage : public KVOrgChartPage {
 public:
  KVOrgChartTablePage(CDBOrgChartWizard& wizard, std::vector<KVOrgChartSource::Table>& tables)
      : KVOrgChartPage(wizard, OrgChartPageTemplate(kOrgChartTablePageId, u"Select Table",
                                                    {{KVItemKind::kListBox, kOrgChartTableListId, u"", 7, 7, 250, 130}})),
        m_tables(tables) {}
  int BackPage() const override { return kOrgChartSourcePage; }
  int NextPage() const override { return kOrgChartFieldsPage; }

  bool Prepare() override {
    if (!m_wizard.changed) return true;
    std::u16string failure;
    // On failure `changed` stays set, so the next attempt to enter this page reads the tables
    // again.
    if (!m_wizard.Source().Tables(&m_tables, &failure) || m_tables.empty()) {
      ShowNoData();
      return false;
    }
    m_wizard.changed = false;
    return true;
  }
  bool OnInitDialog() override {
    if (!KVOrgChartPage::OnInitDialog()) return false;
    // The wrapper is built with a null dialog, as the widgets do not exist at that time; it has to
    // be attached here before use.
    m_list.Attach(this, kOrgChartTableListId);
    m_list.ResetContent();
    // Entries go in with the order of m_tables, which lets Selected() use the list row as an
    // index.
    for (const KVOrgChartSource::Table& table : m_tables) m_list.AddString(table.qualified);
    m_list.Enable();
    // The stored table chooses the first entry that begins with it.
    if (!m_wizard.Answers().table.empty()) m_list.SelectString(-1, m_wizard.Answers().table);
    return true;
  }
  void OnBack() override {
    if (const std::u16string* name = Selected()) m_wizard.Answers().table = *name;
  }
  void OnOK() override {
    const std::u16string* name = Selected();
    // Without a selected table the page stays open.
    if (name == nullptr || name->empty()) return;
    KVOrgChartAnswers& answers = m_wizard.Answers();
    if (*name != answers.table) {
      // Another table has other fields, so the roles are dropped and the fields page is told to
      // read again.
      m_wizard.changed = true;
      answers.table = *name;
      answers.columns = {};
    }
    EndDialog(kIdOk);
  }

 private:
  const std::u16string* Selected() const {
    const int row = m_list.GetCurSel();
    if (row < 0 || row >= static_cast<int>(m_tables.size())) return nullptr;
    // Answers the plain name, which KVOrgChartSource looks tables up by, although the list shows
    // the qualified one. The pointer holds until m_tables is refilled.
    return &m_tables[static_cast<size_t>(row)].name;
  }
  std::vector<KVOrgChartSource::Table>& m_tables;
  CKVListBox m_list{nullptr, kOrgChartTableListId};
};

// Shows the hint of the role list that takes the focus.
class KVOrgChartHintFilter : public QObject {
 public:
  KVOrgChartHintFilter(QLabel* hint, std::u16string_view text, QObject* parent)
      : QObject(parent), m_hint(hint), m_text(text) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && m_hint != nullptr) m_hint->setText(OrgChartQt(m_text));
    // The event goes on to the base class, so the list still receives its focus.
    return QObject::eventFilter(watched, event);
  }

 private:
  QLabel* m_hint;
  // The text is not copied, so what is passed in must outlive the filter.
  std::u16string_view m_text;
};

class KVOrgChartFieldsPage : public KVOrgChartPage {
 public:
  KVOrgChartFieldsPage(CDBOrgChartWizard& wizard, std::vector<std::u16string>& fields, KVOrgChartColumns& shown)
      : KVOrgChartPage(wizard, OrgChartPageTemplate(kOrgChartFieldsPageId, u"Select Fields",
                                                    {{KVItemKind::kStatic, -1, u"Name", 7, 9, 50, 8},
                                                     {KVItemKind::kDropList, kOrgChartNameListId, u"", 60, 7, 190, 80},
                                                     {KVItemKind::kStatic, -1, u"Title", 7, 27, 50, 8},
                                                     {KVItemKind::kDropList, kOrgChartTitleListId, u"", 60, 25, 190, 80},
                                                     {KVItemKind::kStatic, -1, u"Reports To", 7, 45, 50, 8},
                                                     {KVItemKind::kDropList, kOrgChartReportsToListId, u"", 60, 43, 190, 80},
                                                     {KVItemKind::kStatic, -1, u"Mail", 7, 63, 50, 8},
                                                     {KVItemKind::kDropList, kOrgChartMailListId, u"", 60, 61, 190, 80},
                                                     {KVItemKind::kStatic, kOrgChartFieldsHintId, u"", 7, 85, 250, 40}})),
        m_fields(fields),
        m_shown(shown) {}
  // Skips the table page for a file, mirroring the source page's NextPage.
  int BackPage() const override { return m_wizard.Answers().odbc ? kOrgChartTablePage : kOrgChartSourcePage; }
  int NextPage() const override { return kOrgChartCustomPage; }

  bool Prepare() override {
    if (!m_wizard.changed) {
      m_shown = m_wizard.Answers().columns;
      return true;
    }
    if (!m_wizard.ReadFields(&m_fields) || m_fields.empty()) {
      ShowNoData();
      return false;
    }
    // `changed` is left set on purpose of the next page: the custom page also depends on these
    // fields, and its Prepare clears the flag.
    m_shown = ChooseOrgChartColumns(m_fields, m_wizard.Answers().columns);
    return true;
  }
  bool OnInitDialog() override {
    if (!KVOrgChartPage::OnInitDialog()) return false;
    auto* hint = Item<QLabel>(kOrgChartFieldsHintId);
    hint->setWordWrap(true);  // the hints run over several lines
    // The order must match m_lists and Chosen(), which address the same roles by position.
    const struct {
      int32_t id;
      bool withEmpty;
      const std::u16string* chosen;
      std::u16string_view text;
    } roles[] = {{kOrgChartNameListId, false, &m_shown.name, kOrgChartNameHint},
                 {kOrgChartTitleListId, true, &m_shown.title, kOrgChartTitleHint},
                 {kOrgChartReportsToListId, false, &m_shown.reportsTo, kOrgChartReportsToHint},
                 {kOrgChartMailListId, true, &m_shown.mail, kOrgChartMailHint}};
    for (size_t r = 0; r < 4; ++r) {
      CKVDropDownList& list = m_lists[r];
      list.Attach(this, roles[r].id);
      list.ResetContent();
      // The optional roles start with an empty entry; the fields follow in order.
      if (roles[r].withEmpty) list.AddString(u"");
      for (const std::u16string& field : m_fields) list.AddString(field);
      // With no column chosen, title and mail take their empty entry 0, while name and reports-to
      // get -1 and show no selection. With the fields "Name" and "E-Mail", a mail column "E-Mail"
      // is entry 2, since the empty entry moves the fields down by one.
      const int32_t chosen = roles[r].chosen->empty() ? (roles[r].withEmpty ? 0 : -1)
                                                      : list.FindStringExact(-1, *roles[r].chosen);
      list.SetCurSel(chosen);
      // The list item is the filter's parent, so Qt deletes the filter together with it.
      if (QWidget* item = list.GetItemWindow()) item->installEventFilter(new KVOrgChartHintFilter(hint, roles[r].text, item));
    }
    m_lists[0].SetFocus();
    return true;
  }
  void OnBack() override {
    m_wizard.Answers().columns = Chosen();
    // With the flag cleared, the table page shows again from the tables at hand. For a file, the
    // source page's OK sets it anew.
    m_wizard.changed = false;
  }
  void OnOK() override {
    const KVOrgChartColumns columns = Chosen();
    // Stored before the check, so the answers hold the choice even when it is refused and the page
    // stays open.
    m_wizard.Answers().columns = columns;
    if (!OrgChartColumnsValid(columns)) {
      Item<QLabel>(kOrgChartFieldsHintId)->setText(OrgChartQt(kOrgChartSameFields));
      m_wizard.ShowFailure(std::u16string(kOrgChartSameFields));
      return;
    }
    EndDialog(kIdOk);
  }

 private:
  // A list without a selection gives an empty text, which OrgChartColumnsValid refuses for
  // reports-to.
  KVOrgChartColumns Chosen() const {
    KVOrgChartColumns columns;
    m_lists[0].GetText(columns.name);
    m_lists[1].GetText(columns.title);
    m_lists[2].GetText(columns.reportsTo);
    m_lists[3].GetText(columns.mail);
    return columns;
  }
  std::vector<std::u16string>& m_fields;
  KVOrgChartColumns& m_shown;
  // Name, title, reports to, mail.
  CKVDropDownList m_lists[4] = {{nullptr, kOrgChartNameListId},
                                {nullptr, kOrgChartTitleListId},
                                {nullptr, kOrgChartReportsToListId},
                                {nullptr, kOrgChartMailListId}};
};

class KVOrgChartCustomPage : public KVOrgChartPage {
 public:
  KVOrgChartCustomPage(CDBOrgChartWizard& wizard, std::vector<std::u16string>& fields, std::vector<std::u16string>& custom)
      : KVOrgChartPage(wizard, OrgChartPageTemplate(kOrgChartCustomPageId, u"Custom Fields",
                                                    {{KVItemKind::kListBox, kOrgChartColumnsListId, u"", 7, 7, 100, 130},
                                                     {KVItemKind::kPushButton, kOrgChartAddId, u">>", 112, 30, 35, 14},
                                                     {KVItemKind::kPushButton, kOrgChartRemoveId, u"<<", 112, 50, 35, 14},
                                                     {KVItemKind::kListBox, kOrgChartCustomListId, u"", 152, 7, 100, 110},
                                                     {KVItemKind::kPushButton, kOrgChartUpId, u"Up", 152, 121, 48, 14},
                                                     {KVItemKind::kPushButton, kOrgChartDownId, u"Down", 204, 121, 48, 14}})),
        m_fields(fields),
        m_custom(custom) {}
  int BackPage() const override { return kOrgChartFieldsPage; }
  int NextPage() const override { return kOrgChartPagesPage; }

  bool Prepare() override {
    if (!m_wizard.changed) return true;
    if (!m_wizard.ReadFields(&m_fields) || m_fields.empty()) {
      ShowNoData();
      return false;
    }
    const std::vector<std::u16string> stored = SplitOrgChartCustom(m_wizard.Answers().custom);
    m_custom.clear();
    for (const std::u16string& field : m_fields) {
      // Stored columns that the source lacks drop out, and the rest take the order of the fields:
      // the stored text "Phone, City" with the fields City, Name, Phone becomes City, Phone.
      if (std::find(stored.begin(), stored.end(), field) != stored.end()) m_custom.push_back(field);
    }
    // This is the last page whose lists depend on the data, so the change is now dealt with.
    m_wizard.changed = false;
    return true;
  }
  bool OnInitDialog() override {
    if (!KVOrgChartPage::OnInitDialog()) return false;
    m_columns.Attach(this, kOrgChartColumnsListId);
    m_chosen.Attach(this, kOrgChartCustomListId);
    m_columns.ResetContent();
    for (const std::u16string& field : m_fields) m_columns.AddString(field);
    m_columns.Enable();
    m_chosen.Enable();
    ShowCustom();
    return true;
  }
  void OnCommand(int32_t id) override {
    // Read before anything else, because ShowCustom empties the list and the selection goes with
    // it. It is -1 when nothing is selected.
    const int row = m_chosen.GetCurSel();
    if (id == kOrgChartAddId) {
      const int column = m_columns.GetCurSel();
      if (column >= 0 && column < static_cast<int>(m_fields.size()) &&
          AddOrgChartCustom(m_custom, m_fields[static_cast<size_t>(column)])) {
        ShowCustom();
      }
      m_chosen.SetFocus();
    } else if (id == kOrgChartRemoveId) {
      if (row >= 0) {
        // The list box shows m_custom entry for entry, so its row is also the index here.
        m_custom.erase(m_custom.begin() + row);
        ShowCustom();
      }
    } else if (id == kOrgChartUpId || id == kOrgChartDownId) {
      // The moved entry is not selected afterwards; a move that cannot be made changes nothing.
      if (MoveOrgChartCustom(m_custom, row, id == kOrgChartUpId ? -1 : 1)) ShowCustom();
      m_chosen.SetFocus();
    } else {
      // Passes Back on to the base class; without this the button would do nothing on this page.
      KVOrgChartPage::OnCommand(id);
    }
  }
  void OnBack() override { m_wizard.Answers().custom = JoinOrgChartCustom(m_custom); }
  void OnOK() override {
    m_wizard.Answers().custom = JoinOrgChartCustom(m_custom);
    EndDialog(kIdOk);
  }

 private:
  // Has to follow every change of m_custom, or the rows read in OnCommand would point at the wrong
  // columns.
  void ShowCustom() {
    m_chosen.ResetContent();
    for (const std::u16string& column : m_custom) m_chosen.AddString(column);
  }
  std::vector<std::u16string>& m_fields;
  std::vector<std::u16string>& m_custom;
  CKVListBox m_columns{nullptr, kOrgChartColumnsListId};
  CKVListBox m_chosen{nullptr, kOrgChartCustomListId};
};

class KVOrgChartPagesPage : public KVOrgChartPage {
 public:
  explicit KVOrgChartPagesPage(CDBOrgChartWizard& wizard)
      : KVOrgChartPage(wizard, OrgChartPageTemplate(kOrgChartPagesPageId, u"Pages",
                                                    {{KVItemKind::kRadioButton, kOrgChartOnePageId, u"Build chart on a one page", 7, 20, 200, 10},
                                                     {KVItemKind::kRadioButton, kOrgChartFewPagesId, u"Build chart on a few pages", 7, 36, 200, 10}},
                                                    true)) {}
  int BackPage() const override { return kOrgChartCustomPage; }
  int NextPage() const override { return -1; }

  bool Prepare() override {
    const KVOrgChartAnswers& answers = m_wizard.Answers();
    // The last gate before the wizard can finish: a source, a reports-to column and, for ODBC, a
    // table. When one is lacking, the user stays on the custom page and no message appears.
    return !answers.source.empty() && !answers.columns.reportsTo.empty() && !(answers.odbc && answers.table.empty());
  }
  bool OnInitDialog() override {
    if (!KVOrgChartPage::OnInitDialog()) return false;
    Item<QAbstractButton>(m_wizard.Answers().onePage ? kOrgChartOnePageId : kOrgChartFewPagesId)->setChecked(true);
    return true;
  }
  void OnBack() override { m_wizard.Answers().onePage = Item<QAbstractButton>(kOrgChartOnePageId)->isChecked(); }
  void OnOK() override {
    // Finish stores the same single choice as Back.
    OnBack();
    EndDialog(kIdOk);
  }
};

}  // namespace

// The answers are held by reference, so the caller's object must outlive the wizard and sees each
// change as it is stored.
CDBOrgChartWizard::CDBOrgChartWizard(KVOrgChartAnswers& answers, QWidget* parent) : m_answers(answers), m_parent(parent) {}

CDBOrgChartWizard::~CDBOrgChartWizard() = default;

bool CDBOrgChartWizard::ReadFields(std::vector<std::u16string>* fields) {
  std::u16string failure;
  // The reason is not passed on; the pages show their general no-data message instead.
  return m_source.Fields(m_answers.table, fields, &failure);
}

void CDBOrgChartWizard::ShowFailure(const std::u16string& text) const {
  kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageOkOnly | kMessageIconExclamation,
                                         std::u16string(kOrgChartCaption));
}

int32_t CDBOrgChartWizard::Run() {
  m_answers.query.clear();
  // The lists below start empty, so the flag starts set and makes the first page that needs data
  // read it.
  changed = true;
  // Kept here and not in the pages, because a page object lasts for one step only.
  std::vector<KVOrgChartSource::Table> tables;
  std::vector<std::u16string> fields;
  std::vector<std::u16string> custom;
  KVOrgChartColumns shown;
  int index = kOrgChartSourcePage;
  int previous = kOrgChartSourcePage;
  for (;;) {
    std::unique_ptr<KVOrgChartPage> page;
    switch (index) {
      case kOrgChartSourcePage: page = std::make_unique<KVOrgChartSourcePage>(*this); break;
      case kOrgChartTablePage: page = std::make_unique<KVOrgChartTablePage>(*this, tables); break;
      case kOrgChartFieldsPage: page = std::make_unique<KVOrgChartFieldsPage>(*this, fields, shown); break;
      case kOrgChartCustomPage: page = std::make_unique<KVOrgChartCustomPage>(*this, fields, custom); break;
      default: page = std::make_unique<KVOrgChartPagesPage>(*this); break;
    }
    // A page that cannot show keeps the wizard on the page it came from.
    if (index != previous && !page->Prepare()) {
      // Makes both indexes equal, so the next pass skips Prepare and shows the former page
      // directly. From the source page (0) to a table page (1) that cannot show, `index` goes back
      // to 0 and the source page opens again.
      index = previous;
      continue;
    }
    const int result = page->DoModal();
    // The dialog could not be run; the query is still empty at this point, although the answer is
    // 1.
    if (result == -1) return 1;
    if (result == kOrgChartBackId) {
      previous = index;
      // Asked after OnBack, so it goes by the answers as the page left them.
      index = page->BackPage();
      continue;
    }
    // Anything but OK and Back counts as cancelling. What the pages have stored in the answers by
    // then is not undone.
    if (result != kIdOk) {
      m_source.Close();
      return 0;
    }
    if (page->NextPage() < 0) break;
    previous = index;
    index = page->NextPage();
  }
  // The query needs the open connection for table lookup and quoting, so it is built before Close.
  // For a file it stays empty, as cleared at the start.
  if (m_answers.odbc) m_answers.query = m_source.Query(m_answers);
  m_source.Close();
  return 1;
}
