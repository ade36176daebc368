// User names and passwords of a document's user list are kept in fields of 32 UTF-16 units with a
// closing NUL. Longer input is refused with a message: cutting it would store or check something
// other than what the user typed.
#pragma once

#include <string>

class QWidget;

inline constexpr char16_t kLoginTextTooLong[] = u"User name and password may have at most 31 characters!";

// True when the text fits; otherwise tells the user, puts the focus on the item (when there is
// one) with its text selected, and answers false.
bool CheckLoginTextFits(const std::u16string& text, QWidget* item);
