// The texts of the desktop's launcher entry: how a program path and its arguments are written on
// an Exec line, and the entry itself. The Exec line is parsed by the desktop, not by a shell:
// an argument holding a reserved character is quoted, and the line as a whole is a string value
// of the entry file, escaped once more.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One Exec argument: quoted when it holds a reserved character, with `"`, `` ` ``, `$` and `\`
// escaped inside the quotes; a percent sign is doubled, so a path is never read as a field code.
std::string QuoteExecArgument(std::string_view argument);

// A value as an entry file holds it: backslash, line feed, tab and carriage return escaped.
std::string EscapeDesktopValue(std::string_view value);

// The Exec value of a program with fixed arguments followed by field codes (`%F`, `%f`, `%U`),
// which are written as they stand; the result is ready for the entry file.
std::string DesktopExecValue(std::string_view program, const std::vector<std::string>& arguments,
                             std::string_view fieldCode);

// The launcher entry of the program at this path: it opens the program's file types through the
// running copy (the desktop start switch) and offers a new drawing.
std::string DesktopEntryText(std::string_view program);
