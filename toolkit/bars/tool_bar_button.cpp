/*
 * Measures, draws, copies and records one bar button, and keeps the table that turns a class name
 * into a new button object. Pictures are shared by command: SetImage pushes an index into the
 * context's command-image map or, given -1, pulls one out, so construction, copying and loading go
 * through it once the command id and flags are set. CalcSize has to run before Draw, since it
 * leaves in m_textSize the label extent that Draw centres by. A separator reuses its image index
 * as a width.
 */
#include "toolkit/bars/tool_bar_button.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/colors/color_menu_button.h"
#include "toolkit/buttons/drop_down_button.h"
#include "toolkit/buttons/edit_box_button.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/bars/vertical_caption.h"

namespace {

std::unique_ptr<CKVSObject> MakePlainButton() { return std::make_unique<CKVSToolbarButton>(); }
std::unique_ptr<CKVSObject> MakeMenuButtonObject() {
  return std::make_unique<CKVSToolbarMenuButton>();
}
std::unique_ptr<CKVSObject> MakeComboButtonObject() {
  return std::make_unique<CKVSToolbarComboBoxButton>();
}
std::unique_ptr<CKVSObject> MakeEditButtonObject() {
  return std::make_unique<CKVSToolbarEditBoxButton>();
}
std::unique_ptr<CKVSObject> MakeDropDownButtonObject() {
  return std::make_unique<CKVSDropDownToolbarButton>();
}

std::unique_ptr<CKVSObject> MakeColorMenuButtonObject() { return std::make_unique<CKVSColorMenuButton>(); }

const CKVSClassEntry kToolbarButtonClassTable[] = {
    {"CKVSToolbarButton", &MakePlainButton},
    {"CKVSToolbarMenuButton", &MakeMenuButtonObject},
    {"CKVSToolbarComboBoxButton", &MakeComboButtonObject},
    {"CKVSToolbarEditBoxButton", &MakeEditButtonObject},
    {"CKVSDropDownToolbarButton", &MakeDropDownButtonObject},
    {"CKVSColorMenuButton", &MakeColorMenuButtonObject},
};

// The toolkit's own classes first, then those the program adds; it lives for the whole run.
std::vector<CKVSClassEntry>& ButtonClassList() {
  static std::vector<CKVSClassEntry> classes(std::begin(kToolbarButtonClassTable), std::end(kToolbarButtonClassTable));
  return classes;
}

}  // namespace

// The span looks straight into the vector, so a later AddToolbarButtonClass may reallocate it and
// leave the span dangling; fetch it again after adding a class.
std::span<const CKVSClassEntry> ToolbarButtonClasses() { return ButtonClassList(); }

void AddToolbarButtonClass(const CKVSClassEntry& entry) {
  std::vector<CKVSClassEntry>& classes = ButtonClassList();
  const auto known = [&](const CKVSClassEntry& other) { return other.name == entry.name; };
  // The first entry of a name wins, and the toolkit's entries are seeded first, so a program
  // cannot replace one of them.
  if (std::none_of(classes.begin(), classes.end(), known)) classes.push_back(entry);
}

bool IsLockedCommand(uint32_t command) {
  const auto& locked = ToolkitContext().bars.lockedCommands;
  return std::find(locked.begin(), locked.end(), command) != locked.end();
}

CKVSToolbarButton::CKVSToolbarButton(uint32_t commandId, int image, const std::u16string* text,
                                     bool userImage, bool locked)
    : m_commandId(commandId), m_userImage(userImage), m_locked(locked) {
  // The id, user-image flag and lock are already set by the initialiser list, which SetImage
  // depends on. An index of -1 makes it look up the picture the command already has.
  SetImage(image);
  if (text != nullptr) m_text = *text;
  if (commandId != 0 && !locked) {
    CKVSCommandImages& map = ToolkitContext().commandImages;
    if (ImageInUse() == -1) {
      SetImage(map.GetCommandImage(commandId, userImage));
    } else {
      map.SetCommandImage(commandId, ImageInUse(), userImage);
    }
  }
}

std::unique_ptr<CKVSToolbarButton> CKVSToolbarButton::CreateEmpty() const {
  return std::make_unique<CKVSToolbarButton>();
}

void CKVSToolbarButton::StoreButtonFields(CKVSRecordWriter& writer) const {
  writer.PutU32(m_commandId);
  writer.PutU32(m_style);
  // A separator's width sits in m_imageIndex whatever m_userImage says, so it is written directly.
  // LoadButtonFields reads the fields in this same order; a change here needs the same change
  // there.
  writer.PutI32(IsSeparator() ? m_imageIndex : ImageInUse());
  writer.PutText(m_text);
  writer.PutBool(m_userImage);
  writer.PutBool(m_fromCollection);
  writer.PutBool(m_showText);
  writer.PutBool(m_showImage);
}

