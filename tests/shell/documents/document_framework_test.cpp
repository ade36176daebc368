#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "shell/base_view.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// A document that opens a file holding "ok" and saves only while it is allowed to.
class FrameworkTestDocument : public CBaseDocument {
 public:
  bool OnOpenDocument(const std::filesystem::path& path) override {
    std::ifstream in(path);
    // Stays empty when the file is missing or blank, so such a file counts as unreadable too.
    std::string text;
    in >> text;
    return text == "ok";
  }
  bool OnSaveDocument(const std::filesystem::path& path) override {
    (void)path;
    // Counted before the result is known, so a refused save counts as well. Nothing is written to
    // disk.
    ++saves;
    return saveWorks;
  }
  bool saveWorks = true;
  int saves = 0;
};

class DocumentFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    // The template's frame function adds its windows here, so the area must exist before any
    // document is made.
    m_area = std::make_unique<QMdiArea>();
    // The process id keeps test programs that run at the same time out of each other's folder.
    m_folder = std::filesystem::temp_directory_path() /
               ("kv_doc_framework_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(m_folder);
    // Recent files are gathered in a list that the tests can compare.
    m_manager.SetRecentFileSink([this](const std::filesystem::path& path) { m_recent.push_back(path); });
    // The fields are separated by line breaks. New documents take their numbered titles from
    // "Kalven", and the last field is the ending by which a file finds its template.
    m_manager.AddDocTemplate(MakeTemplate(u"\nKalven\nKalvenstrom\nKalven Files (*.kvd)\n.kvd"));
  }
  void TearDown() override {
    // Documents go first, while the area and the folder still exist. The frames they leave for
    // later deletion are then cleared by the next line.
    m_manager.CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::filesystem::remove_all(m_folder);
  }

  std::unique_ptr<CKVDocTemplate> MakeTemplate(std::u16string strings) {
    return std::make_unique<CKVDocTemplate>(
        394, std::move(strings), "FrameworkTestDocument",
        [] { return std::make_unique<FrameworkTestDocument>(); },
        [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
          // The view is attached before it is shown. addSubWindow wraps it in a sub-window that
          // belongs to the area, so neither is deleted by hand, and deleting the sub-window takes
          // the view along.
          auto* view = new CBaseView;
          view->AttachToDocument(&document);
          QMdiSubWindow* frame = m_area->addSubWindow(view);
          return frame;
        });
  }

  std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = m_folder / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed out.
    std::ofstream(path) << text;
    return path;
  }

  // Declared ahead of the manager and therefore destroyed after it.
  std::unique_ptr<QMdiArea> m_area;
  CKVDocManager m_manager;
  std::filesystem::path m_folder;
  std::vector<std::filesystem::path> m_recent;
};

TEST_F(DocumentFrameworkTest, NewDocumentsAreNumberedAndShownInTheirOwnFrame) {
  CBaseDocument* first = m_manager.OnFileNew();
  CBaseDocument* second = m_manager.OnFileNew();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetTitle(), u"Kalven1");
  EXPECT_EQ(second->GetTitle(), u"Kalven2");
  EXPECT_TRUE(first->GetPathName().empty());
  EXPECT_EQ(m_manager.GetOpenDocuments(), (std::vector<CBaseDocument*>{first, second}));
  ASSERT_EQ(second->GetFrames().size(), 1u);
  EXPECT_EQ(m_area->activeSubWindow(), second->GetFrames().front());
  // A new document has no path, so it adds nothing to the recent files.
  EXPECT_TRUE(m_recent.empty());
}

TEST_F(DocumentFrameworkTest, OpeningAFileTwiceActivatesTheOpenDocument) {
  const std::filesystem::path path = WriteFile("plan.kvd", "ok");
  CBaseDocument* opened = m_manager.OpenDocumentFile(path);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetTitle(), u"plan.kvd");
  EXPECT_FALSE(opened->IsModified());
  // Takes the activation away from the opened document. Without it the check below would pass even
  // if the second open activated nothing.
  m_manager.OnFileNew();

  // The same name in capitals must still lead to the open document, on a case-sensitive file
  // system too.
  std::filesystem::path otherCase = path.parent_path() / "PLAN.KVD";
  EXPECT_EQ(m_manager.OpenDocumentFile(otherCase), opened);
  EXPECT_EQ(m_manager.GetOpenDocuments().size(), 2u);
  EXPECT_EQ(m_area->activeSubWindow(), opened->GetFrames().front());
  // One entry in its first spelling: opening the file again adds no second one.
  EXPECT_EQ(m_recent, (std::vector<std::filesystem::path>{path}));
}

