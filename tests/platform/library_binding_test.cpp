/*
 * Loads a test library through a subclass of CKVDLLImporter and checks what gets bound, thrown and
 * remembered. Load has the subclass fill its function pointers by name. A failure is thrown as
 * LibraryLoadFailure, or with SetNoThrow(true) is only answered as false. The build has to define
 * KV_BINDING_TEST_LIBRARY as the library's path, including its folder.
 */
#include "platform/library_binding.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace {

using kvplatform::LibraryLoadFailure;

const std::u16string kTestLibrary = kvplatform::Utf8ToUtf16String(KV_BINDING_TEST_LIBRARY);

// Binds the test library's two entry points, and a third it lacks when asked to.
class TestLibraryBinding : public CKVDLLImporter {
 public:
  explicit TestLibraryBinding(bool ask_for_missing) : m_askForMissing(ask_for_missing) {}

  int (*first)() = nullptr;
  int (*missing)() = nullptr;
  int (*second)() = nullptr;

 protected:
  // Each call stands before "&& all", so a name that failed earlier does not short-circuit the
  // later ones. With "missing" not found, "second" is still bound and the result is still false.
  bool BindEntryPoints() override {
    bool all = BindEntryPoint(first, u"BindingFirst");
    if (m_askForMissing) all = BindEntryPoint(missing, u"BindingMissing") && all;
    all = BindEntryPoint(second, u"BindingSecond") && all;
    return all;
  }

 private:
  bool m_askForMissing;
};

// The failure Load threw, or nothing.
std::optional<LibraryLoadFailure> LoadFailure(CKVDLLImporter& binding, const std::u16string& path, bool* result) {
  // When Load throws, *result is not assigned and keeps the value the caller gave it.
  try {
    *result = binding.Load(path);
  } catch (LibraryLoadFailure failure) {
    return failure;
  }
  return std::nullopt;
}

TEST(LibraryBinding, LoadsAndBindsOrSaysWhyNot) {
  struct Case {
    const char* name;
    std::u16string path;
    bool ask_for_missing;
    bool no_throw;
    std::optional<LibraryLoadFailure> thrown;
    bool result;
    bool loaded;
    // The path is lost only when a missing library is thrown. A missing entry point leaves the
    // library loaded with its path, and without throwing even the path of a library that was not
    // found is kept.
    bool path_kept;
  } cases[] = {
      {"all found", kTestLibrary, false, false, std::nullopt, true, true, true},
      {"one missing", kTestLibrary, true, false, LibraryLoadFailure::kEntryPointMissing, false, true, true},
      {"one missing, no throw", kTestLibrary, true, true, std::nullopt, false, true, true},
      {"no library", u"/nonexistent/libnothing.so", false, false, LibraryLoadFailure::kNotFound, false, false, false},
      {"no library, no throw", u"/nonexistent/libnothing.so", false, true, std::nullopt, false, false, true},
  };
  for (const Case& c : cases) {
    TestLibraryBinding binding(c.ask_for_missing);
    binding.SetNoThrow(c.no_throw);
    bool result = false;
    EXPECT_EQ(LoadFailure(binding, c.path, &result), c.thrown) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(binding.IsLoaded(), c.loaded) << c.name;
    EXPECT_EQ(binding.GetPath(), c.path_kept ? c.path : u"") << c.name;
    if (c.loaded) {
      // The names that exist are bound even when another is missing.
      ASSERT_NE(binding.first, nullptr) << c.name;
      ASSERT_NE(binding.second, nullptr) << c.name;
      EXPECT_EQ(binding.first() + binding.second(), 3) << c.name;
      EXPECT_EQ(binding.missing, nullptr) << c.name;
    }
  }
}

TEST(LibraryBinding, UnloadSaysWhetherALibraryWasHeldAndClearsThePath) {
  TestLibraryBinding never(false);
  EXPECT_FALSE(never.Unload());
  EXPECT_FALSE(never.IsLoaded());
  EXPECT_EQ(never.GetPath(), u"");

  TestLibraryBinding binding(false);
  ASSERT_TRUE(binding.Load(kTestLibrary));
  // Loading again replaces the library held.
  ASSERT_TRUE(binding.Load(kTestLibrary));
  // One Unload is enough after two Loads, and the next one answers false: loads are not counted.
  EXPECT_TRUE(binding.Unload());
  EXPECT_FALSE(binding.IsLoaded());
  EXPECT_EQ(binding.GetPath(), u"");
  EXPECT_FALSE(binding.Unload());
}

TEST(LibraryBinding, ALibraryComesFromTheProgramsFolderNeverFromTheCurrentOne) {
  const std::string program = kvplatform::RunningProgramPath();
  ASSERT_FALSE(program.empty());
  // The + 1 keeps the slash, so "/a/b/prog" gives "/a/b/" before the library's name.
  EXPECT_EQ(kvplatform::LibraryBesideProgram(u"libdxfio.so"),
            kvplatform::Utf8ToUtf16String(program.substr(0, program.rfind('/') + 1)) + u"libdxfio.so");
  // An empty name stays empty and does not become the folder's path.
  EXPECT_EQ(kvplatform::LibraryBesideProgram(u""), u"");

  // A bare name is not looked up in the current folder, even where the library lies.
  const std::string library = KV_BINDING_TEST_LIBRARY;
  const std::string folder = library.substr(0, library.rfind('/'));
  const std::string file = library.substr(library.rfind('/') + 1);
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  TestLibraryBinding binding(false);
  // A throw between the two chdir calls would leave the process in the wrong folder for later
  // tests. For the same reason the result is stored and checked only after the folder is restored.
  binding.SetNoThrow(true);
  const bool loaded = binding.Load(kvplatform::Utf8ToUtf16String(file));
  ASSERT_EQ(chdir(before), 0);
  EXPECT_FALSE(loaded);
}

}  // namespace