void CKVSToolbarButton::LoadButtonFields(CKVSRecordReader& reader) {
  m_commandId = reader.GetU32();
  m_style = reader.GetU32();
  const int image = reader.GetI32();
  m_text = reader.GetText();
  m_userImage = reader.GetBool();
  m_fromCollection = reader.GetBool();
  m_showText = reader.GetBool();
  m_showImage = reader.GetBool();
  // Applied last because SetImage reads the command id, style and user-image flag. It may also
  // override the show flags just read, turning the button into a caption when no picture is found.
  SetImage(image);
}

void CKVSToolbarButton::Store(CKVSRecordWriter& writer) const { StoreButtonFields(writer); }
void CKVSToolbarButton::Load(CKVSRecordReader& reader) { LoadButtonFields(reader); }

void CKVSToolbarButton::SetImage(int index) {
  if (IsSeparator()) {
    m_imageIndex = index;
    return;
  }
  (m_userImage ? m_userImageIndex : m_imageIndex) = index;
  // A real index becomes the picture of the command, which later buttons of that command can look
  // up. With -1 both kinds are read back and the button moves to the kind that has one: standard
  // -1 and user 4 switches m_userImage on and shows 4. The else keeps the second test from undoing
  // the first when neither exists.
  if (!m_locked && m_commandId != 0) {
    CKVSCommandImages& map = ToolkitContext().commandImages;
    if (index != -1) {
      map.SetCommandImage(m_commandId, index, m_userImage);
    } else {
      m_imageIndex = map.GetCommandImage(m_commandId, false);
      m_userImageIndex = map.GetCommandImage(m_commandId, true);
      if (!m_userImage && m_imageIndex < 0) {
        m_userImage = true;
      } else if (m_userImage && m_userImageIndex < 0) {
        m_userImage = false;
      }
    }
  }
  // Without a picture the button falls back to its caption, so it does not end up blank. Nothing
  // here turns m_showImage on again when a picture is set later; the caller has to.
  if (ImageInUse() < 0) {
    m_showImage = false;
    m_showText = true;
  }
}

void CKVSToolbarButton::CopyFrom(const CKVSToolbarButton& source) {
  m_commandId = source.m_commandId;
  m_locked = source.m_locked;
  m_userImage = source.m_userImage;
  m_style = source.m_style;
  // Needs the id, lock, kind and style copied above. The show flags are copied afterwards, so the
  // source's choice overrides the fallback to a caption inside SetImage.
  SetImage(source.IsSeparator() ? source.m_imageIndex : source.ImageInUse());
  m_text = source.m_text;
  m_showText = source.m_showText;
  m_showImage = source.m_showImage;
  m_wrap = source.m_wrap;
  m_fromCollection = false;
}

// Range ends are inclusive, and kNoCommand fails the last range test. In customise mode Draw greys
// the buttons for which this is false.
bool CKVSToolbarButton::IsEditable() const {
  if (m_commandId >= 0xE110 && m_commandId <= 0xE11F) return false;
  if (m_commandId >= 0xE210 && m_commandId <= 0xE21F) return false;
  if (m_commandId >= 0xF000 && m_commandId <= 0xF1EF) return false;
  if (m_commandId > 0xFEFF) return false;
  return !IsLockedCommand(m_commandId);
}

SIZE CKVSToolbarButton::CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) {
  SIZE size = defaultSize;
  if (IsSeparator()) {
    if (horizontal) {
      // A stored width of 0 or less means the standard 8; in a vertical bar the stored width is
      // ignored.
      size.cx = m_imageIndex > 0 ? m_imageIndex : 8;
    } else {
      size.cy = 8;
    }
    return size;
  }
  // The length along the bar starts at zero without a picture, leaving only the caption's share.
  // With a 23-wide default and a 40-wide caption the button is 23 + 49 = 72 wide, or 49 without
  // the picture.
  if (!m_showImage || !HasImage()) (horizontal ? size.cx : size.cy) = 0;
  m_textSize = {0, 0};
  if (m_text.empty()) return size;
  const std::u16string plain = TextWithoutMnemonic(m_text);
  if (m_textBelow && horizontal) {
    const SIZE measured = port.GetTextExtent(plain);
    // A label counts for at most three default widths. With a 23x22 default and text of 100x13,
    // the width is capped at 69, m_textSize becomes 75x13 and the button 87x41.
    const int width = std::min(measured.cx, defaultSize.cx * 3);
    m_textSize = {width + 6, measured.cy};
    size.cy += measured.cy + 6;
    size.cx = std::max(size.cx, width + 6) + 12;
  } else if (m_showText) {
    const int width = port.GetTextExtent(plain).cx;
    (horizontal ? size.cx : size.cy) += width + 9;
  }
  return size;
}

