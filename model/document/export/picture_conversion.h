// Shapes and groups made into vector pictures that look the same; pictures of other kinds
// inside a group stay separate objects beside the vector picture.
#pragma once

#include <memory>
#include <vector>

class CKVGroup;
class CKVMasterGroup;
class CKVPaint;
class CKVPicture;
class CKVPlaceObject;
class CKVVFPicture;

// A new vector picture over the paint (its bounding box in the parent's frame), or for a group
// holding pictures of other kinds a new group of copies of them followed by the vector picture;
// null when nothing could be made. The result is not inserted anywhere.
std::unique_ptr<CKVPaint> ConvertPaintToVFPicture(CKVPaint& paint);
// A vector picture placed like the frame, recording the paint's drawing in the frame's frame;
// null when nothing was recorded.
std::unique_ptr<CKVVFPicture> MakePictureFromPaint(CKVPaint& paint, CKVPlaceObject& frame);
// Copies of the pictures among the members that are not vector pictures, member groups
// flattened, appended to the target at their world places.
void CopyPicturesInto(const std::vector<CKVPaint*>& members, CKVGroup& target);
// A new group over the picture (its centre, width and height) in the container, holding the
// drawables the picture's list converts into; not inserted anywhere. Null when nothing converts.
std::unique_ptr<CKVGroup> ConvertPictureToShapeGroup(CKVPicture& picture, CKVMasterGroup& container);
