// The "Customize" window: a modeless sheet of pages over the frame. While it is open the toolkit
// is in customisation mode (bars take dragged buttons, the rest of the frame is disabled). The
// sheet owns the command collection the pages show: every command of the application's menus,
// sorted into categories named after the menus, as buttons ready to be dragged onto bars. Only
// one sheet is open at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QPointer>

class CKVSCustomizePage;
class CKVSMenu;
class CKVSMenuPage;
class CKVSOptionsPage;
class CKVSToolBar;
class CKVSToolbarButton;
class CKVSToolbarsPage;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;

// Option bits of the sheet.
inline constexpr uint32_t kCustomizeMenuShadows = 0x1;
inline constexpr uint32_t kCustomizeTextLabels = 0x2;
inline constexpr uint32_t kCustomizeLook2000 = 0x4;
inline constexpr uint32_t kCustomizeMenuAnimations = 0x8;
inline constexpr uint32_t kCustomizeNoHelp = 0x10;
inline constexpr uint32_t kCustomizeContextHelp = 0x20;
// What the application passes.
inline constexpr uint32_t kCustomizeAppOptions = 31;

class CKVSToolbarCustomize;

// A page of the sheet. The sheet calls OnInitDialog the first time the page is shown and
// OnDestroy when the sheet closes; the page's window title is its tab text.
class CKVSCustomizeSheetPage : public QWidget {
 public:
  explicit CKVSCustomizeSheetPage(QWidget* parent = nullptr) : QWidget(parent) {}
  virtual void OnInitDialog() {}
  virtual void OnDestroy() {}
  // The sheet holding the page; null before it is added.
  CKVSToolbarCustomize* Sheet() const;
};

// Makes one page for the sheet; null makes none. The sheet owns what it returns.
using KVSCustomizePageFactory = std::function<QWidget*(CKVSToolbarCustomize& sheet)>;

// The standard pages another library provides; each is asked for once per sheet, and shows
// only when the factory is set and makes a page.
enum class KVSStandardPage { kKeyboard, kMouse };
void SetStandardPageFactory(KVSStandardPage which, KVSCustomizePageFactory factory);

class CKVSToolbarCustomize : public QDialog {
 public:
  // The extra pages are the application's own, added after the standard ones and before Options.
  CKVSToolbarCustomize(QWidget* frame, bool menusAsCategories, uint32_t options = kCustomizeAppOptions,
                       std::vector<KVSCustomizePageFactory> extraPages = {});
  ~CKVSToolbarCustomize() override;

  // Shows the sheet and enters customisation mode; false (mode left off) when another sheet is
  // open or the frame is gone. The sheet deletes itself when it closes.
  bool Create();
  // The open sheet, null when none.
  static CKVSToolbarCustomize* Current();

  void EnableUserDefinedToolbars(bool enable);

  // Adds a copy of the button to the category (and to "All Commands"); false when refused.
  bool AddButton(const std::u16string& category, const CKVSToolbarButton& button, int index = -1);
  // Every command of the menu, sorted under the given category or the menu's own names.
  void AddMenuCommands(const CKVSMenu* menu, bool nested, const std::u16string* category);

  // One row per category in first-filled order, then "All Commands"; the row's data is its name.
  void FillCategoriesListBox(QListWidget& list) const;
  void FillCategoriesComboBox(QComboBox& combo) const;
  // One row per command of "All Commands"; the row's data is the command id.
  void FillAllCommandsList(QListWidget& list) const;
  // The text of the command's first button in "All Commands"; null when none.
  const std::u16string* GetCommandName(uint32_t command) const;

  using ButtonList = std::vector<std::unique_ptr<CKVSToolbarButton>>;
  // A category's buttons; null for a name the sheet does not have.
  const ButtonList* CategoryButtons(const std::u16string& name) const;
  const std::vector<std::u16string>& CategoryOrder() const { return m_categoryOrder; }
  const std::u16string& AllCommandsName() const { return m_allCommandsName; }

  // Page-adding surface: a page joins the tabs in call order (Options stays last while the
  // sheet is being built). The sheet owns it.
  void AddPage(QWidget* page);
  int PageCount() const;
  QWidget* Page(int index) const;
  void SetActivePage(int index);
  QWidget* ActivePage() const;
  QTabWidget* Tabs() const { return m_tabs; }

  CKVSCustomizePage* CommandsPage() const { return m_commandsPage; }
  CKVSToolbarsPage* ToolbarsPage() const { return m_toolbarsPage; }
  CKVSMenuPage* MenuPage() const { return m_menuPage; }
  CKVSOptionsPage* OptionsPage() const { return m_optionsPage; }
  QPushButton* CloseButton() const { return m_close; }
  QPushButton* HelpButton() const { return m_help; }

  QWidget* Frame() const { return m_frame; }
  uint32_t Options() const { return m_options; }

  // A bar was shown or hidden while the sheet is open: the Toolbars page follows.
  void OnToolbarShown(CKVSToolBar* bar, bool shown);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildPages(std::vector<KVSCustomizePageFactory> extraPages);
  void AddApplicationMenus();
  void InitPage(int index);
  void SetCustomizeMode(bool on);
  void EndSheet();

  QPointer<QWidget> m_frame;
  bool m_menusAsCategories;
  uint32_t m_options;
  std::u16string m_allCommandsName;
  std::map<std::u16string, ButtonList> m_categories;
  std::vector<std::u16string> m_categoryOrder;
  QTabWidget* m_tabs;  // owned through the QObject tree, as are the pages
  QPushButton* m_close;
  QPushButton* m_help;
  CKVSCustomizePage* m_commandsPage = nullptr;
  CKVSToolbarsPage* m_toolbarsPage = nullptr;
  CKVSMenuPage* m_menuPage = nullptr;
  CKVSOptionsPage* m_optionsPage = nullptr;
  std::vector<QPointer<QWidget>> m_initialised;
  std::vector<QPointer<QWidget>> m_disabled;
  bool m_modeOn = false;
  bool m_ended = false;
};
