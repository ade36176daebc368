// The program started with panels that tests can watch: a form for every panel id that has no
// form of its own yet (a button that sends a control command, a count of its updates), a view
// that records the commands panels send it, and helpers that drag a holder's tab with the mouse.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QTest>

#include "panels/dlg_form.h"
#include "panels/holders/drag_dlg.h"
#include "panels/holders/drag_tabs_control.h"
#include "panels/holders/panel_containers.h"
#include "panels/holders/panel_dp_holder.h"
#include "panels/holders/panel_layout_settings.h"
#include "shell/panelvalues/panel_channels.h"
#include "tests/app/support/main_window_fixture.h"

// The command a test form's button sends; its value is the form's id.
inline constexpr uint32_t kTestFormCommand = 2564;
// Ids of forms that only tests have.
inline constexpr uint32_t kTestFormA = 9101, kTestFormB = 9102, kTestFormC = 9103, kTestFormD = 9104;

inline std::map<uint32_t, int>& TestFormUpdates() {
  static std::map<uint32_t, int> updates;
  return updates;
}

class KVTestPanelForm : public CDlgForm {
 public:
  using CDlgForm::CDlgForm;
  CDlgForm* Clone(QWidget* parent) override {
    auto* form = new KVTestPanelForm(GetDialogId(), parent);
    form->Create(parent, GetDialogId());
    return form;
  }
  void UpdateControls() override {
    ++TestFormUpdates()[GetDialogId()];
    CDlgForm::UpdateControls();
  }
  QPushButton* button = nullptr;

 protected:
  bool OnInitDialog() override {
    button = new QPushButton(QStringLiteral("Send"), this);
    button->setGeometry(8, 8, 60, 22);
    QObject::connect(button, &QPushButton::clicked, button,
                     [id = GetDialogId()] { SendControlCommand(kTestFormCommand, static_cast<uint16_t>(id)); });
    return true;
  }
};

// Registers the test form for each id no form class claims, and takes only those away again.
class KVTestFormRegistration {
 public:
  explicit KVTestFormRegistration(std::vector<uint32_t> ids) {
    // Asking for a form makes one, which needs the widget application even in a fixture's first test.
    EnsureAppQtApplication();
    for (uint32_t id : ids) {
      CDlgForm* existing = CreatePanelForm(id, nullptr);
      delete existing;
      if (existing != nullptr) continue;
      RegisterPanelForm(id, [](uint32_t formId, QWidget* owner) -> CDlgForm* { return new KVTestPanelForm(formId, owner); });
      m_registered.push_back(id);
    }
  }
  ~KVTestFormRegistration() {
    for (uint32_t id : m_registered) UnregisterPanelForm(id);
  }

 private:
  std::vector<uint32_t> m_registered;
};

inline std::vector<std::pair<uint32_t, uint16_t>>& SentPanelCommands() {
  static std::vector<std::pair<uint32_t, uint16_t>> sent;
  return sent;
}

class KVPanelTestView : public KVTextTestView {
 public:
  bool OnPanelControlCommand(uint32_t id, uint16_t value) override {
    SentPanelCommands().emplace_back(id, value);
    return true;
  }
};

inline void RegisterPanelTestTemplate(CKVDocManager& manager) {
  manager.AddDocTemplate(std::make_unique<CKVDocTemplate>(
      394, u"\nKalven\nKalvenstrom\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\nKalvenstrom Document",
      "KVTextTestDocument", [] { return std::make_unique<KVTextTestDocument>(); },
      [](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
        auto* main = dynamic_cast<CMainFrame*>(GetMainWindow());
        if (main == nullptr) return nullptr;
        auto* frame = new CBaseFrame(main);
        auto* view = new KVPanelTestView;
        view->AttachToDocument(&document);
        frame->SetView(view);
        main->AddDocumentFrame(frame);
        return frame;
      }));
}

// The default container's forms in their order.
inline std::vector<int> NineDefaultForms() { return {kDefaultPanelForms.begin(), kDefaultPanelForms.end()}; }

