/*
 * Shows a grid of colour cells, either inside a pop-up menu or as a bar of its own, and turns a
 * click on a cell into a colour and a command. RebuildButtons makes the cells from the palette,
 * the document colours and the row texts; SetColor then only moves the selection among them.
 * OnSendCommand is where mouse and keyboard picks meet. In a pop-up, the button that opened it
 * receives the colour and supplies the command; a bar of its own updates itself and the buttons of
 * the same command before sending m_commandId.
 */
#include "toolkit/colors/color_bar.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPointer>

#include "toolkit/colors/color_bar_host.h"
#include "toolkit/colors/color_button.h"
#include "toolkit/command_window.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/modal_runner.h"
#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"

namespace {

KVSColorDialogOpener& OpenerSlot() {
  // Allocated once and never deleted, so the opener stays usable while other static objects are
  // destroyed at exit.
  static auto* opener = new KVSColorDialogOpener();
  return *opener;
}

// The system's twenty reserved palette colours, in their order.
constexpr COLORREF kSystemColors[20] = {
    MakeColorRef(0, 0, 0),       MakeColorRef(128, 0, 0),     MakeColorRef(0, 128, 0),
    MakeColorRef(128, 128, 0),   MakeColorRef(0, 0, 128),     MakeColorRef(128, 0, 128),
    MakeColorRef(0, 128, 128),   MakeColorRef(192, 192, 192), MakeColorRef(192, 220, 192),
    MakeColorRef(166, 202, 240), MakeColorRef(255, 251, 240), MakeColorRef(160, 160, 164),
    MakeColorRef(128, 128, 128), MakeColorRef(255, 0, 0),     MakeColorRef(0, 255, 0),
    MakeColorRef(255, 255, 0),   MakeColorRef(0, 0, 255),     MakeColorRef(255, 0, 255),
    MakeColorRef(0, 255, 255),   MakeColorRef(255, 255, 255),
};

// The enable state of the bar's command, as the target reports it; disabled when it does not.
class KVSColorBarCmdUI : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

}  // namespace

void SetColorDialogOpener(KVSColorDialogOpener opener) { OpenerSlot() = std::move(opener); }
const KVSColorDialogOpener& ColorDialogOpener() { return OpenerSlot(); }

// A cancelled dialog returns false and leaves the chosen colour untouched.
bool RunSystemColorDialog(QWidget* parent, COLORREF initial, COLORREF* chosen) {
  QColorDialog dialog(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), parent);
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return false;
  const QColor picked = dialog.currentColor();
  *chosen = MakeColorRef(picked.red(), picked.green(), picked.blue());
  return true;
}

bool RunColorDialog(QWidget* parent, COLORREF initial, bool systemDialog, COLORREF* chosen) {
  // A copy: the dialog may install another opener, or its loop destroy whoever asked.
  const KVSColorDialogOpener opener = ColorDialogOpener();
  COLORREF picked = initial;
  // An installed opener handles both kinds of dialog and is told which one is wanted. Without one,
  // only the system dialog can run, and a request for the other kind returns false at once.
  const bool ok = opener ? opener(parent, initial, systemDialog, &picked)
                         : systemDialog && RunSystemColorDialog(parent, initial, &picked);
  if (ok) *chosen = picked;
  return ok;
}

CKVSColorBar::CKVSColorBar() : CKVSPopupMenuBar(nullptr) { m_locked = true; }

// A null text pointer becomes an empty string, and RebuildButtons leaves out the row whose text is
// empty.
CKVSColorBar::CKVSColorBar(CKVSPopupMenu* popup, const std::vector<COLORREF>& palette, COLORREF current,
                           const std::u16string* automaticText, const std::u16string* otherText,
                           const std::u16string* documentCaption, const std::vector<COLORREF>& documentColors,
                           int columns, int rowsDockedHorz, int columnsDockedVert, COLORREF automaticColor,
                           uint32_t commandId)
    : CKVSPopupMenuBar(popup),
      m_columns(columns),
      m_rowsDockedHorz(rowsDockedHorz),
      m_columnsDockedVert(columnsDockedVert),
      m_palette(palette),
      m_current(current),
      m_automaticColor(automaticColor),
      m_automaticText(automaticText != nullptr ? *automaticText : std::u16string()),
      m_otherText(otherText != nullptr ? *otherText : std::u16string()),
      m_documentCaption(documentCaption != nullptr ? *documentCaption : std::u16string()),
      m_documentColors(documentColors),
      m_commandId(commandId),
      m_tearOff(false),
      m_inPopup(true) {
  m_locked = true;
}

