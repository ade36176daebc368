// Type selectors: what kind of item an address is, from its text alone. Every selector answers
// kItemUnknown when it cannot decide; a cascade asks its parts in turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "wizards/scan/item_types.h"

namespace kvwiz {

class TypeSelector {
 public:
  virtual ~TypeSelector() = default;
  int32_t Select(std::u16string_view url) const { return Answer(url); }

 protected:
  virtual int32_t Answer(std::u16string_view url) const = 0;
};

// A table from text, compared without case, to type. The text is the whole address here; the
// subclasses key by a part of it.
class SimpleTagSelector : public TypeSelector {
 public:
  void Add(std::u16string_view text, int32_t type);

 protected:
  int32_t Answer(std::u16string_view url) const override;
  virtual std::u16string KeyOf(std::u16string_view url) const;

 private:
  std::unordered_map<std::u16string, int32_t> m_types;  // keys upper-cased
};

class ExtensionTagSelector : public SimpleTagSelector {
 protected:
  std::u16string KeyOf(std::u16string_view url) const override;
};

// Scripts, pictures, media, downloads and the other typed files, by extension.
class StandardExtentions : public ExtensionTagSelector {
 public:
  StandardExtentions();
};

// Pages by extension: "HTML", "HTM", ... and no extension at all.
class HtmlExtentions : public ExtensionTagSelector {
 public:
  HtmlExtentions();
};

class ProtocolTagSelector : public SimpleTagSelector {
 public:
  // The table of web scans: FTP, mail, news, gopher, WAIS, Prospero and telnet addresses.
  static std::unique_ptr<ProtocolTagSelector> ForWebScans();

 protected:
  std::u16string KeyOf(std::u16string_view url) const override;
};

// Its type for an address ending in "/".
class FolderTagSelector : public TypeSelector {
 public:
  explicit FolderTagSelector(int32_t type) : m_type(type) {}

 protected:
  int32_t Answer(std::u16string_view url) const override;

 private:
  int32_t m_type;
};

// Its type, whatever the address.
class AnyRedirect : public TypeSelector {
 public:
  explicit AnyRedirect(int32_t type) : m_type(type) {}

 protected:
  int32_t Answer(std::u16string_view) const override { return m_type; }

 private:
  int32_t m_type;
};

class CascadeTagSelector : public TypeSelector {
 public:
  void Add(std::unique_ptr<TypeSelector> selector) { m_parts.push_back(std::move(selector)); }

 protected:
  int32_t Answer(std::u16string_view url) const override;

 private:
  std::vector<std::unique_ptr<TypeSelector>> m_parts;
};

// Web scans: protocol, page extension, typed file, then a folder address as a page.
class StdTagSelector : public CascadeTagSelector {
 public:
  StdTagSelector();
};

// FTP scans: a folder, a typed file, else a plain file.
class FTPTagSelector : public CascadeTagSelector {
 public:
  FTPTagSelector();
};

// The type of a newly found item: the selector's answer, undecided without one.
int32_t DecideItemType(const TypeSelector* selector, std::u16string_view url);

}  // namespace kvwiz
