// Layers, pages, objects and guides from elements, and the construction cursor they move: the
// page `Page` selects, the container new objects go into (a page or a group's members) and the
// object the following elements fill. Object ids come from the file and are registered, so that
// ids met twice get fresh numbers once the file is read.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/reader/xml_tags.h"
#include "formats/xml/xml_arch.h"
#include "model/base/color/color.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/document/object_factory.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"

namespace {

// Kind codes of `Shape` elements.
constexpr int32_t kXmlKindConnector = 2;
constexpr int32_t kXmlKindSmartConnector = 3;
constexpr int32_t kXmlKindGroup = 4;
constexpr int32_t kXmlKindRaster = 5;
constexpr int32_t kXmlKindVector = 6;
constexpr int32_t kXmlKindMetafile = 7;
constexpr int32_t kXmlKindOle = 8;
constexpr int32_t kXmlKindPict = 9;
// The description a placeholder keeps until its own `Transform` is read.
constexpr char16_t kXmlPlaceholderMark[] = u"$REM$";
// Shown when a placeholder is made without a text of its own.
constexpr char16_t kXmlPlaceholderText[] = u"unfound//unknown shape";

// The Boolean rule of attributes: present and empty is true; nullopt for anything unreadable.
std::optional<bool> XmlFlagAttribute(const char* text) {
  // Null means the attribute was not written; nullopt lets the caller leave the property as it is
  // instead of setting it to false.
  if (text == nullptr) return std::nullopt;
  return XmlBoolValue(text);
}

std::optional<bool> XmlFlagExtra(const KVXmlValueSlot* slot, int32_t index) {
  // The extras may be shorter than the index asked for: with two stored, index 4 gives nullopt
  // rather than a read past the end.
  if (slot == nullptr || index >= static_cast<int32_t>(slot->extra.size())) return std::nullopt;
  // An attribute present with an empty text is stored as empty, like a missing one; the extras
  // keep no difference, so only a written value counts.
  const std::optional<std::string>& text = slot->GetExtra(index);
  if (!text) return std::nullopt;
  return XmlFlagAttribute(text->c_str());
}

// Codes without a case of their own become a plain shape, and both 6 and 9 become the same vector
// picture kind. The result is never null: a failed creation throws bad_alloc.
std::unique_ptr<CKVPaint> MakeXmlObject(int32_t kind, CKVPaintOwner* owner, int32_t id) {
  std::unique_ptr<CKVPaint> paint;
  auto byKind = [owner](int32_t modelKind) {
    std::unique_ptr<CKVObject> object = CreateObjectByKind(modelKind, owner);
    CKVPaint* asPaint = object != nullptr ? object->AsPaint() : nullptr;
    if (asPaint == nullptr) return std::unique_ptr<CKVPaint>();
    // Ownership passes from the object pointer to the paint pointer only once the cast has
    // succeeded. Before that, an object that is no paint is destroyed by its first owner.
    object.release();
    return std::unique_ptr<CKVPaint>(asPaint);
  };
  switch (kind) {
    case kXmlKindConnector: paint = byKind(kKindConnector); break;
    case kXmlKindSmartConnector: paint = byKind(kKindSmartConnector); break;
    case kXmlKindGroup: paint = CKVGroup::CreateEmptyGroup(owner, id); break;
    case kXmlKindRaster: paint = byKind(kKindRasterPicture); break;
    case kXmlKindVector:
    case kXmlKindPict: paint = byKind(kKindVFPicture); break;
    case kXmlKindMetafile: paint = byKind(kKindMFPicture); break;
    case kXmlKindOle: paint = byKind(kKindOlePaint); break;
    default: paint = CKVShape::CreatePlainShape(owner, id); break;
  }
  if (paint == nullptr) throw std::bad_alloc();
  // The kinds made through byKind are created without the id, so it is set here for them all.
  paint->SetId(id);
  return paint;
}

CKVProperty* XmlCellOf(CKVSIOwner& owner, KVPropertyId id) {
  return owner.GetPropertyCell(id, -1, -1, nullptr);
}

}  // namespace