// The form ids in a holder's tab order.
inline std::vector<int> TabForms(const CPanelDpHolder* holder) {
  std::vector<int> ids;
  for (int i = 0; holder != nullptr && i < holder->GetFormCount(); ++i)
    ids.push_back(static_cast<int>(holder->GetFormAt(i)->GetDialogId()));
  return ids;
}

// A larger application font while it lives: the forms, laid out in its dialog units, grow past
// the default container's width as they do under a large desktop font.
class KVLargeFontScope {
 public:
  explicit KVLargeFontScope(qreal points) : m_old(QApplication::font()) {
    QFont large = m_old;
    large.setPointSizeF(points);
    QApplication::setFont(large);
  }
  ~KVLargeFontScope() { QApplication::setFont(m_old); }
  KVLargeFontScope(const KVLargeFontScope&) = delete;
  KVLargeFontScope& operator=(const KVLargeFontScope&) = delete;

 private:
  QFont m_old;
};

// Whether every form of the holder, shown in its turn, lies inside the container's width.
inline ::testing::AssertionResult FormsShowWhole(QWidget* container, CPanelDpHolder* holder) {
  const int active = holder->GetActiveTab();
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  for (int tab = 0; tab < holder->GetFormCount(); ++tab) {
    holder->SetActiveTab(tab);
    QCoreApplication::processEvents();
    const CDlgForm* form = holder->GetFormAt(tab);
    const int right = form->mapTo(container, QPoint(form->width(), 0)).x();
    if (right > container->width() && result) {
      result = ::testing::AssertionFailure() << "form " << form->GetDialogId() << " ends at " << right
                                             << " in a container " << container->width() << " wide";
    }
  }
  holder->SetActiveTab(active);
  return result;
}

// A tab's middle in the holder's sheet.
inline QPoint TabCentre(const CPanelDpHolder* holder, int tab) {
  const RECT& r = holder->Sheet()->Tab(tab).rect;
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Presses the tab, drags it in steps to the screen point and lets go; the drop has been handled.
inline void DragTab(CPanelDpHolder* holder, int tab, QPoint screenTarget) {
  CKVSTabWnd* sheet = holder->Sheet();
  const QPoint start = TabCentre(holder, tab);
  QTest::mousePress(sheet, Qt::LeftButton, {}, start);
  const QPoint end = sheet->mapFromGlobal(screenTarget);
  // Sideways first: only that starts a drag.
  QTest::mouseMove(sheet, start + QPoint(2 * kTabDragThreshold, 0));
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(sheet, start + (end - start) * step / 4);
  QTest::mouseRelease(sheet, Qt::LeftButton, {}, end);
  QApplication::processEvents();
}

class PanelHolderTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CKalvenstromApp::SetDocTemplateRegistrar(RegisterPanelTestTemplate);
    SentPanelCommands().clear();
    TestFormUpdates().clear();
  }
  void TearDown() override {
    if (app) ShutDown(app);
    MainWindowTest::TearDown();
  }
  // Starts the program with one document open, so the panels have a view to send to.
  void StartWithDocument() {
    app = Start({WriteDocument("one.kvd", "one").u16string()});
    ASSERT_TRUE(started);
    // The splash takes the first press for itself.
    CSplashWnd::HideSplashScreen();
  }
  // A floating container holding the forms in one holder.
  CDragDlg* FloatingContainer(const std::vector<uint32_t>& forms, QPoint at, QSize size = {}) {
    const QRect rect(QPoint(0, 0), size);
    CDragDlg* container = CreatePanelContainer(size.isEmpty() ? nullptr : &rect, app->GetMainFrame());
    for (uint32_t id : forms) container->AddFormToHolder(nullptr, static_cast<int>(id), 0, nullptr, -1);
    container->FloatAt(at);
    container->Show();
    QApplication::processEvents();
    return container;
  }

  KVTestFormRegistration forms{{2626, 2633, 2561, 2563, 2581, 2660, 2665, 480, 2675, kTestFormA, kTestFormB,
                                kTestFormC, kTestFormD}};
  std::unique_ptr<CKalvenstromApp> app;
};
