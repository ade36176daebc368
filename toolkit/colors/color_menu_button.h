// A tool-bar menu button that drops down a colour grid instead of a menu. Every button and
// torn-off colour bar of one command shares the colour last chosen for it; a chosen colour
// reaches the program as the button's command, whose handler reads ColorForCommand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/colors/color_bar_host.h"
#include "toolkit/colors/color_popup.h"
#include "toolkit/menus/menu_button.h"

class CKVSColorMenuButton : public CKVSToolbarMenuButton, public CKVSColorBarHost {
 public:
  CKVSColorMenuButton();
  // Without a palette the grid shows the colour bar's default palette.
  CKVSColorMenuButton(uint32_t commandId, const std::u16string& text,
                      const std::vector<COLORREF>* palette = nullptr);

  std::string_view GetClassName() const override { return "CKVSColorMenuButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  void OnParentBarChanged(CKVSToolBar* bar) override;
  bool OpensWithoutMenu() const override { return true; }
  // The base look, with the colour in a strip under the image.
  void Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal, bool customizeMode,
            bool highlighted, bool drawBorder, bool grayDisabled) override;
  // Where the colour strip lies on a face drawn in `rect`; empty without an image.
  RECT ColorStripRect(CKVMetaDC& port, const RECT& rect, const CKVSButtonImages* images, bool horizontal) const;
  CKVSPopupMenu* CreatePopupWindow() override;

  void EnableAutomaticButton(const std::u16string& text, COLORREF automaticColor, bool enable = true);
  void EnableOtherButton(const std::u16string& text, bool useToolkitDialog = true, bool enable = true);
  void EnableDocumentColors(const std::u16string& caption, bool enable = true);
  // Makes the colour current for this command; with notify, every other button and colour bar of
  // the command shows it too.
  void SetColor(COLORREF color, bool notify) override;
  // The other-colours dialog; true with the chosen colour on OK. The dialog's loop may destroy
  // this button: nothing of it is touched once the dialog returns.
  bool OpenColorDialog(COLORREF initial, COLORREF* chosen) override;
  COLORREF GetColor() const { return m_color; }
  // What a pop-up's bar is built from, the document's colours included.
  KVSColorBarSettings MakeBarSettings(const std::vector<COLORREF>& documentColors) const;

  COLORREF m_color = kKVSAutomaticColor;
  COLORREF m_automaticColor = 0;
  std::vector<COLORREF> m_palette;
  int m_columns = -1;
  int m_columnsDockedVertically = -1;
  int m_rowsDockedHorizontally = -1;
  bool m_showAutomatic = false;
  bool m_showOther = false;
  bool m_showDocumentColors = false;
  std::u16string m_automaticText;
  std::u16string m_otherText;
  std::u16string m_documentCaption;
  bool m_useSystemDialog = false;
};

// The colour last chosen for a command, kKVSAutomaticColor when none was.
COLORREF ColorForCommand(uint32_t command);
// Does the saved toolkit state carry the docked-geometry fields of colour buttons?
bool ColorButtonRecordsHaveDockedGeometry();
