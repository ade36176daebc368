// Tabbed property sheets and their pages. A page makes its items when it is first shown; leaving
// a page asks it to read and check its values (OnKillActive), and a page that refuses keeps the
// sheet on it, on a tab change, on Apply Now and on OK alike. OK and Apply Now apply every page
// that was shown; Cancel applies nothing.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/base/dialog_template.h"
#include "dialogs/base/dialog_window.h"
#include "dialogs/base/help_show.h"

class QStackedWidget;
class QTabBar;
class KVDataExchange;
class CKVPropertySheet;

class CKVPropertyPage : public QWidget {
 public:
  // The template's caption is the tab's text.
  explicit CKVPropertyPage(KVDialogTemplate pageTemplate);
  ~CKVPropertyPage() override;

  int32_t GetTemplateId() const { return m_template.id; }
  const std::u16string& GetCaption() const { return m_template.caption; }
  // Whether the page has been shown and made its items.
  bool IsInitialised() const { return m_initialised; }
  CKVPropertySheet* GetSheet() const { return m_sheet; }

  // Shows the values in the items.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(KVDataExchange& exchange);
  bool UpdateData(bool saveAndValidate);
  virtual bool OnSetActive() { return true; }
  // Reads and checks the items; false keeps the page active.
  virtual bool OnKillActive() { return UpdateData(true); }
  // Hands the page's values on (OK and Apply Now); false keeps the sheet open on the page.
  virtual bool OnApply();
  virtual void OnOK() {}
  virtual void OnCancel() {}
  // A click on one of the page's buttons.
  virtual void OnCommand(int32_t id);

  // A modified page makes the sheet's Apply Now available.
  void SetModified(bool modified = true);
  bool IsModified() const { return m_modified; }

  QWidget* GetDlgItem(int32_t id) const;

 private:
  friend class CKVPropertySheet;
  void MakeItems();
  void RemoveItems();

  KVDialogTemplate m_template;
  CKVPropertySheet* m_sheet = nullptr;  // not owned: the sheet owns the page
  bool m_initialised = false;
  bool m_modified = false;
};

class CKVPropertySheet : public CKVDialogWindow, public CKVHelpShow {
 public:
  CKVPropertySheet(std::u16string caption, QWidget* parent, int32_t firstPage = 0);
  // The caption from the application's texts.
  CKVPropertySheet(int32_t captionId, QWidget* parent, int32_t firstPage = 0);
  ~CKVPropertySheet() override;

  // The sheet owns its pages; answers the page.
  CKVPropertyPage* AddPage(std::unique_ptr<CKVPropertyPage> page);
  int32_t GetPageCount() const { return static_cast<int32_t>(m_pages.size()); }
  CKVPropertyPage* GetPage(int32_t index) const;
  int32_t GetActiveIndex() const { return m_active; }
  CKVPropertyPage* GetActivePage() const { return GetPage(m_active); }
  // Leaves the active page for another; false when the active page refuses.
  bool SetActivePage(int32_t index);

  // Called before DoModal by sheets that want no Apply Now button.
  void HideApplyButton() { m_hideApply = true; }

  bool PrepareModal() override;
  // Shows the first page and sets up the help button.
  virtual bool OnInitDialog();
  // The Apply Now button: the active page is left and every shown page applied; false when the
  // page refused or a page did not apply.
  virtual bool OnApplyNow();
  void OnOK() override;
  void OnCancel() override;
  // Applies every shown page in order; false at the first that refuses, which becomes active.
  virtual bool ApplyPages();

  int32_t GetHelpId() const override { return m_helpId; }
  QAbstractButton* GetHelpButton() const { return m_helpButton.data(); }
  QAbstractButton* GetApplyButton() const { return m_applyButton.data(); }
  // Called by a page whose modified state changed.
  virtual void PageModifiedChanged();

 protected:
  int32_t m_helpId = -1;

 private:
  void MakeWindow();
  void ShowPage(int32_t index);
  void OnTabChanged(int index);

  std::u16string m_caption;
  int32_t m_firstPage = 0;
  std::vector<CKVPropertyPage*> m_pages;  // owned by the page stack as its widgets
  int32_t m_active = -1;
  bool m_hideApply = false;
  bool m_revertingTab = false;
  QTabBar* m_tabs = nullptr;            // an item of the sheet
  QStackedWidget* m_stack = nullptr;    // an item of the sheet
  QPointer<QAbstractButton> m_helpButton;
  QPointer<QAbstractButton> m_applyButton;
};
