// Filters: whether a found link is kept, and whether its item is opened and read in turn.
// Composites own their parts.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace kvwiz {

class Filtr {
 public:
  virtual ~Filtr() = default;
  virtual bool Accept(std::u16string_view url) const = 0;
};

class TrueFiltr : public Filtr {
 public:
  bool Accept(std::u16string_view) const override { return true; }
};

// Addresses ending in "/".
class FolderFiltr : public Filtr {
 public:
  bool Accept(std::u16string_view url) const override;
};

// A set of texts compared without case; each subclass picks the part of the address it tests.
class TextFiltr : public Filtr {
 public:
  TextFiltr() = default;
  TextFiltr(std::initializer_list<const char16_t*> texts);
  void Add(std::u16string_view text);
  bool Accept(std::u16string_view url) const final { return AcceptText(url); }

 protected:
  virtual bool AcceptText(std::u16string_view url) const;
  bool Holds(std::u16string_view text) const;

 private:
  std::unordered_set<std::u16string> m_texts;  // upper-cased
};

// The whole address.
class SimpleFiltr : public TextFiltr {
 public:
  using TextFiltr::TextFiltr;
};

class ExtentionFiltr : public TextFiltr {
 public:
  using TextFiltr::TextFiltr;

 protected:
  bool AcceptText(std::u16string_view url) const override;
};

// Page extensions, and no extension at all.
class SimpleHtmlExtFiltr : public ExtentionFiltr {
 public:
  SimpleHtmlExtFiltr();
};

class ProtocolFiltr : public TextFiltr {
 public:
  using TextFiltr::TextFiltr;

 protected:
  bool AcceptText(std::u16string_view url) const override;
};

class HostFiltr : public TextFiltr {
 public:
  using TextFiltr::TextFiltr;

 protected:
  bool AcceptText(std::u16string_view url) const override;
};

class BinaryFiltr : public Filtr {
 public:
  BinaryFiltr(std::unique_ptr<Filtr> first, std::unique_ptr<Filtr> second)
      : m_first(std::move(first)), m_second(std::move(second)) {}

 protected:
  std::unique_ptr<Filtr> m_first;
  std::unique_ptr<Filtr> m_second;
};

class OrFiltr : public BinaryFiltr {
 public:
  using BinaryFiltr::BinaryFiltr;
  bool Accept(std::u16string_view url) const override;
};

// The second part is asked only when the first accepts.
class AndFiltr : public BinaryFiltr {
 public:
  using BinaryFiltr::BinaryFiltr;
  bool Accept(std::u16string_view url) const override;
};

class UnaryFiltr : public Filtr {
 public:
  explicit UnaryFiltr(std::unique_ptr<Filtr> child) : m_child(std::move(child)) {}

 protected:
  std::unique_ptr<Filtr> m_child;
};

class NotFiltr : public UnaryFiltr {
 public:
  using UnaryFiltr::UnaryFiltr;
  bool Accept(std::u16string_view url) const override;
};

// Ordinary pages: a page extension, neither FTP nor mail.
class SimpleHtmlFiltr : public AndFiltr {
 public:
  SimpleHtmlFiltr();
};

}  // namespace kvwiz
