// The zoom tool bar's editable combo: fixed percentages and the view's named fits, or any typed
// percentage. The view applies the choice; the combo shows the active view's zoom and completes
// a typed name ("w" shows "Width").
#pragma once

#include <memory>
#include <string>

#include "shell/toolbars/common_combo_button.h"

class CKVDocument;

inline constexpr uint32_t kZoomComboStyle = 0x2;  // editable
inline constexpr int kZoomComboListHeight = 300;
// The entry the list starts on: "100%".
inline constexpr int kZoomComboHundred = 4;

// 70 pixels up to 96 dots per inch, half a pixel more for every dot above.
int ZoomComboWidth(int dotsPerInch);
// The zoom as the combo shows it: "150%" for 1.5.
std::u16string ZoomComboText(double zoom);

// Whether the lists were last filled for a group-editing window ("Group" in place of "Page").
bool& ZoomListShowsGroup();
// The document whose view last refilled the lists; null at start and after a view stops being
// the active one.
void SetZoomComboDocument(const CKVDocument* document);
const CKVDocument* GetZoomComboDocument();

class CZoomComboBoxButton : public CCommonComboBoxButton {
 public:
  CZoomComboBoxButton() : CCommonComboBoxButton(kCommandZoomCombo, kZoomComboStyle, ZoomComboWidth(96)) {}
  explicit CZoomComboBoxButton(int dotsPerInch)
      : CCommonComboBoxButton(kCommandZoomCombo, kZoomComboStyle, ZoomComboWidth(dotsPerInch)) {}

  std::string_view GetClassName() const override { return "CZoomComboBoxButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  // Filled at once when a document's view filled the lists before; else at the first refresh.
  QComboBox* CreateControl(QWidget* bar, const RECT& rect) override;
  // Refills for the active window's kind when asked, then shows the active view's zoom.
  void RefreshContent(bool refill) override;

  // The ten entries, "100%" selected.
  void FillZoomList(bool group);

 private:
  // Completes a typed name from the list, the completed part selected for the next key.
  void OnEditUpdate();
};
