// The toolkit's customisable tool bar: a custom-painted widget holding its own buttons, laid out
// for its docking side, painted through the drawing port, driven by mouse and keyboard, and the
// base of the menu bar and the pop-up menu bar.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "model/base/draw/device_types.h"
#include "toolkit/archived_object.h"
#include "toolkit/bars/bar_painter.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar_button.h"

class CKVMetaDC;
class CKVSCommandTarget;
class CKVSToolbarMenuButton;

// Layout modes.
inline constexpr uint32_t kLmStretch = 0x01;
inline constexpr uint32_t kLmHorz = 0x02;
inline constexpr uint32_t kLmMruWidth = 0x04;
inline constexpr uint32_t kLmHorzDock = 0x08;
inline constexpr uint32_t kLmVertDock = 0x10;
inline constexpr uint32_t kLmLengthY = 0x20;
inline constexpr uint32_t kLmCommit = 0x40;

// The buttons of a bar as its "Buttons" record holds them; loaded whole before a bar takes them.
struct CKVSToolBarRecord {
  bool textLabels = false;
  std::vector<std::unique_ptr<CKVSToolbarButton>> buttons;
  void Store(CKVSRecordWriter& writer) const;
  void Load(CKVSRecordReader& reader);
};
// Buttons a bar record may hold.
inline constexpr uint32_t kMaxBarButtons = 4096;

class CKVSToolBar : public QWidget {
 public:
  explicit CKVSToolBar(QWidget* parent = nullptr);
  ~CKVSToolBar() override;

  // Style, borders (left and top at least 1) and id: the bar's creation.
  bool CreateEx(uint32_t style, RECT borders = {1, 1, 1, 1}, uint32_t id = 0);
  // Loads a tool-bar resource: command ids (0 = separator) with the bitmap of `resourceId`.
  bool LoadToolBar(uint32_t resourceId, const std::vector<uint32_t>& commands, SIZE imageSize,
                   bool locked = false);
  bool LoadBitmap(uint32_t resourceId, bool locked);
  bool SetButtons(const uint32_t* commands, int count, bool remap = true);

  // The button list, in bar order; the bar owns its buttons.
  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  CKVSToolbarButton* GetButton(int index) const;
  int ButtonToIndex(const CKVSToolbarButton* button) const;
  int CommandToIndex(uint32_t command, int start = 0) const;
  uint32_t GetItemID(int index) const;
  uint32_t GetButtonStyle(int index) const;
  virtual void SetButtonStyle(int index, uint32_t style);
  RECT GetItemRect(int index) const;
  void InvalidateButton(int index);
  // -1 when refused (a forbidden command, a bad index); then the caller keeps the button.
  int InsertButton(std::unique_ptr<CKVSToolbarButton>& button, int index = -1);
  int InsertButtonCopy(const CKVSToolbarButton& button, int index = -1);
  int InsertSeparator(int index = -1);
  bool RemoveButton(int index);
  virtual void RemoveAllButtons();
  bool SetDefaultButtonText(CKVSToolbarButton& button);
  static int GetCommandButtons(uint32_t command, std::vector<CKVSToolbarButton*>* buttons);

  // Sizes and images.
  static void SetSizes(SIZE button, SIZE image);
  void SetSizesForLockedBar(SIZE button, SIZE image);
  SIZE CurrentButtonSize() const;
  SIZE CurrentImageSize() const;
  virtual int GetRowHeight() const;
  virtual int GetColumnWidth() const;
  CKVSButtonImages& ImageList(int kind);

  // Layout.
  SIZE CalcFixedLayout(bool stretch, bool horizontal);
  SIZE CalcDynamicLayout(int length, uint32_t mode);
  virtual SIZE CalcLayout(uint32_t mode, int length = -1);
  virtual SIZE CalcSize(bool verticalDocking);
  int WrapToolBar(int width, int height);
  void SizeToolBar(int length, bool lengthIsHeight);
  virtual void PlaceButtons();
  virtual void AdjustLayout();
  int CalcMaxButtonHeight();
  // The client rectangle inside borders and gripper.
  RECT ClientRect() const;
  bool IsHorizontal() const { return m_metrics.Horizontal(); }
  bool IsFloating() const { return (m_metrics.style & kCbrsFloating) != 0; }
  uint32_t GetBarStyle() const { return m_metrics.style; }
  void SetBarStyle(uint32_t style) { m_metrics.style = style; }

  // Painting through a port: the whole bar, non-client part included.
  void DoPaint(CKVMetaDC& port, const RECT& clip);
  virtual bool DrawButton(CKVMetaDC& port, CKVSToolbarButton& button, CKVSButtonImages* images,
                          bool highlighted, bool ownDisabledImage);
  virtual void DrawSeparator(CKVMetaDC& port, const RECT& rect, bool horizontal);
  virtual void FillBarBackground(CKVMetaDC& port) { (void)port; }