TEST_F(DocumentFrameworkTest, AFileThatDoesNotReadLeavesNoDocumentOrFrame) {
  const std::filesystem::path path = WriteFile("damaged.kvd", "garbage");
  EXPECT_EQ(m_manager.OpenDocumentFile(path), nullptr);
  EXPECT_TRUE(m_manager.GetOpenDocuments().empty());
  EXPECT_TRUE(m_area->subWindowList().isEmpty());
  EXPECT_TRUE(m_recent.empty());
}

TEST_F(DocumentFrameworkTest, TheTemplateOfTheFileKindWinsOverAForeignOne) {
  // Both templates make the same kind of document, which reads any file holding "ok". The reading
  // therefore cannot tell them apart, and the file's ending has to decide.
  m_manager.AddDocTemplate(MakeTemplate(u"\nOutline\nOutline\nText Files (*.txt)\n.txt"));
  const std::filesystem::path path = WriteFile("notes.txt", "ok");
  CBaseDocument* opened = m_manager.OpenDocumentFile(path);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetDocTemplate(), m_manager.GetTemplates()[1]);
}

TEST_F(DocumentFrameworkTest, OnlyTheLastFrameAsksAndItsRefusalKeepsTheDocument) {
  auto* document = static_cast<FrameworkTestDocument*>(m_manager.OpenDocumentFile(WriteFile("a.kvd", "ok")));
  ASSERT_NE(document, nullptr);
  auto* secondView = new CBaseView;
  secondView->AttachToDocument(document);
  QMdiSubWindow* secondFrame = m_area->addSubWindow(secondView);
  QWidget* firstFrame = document->GetFrames().front();

  document->SetModifiedFlag(true);
  document->saveWorks = false;
  EXPECT_TRUE(document->CloseFrame(secondFrame));  // another frame still shows it: no question
  EXPECT_EQ(document->saves, 0);
  // CloseFrame gave its consent but left the frame standing, so it is deleted here. Its view goes
  // with it and leaves the document's list, which makes the first frame the last one.
  delete secondFrame;
  ASSERT_EQ(document->GetViews().size(), 1u);

  EXPECT_FALSE(document->CloseFrame(firstFrame));  // the save failed: the document stays
  EXPECT_EQ(m_manager.GetOpenDocuments().size(), 1u);

  document->saveWorks = true;
  // The document is gone after this call, so the checks that follow ask the manager and the area
  // instead.
  EXPECT_TRUE(document->CloseFrame(firstFrame));
  EXPECT_TRUE(m_manager.GetOpenDocuments().empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

TEST_F(DocumentFrameworkTest, SaveAllStopsAtTheFirstDocumentThatWillNotGo) {
  auto* first = static_cast<FrameworkTestDocument*>(m_manager.OpenDocumentFile(WriteFile("one.kvd", "ok")));
  auto* second = static_cast<FrameworkTestDocument*>(m_manager.OpenDocumentFile(WriteFile("two.kvd", "ok")));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->SetModifiedFlag(true);
  first->saveWorks = false;
  second->SetModifiedFlag(true);
  EXPECT_FALSE(m_manager.SaveAllModified());
  // Documents are saved in the order they were opened. The first one's refusal ends the run, so
  // the second is not even tried.
  EXPECT_EQ(second->saves, 0);
  first->saveWorks = true;
  EXPECT_TRUE(m_manager.SaveAllModified());
  EXPECT_FALSE(first->IsModified());
  EXPECT_FALSE(second->IsModified());
}

TEST_F(DocumentFrameworkTest, ViewsAndDocumentsForgetEachOtherWhicheverGoesFirst) {
  CBaseDocument* document = m_manager.OnFileNew();
  ASSERT_NE(document, nullptr);
  auto* extra = new CBaseView;
  // This view has no frame, so the test deletes it directly. The one in the template's frame must
  // remain in the list.
  extra->AttachToDocument(document);
  delete extra;
  EXPECT_EQ(document->GetViews().size(), 1u);

  CBaseView* view = document->GetViews().front();
  document->OnCloseDocument();
  // The frame and its view still exist here, as their deletion waits for the posted events sent
  // below. That is why the view can be asked at all.
  EXPECT_EQ(view->GetBaseDocument(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

TEST_F(DocumentFrameworkTest, EveryViewLetsGoOfADocumentDestroyedUnderIt) {
  auto document = std::make_unique<FrameworkTestDocument>();
  std::vector<std::unique_ptr<CBaseView>> views;
  // Several views, because a walk over the list that loses entries as views detach could pass with
  // one view and skip some of three.
  for (int i = 0; i < 3; ++i) {
    views.push_back(std::make_unique<CBaseView>());
    views.back()->AttachToDocument(document.get());
  }
  // Destroyed without being closed first, so the views must be released by the destructor alone.
  document.reset();
  for (const auto& view : views) EXPECT_EQ(view->GetBaseDocument(), nullptr);
}

}  // namespace
