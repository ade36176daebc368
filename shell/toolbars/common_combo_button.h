// The base of the program's tool-bar combo buttons (zoom, font name, font size, styles): the
// toolkit's combo button with the shared key routing on its box and a refresh the owners of a
// command can ask every button of it for. A combo never applies a value: its choice reaches the
// active view as the button's command with the box's notification, and the view reads it back.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/commands/command_ids.h"

class CCommonComboBox;
class CKVSRecordReader;
class CKVSRecordWriter;

class CCommonComboBoxButton : public CKVSToolbarComboBoxButton {
 public:
  // For the bar archives, which make buttons by class name.
  CCommonComboBoxButton() = default;
  // `comboStyle` holds the box's style bits (2 editable, 3 a drop-down list); the image is the one
  // the toolkit keeps for the command, if any.
  CCommonComboBoxButton(uint32_t commandId, uint32_t comboStyle, int width);

  std::string_view GetClassName() const override { return "CCommonComboBoxButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  // The toolkit's box with the shared key routing, the command id as its control id.
  QComboBox* CreateControl(QWidget* bar, const RECT& rect) override;

  // Brings the box up to date; with `refill` its list is made again first. Nothing here: the
  // buttons whose list follows the active view override it.
  virtual void RefreshContent(bool refill) { (void)refill; }

  // The router of the hosted box; null while the button has no box.
  CCommonComboBox* GetRouter() const;

 protected:
  // The font buttons keep only their width and style in a bar layout, not their list.
  void StoreWidthAndStyle(CKVSRecordWriter& writer) const;
  void LoadWidthAndStyle(CKVSRecordReader& reader);
};
