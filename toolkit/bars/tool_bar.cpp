/*
 * Holds a bar's buttons and the settings the bars share. LoadToolBar sets the sizes, loads the
 * bitmap, maps commands to images and lets SetButtons fill the bar; insertions end in
 * InsertButton, which filters forbidden commands and tells the button its new parent. An unlocked
 * bar uses the images and sizes in ToolkitContext, a locked one its own, so m_locked has to be set
 * before either is touched. The bar owns its buttons, while the mnemonic table and the results of
 * GetCommandButtons only point to them.
 */
#include "toolkit/bars/tool_bar.h"

#include <algorithm>

#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_drag.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/toolkit_context.h"

namespace {

bool IsForbiddenCommand(uint32_t command) {
  const auto& forbidden = ToolkitContext().bars.forbiddenCommands;
  return std::find(forbidden.begin(), forbidden.end(), command) != forbidden.end();
}

SIZE Doubled(SIZE size, bool on) { return on ? SIZE{size.cx * 2, size.cy * 2} : size; }

}  // namespace

CKVSToolBar::CKVSToolBar(QWidget* parent) : QWidget(parent) {
  // Qt does not erase the background before painting, so the paint code has to cover the whole
  // bar.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // A click on a button runs its command and leaves the keyboard with the window that had it;
  // the menu bar takes the focus itself while its menus are used from the keyboard.
  setFocusPolicy(Qt::NoFocus);
  ToolkitGlobalData();
  ToolkitContext().bars.allBars.push_back(this);
}

CKVSToolBar::~CKVSToolBar() {
  // The bar leaves the shared list first, so nothing that walks allBars while its buttons are
  // cancelled can reach a bar being destroyed.
  auto& bars = ToolkitContext().bars.allBars;
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
  for (auto& button : m_buttons) button->OnCancelMode();
}

bool CKVSToolBar::CreateEx(uint32_t style, RECT borders, uint32_t id) {
  // Only the left and top borders have a minimum of 1. Of the style, the low 16 bits and the 3D
  // border flag are kept, and the gripper is always added.
  m_metrics.leftBorder = std::max(borders.left, 1);
  m_metrics.topBorder = std::max(borders.top, 1);
  m_metrics.rightBorder = borders.right;
  m_metrics.bottomBorder = borders.bottom;
  m_metrics.style = (style & 0xFFFF) | kCbrsGripper | (style & kCbrsBorder3d);
  if (id == 0xE800) m_metrics.style |= kCbrsHideInplace;
  m_barId = id;
  CKVSBarDropTarget::Attach(this);
  return true;
}

// The kind is used as an index without a check, so it must be one of the kImages values.
CKVSButtonImages& CKVSToolBar::ImageList(int kind) {
  return m_locked ? m_ownImages[static_cast<size_t>(kind)]
                  : ToolkitContext().bars.images[static_cast<size_t>(kind)];
}

bool CKVSToolBar::LoadBitmap(uint32_t resourceId, bool locked) {
  m_locked = locked;
  if (locked) return m_ownImages[kImagesStandard].Load(resourceId, true);
  CKVSButtonImages& standard = ToolkitContext().bars.images[kImagesStandard];
  if (!standard.Load(resourceId, true)) return false;
  // The shared list can hold several bitmaps, so this bar's images start at an offset and not at
  // 0.
  m_firstImage = standard.GetResourceOffset(resourceId);
  return true;
}

// The button size is the image plus 6 each way: 16 x 15 images give 22 x 21 buttons. The bitmap is
// loaded only while the bar has no resource id, so a later call reuses the images already there.
bool CKVSToolBar::LoadToolBar(uint32_t resourceId, const std::vector<uint32_t>& commands,
                              SIZE imageSize, bool locked) {
  const SIZE button{imageSize.cx + 6, imageSize.cy + 6};
  m_locked = locked;
  if (locked) {
    SetSizesForLockedBar(button, imageSize);
  } else {
    SetSizes(button, imageSize);
  }
  if (m_resourceId == 0 && !LoadBitmap(resourceId, locked)) return false;
  if (!locked) {
    int image = m_firstImage;
    for (uint32_t command : commands) {
      // Separators have no image in the bitmap. With a first image of 20, the commands A, 0, B get
      // 20, nothing and 21.
      if (command == 0) continue;
      ToolkitContext().bars.defaultCommandImages[command] = image++;
    }
  }
  // Set before SetButtons, which passes this id on to the frame's OnResetToolbar.
  m_resourceId = resourceId;
  m_resourceCommands = commands;
  if (!SetButtons(commands.data(), static_cast<int>(commands.size()), true)) {
    m_resourceId = 0;
    return false;
  }
  return true;
}