// Copies colours, texts and layout for a bar that has no pop-up and may serve another command. The
// tear-off and in-pop-up flags are not taken over but keep their class defaults.
CKVSColorBar::CKVSColorBar(const CKVSColorBar& source, uint32_t commandId)
    : CKVSPopupMenuBar(nullptr),
      m_useSystemDialog(source.m_useSystemDialog),
      m_columns(source.m_columns),
      m_rowsDockedHorz(source.m_rowsDockedHorz),
      m_columnsDockedVert(source.m_columnsDockedVert),
      m_palette(source.m_palette),
      m_current(source.m_current),
      m_automaticColor(source.m_automaticColor),
      m_automaticText(source.m_automaticText),
      m_otherText(source.m_otherText),
      m_documentCaption(source.m_documentCaption),
      m_documentColors(source.m_documentColors),
      m_commandId(commandId) {
  m_locked = true;
}

CKVSColorBar::~CKVSColorBar() = default;

bool CKVSColorBar::Create(QWidget* parent, uint32_t style, uint32_t id, const std::vector<COLORREF>* palette,
                          int columns, int rowsDockedHorz, int columnsDockedVert) {
  // A bar that already has a palette, from a constructor or from Load, keeps it together with its
  // own column and row counts; the arguments count only for an empty one.
  if (m_palette.empty()) {
    m_columns = columns;
    m_rowsDockedHorz = rowsDockedHorz;
    m_columnsDockedVert = columnsDockedVert;
    LoadPaletteColors(palette, &m_palette);
  }
  if (parent != nullptr && parentWidget() != parent) setParent(parent);
  // The grid has one size for each docking: never wrapped like a row of buttons.
  if (m_inPopup) {
    // Inside the pop-up the bar has neither borders nor gripper.
    m_metrics.style = (style & 0xFFFF) | kCbrsSizeFixed;
    m_barId = id;
  } else if (!CreateEx(style | kCbrsSizeFixed, RECT{1, 1, 1, 1}, id)) {
    return false;
  }
  // The cells are built only now, since RebuildButtons does nothing until OnCreate has set
  // m_created.
  OnCreate();
  return true;
}

void CKVSColorBar::OnCreate() {
  // Cells are one pixel larger than a menu image each way, and text rows are one and a half cells
  // high: a 16 x 15 image gives 17 x 16 cells and text rows of 24.
  const SIZE image = ToolkitContext().bars.MenuImageSize();
  m_cellWidth = image.cx + 1;
  m_cellHeight = image.cy + 1;
  m_textRowHeight = (3 * m_cellHeight) / 2;
  m_created = true;
  RebuildButtons();
}

int CKVSColorBar::LoadPaletteColors(const std::vector<COLORREF>* palette, std::vector<COLORREF>* colors) {
  if (palette != nullptr) {
    *colors = *palette;
  } else {
    colors->assign(std::begin(kSystemColors), std::end(kSystemColors));
  }
  // Reduces each entry to its red, green and blue parts, because cells are later matched by
  // comparing whole values: 0x020000FF becomes 0x000000FF and then equals plain red.
  for (COLORREF& c : *colors) c = MakeColorRef(RedOf(c), GreenOf(c), BlueOf(c));
  return static_cast<int>(colors->size());
}

void CKVSColorBar::SetColorName(COLORREF color, const std::u16string& name) { ColorNameMap()[color] = name; }

// Null for a button that is not a colour cell, such as a separator, so callers have to check the
// result.
CColorButton* CKVSColorBar::Cell(int index) const { return dynamic_cast<CColorButton*>(GetButton(index)); }

void CKVSColorBar::AddCell(std::unique_ptr<CColorButton> cell) {
  // InsertButton takes a reference to a pointer of the base type, hence the named local.
  std::unique_ptr<CKVSToolbarButton> button = std::move(cell);
  InsertButton(button, -1);
}

