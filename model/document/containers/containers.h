// Pages, groups and the guide: the master groups of the tree and the service object the system
// uses.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/document/containers/master_group.h"
#include "model/placed/guide.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/transformer.h"
#include "script/script_level.h"

class KVPageHitIndex;

// A page is the world frame: its transforms are the identity and it ends every parent chain.
class CKVPage : public CKVMasterGroup,
                public CKVIdentityTransformer,
                public CKVSIOwner,
                public CKVIdObj,
                public CKVScriptLevel {
 public:
  // With a document the page gets its script program, under the document's.
  explicit CKVPage(int32_t id = 0, CKVDocument* document = nullptr);
  ~CKVPage() override;
  // Stops the scripts of the page and its members before they go.
  void Clear(bool detach) override;

  CKVPage* AsPage() override { return this; }
  CKVIdObj* AsIdObject() override { return this; }
  CKVTransformer* AsTransformer() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindPage, kind); }
  int32_t GetKindCode() const override { return kKindPage; }
  void Serialize(CKVBinArch& archive) override;

  // The document that holds the page; set and cleared by the document. A page that joins a
  // document without a script program gets one.
  void SetDocument(CKVDocument* document);

  CKVObject* GetOwnerObject() override { return this; }
  CKVDocumentServices* GetDocument() override;
  // The document's: formulas that read the page's name follow it.
  CKVChangeTracker* GetChangeTracker() override;
  CKVPage* GetPage() override { return this; }
  CKVPage* GetRoutingIndex() override { return this; }
  int32_t NewObjectId() override;
  // The page's own service objects, then the document's.
  CKVSIOwner* FindServiceObjById(int32_t id) override;
  CKVSIOwner* FindChild(int32_t index) override;
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  CKVStringProp& GetNameCell() { return m_name; }
  std::u16string GetName() const { return m_name.GetText(); }
  // Formulas that read the name follow.
  void SetName(const std::u16string& name);
  bool IsBackground() const { return m_background != 0; }
  void SetBackground(bool on) { m_background = on ? 1 : 0; }
  // The id of the background page shown behind this one, 0 for none.
  int32_t GetBackgroundId() const { return m_backgroundId; }
  void SetBackgroundId(int32_t id) { m_backgroundId = id; }
  // A byte the page stores and gives back unchanged.
  uint8_t GetOptionByte() const { return m_optionByte; }
  void SetOptionByte(uint8_t value) { m_optionByte = value; }
  // The page origin; each setter answers the value it stored.
  double GetOriginX() override { return m_originX; }
  double GetOriginY() override { return m_originY; }
  // The paper: the document's page size cells, 0 without a document.
  double GetContainerWidth() override;
  double GetContainerHeight() override;
  double SetOriginX(double x) { return m_originX = x; }
  double SetOriginY(double y) { return m_originY = y; }
  // A page with the id for the document (null: none yet), named "Page" and the id ("Page12");
  // null when it cannot be made.
  static std::unique_ptr<CKVPage> CreatePage(int32_t id, CKVDocument* document);
  // A new page with a fresh page id of the document, holding copies of this page (CopyPageFrom);
  // not inserted. Null without a document.
  std::unique_ptr<CKVPage> ClonePage();
  // Copies of the other page's members (ids renewed, references among them following) take the
  // place of this page's, with its name, document, option byte, background flag and origin; the
  // background page id stays.
  void CopyPageFrom(CKVPage& other);

  // ---- the page's script level and its members' (page_script_level.cpp) ----
  // The page's own script (compiled and not running), then, while the page's program runs, the
  // members'.
  void RunChildScripts(ScriptPermission permission) override;
  void StopChildScripts() override;
  // The page's script, then the members' in z-order; the first result other than 0 and 3 (no
  // source, which counts as compiled) ends the walk and is answered.
  int CompileChildScripts(const ScriptErrorCallback& callback) override;
  void InvalidateChildScripts() override;
  bool IsAnyChildScriptActive() override;
  // The page is `THISPAGE` (class PAGE) to its script.
  bool RegisterSymbols() override;
  std::u16string GetScriptTitle() override;
  void WriteOutput(const std::u16string& text) override;
  bool ResolveFilePath(const std::u16string& name, std::u16string& result,
                       const std::u16string* folder, bool directoriesAllowed) override;
  // Clears the program and makes its tables again; the members must compile again.
  void ClearScript() override;
  // The paint and every paint inside it hang their programs under this page's (else its
  // document's, else the application's), so none keeps a link to the page it came from; a
  // program that changes parent compiles again unless it is running on the machine.
  void AdoptMemberScripts(CKVPaint& paint);

  // ---- point tests through the hit index (page_hit_test.cpp) ----
  // The topmost member whose point test answers the world point; only the members whose area
  // holds the point (grown by the tool's tolerance) are asked. Null when none answers.
  CKVPlaceObject* HitTestMembersRect(const CKVTool& tool, const KV_DPOINT& point) override;
  // Something at or inside `object` (a member, a member's text or a paint inside a member
  // group) may have moved or changed size; committed changes report themselves.
  void NoteMemberAreaChanged(CKVObject* object) override;
  // The members that may draw into the world box, bottom first, through the same index: each
  // reaches `reach` plus `reachPerWeight` times its line weight beyond its frame and text. The
  // list stays valid until the page's members or their areas change.
  const std::vector<CKVPaint*>& MembersNear(const KV_DRECT& box, double reach, double reachPerWeight);

 protected:
  void OnMemberEntered(CKVPaint* member) override;
  void OnMemberLeaving(CKVPaint* member) override;

 private:
  // The page's own script section of its stored form.
  void SerializeScript(CKVBinArch& archive);
  CKVDocument* m_document = nullptr;  // not owned
  CKVStringProp m_name;               // PageName
  uint8_t m_background = 0;
  int32_t m_backgroundId = 0;
  uint8_t m_optionByte = 0;
  double m_originX = 0.0;
  double m_originY = 0.0;
  std::unique_ptr<KVPageHitIndex> m_hitIndex;  // made by the first point test
};

