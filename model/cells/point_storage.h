// The stored forms of points and rectangles, written and read by one call each.
#pragma once

class CKVBinArch;
struct KV_DPOINT;
struct KV_DRECT;

// x then y, doubles.
void KVPointSerialize(CKVBinArch& archive, KV_DPOINT& point);
// Four doubles in the order left, right, top, bottom (not the member order).
void KVRectSerialize(CKVBinArch& archive, KV_DRECT& rect);
