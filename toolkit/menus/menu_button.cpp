/*
 * Keeps a button's menu as a tree of child buttons in m_subItems and shows it in a pop-up window.
 * CreateFromMenu turns a menu into that tree and BuildMenuHandle turns it back, both using command
 * 0 for a separator and kNoCommand for a sub-menu. OnClick decides whether a click means the menu,
 * and OpenPopupMenu then hands a freshly built menu to the window. Button and pop-up point at each
 * other, so whichever goes first has to clear the other's link.
 */
#include "toolkit/menus/menu_button.h"

#include <algorithm>

#include <QCursor>

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"

namespace {

int GlyphScale() { return ToolkitContext().bars.largeIcons ? 2 : 1; }

// A pop-up is a window of its own: its rows reach their frame through the windows that opened it.
CKVSFrameWnd* FrameOfRow(QWidget* bar) {
  // Each round climbs one level, from the bar to its pop-up and on to that pop-up's owner. A bar
  // with neither a frame nor a pop-up ends the walk with null.
  for (int depth = 0; bar != nullptr && depth <= kMaxMenuRecordDepth; ++depth) {
    if (CKVSFrameWnd* frame = FindToolkitFrame(bar)) return frame;
    auto* popupBar = dynamic_cast<CKVSPopupMenuBar*>(bar);
    CKVSPopupMenu* popup = popupBar != nullptr ? popupBar->GetPopup() : nullptr;
    bar = popup != nullptr ? popup->Owner() : nullptr;
  }
  return nullptr;
}

}  // namespace

CKVSToolbarMenuButton::CKVSToolbarMenuButton(uint32_t commandId, const CKVSMenu* menu, int image,
                                             const std::u16string* text, bool userImage)
    : CKVSToolbarButton(commandId, image, text, userImage, false) {
  CreateFromMenu(menu);
}

CKVSToolbarMenuButton::~CKVSToolbarMenuButton() {
  // The pop-up can outlive its button, so it has to drop its pointer back here first.
  if (m_openPopup != nullptr) m_openPopup->ForgetParentButton();
}

std::unique_ptr<CKVSToolbarButton> CKVSToolbarMenuButton::CreateEmpty() const {
  return std::make_unique<CKVSToolbarMenuButton>();
}

void CKVSToolbarMenuButton::CreateFromMenu(const CKVSMenu* menu) {
  m_subItems.clear();
  if (menu == nullptr) return;
  for (const CKVSMenuItem& item : menu->items) {
    auto child = std::make_unique<CKVSToolbarMenuButton>();
    child->m_commandId = item.separator ? 0 : item.id;
    if (item.separator) child->m_style = kTbbsSeparator;
    child->m_text = item.text;
    if (item.subMenu != nullptr) {
      // Replaces the item's own id, because BuildMenuHandle recognises a sub-menu by kNoCommand
      // alone.
      child->m_commandId = kNoCommand;
      child->CreateFromMenu(item.subMenu.get());
    } else if (!item.separator && item.id == menu->defaultItem) {
      // Tested only for plain commands: AppendSubMenu gives its row the id 0xFFFFFFFF, which is
      // also defaultItem's value when a menu has no default, so a sub-menu row would otherwise be
      // taken for the default.
      child->m_isDefaultItem = true;
    }
    if (item.menuBreak) child->m_style |= kStyleColumnBreak;
    m_subItems.push_back(std::move(child));
  }
}

