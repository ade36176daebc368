#include <QEnterEvent>
#include <QKeyEvent>
#include <QTest>

#include "app/startdlg/picture_button.h"
#include "app/startdlg/start_dialog.h"
#include "app/startdlg/template_catalog.h"
#include "tests/app/startdlg/start_host_fixture.h"

namespace {

using StartScreenTest = StartDialogTest;

// The screen's buttons as a user finds them, in layout order: item, place, end code (-1: none).
struct StartPlace {
  int item;
  QRect place;
  int code;
};
const std::vector<StartPlace> kStartPlaces = {
    {2, {692, 12, 30, 31}, 1},       {1419, {357, 415, 154, 13}, -1}, {1269, {2, 215, 171, 39}, 18},
    {1270, {2, 254, 171, 39}, 19},   {1271, {2, 293, 171, 39}, 20},   {1272, {2, 332, 171, 39}, 21},
    {1273, {181, 215, 171, 39}, 22}, {1274, {181, 254, 171, 39}, 23}, {1435, {181, 293, 171, 39}, 24},
    {1275, {181, 332, 171, 39}, 25}, {1276, {361, 215, 171, 39}, 26}, {1277, {361, 254, 171, 39}, 27},
    {1278, {361, 293, 171, 39}, 28}, {1436, {361, 332, 171, 39}, 29}, {1279, {540, 215, 171, 39}, 30},
    {1280, {540, 254, 171, 39}, 31}, {1281, {540, 293, 171, 39}, 32}, {1282, {540, 332, 171, 39}, 33},
};

void EnterButton(CButtonST& button) {
  QEnterEvent enter(QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), button.mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(&button, &enter);
}
void LeaveButton(CButtonST& button) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
}

CButtonST& ScreenButton(QDialog& dialog, int item) {
  CButtonST* button = static_cast<CCommonStartDialog&>(dialog).Button(item);
  if (button == nullptr) throw std::runtime_error("no button " + std::to_string(item));
  return *button;
}

TEST_F(StartScreenTest, TheButtonsStandWhereTheScreenPlacesThemAndEndItWithTheirCodes) {
  {
    CCommonStartDialogDUZ dialog(nullptr, 0);
    EXPECT_EQ(dialog.size(), QSize(733, 473));
    ASSERT_EQ(dialog.Buttons().size(), kStartPlaces.size());
    for (size_t i = 0; i < kStartPlaces.size(); ++i) {
      EXPECT_EQ(dialog.Buttons()[i]->Item(), kStartPlaces[i].item) << i;
      EXPECT_EQ(dialog.Buttons()[i]->geometry(), kStartPlaces[i].place) << kStartPlaces[i].item;
    }
  }
  for (const StartPlace& place : kStartPlaces) {
    CCommonStartDialogDUZ dialog(nullptr, 0);
    dialog.setResult(-1);
    dialog.show();
    QTest::mouseClick(&ScreenButton(dialog, place.item), Qt::LeftButton, {}, QPoint(10, 6));
    EXPECT_EQ(dialog.result(), place.code) << place.item;
    EXPECT_EQ(dialog.isVisible(), place.code < 0) << place.item;
  }
  // From the keyboard: the focus starts on Basic Network; Tab goes on to Active Directory.
  for (const auto& [keys, code] : std::vector<std::pair<std::vector<Qt::Key>, int>>{
           {{Qt::Key_Return}, 18}, {{Qt::Key_Space}, 18}, {{Qt::Key_Tab, Qt::Key_Return}, 19}}) {
    CCommonStartDialogDUZ dialog(nullptr, 0);
    dialog.setResult(-1);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (Qt::Key key : keys) QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(dialog.result(), code) << keys.size();
  }
}