// Selects a page by id, making it if the document has none. A second element with the same id
// therefore continues the first page, and attributes that are absent leave its values alone.
void CKVXmlArch::BeginPage(int32_t id, const char* name, const char* background,
                           const char* backPage, const char* viewScale, const char* viewCenterX,
                           const char* viewCenterY) {
  // The view of a page is the reader's own business; the file's is not restored.
  (void)viewScale, (void)viewCenterX, (void)viewCenterY;
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  KVXmlCursor& cursor = m_read->cursor;
  // A missing or unusable id gets a new one, so such an element does not match the current page by
  // accident.
  if (id < 1) id = document->NewPageId();
  // The page current before may be the scratch page of the masters, which is no page here.
  if (cursor.page == nullptr || cursor.page->GetId() != id || document->GetPageIndex(cursor.page) < 0) {
    CKVPage* page = document->FindPageById(id);
    if (page == nullptr) {
      std::unique_ptr<CKVPage> made = CKVPage::CreatePage(id, document);
      if (made == nullptr) throw std::bad_alloc();
      page = document->InsertPage(std::move(made), -1, false);
    }
    cursor.page = page;
  }
  if (name != nullptr) cursor.page->SetName(kvplatform::Utf8ToUtf16String(name));
  if (std::optional<bool> on = XmlFlagAttribute(background)) cursor.page->SetBackground(*on);
  if (backPage != nullptr) cursor.page->SetBackgroundId(static_cast<int32_t>(std::strtol(backPage, nullptr, 10)));
  // New objects go straight onto the page again, and the object is cleared so that elements of
  // this page cannot fill one left from the page before.
  cursor.container = cursor.page;
  cursor.object = nullptr;
}

// Updates the layer with the given index, or appends one. Only what the file states is written, so
// an existing layer keeps the rest of its settings.
void CKVXmlArch::ReadLayer(CKVXmlSlotTable& slots) {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  const KVXmlValueSlot* index = slots.GetSlot(CKVXmlSlotTable::kIndexSlot);
  int32_t id = index->value ? static_cast<int32_t>(std::strtol(index->value->c_str(), nullptr, 10))
                            : document->NewLayerId();
  CKVLayer* layer = document->FindLayerById(id);
  if (layer == nullptr) {
    document->Layers().push_back(std::make_unique<CKVLayer>(id, std::u16string(), KV_COLOR(0),
                                                             static_cast<uint16_t>(1 | 8)));
    layer = document->Layers().back().get();
    // A number from the file was not handed out by the document, so it is reserved; otherwise
    // NewLayerId could give it to another layer later.
    document->ReserveLayerId(id);
  }
  const KVXmlValueSlot* flags = slots.GetSlot(kXmlLayer);
  // Extras: Active, Visible, Locked, Printable, Colored. Active is the document setting's.
  if (std::optional<bool> on = XmlFlagExtra(flags, 1)) layer->SetVisible(nullptr, *on);
  if (std::optional<bool> on = XmlFlagExtra(flags, 2)) layer->SetLocked(nullptr, *on);
  if (std::optional<bool> on = XmlFlagExtra(flags, 3)) layer->SetPrintable(nullptr, *on);
  if (std::optional<bool> on = XmlFlagExtra(flags, 4)) layer->SetColored(nullptr, *on);
  const KVXmlValueSlot* color = slots.GetSlot(kXmlColor);
  KV_COLOR value;
  // `value` has no initial value; it is used only when ParseColorText has reported success.
  // Unreadable colour text leaves the layer's colour unchanged.
  if (color->isSet && color->value && ParseColorText(*color->value, value)) layer->SetColor(nullptr, value);
  const KVXmlValueSlot* name = slots.GetSlot(kXmlLayerName);
  if (name->isSet && name->value) layer->SetName(nullptr, kvplatform::Utf8ToUtf16String(*name->value));
}

