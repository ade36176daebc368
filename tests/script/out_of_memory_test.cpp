// Running out of memory while compiling fails the compile with error 7 instead of ending the
// process. Allocation failures are injected at every allocation of a compile in turn.
#include <cstdlib>
#include <new>

#include "tests/script/script_test_support.h"

namespace {
long gAllocationsLeft = -1;  // -1: no failure armed
}

namespace {

void* Allocate(size_t size) {
  if (gAllocationsLeft == 0) {
    gAllocationsLeft = -1;
    return nullptr;
  }
  if (gAllocationsLeft > 0) --gAllocationsLeft;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

// Every replaceable form allocates with malloc and frees with free.
void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

class OutOfMemory : public ScriptTest {};

TEST_F(OutOfMemory, EveryAllocationOfACompileMayFail) {
  std::string source =
      "Dim a(3), s As String\nSub S(p)\n  Dim t\n  t = p & \"x\"\nEnd Sub\n"
      "For i = 1 To 3\n  a(i) = Left$(\"abc\", i)\n  S(a(i))\nNext\nConst K = \"k\" & 1\n"
      "s = s & K & Mid$(s, 1, 2)\nPrint s; Len(s)\n";
  // Instructions take no allocation each: names do, enough of them for well over a hundred.
  for (int k = 0; k < 40; ++k) source += "Dim w" + std::to_string(k) + "\n";
  CBProgram program(nullptr, nullptr, 16, 32);
  int failures = 0;
  for (long n = 0; n < 100000; ++n) {
    program.MainModule().SetText(source.c_str(), 0);
    std::vector<std::string> messages;
    gAllocationsLeft = n;
    const int result = program.Compile([&](const std::u16string& text, const CBErrItem*) {
      messages.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    const bool fired = gAllocationsLeft == -1;
    gAllocationsLeft = -1;
    if (!fired) break;  // the compile needed fewer allocations: every one has failed once
    if (result == CBProgram::kCompiled) continue;  // a text buffer left empty, not an error
    ++failures;
    ASSERT_EQ(result, CBProgram::kCompileErrors) << n;
    ASSERT_FALSE(messages.empty()) << n;
    EXPECT_NE(messages.back().find("Compile error 7: Out of memory"), std::string::npos) << n;
    EXPECT_TRUE(program.Instructions().IsEmpty());
  }
  EXPECT_GT(failures, 100);
  // The state left behind still compiles.
  program.MainModule().SetText(source.c_str(), 0);
  EXPECT_EQ(program.Compile(nullptr), CBProgram::kCompiled);
}

}  // namespace
