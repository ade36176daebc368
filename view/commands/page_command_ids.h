// Ids of the commands that turn a drawing view to another page of its document.
#pragma once

#include <cstdint>

#include "toolkit/commands/command_ids.h"