// Searches direct children only, not members of nested groups, because a sub-id is looked up
// within one container. The first match wins; null means none.
CKVPaint* CKVXmlArch::FindChildBySubId(CKVMasterGroup& children, int32_t subId) {
  for (int32_t i = 0; i < children.GetPaintCount(); ++i) {
    CKVPaint* paint = children.GetPaintAt(i);
    if (paint != nullptr && paint->GetSubId() == subId) return paint;
  }
  return nullptr;
}

// An object given by sub-id alone is looked up in the current container. An object with an id is
// looked up only when a template was applied, since then the file may be editing objects that
// exist already. Without a template, id 5 met twice makes two objects, and RegisterReadObject
// notices the duplicate.
CKVPaint* CKVXmlArch::FindExistingObject(int32_t id, int32_t subId) {
  if (id == -1 && subId != -1) {
    return m_read->cursor.container != nullptr ? FindChildBySubId(*m_read->cursor.container, subId) : nullptr;
  }
  if (!m_read->templateApplied) return nullptr;
  // The table can hold objects that are no paints; the cast turns those, and a failed lookup, into
  // null.
  return dynamic_cast<CKVPaint*>(m_ids.Find(id));
}

void CKVXmlArch::SetDefaultLayer(CKVPaint* object) {
  if (object != nullptr) object->SetLayerDirect(1);
}

// Passes ownership to the container and returns a plain pointer for further filling. On null input
// the object, if there is one, is destroyed with the parameter and null comes back.
CKVPaint* CKVXmlArch::AddToContainer(std::unique_ptr<CKVPaint> object, CKVMasterGroup* container) {
  if (container == nullptr || object == nullptr) return nullptr;
  // The pointer is taken before the move, which leaves `object` empty. Initialize runs afterwards,
  // when the object already has its place in the container.
  CKVPaint* added = object.get();
  container->AppendReadPaint(std::move(object));
  added->Initialize();
  if (m_read->section == KVXmlSection::kPages) m_read->pageObjects.push_back(added);
  return added;
}

void CKVXmlArch::RegisterReadObject(CKVPaint* object, int32_t id, bool warnDuplicate) {
  if (object == nullptr) return;
  // Register stands first in the condition so that it runs even when no warning is wanted; the
  // other way round, copies from masters would never be registered.
  if (m_ids.Register(object, id) && warnDuplicate) AddWarning("Duplicate ID found. Try to renumber.");
}

// Makes the object for a shape element and leaves the cursor on it, or moves the cursor to the
// existing object it names. Clearing the cursor first matters: if there is no container, the
// elements that follow must not fill the previous object.
void CKVXmlArch::CreateObject(int32_t id, int32_t subId, int32_t kindCode, const char* name) {
  KVXmlCursor& cursor = m_read->cursor;
  cursor.object = nullptr;
  CKVMasterGroup* container = cursor.container != nullptr ? cursor.container : cursor.page;
  if (container == nullptr) return;
  if (CKVPaint* existing = FindExistingObject(id, subId)) {
    AddWarning("Object with ID " + std::to_string(id) +
               " already exists. Perform editing previous instance of one.");
    cursor.object = existing;
    return;
  }
  std::unique_ptr<CKVPaint> made = MakeXmlObject(kindCode, container->GetOwnerInterface(), id);
  CKVPaint* object = made.get();
  if (name != nullptr && *name != '\0') object->SetName(nullptr, kvplatform::Utf8ToUtf16String(name));
  if (IsValidId(subId)) object->SetSubId(subId);
  AddToContainer(std::move(made), container);
  SetDefaultLayer(object);
  cursor.object = object;
  // From here on new objects become members of this group, until EndShapeList moves the container
  // back to its parent.
  if (CKVGroup* group = object->AsGroup()) cursor.container = group;
  RegisterReadObject(object, id, true);
}

