// The icon list and the category tree as the template lists use them: items the user clicks come
// back with their data, clearing a list empties its pictures, and trees find their categories.
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include "dialog_test_support.h"
#include "dialogs/base/dialog.h"
#include "dialogs/lists/common_list_view.h"
#include "dialogs/lists/common_tree_control.h"
#include "dialogs/lists/image_list.h"
#include "dialogs/lists/preview_item_data.h"

namespace {

// These ids tie the template's items to the wrappers and to the fixture's own lookups, so each
// must match an item of GalleryLikeTemplate.
constexpr int32_t kTemplateList = 1323;
constexpr int32_t kCategoryTree = 1368;
// No item of the template carries this id, so a wrapper made with it has no widget behind it.
constexpr int32_t kNoSuchListItem = 9999;

KVDialogTemplate GalleryLikeTemplate() {
  KVDialogTemplate gallery;
  gallery.id = 129;
  gallery.cx = 400;
  gallery.cy = 240;
  gallery.items = {
      {KVItemKind::kTreeView, kCategoryTree, u"", 5, 5, 120, 200},
      {KVItemKind::kIconView, kTemplateList, u"", 130, 5, 260, 200},
  };
  return gallery;
}

// The items are created in the constructor, so they can be looked up by id as soon as the
// fixture's dialog member exists.
class GalleryLikeDialog : public CKVDialog {
 public:
  GalleryLikeDialog() { Create(GalleryLikeTemplate(), nullptr); }
};

class ListAndTreeTest : public ::testing::Test {
 protected:
  // Clicks are aimed at item rectangles, so the widgets have to be on screen before a test body
  // runs.
  void SetUp() override { dialog.show(); }

  // The widget the wrapper under test works on, reached by the same id, so a test can check the
  // wrapper's answers against Qt's own state. The item has to be a list widget, as the cast is
  // dereferenced at once.
  QListWidget& ListWidget() { return *qobject_cast<QListWidget*>(dialog.GetDlgItem(kTemplateList)); }
  QTreeWidget& TreeWidget() { return *qobject_cast<QTreeWidget*>(dialog.GetDlgItem(kCategoryTree)); }

  // The click goes to the viewport because item views take their mouse input there and
  // visualItemRect answers in viewport coordinates.
  void ClickListItem(int index) {
    QListWidget& list = ListWidget();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(index)).center());
  }
  // Every parent of the item must be expanded first: Qt gives an item under a collapsed parent an
  // empty rectangle, and the click would miss it.
  void ClickTreeItem(QTreeWidgetItem* item) {
    QTreeWidget& tree = TreeWidget();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
  }

  // Declared before the dialog, so it is set up first and torn down last; the dialog lives
  // entirely inside it.
  DialogTestScope scope;
  GalleryLikeDialog dialog;
};

TEST_F(ListAndTreeTest, TheClickedTemplateComesBackWithItsPreviewData) {
  // The list works on this image list through a pointer, so it is declared before the list and
  // outlives it.
  KVImageList images(QSize(130, 130));
  ASSERT_TRUE(images.SetImageCount(2));
  CCommonListView list(&dialog, kTemplateList);
  list.SetImageList(&images);

  // One preview owns its bitmap through the unique_ptr, the other borrows defaultPreview by
  // address, so defaultPreview must outlive garden.
  const QImage defaultPreview(QSize(130, 130), QImage::Format_RGB888);
  CPreviewItemTextData office(std::make_unique<QImage>(QSize(128, 128), QImage::Format_RGB888));
  office.title = u"Office";
  office.path = u"/templates/Plans/office.kvt";
  CPreviewItemTextData garden(&defaultPreview);
  garden.title = u"Garden";

  // The rows grow as Office, then Office and Garden, then No picture, Office, Garden, because the
  // last insert at 0 pushes the others down. That is why Office's data goes to row 1 below and
  // Garden's to row 2.
  EXPECT_EQ(list.InsertItem(0, u"Office", 1), 0);
  EXPECT_EQ(list.InsertItem(99, u"Garden", 0), 1);  // past the end appends
  EXPECT_EQ(list.InsertItem(0, u"No picture", -1), 0);
  ASSERT_EQ(list.GetItemCount(), 3);
  // The row data is the address of a local, and both locals last to the end of the test.
  EXPECT_TRUE(list.SetItemData(1, reinterpret_cast<intptr_t>(&office)));
  EXPECT_TRUE(list.SetItemData(2, reinterpret_cast<intptr_t>(&garden)));
  // Three rows make 2 the last valid index, so 3 is refused.
  EXPECT_FALSE(list.SetItemData(3, 1));

  // Inserting rows selects nothing; the first selection comes from the click.
  EXPECT_EQ(list.GetSelectedIndex(), -1);
  ClickListItem(1);
  ASSERT_EQ(list.GetSelectedIndex(), 1);
  const auto* chosen = reinterpret_cast<const CPreviewItemTextData*>(list.GetItemData(list.GetSelectedIndex()));
  ASSERT_EQ(chosen, &office);
  EXPECT_EQ(chosen->path, u"/templates/Plans/office.kvt");
  EXPECT_TRUE(chosen->OwnsBitmap());
  EXPECT_FALSE(garden.OwnsBitmap());
  EXPECT_EQ(garden.GetBitmap(), &defaultPreview);

  // Items show the picture they were inserted with; one without a picture shows none.
  EXPECT_EQ(list.GetItemImage(1), 1);
  // Garden moved from row 1 to row 2 when a row was put before it, and its image index 0 moved
  // with it.
  EXPECT_EQ(list.GetItemImage(2), 0);
  EXPECT_TRUE(ListWidget().item(0)->icon().isNull());
  EXPECT_FALSE(ListWidget().item(1)->icon().isNull());
}

