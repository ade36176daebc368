// The "Define Styles" dialog: creates, changes, renames and deletes the document's named styles,
// chooses which attribute parts each includes and edits the line and fill parts with the shape
// property sheet and the text parts with the text sheet, while a sample rectangle and polyline
// show the style. Nothing reaches the document before Apply or OK; then every change goes in as
// one undo step.
#pragma once

#include <QPointer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/base/dialog.h"
#include "model/document/containers/style.h"
#include "sheets/preview/preview_control.h"

class CKVDocument;
class CKVPaint;
class CKVPlaceObject;
class QComboBox;

inline constexpr int32_t kDefineStylesDialogId = 489;
inline constexpr int32_t kDefineStylesStyleList = 1200;
inline constexpr int32_t kDefineStylesBasedOnList = 1201;
inline constexpr int32_t kDefineStylesAddChange = 1202;
inline constexpr int32_t kDefineStylesDelete = 1203;
inline constexpr int32_t kDefineStylesRename = 1204;
// The "Includes" check boxes, one a flag bit from 0x1 up.
inline constexpr int32_t kDefineStylesFirstInclude = 1000;
inline constexpr int32_t kDefineStylesLastInclude = 1006;
// The "Change" buttons run from the text block (1205) up to the line pen (1211).
inline constexpr int32_t kDefineStylesTextBlockButton = 1205;
inline constexpr int32_t kDefineStylesParagraphButton = 1206;
inline constexpr int32_t kDefineStylesTextButton = 1207;
inline constexpr int32_t kDefineStylesShadowButton = 1208;
inline constexpr int32_t kDefineStylesFillButton = 1209;
inline constexpr int32_t kDefineStylesLineEndsButton = 1210;
inline constexpr int32_t kDefineStylesLinePenButton = 1211;
inline constexpr int32_t kDefineStylesPreview = 1213;

class CKVDefineStylesDlg : public CKVDialog {
 public:
  // The first drawable of the selection seeds new styles.
  CKVDefineStylesDlg(CKVDocument& document, QWidget* parent, const std::vector<CKVPlaceObject*>& selection);
  ~CKVDefineStylesDlg() override;

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

  // What the dialog shows and edits.
  const CKVStyle& GetWorkingStyle() const { return m_working; }
  bool IsModified() const { return m_modified; }
  CKVPreviewControl* GetPreview() const { return m_preview.data(); }
  QComboBox* GetStyleList() const;
  QComboBox* GetBasedOnList() const;

 private:
  // The style of index i as the dialog sees it: edited, deleted (null) or the document's.
  const CKVStyle* GetStyle(int32_t index) const;
  void FillCombos();
  void LoadWorkingStyle();
  void UpdateButtons();
  void UpdatePartControls();
  void ApplyPreviewAttributes();
  void BuildPreviewSamples();
  // The sample whose values the sheet's pages last set.
  CKVPaint* LastSample() const;

  void OnStyleChosen();
  void OnBasedOnChosen();
  void OnIncludeToggled(int32_t id);
  void OnAdd();
  void StoreChanges();
  void OnRename();
  void OnDelete();
  void OnLineOrFillPart(bool fillPage);
  // Opens the text sheet on the included text parts, starting on the page of `pageBit`.
  void OnTextPart(int32_t pageBit);
  // Asks for a name no other style has (letter case aside); false when the user gave up.
  bool AskUniqueName(std::u16string& name, const std::u16string* unchangedName);
  bool NameTaken(const std::u16string& name) const;
  void Commit();
  void AfterCommit();
  void SelectByData(QComboBox* list, int32_t data);
  void Repaint();
  // A new style starts with every part, less the text parts when the seeding shape has no text.
  int32_t NewStyleFlagMask() const;

  CKVPaint* m_currentObject = nullptr;  // not owned; may be null
  CKVDocument* m_document;              // not owned
  CKVStyle m_working;
  std::u16string m_name;
  int32_t m_styleCount = 0;
  std::map<int32_t, std::unique_ptr<CKVStyle>> m_edited;
  std::vector<int32_t> m_deleted;
  int32_t m_loadedStyle = -1;
  int32_t m_selectedStyle = -1;
  int32_t m_basedOnStyle = -1;
  bool m_modified = false;
  bool m_filling = false;
  QPointer<CKVPreviewControl> m_preview;  // an item of the dialog
};