// Makes a new menu from the current rows, owned by the caller. Null comes back only for a
// childless button with a real command that isn't menu-only; command 0 without rows gives an empty
// menu instead.
std::unique_ptr<CKVSMenu> CKVSToolbarMenuButton::BuildMenuHandle() const {
  if (m_subItems.empty() && m_commandId != 0 && m_commandId != kNoCommand && !m_menuOnly) {
    return nullptr;
  }
  auto menu = std::make_unique<CKVSMenu>();
  for (const auto& child : m_subItems) {
    CKVSMenuItem item;
    item.menuBreak = (child->m_style & kStyleColumnBreak) != 0;
    if (child->IsSeparator() || child->m_commandId == 0) {
      item.separator = true;
    } else if (child->m_commandId == kNoCommand) {
      auto* sub = static_cast<CKVSToolbarMenuButton*>(child.get());
      item.id = kNoCommand;
      item.subMenu = sub->BuildMenuHandle();
      item.menuBarBreak = sub->m_tearOffBarId != 0;
      if (item.subMenu == nullptr) item.subMenu = std::make_unique<CKVSMenu>();
    } else {
      item.id = child->m_commandId;
      const CKVSToolbarMenuButton* row = const_cast<CKVSToolbarButton*>(child.get())->AsMenuButton();
      if (row != nullptr && row->m_isDefaultItem) menu->defaultItem = child->m_commandId;
    }
    item.text = child->m_text;
    item.disabled = (child->m_style & kTbbsDisabled) != 0;
    menu->items.push_back(std::move(item));
  }
  return menu;
}

// The order of the fields is the record format: LoadAtDepth reads the same sequence back, so the
// two have to change together.
void CKVSToolbarMenuButton::Store(CKVSRecordWriter& writer) const {
  StoreButtonFields(writer);
  writer.PutBool(m_menuOnly);
  writer.PutI32(m_tearOffBarId);
  writer.PutU32(static_cast<uint32_t>(m_subItems.size()));
  for (const auto& child : m_subItems) StoreObjectWithClass(writer, *child);
}

void CKVSToolbarMenuButton::Load(CKVSRecordReader& reader) { LoadAtDepth(reader, 0); }

// Reads one button and, by recursion, the tree below it. The outermost button has depth 0, so with
// the limit of 16 a button at depth 16 still loads and one at 17 throws.
void CKVSToolbarMenuButton::LoadAtDepth(CKVSRecordReader& reader, int depth) {
  if (depth > kMaxMenuRecordDepth) throw KVSRecordError("the menu record nests too deeply");
  LoadButtonFields(reader);
  m_menuOnly = reader.GetBool();
  m_tearOffBarId = reader.GetI32();
  const uint32_t count = reader.GetCount(kMaxBarButtons, 20);
  // Rows gather in a local vector and replace m_subItems only at the end. A throw halfway keeps
  // the old rows, though the button's own fields have been overwritten by then.
  std::vector<std::unique_ptr<CKVSToolbarButton>> children;
  for (uint32_t i = 0; i < count; ++i) {
    const std::u16string name = reader.GetText();
    if (name == u"CKVSToolbarMenuButton") {
      auto child = std::make_unique<CKVSToolbarMenuButton>();
      child->LoadAtDepth(reader, depth + 1);
      children.push_back(std::move(child));
    } else if (name == u"CKVSToolbarButton") {
      auto child = std::make_unique<CKVSToolbarButton>();
      child->Load(reader);
      children.push_back(std::move(child));
    } else {
      throw KVSRecordError("the menu record names a class that is not expected here");
    }
  }
  m_subItems = std::move(children);
}

// Makes a deep copy: CreateEmpty gives a new object for each child and CopyFrom fills it, down
// through nested menus. A source that is no menu button leaves the rows here as they are. The open
// pop-up is not taken over.
void CKVSToolbarMenuButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSToolbarButton::CopyFrom(source);
  const CKVSToolbarMenuButton* menu = const_cast<CKVSToolbarButton&>(source).AsMenuButton();
  if (menu == nullptr) return;
  m_isDefaultItem = menu->m_isDefaultItem;
  m_menuOnly = menu->m_menuOnly;
  m_radioCheck = menu->m_radioCheck;
  m_tearOffBarId = menu->m_tearOffBarId;
  m_subItems.clear();
  for (const auto& child : menu->m_subItems) {
    std::unique_ptr<CKVSToolbarButton> copy = child->CreateEmpty();
    copy->CopyFrom(*child);
    m_subItems.push_back(std::move(copy));
  }
}

