/*
 * Turns the in-memory diagram into an XML drawing document or a nested HTML list of links,
 * returning an empty string when there is no root. For XML, a breadth-first walk picks the nodes
 * within the limit, Normalize shifts the diagram in place, and then hyperlinks, shapes and the
 * connectors between picked nodes are written. Node numbers tie these parts together: plain they
 * index the hyperlinks, and raised by kWriterIdBase they are the shape IDs. The HTML list comes
 * from a depth-first walk whose entities write the closing tags. Both walks follow the child links
 * made when connectors were added to the paper.
 */
#include "wizards/diagram/xml_document_writer.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "wizards/chart/scan_items.h"
#include "wizards/chart/tree_nodes.h"
#include "wizards/diagram/markup_writer.h"
#include "wizards/diagram/memory_paper.h"
#include "wizards/diagram/tree_walkers.h"
#include "wizards/scan/item_types.h"
#include "wizards/scan/url_type.h"

namespace kvwiz {
namespace {

constexpr double kNodeSideInverse = 0.002717391304347826;  // 1/368
constexpr int32_t kWriterIdBase = 1000;

struct NodeTexts {
  std::u16string name;
  std::u16string text;
  int32_t linkFlag = 0;
  const std::array<std::optional<std::u16string>, 4>* extras = nullptr;
};

// The strings are copies, but extras points into the node, so the result must not outlive it. A
// node of neither class gives empty texts and null extras.
NodeTexts TextsOf(const TreeLayout& node) {
  if (auto* page = dynamic_cast<const TagNode*>(&node))
    return {page->name, page->text, page->linkFlag, nullptr};
  if (auto* host = dynamic_cast<const DuzNode*>(&node))
    return {host->name, host->text, 0, &host->extras};
  return {};
}

// A kind without a shape of its own is drawn as the unknown item of its library.
const UrlTypeEntry& EntryFor(const UrlType& types, int32_t kind) {
  if (const UrlTypeEntry* entry = types.Entry(kind)) return *entry;
  // Dereferenced unchecked, so the table must have an entry for both unknown kinds.
  return *types.Entry(kind >= kItemNetGroup ? kItemNetUnknown : kItemUnknown);
}

struct WrittenSize {
  int32_t width;
  int32_t height;
};

WrittenSize WrittenSizeOf(const UrlTypeEntry& entry, const TreeLayout& node) {
  // An entry's size applies to a box of 368 and scales with the actual box: an entry 100 wide in a
  // box of 200 gives 54.35, and the cast cuts it to 54.
  const double width = (entry.width * kNodeSideInverse) * node.boxWidth;
  const double height = (entry.height * kNodeSideInverse) * node.boxHeight;
  return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

// The pattern must hold exactly one %lld conversion. Results longer than 63 characters are cut
// off.
std::string Format(const char* pattern, int64_t value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, static_cast<long long>(value));
  return buffer;
}

// The nodes of a breadth-first walk, in walk order.
class VisitedNodes : public Entity4WalkerFactory {
 public:
  // Returns null because nothing needs closing. The list keeps the writing order, and the set lets
  // connectors be tested against the picked nodes; the pointers are borrowed from the diagram.
  std::unique_ptr<WalkerEntity> MakeEntity(const TreeLayout& node, int32_t,
                                           const TreeLayout*) override {
    order.push_back(&node);
    numbers.insert(node.NodeNumber());
    return nullptr;
  }
  std::vector<const TreeLayout*> order;
  std::unordered_set<int32_t> numbers;
};

void WriteShape(MarkupWriter& out, const TreeLayout& node, const UrlType& types,
                ExtraShapeFactory* extras, bool hyperlinks) {
  const NodeTexts texts = TextsOf(node);
  const UrlTypeEntry& entry = EntryFor(types, node.Kind());
  const WrittenSize size = WrittenSizeOf(entry, node);
  const int32_t number = node.NodeNumber();
  // Node 7 becomes ID 1007. WriteConnector adds the same base to name its two ends, so the offsets
  // must agree.
  out.Open("Shape", "ID='" + std::to_string(number + kWriterIdBase) + "' MasterLibrary='" +
                        EncodeAttributeText(entry.library) + "' MasterName='" +
                        (texts.linkFlag ? "Met " : "") + EncodeAttributeText(entry.master) +
                        "'");
  out.Open("Transform");
  out.Int("GPinX", node.x);
  out.Int("GPinY", node.y);
  out.Int("Width", size.width);
  out.Int("Height", size.height);
  out.Close("Transform");
  out.Open("Text");
  out.Text("TheText", texts.text);
  out.Open("Transform");
  out.Int("Width", node.boxWidth);
  out.Int("Height", 65536);
  out.Int("GPinX", size.width >> 1);
  // 32768 is half the text block's height of 65536 written above, so the two values belong
  // together. The sum is made in 64 bits to avoid overflow.
  out.Int("GPinY", int64_t(size.height) + 32768);
  out.Close("Transform");
  out.Open("TextBlock");
  out.Int("VAlign", 0);
  out.Int("TopMargin", 0);
  out.Int("LeftMargin", 1);
  out.Int("RightMargin", 0);
  out.Int("BottomMargin", 0);
  out.Close("TextBlock");
  out.Open("Character");
  // A box of 368 gives 9. A box of 184 gives 4, raised to 7, and one of 736 gives 18, lowered to
  // 16.
  out.Int("Size", std::clamp<int64_t>(int64_t(node.boxWidth) * 9 / 368, 7, 16));
  out.Int("Font", 1);
  out.Close("Character");
  out.Close("Text");
  out.Int("DblClick", 4);
  // Refers to the HyperlinkEntry whose IX is the same node number, so this must be written under
  // the same flag as that list.
  if (hyperlinks) out.Int("Hyperlink", number);
  if (extras) extras->MakeExtra(out, node);
  out.Close("Shape");
}

struct ConnectorKind {
  const char* type;
  int32_t beginCode;
  int32_t endCode;
  bool offsetByHeight;
};

// The circle style joins the points as they were stored; any other style moves them by half the
// height of the shapes at its ends.
ConnectorKind ConnectorKindOf(int32_t style) {
  if (style == kCircleConnectorStyle) return {"Connector", 5, 5, false};
  return {"SmartConnector", 4, 2, true};
}

void WriteConnector(MarkupWriter& out, const MemoryLine& line, int64_t id, const ConnectorKind& kind,
                    const UrlType& types) {
  int64_t dy1 = 0, dy2 = 0;
  if (kind.offsetByHeight) {
    dy1 = WrittenSizeOf(EntryFor(types, line.parent->Kind()), *line.parent).height >> 1;
    // The begin moves by plus half the parent's height and the end by minus half the child's: with
    // heights 40 and 30, y values 100 and 200 become 120 and 185. The minus stays outside the
    // shift, since shifting a negative odd number rounds the other way.
    dy2 = -(WrittenSizeOf(EntryFor(types, line.child->Kind()), *line.child).height >> 1);
  }
  const int64_t bx = line.begin.x, by = int64_t(line.begin.y) + dy1;
  const int64_t ex = line.end.x, ey = int64_t(line.end.y) + dy2;
  out.Open("Shape", "ID='" + std::to_string(id) + "' Type='" + kind.type + "'");
  out.Open("LineProperties");
  out.Int("LineBegin", 0);
  out.Int("LineEnd", 8);
  out.Int("LineEndSize", 1);
  out.Close("LineProperties");
  out.Open("EndPoints");
  out.Int("BeginX", bx, "F='_CONNECTBEGINX(ConnectObjBegin;ConnectObjEnd;ConnectTypeBegin)'");
  out.Int("BeginY", by, "F='_CONNECTBEGINY(ConnectObjBegin;ConnectObjEnd;ConnectTypeBegin)'");
  out.Int("EndX", ex, "F='_CONNECTENDX(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)'");
  out.Int("EndY", ey, "F='_CONNECTENDY(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)'");
  out.Close("EndPoints");
  out.Open("ConnectInfo");
  out.Int("ConnectBegin", int64_t(line.parent->NodeNumber()) + kWriterIdBase);
  out.Int("ConnectEnd", int64_t(line.child->NodeNumber()) + kWriterIdBase);
  out.Int("ConnectTypeBegin", kind.beginCode);
  out.Int("ConnectTypeEnd", kind.endCode);
  out.Close("ConnectInfo");
  // Without bends no geometry is written, only the end points. With bends, the outer rows use the
  // offset coordinates so the path meets the end points above, while the bends are taken as
  // stored.
  if (!line.route.empty()) {
    auto row = [&](const char* name, int64_t x, int64_t y) {
      out.Open("Geom");
      out.Open(name);
      out.Int("X", x);
      out.Int("Y", y);
      out.Close(name);
      out.Close("Geom");
    };
    out.Open("Geometries");
    row("Start", ex, ey);
    for (const LayoutPoint& point : line.route) row("LineTo", point.x, point.y);
    row("LineTo", bx, by);
    out.Close("Geometries");
  }
  out.Close("Shape");
}

void WriteCustomProp(MarkupWriter& out, int32_t index, const char16_t* label,
                     const char16_t* prompt, const std::u16string& value) {
  out.Open("CustomProp", "IX='" + std::to_string(index) + "'");
  out.Text("Format", u"fff");
  out.Text("Invisible", u"FALSE");
  out.Text("Label", label);
  out.Text("Prompt", prompt);
  out.Int("Type", 0);
  out.Text("Value", value);
  out.Text("Verify", u"FALSE");
  out.Close("CustomProp");
}

// The HTML list: a node with children opens a list inside its item, closed after them.
class HtmlListItems : public Entity4WalkerFactory {
 public:
  explicit HtmlListItems(MarkupWriter& out) : m_out(out) {}
  std::unique_ptr<WalkerEntity> MakeEntity(const TreeLayout& node, int32_t,
                                           const TreeLayout*) override;

