// Opening a link's address: a web page or mail address goes to the user's browser (the one the
// preferences name, else the desktop's handler for the address). Only http, https and mailto
// addresses open at once; a file address opens after the user agreed; any other scheme is refused,
// since a document from elsewhere could otherwise start whatever handler the desktop has for it.
// The address is handed on as one argument, never through a shell.
#pragma once

#include <string>

#include "model/base/url_prefix.h"

enum class KVLinkOpenResult {
  kOpened = 0,
  kNotOpened = 1,       // the desktop's handler did not start
  kBrowserFailed = 2,   // the browser program of the preferences did not start
  kRefused = 3,         // a scheme links may not open
  kDeclined = 4,        // the user did not want the file link opened
};


// Opens the address with the browser program (empty: the desktop's handler).
KVLinkOpenResult OpenLinkWithBrowser(const std::u16string& browserProgram, const std::u16string& address);
// Opens the address with the desktop's handler; true when it started.
bool OpenUrlWithShell(const std::u16string& text);

// Opens a page the program itself ships (its help) with the browser program (empty: the desktop's
// handler) as a file address, without the question a file link asks: the file is the program's
// own. kNotOpened, starting nothing, for an empty path.
KVLinkOpenResult OpenProgramPageWithBrowser(const std::u16string& browserProgram, const std::u16string& path);

// Opens a file of this computer with the desktop's handler for its type, as a file address: the
// user is asked first. kNotOpened, asking nothing, for an empty path.
KVLinkOpenResult OpenFileLink(const std::u16string& path);
// Opens a file with the desktop's handler for its type, as a file address (which asks the user
// first). False, starting nothing, for an empty path, and for parameters: the handler takes the
// file alone. The show command has no meaning here.
bool ShellOpen(const std::u16string& path, const std::u16string& parameters, int showCommand);