// Fits the button to the kind of bar it now sits on. On a menu bar the arrow needs a real command
// that also has rows; elsewhere command 0 or the presence of rows is enough. The rows must
// therefore be in place before this call.
void CKVSToolbarMenuButton::OnParentBarChanged(CKVSToolBar* bar) {
  if (dynamic_cast<CKVSMenuBar*>(bar) != nullptr) {
    m_showArrow = m_commandId != 0 && m_commandId != kNoCommand && !m_subItems.empty();
    m_showText = true;
    m_showImage = false;
  } else {
    m_showArrow = m_commandId == 0 || !m_subItems.empty();
    if (dynamic_cast<CKVSPopupMenuBar*>(bar) != nullptr) {
      m_isMenuItem = true;
      m_showText = true;
      m_showImage = false;
    }
  }
  m_parentBar = bar;
}

void CKVSToolbarMenuButton::OnCancelMode() {
  if (m_openPopup != nullptr && !m_isMenuItem) ClosePopup();
}

void CKVSToolbarMenuButton::ClosePopup() {
  if (m_openPopup != nullptr) {
    // A pop-up whose bar is running a command stays open, and m_closePending keeps its value.
    if (m_openPopup->GetMenuBar() != nullptr && m_openPopup->GetMenuBar()->m_executing) return;
    m_openPopup->m_closeParentOnDestroy = false;
    CKVSPopupMenu* popup = m_openPopup;
    // Cleared before closing, so that IsDroppedDown already says no to whatever runs during
    // CloseMenu.
    m_openPopup = nullptr;
    popup->CloseMenu(false);
  }
  m_closePending = false;
  if (m_parentBar != nullptr) m_parentBar->update();
}

void CKVSToolbarMenuButton::SelectFirstRow() {
  if (m_openPopup != nullptr && m_openPopup->GetMenuBar() != nullptr) {
    m_openPopup->GetMenuBar()->OnKey(Qt::Key_Home);
  }
}

bool CKVSToolbarMenuButton::OpenPopupMenu(QWidget* parent) {
  if (m_openPopup != nullptr) return false;
  CKVSToolBar* bar = m_parentBar;
  QWidget* window = parent != nullptr ? parent : bar;
  if (window == nullptr) return false;
  QPoint at;
  if (dynamic_cast<CKVSPopupMenuBar*>(bar) != nullptr) {
    const QPoint top = bar->mapToGlobal(QPoint(m_rect.left, m_rect.top - 2));
    const QWidget* popupWindow = bar->window();
    // A QRect's right() is the last column inside it: a window at x 100 and 200 wide gives 299,
    // and the sub-menu starts at 300.
    at = QPoint(popupWindow->geometry().right() + 1, top.y());
  } else if (dynamic_cast<CKVSMenuBar*>(bar) == nullptr || bar->IsHorizontal()) {
    at = bar->mapToGlobal(QPoint(m_rect.left - 1, m_rect.bottom));
  } else {
    at = bar->mapToGlobal(QPoint(m_rect.right + 1, m_rect.top));
  }
  std::unique_ptr<CKVSMenu> menu = BuildMenuHandle();
  // A button without a menu opens only if its subclass allows it. The pop-up then has no menu to
  // load, and the frame's hook in FillBar can supply rows.
  if (menu == nullptr && !OpensWithoutMenu()) return false;
  CKVSPopupMenu* popup = CreatePopupWindow();
  if (popup == nullptr) return false;
  // Has to be set before Create, which uses the button to find the parent pop-up, choose the row
  // source and work out the position.
  popup->m_parentButton = this;
  m_openPopup = popup;
  if (!popup->Create(window, at.x(), at.y(), std::move(menu), false, false)) {
    // Create has already arranged for the failed window's deletion, so only the pointer is
    // dropped.
    m_openPopup = nullptr;
    return false;
  }
  return true;
}