 private:
  class Item : public WalkerEntity {
   public:
    Item(MarkupWriter& out, bool list) : m_out(out), m_list(list) {}
    // Closes in the reverse of the opening order. m_list must hold the value used when opening, or
    // the tags would not pair up.
    ~Item() override {
      if (m_list) m_out.Close("ul");
      m_out.Close("li");
    }

   private:
    MarkupWriter& m_out;
    bool m_list;
  };
  MarkupWriter& m_out;
};

// Addresses sit inside a quoted attribute: quotes are encoded too.
std::string EncodeHref(std::u16string_view address) {
  std::string out;
  // Quotes are replaced after the element encoding, which leaves them alone. In the other order,
  // the ampersand of &#39; would itself be encoded.
  for (char c : EncodeElementText(address)) {
    if (c == '\'') out += "&#39;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

std::unique_ptr<WalkerEntity> HtmlListItems::MakeEntity(const TreeLayout& node, int32_t,
                                                        const TreeLayout*) {
  const NodeTexts texts = TextsOf(node);
  // Goes by the node's leaf flag, not by its lists, so an inner node without children gets an
  // empty list.
  const bool list = !node.IsLeaf();
  m_out.Open("li");
  // An empty text falls back to the address, so the link still has something to show.
  m_out.Raw("<a href='" + EncodeHref(texts.name) + "'>" +
            EncodeElementText(texts.text.empty() ? texts.name : texts.text) + "</a>");
  if (list) m_out.Open("ul");
  return std::make_unique<Item>(m_out, list);
}

}  // namespace

void DuzCustomPropsFactory::MakeExtra(MarkupWriter& out, const TreeLayout& node) {
  const auto* host = dynamic_cast<const DuzNode*>(&node);
  // Nodes of other classes get no CustomProps element at all.
  if (!host) return;
  const auto& extra = host->extras;
  out.Open("CustomProps");
  WriteCustomProp(out, 1, u"Name", u"Full resource name", host->name);
  // Each property keeps its fixed index. If the comment is absent, 2 is left out and the addresses
  // still get 3.
  if (const auto& comment = extra[DuzItem::kComment]) WriteCustomProp(out, 2, u"Comment", u"", *comment);
  if (const auto& addresses = extra[DuzItem::kAddresses])
    WriteCustomProp(out, 3, u"IP", u"Computer IP addresses", *addresses);
  if (const auto& servers = extra[DuzItem::kServerKinds]) WriteCustomProp(out, 4, u"Servers", u"", *servers);
  if (const auto& version = extra[DuzItem::kServerVersion])
    WriteCustomProp(out, 5, u"ServerVersion", u"", *version);
  out.Close("CustomProps");
}

std::string WriteXmlDocument(MemoryPaper& diagram, const UrlType& types, int32_t connectorStyle,
                             int32_t walkLimit, ExtraShapeFactory* extras, bool hyperlinks) {
  std::string text;
  const TreeLayout* root = diagram.Root();
  if (!root) return text;
  VisitedNodes visited;
  // The walk runs to its end here. With a walkLimit of 0 or less nothing is picked, and the
  // document is written without shapes or connectors.
  HTreeWalker(*root, visited, 0, walkLimit);

  MarkupWriter out(text);
  out.Raw("<?xml version='1.0' encoding='utf-8' ?>\n");
  out.Open("KalvenstromDocument", "Version='201'");
  out.Open("Fonts");
  out.Text("FontEntry", u"Arial Narrow", "IX='1'");
  out.Close("Fonts");
  // Must come before the shapes and connectors are written, since it changes their coordinates in
  // place. The page covers all shapes in the diagram, including those beyond the walk limit.
  const PageExtent page = Normalize(diagram);
  out.Open("DocumentProperties");
  out.Open("PageSettings");
  out.Text("PageSizeType", u"", "Type='Custom'");
  out.Int("PageWidth", page.width);
  out.Int("PageHeight", page.height);
  out.Close("PageSettings");
  out.Close("DocumentProperties");
  if (hyperlinks) {
    out.Open("HyperLinks");
    for (const TreeLayout* node : visited.order)
      out.Text("HyperlinkEntry", TextsOf(*node).name,
               Format("IX='%lld' LinkType='LinkToURL'", node->NodeNumber()));
    out.Close("HyperLinks");
  }
  out.Open("Pages");
  out.Open("Page", "ID='1'");
  out.Open("Shapes");
  for (const TreeLayout* node : visited.order) WriteShape(out, *node, types, extras, hyperlinks);
  // With 3 shapes and 2 connectors this starts at 1005, so the first connector gets ID 1006 + 1000
  // = 2006. That stays clear of the shape IDs as long as no node number exceeds the starting
  // value.
  int64_t counter = int64_t(diagram.shapes.size()) + int64_t(diagram.connectors.size()) +
                    kWriterIdBase;
  const ConnectorKind kind = ConnectorKindOf(connectorStyle);
  for (const auto& line : diagram.connectors) {
    // A connector to a node cut off by the limit would name a shape ID that isn't in the document.
    // Skipped ones use up no ID.
    if (!visited.numbers.count(line->parent->NodeNumber()) ||
        !visited.numbers.count(line->child->NodeNumber()))
      continue;
    ++counter;
    WriteConnector(out, *line, counter + kWriterIdBase, kind, types);
  }
  out.Close("Shapes");
  out.Close("Page");
  out.Close("Pages");
  out.Close("KalvenstromDocument");
  return text;
}

std::string WriteHtmlLinkList(const MemoryPaper& diagram) {
  std::string text;
  const TreeLayout* root = diagram.Root();
  if (!root) return text;
  MarkupWriter out(text);
  out.Open("html");
  out.Open("body");
  HtmlListItems items(out);
  // Depth 0 means no limit. The walk ends within this statement, so every item has written its
  // closing tags before the body is closed.
  VTreeWalker(*root, items, 0);
  out.Close("body");
  out.Close("html");
  return text;
}

}  // namespace kvwiz