void CKVSToolbarButton::Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images,
                             bool horizontal, bool customizeMode, bool highlighted,
                             bool drawBorder, bool grayDisabled) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const KVSToolBarShared& shared = ToolkitContext().bars;
  const SIZE imageSize = images != nullptr ? images->GetDrawSize() : SIZE{0, 0};
  const bool checked = (m_style & kTbbsChecked) != 0;
  const bool pressed = (m_style & kTbbsPressed) != 0;
  const bool disabled = (m_style & kTbbsDisabled) != 0;
  const bool indeterminate = (m_style & kTbbsIndeterminate) != 0;
  const bool labels = m_textBelow && horizontal;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;

  if (!customizeMode && !highlighted && (checked || indeterminate)) {
    CKVSButtonImages::FillDithered(port, InflatedRect(rect, -2, -2));
  }

  const std::u16string plain = TextWithoutMnemonic(m_text);
  const int captionWidth =
      (m_showText && !m_text.empty() && !labels) ? port.GetTextExtent(plain).cx + 6 : 0;
  // The box is the part of the button the picture is centred in, without the caption's share. A
  // 72x22 button with a 40-wide caption leaves 26x22, which puts a 16x15 picture at (4, 4).
  SIZE box;
  if (horizontal && !labels) {
    box = {width - captionWidth, height};
  } else {
    box = {width, horizontal ? imageSize.cy + 6 : height - captionWidth};
  }
  POINT imageAt{(box.cx - imageSize.cx - 1) / 2, (box.cy - imageSize.cy + 1) / 2};
  POINT captionAt{3, 3};
  const bool captionBeside = m_showText && !m_text.empty() && !labels;
  if (captionBeside) {
    const int lineHeight = port.GetTextExtent(u"Ag").cy;
    if (horizontal) {
      captionAt.y = (box.cy - lineHeight - 1) / 2;
    } else {
      captionAt.x = (box.cx - lineHeight + 1) / 2;
    }
  }
  if ((checked || pressed) && !customizeMode) {
    imageAt.x += 1;
    imageAt.y += 1;
    captionAt.y += 1;
    // The vertical caption is placed back from the right edge, so subtracting one moves it right,
    // the same way as the picture.
    captionAt.x += horizontal ? 1 : -1;
  }

  bool grey = false;
  const bool imageShown = m_showImage && HasImage() && images != nullptr;
  if (imageShown) {
    const int x = rect.left + imageAt.x;
    const int y = rect.top + imageAt.y;
    if (pressed || !disabled || customizeMode) images->Draw(port, x, y, ImageInUse());
    if (customizeMode || pressed) {
      grey = customizeMode ? !IsEditable() : disabled;
    } else {
      const bool dither = !highlighted && (checked || indeterminate);
      const bool emboss = disabled && grayDisabled;
      // A disabled button skipped the plain drawing above, so it must be drawn here even when
      // neither effect applies, as happens when its list holds ready-made disabled pictures. A
      // checked button gets the dithered picture over the plain one.
      if (dither || emboss || disabled) {
        images->Draw(port, x, y, ImageInUse(), dither, emboss, false);
      }
      grey = disabled;
    }
  } else {
    grey = customizeMode ? !IsEditable() : disabled;
  }

  if (labels || (m_showText && !m_text.empty())) {
    COLORREF color = data.buttonText;
    if (grey) {
      color = data.grayText;
    } else if (highlighted && shared.hotTextColor >= 0) {
      color = static_cast<COLORREF>(shared.hotTextColor);
    }
    if (labels) {
      const int top = rect.top + captionAt.y + imageSize.cy + 3;
      const RECT band{(rect.left + rect.right - m_textSize.cx) / 2 + captionAt.x, top,
                      (rect.left + rect.right + m_textSize.cx) / 2, rect.bottom};
      DrawCaption(port, m_text, band, kDtCenter, color);
    } else if (horizontal) {
      int left = rect.left + captionAt.x + 3;
      if (imageShown) left += imageSize.cx + 3;
      const RECT band{left, rect.top + captionAt.y, rect.right, rect.bottom};
      DrawCaption(port, m_text, band, kDtSingleLine, color);
    } else {
      int top = rect.top + 3;
      if (imageShown) top += imageSize.cy + 3;
      DrawVerticalCaption(port, m_text, rect.right - captionAt.x, top, rect.bottom, rect.left + 2, color);
    }
  }

  if (!customizeMode && ShowsHotFrame() && drawBorder) {
    // Swapping the two colours makes the frame look sunken for checked or pressed and raised for
    // hot.
    if (checked || pressed) {
      Draw3dRect(port, rect, data.buttonShadow, data.buttonHighlight);
    } else if (highlighted && !disabled && !indeterminate) {
      Draw3dRect(port, rect, data.buttonHighlight, data.buttonShadow);
    }
  }
}
