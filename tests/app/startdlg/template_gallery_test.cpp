/*
 * Exercises the template gallery dialog in two ways. Some tests build the gallery directly on a
 * folder, pick a category in its tree and read the template list and description that follow from
 * it. Others queue an answer with a modal runner, call RunTemplateGallery and then check what the
 * recording host was asked to do. One test goes without the dialog and opens a shipped template as
 * a document to check its shapes, links and script.
 */
#include <memory>

#include <QLabel>
#include <QTest>

#include "app/startdlg/template_catalog.h"
#include "model/cells/objects/kind.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/paint/paint.h"
#include "storage/file_header.h"
#include "tests/app/startdlg/start_host_fixture.h"

namespace {

using TemplateGalleryTest = StartDialogTest;

// Whether the picture shows more than the blank page a template without one gets.
bool ShowsAStoredPicture(const QListWidgetItem& item) {
  // Both images are brought to one format because QImage compares the format as well as the
  // pixels, and a difference there would pass for a picture. An item with no icon yields a null
  // image and counts as having no picture.
  const QImage shown = item.icon().pixmap(CDlgTemplGallery::kPreviewSide).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage blank = MakeGalleryCell(QImage()).convertToFormat(QImage::Format_RGB32);
  return !shown.isNull() && shown != blank;
}

// Reads the first page alone and goes no deeper than its direct children. Names stay in child
// order, with repeats kept.
std::vector<std::u16string> ShapeNames(CKVDocument& document) {
  std::vector<std::u16string> names;
  for (const auto& paint : document.GetPageAt(0)->Children()) names.push_back(paint->GetNameCell().GetText());
  return names;
}

TEST_F(TemplateGalleryTest, ListsTheShippedTemplatesOfEachCategoryWithTheirPictures) {
  // Checked first so that a wrong folder is reported by its path instead of as a category that
  // cannot be found.
  ASSERT_TRUE(std::filesystem::is_directory(ShippedTemplatesFolder())) << ShippedTemplatesFolder();
  CDlgTemplGallery gallery(nullptr, {ShippedTemplatesFolder().u16string(), {}, {}, true});
  struct Row {
    const char* category;
    QStringList titles;
  };
  // The order of the titles counts too. The cable estimator's Example comes before the shorter
  // title, which a plain sort of titles would reverse; sorting the names with .kvt on the end
  // gives this order, since a space (0x20) precedes a dot (0x2E).
  for (const Row& row : {Row{"Computers and Network",
                             {"Active Directory", "Basic Network", "Cisco Network Design", "Fire Safety",
                              "IP Subnet Mask Calculator", "Logical Network Diagram", "Network Cable Length Estimator Example",
                              "Network Cable Length Estimator", "Network Structure", "Rack Diagram"}},
                         Row{"Building Plans", {"Home Plan", "Office Layout", "Security and Access Plan"}}, Row{"General", {"Blank Drawing"}}}) {
    QTreeWidgetItem* category = CategoryNamed(gallery.Categories(), row.category);
    // Fatal because the item is selected next. A null here ends the whole test, so later rows are
    // not tried.
    ASSERT_NE(category, nullptr) << row.category;
    gallery.Categories().setCurrentItem(category);
    EXPECT_EQ(Titles(gallery.Templates()), row.titles) << row.category;
    for (int i = 0; i < gallery.Templates().count(); ++i) {
      EXPECT_TRUE(ShowsAStoredPicture(*gallery.Templates().item(i))) << gallery.Templates().item(i)->text().toStdString();
    }
  }
  // The default template lying in the folder itself is no category's.
  EXPECT_EQ(CategoryNamed(gallery.Categories(), "Blank Drawing.kvt"), nullptr);
  // The list of recent files passed in above is empty, so the category has to be there even with
  // nothing to show.
  EXPECT_NE(CategoryNamed(gallery.Categories(), "Recent Files"), nullptr);
}

TEST_F(TemplateGalleryTest, TheNetworkTemplateHoldsConnectedDevicesAndAScriptToRun) {
  const std::u16string path = (ShippedTemplatesFolder() / "Computers and Network" / "Basic Network.kvt").u16string();
  const KVTemplateDescription description = DescribeTemplate(path);
  EXPECT_EQ(description.title, u"Basic Network");
  EXPECT_NE(description.description.find(u"router"), std::u16string::npos);
  EXPECT_TRUE(description.problem.empty());
  std::unique_ptr<CKVDocument> document = OpenDocumentDetached(path, kFileKindTemplate);
  ASSERT_NE(document, nullptr);
  // Fatal on a mismatch, because ShapeNames reads page 0 right after.
  ASSERT_EQ(document->GetPageCount(), 3);
  const std::vector<std::u16string> names = ShapeNames(*document);
  for (const std::u16string device : {u"Router", u"Switch", u"Server", u"Workstation 1", u"Printer", u"Router link"}) {
    // The failure text narrows each UTF-16 unit to a char, which is enough for these ASCII names.
    EXPECT_NE(std::find(names.begin(), names.end(), device), names.end()) << std::string(device.begin(), device.end());
  }
  // The links on every page lead round the devices in their way once a device moves.
  int links = 0;
  for (int32_t i = 0; i < document->GetPageCount(); ++i) {
    for (const auto& paint : document->GetPageAt(i)->Children()) {
      if (!paint->IsKindOf(kKindConnector)) continue;
      ++links;
      CKVSmartConnector* link = paint->AsSmartConnector();
      const std::u16string name = paint->GetNameCell().GetText();
      // Demands that each connector met is a smart one, and stops before a null pointer would be
      // read.
      ASSERT_NE(link, nullptr) << std::string(name.begin(), name.end());
      // The options are bits, so flow-around is tested by mask and others may be set beside it.
      EXPECT_NE(link->GetRouteState().options & kSmartFlowAround, 0);
    }
  }
  // The total over all three pages. Without it the loop would also pass on a document with no
  // connectors.
  EXPECT_EQ(links, 15);
  ASSERT_NE(document->GetProgram(), nullptr);
  EXPECT_TRUE(document->HasScript());
}

TEST_F(TemplateGalleryTest, ChoosingATemplateOpensItAndTheNextGalleryStartsAtItsTopCategory) {
  // The copy lies two folders deep, so that the chosen category (Office) and its top category
  // (Network) differ and the start page can tell them apart.
  CopyShipped("Computers and Network/Basic Network.kvt", "Network/Office/Basic Network.kvt");
  CKVSAnsweringModalRunner runner;
  CKVSModalRunnerScope scope(runner);
  KVRecordingStartHost host;
  host.folder = Folder().u16string();
  // Runs inside RunTemplateGallery and plays the user. An ASSERT in it leaves just the lambda; the
  // checks after the call still run.
  runner.Queue([&](QDialog& dialog) {
    auto& gallery = static_cast<CDlgTemplGallery&>(dialog);
    gallery.Categories().setCurrentItem(CategoryNamed(gallery.Categories(), "Office"));
    ASSERT_EQ(gallery.Templates().count(), 1);
    QListWidget& list = gallery.Templates();
    // visualItemRect is in viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QRect cell = list.visualItemRect(list.item(0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_NE(gallery.Description().text().indexOf("router"), -1);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  });
  RunTemplateGallery(host);
  // Comparing the whole list also shows that the single click before the double click opened
  // nothing.
  EXPECT_EQ(host.calls, std::vector<std::string>{"open " + (Folder() / "Network/Office/Basic Network.kvt").string()});
  EXPECT_EQ(host.startPage, u"Network");

  // The same host is used again, so the start page left by the first run decides the category
  // here. This answer looks at the tree and presses nothing.
  runner.Queue([&](QDialog& dialog) {
    auto& gallery = static_cast<CDlgTemplGallery&>(dialog);
    ASSERT_NE(gallery.Categories().currentItem(), nullptr);
    EXPECT_EQ(gallery.Categories().currentItem()->text(0), "Network");
  });
  RunTemplateGallery(host);
}

TEST_F(TemplateGalleryTest, EachWayOfEndingTheGalleryAsksTheApplicationForItsAction) {
  const std::filesystem::path shipped = CopyShipped("Computers and Network/Rack Diagram.kvt", "Racks/Rack Diagram.kvt");
  struct Row {
    const char* how;
    std::function<void(CDlgTemplGallery&)> act;
    std::vector<std::string> calls;
    bool showAtStartup;
  };
  // The start-up choice is kept on OK and dropped on Cancel: both unchecking rows click the same
  // box, yet just the OK row expects false.
  const std::vector<Row> rows = {
      {"Blank Document", [](CDlgTemplGallery& g) { ButtonNamed(g, "Blank Document")->click(); }, {"File New"}, true},
      {"Open...", [](CDlgTemplGallery& g) { ButtonNamed(g, "Open...")->click(); }, {"File Open"}, true},
      {"OK on a selected template",
       [](CDlgTemplGallery& g) {
         g.Categories().setCurrentItem(CategoryNamed(g.Categories(), "Racks"));
         g.Templates().setCurrentRow(0);
         ButtonNamed(g, "OK")->click();
       },
       {"open " + shipped.string()},
       true},
      {"OK with nothing selected", [](CDlgTemplGallery& g) { ButtonNamed(g, "OK")->click(); }, {}, true},
      {"OK after unchecking the start-up box",
       [](CDlgTemplGallery& g) {
         ButtonNamed(g, "Show this dialog at startup")->click();
         ButtonNamed(g, "OK")->click();
       },
       {},
       false},
      {"Cancel after unchecking the start-up box",
       [](CDlgTemplGallery& g) {
         ButtonNamed(g, "Show this dialog at startup")->click();
         ButtonNamed(g, "Cancel")->click();
       },
       {},
       true},
      {"Escape", [](CDlgTemplGallery& g) { QTest::keyClick(&g, Qt::Key_Escape); }, {}, true},
  };
  // Runner, scope and host are new for each row, so an unchecked box or a recorded call cannot
  // leak into the next.
  for (const Row& row : rows) {
    CKVSAnsweringModalRunner runner;
    CKVSModalRunnerScope scope(runner);
    KVRecordingStartHost host;
    host.folder = Folder().u16string();
    runner.Queue([&](QDialog& dialog) { row.act(static_cast<CDlgTemplGallery&>(dialog)); });
    RunTemplateGallery(host);
    EXPECT_EQ(host.calls, row.calls) << row.how;
    EXPECT_EQ(host.useStartupDialog, row.showAtStartup) << row.how;
  }
}

TEST_F(TemplateGalleryTest, DamagedTemplatesAreListedUnderTheirFileNameWithTheReason) {
  CopyShipped("General/Blank Drawing.kvt", "Mixed/Blank Drawing.kvt");
  WriteFile("Mixed/Cut Short.kvt", "KALVENT");
  WriteFile("Mixed/Empty.kvt", "");
  WriteFile("Mixed/Noise.kvt", std::string(5000, '\x7f'));
  // Lies beside the templates but must stay out of the titles below, unlike the damaged .kvt
  // files.
  WriteFile("Mixed/notes.txt", "not a template");
  CDlgTemplGallery gallery(nullptr, {Folder().u16string(), {}, {}, true});
  gallery.Categories().setCurrentItem(CategoryNamed(gallery.Categories(), "Mixed"));
  QListWidget& list = gallery.Templates();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  ASSERT_EQ(Titles(list), (QStringList{"Blank Drawing", "Cut Short", "Empty", "Noise"}));
  // Starts at 1 because row 0 is the intact Blank Drawing, whose place the check above has fixed.
  for (int i = 1; i < list.count(); ++i) {
    list.setCurrentRow(i);
    EXPECT_NE(gallery.Description().text().indexOf("damaged"), -1) << list.item(i)->text().toStdString();
    EXPECT_FALSE(ShowsAStoredPicture(*list.item(i)));
  }
}

TEST_F(TemplateGalleryTest, CategoriesFollowTheFoldersAndRecentFilesOnlyThoseThatExist) {
  CopyShipped("General/Blank Drawing.kvt", "A/One.kvt");
  CopyShipped("General/Blank Drawing.kvt", "A/Two.kvt");
  // B holds no template and must still become a category, nested under A.
  std::filesystem::create_directories(Folder() / "A" / "B");
  // One byte is enough: to be listed, the file has to exist, not to be a readable drawing.
  const std::filesystem::path kept = WriteFile("docs/kept.kvd", "x");
  CDlgTemplGallery gallery(nullptr, {Folder().u16string(), {kept.u16string(), (Folder() / "docs/gone.kvd").u16string()}, {}, true});
  QTreeWidgetItem* a = CategoryNamed(gallery.Categories(), "A");
  QTreeWidgetItem* b = CategoryNamed(gallery.Categories(), "B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->parent(), a);
  gallery.Categories().setCurrentItem(a);
  // Both files are copies of one template, so the differing titles follow the file names.
  EXPECT_EQ(Titles(gallery.Templates()), (QStringList{"One", "Two"}));
  gallery.Categories().setCurrentItem(b);
  EXPECT_EQ(gallery.Templates().count(), 0);
  gallery.Categories().setCurrentItem(CategoryNamed(gallery.Categories(), "Recent Files"));
  EXPECT_EQ(Titles(gallery.Templates()), QStringList{"kept"});
}

TEST_F(TemplateGalleryTest, NamesThatAreNotUtf8AreLeftOutAndTheRestIsListed) {
  // Latin-1 bytes: "Caf\xe9" is no UTF-8 name.
  CopyShipped("General/Blank Drawing.kvt", "Plans/One.kvt");
  CopyShipped("General/Blank Drawing.kvt", "Plans/Caf\xe9.kvt");
  // Here the folder's name is the bad one, where the line above spoils a file's. A hex escape
  // takes in every hex digit that follows; the s ends this one, so the byte is E9.
  CopyShipped("General/Blank Drawing.kvt", "R\xe9seau/Two.kvt");
  CopyShipped("General/Blank Drawing.kvt", "Caf\xc3\xa9/Three.kvt");
  CDlgTemplGallery gallery(nullptr, {Folder().u16string(), {}, {}, true});
  QTreeWidgetItem* plans = CategoryNamed(gallery.Categories(), "Plans");
  ASSERT_NE(plans, nullptr);
  gallery.Categories().setCurrentItem(plans);
  EXPECT_EQ(Titles(gallery.Templates()), QStringList{"One"});
  QTreeWidgetItem* utf8 = CategoryNamed(gallery.Categories(), "Caf\xc3\xa9");
  ASSERT_NE(utf8, nullptr);
  gallery.Categories().setCurrentItem(utf8);
  EXPECT_EQ(Titles(gallery.Templates()), QStringList{"Three"});
  // The count shows that the badly named folder is left out altogether, not listed under some
  // altered name.
  EXPECT_EQ(gallery.Categories().topLevelItemCount(), 3) << "Caf\u00e9, Plans and Recent Files";
}

}  // namespace
