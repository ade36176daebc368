// The base of every dialog of the program: made from its template, context help by its template
// id (F1, and the small help button where the template has item 1399), values moved to and from
// its items by DoDataExchange, OK that reads and checks them before the dialog closes.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <cstdint>

#include "dialogs/base/dialog_template.h"
#include "dialogs/base/dialog_window.h"
#include "dialogs/base/help_show.h"

class QAbstractButton;
class KVDataExchange;

class CKVDialog : public CKVDialogWindow, public CKVHelpShow {
 public:
  // A modal dialog on the template; its help id is the template id.
  CKVDialog(KVDialogTemplate dialogTemplate, QWidget* parent);
  // For a modeless dialog that Create makes later; help id -1.
  CKVDialog();
  ~CKVDialog() override;

  // Makes the modeless window hidden and initialises it; false when it exists already.
  bool Create(KVDialogTemplate dialogTemplate, QWidget* parent);
  bool PrepareModal() override;

  // Shows the members in the items and sets up the help button. Derived dialogs call it first.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(KVDataExchange& exchange);
  // Runs DoDataExchange; false when a check failed while reading back.
  bool UpdateData(bool saveAndValidate);
  // Reads and checks the items; the dialog closes with OK only when every check passed.
  void OnOK() override;
  // A click on an item other than OK, Cancel and the help button.
  virtual void OnCommand(int32_t id);

  // Takes the help button away and removes the items; a second call finds nothing left.
  bool DestroyWindow();
  bool HasWindow() const { return m_windowMade; }

  int32_t GetHelpId() const override { return m_helpId; }
  QAbstractButton* GetHelpButton() const { return m_helpButton.data(); }

 protected:
  int32_t m_helpId = -1;

 private:
  void MakeWindow();
  void OnItemClicked(int32_t id);

  KVDialogTemplate m_template;
  bool m_windowMade = false;
  QPointer<QAbstractButton> m_helpButton;  // an item of the dialog
};
