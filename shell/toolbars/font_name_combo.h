// The font tool bar's font-name combo: the faces of the active document's face table, sorted,
// each marked TrueType, device or missing and drawn in its own face. All font-name combos share
// one set of records, rebuilt whenever the view reports another face table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/toolbars/common_combo_button.h"

class CIndexDecoder;
class KVInstalledFont;
class QModelIndex;
class QObject;
class QStyledItemDelegate;

inline constexpr uint32_t kFontNameComboStyle = 0x313;  // owner-drawn sorted drop-down list
inline constexpr int kFontNameComboWidth = 160;
inline constexpr int kFontNameItemHeight = 15;

// One face of the table shown: the installed font behind it (null when this computer lacks it)
// and the face's index in the table.
struct FontCommboData {
  const KVInstalledFont* font = nullptr;
  int32_t index = 0;
};

// The records every font-name combo's items point to, in table order.
class FCOMMBO_DATA_ARRAY : public std::vector<std::unique_ptr<FontCommboData>> {};
FCOMMBO_DATA_ARRAY& FontComboRecords();

// The face table the combos show (the active document's); null at start and when no document
// is active, when the combos keep their last items.
const CIndexDecoder* GetFontComboTable();
void SetFontComboTable(const CIndexDecoder* table);

// Rebuilds the records from the table shown, then refills every font-name combo.
void RebuildFontComboData();
// Refills every font-name combo from the table shown; nothing while none is.
void RefillFontNameButtons();
// The installed font behind a list row, null for a face this computer lacks.
using KVFaceFontOfItem = std::function<const KVInstalledFont*(const QModelIndex&)>;
// Draws face rows as the tool bar's font list does: the face's mark (TrueType, device or
// missing), then its name in its own face.
QStyledItemDelegate* MakeFontFaceItemPainter(QObject* parent, KVFaceFontOfItem fontOf);

// The text of a face: the name, with " [Missed!]" for a face that is not installed.
std::u16string FontComboItemText(const std::u16string& face, const FontCommboData* record);

class CFontNameComboBoxButton : public CCommonComboBoxButton {
 public:
  CFontNameComboBoxButton() : CCommonComboBoxButton(kCommandFontNameCombo, kFontNameComboStyle, kFontNameComboWidth) {}

  std::string_view GetClassName() const override { return "CFontNameComboBoxButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  // The list always comes from the document: only the width and the style are kept.
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;
  // The box with its face painter, filled from the records (made first when there are none).
  QComboBox* CreateControl(QWidget* bar, const RECT& rect) override;

  void FillFontList(const CIndexDecoder& table, const FCOMMBO_DATA_ARRAY& records);
  // The face-table index of the selected face, -1 for none (not the list position: the list
  // is sorted).
  int32_t GetSelectedFont() const;
  // The list position of the face with that table index, -1 when it is not listed.
  int FindFontItem(int32_t fontIndex) const;
  // Shows the face; one that is not listed leaves the selection as it is.
  void SelectFont(int32_t fontIndex);
  // Shows no face: the selection's faces differ.
  void ClearFontSelection();
};
