// The "Define Custom Properties" dialog: edits a working copy of an object's custom properties
// (add, delete, change each one's cells) with a list of them all. The owner reads the working list
// once the dialog closed with OK and applies it to the object with ApplyCustomPropDefinitions;
// after Cancel it ignores the list.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog.h"
#include "dialogs/styles/color_combo_box.h"
#include "model/base/color/color.h"
#include "model/cells/objects/custom_prop.h"

class CKVCommandHistory;
class CKVDocument;
class CKVPaint;
class QPainter;
class QRect;
class QTreeWidget;

inline constexpr int32_t kDefineCustomPropDialogId = 502;
inline constexpr int32_t kDefineCustomPropLabelId = 1071;
inline constexpr int32_t kDefineCustomPropTypeId = 1072;
inline constexpr int32_t kDefineCustomPropFormatId = 1073;
inline constexpr int32_t kDefineCustomPropValueId = 1074;
inline constexpr int32_t kDefineCustomPropPromptId = 1075;
inline constexpr int32_t kDefineCustomPropListId = 1076;
inline constexpr int32_t kDefineCustomPropNewId = 1079;
inline constexpr int32_t kDefineCustomPropDeleteId = 1080;
inline constexpr int32_t kDefineCustomPropInvisibleId = 1081;
inline constexpr int32_t kDefineCustomPropVerifyId = 1082;
inline constexpr int32_t kDefineCustomPropColorListId = 1216;
inline constexpr int32_t kDefineCustomPropValueLabelId = 1416;

class CKVDlgDefineCustomProp;

// The list of properties: one row a property, its cells fitted to the columns, the label in blue
// (cyan on the highlight of the selected row), a grey line under each row.
class CCPListCtrl : public CKVListControl {
 public:
  CCPListCtrl(CKVDlgDefineCustomProp& owner, QWidget* dialog, int32_t itemId);

  // Report columns, single selection, painted rows; a click on a row goes to the owner.
  void SetUp();
  // One row a property of the list, in list order.
  void Fill(const std::vector<std::unique_ptr<CKVCustomProp>>& props);
  // Selects and focuses the row of the property (row 0 when no row has it), no other.
  void SelectProperty(const CKVCustomProp* prop);
  // The property a row stands for; null for a row outside the list.
  CKVCustomProp* PropertyOfRow(int32_t row) const;
  void RepaintRows();

  // Paints one row: the row's property, its pixels, whether it is selected.
  void DrawItem(QPainter& painter, const QRect& rect, const CKVCustomProp& prop,
                bool selected) const;

  QTreeWidget* Tree() const;

 private:
  CKVDlgDefineCustomProp& m_owner;
};

class CKVDlgDefineCustomProp : public CKVDialog {
 public:
  explicit CKVDlgDefineCustomProp(QWidget* parent = nullptr);
  ~CKVDlgDefineCustomProp() override;

  // Copies every property of the object's list into the working list; an empty list gives the
  // working list one new property.
  void LoadList(const std::vector<const CKVCustomProp*>& props);
  // The object's own rows.
  void LoadList(const CKVPaint& object);
  // The document whose palette the colour list's standard colours show; null: none drawn.
  void SetDocument(CKVDocument* document) { m_document = document; }

  // What OK leaves for the owner.
  const std::vector<std::unique_ptr<CKVCustomProp>>& GetWorkingList() const {
    return m_working;
  }
  // The property shown in the fields; null for none.
  CKVCustomProp* GetCurrent() const { return m_current; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

  // A click on a row of the list (from the list).
  void OnListRowClicked(int32_t row);

  // The parsed colours of a Color property's Format, in Format order.
  const std::vector<std::pair<KV_COLOR, std::u16string>>& GetColorEntries() const {
    return m_colorEntries;
  }
  CCommonColorComboBox* GetColorList() const;
  CCPListCtrl* GetPropertyList() const { return m_propList.get(); }

 private:
  void LoadFields();
  void SaveFields();
  void UpdateTypeControls();
  void FormatChanged();
  void OnTypeOrFlagChanged();
  void OnNew();
  void OnDelete();
  int32_t SelectedType() const;
  void WireItems();

  std::vector<std::unique_ptr<CKVCustomProp>> m_working;
  CKVCustomProp* m_current = nullptr;  // into m_working
  std::vector<std::pair<KV_COLOR, std::u16string>> m_colorEntries;
  bool m_ready = false;
  CKVDocument* m_document = nullptr;  // not owned

  QPointer<CCommonColorComboBox> m_colorList;  // a child of the dialog once it is made
  std::unique_ptr<CCPListCtrl> m_propList;
  std::unique_ptr<CKVEditControl> m_label;
  std::unique_ptr<CKVComboBoxControl> m_type;
  std::unique_ptr<CKVEditControl> m_format;
  std::unique_ptr<CKVEditControl> m_value;
  std::unique_ptr<CKVEditControl> m_prompt;
  std::unique_ptr<CKVButtonControl> m_invisible;
  std::unique_ptr<CKVButtonControl> m_verify;
  std::unique_ptr<CKVStaticControl> m_valueLabel;
};

// Applies the dialog's working list to the object's rows, matched by position: a row that differs
// from its definition gets all seven cells set, rows past the list are deleted from the last one
// down, definitions past the rows are appended as copies; each change is recorded in the history
// (null: none).
void ApplyCustomPropDefinitions(const CKVDlgDefineCustomProp& dialog, CKVCommandHistory* history,
                                CKVPaint& object);
