// What the menus need from the application without knowing it: the document kinds that show a
// menu of their own, and the recent-file list. The application sets both in the toolkit context.
// Menus themselves are never changed by customising (the changes live in the menu-state store),
// so a menu is always its own resource state. A kind that drops its menu tells the store
// (ToolkitContext().menuStates.Forget), since the store knows menus by address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKVSMenu;

// One document kind with a menu of its own.
struct KVSDocumentMenu {
  uint32_t resourceId = 0;
  std::u16string name;         // the kind's name for "new"
  std::u16string description;  // the kind's file-type name
  const CKVSMenu* menu = nullptr;  // not owned: the kind keeps its shared menu
};

class CKVSDocumentMenuSource {
 public:
  virtual ~CKVSDocumentMenuSource() = default;
  // The kinds in their registration order.
  virtual std::vector<KVSDocumentMenu> DocumentMenus() const = 0;
  // The menu of the active document window's kind; null when no document window is active.
  virtual const CKVSMenu* ActiveDocumentMenu() const = 0;
};

class CKVSRecentFileSource {
 public:
  virtual ~CKVSRecentFileSource() = default;
  // The names the menu shows, most recent first; an empty name stands for a free slot.
  virtual std::vector<std::u16string> RecentFileDisplayNames() const = 0;
};

// The placeholder row a menu shows the recent files in, and their commands.
inline constexpr uint32_t kFirstRecentFileCommand = 0xE110;
inline constexpr uint32_t kLastRecentFileCommand = 0xE11F;
inline constexpr char16_t kRecentFilePlaceholder[] = u"Recent File";