// DeleteAllItems reaches past the rows into the attached image list: all three pictures go, though
// the two rows used only pictures 1 and 2. Code that clears a list has to set the image count
// again before it fills the next category.
TEST_F(ListAndTreeTest, ClearingTheListEmptiesItsPicturesForTheNextCategory) {
  KVImageList images(QSize(130, 130));
  ASSERT_TRUE(images.SetImageCount(3));
  CCommonListView list(&dialog, kTemplateList);
  list.SetImageList(&images);
  list.InsertItem(0, u"One", 1);
  list.InsertItem(1, u"Two", 2);
  ClickListItem(0);

  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetSelectedIndex(), -1);
  EXPECT_EQ(images.GetImageCount(), 0);
  // Row 0 no longer exists, and its data reads as 0 rather than as an error.
  EXPECT_EQ(list.GetItemData(0), 0);
}

TEST_F(ListAndTreeTest, ClickingACategoryMakesItTheSelectedItemAndItsTopLevelIsFound) {
  CCommonTreeControl tree(&dialog, kCategoryTree);
  QTreeWidgetItem* plans = tree.InsertItem(u"Building Plans");
  QTreeWidgetItem* recent = tree.InsertItem(u"Recent Files");
  // The second argument is the parent and the third the sibling to insert after. Kitchens becomes
  // child 0 and Cellars follows it as child 1. Attics names plans, its own parent, as that
  // sibling, and so lands last, as child 2.
  QTreeWidgetItem* kitchens = tree.InsertItem(u"Kitchens", plans);
  QTreeWidgetItem* cellars = tree.InsertItem(u"Cellars", plans, kitchens);
  QTreeWidgetItem* attics = tree.InsertItem(u"Attics", plans, plans);  // not a child: at the end
  ASSERT_NE(cellars, nullptr);
  EXPECT_EQ(plans->indexOfChild(cellars), 1);
  EXPECT_EQ(plans->indexOfChild(attics), 2);
  // Kitchens sits under a parent, so it has no rectangle to click until the tree is expanded.
  TreeWidget().expandAll();

  ClickTreeItem(kitchens);
  EXPECT_EQ(tree.GetSelectedItem(), kitchens);
  EXPECT_EQ(tree.GetTopLevelAncestor(tree.GetSelectedItem()), plans);
  // A top-level item is its own top-level ancestor, so callers need not test for that case first.
  EXPECT_EQ(tree.GetTopLevelAncestor(recent), recent);
  EXPECT_EQ(tree.GetItemText(tree.GetTopLevelAncestor(kitchens)), u"Building Plans");

  EXPECT_TRUE(tree.SetItemData(kitchens, 42));
  EXPECT_EQ(tree.GetItemData(kitchens), 42);
  // Data that was never set reads as 0, so a stored 0 can't be told from none.
  EXPECT_EQ(tree.GetItemData(cellars), 0);
}

