// System statements: beep, folders, copying, deleting and renaming files, attributes, the random
// seed, pauses, trace output and the refused clock changes.
#include <fnmatch.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/ui_host.h"
#include "script/vm/run_time_state.h"
#include "script/builtins/script_files.h"
#include "script/script_level.h"
#include "script/vm/vm_handlers.h"
#include "script/vm/vm_support.h"

using namespace vm;
namespace fs = std::filesystem;

namespace {

// Takes the top value as text. The characters are copied into the returned string because the view
// reads from a local value that ends with the call. A statement's last operand lies on top, so
// handlers with two operands call this for the last one first.
std::u16string PopText() {
  Variant value = PopValue();
  if (value.GetEffectiveType() != kVtText) value.ChangeType(kVtText);
  return std::u16string(value.TextView());
}

void OpNothing(CBInstruction&) {}

void OpBeep(CBInstruction&) { kvplatform::GetUiHost().Beep(); }

void OpChDir(CBInstruction& instruction) {
  const std::u16string path = PopText();
  if (IsEmptyScriptPath(path)) return Raise(instruction, 52);
  // The error-code overloads used throughout report a failure here instead of throwing, so it can
  // become a script error. The current folder belongs to the whole process: relative paths in
  // later file statements start from it.
  std::error_code error;
  fs::current_path(ScriptPathToNative(path), error);
  if (error) Raise(instruction, 76);
}

// There is one file-system root: every drive letter names it.
void OpChDrive(CBInstruction&) { PopText(); }

// The copy goes to a temporary file beside the destination and replaces it only when complete,
// so a failed copy never loses the destination.
void OpFileCopy(CBInstruction& instruction) {
  const std::u16string destination = PopText();
  const std::u16string source = PopText();
  if (IsEmptyScriptPath(destination) || IsEmptyScriptPath(source)) return Raise(instruction, 52);
  if (GetScriptFileTable().IsPathOpen(source)) return Raise(instruction, 55);
  const fs::path from = ScriptPathToNative(source);
  const fs::path to = ScriptPathToNative(destination);
  std::error_code error;
  if (!fs::is_regular_file(from, error)) return Raise(instruction, 53);
  // A bare name such as "b.txt" has no parent path, and an empty path would fail the folder test,
  // so "." stands in.
  const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, error)) return Raise(instruction, 76);
  // For "b.txt" the names tried are "b.txt.kvcopy", then "b.txt.kvcopy0", "b.txt.kvcopy1" and so
  // on until one is free. Staying in the destination's folder lets the final step be a plain
  // rename.
  fs::path temporary = to;
  temporary += ".kvcopy";
  for (int n = 0; fs::exists(temporary, error); ++n) {
    temporary = to;
    temporary += ".kvcopy" + std::to_string(n);
  }
  if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error)) {
    // Removing the partial copy overwrites `error`, so the script error is a fixed code rather
    // than one derived from it.
    fs::remove(temporary, error);
    return Raise(instruction, 75);
  }
  fs::rename(temporary, to, error);
  if (error) {
    fs::remove(temporary, error);
    Raise(instruction, 75);
  }
}

// Deletes the regular files of one folder whose names match; wildcards work in the last path
// component only. A folder that can't be opened gives an empty loop and so error 53, the same as
// no match.
void OpKill(CBInstruction& instruction) {
  const std::u16string patternText = PopText();
  if (IsEmptyScriptPath(patternText)) return Raise(instruction, 52);
  const fs::path pattern = ScriptPathToNative(patternText);
  const fs::path folder = pattern.has_parent_path() ? pattern.parent_path() : fs::path(".");
  const std::string name = pattern.filename().string();
  std::error_code error;
  bool matched = false;
  int failure = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    // A name without an extension matches a pattern's ".*" as if it ended in a dot ("*.*" takes
    // every file).
    const std::string fileName = entry.path().filename().string();
    // With "*.*", the name "README" fails the first test, has no dot, and then matches as
    // "README.". "a.txt" against "*.doc" is skipped at once because it has a dot. FNM_PERIOD keeps
    // a leading "*" from matching hidden names such as ".profile".
    if (fnmatch(name.c_str(), fileName.c_str(), FNM_PERIOD) != 0 &&
        (fileName.find('.') != std::string::npos || !name.ends_with(".*") ||
         fnmatch(name.c_str(), (fileName + ".").c_str(), FNM_PERIOD) != 0)) {
      continue;
    }
    matched = true;
    std::error_code removed;
    // A failed removal doesn't stop the loop: the remaining matches are still deleted, and the
    // last failure is raised afterwards.
    if (!fs::remove(entry.path(), removed)) {
      failure = removed == std::errc::permission_denied ? 75 : 53;
    }
  }
  if (!matched) return Raise(instruction, 53);
  if (failure != 0) Raise(instruction, failure);
}

void OpMkDir(CBInstruction& instruction) {
  const std::u16string path = PopText();
  if (IsEmptyScriptPath(path)) return Raise(instruction, 76);
  const fs::path folder = ScriptPathToNative(path);
  std::error_code error;
  // The result is false for a folder that already exists as well as for a failure. The parent then
  // decides: "a/b" gives 76 when "a" is missing and 75 when "a" is there.
  if (fs::create_directory(folder, error)) return;
  const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  Raise(instruction, fs::is_directory(parent, error) ? 75 : 76);
}