// Decides between the button's command and its menu. True means the click went to the menu, to
// open it, close it or have it opened after a delay. On a split button with command 100, a click
// on the face returns false, while one on the arrow goes on to open the menu.
bool CKVSToolbarMenuButton::OnClick(CKVSToolBar* bar, bool delayed) {
  m_clickedOnArrow = false;
  const bool realCommand = m_commandId != 0 && m_commandId != kNoCommand;
  if (m_showArrow && !delayed && !m_isMenuItem) {
    // Only a real command needs the hit test; without one the whole button stands for the menu.
    // With m_menuOnly the arrow rectangle stays the full button, so a click anywhere on it passes.
    if (realCommand) {
      const QPoint cursor = bar->mapFromGlobal(QCursor::pos());
      const int scale = GlyphScale();
      RECT arrow = m_rect;
      if (!m_menuOnly) {
        if (m_horizontalLayout) arrow.left = arrow.right - (kGlyphSize * scale + 2);
        else arrow.top = arrow.bottom - (kGlyphSize * scale + 2);
      }
      if (!RectContains(arrow, {cursor.x(), cursor.y()})) return false;
    }
    m_clickedOnArrow = true;
  }
  if (!m_clickedOnArrow && realCommand && !m_showArrow && !m_menuOnly) return false;
  if (m_openPopup != nullptr) {
    ClosePopup();
    return true;
  }
  auto* popupBar = dynamic_cast<CKVSPopupMenuBar*>(bar);
  if (popupBar != nullptr && delayed && !ToolkitContext().bars.customizeMode) {
    popupBar->OpenItemAfterDelay(this);
  } else {
    if (auto* menuBar = dynamic_cast<CKVSMenuBar*>(bar)) {
      if (CKVSToolbarMenuButton* dropped = menuBar->GetDroppedDownMenu(nullptr)) {
        // Keeps a menu bar to one open menu: the previous one closes before this one opens.
        if (dropped != this) dropped->ClosePopup();
      }
    }
    if (!OpenPopupMenu(bar)) return false;
  }
  if (bar != nullptr) bar->update();
  return true;
}

SIZE CKVSToolbarMenuButton::CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) {
  m_horizontalLayout = horizontal;
  int arrow = 0;
  if (m_showArrow || m_isMenuItem) arrow = kGlyphSize * GlyphScale() - 1;
  if (m_isMenuItem && ToolkitContext().keyboardManager != nullptr &&
      !(m_commandId >= 0xF000 && m_commandId <= 0xF1EF)) {
    // Starts from the label alone, so measuring again replaces the shortcut instead of adding
    // another: "Save" becomes "Save", a tab and "Ctrl+S" each time. Without a shortcut for the
    // command, the one its text carried goes.
    std::u16string label = LabelPart(m_text);
    std::u16string keys;
    if (FindCommandShortcut(m_commandId, &keys)) label += u"\t" + keys;
    m_text = label;
  }
  SIZE size;
  if (m_isMenuItem) {
    // The label, a gap and the shortcut, measured apart.
    const SIZE label = port.GetTextExtent(TextWithoutMnemonic(LabelPart(m_text)));
    const std::u16string keys = ShortcutPart(m_text);
    // For a label of 60 and a shortcut of 40 this gives 60 + 9 + 40 + 10 = 119, before the arrow
    // and the image column are added.
    size.cx = label.cx + 9 + (keys.empty() ? 0 : port.GetTextExtent(keys).cx + 10);
    size.cy = defaultSize.cy;
    const SIZE image = ToolkitContext().bars.MenuImageSize();
    size.cx += arrow + image.cx + 6;
    if (m_parentBar != nullptr) size.cy = m_parentBar->GetRowHeight();
    return size;
  }
  size = CKVSToolbarButton::CalcSize(port, defaultSize, horizontal);
  if (horizontal) size.cx += arrow;
  else size.cy += arrow;
  return size;
}

