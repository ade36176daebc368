// Two drawings of the program, each in a drawing view of 800 x 600 pixels shown off-screen, with
// the picture decoder, an answerer for message boxes (which keeps what it was told) and one for
// dialogs; the system clipboard starts empty.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/base/dialog_runner.h"
#include "documents/kalven_doc.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"
#include "render/raster_lib_qt.h"
#include "shell/message_box.h"
#include "tests/view/support/view_fixture.h"

// Answers every message box with `answer` and keeps the texts.
class ClipboardViewMessages : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    texts.push_back(kvplatform::Utf16ToUtf8String(request.text));
    return answer;
  }
  bool Told(const std::string& part) const {
    for (const std::string& text : texts) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int answer = kvplatform::kAnswerNo;
  std::vector<std::string> texts;
};

class ClipboardViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    InstallRasterLib();
    TheFontMetricsCache().Forget();
    SetMessageBoxFactory(&messages);
    QGuiApplication::clipboard()->clear();
    for (auto& document : m_documents) {
      document = std::make_unique<CKalvenDoc>();
      document->Model().InitNewDocument();
      document->Model().SetCustomPaper(u"215.9 mm", u"279.4 mm", false);
    }
  }
  void TearDown() override {
    for (auto& view : m_views) view.reset();
    for (auto& document : m_documents) document.reset();
    SetMessageBoxFactory(nullptr);
    QGuiApplication::clipboard()->clear();
    TheFontMetricsCache().Forget();
  }

  CKVDocument& Model(int index) { return m_documents[index]->Model(); }
  CKVPage& Page(int index) { return *Model(index).GetPageAt(0); }

  CKalvenView& OpenView(int index) {
    m_views[index] = std::make_unique<CKalvenView>();
    m_views[index]->resize(800, 600);
    m_views[index]->SetDocument(&Model(index));
    m_views[index]->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_views[index].get()));
    return *m_views[index];
  }

  // A filled box with its corners at model points, with an optional text.
  CKVShape* AddBox(int index, KV_DRECT box, const std::u16string& text = {}) {
    CKVDocument& model = Model(index);
    model.BeginUserAction(true);
    CKVShape* shape = Page(index).DrawRect({box.left, box.top}, {box.right, box.bottom});
    shape->GetFillPart().SetPattern(1);
    shape->GetFillPart().SetFillColorRGB(kViewBoxFill);
    if (!text.empty()) shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
    model.EndUserAction(false);
    return shape;
  }

  // The paints grouped where they stand, as one undo step.
  CKVGroup* GroupOf(int index, std::vector<CKVPaint*> paints) {
    Model(index).BeginUserAction(true);
    CKVGroup* group = Model(index).GroupPaints(CKVGroup::CreateGroupAround(&Page(index), paints), paints,
                                               Page(index), -1, false, true);
    Model(index).EndUserAction(false);
    // A new group's hit frame is not computed by the grouping itself; a click needs it.
    if (group != nullptr) group->UpdateLocalFrame();
    return group;
  }

  // Puts the data on the system clipboard as another program would.
  static void PutOnClipboard(const std::vector<std::pair<std::string, QByteArray>>& formats) {
    auto* data = new QMimeData;
    for (const auto& [mime, bytes] : formats) data->setData(QString::fromStdString(mime), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
  }

  ClipboardViewMessages messages;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
  std::unique_ptr<CKalvenDoc> m_documents[2];
  std::unique_ptr<CKalvenView> m_views[2];
};
