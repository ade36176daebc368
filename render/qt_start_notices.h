// Qt's notices at start-up that are no fault of the program: without XDG_RUNTIME_DIR (a user
// without a login session, a CI machine) Qt says so on standard error at every start, though it
// copes. Programs that promise a quiet success install this before making their Qt application.
#pragma once

// Leaves out that one notice; every other message goes where it went before.
void DropQtRuntimeFolderNotice();
