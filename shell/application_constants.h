// The application constants every script sees through the application program: menu item kinds,
// object types, property ids, connection types, file types, length units, character sets and the
// other codes the members of the script classes take and return.
#pragma once

#include <cstdint>
#include <span>

class CKVScriptLevel;

struct KVApplicationConstant {
  const char* name;
  uint8_t type;  // kVtByte, kVtInteger or kVtLong
  int32_t value;
};

// In order of definition, group by group.
std::span<const KVApplicationConstant> ApplicationConstants();
// Defines each constant in the level's program; a name already there is skipped.
void DefineApplicationConstants(CKVScriptLevel& level);
