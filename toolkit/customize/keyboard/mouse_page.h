// The "Mouse" page of the customisation sheet: for each kind of view the manager knows, no
// double-click command or one chosen from every command. The sheet adds it only while a mouse
// manager exists, which this program never makes.
#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "toolkit/customize/toolbar_customize.h"

class CKVSCommandCatalog;
class CKVSMouseManager;
class QLabel;
class QListWidget;
class QRadioButton;

class CKVSMousePage : public CKVSCustomizeSheetPage {
 public:
  CKVSMousePage(QWidget* frame, const CKVSCommandCatalog* catalog, CKVSMouseManager* manager,
                QWidget* parent = nullptr);

  // Keeps the catalogue alive as long as the page (one the page's maker built for it).
  void KeepCatalog(std::shared_ptr<const CKVSCommandCatalog> catalog) {
    m_catalogKeeper = std::move(catalog);
    m_catalog = m_catalogKeeper.get();
  }

  void OnInitDialog() override;
  void OnViewChanged();
  void OnNoDoubleClick();
  void OnAssociateDoubleClick();
  void OnSelChangeCommand();

  QListWidget* ViewList() const { return m_views; }
  QListWidget* CommandList() const { return m_commands; }
  QRadioButton* NoCommandRadio() const { return m_none; }
  QRadioButton* CommandRadio() const { return m_associate; }
  QLabel* Description() const { return m_description; }
  int CurrentView() const { return m_currentView; }

 private:
  void EnableCommands(bool on);
  std::u16string Prompt(uint32_t command) const;

  QPointer<QWidget> m_frame;
  const CKVSCommandCatalog* m_catalog;  // not owned, unless kept below
  std::shared_ptr<const CKVSCommandCatalog> m_catalogKeeper;
  CKVSMouseManager* m_manager;          // not owned
  int m_currentView = -1;
  QListWidget* m_views;  // owned through the QObject tree
  QRadioButton* m_none;
  QRadioButton* m_associate;
  QListWidget* m_commands;
  QLabel* m_description;
};