void CKVSToolbarMenuButton::Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images,
                                 bool horizontal, bool customizeMode, bool highlighted,
                                 bool drawBorder, bool grayDisabled) {
  if (m_isMenuItem) {
    DrawMenuItem(port, rect, images, customizeMode, highlighted, grayDisabled);
    return;
  }
  const CKVSGlobalData& data = ToolkitGlobalData();
  const int scale = GlyphScale();
  RECT content = rect;
  RECT arrowPart = rect;
  if (m_showArrow) {
    if (horizontal && !m_menuOnly) {
      // The two parts overlap by one pixel: with rect.right at 100 and a scaled glyph of 10, the
      // content ends at 88 and the arrow part starts at 87. A menu-only button isn't divided, so
      // both stay the full rectangle.
      content.right = rect.right - kGlyphSize * scale - 2;
      arrowPart.left = content.right - 1;
    } else if (!m_menuOnly) {
      content.bottom = rect.bottom - kGlyphSize * scale - 2;
      arrowPart.top = content.bottom - 1;
    }
  }
  // The pressed bit is changed for the base class's drawing only and put back right after it. A
  // click on the arrow must not show the command part as pressed, but an open menu shows the whole
  // face that way.
  const uint32_t saved = m_style;
  const bool split = m_commandId != 0 && m_commandId != kNoCommand && !m_menuOnly;
  if (split && m_clickedOnArrow) m_style &= ~kTbbsPressed;
  if (m_openPopup != nullptr) m_style |= kTbbsPressed;
  CKVSToolbarButton::Draw(port, content, images, horizontal, customizeMode, highlighted, false, grayDisabled);
  m_style = saved;
  const bool open = m_openPopup != nullptr;
  const bool checked = (m_style & kTbbsChecked) != 0;
  const bool pressed = (m_style & kTbbsPressed) != 0;
  const bool disabled = customizeMode ? !IsEditable() : (m_style & kTbbsDisabled) != 0;
  if (m_showArrow) {
    RECT glyphBox = arrowPart;
    if (checked || pressed || open) glyphBox = {glyphBox.left + 1, glyphBox.top + 1, glyphBox.right + 1, glyphBox.bottom + 1};
    if (split && (highlighted || pressed || open)) {
      Draw3dRect(port, {arrowPart.left, arrowPart.top, arrowPart.left + 2, arrowPart.bottom},
                 data.buttonShadow, data.buttonHighlight);
    }
    int glyph = (horizontal && !m_menuOnly) ? kGlyphDownArrow : kGlyphRightArrow;
    if (disabled) ++glyph;
    const int size = kGlyphSize * scale;
    DrawGlyph(port, glyph,
              {(glyphBox.left + glyphBox.right - size) / 2, (glyphBox.top + glyphBox.bottom - size) / 2},
              {size, size});
  }
  if (!customizeMode && drawBorder) {
    if (checked || pressed || open) {
      Draw3dRect(port, rect, data.buttonShadow, data.buttonHighlight);
      if (split && m_showArrow) Draw3dRect(port, arrowPart, data.buttonShadow, data.buttonHighlight);
    } else if (highlighted && !disabled && (m_style & kTbbsIndeterminate) == 0) {
      Draw3dRect(port, rect, data.buttonHighlight, data.buttonShadow);
    }
  }
}

