// The "Advanced" page of the document properties sheet: how smart connectors route (leg limit,
// distance kept from shapes, line jump size, what they do at groups), written on OK; the users
// of a protected document and the protection switch, which act on the document's security at
// once and are not undone by Cancel; and the document's HTML export defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "documents/properties/doc_prop_page.h"

class CKVSAModule;
class KVUpDownWidget;
struct KVSAUserEntry;

inline constexpr int32_t kDocAdvancedPageTemplateId = 523;
inline constexpr int32_t kAdvancedLegsEdit = 1279;
inline constexpr int32_t kAdvancedLegsSpin = 1280;
inline constexpr int32_t kAdvancedDistanceEdit = 1281;
inline constexpr int32_t kAdvancedDistanceSpin = 1283;
inline constexpr int32_t kAdvancedJumpEdit = 1282;
inline constexpr int32_t kAdvancedJumpSpin = 1284;
inline constexpr int32_t kAdvancedPassThroughRadio = 1001;
inline constexpr int32_t kAdvancedFlowAroundRadio = 1002;
inline constexpr int32_t kAdvancedProtectBox = 1000;
inline constexpr int32_t kAdvancedUserList = 1323;
inline constexpr int32_t kAdvancedAddUser = 1374;
inline constexpr int32_t kAdvancedRemoveUser = 1375;
inline constexpr int32_t kAdvancedEditUser = 1271;
inline constexpr int32_t kAdvancedHtmlDefaults = 1299;

// Line jumps larger than this (model units) are cut to it.
inline constexpr double kLargestLineJump = 99.0;
inline constexpr int32_t kLargestLegLimit = 32767;

inline constexpr char16_t kRemoveUserQuestion[] = u"Are you sure to delete selected user?";
// What the Edit User dialog shows in place of a stored password, which is never read back.
inline constexpr char16_t kStoredPasswordPlaceholder[] = u"unchanged";

// Reads the users of a document's security; answers a result code of document_security.h.
using KVUserListing = std::function<int32_t(const CKVSAModule& security, std::vector<KVSAUserEntry>* users)>;

class CDocAdvancedPage : public CDocPropPage {
 public:
  // The change bits of the routing values.
  static constexpr uint8_t kLegsChanged = 1;
  static constexpr uint8_t kDistanceChanged = 2;
  static constexpr uint8_t kCrossingChanged = 4;
  static constexpr uint8_t kJumpChanged = 8;

  CDocAdvancedPage();
  ~CDocAdvancedPage() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int32_t id) override;
  bool ValidateValues() override;
  void ApplyToDocument(CKalvenDoc& document) override;

  // The listing the page fills its user list with; by default the security's own.
  void SetUserListing(KVUserListing listing) { m_listing = std::move(listing); }
  // False after a listing that failed: the list is then shown empty and cannot be edited.
  bool IsUserListComplete() const { return m_usersListed; }

  int32_t GetLegLimit() const { return m_legs; }
  double GetMinDistance() const { return m_distance; }
  double GetJumpSize() const { return m_jump; }
  uint8_t GetCrossing() const { return m_crossing; }
  uint8_t GetChangeMask() const { return m_changed; }

 private:
  CKVSAModule& Security() const;
  int32_t Unit() const;
  void ShowLegs();
  void ShowDistance();
  void ShowJump();
  // The typed text of the field, normalised as leaving the field does; false, with nothing
  // stored, for text that is no value. `report` refuses such text with the field's message.
  bool ReadLegs(bool report);
  bool ReadDistance(bool report);
  bool ReadJump(bool report);
  void OnFieldLeft(int32_t id);
  void OnSpin(int32_t spinId, int16_t position);
  KVUpDownWidget* Spin(int32_t id) const;
  void SetSpinPosition(int32_t id, double value);

  void SecurityChanged();
  void FillUserList();
  void UpdateUserControls();
  int32_t SelectedUser(std::u16string& name) const;
  void AddUser();
  void RemoveUser();
  void EditUser();
  void HtmlDefaults();

  int32_t m_legs = 0;
  double m_distance = 0.0;
  double m_jump = 0.0;
  uint8_t m_crossing = 0;
  uint8_t m_changed = 0;  // the values OK writes
  uint8_t m_typed = 0;    // fields whose text the user typed since the page last showed it
  bool m_usersListed = false;
  KVUserListing m_listing;
};
