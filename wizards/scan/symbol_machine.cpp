#include "wizards/scan/symbol_machine.h"

namespace kvwiz {
namespace {

unsigned char LowByte(char16_t c) { return static_cast<unsigned char>(c & 0xFF); }

}  // namespace

bool SymbolTest::Test(char16_t) const { return false; }

bool EOLTest::Test(char16_t c) const { return LowByte(c) == '\n' || LowByte(c) == '\r'; }

bool OneLetterTest::Test(char16_t c) const {
  return LowByte(c) == static_cast<unsigned char>(m_letter);
}

bool LetterTest::Test(char16_t c) const {
  unsigned char b = LowByte(c);
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
}

bool DigitTest::Test(char16_t c) const { return LowByte(c) >= '0' && LowByte(c) <= '9'; }

bool SpaceTest::Test(char16_t c) const { return LowByte(c) == ' ' || LowByte(c) == '\t'; }

DateTimeSize::DateTimeSize()
    : m_test(std::make_unique<DigitTest>(),
             std::make_unique<SymbolOr>(std::make_unique<OneLetterTest>('.'),
                                        std::make_unique<SpaceTest>())) {}

void SymbolFlagListener::OnExit(char16_t c) {
  *m_flag = LowByte(c) == static_cast<unsigned char>(m_letter);
}

void StringListener::OnStay(char16_t c) {
  if (m_buffer->size() < m_capacity) m_buffer->push_back(static_cast<char>(LowByte(c)));
  else *m_overflow = true;
}

void SymbolGo::Accept(char16_t c) {
  if (m_exit->Test(c)) {
    if (m_listener) m_listener->OnExit(c);
    m_parser->Advance();
  } else if (m_stay && m_stay->Test(c)) {
    if (m_listener) m_listener->OnStay(c);
  } else {
    if (m_listener) m_listener->OnFail(c);
    m_parser->FailLine();
  }
}

void LineParser::Feed(char16_t c) {
  m_last = c;
  if (!Finished()) m_states[m_current]->Accept(c);
}

void LineParser::Reset() {
  m_current = 0;
  m_failed = false;
}

void LineParser::AddGo(std::unique_ptr<SymbolTest> exit, std::unique_ptr<SymbolTest> stay,
                       SymbolListener* listener) {
  m_states.push_back(std::make_unique<SymbolGo>(this, listener, std::move(exit), std::move(stay)));
  m_refeed = true;
}

// The character that ended a state is the first one of the next.
void LineParser::Advance() {
  ++m_current;
  if (m_refeed) Feed(m_last);
}

void LineParser::FailLine() {
  m_current = 0;
  m_failed = true;
}

}  // namespace kvwiz
