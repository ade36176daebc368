// A small colour grid standing in for the toolkit's colour bar inside colour pop-ups and torn off:
// one cell per palette colour in one row, then the other-colours button when it has a text. It
// hands a released cell to its pop-up, as the colour bar does.
#pragma once

#include <QMouseEvent>

#include "toolkit/bars/tool_bar.h"
#include "toolkit/colors/color_bar_seam.h"
#include "toolkit/colors/color_popup.h"
#include "toolkit/menus/popup_menu_bar.h"

inline constexpr int kStandInCell = 12;

class StandInColorBar : public CKVSPopupMenuBar, public KVSColorPickingBar {
 public:
  StandInColorBar(CColorPopup& popup, const KVSColorBarSettings& settings)
      : CKVSPopupMenuBar(&popup), settings(settings), m_popup(&popup) {
    const size_t cells = settings.palette.size() + (settings.otherText.empty() ? 0 : 1);
    for (size_t i = 0; i < cells; ++i) {
      auto cell = std::make_unique<CKVSToolbarButton>(0x7000 + static_cast<uint32_t>(i), -1, nullptr, false, false);
      InsertButton(cell);
    }
  }
  uint32_t PickedCommandId() const override { return settings.commandId; }
  void SetPickedColor(COLORREF color) override { settings.current = color; }
  SIZE CalcSize(bool) override { return {GetCount() * kStandInCell, kStandInCell}; }
  void PlaceButtons() override {
    for (int i = 0; i < GetCount(); ++i) GetButton(i)->m_rect = {i * kStandInCell, 0, (i + 1) * kStandInCell, kStandInCell};
  }
  QPoint CellCentre(int index) const { return {index * kStandInCell + kStandInCell / 2, kStandInCell / 2}; }
  int OtherButtonIndex() const { return static_cast<int>(settings.palette.size()); }

  KVSColorBarSettings settings;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int index = event->position().toPoint().x() / kStandInCell;
    if (index == OtherButtonIndex()) {
      m_popup->PickOtherColor();
    } else if (index >= 0 && index < OtherButtonIndex()) {
      m_popup->DeliverColor(settings.palette[static_cast<size_t>(index)]);
    }
  }

 private:
  CColorPopup* m_popup;  // not owned: the window this bar fills
};

// A bar of its own that picks colours for a command, as a torn-off colour bar does.
class StandInTearOffBar : public CKVSToolBar, public KVSColorPickingBar {
 public:
  StandInTearOffBar(QWidget* parent, uint32_t command, COLORREF current)
      : CKVSToolBar(parent), command(command), current(current) {}
  uint32_t PickedCommandId() const override { return command; }
  void SetPickedColor(COLORREF color) override { current = color; }
  uint32_t command;
  COLORREF current;
};
