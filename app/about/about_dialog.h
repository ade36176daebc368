// The about box: the program's name and version, two links (the product's and the maker's web
// sites, opened through the link rules) and the credits scrolling beside them.
#pragma once

#include <QBrush>
#include <functional>
#include <string>

#include "dialogs/base/dialog.h"

class CKVControlScroll;

inline constexpr int32_t kAboutDialogId = 391;
inline constexpr int32_t kAboutVersionStatic = 1377;
inline constexpr int32_t kAboutProductLink = 1378;
inline constexpr int32_t kAboutMakerLink = 1379;
inline constexpr int32_t kAboutCaptionStatic = 1380;
inline constexpr int32_t kAboutCredits = 1381;
inline constexpr int32_t kAboutNameStatic = 1382;
inline constexpr int kAboutClientWidth = 438;
inline constexpr int kAboutClientHeight = 500;

class CAboutDialog : public CKVDialog {
 public:
  using LinkOpener = std::function<bool(const std::u16string& address)>;
  // Left empty, links open through the application's OpenLink.
  explicit CAboutDialog(QWidget* parent = nullptr, LinkOpener openLink = {});
  ~CAboutDialog() override;

  bool OnInitDialog() override;
  CKVControlScroll* Credits() const { return m_credits; }

 private:
  void OnLinkClicked(int32_t controlId);

  LinkOpener m_openLink;
  CKVControlScroll* m_credits = nullptr;  // an item of the dialog
};
