// The native XML documents and HTML link lists the wizards write from their diagrams.
#include "wizards/diagram/xml_document_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "wizards/chart/scan_items.h"
#include "wizards/chart/tree_nodes.h"
#include "wizards/diagram/memory_paper.h"
#include "wizards/layout/draw_layout.h"
#include "wizards/scan/url_type.h"

namespace kvwiz {
namespace {

// The search resumes one character after each hit, so overlapping matches count as well: "aa"
// occurs twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Every element has a line feed on both sides, so neighbours are separated by an empty line.
// Joining several results gives exactly the text of consecutive elements, which lets the tests
// check their order too.
std::string Element(const std::string& name, const std::string& content) {
  return "\n<" + name + ">" + content + "</" + name + ">\n";
}

// The answer holds the tool's messages, errors included, followed by a line with its exit status.
// A well-formed document therefore gives exactly "exit 0\n", and a test can compare the whole
// string. The xmllint program has to be installed for these comparisons to hold.
std::string XmllintSays(const std::string& text, const char* flags) {
  TempFolder folder;
  const std::string path = (folder.path() / "written").string();
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before the command reads it.
  std::ofstream(path) << text;
  // The status is echoed by the shell itself, because the value pclose returns is not used.
  FILE* pipe = popen(("xmllint " + std::string(flags) + " '" + path + "' 2>&1; echo \"exit $?\"").c_str(), "r");
  std::string output;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  if (pipe) pclose(pipe);
  return output;
}

// The only node is 368 wide and the page 736, twice that, so the shape's centre at 368 is the
// centre of the page.
TEST(XmlDocumentWriterTest, OneServerOnAPage) {
  DuzItem item(1, u"\\\\alpha", u"alpha", nullptr, kNetKindServer);
  DuzNode node(true, 1, 368, 368, item);
  MemoryPaper paper;
  LayoutChart(node, ChartLayout::kTree, kOutputMemoryPaper, &paper, MemoryShapeFactory());
  const std::string text = WriteXmlDocument(paper, UrlType(), kChartConnectorStyle, 250, nullptr, false);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the document begins with this text.
  EXPECT_EQ(text.rfind("<?xml version='1.0' encoding='utf-8' ?>\n\n<KalvenstromDocument Version='201'>"
                       "\n<Fonts>\n<FontEntry IX='1'>Arial Narrow</FontEntry>\n</Fonts>\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("\n<PageSettings>\n<PageSizeType Type='Custom'></PageSizeType>\n" +
                      Element("PageWidth", "736") + Element("PageHeight", "736")),
            std::string::npos);
  EXPECT_NE(text.find("\n<Shape ID='1001' MasterLibrary='Computers and Network/Logical Network "
                      "Diagram.kvl' MasterName='RESOURCEDISPLAYTYPE_SERVER'>\n<Transform>" +
                      Element("GPinX", "368") + Element("GPinY", "368") + Element("Width", "95") +
                      Element("Height", "95") + "</Transform>\n"),
            std::string::npos)
      << text;
  // The text block is placed relative to its 95 by 95 shape. Its centre is at 95 / 2 = 47 across,
  // rounded down, and at 95 + 65536 / 2 = 32863 in height, so the block starts exactly where the
  // shape ends.
  EXPECT_NE(text.find("\n<Transform>" + Element("Width", "368") + Element("Height", "65536") +
                      Element("GPinX", "47") + Element("GPinY", "32863") + "</Transform>\n"),
            std::string::npos);
  EXPECT_NE(text.find(Element("Size", "9")), std::string::npos);
  // The last argument of the call was false, which leaves out the link entries as well as the
  // references to them.
  EXPECT_EQ(text.find("Hyperlink"), std::string::npos);
  EXPECT_EQ(text.find("Connector"), std::string::npos);
  EXPECT_TRUE(text.ends_with("</Page>\n</Pages>\n</KalvenstromDocument>\n"));
  EXPECT_EQ(XmllintSays(text, "--noout"), "exit 0\n");
}

// Five shapes, two of them joined to the root.
TEST(XmlDocumentWriterTest, ConnectorIdsCountFromShapesAndConnectors) {
  MemoryPaper paper;
  MemoryShapeFactory sink;
  // The nodes are never put into each other's branches or leaves. The connectors on the paper are
  // the only thing that joins them.
  std::vector<std::unique_ptr<TreeLayout>> nodes;
  for (int32_t number = 1; number <= 5; ++number) {
    // Node 1 alone is made as a non-leaf, since it is the one the connectors start from.
    nodes.push_back(std::make_unique<TreeLayout>(number > 1, number, 368, 368));
    sink.MakeShape(*nodes.back(), number * 500, 0, 368, 368)->AddTo(kOutputMemoryPaper, &paper);
  }
  // Numbers start at 1 and the vector at 0, hence the minus one. Nodes 4 and 5 stay without a
  // connector.
  for (int32_t number : {2, 3})
    sink.MakeConnector(*nodes[0], *nodes[size_t(number) - 1], {0, 0}, {number * 500, 0}, nullptr)
        ->AddTo(kOutputMemoryPaper, &paper);
  const std::string all = WriteXmlDocument(paper, UrlType(), kTreeConnectorStyle, 250, nullptr, true);
  // With five shapes and two connectors on the paper the first connector gets 2000 + 5 + 2 + 1 =
  // 2008 and the next 2009. Shapes have their own row: node 1 is 1001 and node 2 is 1002.
  EXPECT_NE(all.find("<Shape ID='2008' Type='SmartConnector'>"), std::string::npos);
  EXPECT_NE(all.find("<Shape ID='2009' Type='SmartConnector'>"), std::string::npos);
  EXPECT_NE(all.find(Element("ConnectBegin", "1001") + Element("ConnectEnd", "1002") +
                     Element("ConnectTypeBegin", "4") + Element("ConnectTypeEnd", "2")),
            std::string::npos);
  EXPECT_EQ(all.find("Geometries"), std::string::npos);  // no route points
  // Nodes 1, 2 and 3 get an entry. Nodes 4 and 5 lie on the paper too, but no connector leads to
  // them.
  EXPECT_EQ(Occurrences(all, "<HyperlinkEntry IX="), 3u);  // the walk reaches the joined ones
  // A limit of 2 covers the root and node 2, so the connector to node 3 is dropped with its node.
  // The circle style also changes the connector type and uses 5 at both ends, where the tree style
  // has 4 and 2.
  const std::string two = WriteXmlDocument(paper, UrlType(), kCircleConnectorStyle, 2, nullptr, false);
  EXPECT_EQ(Occurrences(two, "Type='Connector'"), 1u);  // the third node was not visited
  EXPECT_NE(two.find(Element("ConnectTypeBegin", "5") + Element("ConnectTypeEnd", "5")),
            std::string::npos);
}

// Here the layout makes the connector, so it has a route, unlike one made by hand without points.
TEST(XmlDocumentWriterTest, RoutesBecomeGeometryFromTheEndBackToTheBegin) {
  TagItem rootItem(1, u"http://h/", u"Home", nullptr, nullptr, 1, 0);
  TagItem childItem(2, u"http://h/a.html", u"A", &rootItem, nullptr, 2, 1);
  TagNode root(false, 1, 368, 368, rootItem);
  root.Leaves().push_back(new TagNode(true, 2, 368, 368, childItem));
  MemoryPaper paper;
  LayoutChart(root, ChartLayout::kTree, kOutputMemoryPaper, &paper, MemoryShapeFactory());
  const std::string text = WriteXmlDocument(paper, UrlType(), kTreeConnectorStyle, 250, nullptr, true);
  // The masters follow the items' kinds: kind 1 gives the home page, and kind 2 with a final
  // argument of 1 gives this one.
  EXPECT_NE(text.find("MasterName='Met Web page'"), std::string::npos);
  EXPECT_NE(text.find("MasterName='Home page'"), std::string::npos);
  const size_t geometry = text.find("\n<Geometries>\n<Geom>\n<Start>");
  ASSERT_NE(geometry, std::string::npos) << text;
  // The start and three lines make a route of four points.
  EXPECT_EQ(Occurrences(text, "<LineTo>"), 3u);
  EXPECT_NE(text.find("\n<HyperLinks>\n<HyperlinkEntry IX='1' LinkType='LinkToURL'>http://h/</HyperlinkEntry>\n"),
            std::string::npos);
  // A shape names its link by the entry's number: the root's address is entry 1, the child's is
  // entry 2.
  EXPECT_NE(text.find(Element("Hyperlink", "2")), std::string::npos);
  EXPECT_EQ(XmllintSays(text, "--noout"), "exit 0\n");
}

// The ampersand shows whether a text was encoded twice, as it would then read "&amp;amp;". It is
// checked in each place a text can go: link entry, shape text and custom property.
TEST(XmlDocumentWriterTest, TextsAreEncodedOnceEverywhere) {
  DuzItem item(1, u"\\\\R&D", u"R&D caf\u00e9", nullptr, kNetKindServer);
  item.extras[DuzItem::kAddresses] = u"10.0.0.1";
  item.extras[DuzItem::kComment] = u"<lab>";
  DuzNode node(true, 1, 368, 368, item);
  MemoryPaper paper;
  LayoutChart(node, ChartLayout::kTree, kOutputMemoryPaper, &paper, MemoryShapeFactory());
  DuzCustomPropsFactory properties;
  const std::string text = WriteXmlDocument(paper, UrlType(), kChartConnectorStyle, 250, &properties, true);
  EXPECT_NE(text.find(">\\\\R&amp;D</HyperlinkEntry>"), std::string::npos);
  // The accented letter is written as a numeric reference, not as raw UTF-8 bytes.
  EXPECT_NE(text.find("<TheText>R&amp;D caf&#xE9;</TheText>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Value>\\\\R&amp;D</Value>"), std::string::npos);
  EXPECT_NE(text.find("\n<CustomProp IX='2'>"), std::string::npos);
  EXPECT_NE(text.find("<Value>&lt;lab&gt;</Value>"), std::string::npos);
  EXPECT_NE(text.find("\n<CustomProp IX='3'>"), std::string::npos);
  EXPECT_EQ(text.find("\n<CustomProp IX='4'>"), std::string::npos);  // absent texts: no entry
  EXPECT_EQ(XmllintSays(text, "--noout"), "exit 0\n");
}

TEST(XmlDocumentWriterTest, HtmlLinkListNestsTheTree) {
  // The text is left empty on purpose: the list then shows the address as the label.
  TagItem rootItem(1, u"http://h/?a=1&b='x'", u"", nullptr, nullptr, 1, 0);
  TagItem pageItem(2, u"http://h/p.html", u"P & Q", &rootItem, nullptr, 2, 0);
  TagItem leafItem(3, u"http://h/x.gif", u"X", &pageItem, nullptr, 7, 1);
  TagNode root(false, 1, 368, 368, rootItem);
  auto* page = new TagNode(false, 2, 368, 368, pageItem);
  // A node with something below it goes into the branches, one without into the leaves. The list
  // opens a nested "ul" only for the former.
  root.Branches().push_back(page);
  page->Leaves().push_back(new TagNode(true, 3, 368, 368, leafItem));
  MemoryPaper paper;
  LayoutChart(root, ChartLayout::kTree, kOutputMemoryPaper, &paper, MemoryShapeFactory());
  const std::string list = WriteHtmlLinkList(paper);
  // The address appears twice with different encoding. Inside the href, which is quoted with
  // apostrophes, an apostrophe becomes "&#39;"; in the label it can stay as it is. The ampersand
  // is encoded in both.
  EXPECT_EQ(list,
            "\n<html>\n<body>\n<li><a href='http://h/?a=1&amp;b=&#39;x&#39;'>http://h/?a=1&amp;b='x'</a>"
            "\n<ul>\n<li><a href='http://h/p.html'>P &amp; Q</a>\n<ul>\n<li><a "
            "href='http://h/x.gif'>X</a></li>\n</ul>\n</li>\n</ul>\n</li>\n</body>\n</html>\n");
  EXPECT_EQ(XmllintSays(list, "--html --noout"), "exit 0\n");
  // A paper without shapes gives an empty text, without even the html and body tags.
  EXPECT_EQ(WriteHtmlLinkList(MemoryPaper()), "");
}

}  // namespace
}  // namespace kvwiz
