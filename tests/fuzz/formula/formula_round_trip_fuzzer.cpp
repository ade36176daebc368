// Compiles arbitrary text as a cell formula; what compiles is written back as text, compiled again
// and written again: both texts and both values (where the formula reads no clock or random
// number) must be the same. Anything else (a crash, a text that does not read back) is a fault.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/cells/formulas/formula.h"
#include "platform/text_encoding.h"
#include "tests/formula/fake_model.h"

namespace {

// _RAND(), _TIME() and _DATE() give a new value each time.
bool ReadsClockOrRandom(const KVFormula& formula) {
  for (const KVToken& token : formula.Tokens()) {
    const int32_t opcode = token.GetOpcode();
    if (opcode == 72 || opcode == 97 || opcode == 98) return true;
  }
  return false;
}

bool SameValue(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

[[noreturn]] void Fail(const char* what, const std::u16string& source, const std::u16string& first,
                       const std::u16string& second) {
  std::fprintf(stderr, "%s\nsource: %s\nwritten: %s\nagain: %s\n", what,
               kvplatform::Utf16ToUtf8String(source).c_str(), kvplatform::Utf16ToUtf8String(first).c_str(),
               kvplatform::Utf16ToUtf8String(second).c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (InstallFormulaEngine(), true);
  (void)installed;
  if (size > 1024) return 0;
  std::u16string source;
  for (size_t i = 0; i < size; ++i) source += static_cast<char16_t>(data[i]);

  FakeDocument document;
  FakeShape parent{&document, 0};
  FakeShape shape{&document, 1, &parent};
  FakeShape other{&document, 5};
  shape.AddGeometry(2, 3);
  shape.width.SetDouble(3);
  // A formula without tokens (";" alone) writes as the empty text, as the writer's rules have it.
  if (!SetCellFormula(shape, shape.height, source) || !shape.height.HasFormula() ||
      shape.height.GetFormula()->Tokens().empty()) {
    return 0;
  }
  const bool deterministic = !ReadsClockOrRandom(*shape.height.GetFormula());
  Recalc(shape.height);
  const double firstValue = shape.height.GetDouble();
  const std::u16string first = FormulaText(shape, shape.height);
  if (first.empty()) Fail("compiled formula writes no text", source, first, u"");
  if (!SetCellFormula(shape, shape.height, first)) Fail("written text does not compile", source, first, u"");
  Recalc(shape.height);
  const double secondValue = shape.height.GetDouble();
  const std::u16string second = shape.height.HasFormula() ? FormulaText(shape, shape.height) : first;
  if (second != first) Fail("written text writes back differently", source, first, second);
  if (deterministic && !SameValue(firstValue, secondValue)) Fail("written text has another value", source, first, second);
  return 0;
}