// With remap, images are numbered in order from m_firstImage and an unlocked bar records them as
// defaults. Without it, a command's image comes from those defaults, and a command that has none
// is left out. Null commands just empty the bar, without notifying the frame.
bool CKVSToolBar::SetButtons(const uint32_t* commands, int count, bool remap) {
  RemoveAllButtons();
  if (commands == nullptr) return true;
  int image = m_firstImage;
  auto& defaults = ToolkitContext().bars.defaultCommandImages;
  for (int i = 0; i < count; ++i) {
    const uint32_t command = commands[i];
    if (command == 0) {
      InsertSeparator(-1);
      continue;
    }
    if (remap) {
      const CKVSToolbarButton temporary(command, image, nullptr, false, m_locked);
      if (InsertButtonCopy(temporary, -1) >= 0 && !m_locked) defaults[command] = image;
      // Advances even when the button was refused, or the commands after it would show their
      // neighbour's image.
      ++image;
    } else {
      const auto found = defaults.find(command);
      if (found == defaults.end()) continue;
      const CKVSToolbarButton temporary(command, found->second, nullptr, false, m_locked);
      InsertButtonCopy(temporary, -1);
    }
  }
  if (CKVSFrameWnd* frame = FindToolkitFrame(parent())) frame->OnResetToolbar(m_resourceId);
  return true;
}

// Returns null outside the range. The index-based getters, SetButtonStyle and RemoveButton rely on
// this for their own range check.
CKVSToolbarButton* CKVSToolBar::GetButton(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_buttons[static_cast<size_t>(index)].get();
}

int CKVSToolBar::ButtonToIndex(const CKVSToolbarButton* button) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (m_buttons[static_cast<size_t>(i)].get() == button) return i;
  }
  return -1;
}

// A negative start counts as 0. To find the next button with the same command, pass the last
// result plus 1.
int CKVSToolBar::CommandToIndex(uint32_t command, int start) const {
  for (int i = std::max(start, 0); i < GetCount(); ++i) {
    if (m_buttons[static_cast<size_t>(i)]->m_commandId == command) return i;
  }
  return -1;
}

uint32_t CKVSToolBar::GetItemID(int index) const {
  const CKVSToolbarButton* button = GetButton(index);
  return button != nullptr ? button->m_commandId : 0;
}

uint32_t CKVSToolBar::GetButtonStyle(int index) const {
  const CKVSToolbarButton* button = GetButton(index);
  return button != nullptr ? button->m_style : 0;
}

void CKVSToolBar::SetButtonStyle(int index, uint32_t style) {
  CKVSToolbarButton* button = GetButton(index);
  if (button == nullptr || button->m_style == style) return;
  // A disabled button cannot stay pressed.
  if ((style & kTbbsDisabled) != 0) style &= ~kTbbsPressed;
  const uint32_t old = button->m_style;
  button->SetStyle(style);
  // No repaint is asked for when the button was pressed and still is.
  if ((old & kTbbsPressed) == 0 || (style & kTbbsPressed) == 0) InvalidateButton(index);
}

RECT CKVSToolBar::GetItemRect(int index) const {
  const CKVSToolbarButton* button = GetButton(index);
  return button != nullptr ? button->m_rect : RECT{};
}

