// The bytes a link annotation's action names: a file path as UTF-8, a URL as UTF-8 with every
// byte from 0x80 and every blank percent-encoded, so that readers take it as one address.
#pragma once

#include <string>

#include "formats/pdf/export_records.h"

std::string LinkTargetBytes(const LinkEntry& link);
