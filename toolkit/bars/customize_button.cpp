/*
 * Gives a docked tool bar an overflow button. Once the bar has laid out its buttons,
 * PlaceCustomizeButton compares their ends with the client edge, hides those that do not fit and
 * records them in m_hiddenButtons. Draw shows a chevron for that list and an arrow for the extra
 * command, and OpenPopupMenu turns both into rows through CreatePopupRows. The list borrows the
 * bar's own buttons, so it has to be refilled whenever they are laid out again or removed.
 */
#include "toolkit/bars/customize_button.h"

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

CKVSCustomizeButton::CKVSCustomizeButton(int32_t extraCommand, const std::u16string& extraText)
    : m_extraCommand(extraCommand), m_extraText(extraText) {}

std::unique_ptr<CKVSToolbarButton> CKVSCustomizeButton::CreateEmpty() const {
  return std::make_unique<CKVSCustomizeButton>();
}

// The bar and the hidden list are left out, because the listed pointers belong to the source's
// bar. A source of another class gives only the base part.
void CKVSCustomizeButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSToolbarMenuButton::CopyFrom(source);
  const auto* other = dynamic_cast<const CKVSCustomizeButton*>(&source);
  if (other == nullptr) return;
  m_extraCommand = other->m_extraCommand;
  m_extraText = other->m_extraText;
  m_collapsed = other->m_collapsed;
}

void CKVSCustomizeButton::OnParentBarChanged(CKVSToolBar* bar) {
  // Only a plain tool bar lends its buttons; menu bars and pop-ups have none to hide.
  m_bar = bar;
  m_parentBar = bar;
  m_showText = false;
  m_collapsed = false;
}

// The extent along the bar, kGlyphSize + 9, must equal the size PlaceCustomizeButton reserves, or
// the button and its neighbours would overlap or leave a gap.
SIZE CKVSCustomizeButton::CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) {
  (void)port;
  if (m_text.empty()) m_text = kMoreButtonsText;
  if (m_collapsed || (m_bar != nullptr && m_bar->IsFloating())) return {0, 0};
  if (horizontal) return {kGlyphSize + 9, defaultSize.cy};
  return {defaultSize.cx, kGlyphSize + 9};
}

void CKVSCustomizeButton::Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images,
                               bool horizontal, bool customizeMode, bool highlighted,
                               bool drawBorder, bool grayDisabled) {
  (void)images, (void)drawBorder, (void)grayDisabled;
  if (m_isMenuItem) return;
  const CKVSGlobalData& data = ToolkitGlobalData();
  const bool down = (m_style & (kTbbsPressed | kTbbsChecked)) != 0 || IsDroppedDown();
  if (!customizeMode) {
    // The frame leaves the first 5 units along the bar free. The boxes below start at the same
    // offset, so a glyph in the remaining kGlyphSize + 4 has 2 units on either side.
    RECT frame = rect;
    (horizontal ? frame.left : frame.top) += 5;
    if (down) {
      Draw3dRect(port, frame, data.buttonShadow, data.buttonHighlight);
    } else if (highlighted && (m_style & (kTbbsChecked | kTbbsDisabled | kTbbsIndeterminate)) == 0) {
      Draw3dRect(port, frame, data.buttonHighlight, data.buttonShadow);
    }
  }
  const int shift = down ? 1 : 0;
  const auto centred = [&](int glyph, const RECT& box) {
    const POINT at{(box.left + box.right - kGlyphSize) / 2 + shift,
                   (box.top + box.bottom - kGlyphSize) / 2 + shift};
    DrawGlyph(port, glyph, at);
  };
  // The two marks sit at opposite ends across the bar, so both can show at once: on a horizontal
  // bar the arrow is at the bottom and the chevron at the top.
  if (HasExtraEntry()) {
    if (horizontal) {
      centred(kGlyphDownArrow, {rect.left + 5, rect.bottom - kGlyphSize - 4, rect.right, rect.bottom});
    } else {
      centred(kGlyphRightArrow, {rect.left, rect.top + 5, rect.left + kGlyphSize + 4, rect.bottom});
    }
  }
  if (!m_hiddenButtons.empty()) {
    if (horizontal) {
      centred(kGlyphRightChevron, {rect.left + 5, rect.top, rect.right, rect.top + kGlyphSize + 4});
    } else {
      centred(kGlyphChevron, {rect.right - kGlyphSize - 4, rect.top + 5, rect.right, rect.bottom});
    }
  }
}

// The base opens the pop-up first, since its row bar exists only then. The rows go in afterwards,
// which is why the layout has to be computed again before returning.
bool CKVSCustomizeButton::OpenPopupMenu(QWidget* parent) {
  if (!CKVSToolbarMenuButton::OpenPopupMenu(parent)) return false;
  CKVSPopupMenu* popup = GetPopup();
  if (popup == nullptr) return false;
  CKVSPopupMenuBar* rows = popup->GetMenuBar();
  for (std::unique_ptr<CKVSToolbarButton>& row : CreatePopupRows()) rows->InsertButton(row);
  popup->RecalcLayout();
  return true;
}