// Builds the cells in a fixed order: automatic, palette, document colours, then the other-colour
// row with its custom cell. The order matters because matched records whether an earlier cell
// already shows the current colour.
void CKVSColorBar::RebuildButtons() {
  if (!m_created) return;
  RemoveAllButtons();
  bool matched = false;
  if (!m_automaticText.empty()) {
    auto automatic = std::make_unique<CColorButton>(m_automaticColor, m_automaticText);
    automatic->m_automatic = true;
    automatic->m_selected = m_current == kKVSAutomaticColor;
    matched = automatic->m_selected;
    AddCell(std::move(automatic));
  }
  for (const COLORREF color : m_palette) {
    auto cell = std::make_unique<CColorButton>(color, std::u16string());
    cell->m_selected = color == m_current;
    matched = matched || cell->m_selected;
    AddCell(std::move(cell));
  }
  if (!m_documentCaption.empty() && !m_documentColors.empty()) {
    InsertSeparator(-1);
    auto caption = std::make_unique<CColorButton>(kKVSAutomaticColor, m_documentCaption);
    caption->m_caption = caption->m_document = true;
    AddCell(std::move(caption));
    for (const COLORREF color : m_documentColors) {
      auto cell = std::make_unique<CColorButton>(color, std::u16string());
      cell->m_document = true;
      // A colour in both the palette and the document is marked in the palette only: with red
      // current and in both, the document's red cell stays unselected.
      cell->m_selected = color == m_current && !matched;
      AddCell(std::move(cell));
    }
  }
  if (!m_otherText.empty()) {
    InsertSeparator(-1);
    auto other = std::make_unique<CColorButton>(kKVSAutomaticColor, m_otherText);
    other->m_other = true;
    AddCell(std::move(other));
    // The custom cell carries the current colour itself, and is selected when neither the
    // automatic cell nor the palette has it.
    auto custom = std::make_unique<CColorButton>(m_current, std::u16string());
    custom->m_custom = true;
    custom->m_selected = !matched;
    AddCell(std::move(custom));
  }
}

void CKVSColorBar::SetColor(COLORREF color) {
  // Before the bar is created the colour is only stored, and RebuildButtons picks it up later.
  if (color == m_current) return;
  m_current = color;
  if (!m_created) return;
  // Starts out false only when automatic is chosen and the bar knows a real colour for it.
  // Otherwise the custom cell counts as needed until the loop finds an ordinary cell of that
  // colour.
  bool needCustom = m_automaticColor == kKVSAutomaticColor || color != kKVSAutomaticColor;
  bool customVisible = false;
  for (int i = 0; i < GetCount(); ++i) {
    CColorButton* cell = Cell(i);
    if (cell == nullptr || cell->m_other || cell->m_caption) continue;
    const bool wasSelected = cell->m_selected;
    const COLORREF wasColor = cell->m_color;
    cell->m_selected = false;
    if (cell->m_automatic) {
      cell->m_selected = color == kKVSAutomaticColor;
    } else if (cell->m_custom) {
      cell->m_color = color;
      cell->m_selected = true;
      // An empty rectangle means the last layout left the custom cell out.
      customVisible = !cell->m_rect.IsEmpty();
    } else if (cell->m_color == color) {
      cell->m_selected = true;
      needCustom = false;
    }
    if (cell->m_selected != wasSelected || cell->m_color != wasColor) InvalidateButton(i);
  }
  // Going from a palette colour to one no cell has makes needCustom true while the custom cell is
  // still hidden, so the grid is laid out again. When the two agree, redrawing the changed cells
  // is enough.
  if (customVisible != needCustom) {
    PlaceButtons();
    update();
  }
}

// Finds the opener by way of the parent pop-up and its parent button. The result is null when the
// bar is not in a pop-up, the button has gone or it is no colour host; commandId is then left
// unwritten.
CKVSColorBarHost* CKVSColorBar::HostButton(uint32_t* commandId) const {
  auto* popup = dynamic_cast<CKVSPopupMenu*>(parentWidget());
  CKVSToolbarMenuButton* button = popup != nullptr ? popup->m_parentButton : nullptr;
  auto* host = dynamic_cast<CKVSColorBarHost*>(button);
  if (host != nullptr && commandId != nullptr) *commandId = button->m_commandId;
  return host;
}

void CKVSColorBar::GiveFocusToFrame() {
  if (auto* frame = dynamic_cast<QWidget*>(FindToolkitFrame(CKVSToolBar::GetCommandTarget()))) {
    frame->window()->setFocus();
  }
}

bool CKVSColorBar::OpenColorDialog(COLORREF initial, COLORREF* chosen) {
  // The opening button decides which dialog to show; a bar without one uses its own setting.
  if (CKVSColorBarHost* host = HostButton(nullptr)) return host->OpenColorDialog(initial, chosen);
  return RunColorDialog(window(), initial, m_useSystemDialog, chosen);
}

