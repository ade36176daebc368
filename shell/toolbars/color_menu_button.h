// The tool-bar colour buttons of the program: the toolkit's colour menu button carrying the
// program's colour word (palette index, RGB or CMYK) and its transparency, so that a colour
// picked on the bar or chosen in the colour dialog reaches the view whole. The button only
// records the colour and sends its command; the view reads the colour back and applies it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "toolkit/colors/color_menu_button.h"
#include "toolkit/commands/command_ids.h"

// The commands of the five colour buttons.
inline constexpr uint32_t kColorButtonCommands[] = {kCommandTextColor, kCommandTextBackColor, kCommandLineColor,
                                                    kCommandFillColor, kCommandShadowColor};

// The colour last set on any button of each command, for the run of the program.
std::map<uint32_t, KV_COLOR>& LastPickedColors();

// What the last confirmed "More Colors..." dialog chose: the colour word, its transparency and,
// in `changes`, which of the two the user changed. Pending until the view has applied it.
struct KVLastDialogColor {
  KV_COLOR_WA colour;
  bool pending = false;
};
KVLastDialogColor& LastDialogColor();

// The command's last colour with both extra bytes cleared; false (and `colour` left as it was)
// when no button of the command was ever set.
bool GetLastColorForCommand(uint32_t command, KV_COLOR_WA& colour);

class CColorMenuButton : public CKVSColorMenuButton {
 public:
  // For the bar archives, which make buttons by class name.
  CColorMenuButton();
  // Without a palette the grid shows the toolkit's default one.
  CColorMenuButton(uint32_t commandId, const std::u16string& text, const std::vector<COLORREF>* palette = nullptr);

  std::string_view GetClassName() const override { return "CColorMenuButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  // A button read back from a bar layout starts from its command's colour, as a new one does.
  void Load(CKVSRecordReader& reader) override;
  // -1 (the "None" or "Transparent" entry) marks the colour word as no colour; a palette cell
  // becomes the document's colour word for it; a colour from the dialog was stored already.
  void SetColor(COLORREF color, bool notify) override;
  // "More Colors...": the program's colour dialog on the button's colour.
  bool OpenColorDialog(COLORREF initial, COLORREF* chosen) override;
  bool PickOtherColor(COLORREF* chosen);

  // Shows a colour without telling anybody (the view's idle update).
  void SetColorValue(const KV_COLOR_WA& colour);
  const KV_COLOR_WA& GetColorValue() const { return m_colorValue; }
  // The colour word from the toolkit's colour for the command.
  void LoadRememberedColor();

 private:
  KV_COLOR_WA m_colorValue;
};
