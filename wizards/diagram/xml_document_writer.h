// Writes a memory diagram as a native XML document: one page of library masters at the
// positions of the layout, joined by glued connectors, with optional hyperlinks and extra shape
// children (the network's custom properties). And the same tree as a nested HTML link list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kvwiz {

class MarkupWriter;
class MemoryPaper;
class TreeLayout;
class UrlType;

// Writes further children of a node's shape element.
class ExtraShapeFactory {
 public:
  virtual ~ExtraShapeFactory() = default;
  virtual void MakeExtra(MarkupWriter& out, const TreeLayout& node) = 0;
};

// The network nodes' name, comment, addresses, server kinds and version as custom properties.
class DuzCustomPropsFactory : public ExtraShapeFactory {
 public:
  void MakeExtra(MarkupWriter& out, const TreeLayout& node) override;
};

// Connector styles: 0 tree, 1 chart (flowchart and network), 2 circle.
inline constexpr int32_t kTreeConnectorStyle = 0;
inline constexpr int32_t kChartConnectorStyle = 1;
inline constexpr int32_t kCircleConnectorStyle = 2;

// The diagram is normalised first; it needs at least one shape (its first is the root).
std::string WriteXmlDocument(MemoryPaper& diagram, const UrlType& types, int32_t connectorStyle,
                             int32_t walkLimit, ExtraShapeFactory* extras, bool hyperlinks);

// Empty for a diagram without shapes.
std::string WriteHtmlLinkList(const MemoryPaper& diagram);

}  // namespace kvwiz
