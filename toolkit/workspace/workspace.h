// The toolkit's anchor in the application: it names the settings section that holds all bar
// state, loads and saves every bar of a frame in one fixed order, and keeps the main window's
// placement. Loading and saving report what went wrong instead of claiming success: a bar whose
// stored state is missing or damaged keeps its defaults and is named in the report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/device_types.h"
#include "toolkit/frames/rebar_state.h"

class CKVSContextMenuManager;
class CKVSDockSite;
class CKVSKeyboardManager;
class CKVSFrameBarManager;

inline constexpr uint32_t kToolkitVersionMajor = 4;
inline constexpr uint32_t kToolkitVersionMinor = 74;

// What a load or save did not manage; empty when everything went through.
struct KVSBarStateReport {
  std::vector<std::u16string> problems;
  bool Ok() const { return problems.empty(); }
  void Add(std::u16string problem) { problems.push_back(std::move(problem)); }
};

// The stored placement of the main window: the normal rectangle in screen coordinates, the
// placement flags and the show command (3 maximised, 1 normal).
struct KVSWindowPlacement {
  RECT normal{};
  uint32_t flags = 0;
  uint32_t showCommand = 1;
};

class CKVSWorkspace {
 public:
  CKVSWorkspace();
  virtual ~CKVSWorkspace();
  CKVSWorkspace(const CKVSWorkspace&) = delete;
  CKVSWorkspace& operator=(const CKVSWorkspace&) = delete;

  static CKVSWorkspace* Current();

  void SetRegistryBase(const std::u16string& name) { m_section = name; }
  const std::u16string& RegistryBase() const { return m_section; }
  // The section's key with a trailing backslash, then the sub-key and a backslash when given.
  std::u16string GetRegSectionPath(const std::u16string& subKey = {}) const;

  bool InitKeyboardManager();
  // Creates the context-menu manager unless one exists; the workspace deletes what it created.
  bool InitContextMenuManager();
  // Shows a registered context menu at a screen point for the window; false without a manager
  // or without such a menu.
  bool ShowContextMenu(uint32_t menuId, int x, int y, class QWidget* owner);
  int32_t StoredVersionMajor() const { return m_storedMajor; }
  int32_t StoredVersionMinor() const { return m_storedMinor; }
  // The version the records being read were saved with; a load sets it from the saved state.
  void SetStoredVersion(int32_t major, int32_t minor) {
    m_storedMajor = major;
    m_storedMinor = minor;
  }

  // The frame's bars, sizing bars and dock layout, each all or nothing. A section that was
  // never saved is no problem: the bars keep their defaults quietly.
  virtual KVSBarStateReport LoadBarState(const std::u16string& section, CKVSFrameBarManager* manager,
                                         CKVSDockSite* site);
  // Writes everything in one batch of the store; a batch the store could not save leaves the
  // saved layout as it was and is reported.
  virtual KVSBarStateReport SaveBarState(const std::u16string& section, CKVSFrameBarManager* manager,
                                         const CKVSDockSite* site);
  virtual bool DeleteBarState(const std::u16string& section);
  // Set only for one reset-and-reload: the load puts every bar back to its resource buttons and
  // drops the user's bars before it reads, and the before-load hook replaces the stored settings
  // by the defaults.
  void SetResetFlag(bool reset) { m_resetFlag = reset; }
  bool ResetFlag() const { return m_resetFlag; }

  virtual bool LoadWindowPlacement(KVSWindowPlacement* placement);
  virtual bool StoreWindowPlacement(const KVSWindowPlacement& placement);

 protected:
  virtual void BeforeLoadState() {}
  virtual void AfterLoadState() {}
  virtual void BeforeSaveState() {}
  virtual void AfterSaveState() {}

 private:
  std::u16string m_section = u"KVSWorkspace";
  // The managers this workspace made because none existed; they go with it.
  std::unique_ptr<CKVSKeyboardManager> m_ownKeyboardManager;
  std::unique_ptr<CKVSContextMenuManager> m_ownContextMenuManager;
  bool m_resetFlag = false;
  int32_t m_storedMajor = -1;
  int32_t m_storedMinor = -1;
  // Rebar layouts read at the last load, written back unchanged at each save.
  std::vector<KVSRebarBandState> m_rebarStates;
};
