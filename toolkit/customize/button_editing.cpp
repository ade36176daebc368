/*
 * Runs the context menu that edits a toolbar button during customizing. OnCustomizeContextMenu
 * selects the button under the pointer, ButtonEditItems describes the menu for its present state,
 * and a replaceable runner or a Qt menu returns the chosen command. RunButtonEdit then applies
 * that command to the bar. Commands that change the bar here end in a shared layout and repaint,
 * while copying an image and the appearance dialog return on their own.
 */
#include "toolkit/customize/button_editing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "platform/ui_host.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_shared.h"
#include "toolkit/customize/images/button_appearance_command.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

// The runner lives in a function-local static, made on first use. While it is empty, the Qt menu
// is used.
KVSButtonEditMenuRunner& EditMenuRunner() {
  static KVSButtonEditMenuRunner runner;
  return runner;
}

uint32_t RunPlatformEditMenu(const std::vector<KVSButtonEditItem>& items, QPoint global) {
  QMenu menu;
  for (const KVSButtonEditItem& item : items) {
    // Command 0 marks a separator, and 0 is also the result of a dismissed menu, so no real item
    // may use it.
    if (item.command == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdU16String(item.text));
    action->setData(item.command);
    action->setEnabled(item.enabled);
    // Only ticked items are made checkable, and this must come before setChecked, which has no
    // effect on an action that is not checkable.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
  }
  QAction* chosen = menu.exec(global);
  return chosen != nullptr ? chosen->data().toUInt() : 0;
}

bool SeparatorBefore(const CKVSToolBar& bar, int index) {
  const CKVSToolbarButton* before = bar.GetButton(index - 1);
  return before != nullptr && before->IsSeparator();
}

void EditBeep() { kvplatform::GetUiHost().Beep(); }

}  // namespace

std::vector<KVSButtonEditItem> ButtonEditItems(const CKVSToolBar& bar, int index) {
  const CKVSToolbarButton* button = bar.GetButton(index);
  if (button == nullptr) return {};
  // The three styles exclude one another, so at most one is ticked: a button showing both text and
  // image ticks only the third.
  const bool textOnly = button->m_showText && !button->m_showImage;
  const bool both = button->m_showText && button->m_showImage;
  const bool imageOnly = !button->m_showText && button->m_showImage;
  const bool noDefault = button->m_commandId == 0 || button->m_commandId == kNoCommand || button->m_locked;
  return {
      {kButtonEditResetToDefault, u"&Reset to Default", !noDefault, false},
      {kButtonEditCopyImage, u"&Copy Button Image", button->m_showImage && button->HasImage(), false},
      {0, u"", true, false},
      {kButtonEditDelete, u"&Delete", true, false},
      {kButtonEditAppearance, u"&Button Appearance...", true, false},
      {0, u"", true, false},
      {kButtonEditImage, u"&Image", !(bar.m_textLabels && bar.IsHorizontal()), imageOnly},
      {kButtonEditText, u"&Text", true, textOnly},
      {kButtonEditImageAndText, u"Image &and Text", true, both},
      {0, u"", true, false},
      {kButtonEditStartGroup, u"&Start Group", index > 0, SeparatorBefore(bar, index)},
  };
}

