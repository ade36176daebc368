/*
 * Keeps a QLineEdit on the tool bar in step with the text held by the button. The box exists only
 * while the button sits on a bar: OnParentBarChanged creates and destroys it, and m_contents
 * carries the text in between. Typing goes through NotifyCommand, which copies the text to the
 * other edit boxes of the same command before the bar sends the command. m_updating marks text set
 * by the program, so that only the user's typing sends anything.
 */
#include "toolkit/buttons/edit_box_button.h"

#include <algorithm>

#include <QLineEdit>

#include "toolkit/global_data.h"
#include "toolkit/record_archive.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr uint32_t kEditBaseStyle = 0x50000000;  // child, visible

}  // namespace

CKVSToolbarEditBoxButton::CKVSToolbarEditBoxButton(uint32_t commandId, int image,
                                                   uint32_t extraStyle, int width)
    : CKVSToolbarControlButton(commandId, image, extraStyle | kEditBaseStyle, width) {}

// The box's textChanged connection captures this button, so the box must not outlive it. If the
// bar has already destroyed the box, the QPointer is null and the delete does nothing.
CKVSToolbarEditBoxButton::~CKVSToolbarEditBoxButton() { delete m_control.data(); }

std::unique_ptr<CKVSToolbarButton> CKVSToolbarEditBoxButton::CreateEmpty() const {
  return std::make_unique<CKVSToolbarEditBoxButton>();
}

void CKVSToolbarEditBoxButton::Store(CKVSRecordWriter& writer) const {
  StoreButtonFields(writer);
  writer.PutI32(m_width);
  writer.PutU32(m_controlStyle);
  // Only a live box has contents worth keeping.
  writer.PutText(m_control != nullptr ? m_control->text().toStdU16String() : std::u16string());
}

// Reads in the order Store writes: button fields, width, style, text. The width must lie in 0 to
// 32767 and is checked before any of the edit box's own fields change.
void CKVSToolbarEditBoxButton::Load(CKVSRecordReader& reader) {
  LoadButtonFields(reader);
  const int32_t width = reader.GetI32();
  const uint32_t style = reader.GetU32();
  std::u16string contents = reader.GetText();
  if (width < 0 || width > 32767) throw KVSRecordError("edit box width out of range");
  m_width = width;
  m_controlStyle = style;
  // The stored width replaces the old one, so the right edge is worked out again: left 10 and
  // width 100 give right 110.
  m_rect.right = m_rect.left + m_width;
  SetContents(contents);
}

void CKVSToolbarEditBoxButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSToolbarButton::CopyFrom(source);
  const auto* edit = dynamic_cast<const CKVSToolbarEditBoxButton*>(&source);
  if (edit == nullptr) return;
  m_controlStyle = edit->m_controlStyle;
  m_width = edit->m_width;
  SetContents(edit->m_contents);
}

QWidget* CKVSToolbarEditBoxButton::ControlWidget() const { return m_control; }

QLineEdit* CKVSToolbarEditBoxButton::CreateControl(QWidget* bar, const RECT& rect) {
  auto* box = new QLineEdit(bar);
  box->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  return box;
}

void CKVSToolbarEditBoxButton::OnParentBarChanged(CKVSToolBar* bar) {
  m_bar = bar;
  if (m_control != nullptr) {
    if (m_control->parentWidget() == bar) return;
    // The text is saved before the old box goes, so it reappears in the box made for the new bar.
    m_contents = m_control->text().toStdU16String();
    delete m_control.data();
  }
  if (bar == nullptr) return;
  const int height = ToolkitGlobalData().textHeight + 2;
  // With left 10 and width 100 the box spans 12 to 112.
  const RECT rect{m_rect.left + 2, m_rect.top, m_rect.left + 2 + m_width, m_rect.top + height};
  m_control = CreateControl(bar, rect);
  if (m_control == nullptr) return;
  m_control->setFont(ToolkitGlobalData().regularFont);
  // An override of CreateControl may return a box that already has text, and that text then wins
  // over m_contents.
  if (!m_control->text().isEmpty()) {
    m_contents = m_control->text().toStdU16String();
  } else {
    m_updating = true;
    m_control->setText(QString::fromStdU16String(m_contents));
    m_updating = false;
  }
  m_control->setEnabled((m_style & kTbbsDisabled) == 0);
  if (!m_horizontal || m_hidden) m_control->hide();
  // Connected after the first text is in, so filling the box does not send the command. The box is
  // the context object, so the connection ends with it.
  QObject::connect(m_control, &QLineEdit::textChanged, m_control, [this](const QString&) {
    if (NotifyCommand(kEnUpdate) && m_bar != nullptr) m_bar->InvokeCommand(*this);
  });
  OnMove();
}

void CKVSToolbarEditBoxButton::OnMove() {
  if (!ControlVisible()) return;
  PlaceControl(std::max(ToolkitGlobalData().textHeight + 2, m_control->sizeHint().height()));
  m_control->deselect();
}

void CKVSToolbarEditBoxButton::OnShow(bool visible) {
  if (m_control == nullptr) return;
  if (visible) {
    ShowControlQuietly();
    OnMove();
  } else {
    m_control->hide();
  }
}

bool CKVSToolbarEditBoxButton::NotifyCommand(uint32_t code) {
  if (m_control == nullptr || code != kEnUpdate) return false;
  m_contents = m_control->text().toStdU16String();
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(m_commandId, &buttons);
  for (CKVSToolbarButton* button : buttons) {
    auto* other = dynamic_cast<CKVSToolbarEditBoxButton*>(button);
    // Each box stores the new text before it notifies, so when the update comes back round
    // SetContents finds equal text and stops.
    if (other != nullptr && other != this) other->SetContents(m_contents);
  }
  return !m_updating;
}

void CKVSToolbarEditBoxButton::SetContents(const std::u16string& text) {
  if (text == m_contents) return;
  m_contents = text;
  if (m_control == nullptr) return;
  // The box's own change notification must not send the command again.
  m_updating = true;
  m_control->setText(QString::fromStdU16String(text));
  m_updating = false;
}