// Paints one pop-up row in a fixed order: image column, highlight, label, shortcut, sub-menu
// arrow. The frame is asked first and may draw the whole row itself; a non-zero answer ends the
// work here.
void CKVSToolbarMenuButton::DrawMenuItem(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images,
                                         bool customizeMode, bool highlighted, bool grayDisabled) {
  if (CKVSFrameWnd* frame = FrameOfRow(m_parentBar)) {
    if (frame->OnDrawMenuItem(port, *this) != 0) return;
  }
  const CKVSGlobalData& data = ToolkitGlobalData();
  const KVSToolBarShared& shared = ToolkitContext().bars;
  const bool disabled = (m_style & kTbbsDisabled) != 0;
  const bool checked = (m_style & kTbbsChecked) != 0;
  // The row of an open sub-menu stays highlighted without the pointer, until a close is pending.
  if (m_openPopup != nullptr && !m_closePending) highlighted = true;
  const SIZE imageSize = shared.MenuImageSize();
  const RECT imageArea{rect.left + 2, rect.top, rect.left + imageSize.cx + 4, rect.bottom};
  const RECT column{imageArea.left - 1, imageArea.top + 1, imageArea.right + 1, imageArea.bottom - 1};
  const int textLeft = column.right + 5;
  auto* popupBar = dynamic_cast<CKVSPopupMenuBar*>(m_parentBar.data());
  const bool ofMenuBar = popupBar != nullptr && popupBar->BelongsToMenuBar();
  const bool hasImage = HasImage() && images != nullptr;
  if (shared.recentlyUsedMenus && ofMenuBar && CKVSToolBar::IsRarelyUsedCommand(m_commandId)) {
    if (!(highlighted && checked) && (hasImage || checked)) CKVSButtonImages::FillDithered(port, column);
  } else if (checked && !highlighted) {
    CKVSButtonImages::FillDithered(port, column);
  }
  bool drewMark = false;
  if (hasImage) {
    const SIZE size = images->GetDrawSize();
    int x = (imageArea.left + imageArea.right - size.cx) / 2;
    int y = (imageArea.top + imageArea.bottom - size.cy) / 2;
    if (checked && !customizeMode) {
      ++x;
      ++y;
    }
    drewMark = images->Draw(port, x, y, ImageInUse(), false, disabled && grayDisabled, false);
  }
  if (!drewMark) {
    if (CKVSFrameWnd* frame = FindToolkitFrame(m_parentBar)) drewMark = frame->OnDrawMenuImage(port, *this, imageArea);
  }
  if (checked) {
    if (!drewMark) {
      int glyph = m_radioCheck ? kGlyphRadio : kGlyphCheck;
      if (disabled) ++glyph;
      DrawGlyph(port, glyph, {(column.left + column.right - kGlyphSize) / 2, (column.top + column.bottom - kGlyphSize) / 2});
      drewMark = true;
    }
    Draw3dRect(port, column, data.buttonShadow, data.buttonHighlight);
  }
  COLORREF color;
  if (highlighted && !customizeMode) {
    // The fill comes after the image, so it starts right of the column when something was drawn
    // there; starting at rect.left would paint over it.
    port.FillSolidRectR({drewMark ? column.right + 1 : rect.left, rect.top, rect.right - 1, rect.bottom}, data.highlight);
    // Grey text even on the highlight: the desktop's face colour is often near the highlight text,
    // and a greyed row must not look enabled while the pointer or the keyboard is on it.
    color = disabled ? data.grayText : data.highlightText;
  } else {
    color = disabled ? data.grayText : data.buttonText;
  }
  const bool isDefault = popupBar != nullptr && m_commandId == popupBar->m_defaultCommand && m_commandId != 0;
  // Selected before the shortcut is measured below, because its width depends on the font. The
  // regular font goes back at the end for whatever is drawn next on this port.
  port.SelectFont(isDefault ? &ToolkitGlobalData().boldSpec : &ToolkitGlobalData().regularSpec);
  const std::u16string label = LabelPart(m_text);
  const std::u16string keys = ShortcutPart(m_text);
  const RECT labelBox{textLeft, rect.top, rect.right, rect.bottom};
  // A first copy of the label, one pixel down and right in the button highlight colour, gives
  // greyed text its engraved look. A highlighted row goes without it.
  if (disabled && !highlighted) {
    DrawCaption(port, label, {labelBox.left + 1, labelBox.top + 1, labelBox.right + 1, labelBox.bottom + 1},
                kDtSingleLine | kDtVCenter, data.buttonHighlight);
  }
  DrawCaption(port, label, labelBox, kDtSingleLine | kDtVCenter, color);
  if (!keys.empty()) {
    const int right = rect.right - kGlyphSize - 3;
    const int width = port.GetTextExtent(keys).cx;
    port.SetTextColor(color);
    port.DrawText(keys, {right - width, rect.top, right, rect.bottom}, kDtSingleLine | kDtVCenter);
  }
  if (m_commandId == kNoCommand || m_showArrow || m_menuOnly) {
    if (m_commandId == kNoCommand) {
      int glyph = (highlighted && !customizeMode) ? kGlyphRightArrowHot : kGlyphRightArrow;
      if (disabled) ++glyph;
      DrawGlyph(port, glyph, {rect.right - kGlyphSize, (rect.top + rect.bottom - kGlyphSize) / 2});
    }
  }
  if (isDefault) port.SelectFont(&ToolkitGlobalData().regularSpec);
}

CKVSPopupMenu* CKVSToolbarMenuButton::CreatePopupWindow() { return new CKVSPopupMenu(); }

bool CKVSToolbarMenuButton::IsDroppedDown() const { return m_openPopup != nullptr; }

CKVSPopupMenu* CKVSToolbarMenuButton::GetPopup() const { return m_openPopup; }

void CKVSToolbarMenuButton::SetPopup(CKVSPopupMenu* popup) { m_openPopup = popup; }
