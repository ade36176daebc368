/*
 * Builds the colour dialog's item list in dialog units, laid out with the custom section showing,
 * and works out how far the buttons shift when that section is toggled. Captionless statics only
 * keep room for the pickers, which the dialog later creates at their places.
 */
#include "dialogs/colors/color_dialog_template.h"

#include <QRect>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/color_dlg.h"

namespace {

// From the strip's top to where the buttons stand with the section hidden.
constexpr int kCustomSectionUnits = 127;

}  // namespace

KVDialogTemplate ColorDialogTemplate() {
  using K = KVItemKind;
  KVDialogTemplate t{.id = kColorDialogId, .caption = u"Color", .cx = 152, .cy = 316, .items = {}};
  t.items = {
      {K::kStatic, kColorPalettePlace, u"", 7, 3, 140, 109},
      {K::kStatic, -1, u"Color Index:", 7, 117, 42, 8},
      {K::kEdit, kColorIndexEdit, u"", 50, 115, 24, 12},
      {K::kPushButton, kColorCustomButton, u"Custom color", 78, 114, 69, 14},
      {K::kStatic, -1, u"Current:", 7, 134, 36, 8},
      {K::kStatic, kColorCurrentPlace, u"", 44, 132, 31, 12},
      {K::kStatic, -1, u"Old:", 82, 134, 18, 8},
      {K::kStatic, kColorOldPlace, u"", 101, 132, 31, 12},
      {K::kStatic, kColorTransparencyLabel, u"Transparency:", 7, 152, 51, 8},
      {K::kSlider, kColorTransparencySlider, u"", 60, 150, 56, 12},
      {K::kEdit, kColorTransparencyEdit, u"...%", 119, 150, 26, 12},
      {K::kStatic, kColorStripPlace, u"", 7, 172, 140, 41},
  };
  static const char16_t* const kLetters[] = {u"C", u"M", u"Y", u"K"};
  for (int i = 0; i < 4; ++i) {
    // Rows stand 14 units apart, at 218, 232, 246 and 260; the last ends at 272, just above the
    // scheme list at 276. Each id is a base plus the channel number, which is how the dialog finds
    // a channel's items.
    const int y = 218 + 14 * i;
    t.items.push_back({K::kStatic, kColorFirstLetter + i, kLetters[i], 7, y + 2, 8, 8});
    t.items.push_back({K::kSlider, kColorFirstSlider + i, u"", 16, y, 90, 12});
    t.items.push_back({K::kEdit, kColorFirstEdit + i, u"", 108, y, 24, 12});
    t.items.push_back({K::kStatic, kColorFirstUnit + i, u"%", 134, y + 2, 10, 8});
  }
  t.items.push_back({K::kDropList, kColorSchemeCombo, u"", 7, 276, 70, 13});
  t.items.push_back({K::kPushButton, kColorSystemButton, u"System...", 82, 275, 50, 14});
  t.items.push_back({K::kDefPushButton, kIdOk, u"OK", 40, 297, 50, 14});
  t.items.push_back({K::kPushButton, kIdCancel, u"Cancel", 95, 297, 50, 14});
  t.items.push_back({K::kHelpButton, kIdHelpButton, u"", 7, 297, 14, 14});
  return t;
}

int CustomSectionHeight(const QWidget& dialog) {
  // Hiding the section takes the buttons from 297 up to 170 units, converted to pixels for this
  // dialog.
  return DialogUnitsToPixels(dialog, 0, 0, 0, kCustomSectionUnits).height();
}