// Returns false for a missing button, a separator, an unknown command or an edit that was not
// carried out; those paths skip the layout at the end.
bool RunButtonEdit(CKVSToolBar& bar, int index, uint32_t command) {
  CKVSToolbarButton* button = bar.GetButton(index);
  if (button == nullptr || button->IsSeparator()) return false;
  KVSToolkitContext& context = ToolkitContext();
  switch (command) {
    case kButtonEditResetToDefault: {
      if (button->m_commandId == 0 || button->m_commandId == kNoCommand) return false;
      const auto found = context.bars.defaultCommandImages.find(button->m_commandId);
      button->m_userImage = false;
      // A command without a default image gets -1. The display flags are worked out only after
      // this, since they depend on HasImage: a button left without an image shows its text, and a
      // menu bar shows text in either case.
      button->SetImage(found != context.bars.defaultCommandImages.end() ? found->second : -1);
      button->m_showImage = button->HasImage();
      button->m_showText = dynamic_cast<const CKVSMenuBar*>(&bar) != nullptr || !button->HasImage();
      bar.SetDefaultButtonText(*button);
      context.commandImages.ClearUserCommandImage(button->m_commandId);
      break;
    }
    case kButtonEditCopyImage: {
      if (!button->HasImage()) return false;
      const CKVSButtonImages& images = button->m_userImage && context.bars.userImages != nullptr
                                           ? *context.bars.userImages
                                           : context.bars.images[kImagesStandard];
      const SIZE size = images.GetImageSize();
      // The images lie side by side in one strip, so with images 16 wide, image 3 is cut from x =
      // 48. The bar itself is unchanged, hence the early return.
      QApplication::clipboard()->setImage(images.Strip().copy(button->ImageInUse() * size.cx, 0, size.cx, size.cy));
      return true;
    }
    case kButtonEditDelete:
      bar.RemoveButton(index);
      // After the removal the index names a different button or none, so the selection is dropped.
      bar.m_selectedIndex = -1;
      break;
    case kButtonEditAppearance:
      return RunButtonAppearanceDialog(bar, *button, dynamic_cast<const CKVSMenuBar*>(&bar) != nullptr);
    case kButtonEditImage:
    case kButtonEditImageAndText:
      // Without an image the user first picks one; Cancel leaves the button as it was.
      if (!button->HasImage()) {
        // The wanted style is set before the dialog is asked, as the dialog is handed this same
        // button; the old flags are kept to undo that on Cancel.
        const bool showText = button->m_showText, showImage = button->m_showImage;
        button->m_showText = command == kButtonEditImageAndText;
        button->m_showImage = true;
        if (!AskButtonAppearance(bar, *button, dynamic_cast<const CKVSMenuBar*>(&bar) != nullptr)) {
          button->m_showText = showText;
          button->m_showImage = showImage;
          return false;
        }
        // The user chose the text after all: the dialog's choice stands.
        if (!button->HasImage()) break;
      }
      if (command == kButtonEditImage) {
        button->m_showText = false;
        button->m_showImage = true;
        break;
      }
      // Only Image and Text gets here. It needs a caption just as Text does, and the test of the
      // command further down keeps its image on.
      [[fallthrough]];
    case kButtonEditText:
      // An empty caption is filled from the command's default first, and only if that gives
      // nothing is the edit refused.
      if (button->m_text.empty()) bar.SetDefaultButtonText(*button);
      if (button->m_text.empty()) {
        EditBeep();
        button->m_showText = false;
        button->m_showImage = true;
        return false;
      }
      button->m_showText = true;
      button->m_showImage = command == kButtonEditImageAndText;
      break;
    case kButtonEditStartGroup:
      if (index == 0) return false;
      // The command works as a toggle, and the selection follows the button as it shifts. For a
      // button at 4, removing the separator at 3 moves it to 3; inserting one at 4 moves it to 5.
      if (SeparatorBefore(bar, index)) {
        bar.RemoveButton(index - 1);
        bar.m_selectedIndex = index - 1;
      } else {
        bar.InsertSeparator(index);
        bar.m_selectedIndex = index + 1;
      }
      break;
    default:
      return false;
  }
  bar.AdjustLayout();
  bar.update();
  return true;
}

// Passing an empty runner brings the Qt menu back.
void SetButtonEditMenuRunner(KVSButtonEditMenuRunner runner) { EditMenuRunner() = std::move(runner); }

void OnCustomizeContextMenu(CKVSToolBar& bar, QPoint local, QPoint global) {
  if (bar.m_locked) {
    EditBeep();
    return;
  }
  bar.SetHotButton(-1);
  bar.setFocus();
  const int index = bar.HitTest({local.x(), local.y()});
  const CKVSToolbarButton* button = bar.GetButton(index);
  bar.m_selectedIndex = button != nullptr && button->IsEditable() ? index : -1;
  bar.update();
  // A selected index of 0 or more means button is not null, so this order of tests matters. A
  // button that is not saved in the registry still becomes selected but gets no menu.
  if (bar.m_selectedIndex < 0 || !button->IsSavedInRegistry()) return;
  const std::vector<KVSButtonEditItem> items = ButtonEditItems(bar, index);
  const uint32_t chosen = EditMenuRunner() ? EditMenuRunner()(items, global) : RunPlatformEditMenu(items, global);
  if (chosen != 0) RunButtonEdit(bar, index, chosen);
}
