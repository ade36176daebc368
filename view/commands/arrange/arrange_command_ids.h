// Ids of the rotate, flip, order, group and centre commands.
#pragma once

#include <cstdint>

#include "toolkit/commands/command_ids.h"

