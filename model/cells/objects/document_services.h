// What the objects of a document ask of the document that holds them: its recalculation queue and
// undo history, its objects and styles by id or name, its layers and the notices of changes.
// Declared with the cells so that cell owners and the libraries above them reach their document
// without its headers; the document implements it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/cells/property_ids.h"

class CIndexDecoder;
class CKVAttributeStyle;
class CKVChangeTracker;
class CKVCommandHistory;
class CKVCommonObj;
class CKVDocumentDefaults;
class CKVIDManager;
class CKVObject;
class CKVProperty;
class CKVSIOwner;

// A part of the document that a library above the cells makes on first use and the document
// keeps for it.
class CKVDocumentPart {
 public:
  virtual ~CKVDocumentPart() = default;
};

class CKVDocumentServices {
 public:
  virtual ~CKVDocumentServices() = default;

  // The document as the owner of its own cells (the document-wide ids, EventTimer, EventIdle).
  virtual CKVSIOwner& AsCellOwner() = 0;

  // ---- recalculation and undo ----
  virtual CKVChangeTracker* GetChangeTracker() = 0;
  virtual CKVCommandHistory& GetHistory() = 0;
  virtual void SetModified(bool modified) = 0;
  virtual void TouchEventTimer() = 0;
  virtual void TouchEventIdle() = 0;
  virtual void UpdateViews() = 0;
  // A common object entered the list of changed owners.
  virtual void OnObjectChanged(CKVObject* object) = 0;
  // The owners that changed in the committed scope.
  virtual void OnObjectsChanged(const std::vector<CKVSIOwner*>& owners) = 0;
  // Forgets the automatic glue sides chosen during the last recalculation.
  virtual void ClearGlueQueryCache() = 0;
  // Where the glue links of the one-dimensional drawables are kept (GlueIndexOf,
  // model/placed/glue_index.h); empty until first used.
  virtual std::unique_ptr<CKVDocumentPart>& GlueIndexSlot() = 0;

  // ---- objects, pages and styles ----
  // Null when nothing has the id.
  virtual CKVCommonObj* FindObjectById(int32_t id) const = 0;
  virtual CKVSIOwner* FindOwnerById(int32_t id) = 0;
  virtual CKVSIOwner* FindShapeById(int32_t id) = 0;
  virtual CKVSIOwner* FindServiceObjById(int32_t id) = 0;
  // The page with the id as a cell owner; null for none.
  virtual CKVSIOwner* FindPageOwnerById(int32_t id) = 0;
  // Called as objects enter and leave the document's pages.
  virtual void RegisterObject(CKVCommonObj* object) = 0;
  virtual void UnregisterObject(CKVCommonObj* object) = 0;
  virtual CKVIDManager& GetIdManager() = 0;
  // A fresh object id that no object of the document carries; 0 when the ids are used up.
  virtual int32_t NewObjectId() = 0;
  // The document's cell for a document-wide id (114-124, 149-158, 210-248).
  virtual CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                       const std::u16string* styleName) = 0;
  // The named style's cell for a style property id (210-248); null without such a style or part.
  virtual CKVProperty* GetStyleCell(const std::u16string& styleName, KVPropertyId id) = 0;
  // The style new shapes follow; null for none.
  virtual const CKVAttributeStyle* GetCurrentStyle() = 0;

  // ---- tables and settings ----
  // The line, fill, shadow and line ends new drawables take.
  virtual CKVDocumentDefaults& GetDefaults() = 0;
  // Faces, colours, patterns, line ends and hyperlinks that cells refer to by index.
  virtual CIndexDecoder& GetIndexDecoder() = 0;
  // The drawing length of one page unit.
  virtual double GetDrawingScale() = 0;
  virtual double GetPageWidth() const = 0;
  virtual double GetPageHeight() const = 0;
  virtual KV_DPOINT GetShadowOffset() = 0;
  // The view flags word (kView* in document_file_state.h) and the display flags of the views.
  virtual int32_t GetViewFlags() const = 0;
  // The name of the document's file (empty before it has one), and a name resolved against the
  // document's folders for the scripts of its objects.
  virtual std::u16string GetFileName() const = 0;
  virtual bool ResolveFilePath(const std::u16string& name, std::u16string& result,
                               const std::u16string* folder, bool directoriesAllowed) = 0;
  virtual void SetConnectionPointsShown(bool on) = 0;
  // Connection points are drawn and offered as handles while kDisplayConnectionPoints is set.
  static constexpr int32_t kDisplayConnectionPoints = 0x4;
  virtual int32_t GetDisplayFlags() const = 0;
  virtual int32_t GetSplineSmoothing() const = 0;
  // Routing of smart connectors and their line jumps.
  virtual int32_t GetMaxNumOfLegs() const = 0;
  virtual double GetMinDistToShapes() const = 0;
  virtual bool GetFlowAroundObjects() const = 0;
  virtual bool GetConnectBypassGroups() const = 0;
  virtual int32_t GetLineJumpOrient() const = 0;
  virtual int32_t GetLineJumpType() const = 0;
  virtual double GetLineJumpSize() const = 0;

  // ---- layers ----
  virtual int32_t GetActiveLayerId() const = 0;
  // A missing layer counts as visible, and as neither locked nor coloured.
  virtual bool IsLayerVisible(int32_t id) const = 0;
  virtual bool IsLayerLocked(int32_t id) const = 0;
  virtual bool IsLayerColorUsed(int32_t id) const = 0;
  // The colour (RGB) a layer whose colour is in use gives its members; none otherwise.
  virtual std::optional<uint32_t> GetLayerColorRgb(int32_t id) = 0;
  // A missing layer is not printable.
  virtual bool IsLayerPrintable(int32_t id) const = 0;
  virtual bool HasLayer(int32_t id) const = 0;

 protected:
  CKVDocumentServices() = default;
  CKVDocumentServices(const CKVDocumentServices&) = default;
  CKVDocumentServices& operator=(const CKVDocumentServices&) = default;
};
