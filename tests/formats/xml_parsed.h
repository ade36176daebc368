// A written XML document parsed back with libxml2, with XPath look-ups for the checks.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <string>
#include <string_view>
#include <vector>

class XmlParsed {
 public:
  explicit XmlParsed(std::string_view text)
      : m_doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "written.kvx", nullptr,
                            XML_PARSE_NONET)) {
    if (m_doc != nullptr) m_context = xmlXPathNewContext(m_doc);
  }
  ~XmlParsed() {
    // The context refers to the document, so it is freed first.
    if (m_context != nullptr) xmlXPathFreeContext(m_context);
    if (m_doc != nullptr) xmlFreeDoc(m_doc);
  }
  XmlParsed(const XmlParsed&) = delete;
  XmlParsed& operator=(const XmlParsed&) = delete;

  bool WellFormed() const { return m_doc != nullptr; }
  xmlNodePtr Root() const { return m_doc != nullptr ? xmlDocGetRootElement(m_doc) : nullptr; }

  // The nodes belong to the document and are valid only while this object lives.
  std::vector<xmlNodePtr> Nodes(const std::string& path) const {
    std::vector<xmlNodePtr> nodes;
    if (m_context == nullptr) return nodes;
    xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), m_context);
    if (found != nullptr && found->nodesetval != nullptr) {
      for (int i = 0; i < found->nodesetval->nodeNr; ++i) nodes.push_back(found->nodesetval->nodeTab[i]);
    }
    // Frees the result but not the document's nodes, and accepts the null that an invalid
    // expression gives.
    xmlXPathFreeObject(found);
    return nodes;
  }
  // The text of the first node the path finds (element content or attribute value), or "<none>".
  std::string Text(const std::string& path) const {
    std::vector<xmlNodePtr> nodes = Nodes(path);
    if (nodes.empty()) return "<none>";
    return NodeText(nodes.front());
  }
  static std::string NodeText(xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    // xmlNodeGetContent returns a newly allocated copy, which the caller has to free once it is in
    // the string.
    xmlFree(content);
    return text;
  }
  static std::vector<std::string> ChildNames(xmlNodePtr node) {
    std::vector<std::string> names;
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
      // Indentation between elements is parsed as text nodes; they are skipped here, so layout
      // does not change the list.
      if (child->type == XML_ELEMENT_NODE) names.emplace_back(reinterpret_cast<const char*>(child->name));
    }
    return names;
  }

 private:
  xmlDocPtr m_doc = nullptr;
  xmlXPathContextPtr m_context = nullptr;
};
