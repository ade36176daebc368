// Vector pictures turned back into editable drawables: a shape with geometry rows for each
// vector shape of geometries, a text shape for each text and a raster picture for each raster,
// placed where the picture shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CKVDocumentServices;
class CKVPaint;
class CKVPaintObjContainer;
class CKVPaintOwner;
class CKVPicture;
class CKVShape;
class CKVVectorFormat;

// Told once per record a conversion passes.
using KVConversionProgress = std::function<void()>;

// A shape with the parent and id, default placement and no sections, initialised; null when it
// cannot be allocated.
std::unique_ptr<CKVShape> CreateDefaultShape(CKVPaintOwner* parent, int32_t id);

// Appends the drawables of every vector shape of the list, drawn by `source`, to the target
// and updates the target's frame. False, adding nothing, when the list holds no vector shape.
bool ConvertListToShapes(const CKVVectorFormat& list, CKVPicture& source, CKVPaintObjContainer& target,
                         CKVDocumentServices* document, const KVConversionProgress* progress);

// The vector list a picture draws: its own for a vector picture, the conversion of its data
// for a metafile or PICT picture; null for a raster picture, unbound or damaged data.
const CKVVectorFormat* PictureVectorList(CKVPicture& picture);

// A new group over the picture (its centre, width and height), made by the container
// (MakeMemberGroup) and holding the drawables the picture's list converts into; not inserted
// anywhere. Null when nothing converts or the container makes no group.
std::unique_ptr<CKVPaint> ConvertPictureToMemberGroup(CKVPicture& picture, CKVPaintObjContainer& container);

class CKVChangeTracker;
// The change tracker forgets a temporary converted drawable, its text and its members, so
// nothing of them is committed once they are thrown away.
void ForgetTemporaryShapes(CKVPaint& paint, CKVChangeTracker& tracker);
