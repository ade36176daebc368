// Ids of the connector commands, which the context menu's routing rows share.
#pragma once

#include <cstdint>

#include "toolkit/commands/command_ids.h"

