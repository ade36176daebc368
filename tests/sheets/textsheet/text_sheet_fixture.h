// The text sheet in front of a main window whose active document window holds a drawing view
// that records, in order, every command and record the sheet sends it. The document's face table
// holds two installed faces with their scripts and one face this computer lacks; messages the
// pages show are kept.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/draw/installed_fonts.h"
#include "model/cells/index_decoder.h"
#include "model/document/document.h"
#include "model/text/text_rows.h"
#include "platform/ui_host.h"
#include "sheets/textsheet/font_page.h"
#include "sheets/textsheet/paragraph_page.h"
#include "sheets/textsheet/text_dlg_sheet.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/frames/toolkit_frame.h"

// What reached the view: a record (with its id), or a control command.
struct KVSentToTextView {
  uint32_t id = 0;
  std::optional<KVPanelRecord> record;
};

class KVRecordingTextView : public QWidget, public CKVFrameView {
 public:
  bool IsDrawingView() const override { return true; }
  bool OnCommandWithData(uint32_t id, const KVPanelRecord& record) override {
    // What the view's apply would read: the pages' flags while the record is in hand.
    if (const auto* sheet = record.Get<CKVTextDlgSheet*>(); sheet != nullptr && (*sheet)->GetFontPage() != nullptr) {
      fontFlagsSeen.push_back((*sheet)->GetFontPage()->GetChangeFlags());
    }
    if (const auto* sheet = record.Get<CKVTextDlgSheet*>(); sheet != nullptr && (*sheet)->GetParagraphPage() != nullptr) {
      paragraphFlagsSeen.push_back((*sheet)->GetParagraphPage()->GetChangeFlags());
    }
    sent.push_back({id, record});
    return true;
  }
  bool OnPanelControlCommand(uint32_t id, uint16_t) override {
    sent.push_back({id, std::nullopt});
    return true;
  }
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (const KVSentToTextView& item : sent) ids.push_back(item.id);
    return ids;
  }
  std::vector<KVSentToTextView> sent;
  std::vector<uint32_t> fontFlagsSeen;
  std::vector<uint32_t> paragraphFlagsSeen;
};

inline constexpr uint8_t kWesternCharset = 0;
inline constexpr uint8_t kCentralEuropeCharset = 238;
inline constexpr uint8_t kGreekCharset = 161;

class TextSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetUiHost(&messages);
    FreeInstalledFonts();
    FreeCharsetNames();
    AddInstalledFont(u"Lattice Sans", KVInstalledFont::kTrueType, kWesternCharset);
    AddInstalledFont(u"Lattice Sans", KVInstalledFont::kTrueType, kCentralEuropeCharset);
    AddInstalledFont(u"Greek Mono", KVInstalledFont::kTrueType, kGreekCharset);
    SetCharsetNameOnce(kWesternCharset, u"Western");
    SetCharsetNameOnce(kCentralEuropeCharset, u"Central European");
    document.InitNewDocument();
    CIndexDecoder& faces = document.GetIndexDecoder();
    sans = faces.FindFace(u"Lattice Sans");
    greek = faces.FindFace(u"Greek Mono");
    gone = faces.FindOrAddFace(u"Gone Face");

    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(900, 700);
    m_main->show();
    SetMainWindow(m_main.get());
    auto* frame = new CBaseFrame(m_main.get());
    view = new KVRecordingTextView;
    frame->SetView(view);
    m_main->Client()->addSubWindow(frame);
    frame->show();
    m_main->Client()->setActiveSubWindow(frame);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    ResetDialogContext();
    SetMainWindow(nullptr);
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FreeInstalledFonts();
    FreeCharsetNames();
    kvplatform::SetUiHost(nullptr);
  }
  void CloseDocumentWindow() {
    m_main->Client()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_EQ(GetActiveFrameView(), nullptr);
  }

  // A Lattice Sans row: 12 pt, western, bold and underlined, black.
  void FillSansRow(CKVCharacterRow& row) const {
    row.SetFaceIndex(sans);
    row.SetCharSet(kWesternCharset);
    row.SetSize(12);
    row.SetStyle(0x1 | 0x4);
    row.SetSpacing(1.5f);
  }
  // The page's Load with a Lattice Sans row.
  void LoadSans(CKVFontPage& page) {
    CKVCharacterRow row;
    FillSansRow(row);
    page.Load(row, kFontAllSame, &document);
  }

  static QAbstractButton* Button(const QWidget& page, int32_t id) {
    return qobject_cast<QAbstractButton*>(FindDialogItem(&page, id));
  }
  static QComboBox* List(const QWidget& page, int32_t id) { return qobject_cast<QComboBox*>(FindDialogItem(&page, id)); }
  static void Click(const QWidget& page, int32_t id) {
    QAbstractButton* button = Button(page, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
  }
  static void ClickSheetButton(CKVPropertySheet& sheet, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(sheet.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static void FocusItem(QWidget* item) {
    item->window()->activateWindow();
    QApplication::setActiveWindow(item->window());
    item->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }
  // Opens the list, walks to the entry with the arrow keys and takes it with Enter.
  static void ChooseEntry(QComboBox& list, int position) {
    FocusItem(&list);
    list.showPopup();
    QAbstractItemView* entries = list.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries->isVisible(); }, 2000));
    QTest::keyClick(entries, Qt::Key_Home);
    for (int step = 0; step < position; ++step) QTest::keyClick(entries, Qt::Key_Down);
    ASSERT_EQ(entries->currentIndex().row(), position);
    QTest::keyClick(entries, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Replaces the size list's text as typed.
  static void TypeSize(QComboBox& sizes, const QString& text) {
    FocusItem(&sizes);
    sizes.lineEdit()->selectAll();
    QTest::keyClick(sizes.lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(sizes.lineEdit(), text);
  }

  KVAppErrorHost messages;
  CKVDocument document;
  int32_t sans = -1;
  int32_t greek = -1;
  int32_t gone = -1;
  KVRecordingTextView* view = nullptr;  // owned by its frame
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};

 private:
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
};