TEST_F(ListAndTreeTest, SelectingByTextLooksOnlyAtTopLevelItemsAndMatchesExactly) {
  CCommonTreeControl tree(&dialog, kCategoryTree);
  QTreeWidgetItem* plans = tree.InsertItem(u"Building Plans");
  tree.InsertItem(u"Kitchens", plans);
  QTreeWidgetItem* recent = tree.InsertItem(u"Recent Files");
  // The selection starts away from plans, so a failed search can be seen to leave it where it was.
  ASSERT_TRUE(tree.SelectItem(recent));

  struct Case {
    std::u16string text;
    bool found;
  };
  // The three misses cover a child's text, a different case and a mere prefix. The hit comes last
  // because it moves the selection to plans, and a miss after it would no longer find recent
  // selected.
  for (const Case& sample : {Case{u"Kitchens", false}, Case{u"building plans", false}, Case{u"Building", false},
                             Case{u"Building Plans", true}}) {
    SCOPED_TRACE(QString::fromStdU16String(sample.text).toStdString());
    EXPECT_EQ(tree.SelectItemByText(sample.text), sample.found);
    EXPECT_EQ(tree.GetSelectedItem(), sample.found ? plans : recent);
  }

  // A text past the buffer is compared by the part the buffer holds.
  const std::u16string longName(2000, u'x');
  // With 2000 characters the item's text is longer than the buffer. The item's side is cut to
  // kTextBufferLength - 1 characters and the searched text is not, so the full name misses and its
  // cut form matches.
  QTreeWidgetItem* longItem = tree.InsertItem(longName);
  EXPECT_FALSE(tree.SelectItemByText(longName));
  EXPECT_TRUE(tree.SelectItemByText(longName.substr(0, CCommonTreeControl::kTextBufferLength - 1)));
  EXPECT_EQ(tree.GetSelectedItem(), longItem);
}

TEST_F(ListAndTreeTest, DeletingACategoryTakesItsSubCategoriesAlong) {
  CCommonTreeControl tree(&dialog, kCategoryTree);
  QTreeWidgetItem* plans = tree.InsertItem(u"Building Plans");
  tree.InsertItem(u"Kitchens", plans);
  tree.InsertItem(u"Recent Files");

  EXPECT_TRUE(tree.DeleteItem(plans));
  // The count also shows that Kitchens was not moved up to the top level when its parent went.
  ASSERT_EQ(TreeWidget().topLevelItemCount(), 1);
  EXPECT_EQ(tree.GetItemText(TreeWidget().topLevelItem(0)), u"Recent Files");
  EXPECT_FALSE(tree.SelectItemByText(u"Kitchens"));

  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(TreeWidget().topLevelItemCount(), 0);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

// Each call has a neutral answer for null, so the result of a failed lookup can be passed straight
// on. The last check shows that the tree's one item was left alone.
TEST_F(ListAndTreeTest, ANullTreeItemIsAnsweredWithNothing) {
  CCommonTreeControl tree(&dialog, kCategoryTree);
  tree.InsertItem(u"Recent Files");
  EXPECT_FALSE(tree.SetItemData(nullptr, 1));
  EXPECT_EQ(tree.GetItemData(nullptr), 0);
  EXPECT_EQ(tree.GetItemText(nullptr), u"");
  EXPECT_FALSE(tree.DeleteItem(nullptr));
  EXPECT_EQ(tree.GetTopLevelAncestor(nullptr), nullptr);
  EXPECT_EQ(TreeWidget().topLevelItemCount(), 1);
}

TEST_F(ListAndTreeTest, WrappersWithoutTheirItemAnswerNeutrally) {
  KVImageList images(QSize(16, 16));
  ASSERT_TRUE(images.SetImageCount(1));
  CCommonListView list(&dialog, kNoSuchListItem);
  list.SetImageList(&images);
  EXPECT_EQ(list.GetSelectedIndex(), -1);
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.InsertItem(0, u"One", 0), -1);
  EXPECT_FALSE(list.SetItemData(0, 1));
  EXPECT_EQ(list.GetItemData(0), 0);
  EXPECT_FALSE(list.DeleteAllItems());
  // The pictures go only when a list was really cleared; a refused DeleteAllItems leaves the image
  // list as it was.
  EXPECT_EQ(images.GetImageCount(), 1);

  CCommonTreeControl tree(&dialog, kNoSuchListItem);
  EXPECT_EQ(tree.InsertItem(u"Recent Files"), nullptr);
  EXPECT_FALSE(tree.SelectItemByText(u"Recent Files"));
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_FALSE(tree.DeleteAllItems());
}

// A refused count changes nothing, so the list is still empty after both attempts. With a count of
// 2 the valid indexes are 0 and 1, and index 2 answers null until a picture is added there.
TEST(ImageListTest, RefusesCountsItCannotHold) {
  KVImageList images(QSize(130, 130));
  EXPECT_FALSE(images.SetImageCount(-1));
  EXPECT_FALSE(images.SetImageCount(KVImageList::kMaxImages + 1));
  EXPECT_EQ(images.GetImageCount(), 0);
  ASSERT_TRUE(images.SetImageCount(2));
  EXPECT_EQ(images.GetImage(1)->size(), QSize(130, 130));
  EXPECT_EQ(images.GetImage(2), nullptr);
  // Add answers the new picture's index, and the 10 by 10 picture comes out at the list's own 130
  // by 130.
  EXPECT_EQ(images.Add(QImage(QSize(10, 10), QImage::Format_ARGB32)), 2);
  EXPECT_EQ(images.GetImage(2)->size(), QSize(130, 130));
}

}  // namespace
