// The launcher's requests: the desktop's command texts (`[open("FILE")]`, `[print("FILE")]`,
// `[printto("FILE","PRINTER","DRIVER","PORT")]`), made from its command line or given whole, and
// the file each names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class KVLaunchVerb { Open, Print, PrintTo };

struct KVLaunchRequest {
  KVLaunchVerb verb = KVLaunchVerb::Open;
  std::u16string file;
  // For printto: the printer, driver and port named after the file (as many as were given).
  std::vector<std::u16string> printer;
};

// The file a command names: the text must start with `[open("`, `[print("` or `[printto("`
// exactly, and the file runs to the next double quote. Nothing when the command names no file.
std::optional<KVLaunchRequest> ParseLaunchCommand(std::u16string_view command);

// The command texts of a command line: files (relative ones taken in `workingFolder`) opened, or
// printed after "--print", and each "--command" text as it stands. `problem` gets the reason when
// the line is wrong (an option without its text, an unknown option), and nothing is answered.
std::vector<std::u16string> LaunchCommandsOf(const std::vector<std::u16string>& arguments,
                                             std::u16string_view workingFolder, std::u16string* problem);

// The program's own arguments for a request: the desktop start switch, then the file (after "/p"
// for print, "/pt" with the printer for printto).
std::vector<std::u16string> ProgramArgumentsOf(const KVLaunchRequest& request);