// Makes a plain shape with a text in place of something that cannot be read. It leaves the cursor
// alone and does not register the id, so the caller decides whether later elements fill the shape.
CKVPaint* CKVXmlArch::CreatePlaceholderShape(std::u16string_view text, const KV_DRECT* rectangle,
                                             CKVMasterGroup* container) {
  KVXmlCursor& cursor = m_read->cursor;
  if (container == nullptr) container = cursor.container != nullptr ? cursor.container : cursor.page;
  if (container == nullptr) return nullptr;
  KV_DRECT frame{0.0, 0.0, 400.0, 200.0};
  if (rectangle != nullptr) frame = *rectangle;
  // The id comes from whatever numbers the objects in this part of the file: the library while a
  // library section is read, otherwise the current page. It stays 0 when neither is there.
  int32_t id = 0;
  if (cursor.library != nullptr && m_read->section == KVXmlSection::kLibrary) {
    id = cursor.library->NewObjectId();
  } else if (cursor.page != nullptr) {
    id = cursor.page->NewObjectId();
  }
  std::unique_ptr<CKVShape> shape = CKVShape::CreatePlainShape(container->GetOwnerInterface(), id);
  if (shape == nullptr) throw std::bad_alloc();
  CKVPaint* made = AddToContainer(std::move(shape), container);
  // The size is the difference of the edges and the pin takes the left and top edge. A rectangle
  // from left 100, top 50 to right 300, bottom 150 gives width 200, height 100 and a pin at 100,
  // 50.
  const std::pair<KVPropertyId, double> placement[] = {{kPropWidth, frame.right - frame.left},
                                                       {kPropHeight, frame.bottom - frame.top},
                                                       {kPropGPinX, frame.left},
                                                       {kPropGPinY, frame.top}};
  for (const auto& [cellId, value] : placement) {
    if (CKVProperty* cell = XmlCellOf(*made, cellId)) cell->SetDouble(value);
  }
  // The text is copied into a string, so the pointer and length given to the text block stay valid
  // throughout the call.
  std::u16string shown(text.empty() ? std::u16string_view(kXmlPlaceholderText) : text);
  if (CKVText* block = made->GetTextBlock()) {
    block->SetText(shown.data(), static_cast<int32_t>(shown.size()), nullptr);
  }
  return made;
}

// The type name becomes the visible text; a null or empty one falls back to the standard text. The
// cursor moves to the placeholder, so the elements of the unknown shape are read into it.
void CKVXmlArch::CreateUnknownShape(const char* type) {
  KVXmlCursor& cursor = m_read->cursor;
  cursor.object = nullptr;
  CKVPaint* placeholder =
      CreatePlaceholderShape(kvplatform::Utf8ToUtf16String(type != nullptr ? type : ""), nullptr, nullptr);
  if (placeholder == nullptr) return;
  cursor.object = placeholder;
  // Objects from CreateObject start on layer 1; a placeholder gets 0 instead.
  placeholder->SetLayerDirect(0);
  placeholder->SetDescription(nullptr, kXmlPlaceholderMark);
}

// Closes the current group and makes it the object again, so that elements after its member list
// fill the group and not its last member. With group B inside group A, the end of B's list leaves
// B as object and A as container; the end of A's list leaves A as object and the page as
// container.
void CKVXmlArch::EndShapeList() {
  KVXmlCursor& cursor = m_read->cursor;
  CKVGroup* group = cursor.container != nullptr ? dynamic_cast<CKVGroup*>(cursor.container) : nullptr;
  // The list belonged to a page, or there is no container: there is no group to return to, and the
  // last shape read must not be filled further.
  if (group == nullptr) {
    cursor.object = nullptr;
    return;
  }
  cursor.object = group;
  CKVMasterGroup* parent = dynamic_cast<CKVMasterGroup*>(group->GetParentOwner());
  cursor.container = parent != nullptr ? parent : cursor.page;
}

