// The script object model: every script class with its members, registered once at start-up
// before any script program is created or compiled.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One registered class and the sizes of its member tables.
struct KVScriptClassEntry {
  std::string_view name;
  uint32_t propertyBuckets;
  uint32_t methodBuckets;
};

// The 51 classes in registration order.
std::span<const KVScriptClassEntry> GetScriptClassEntries();

// Registers every class (empty, in order, with its table sizes) and then their members. Calling it
// again changes nothing: no class or member is ever registered twice. Classes whose members are
// bound above this library (APPLICATION, WINDOW, MENU, MENUITEM) are registered here empty and
// filled in place by the application's start-up once this has run.
void RegisterObjectModel();