TEST_F(StartScreenTest, EscapeAndTheCloseButtonEndWithOneAndOpenNothing) {
  const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> ways = {
      {"Escape", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
      {"close button", [](QDialog& dialog) { ScreenButton(dialog, CCommonStartDialog::kItemClose).click(); }},
  };
  for (const auto& [how, act] : ways) {
    CCommonStartDialogDUZ dialog(nullptr, 0);
    dialog.setResult(-1);
    dialog.show();
    act(dialog);
    EXPECT_EQ(dialog.result(), kStartCodeCancel) << how;

    CKVSAnsweringModalRunner runner;
    CKVSModalRunnerScope scope(runner);
    KVRecordingStartHost host;
    host.folder = u"/opt/kv/Libraries";
    runner.Queue(act);
    RunStartDialog(host);
    EXPECT_EQ(runner.UnansweredCount(), 0) << how;
    EXPECT_EQ(host.calls, std::vector<std::string>{}) << how;
    EXPECT_EQ(host.startPage, u"") << how;
  }
}

TEST_F(StartScreenTest, EachCodeOpensItsTemplateOrTheGalleryAtItsCategory) {
  const std::string folder = "/opt/kv/Libraries";
  struct Row {
    int item;
    std::vector<std::string> calls;
    std::u16string startPage;  // "Earlier" stays when the code names no category
  };
  const std::vector<Row> rows = {
      {1269, {"open " + folder + "/Computers and Network/Basic Network.kvt"}, u"Earlier"},
      {1272, {"open " + folder + "/Computers and Network/Logical Network Diagram.kvt"}, u"Earlier"},
      {1273, {"open " + folder + "/Building Plans/Office Layout.kvt"}, u"Earlier"},
      {1435, {"open " + folder + "/Building Plans/Security and Access Plan.kvt"}, u"Earlier"},
      {1436, {"open " + folder + "/Computers and Network/Network Cable Length Estimator Example.kvt"}, u"Earlier"},
      {1279, {"open " + folder + "/Computers and Network/Fire Safety.kvt"}, u"Earlier"},
      {1275, {"command 33167"}, u"Building Plans"},
      {1280, {"command 33167"}, u"ERD & Database"},
      {1281, {"command 33167"}, u"Cliparts"},
      {1282, {"command 33167"}, u"Earlier"},
  };
  for (const Row& row : rows) {
    CKVSAnsweringModalRunner runner;
    CKVSModalRunnerScope scope(runner);
    KVRecordingStartHost host;
    host.folder = std::filesystem::path(folder).u16string();
    host.startPage = u"Earlier";
    runner.Queue([&](QDialog& dialog) { ScreenButton(dialog, row.item).click(); });
    RunStartDialog(host);
    EXPECT_EQ(host.calls, row.calls) << row.item;
    EXPECT_EQ(host.startPage, row.startPage) << row.item;
  }
  // Codes no button of the screen gives, and those of Cancel, do nothing.
  for (int code : {-1, 0, 1, 2, 17, 34, 1269}) {
    KVRecordingStartHost host;
    host.folder = std::filesystem::path(folder).u16string();
    CarryOutStartCode(host, code);
    EXPECT_EQ(host.calls, std::vector<std::string>{}) << code;
    EXPECT_EQ(host.startPage, u"") << code;
  }
}

TEST_F(StartScreenTest, ErdAndDatabaseOpensTheGalleryAtThatCategoryWhenItIsATopFolder) {
  struct Row {
    const char* how;
    std::filesystem::path templatePath;
    QString selected;  // empty: no category selected
    bool listsTables;
  };
  const std::vector<Row> rows = {
      {"at the top", "ERD & Database/Tables.kvt", "ERD & Database", true},
      {"only inside another category", "General/ERD & Database/Tables.kvt", "", false},
  };
  for (const Row& row : rows) {
    std::filesystem::remove_all(Folder());
    CopyShipped("General/Blank Drawing.kvt", row.templatePath);
    CopyShipped("General/Blank Drawing.kvt", "Building Plans/Office.kvt");
    CKVSAnsweringModalRunner runner;
    CKVSModalRunnerScope scope(runner);
    KVRecordingStartHost host;
    host.folder = Folder().u16string();
    host.runsGallery = true;
    QString selected = "(gallery not shown)";
    QStringList titles;
    runner.Queue([&](QDialog& dialog) { ScreenButton(dialog, 1280).click(); });
    runner.Queue([&](QDialog& dialog) {
      auto& gallery = static_cast<CDlgTemplGallery&>(dialog);
      QTreeWidgetItem* current = gallery.Categories().currentItem();
      selected = current != nullptr && current->isSelected() ? current->text(0) : QString();
      titles = Titles(gallery.Templates());
      gallery.reject();
    });
    RunStartDialog(host);
    EXPECT_EQ(host.calls, std::vector<std::string>{"gallery"}) << row.how;
    EXPECT_EQ(selected, row.selected) << row.how;
    EXPECT_EQ(titles.contains("Tables"), row.listsTables) << row.how << ": " << titles.join(", ").toStdString();
  }
}

TEST_F(StartScreenTest, ThePointerOverAButtonShowsItsLighterPictureAndChoosesItsHint) {
  CCommonStartDialogDUZ dialog(nullptr, 0);
  dialog.show();
  CButtonST& network = ScreenButton(dialog, 1269);
  const QImage away = network.grab().toImage();
  EnterButton(network);
  EXPECT_EQ(network.ShownState(), CButtonST::State::Hover);
  const QImage over = network.grab().toImage();
  EXPECT_NE(over, away);
  // Lighter: the middle of the button, away from its text, is brighter under the pointer.
  const QPoint inside(network.width() - 8, network.height() / 2);
  EXPECT_GT(qGray(over.pixel(inside)), qGray(away.pixel(inside)));
  LeaveButton(network);
  EXPECT_EQ(network.ShownState(), CButtonST::State::Normal);
  EXPECT_EQ(network.grab().toImage(), away);
  network.setEnabled(false);
  EXPECT_EQ(network.ShownState(), CButtonST::State::Third);
  EXPECT_NE(network.grab().toImage(), away);
  network.setEnabled(true);

  // The rounded corners are the transparent colour: the background shows there, not magenta.
  const QImage screen = dialog.grab().toImage();
  for (const StartPlace& place : kStartPlaces) {
    EXPECT_NE(screen.pixel(place.place.topLeft()) & 0xFFFFFF, 0xFF00FFu) << place.item;
  }

  struct Hint {
    int item;  // 0: no button
    int picture;
  };
  for (const Hint& hint : std::vector<Hint>{{1269, 273}, {0, 125}, {1435, 270}, {1419, 260}, {1273, 125}}) {
    if (hint.item != 0) {
      EnterButton(ScreenButton(dialog, hint.item));
    } else {
      LeaveButton(network);
    }
    EXPECT_EQ(dialog.LastHintPicture(), hint.picture) << hint.item;
    if (hint.item != 0) LeaveButton(ScreenButton(dialog, hint.item));
  }
}

TEST_F(StartScreenTest, TheHintPicturesAndCodesOfTheBaseFollowItsItems) {
  struct Row {
    int item;
    int code;
    int hint;
  };
  const std::vector<Row> rows = {
      {1269, 0, 273}, {1419, 2, 260},  {1420, 3, 261},  {1428, 11, 269}, {1435, 12, 270}, {1429, 13, 271},
      {1431, 14, 274}, {1432, 15, 276}, {1433, 16, 275}, {1430, -1, 125}, {1270, -1, 125}, {2, -1, 125},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CCommonStartDialog::BaseResultCode(row.item), row.code) << row.item;
    EXPECT_EQ(CCommonStartDialog::HintPictureFor(row.item), row.hint) << row.item;
  }
}

