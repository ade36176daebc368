#include "app/desktop/desktop_entry.h"

#include "app/desktop/desktop_file_types.h"

namespace {

constexpr std::string_view kReservedExecCharacters = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

}  // namespace

std::string QuoteExecArgument(std::string_view argument) {
  const bool quoted = argument.empty() || argument.find_first_of(kReservedExecCharacters) != std::string_view::npos;
  std::string out;
  if (quoted) out += '"';
  for (const char c : argument) {
    if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  if (quoted) out += '"';
  return out;
}

std::string EscapeDesktopValue(std::string_view value) {
  std::string out;
  for (const char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string DesktopExecValue(std::string_view program, const std::vector<std::string>& arguments,
                             std::string_view fieldCode) {
  std::string line = QuoteExecArgument(program);
  for (const std::string& argument : arguments) line += ' ' + QuoteExecArgument(argument);
  if (!fieldCode.empty()) {
    line += ' ';
    line += fieldCode;
  }
  return EscapeDesktopValue(line);
}

std::string DesktopEntryText(std::string_view program) {
  std::string mimeTypes;
  for (const KVDesktopFileType& type : DesktopFileTypes()) mimeTypes += std::string(type.mimeType) + ';';
  std::string text;
  text += "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Version=1.5\n";
  text += "Name=Kalvenstrom Wirelattice\n";
  text += "GenericName=Diagram Editor\n";
  text += "Comment=Draw network, rack and other diagrams\n";
  text += "Exec=" + DesktopExecValue(program, {std::string(kDesktopStartSwitch)}, "%F") + "\n";
  text += "TryExec=" + EscapeDesktopValue(program) + "\n";
  text += "Icon=" + std::string(kDesktopIconName) + "\n";
  text += "Terminal=false\n";
  text += "StartupNotify=true\n";
  text += "Categories=Graphics;VectorGraphics;Qt;\n";
  text += "MimeType=" + mimeTypes + "\n";
  text += "Actions=new-drawing;\n";
  text += "\n[Desktop Action new-drawing]\n";
  text += "Name=New Drawing\n";
  text += "Exec=" + DesktopExecValue(program, {std::string(kDesktopStartSwitch)}, "") + "\n";
  return text;
}