// Members are kept in the group's local frame; the group's placement takes them to its parent.
class CKVGroup : public CKVMasterGroup, public CKVPaint {
 public:
  explicit CKVGroup(CKVPaintOwner* container, int32_t id = 0) : CKVPaint(container, id) {}
  ~CKVGroup() override;

  CKVGroup* AsGroup() override { return this; }
  CKVPaintObjContainer* GetMemberList() override { return this; }
  CKVMasterGroup* AsMasterGroup() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindGroup, kind); }
  int32_t GetKindCode() const override { return kKindGroup; }
  void Clear(bool detach) override;

  CKVObject* GetOwnerObject() override { return CKVPaint::GetOwnerObject(); }
  CKVDocumentServices* GetDocument() override { return CKVPaint::GetDocument(); }
  CKVPage* GetRoutingIndex() override { return CKVPaint::GetRoutingIndex(); }
  int32_t NewObjectId() override { return CKVPaint::NewObjectId(); }
  // The group's own service objects, then those above it.
  CKVSIOwner* FindServiceObjById(int32_t id) override;
  CKVPaint* FindPaintById(int32_t id) override;
  CKVCommonObj* FindObjectById(int32_t id) override;
  bool IsMemberOrInside(const CKVObject* object) override;
  CKVSIOwner* FindChild(int32_t index) override;
  // Past the last member (or before the first) the walk leaves the group for its neighbours in
  // the group's own parent.
  CKVPaint* GetNextMember(const CKVPaint* member) override;
  CKVPaint* GetPrevMember(const CKVPaint* member) override;
  // The group's text first, then its members from the top down: the answer is the member (the
  // innermost one under the point), so that a click picks the group through its members.
  CKVPlaceObject* HitTestRect(const CKVTool& tool, const KV_DPOINT& point) override;
  using CKVPaint::HitTestRect;
  // The delete lock also holds when any member, at any depth, carries it.
  bool IsLocked(int32_t kind) override;
  // Locked when the group itself is; else a locked member makes it ask (2).
  int32_t CanDelete() override;
  // Width and Height in drawing units (times the document's drawing scale); the origin is the
  // group's local (0, 0) on the page.
  double GetContainerWidth() override;
  double GetContainerHeight() override;
  double GetOriginX() override;
  double GetOriginY() override;

  // ---- creation ----
  // An empty group with the parent and id and the default placement; null when it cannot be
  // made. Cloning and the readers fill it.
  static std::unique_ptr<CKVGroup> CreateEmptyGroup(CKVPaintOwner* container, int32_t id);
  // A group with its pin at `center` and the size given, its local pin in its middle.
  static std::unique_ptr<CKVGroup> CreateGroup(CKVPaintOwner* container, int32_t id,
                                               const KV_DPOINT& center, double width,
                                               double height);
  // A group whose frame is the world bounding box of the paints, with a fresh id from the
  // container's document; null for an empty list. The paints are not moved.
  static std::unique_ptr<CKVGroup> CreateGroupAround(CKVPaintOwner* container,
                                                     const std::vector<CKVPaint*>& paints);
  // Paints that belong to no container yet (shapes dropped on a library's master) put into a
  // new group around them, each keeping its place in the frame; null for an empty list.
  static std::unique_ptr<CKVGroup> GroupLoosePaints(CKVPaintOwner* container, CKVTransformer& frame,
                                                    std::vector<std::unique_ptr<CKVPaint>> paints);
  // A group with the parent and id holding copies of this one (CopyGroupFrom); null when it
  // cannot be made. The formula compiler learns the pair of ids.
  std::unique_ptr<CKVGroup> Clone(CKVPaintOwner* parent, int32_t id);
  // This group takes the other's paint values, copies of its members and its flags byte.
  void CopyGroupFrom(CKVGroup& other);

  // ---- the flags byte ----
  // Bit 0: the group's own text is enabled; bit 1: a click selects the group only, and member
  // handles are not tracked.
  static constexpr uint8_t kGroupTextEnabled = 0x01;
  static constexpr uint8_t kSelectGroupOnly = 0x02;
  static constexpr int32_t kCmdGroupFlags = 279;
  uint8_t GetGroupFlags() const { return m_groupFlags; }
  // With a history each records the old byte (command 279); nothing when unchanged.
  void SetGroupFlags(uint8_t flags, CKVCommandHistory* history);
  void SetSelectModeFlag(bool on, CKVCommandHistory* history) {
    SetGroupFlag(kSelectGroupOnly, on, history);
  }
  void SetNoHandleTrackingFlag(bool on, CKVCommandHistory* history) {
    SetGroupFlag(kSelectGroupOnly, on, history);
  }
  void SetGroupTextFlag(bool on, CKVCommandHistory* history) {
    SetGroupFlag(kGroupTextEnabled, on, history);
  }

  // The group's own script level first, then the members' (container_script_walks.cpp).
  void RunChildScripts(ScriptPermission permission) override;
  void StopChildScripts() override;
  int CompileChildScripts(const ScriptErrorCallback& callback) override;
  void InvalidateChildScripts() override;
  bool IsAnyChildScriptActive() override;

 protected:
  // Section 15: the paint's section, the members as a page stores them, the flags byte.
  void SerializeContent(CKVBinArch& archive) override;
  // A member that came from elsewhere hangs its script under its new page's.
  void OnMemberEntered(CKVPaint* member) override;

 private:
  void SetGroupFlag(uint8_t flag, bool on, CKVCommandHistory* history);

  uint8_t m_groupFlags = kGroupTextEnabled;
};
