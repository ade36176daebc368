// The Grid & Rulers dialog: where the rulers and the grid count from, and how dense the grid is
// on each axis (a named density or a fixed length). Apply writes the document at once; a field
// that does not read is refused with its message and nothing is written.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <optional>

#include "dialogs/base/dialog.h"

class CKVDocument;

inline constexpr int32_t kGridRulerDialogId = 494;
inline constexpr int32_t kRulerOriginXEdit = 2616;
inline constexpr int32_t kGridOriginXEdit = 2617;
inline constexpr int32_t kRulerOriginYEdit = 2618;
inline constexpr int32_t kGridOriginYEdit = 2619;
inline constexpr int32_t kGridSpacingXList = 2622;
inline constexpr int32_t kGridSpacingYList = 2623;
inline constexpr int32_t kGridFixedXEdit = 2624;
inline constexpr int32_t kGridFixedYEdit = 2625;
inline constexpr int32_t kGridApplyButton = 12321;

// What the user changed since the dialog opened.
inline constexpr uint32_t kRulerOriginEdited = 0x1;
inline constexpr uint32_t kGridOriginEdited = 0x2;
inline constexpr uint32_t kGridSpacingEdited = 0x4;

// Limits in model units: ruler origins within +-3200, grid origins within 0..3200, fixed
// spacings above 0 up to 3200.
inline constexpr double kGridLengthLimit = 3200.0;

class CKVRulerDlg : public CKVDialog {
 public:
  // A null document shows empty fields and writes nothing.
  CKVRulerDlg(CKVDocument* document, QWidget* parent = nullptr);
  // The edits lose the focus as the base dialog takes them down: by then none may check a field.
  ~CKVRulerDlg() override;

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  // Applies, and closes only when every field read.
  void OnOK() override;
  // Closes without a word on what was typed and not applied.
  void OnCancel() override;
  // Writes the changed groups of fields; false (nothing written) when a field is refused.
  bool Apply();

  uint32_t GetChangeFlags() const { return m_changes; }

 private:
  // The field's text as a length within its limits; refused with the field's message.
  std::optional<double> ReadField(int32_t id);
  // Leaving an edit: a good value is shown in the document's unit, a bad one gives the message
  // and the document's value back.
  void CheckField(int32_t id);
  double DocumentValue(int32_t id) const;
  void ShowSpacingKind(bool horizontal);
  int DocumentUnit() const;

  CKVDocument* m_document;  // not owned
  uint32_t m_changes = 0;
  // Edits typed into since they were last checked.
  uint32_t m_typedFields = 0;
};