// Returns false for a caption or a button that is not a colour cell, so nothing is picked.
// Otherwise the colour is settled first, through a dialog for the other-colour cell, and then goes
// to the host button or, on a bar of its own, to the bar and its fellow buttons.
bool CKVSColorBar::OnSendCommand(CKVSToolbarButton& button) {
  auto* cell = dynamic_cast<CColorButton*>(&button);
  if (cell == nullptr || cell->m_caption) return false;
  auto* popup = dynamic_cast<CKVSPopupMenu*>(parentWidget());
  uint32_t hostCommand = 0;
  CKVSColorBarHost* host = HostButton(&hostCommand);
  COLORREF color = cell->m_color;
  if (cell->m_other) {
    // The menu chain stays open while the dialog runs, with the pop-up out of its way.
    SetExecuting(true);
    if (popup != nullptr) popup->hide();
    // The automatic marker is not a colour a dialog could start from, so the real automatic colour
    // is used.
    const COLORREF initial = m_current == kKVSAutomaticColor ? m_automaticColor : m_current;
    const QPointer<CKVSColorBar> alive(this);
    COLORREF chosen = 0;
    const bool picked = OpenColorDialog(initial, &chosen);
    // The dialog's own event loop may have closed the pop-up, and this bar with it, or destroyed
    // the button that opened the pop-up.
    if (alive == nullptr) return true;
    SetExecuting(false);
    // Looked up again, because the pointer from before the dialog may refer to a destroyed button.
    host = HostButton(&hostCommand);
    // After a cancel no colour is set: in a pop-up the menu ends with command 0, and a bar of its
    // own gives the focus back to the frame.
    if (!picked) {
      if (host != nullptr || m_inPopup) {
        ExecuteCommand(0);
      } else {
        GiveFocusToFrame();
      }
      return true;
    }
    color = chosen;
  } else if (cell->m_automatic) {
    // Passes on the marker and not the cell's visible colour, so the receiver can tell automatic
    // from an explicit pick of the same colour.
    color = kKVSAutomaticColor;
  }
  if (host != nullptr) {
    // The colour goes in before the command runs, so that a handler asking the button for it gets
    // the new one.
    host->SetColor(color, true);
    ExecuteCommand(hostCommand);
    return true;
  }
  if (m_inPopup) {
    // The button that opened the pop-up has gone: the chain closes and nothing runs.
    if (popup != nullptr) popup->CloseChain();
    return true;
  }
  // The bar and the colour buttons of the same command all hold the new colour before the command
  // is sent.
  SetColor(color);
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(m_commandId, &buttons);
  for (CKVSToolbarButton* other : buttons) {
    if (auto* menuButton = dynamic_cast<CKVSColorBarHost*>(other)) menuButton->SetColor(color, false);
  }
  // The command's handler may destroy this bar, so the focus is handed back only if it still
  // exists.
  const QPointer<CKVSColorBar> alive(this);
  SendCommandTo(CKVSToolBar::GetCommandTarget(), m_commandId);
  if (alive != nullptr) GiveFocusToFrame();
  return true;
}

bool CKVSColorBar::OnKey(int key) {
  // Enter picks the hot cell just as a click would. Without a hot colour cell, the key goes on to
  // the menu bar's own handling.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Cell(m_hotIndex) != nullptr) {
    if (CKVSFrameWnd* frame = FindToolkitFrame(CKVSToolBar::GetCommandTarget())) frame->SetMessageString(kIdleMessage);
    OnSendCommand(*Cell(m_hotIndex));
    return true;
  }
  return CKVSPopupMenuBar::OnKey(key);
}

void CKVSColorBar::ShowCommandMessageString(uint32_t) {
  // Every cell prompts for the command the bar picks colours for.
  if (CKVSFrameWnd* frame = FindToolkitFrame(CKVSToolBar::GetCommandTarget())) frame->SetMessageString(m_commandId);
}

