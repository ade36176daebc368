// The tool-bar button that owns a menu: a split or menu-only button on a tool bar, a top-level
// item of the menu bar, and every row of a pop-up menu, where it draws itself as a menu row.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPointer>

#include "toolkit/bars/tool_bar_button.h"

class CKVSMenu;
class CKVSPopupMenu;
class QWidget;

// A menu row starts a new column.
inline constexpr uint32_t kStyleColumnBreak = 0x20000000;
// Menus nest no deeper than this in a record.
inline constexpr int kMaxMenuRecordDepth = 16;

class CKVSToolbarMenuButton : public CKVSToolbarButton {
 public:
  CKVSToolbarMenuButton() = default;
  CKVSToolbarMenuButton(uint32_t commandId, const CKVSMenu* menu, int image,
                        const std::u16string* text, bool userImage);
  ~CKVSToolbarMenuButton() override;

  std::string_view GetClassName() const override { return "CKVSToolbarMenuButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  void Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal,
            bool customizeMode, bool highlighted, bool drawBorder, bool grayDisabled) override;
  SIZE CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) override;
  bool OnClick(CKVSToolBar* bar, bool delayed) override;
  void OnParentBarChanged(CKVSToolBar* bar) override;
  void OnCancelMode() override;
  bool IsDroppedDown() const override;
  CKVSToolbarMenuButton* AsMenuButton() override { return this; }

  // Draws the button as a menu row.
  virtual void DrawMenuItem(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images,
                            bool customizeMode, bool highlighted, bool grayDisabled);
  virtual bool OpenPopupMenu(QWidget* parent = nullptr);
  void CreateFromMenu(const CKVSMenu* menu);
  // Null for a button with a real command and no menu.
  std::unique_ptr<CKVSMenu> BuildMenuHandle() const;
  virtual bool OpensWithoutMenu() const { return false; }
  // The window the button drops down; a subclass may show a pop-up of its own kind.
  virtual CKVSPopupMenu* CreatePopupWindow();
  void ClosePopup();
  CKVSPopupMenu* GetPopup() const;
  // Highlights the first row of the open pop-up (Home sent to its bar).
  void SelectFirstRow();
  void SetPopup(CKVSPopupMenu* popup);

  std::vector<std::unique_ptr<CKVSToolbarButton>> m_subItems;
  bool m_showArrow = false;
  bool m_isMenuItem = false;
  QPointer<CKVSToolBar> m_parentBar;
  bool m_isDefaultItem = false;
  bool m_clickedOnArrow = false;
  bool m_horizontalLayout = true;
  bool m_closePending = false;
  bool m_menuOnly = false;
  int32_t m_tearOffBarId = 0;
  bool m_radioCheck = false;

 private:
  void LoadAtDepth(CKVSRecordReader& reader, int depth);
  QPointer<CKVSPopupMenu> m_openPopup;
};
