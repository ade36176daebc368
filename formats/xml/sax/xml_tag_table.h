// The grammar and dispatch table of an XML vocabulary read through CNewSaxInterface: every element
// name the reader knows, with the elements it may stand under, its start and end handlers, its
// default attributes and text, and the cell of its latest occurrence, which end handlers read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/xml/sax/xml_name_lookup.h"
#include "formats/xml/sax/xml_param_cell.h"

class CNewXmlArch;
class CXmlSerializer;

// An element's handlers; each gets the element name, either may be empty. Their results are
// not used by the dispatch.
struct CTagDelegate {
  std::function<bool(std::u16string_view)> onStart;
  std::function<bool(std::u16string_view)> onEnd;
};

class CTagItem {
 public:
  CTagItem(std::string name, CTagDelegate delegate)
      : m_name(std::move(name)), m_delegate(std::move(delegate)) {}

  const std::string& GetName() const { return m_name; }
  const CTagDelegate& GetDelegate() const { return m_delegate; }
  const std::vector<const CTagItem*>& GetParents() const { return m_parents; }
  // Appends parent unless it is listed already.
  void AddParent(const CTagItem* parent);
  // Whether the element may stand under parent; null stands for no parent (the document
  // element), which only a tag registered without parents may be.
  bool AllowsParent(const CTagItem* parent) const;

  const CNewParamCell* GetTemplate() const { return m_template.get(); }
  void SetTemplate(const CNewParamCell& cell) { m_template = std::make_unique<CNewParamCell>(cell); }
  // The current cell becomes the template merged with the occurrence's cell, or a copy of the
  // occurrence's cell without a template. `scope` names the open element occurrence it stands
  // in (0: none), so a reader can tell a cell of the section it reads from one left over from
  // another.
  void BeginCell(const CNewParamCell& occurrence, uint64_t scope = 0);
  CNewParamCell* GetCell() { return m_cell.get(); }
  uint64_t GetCellScope() const { return m_cellScope; }
  void ClearCell() { m_cell.reset(); }
  // Takes the cell away with its scope, and puts one back.
  std::pair<std::unique_ptr<CNewParamCell>, uint64_t> TakeCell() {
    return {std::move(m_cell), std::exchange(m_cellScope, 0)};
  }
  void RestoreCell(std::pair<std::unique_ptr<CNewParamCell>, uint64_t> cell) {
    m_cell = std::move(cell.first);
    m_cellScope = cell.second;
  }

 private:
  std::string m_name;
  CTagDelegate m_delegate;
  std::vector<const CTagItem*> m_parents;
  std::unique_ptr<CNewParamCell> m_template;
  std::unique_ptr<CNewParamCell> m_cell;
  uint64_t m_cellScope = 0;
};

class CTagTable {
 public:
  // Longer element names are not registered.
  static constexpr size_t kMaxNameBytes = 63;

  explicit CTagTable(CNewXmlArch* archive = nullptr, CXmlSerializer* serializer = nullptr)
      : m_archive(archive), m_serializer(serializer) {}
  virtual ~CTagTable() = default;
  CTagTable(const CTagTable&) = delete;
  CTagTable& operator=(const CTagTable&) = delete;

  // Builds the vocabulary; true when every registration succeeded.
  virtual bool RegisterTags() = 0;
  virtual bool IsValid() const = 0;

  void SetArchive(CNewXmlArch* archive) { m_archive = archive; }
  CNewXmlArch* GetArchive() const { return m_archive; }
  void SetSerializer(CXmlSerializer* serializer) { m_serializer = serializer; }
  CXmlSerializer* GetSerializer() const { return m_serializer; }

  // Registers name under parentName (a name that is not registered gives no parent: the
  // document element). A name registered before only gains the parent; its handlers and
  // defaults stay those of its first registration. Defaults make a template only when they
  // hold a pair or a text the flags keep.
  bool AddTag(std::string_view name, std::string_view parentName, CTagDelegate delegate = {},
              int32_t flags = CNewParamCell::kKeepAll, std::u16string_view defaultText = {},
              std::initializer_list<std::pair<std::u16string_view, std::u16string_view>>
                  defaults = {});
  bool AddTagWithCell(std::string_view name, std::string_view parentName, CTagDelegate delegate,
                      const CNewParamCell& defaults);

  CTagItem* Find(std::string_view name) { return m_items.Find(name); }
  CTagItem* FindW(std::u16string_view name);
  // The current cell of the named tag; null when it is not registered or has no cell.
  CNewParamCell* GetCell(std::string_view name);
  CNewParamCell* GetCellW(std::u16string_view name);
  bool IsEmpty() const { return m_items.IsEmpty(); }
  void RemoveAll() { m_items.Clear(); }

 private:
  CKVXmlNameLookup<CTagItem> m_items;
  CNewXmlArch* m_archive;
  CXmlSerializer* m_serializer;
};
