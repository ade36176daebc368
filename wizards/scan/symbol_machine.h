// A small state machine over characters that the FTP listing grammars are built from: each
// state leaves on one character test and stays on another; anything else fails the line.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kvwiz {

// Character tests look at the character's low byte only.
class SymbolTest {
 public:
  virtual ~SymbolTest() = default;
  virtual bool Test(char16_t c) const;
};

class SymbolTrue : public SymbolTest {
 public:
  bool Test(char16_t) const override { return true; }
};

class SymbolNot : public SymbolTest {
 public:
  explicit SymbolNot(std::unique_ptr<SymbolTest> child) : m_child(std::move(child)) {}
  bool Test(char16_t c) const override { return !m_child->Test(c); }

 private:
  std::unique_ptr<SymbolTest> m_child;
};

class SymbolBinary : public SymbolTest {
 public:
  SymbolBinary(std::unique_ptr<SymbolTest> first, std::unique_ptr<SymbolTest> second)
      : m_first(std::move(first)), m_second(std::move(second)) {}

 protected:
  std::unique_ptr<SymbolTest> m_first;
  std::unique_ptr<SymbolTest> m_second;
};

class SymbolOr : public SymbolBinary {
 public:
  using SymbolBinary::SymbolBinary;
  bool Test(char16_t c) const override { return m_first->Test(c) || m_second->Test(c); }
};

class EOLTest : public SymbolTest {
 public:
  bool Test(char16_t c) const override;
};

class OneLetterTest : public SymbolTest {
 public:
  explicit OneLetterTest(char letter) : m_letter(letter) {}
  bool Test(char16_t c) const override;

 private:
  char m_letter;
};

// "a" to "z", "A" to "Z" and "_".
class LetterTest : public SymbolTest {
 public:
  bool Test(char16_t c) const override;
};

class DigitTest : public SymbolTest {
 public:
  bool Test(char16_t c) const override;
};

// Space or tab.
class SpaceTest : public SymbolTest {
 public:
  bool Test(char16_t c) const override;
};

// A digit, ".", a space or a tab: the numeric columns of a listing.
class DateTimeSize : public SymbolTest {
 public:
  DateTimeSize();
  bool Test(char16_t c) const override { return m_test.Test(c); }

 private:
  SymbolOr m_test;
};

class SymbolListener {
 public:
  virtual ~SymbolListener() = default;
  virtual void OnExit(char16_t) {}
  virtual void OnStay(char16_t) {}
  virtual void OnFail(char16_t) {}
};

// Sets its flag when the character a state leaves on is its letter.
class SymbolFlagListener : public SymbolListener {
 public:
  SymbolFlagListener(bool* flag, char letter) : m_flag(flag), m_letter(letter) {}
  void OnExit(char16_t c) override;

 private:
  bool* m_flag;
  char m_letter;
};

// Collects the characters a state stays on, up to its capacity; one more marks an overflow.
class StringListener : public SymbolListener {
 public:
  StringListener(std::string* buffer, size_t capacity, bool* overflow)
      : m_buffer(buffer), m_capacity(capacity), m_overflow(overflow) {}
  void OnStay(char16_t c) override;

 private:
  std::string* m_buffer;
  size_t m_capacity;
  bool* m_overflow;
};

class LineParser;

class SymbolState {
 public:
  virtual ~SymbolState() = default;
  virtual void Accept(char16_t c) = 0;
};

class SymbolGo : public SymbolState {
 public:
  SymbolGo(LineParser* parser, SymbolListener* listener, std::unique_ptr<SymbolTest> exit,
           std::unique_ptr<SymbolTest> stay)
      : m_parser(parser), m_listener(listener), m_exit(std::move(exit)), m_stay(std::move(stay)) {}
  void Accept(char16_t c) override;

 private:
  LineParser* m_parser;
  SymbolListener* m_listener;  // may be null
  std::unique_ptr<SymbolTest> m_exit;
  std::unique_ptr<SymbolTest> m_stay;
};

class LineParser {
 public:
  virtual ~LineParser() = default;
  void Feed(char16_t c);
  virtual void Reset();
  bool Failed() const { return m_failed; }
  bool Finished() const { return m_current >= m_states.size(); }

 protected:
  // A state leaving on `exit`, staying on `stay` (null: stays on nothing).
  void AddGo(std::unique_ptr<SymbolTest> exit, std::unique_ptr<SymbolTest> stay,
             SymbolListener* listener = nullptr);

 private:
  friend class SymbolGo;
  void Advance();
  void FailLine();

  std::vector<std::unique_ptr<SymbolState>> m_states;
  size_t m_current = 0;
  bool m_failed = false;
  bool m_refeed = false;
  char16_t m_last = 0;
};

}  // namespace kvwiz