void OpName(CBInstruction& instruction) {
  const std::u16string newName = PopText();
  const std::u16string oldName = PopText();
  if (IsEmptyScriptPath(newName) || IsEmptyScriptPath(oldName)) return Raise(instruction, 75);
  const fs::path from = ScriptPathToNative(oldName);
  const fs::path to = ScriptPathToNative(newName);
  std::error_code error;
  if (!fs::exists(from, error)) return Raise(instruction, 53);
  // A rename never replaces an existing file.
  if (fs::exists(to, error)) return Raise(instruction, 58);
  fs::rename(from, to, error);
  if (error) Raise(instruction, 58);
}

void OpRmDir(CBInstruction& instruction) {
  const std::u16string path = PopText();
  if (IsEmptyScriptPath(path)) return Raise(instruction, 76);
  const fs::path folder = ScriptPathToNative(path);
  std::error_code error;
  // Needed because the removal below would also delete an ordinary file. It refuses a folder that
  // still has entries, which gives 75.
  if (!fs::is_directory(folder, error)) return Raise(instruction, 76);
  if (!fs::remove(folder, error)) Raise(instruction, 75);
}

// Of the script's attribute bits only read-only (1) has a meaning here: it takes the write
// permissions away.
void OpSetAttr(CBInstruction& instruction) {
  Variant attributes = PopValue();
  // Adding 128 leaves the lowest bit, the only one tested below, as it was: 1 becomes 129, still
  // odd.
  const int32_t bits = ToLong(attributes) + 128;
  const std::u16string path = PopText();
  if (IsEmptyScriptPath(path)) return Raise(instruction, 52);
  if (GetScriptFileTable().IsPathOpen(path)) return Raise(instruction, 55);
  const fs::path file = ScriptPathToNative(path);
  std::error_code error;
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((bits & 1) != 0) {
    fs::permissions(file, write, fs::perm_options::remove, error);
  } else {
    // Only the owner gets write permission back, so setting and then clearing read-only turns mode
    // 664 into 444 and then 644.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
  }
  if (error) Raise(instruction, 76);
}

// Mirrors the 32 bits, lowest to highest: 1 becomes 0x80000000 and 6 becomes 0x60000000.
uint32_t ReversedBits(uint32_t value) {
  uint32_t out = 0;
  for (int i = 0; i < 32; ++i) {
    out = (out << 1) | (value & 1);
    value >>= 1;
  }
  return out;
}

void OpRandomize(CBInstruction&) {
  Variant seed = PopValue();
  uint32_t value;
  if (seed.Deref().HasValue()) {
    value = static_cast<uint32_t>(ToLong(seed));
  } else {
    // Clock readings a second apart differ mainly in their low bits; reversed, they give seeds
    // that lie far apart.
    value = ReversedBits(static_cast<uint32_t>(std::time(nullptr)));
  }
  GetScriptRandom().Seed(value);
}

void OpPause(CBInstruction&) {
  Variant value = PopValue();
  const int32_t milliseconds = ToLong(value);
  // Zero and negative times return at once. Otherwise the thread running the script blocks for the
  // whole time.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void OpTrace(CBInstruction&) {
  Variant value = PopValue();
  value.ChangeType(kVtString);
  const Variant& text = value.Deref();
  // A null string writes nothing, and neither does a program without an owner level.
  if (text.payload.string == nullptr) return;
  CKVScriptLevel* level = RunningProgram()->OwnerLevel();
  if (level != nullptr) level->WriteOutput(*text.payload.string);
}

// Scripts may not change the system clock: every change is refused as the system refuses one
// (error 51), after the value has been read as a date.
void OpSetClock(CBInstruction& instruction) {
  Variant value = PopValue();
  if (value.GetEffectiveType() != kVtDate) value.ChangeType(kVtDate);
  // A value that can't be read as a date keeps its conversion error; without this return, 51 would
  // be raised on top of it.
  if (Error().errorFlag != 0) return PositionError(instruction);
  Raise(instruction, 51);
}

}  // namespace

void InstallSystemHandlers(InstructionHandler* table) {
  static constexpr int16_t kInert[] = {kOpEntry, kOpLabel, 29, 79, 80, 89, 90, 94, 104};
  // These opcodes share one empty handler, which leaves the value stack alone. It can't raise an
  // error, so it needs no PlacingErrors wrapper, unlike the handlers below, whose conversions may
  // fail without a position.
  for (int16_t opcode : kInert) table[opcode] = OpNothing;
  table[kOpBeep] = PlacingErrors<OpBeep>;
  table[kOpChDir] = PlacingErrors<OpChDir>;
  table[kOpChDrive] = PlacingErrors<OpChDrive>;
  table[kOpFileCopy] = PlacingErrors<OpFileCopy>;
  table[kOpKill] = PlacingErrors<OpKill>;
  table[kOpMkDir] = PlacingErrors<OpMkDir>;
  table[kOpName] = PlacingErrors<OpName>;
  table[kOpRmDir] = PlacingErrors<OpRmDir>;
  table[kOpSetAttr] = PlacingErrors<OpSetAttr>;
  table[kOpRandomize] = PlacingErrors<OpRandomize>;
  table[kOpPause] = PlacingErrors<OpPause>;
  table[kOpWait] = PlacingErrors<OpPause>;
  table[kOpTrace] = PlacingErrors<OpTrace>;
  table[kOpSetDate] = PlacingErrors<OpSetClock>;
  table[kOpSetTime] = PlacingErrors<OpSetClock>;
}