TEST_F(StartScreenTest, TheMailButtonHandsTheSupportLinkToTheCallbackAndTheScreenStaysOpen) {
  CKVSAnsweringModalRunner runner;
  CKVSModalRunnerScope scope(runner);
  KVRecordingStartHost host;
  host.supportAddress = u"help@example.org";
  bool stayedOpen = false;
  runner.Queue([&](QDialog& dialog) {
    ScreenButton(dialog, CCommonStartDialogDUZ::kItemMail).click();
    stayedOpen = dialog.isVisible() && dialog.result() == -1;
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  RunStartDialog(host);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(host.calls, std::vector<std::string>{"link mailto:help@example.org"});

  // Without a callback the button does nothing at all.
  CCommonStartDialogDUZ dialog(nullptr, 0);
  dialog.setResult(-1);
  dialog.show();
  ScreenButton(dialog, CCommonStartDialogDUZ::kItemMail).click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), -1);
}

TEST_F(StartScreenTest, TheTemplatesTheBuildShipsAreOnesTheScreenOpens) {
  for (const char* shipped : {"Computers and Network/Basic Network.kvt", "Computers and Network/Logical Network Diagram.kvt",
                              "Building Plans/Office Layout.kvt"}) {
    const std::filesystem::path path(shipped);
    bool named = false;
    for (const KVStartScreenButton& button : StartScreenButtons()) {
      named |= button.kind == KVStartButtonKind::Template && path == std::filesystem::path(button.category) / button.file;
    }
    EXPECT_TRUE(named) << shipped;
    EXPECT_TRUE(std::filesystem::is_regular_file(ShippedTemplatesFolder() / path)) << shipped;
  }
}

TEST_F(StartScreenTest, EveryTemplateButtonOpensATemplateTheBuildShips) {
  for (const KVStartScreenButton& button : StartScreenButtons()) {
    if (button.kind != KVStartButtonKind::Template) continue;
    const std::filesystem::path path = ShippedTemplatesFolder() / button.category / button.file;
    const KVTemplateDescription description = DescribeTemplate(path.u16string());
    EXPECT_TRUE(description.problem.empty()) << path;
    EXPECT_EQ(description.title, path.stem().u16string()) << path;
  }
}

}  // namespace
