// The "Custom Properties" dialog: one row a custom property of one object (a label and an editor
// of the property's type) in a scrolling panel, the prompt of the row that has the focus, and
// "Define..." to change the definitions. OK writes the changed values to the object's cells
// through the undo collector; the caller brackets the run in one user action of the document.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/base/dialog.h"
#include "dialogs/customprops/scroll_ctrl.h"

class CKVCommandHistory;
class CKVControl;
class CKVCustomProp;
class CKVDocument;
class CKVPaint;
class KVCtrlItem;

inline constexpr int32_t kCustomPropDialogId = 501;
inline constexpr int32_t kCustomPropPromptText = 1075;
inline constexpr int32_t kCustomPropDefineButton = 1082;
inline constexpr int32_t kCustomPropRowPanel = 1088;
inline constexpr int32_t kCustomPropPromptLabel = 1372;
inline constexpr int32_t kCustomPropUpperLine = 1404;
inline constexpr int32_t kCustomPropLowerLine = 1405;
// Row r's label is kCustomPropFirstLabel + r; a String, Number, Fixed List or Boolean editor is
// kCustomPropFirstEditor + r; the k-th Variable List or Color editor is kCustomPropFirstListEditor + k.
inline constexpr int32_t kCustomPropFirstLabel = 1100;
inline constexpr int32_t kCustomPropFirstEditor = 1500;
inline constexpr int32_t kCustomPropFirstListEditor = 2500;

// Which properties the dialog shows.
inline constexpr int32_t kCustomPropShowVisible = 0;  // every property whose Invisible is clear
inline constexpr int32_t kCustomPropShowVerify = 1;   // of those, only the ones marked Verify

class CKVDlgCustomProp : public CKVDialog {
 public:
  // The collector records every cell change; the document resolves palette colours of colour
  // rows (null: the default palette). A null object shows no rows and commits nothing.
  CKVDlgCustomProp(CKVCommandHistory* collector, CKVPaint* object, int32_t verifyMode,
                   CKVDocument* document, QWidget* parent = nullptr);
  ~CKVDlgCustomProp() override;

  // Answers false: the dialog puts the focus on the first editor itself.
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

  // Makes the rows of the shown properties anew, loads them and fits the dialog to them.
  void BuildRows();
  void LoadRows();
  // Reads every row and writes what changed to the object's cells.
  void CommitRows();
  // Makes the dialog d pixels shorter (longer for a negative d), the panel losing the height.
  void ResizeBy(int32_t pixels);
  // The prompt of the row whose control the window is; nothing for any other window.
  void ShowPromptFor(QWidget* window);
  // Enter in a Variable List row adds the typed text as an entry of that row's list.
  void AddTypedEntries(QWidget* window);
  // Writes what was typed, runs the define dialog and, on OK, applies it and rebuilds the rows.
  void OnDefine();

  KVScrollCtrl* GetRowPanel() const { return m_rowPanel.data(); }
  // Pixels by which the dialog is now shorter than its template.
  int32_t GetShrink() const { return m_shrink; }
  CKVPaint* GetObject() const { return m_object; }

 private:
  void DeleteRows();
  void AddRowsOf(int32_t shownIndex, int32_t& listIndex, CKVCustomProp& property);
  void FocusFirstEditor();

  CKVPaint* m_object;               // not owned
  CKVCommandHistory* m_collector;   // not owned
  int32_t m_verifyMode;
  CKVDocument* m_document;          // not owned
  std::vector<std::unique_ptr<KVCtrlItem>> m_rows;
  std::vector<int32_t> m_ownerDrawnIds;
  int32_t m_shrink = 0;
  QPointer<KVScrollCtrl> m_rowPanel;  // a child of the dialog, made with its window
  std::unique_ptr<CKVControl> m_okButton;
  std::unique_ptr<CKVControl> m_cancelButton;
  std::unique_ptr<CKVControl> m_defineButton;
  std::unique_ptr<CKVControl> m_promptText;
};
