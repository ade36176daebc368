// A tool-bar button that carries a live edit box: typing sends the button's command, and the text
// is copied into every edit-box button of the same command on any bar.
#pragma once

#include <cstdint>
#include <string>

#include <QLineEdit>
#include <QPointer>

#include "toolkit/buttons/control_button.h"

class QWidget;

// The edit box's change notification, as the bar's command code.
inline constexpr uint32_t kEnUpdate = 0x400;

class CKVSToolbarEditBoxButton : public CKVSToolbarControlButton {
 public:
  // An edit box that scrolls its text sideways.
  CKVSToolbarEditBoxButton() { m_controlStyle = 0x50000080; }
  CKVSToolbarEditBoxButton(uint32_t commandId, int image, uint32_t extraStyle = 0, int width = 0);
  ~CKVSToolbarEditBoxButton() override;

  std::string_view GetClassName() const override { return "CKVSToolbarEditBoxButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  void OnParentBarChanged(CKVSToolBar* bar) override;
  void OnMove() override;
  void OnShow(bool visible) override;

  virtual QLineEdit* CreateControl(QWidget* bar, const RECT& rect);
  virtual bool NotifyCommand(uint32_t code);
  virtual void SetContents(const std::u16string& text);

  const std::u16string& GetContents() const { return m_contents; }
  QLineEdit* GetControl() const { return m_control; }

 protected:
  QWidget* ControlWidget() const override;

  QPointer<QLineEdit> m_control;
  QPointer<CKVSToolBar> m_bar;
  std::u16string m_contents;
  bool m_updating = false;
};