// Builds new rows and leaves the hidden buttons in their bar. With a separator, button A and
// another separator hidden and an extra entry set, the result is A, one separator and the extra
// entry: the leading separator is skipped, the trailing one popped, and a new one added before the
// extra entry.
std::vector<std::unique_ptr<CKVSToolbarButton>> CKVSCustomizeButton::CreatePopupRows() const {
  std::vector<std::unique_ptr<CKVSToolbarButton>> rows;
  // A locked bar's image indexes refer to its own lists, so its rows go without images.
  const bool withImages = m_bar != nullptr && !m_bar->m_locked;
  bool listedButton = false;
  for (CKVSToolbarButton* hidden : m_hiddenButtons) {
    if (hidden->IsSeparator()) {
      if (!rows.empty()) {
        auto separator = std::make_unique<CKVSToolbarButton>();
        separator->m_style = kTbbsSeparator;
        rows.push_back(std::move(separator));
      }
      continue;
    }
    std::unique_ptr<CKVSToolbarButton> row;
    // A button with a menu is cloned through its own class, which keeps what that class adds. A
    // plain one becomes a menu button without a menu.
    if (hidden->AsMenuButton() != nullptr) {
      row = hidden->CreateEmpty();
      row->CopyFrom(*hidden);
    } else {
      const int image = withImages ? hidden->ImageInUse() : -1;
      row = std::make_unique<CKVSToolbarMenuButton>(hidden->m_commandId, nullptr, image,
                                                    &hidden->m_text, hidden->m_userImage);
      if (row->m_text.empty() && m_bar != nullptr) m_bar->SetDefaultButtonText(*row);
    }
    // A cloned row brought its indexes along in CopyFrom, so they are cleared here as well.
    if (!withImages) row->m_imageIndex = row->m_userImageIndex = -1;
    row->m_showText = true;
    rows.push_back(std::move(row));
    listedButton = true;
  }
  // A trailing separator has nothing after it.
  while (!rows.empty() && rows.back()->IsSeparator()) rows.pop_back();
  if (HasExtraEntry()) {
    if (listedButton) {
      auto separator = std::make_unique<CKVSToolbarButton>();
      separator->m_style = kTbbsSeparator;
      rows.push_back(std::move(separator));
    }
    auto extra = std::make_unique<CKVSToolbarMenuButton>(static_cast<uint32_t>(m_extraCommand), nullptr,
                                                         -1, &m_extraText, false);
    extra->m_showText = true;
    rows.push_back(std::move(extra));
  }
  return rows;
}

// Relies on the rectangles the layout has just set. It hides buttons but never shows one again, so
// that has to happen before the call.
void PlaceCustomizeButton(CKVSToolBar& bar) {
  const int count = bar.GetCount();
  auto* customize = count > 0 ? dynamic_cast<CKVSCustomizeButton*>(bar.GetButton(count - 1)) : nullptr;
  if (customize == nullptr) return;
  customize->m_hiddenButtons.clear();
  if (bar.IsFloating()) {
    customize->m_collapsed = false;
    customize->m_rect = {};
    return;
  }
  const bool horizontal = bar.IsHorizontal();
  const RECT client = bar.ClientRect();
  const int limit = horizontal ? client.right : client.bottom;
  const auto endOf = [horizontal](const CKVSToolbarButton& b) { return horizontal ? b.m_rect.right : b.m_rect.bottom; };
  bool overflow = false;
  for (int i = 0; i < count - 1; ++i) {
    if (endOf(*bar.GetButton(i)) > limit) overflow = true;
  }
  const int size = kGlyphSize + 9;
  // Room is given up only when needed. With a limit of 300 and a last button ending at 300,
  // nothing overflows and the whole bar is used; if it ended at 301, or an extra entry were set,
  // buttons would have to end by 300 - size.
  const int room = overflow || customize->HasExtraEntry() ? limit - size : limit;
  for (int i = 0; i < count - 1; ++i) {
    CKVSToolbarButton& button = *bar.GetButton(i);
    if (endOf(button) <= room) continue;
    const bool wasHidden = button.m_hidden;
    // A separator hidden by the layout itself stays out of the list.
    if (!(wasHidden && button.IsSeparator())) customize->m_hiddenButtons.push_back(&button);
    // OnShow is called only on a real change, while a button that was already hidden is still
    // listed.
    if (!wasHidden) {
      button.m_hidden = true;
      button.OnShow(false);
    }
  }
  customize->m_collapsed = customize->m_hiddenButtons.empty() && !customize->HasExtraEntry();
  if (customize->m_collapsed) {
    customize->m_rect = {};
    return;
  }
  customize->m_hidden = false;
  customize->m_rect = horizontal ? RECT{limit - size, client.top, limit, client.top + bar.GetRowHeight()}
                                 : RECT{client.left, limit - size, client.left + bar.GetColumnWidth(), limit};
}
