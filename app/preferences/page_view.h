// The "View" page of the Preferences sheet: scrolling, docking and font-list options, the text
// sizes under which the editor zooms in or greeks text, the screen tips, and the colours of the
// page, the grid and the library windows.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>

#include "dialogs/base/property_sheet.h"

class CKVPreferences;
class CPushColorButton;

inline constexpr int32_t kPageViewTemplateId = 18906;

inline constexpr int32_t kViewStartupDialog = 1000;
inline constexpr int32_t kViewLibraryTips = 1001;
inline constexpr int32_t kViewShapeTips = 1002;
inline constexpr int32_t kViewControlTips = 1003;
inline constexpr int32_t kViewAutoZoom = 1004;
inline constexpr int32_t kViewDocking = 1005;
inline constexpr int32_t kViewAutoScroll = 1006;
inline constexpr int32_t kViewWysiwygFonts = 1035;
inline constexpr int32_t kViewMarkLinks = 1385;
inline constexpr int32_t kViewSmartTools = 1415;
inline constexpr int32_t kViewAutoZoomPoints = 1285;
inline constexpr int32_t kViewAutoZoomArrows = 1176;
inline constexpr int32_t kViewGreekPoints = 1284;
inline constexpr int32_t kViewGreekArrows = 1297;
// The five colour buttons, in this order: page foreground, page background, grid, library
// background, library text.
inline constexpr int32_t kViewPageForeColor = 1216;
inline constexpr int32_t kViewLibraryTextColor = 1220;

// Every preferences page works on the record it is given (the sheet's working copy): it shows
// the record's values when first shown (OnInitDialog), checks what was typed when left
// (OnKillActive, which keeps the page active on a refusal) and writes the record only in OnOK,
// which the sheet calls for pages that were shown, after their checks passed.
class CPageView : public CKVPropertyPage {
 public:
  explicit CPageView(CKVPreferences& settings);
  ~CPageView() override;

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  bool OnKillActive() override;
  void OnOK() override;

  // The button of a colour id (1216..1220); null for another id or before the page is shown.
  CPushColorButton* GetColorButton(int32_t id) const;

 private:
  void ChooseColor(CPushColorButton& button);
  void EnableAutoZoomSize();

  CKVPreferences& m_settings;
  std::array<QPointer<CPushColorButton>, 5> m_colorButtons;  // items of the page
  int32_t m_autoZoomSize = 0;  // the typed sizes, as checked when the page was left
  int32_t m_greekingSize = 0;
};
