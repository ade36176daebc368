// Drawables recorded into the program's vector display list, in the frame of a reference
// object: the step behind vector pictures made from shapes, groups and text.
#pragma once

class CKVPaint;
class CKVTransformer;
class CKVVectorFormat;

// Records the drawable (its shadow first when it has one, then itself and its text) through
// the list's recorder; every point is taken from its own frame to the world and into the
// reference's frame. True when the list gained records.
bool RecordPaintInFrame(CKVVectorFormat& list, CKVPaint& drawable, CKVTransformer& reference);