void CKVSColorBar::OnUpdateCmdUI(QObject* target, bool disableIfNoHandler) {
  if (m_commandId != 0 && m_commandId != kNoCommand) {
    // The state starts as disabled and changes only if the target's handler calls Enable, so a
    // target that is no command target also disables the bar.
    KVSColorBarCmdUI ui(m_commandId);
    auto* handler = dynamic_cast<CKVSCommandTarget*>(target);
    if (handler != nullptr) handler->OnUpdateCommand(ui);
    // The cells are restyled and repainted only when the state changes. All of them follow the one
    // command.
    if (ui.enabled != m_enabled) {
      m_enabled = ui.enabled;
      for (int i = 0; i < GetCount(); ++i) {
        CKVSToolbarButton* button = GetButton(i);
        button->m_style &= ~kTbbsDisabled;
        if (!m_enabled) button->m_style |= kTbbsDisabled;
      }
      update();
    }
  }
  CKVSPopupMenuBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

// In customize mode a left press on a cell is swallowed, so no colour can be picked; a press
// beside the cells still reaches the base class.
void CKVSColorBar::mousePressEvent(QMouseEvent* event) {
  if (ToolkitContext().bars.customizeMode && event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    if (HitTest({p.x(), p.y()}) >= 0) return;
  }
  CKVSPopupMenuBar::mousePressEvent(event);
}

void CKVSColorBar::mouseMoveEvent(QMouseEvent* event) {
  if (ToolkitContext().bars.customizeMode) return;
  CKVSPopupMenuBar::mouseMoveEvent(event);
}

void CKVSColorBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (ToolkitContext().bars.customizeMode) return;
  CKVSPopupMenuBar::mouseDoubleClickEvent(event);
}

void CKVSColorBar::mouseReleaseEvent(QMouseEvent* event) {
  if (ToolkitContext().bars.customizeMode) return;
  if (event->button() == Qt::LeftButton) {
    // The cell under the pointer is the one picked, wherever the press began.
    const QPoint p = event->position().toPoint();
    const int under = HitTest({p.x(), p.y()});
    if (under >= 0 && under != m_pressedIndex) {
      // The pressed look is taken off the cell where the press began before the pick moves to the
      // one under the pointer: pressing cell 3 and releasing over cell 7 picks 7.
      if (m_pressedIndex >= 0) SetButtonStyle(m_pressedIndex, GetButtonStyle(m_pressedIndex) & ~kTbbsPressed);
      m_pressedIndex = under;
    }
  }
  // A cell has no command of its own: the release goes to the tool bar, which asks OnSendCommand.
  CKVSToolBar::mouseReleaseEvent(event);
}

// The order and types here must match Load exactly. The current colour and the document colours
// are not written.
void CKVSColorBar::Store(CKVSRecordWriter& writer) const {
  writer.PutI32(m_columns);
  writer.PutI32(m_rowsDockedHorz);
  writer.PutI32(m_columnsDockedVert);
  writer.PutU32(m_automaticColor);
  writer.PutText(m_automaticText);
  writer.PutText(m_otherText);
  writer.PutText(m_documentCaption);
  writer.PutI32(m_tearOff ? 1 : 0);
  writer.PutU32(m_commandId);
  writer.PutI32(m_useSystemDialog ? 1 : 0);
  writer.PutU32(static_cast<uint32_t>(m_palette.size()));
  for (const COLORREF color : m_palette) writer.PutU32(color);
}

void CKVSColorBar::Load(CKVSRecordReader& reader) {
  const int columns = reader.GetI32();
  const int rowsDockedHorz = reader.GetI32();
  const int columnsDockedVert = reader.GetI32();
  const COLORREF automaticColor = reader.GetU32();
  std::u16string automaticText = reader.GetText();
  std::u16string otherText = reader.GetText();
  std::u16string documentCaption = reader.GetText();
  const bool tearOff = reader.GetI32() != 0;
  const uint32_t commandId = reader.GetU32();
  const bool useSystemDialog = reader.GetI32() != 0;
  // The count is read against a limit before the vector is sized from it.
  const uint32_t count = reader.GetCount(kMaxColorBarColors, 4);
  std::vector<COLORREF> palette(count);
  for (COLORREF& color : palette) color = reader.GetU32();
  // Members change only after the whole record has been read, so a read that throws leaves the bar
  // as it was.
  m_columns = columns;
  m_rowsDockedHorz = rowsDockedHorz;
  m_columnsDockedVert = columnsDockedVert;
  m_automaticColor = automaticColor;
  m_automaticText = std::move(automaticText);
  m_otherText = std::move(otherText);
  m_documentCaption = std::move(documentCaption);
  m_tearOff = tearOff;
  m_commandId = commandId;
  m_useSystemDialog = useSystemDialog;
  m_palette = std::move(palette);
  // Does nothing on a bar not yet created; OnCreate builds the cells from the loaded palette
  // later.
  RebuildButtons();
  AdjustLayout();
}