void CKVSToolBar::InvalidateButton(int index) {
  const CKVSToolbarButton* button = GetButton(index);
  if (button == nullptr) return;
  // The margin of 3 covers what is drawn just outside the button: one from 10 to 33 is repainted
  // from 7 to 36.
  const RECT r = InflatedRect(button->m_rect, 3, 3);
  update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void CKVSToolBar::RepaintButton(int index) { InvalidateButton(index); }

// The pointer is taken only on success. After -1, for null, a forbidden command or a bad index,
// the caller still owns the button. An index equal to the count appends, just as -1 does.
int CKVSToolBar::InsertButton(std::unique_ptr<CKVSToolbarButton>& button, int index) {
  if (button == nullptr || IsForbiddenCommand(button->m_commandId)) return -1;
  if (index != -1 && (index < 0 || index > GetCount())) return -1;
  if (index == -1) index = GetCount();
  CKVSToolbarButton* inserted = button.get();
  m_buttons.insert(m_buttons.begin() + index, std::move(button));
  inserted->OnParentBarChanged(this);
  return index;
}

int CKVSToolBar::InsertButtonCopy(const CKVSToolbarButton& source, int index) {
  // CreateEmpty is virtual, so the copy has the source's class and its CopyFrom can carry over the
  // derived members.
  std::unique_ptr<CKVSToolbarButton> copy = source.CreateEmpty();
  copy->CopyFrom(source);
  return InsertButton(copy, index);
}

int CKVSToolBar::InsertSeparator(int index) {
  // A bar never begins with a separator, so zeros at the head of a command list add nothing.
  if (GetCount() == 0 || index == 0) return -1;
  auto separator = std::make_unique<CKVSToolbarButton>();
  separator->m_style = kTbbsSeparator;
  return InsertButton(separator, index);
}

bool CKVSToolBar::RemoveButton(int index) {
  if (GetButton(index) == nullptr) return false;
  // The button is kept until the function returns, so it is still alive for OnCancelMode and while
  // the mnemonic table points to it.
  std::unique_ptr<CKVSToolbarButton> removed = std::move(m_buttons[static_cast<size_t>(index)]);
  m_buttons.erase(m_buttons.begin() + index);
  removed->OnCancelMode();
  // Indexes behind the gap move down by one: removing button 2 turns a selected 5 into 4, and a
  // selected 2 into -1.
  for (int* at : {&m_selectedIndex, &m_pressedIndex}) {
    if (*at == index) *at = -1;
    else if (*at > index) --*at;
  }
  int hot = m_hotIndex;
  if (hot == index) hot = -1;
  else if (hot > index) --hot;
  if (hot != m_hotIndex) {
    m_hotIndex = hot;
    SetHotButton(hot);
  }
  // Separators left at the end, or next to another one after the removal, go too. Removing B from
  // A, separator, B, separator, C leaves A, separator, C.
  while (!m_buttons.empty() && m_buttons.back()->IsSeparator()) {
    m_buttons.back()->OnCancelMode();
    m_buttons.pop_back();
  }
  if (index > 0 && index < GetCount() && m_buttons[static_cast<size_t>(index)]->IsSeparator() &&
      m_buttons[static_cast<size_t>(index - 1)]->IsSeparator()) {
    m_buttons[static_cast<size_t>(index)]->OnCancelMode();
    m_buttons.erase(m_buttons.begin() + index);
  }
  RebuildMnemonics();
  return true;
}

void CKVSToolBar::RemoveAllButtons() {
  m_pressedIndex = m_hotIndex = m_selectedIndex = -1;
  m_mnemonics.clear();
  while (!m_buttons.empty()) {
    std::unique_ptr<CKVSToolbarButton> removed = std::move(m_buttons.front());
    // Taken out of the list before it is cancelled, so code run by OnCancelMode no longer finds it
    // on the bar.
    m_buttons.erase(m_buttons.begin());
    removed->OnCancelMode();
  }
}

bool CKVSToolBar::SetDefaultButtonText(CKVSToolbarButton& button) {
  if (button.m_commandId == 0 || button.m_commandId == kNoCommand) return false;
  CKVSFrameWnd* frame = FindToolkitFrame(this);
  const std::u16string text = frame != nullptr ? frame->LoadCommandString(button.m_commandId) : u"";
  const size_t newline = text.find(u'\n');
  if (newline == std::u16string::npos) return false;
  // The caption is what follows the first newline, cut to 255 characters: "Open a file\nOpen"
  // gives "Open". Without a newline the button keeps its text.
  button.m_text = text.substr(newline + 1, 255);
  return true;
}

// Searches every registered bar, not just one. The vector is emptied first, and its pointers hold
// only until a button is removed.
int CKVSToolBar::GetCommandButtons(uint32_t command, std::vector<CKVSToolbarButton*>* buttons) {
  buttons->clear();
  if (command == 0) return 0;
  for (CKVSToolBar* bar : ToolkitContext().bars.allBars) {
    for (auto& button : bar->m_buttons) {
      if (button->m_commandId == command) buttons->push_back(button.get());
    }
  }
  return static_cast<int>(buttons->size());
}

// The large sizes equal the normal ones while large icons are off, so readers need not test the
// flag. The image lists get the undoubled size. No bar is laid out again here.
void CKVSToolBar::SetSizes(SIZE button, SIZE image) {
  KVSToolBarShared& shared = ToolkitContext().bars;
  shared.buttonSize = button;
  shared.imageSize = image;
  shared.largeButtonSize = Doubled(button, shared.largeIcons);
  shared.largeImageSize = Doubled(image, shared.largeIcons);
  shared.images[kImagesStandard].SetImageSize(image);
  shared.images[kImagesCold].SetImageSize(image);
  shared.images[kImagesDisabled].SetImageSize(image);
}

void CKVSToolBar::SetLargeIcons(bool on) {
  KVSToolBarShared& shared = ToolkitContext().bars;
  shared.largeIcons = on;
  shared.largeButtonSize = Doubled(shared.buttonSize, on);
  shared.largeImageSize = Doubled(shared.imageSize, on);
  for (CKVSToolBar* bar : shared.allBars) {
    bar->m_lockedLargeButtonSize = Doubled(bar->m_lockedButtonSize, on);
    bar->m_lockedLargeImageSize = Doubled(bar->m_lockedImageSize, on);
  }
  // Sizes are set on every bar before the first layout. This loop walks a copy, so a change to
  // allBars during AdjustLayout cannot invalidate its iterators.
  for (CKVSToolBar* bar : std::vector<CKVSToolBar*>(shared.allBars)) {
    bar->AdjustLayout();
    bar->update();
  }
}

void CKVSToolBar::SetLook2000(bool on) {
  KVSToolBarShared& shared = ToolkitContext().bars;
  shared.look2000 = on;
  for (CKVSToolBar* bar : shared.allBars) bar->update();
}

void CKVSToolBar::SetSizesForLockedBar(SIZE button, SIZE image) {
  const bool large = ToolkitContext().bars.largeIcons;
  m_lockedButtonSize = button;
  m_lockedImageSize = image;
  m_lockedLargeButtonSize = Doubled(button, large);
  m_lockedLargeImageSize = Doubled(image, large);
  m_ownImages[kImagesStandard].SetImageSize(image);
  m_ownImages[kImagesCold].SetImageSize(image);
  m_ownImages[kImagesDisabled].SetImageSize(image);
}

// A bar that does not allow large icons keeps the normal size even while they are on.
SIZE CKVSToolBar::CurrentButtonSize() const {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  if (m_locked) return m_allowLargeIcons ? m_lockedLargeButtonSize : m_lockedButtonSize;
  return m_allowLargeIcons ? shared.largeButtonSize : shared.buttonSize;
}

SIZE CKVSToolBar::CurrentImageSize() const {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  if (m_locked) return m_allowLargeIcons ? m_lockedLargeImageSize : m_lockedImageSize;
  return m_allowLargeIcons ? shared.largeImageSize : shared.imageSize;
}

int CKVSToolBar::GetColumnWidth() const {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  // Until a menu button size is set, the shared button size stands in.
  if (m_menuMode) return shared.menuButtonSize.cx > 0 ? shared.menuButtonSize.cx : shared.buttonSize.cx;
  return CurrentButtonSize().cx;
}

int CKVSToolBar::GetRowHeight() const {
  if (m_uniformHeight) return m_maxLabelHeight;
  const KVSToolBarShared& shared = ToolkitContext().bars;
  int height;
  if (m_menuMode) {
    height = shared.menuButtonSize.cy > 0 ? shared.menuButtonSize.cy : shared.buttonSize.cy;
  } else {
    height = CurrentButtonSize().cy;
  }
  const CKVSGlobalData& data = ToolkitGlobalData();
  // A row is never lower than the text: a button height of 22 with a text height of 26 gives 26.
  return std::max(height, IsHorizontal() ? data.textHeight : data.verticalTextHeight);
}

// Must run again after buttons or their texts change, since the table holds plain pointers. When
// two buttons share a letter, the later one gets it.
void CKVSToolBar::RebuildMnemonics() {
  m_mnemonics.clear();
  for (auto& button : m_buttons) {
    if (button->IsSeparator()) continue;
    const char16_t mnemonic = MnemonicOf(button->m_text);
    if (mnemonic == 0) continue;
    // Only a to z are folded, so 'f' (102) is stored as 'F' (70) and other characters stay as they
    // are.
    const char16_t upper = (mnemonic >= u'a' && mnemonic <= u'z') ? mnemonic - 32 : mnemonic;
    m_mnemonics[upper] = button.get();
  }
}

// An empty basic list turns the feature off, and nothing counts as rare. Otherwise a command that
// is neither basic nor special is rare until its share of uses is high enough, including one never
// used.
bool CKVSToolBar::IsRarelyUsedCommand(uint32_t command) {
  const KVSToolkitContext& context = ToolkitContext();
  const KVSToolBarShared& shared = context.bars;
  if (shared.customizeMode || command == 0 || command == kNoCommand) return false;
  if (IsSpecialCommand(command) || shared.basicCommands.empty()) return false;
  if (std::find(shared.basicCommands.begin(), shared.basicCommands.end(), command) !=
      shared.basicCommands.end()) {
    return false;
  }
  return !context.commandUsage.IsFrequentlyUsed(command);
}

void CKVSToolBar::OnSysColorChange() {
  // Only the bar's own lists are refreshed here, not the shared ones.
  for (CKVSButtonImages& list : m_ownImages) list.OnSysColorChange();
  update();
}

void CKVSToolBar::OnSettingChange() { AdjustLayout(); }