// Reads a guide in one go from the slots already gathered: type, id and sub-id from the
// attributes, then cells, layer, description and name. Other types give a warning and are skipped.
// The cursor's object does not change.
void CKVXmlArch::CreateServiceObject(CKVXmlSlotTable& slots) {
  CKVPage* page = m_read->cursor.page;
  if (page == nullptr) return;
  const KVXmlValueSlot* attributes = slots.GetSlot(kXmlServObj);
  const std::optional<std::string>& type = attributes->GetExtra(3);
  if (!type || *type != "Guide") {
    AddWarning("Unknown service object type!");
    return;
  }
  const std::optional<std::string>& idText = attributes->GetExtra(0);
  const std::optional<std::string>& subIdText = attributes->GetExtra(2);
  // Extra 0 is the id and extra 2 the sub-id; a missing one is numbered by the page.
  int32_t id = idText ? static_cast<int32_t>(std::strtol(idText->c_str(), nullptr, 10)) : page->NewObjectId();
  std::unique_ptr<CKVGuide> guide = CreateGuide(page->GetOwnerInterface(), id);
  if (guide == nullptr) throw std::bad_alloc();
  guide->SetSubId(subIdText ? static_cast<int32_t>(std::strtol(subIdText->c_str(), nullptr, 10))
                            : page->NewSubId());
  // The page takes ownership in the next step, so this pointer serves for the rest of the filling.
  CKVGuide* made = guide.get();
  page->AppendServiceObject(std::move(guide));
  // The guide's cells take their formulas with the guide as their owner.
  struct GuideCell {
    KVXmlTag tag;
    KVPropertyId id;
  };
  const GuideCell cells[] = {{kXmlGPinX, kPropGPinX}, {kXmlGPinY, kPropGPinY}, {kXmlAngle, kPropAngle}};
  for (const GuideCell& cell : cells) {
    const KVXmlValueSlot* element = slots.GetSlot(cell.tag);
    CKVProperty* target = XmlCellOf(*made, cell.id);
    // The formula is only queued here, and only when setting the value reports that it is needed.
    // Cell and guide are passed along so that it can be applied to the right target later.
    if (SetDoubleValue(target, element)) QueueFormulaFor(made, target, *element, cell.id);
  }
  const KVXmlValueSlot* layer = slots.GetSlot(kXmlLayerInd);
  CKVProperty* layerCell = XmlCellOf(*made, kPropLayer);
  if (SetIntegerValue(layerCell, layer)) QueueFormulaFor(made, layerCell, *layer, kPropLayer);
  const KVXmlValueSlot* description = slots.GetSlot(kXmlDesc);
  if (description->isSet && description->value) {
    made->SetDescription(nullptr, kvplatform::Utf8ToUtf16String(*description->value));
  }
  if (const std::optional<std::string>& name = attributes->GetExtra(1)) {
    made->SetName(nullptr, kvplatform::Utf8ToUtf16String(*name));
  }
}

// Puts a new object in the exact place of an old one and redirects the pointers the reader holds
// to it. When it returns false the container is unchanged and the new object has been destroyed
// with the parameter.
bool CKVXmlArch::ReplaceObject(CKVPaint* oldObject, std::unique_ptr<CKVPaint> newObject) {
  if (oldObject == nullptr || newObject == nullptr) return false;
  CKVMasterGroup* container = dynamic_cast<CKVMasterGroup*>(oldObject->GetParentOwner());
  if (container == nullptr) return false;
  // The index is taken before the removal, as the old object has none afterwards. With three
  // children and the old one at 1, removal leaves two, and inserting at 1 restores the order of
  // its neighbours.
  int32_t index = container->IndexOfPaint(oldObject);
  if (index < 0) return false;
  CKVPaint* replacement = newObject.get();
  std::unique_ptr<CKVPaint> taken;
  container->RemovePaint(oldObject, taken);
  container->InsertPaintAt(index, std::move(newObject));
  // The loop variable is a reference to the stored pointer, so the assignment changes the list
  // itself and the object keeps its position there.
  for (CKVPaint*& object : m_read->pageObjects) {
    if (object == oldObject) object = replacement;
  }
  m_read->replacedOwners.push_back(oldObject);
  if (m_read->cursor.object == oldObject) m_read->cursor.object = replacement;
  // The old object lives on until the read ends: queued formulas still point at it.
  m_read->replacedObjects.push_back(std::move(taken));
  return true;
}
