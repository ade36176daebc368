// A toolkit frame's link to its bars: it attaches the menu bar, owns the user-defined tool bars,
// and while a toolkit menu is open routes the frame's keys and clicks to it, so the menu behaves
// as a system menu (Alt mnemonics, Alt alone for menu mode, Escape, clicks outside close it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

class CKVSMenu;
class CKVSMenuBar;
class CKVSPopupMenu;
class CKVSToolBar;
class QWidget;

// Torn-off bars a frame keeps; a stored list is read no further.
inline constexpr int kMaxTearOffBars = 256;

class CKVSFrameBarManager : public QObject {
 public:
  explicit CKVSFrameBarManager(QWidget* frame);
  ~CKVSFrameBarManager() override;

  // The menu bar shows the frame's menu from now on.
  void AttachMenuBar(CKVSMenuBar* menuBar, const CKVSMenu* frameMenu);
  CKVSMenuBar* GetMenuBar() const { return m_menuBar; }

  // User-defined tool bars: ids from a range the frame sets; none while it is unset.
  void SetUserBarRange(int first, int last) {
    m_userBarFirstId = first;
    m_userBarLastId = last;
  }
  CKVSToolBar* CreateUserBar(const std::u16string& name);
  bool DeleteUserBar(CKVSToolBar* bar);
  CKVSToolBar* GetUserBar(int index) const;
  bool IsUserBarId(const CKVSToolBar* bar) const;
  // Saving drops the records of deleted bars; loading answers the ids whose records were damaged
  // (those bars are left out).
  void SaveUserBars(const std::u16string& section) const;
  std::vector<uint32_t> LoadUserBars(const std::u16string& section);
  // Runs for each user bar made, by the user or from its record, so the frame can dock it.
  void SetUserBarHook(std::function<void(CKVSToolBar*)> made) { m_userBarMade = std::move(made); }

  // Tool bars made by tearing off menus, kept under "<section>ControlBars-TearOff-<n>" with the
  // values "ID", "Name" and "State" (the bar's buttons as a record of class "CKVSToolBar").
  void AddTearOffBar(std::unique_ptr<CKVSToolBar> bar);
  bool RemoveTearOffBar(CKVSToolBar* bar);
  int TearOffBarCount() const { return static_cast<int>(m_tearOffBars.size()); }
  CKVSToolBar* GetTearOffBar(int index) const;
  void SaveTearOffBars(const std::u16string& section) const;
  // Stops at the first key that is missing, incomplete or damaged.
  void LoadTearOffBars(const std::u16string& section);

  // Menu routing; each answers whether it took the input.
  bool ProcessKey(int key, bool altDown, bool shiftDown, bool ctrlDown);
  bool ProcessMenuChar(char16_t character);
  bool ProcessMousePress(const QPoint& globalPoint);
  bool IsOutsideMenus(const QPoint& globalPoint) const;
  static bool SetActivePopup(CKVSPopupMenu* popup);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool BelongsToFrame(QObject* object) const;

  int m_userBarFirstId = -1;
  int m_userBarLastId = -1;
  std::vector<std::unique_ptr<CKVSToolBar>> m_userBars;
  std::function<void(CKVSToolBar*)> m_userBarMade;
  std::vector<std::unique_ptr<CKVSToolBar>> m_tearOffBars;
  QPointer<CKVSMenuBar> m_menuBar;
  QPointer<QWidget> m_frame;
  bool m_altAlone = false;
};
