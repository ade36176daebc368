// The planning dialogs as the wizards library's entry points run them: the task list of a task
// file and the calendar of a project. Both run modally on the calling thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvwiz {

// Shows "Task Properties" for the task file: -1 when cancelled, 0 when the file was written, -2
// when it could not be (the user is told why) or no dialog can be shown.
int32_t RunTaskPropertiesDialog(const std::u16string& path);

// Shows "Calendar Properties" with the values of the text: -1 when cancelled (the text left as
// it was), 0 with the answer written over the text, -2 when the answer needs more than
// `capacity` characters with its terminating NUL (the text left as it was) or no dialog can be
// shown.
int32_t RunCalendarPropertiesDialog(char16_t* text, size_t capacity);

}  // namespace kvwiz
