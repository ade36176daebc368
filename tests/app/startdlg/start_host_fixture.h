// A host for the start dialog and the gallery that writes down what they ask of the application,
// and a folder of templates the test makes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QTreeWidget>

#include "app/startdlg/start_commands.h"
#include "app/startdlg/template_gallery_dialog.h"
#include "tests/app/support/app_qt_application.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/modal_runner.h"

#ifndef KV_BUILT_TEMPLATES_DIR
#define KV_BUILT_TEMPLATES_DIR ""
#endif

inline std::filesystem::path ShippedTemplatesFolder() { return KV_BUILT_TEMPLATES_DIR; }

class KVRecordingStartHost : public CKVStartHost {
 public:
  QWidget* DialogParent() override { return nullptr; }
  std::u16string TemplatesFolder() override { return folder; }
  std::vector<std::u16string> RecentFiles() override { return recent; }
  bool UseStartupDialog() override { return useStartupDialog; }
  void SetUseStartupDialog(bool on) override { useStartupDialog = on; }
  std::u16string StartTemplatePage() override { return startPage; }
  void SetStartTemplatePage(const std::u16string& category) override { startPage = category; }
  void RunCommand(uint32_t id) override {
    // As the application does: Template Gallery... runs the gallery on this host.
    if (id == kCommandTemplateGallery && runsGallery) {
      calls.push_back("gallery");
      RunTemplateGallery(*this);
      return;
    }
    calls.push_back(id == kCommandFileNew ? "File New" : id == kCommandFileOpen ? "File Open" : "command " + std::to_string(id));
  }
  void OpenDocument(const std::u16string& path) override {
    calls.push_back("open " + std::filesystem::path(path).lexically_normal().string());
  }
  std::u16string SupportAddress() override { return supportAddress; }
  void OpenLink(const std::u16string& address) override {
    calls.push_back("link " + QString::fromStdU16String(address).toStdString());
  }

  std::u16string folder;
  std::vector<std::u16string> recent;
  bool useStartupDialog = true;
  std::u16string startPage;
  std::u16string supportAddress = u"help@example.org";
  bool runsGallery = false;
  std::vector<std::string> calls;
};

class StartDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    m_folder = std::filesystem::temp_directory_path() /
               ("kv-startdlg-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  const std::filesystem::path& Folder() const { return m_folder; }
  std::filesystem::path WriteFile(const std::filesystem::path& relative, const std::string& bytes) {
    const std::filesystem::path path = m_folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A shipped template copied into the test's folder under `relative`.
  std::filesystem::path CopyShipped(const std::filesystem::path& shipped, const std::filesystem::path& relative) {
    const std::filesystem::path path = m_folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(ShippedTemplatesFolder() / shipped, path);
    return path;
  }

  static QAbstractButton* ButtonNamed(QDialog& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
      if (button->text().remove(u'&') == text) return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
  }
  static QTreeWidgetItem* CategoryNamed(QTreeWidget& tree, const QString& name) {
    const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  static QStringList Titles(QListWidget& list) {
    QStringList titles;
    for (int i = 0; i < list.count(); ++i) titles << list.item(i)->text();
    return titles;
  }

 private:
  std::filesystem::path m_folder;
};
