#pragma once
// The fixture every scenario shares: the display, the user's hands and the editor, started once
// per suite of scenarios.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QRect>

#include "tests/userpath/harness/editor_process.h"
#include "tests/userpath/harness/library_bar_finder.h"
#include "tests/userpath/harness/menu_driver.h"
#include "tests/userpath/harness/x_input.h"
#include "tests/userpath/harness/x_session.h"

// The grid lines drawn on the page, as screen coordinates.
struct KVPageGrid {
  std::vector<int> columns;
  std::vector<int> rows;
  QPoint At(int column, int row) const { return QPoint(columns.at(column), rows.at(row)); }
};
KVPageGrid FindGrid(const QImage& screen, const QRect& page);

// Whether each edge of actual lies within tolerance pixels of the same edge of expected.
::testing::AssertionResult SameBox(const QRect& expected, const QRect& actual, int tolerance = 2);

// A fresh document's page as the screen first shows it.
struct KVBlankPage {
  QImage screen;
  QRect page;
  KVPageGrid grid;
};

class KVUserPathTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static KVXSession& Session() { return KVXSession::Shared(); }
  static KVXInput& Input();
  static KVEditorProcess& Editor();
  static KVMenuDriver& Menus();
  // Starts the editor unless it runs; fails the test when it cannot.
  static ::testing::AssertionResult EnsureEditor();
  // Restarts the editor on a fresh new document.
  static ::testing::AssertionResult FreshDocument();
  // Types a script into the focused script editor line by line, each without its indentation
  // (the editor indents by itself).
  static void TypeScriptLines(const std::string& text);
  // A fresh document's blank page with at least `lines` grid lines each way.
  static ::testing::AssertionResult FreshPage(KVBlankPage& blank, size_t lines);

  // The screen with the pointer parked away and no menus open.
  static QImage Screen();
  // Draws with the tool of the key by a drag, then takes the pointer tool and clicks on the page
  // away from everything so no handles cover the outline.
  static void DrawWithTool(const std::string& toolKey, QPoint from, QPoint to, QPoint emptySpot);
  static void Deselect(QPoint emptySpot);
  // The editor's other top-level window of that title (a dialog, a message); no id when none.
  static KVXWindow WindowNamed(const std::string& name);
  static void Pause(int milliseconds);

  // Stops the editor and copies the library the build ships under `name` into the user's
  // libraries folder, so the next start or Open reads the copy; the copy's path.
  static std::filesystem::path CopyShippedLibrary(const std::string& name);
  // With the editor running on a new drawing, opens the library with File > Library > Open... and
  // waits for at least two of its masters in a library bar; failure pictures are named after
  // `tag`.
  static ::testing::AssertionResult OpenLibraryOnNewDrawing(const std::filesystem::path& library, const std::string& tag,
                                                            KVLibraryBarCells& cells);
  // Types the path into the file dialog that a key or menu opened since `before` was listed, and
  // confirms it.
  static ::testing::AssertionResult AnswerFileDialog(const std::vector<KVXWindow>& before, const std::string& path);
  // Save As NAME.kvd in the user's files folder: the file's path once it is written and the title
  // names it (other windows closed), empty with a failure otherwise.
  static std::filesystem::path SaveDrawingAs(const std::string& name);
  // kvdraw's picture of the first page of a saved drawing; null with a failure when it drew none.
  static QImage PictureOfSavedPage(const std::filesystem::path& file);

  // ---- exports as the user does them (user_export.cpp) ----
  // Copies the example `name` (a file of examples/) into `folder` and opens the copy with
  // Ctrl+O: its path once the title names it (other windows closed), empty with a failure.
  static std::filesystem::path OpenExampleCopy(const std::string& name, const std::filesystem::path& folder);
  // Chooses an export command from the menus and waits for the dialog it opens: the dialog's
  // windows, empty with a failure. Pictures are named after `tag`.
  static std::vector<KVXWindow> ChooseExport(const KVMenuPath& command, const std::string& tag);
  // Chooses the export, names `file` in its dialog, and waits until `written` holds for the file
  // and no message is shown (the export went through without one).
  static ::testing::AssertionResult ExportThroughDialog(const KVMenuPath& command, const std::filesystem::path& file,
                                                        const std::function<bool(const std::filesystem::path&)>& written,
                                                        const std::string& tag);

 private:
  static std::unique_ptr<KVXInput> s_input;
  static std::unique_ptr<KVEditorProcess> s_editor;
  static std::unique_ptr<KVMenuDriver> s_menus;
};
