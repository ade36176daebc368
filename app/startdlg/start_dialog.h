// The start screen shown at an empty start (while "UseStartupDlg" is on) and by Control Panel...:
// a picture with picture buttons, each ending the screen with its code, which the command turns
// into a template opened or the gallery shown at a category. One button offers a support e-mail
// through a callback the command gives.
#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "app/startdlg/start_screen_art.h"

class CButtonST;

// End codes: what Cancel, Esc and the close button give, and the first of the screen's own.
inline constexpr int kStartCodeCancel = 1;

// Given a link text ("mailto:..."), opens it; the command supplies it.
class CEMailOpen {
 public:
  virtual ~CEMailOpen() = default;
  virtual void OpenLink(const std::u16string& link) = 0;
};

// The base of any start screen: its close button (item 2) and picture buttons, the end codes of
// the items a start screen may carry, and the hint picture chosen by the button under the pointer.
class CCommonStartDialog : public QDialog {
 public:
  // Items of a start screen.
  static constexpr int kItemClose = 2;
  static constexpr int kItemHintPicture = 1434;
  // The hint picture shown while the pointer is over no button with one of its own.
  static constexpr int kNoHintPicture = 125;

  CCommonStartDialog(QWidget* parent, int keptValue);

  // The code a button of the base ends the screen with; -1 for an item that ends nothing.
  static int BaseResultCode(int item);
  // The hint picture of the button under the pointer.
  static int HintPictureFor(int item);

  int KeptValue() const { return m_keptValue; }
  QWidget* ParentWindow() const { return m_parentWindow; }
  const std::vector<CButtonST*>& Buttons() const { return m_buttons; }
  CButtonST* Button(int item) const;
  // The hint picture chosen last (kNoHintPicture before any).
  int LastHintPicture() const { return m_lastHint; }

  // Cancel, Esc and the close button all end with kStartCodeCancel.
  void reject() override;

 protected:
  // The code the button ends the screen with; -1 when it ends nothing.
  virtual int ResultCode(int item) const { return BaseResultCode(item); }
  // The button was pressed and its code is -1.
  virtual void OnOtherButton(int item) { (void)item; }
  // The picture item 1434 of screens that carry one, which shows the hint picture; none here.
  virtual void ShowHintPicture(int picture) { (void)picture; }

  CButtonST* AddButton(int item);
  CButtonST* CloseButton() const { return m_close; }
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QImage m_background;

 private:
  void PointerOver(int item);

  CButtonST* m_close;
  QWidget* m_parentWindow;
  std::vector<CButtonST*> m_buttons;
  int m_lastHint = kNoHintPicture;
  int m_keptValue;
};

// What a button of the screen leads to.
enum class KVStartButtonKind { Close, Mail, Template, Gallery };

struct KVStartScreenButton {
  int item;
  QRect place;
  int code;  // -1: ends nothing
  KVStartButtonKind kind;
  // Template: its category folder and file name; Gallery: the category to open at (empty: none).
  const char16_t* category;
  const char16_t* file;
  KVStartGlyph glyph;
};

// The screen's buttons in the order they are laid out.
const std::vector<KVStartScreenButton>& StartScreenButtons();
// The screen's button for an end code; null for a code no button gives.
const KVStartScreenButton* StartScreenButtonForCode(int code);

class CCommonStartDialogDUZ : public CCommonStartDialog {
 public:
  static constexpr QSize kScreenSize{733, 473};
  static constexpr int kItemMail = 1419;

  CCommonStartDialogDUZ(QWidget* parent, int keptValue);

  // Not owned; null (the default) leaves the mail button doing nothing.
  void SetLinkCallback(CEMailOpen* callback) { m_linkCallback = callback; }
  void SetSupportAddress(const std::u16string& address) { m_supportAddress = address; }

 protected:
  int ResultCode(int item) const override;
  void OnOtherButton(int item) override;

 private:
  void LayoutButtons();

  CEMailOpen* m_linkCallback = nullptr;
  std::u16string m_supportAddress;
};