  // Mouse and commands.
  virtual int HitTest(POINT point) const;
  void OnLButtonDown(POINT point, bool altDown);
  void OnMouseMove(POINT point);
  void OnLButtonUp(POINT point);
  void OnMouseLeave();
  void OnCancelMode();
  virtual void SetHotButton(int index);
  virtual void Deactivate();
  void RestoreFocus();
  // The window commands go to: the owner, else the parent.
  virtual QObject* GetCommandTarget() const;
  void SetOwner(QObject* owner) { m_owner = owner; }
  virtual bool OnSendCommand(CKVSToolbarButton& button) { return (void)button, false; }
  virtual bool EnableSelectingDisabled() const { return false; }
  virtual bool TranslateMnemonic(char16_t key);
  // The tool tip of a button: the frame's own text, else the tip part of the command's string,
  // else the caption; with the shortcut of the command in parentheses. Empty: no tip.
  std::u16string ButtonToolTip(int index);
  bool InvokeCommand(CKVSToolbarButton& button);
  bool OpenMenuButton(CKVSToolbarButton& button);
  virtual bool PrevMenuButton();
  virtual bool NextMenuButton();
  CKVSToolbarMenuButton* GetDroppedDownMenu(int* index) const;
  bool SetHotMenuButton(CKVSToolbarButton* button);
  CKVSToolbarButton* GetHotButton() const { return GetButton(m_hotIndex); }
  // Whether the hot button stays when the pointer is off every button.
  bool KeyboardHoldsHotButton() const;
  // Keys the pop-up window passes on; false here.
  virtual bool OnKey(int key) { return (void)key, false; }
  virtual void OnCustomizeModeChanged(bool on);
  static bool EnableCustomizeMode(bool on);
  virtual void ShowCommandMessageString(uint32_t id);
  virtual void OnButtonTextChanged(CKVSToolbarButton& button);
  void UpdateButton(int index);
  // The command-state update of every button against the target.
  virtual void OnUpdateCmdUI(QObject* target, bool disableIfNoHandler);
  // The update at idle, when the bar is visible.
  virtual void OnIdleUpdateCmdUI();
  // Palette and font changes of the application.
  virtual void OnSysColorChange();
  virtual void OnSettingChange();
  void RebuildMnemonics();
  static bool IsRarelyUsedCommand(uint32_t command);

  // Records in the settings store: "<section>KVSToolBar-<id>" with the value "Buttons".
  virtual bool SaveState(const std::u16string& section, int index);
  virtual bool LoadState(const std::u16string& section, int index);
  // The same under a key of the caller's choosing.
  bool SaveStateAt(const std::u16string& key);
  bool LoadStateAt(const std::u16string& key);
  // The buttons a record keeps (copies of those saved in the settings), and the bar's buttons
  // replaced by a record's; a refused (forbidden) command is dropped.
  CKVSToolBarRecord MakeRecord() const;
  void TakeRecord(CKVSToolBarRecord& record);

  uint32_t GetBarId() const { return m_barId; }

  // Customising: a bar with a resource can be given its resource's buttons again (through the
  // frame when the bar does not keep the resource's commands itself).
  bool IsResettable() const { return !m_locked && (m_resourceId != 0 || !m_resourceCommands.empty()); }
  bool RestoreFromResource();
  // Options of every bar: large icons double the button and image sizes (the bars' own sizes
  // too) and lay every bar out again; Look 2000 redraws every bar in that style.
  static void SetLargeIcons(bool on);
  static void SetLook2000(bool on);
  // Ignored by a locked bar.
  void SetShowTextLabels(bool on);
  std::vector<uint32_t> m_resourceCommands;

  // Fields the layout, painting and mouse share.
  bool m_locked = false;
  bool m_allowLargeIcons = true;
  bool m_permanent = false;
  bool m_textLabels = false;
  bool m_uniformHeight = false;
  int m_maxLabelHeight = 0;
  SIZE m_lockedButtonSize{23, 22};
  SIZE m_lockedImageSize{16, 15};
  SIZE m_lockedLargeButtonSize{23, 22};
  SIZE m_lockedLargeImageSize{16, 15};
  int m_pressedIndex = -1;
  int m_hotIndex = -1;
  int m_selectedIndex = -1;
  int m_hotMenuIndex = -1;
  int m_dropIndex = -1;
  RECT m_dropMarkRect{};
  int m_firstImage = 0;
  uint32_t m_resourceId = 0;
  POINT m_lastMouse{-1, -1};
  bool m_menuMode = false;
  QPointer<QWidget> m_savedFocus;
  bool m_disableIfNoHandler = true;
  bool m_routeToFrameOnly = true;
  std::map<char16_t, CKVSToolbarButton*> m_mnemonics;  // buttons not owned
  bool m_showHotBorder = true;
  bool m_grayDisabled = true;
  bool m_ignoreSetText = false;
  int m_mruWidth = 32767;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  // The row's visible rectangle changed: invalidate.
  void RepaintButton(int index);
  // The image list a button draws from, as the painting picks it.
  CKVSButtonImages* ListForButton(CKVSToolbarButton& button, bool highlighted, int* kind);

  std::vector<std::unique_ptr<CKVSToolbarButton>> m_buttons;
  std::array<CKVSButtonImages, 5> m_ownImages;
  KVSBarMetrics m_metrics;
  CKVSBarPainter m_painter{&m_metrics};
  QPointer<QObject> m_owner;
  uint32_t m_barId = 0;
};

// The tool bars' options and the command usage counts under "<section>KVSToolbarParameters".
// Loading takes every value or none.
bool SaveToolbarParameters(const std::u16string& profile);
bool LoadToolbarParameters(const std::u16string& profile);
