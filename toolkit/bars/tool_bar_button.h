// One element of a tool bar, menu bar or pop-up menu bar: a command button or a separator (menu
// buttons derive from it). It keeps what a user can customise and draws and measures itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/base/draw/device_types.h"
#include "toolkit/archived_object.h"

class CKVMetaDC;
class CKVSButtonImages;
class CKVSToolBar;
class CKVSToolbarMenuButton;

// Style bits of a button.
inline constexpr uint32_t kTbbsSeparator = 0x1;
inline constexpr uint32_t kTbbsCheckBox = 0x2;
inline constexpr uint32_t kTbbsChecked = 0x10000;
inline constexpr uint32_t kTbbsPressed = 0x20000;
inline constexpr uint32_t kTbbsDisabled = 0x40000;
inline constexpr uint32_t kTbbsIndeterminate = 0x100000;
inline constexpr uint32_t kNoCommand = 0xFFFFFFFFu;

class CKVSToolbarButton : public CKVSObject {
 public:
  CKVSToolbarButton() = default;
  CKVSToolbarButton(uint32_t commandId, int image, const std::u16string* text, bool userImage,
                    bool locked);
  ~CKVSToolbarButton() override = default;

  std::string_view GetClassName() const override { return "CKVSToolbarButton"; }
  // A new, empty button of the same class (a copy starts from it).
  virtual std::unique_ptr<CKVSToolbarButton> CreateEmpty() const;
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;

  virtual bool AcceptsDroppedButtons(CKVSToolBar* bar) const { return (void)bar, true; }
  virtual void CopyFrom(const CKVSToolbarButton& source);
  virtual void Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal,
                    bool customizeMode, bool highlighted, bool drawBorder, bool grayDisabled);
  virtual SIZE CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal);
  // True when the button handled the press itself (a menu button opening its menu).
  virtual bool OnClick(CKVSToolBar* bar, bool delayed) { return (void)bar, (void)delayed, false; }
  virtual bool OnClickUp() { return false; }
  virtual void OnParentBarChanged(CKVSToolBar* bar) { (void)bar; }
  virtual void OnMove() {}
  // A width dragged by the user while customising; only stretchable buttons take it.
  virtual void OnSize(int width) { (void)width; }
  virtual void OnShow(bool visible) { (void)visible; }
  virtual bool IsStretchable() const { return false; }
  virtual bool IsSavedInRegistry() const { return true; }
  virtual bool ShowsHotFrame() const { return true; }
  // A button that writes its own tool tip answers true (an empty tip shows none).
  virtual bool NotifyFrame(CKVSToolBar* bar, std::u16string* tip) { return (void)bar, (void)tip, false; }
  virtual void OnCancelMode() {}
  virtual bool IsEditable() const;
  virtual bool IsDroppedDown() const { return false; }
  virtual bool IsDraggable() const { return true; }
  virtual void SetStyle(uint32_t style) { m_style = style; }
  virtual void SetImage(int index);
  virtual void SetRadio() {}
  virtual CKVSToolbarMenuButton* AsMenuButton() { return nullptr; }

  bool IsSeparator() const { return (m_style & kTbbsSeparator) != 0; }
  int ImageInUse() const { return m_userImage ? m_userImageIndex : m_imageIndex; }
  bool HasImage() const { return ImageInUse() >= 0; }
  RECT GetRect() const { return m_rect; }

  uint32_t m_commandId = 0;
  uint32_t m_style = 0;
  std::u16string m_text;
  bool m_userImage = false;
  bool m_showText = false;
  bool m_showImage = true;
  bool m_wrap = false;
  bool m_wholeText = true;
  bool m_textBelow = false;
  bool m_fromCollection = false;
  RECT m_rect{};
  int m_imageIndex = -1;
  int m_userImageIndex = -1;
  bool m_locked = false;
  bool m_hidden = false;
  SIZE m_textSize{};

 protected:
  // The fields every button record starts with.
  void StoreButtonFields(CKVSRecordWriter& writer) const;
  void LoadButtonFields(CKVSRecordReader& reader);
};

// The classes a bar record may name, for the registry's readers.
std::span<const CKVSClassEntry> ToolbarButtonClasses();
// A program's own button class joins them (once per name; the name must outlive the run), so
// that the saved layouts holding its buttons can be read.
void AddToolbarButtonClass(const CKVSClassEntry& entry);
// Is the command in the toolkit's list of locked commands, or a special command?
bool IsLockedCommand(uint32_t command);
