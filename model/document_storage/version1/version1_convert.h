// The two halves of the version-1 conversion, between the file's records and the model: the
// reader builds model objects from complete records, the writer makes records from the model
// and lists what they cannot hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKVDocument;
class CKVLibrary;
class CKVProgressInterface;
struct KV1xDocument;
struct KV1xLibrary;

namespace kvversion1 {

// Limits of the version-1 attribute numbers; larger values are written as 1 (line-ends size
// as 4).
inline constexpr int32_t kMaxFillPattern = 54;
inline constexpr int32_t kMaxLinePattern = 15;
inline constexpr int32_t kMaxArrow = 60;
inline constexpr int32_t kMaxLineEndsSize = 4;
// The style a version-1 document's defaults become.
inline constexpr const char16_t* kDefaultStyleName = u"Normal";
// A vertical guide's angle as the version-1 form stores it.
inline constexpr double kVerticalGuideAngle = 1.57079632675;

// Fills an empty document (no pages, no layers) from the records.
void BuildDocument(const KV1xDocument& records, CKVDocument& document,
                   CKVProgressInterface* progress);

// Fills an empty library from the records.
void BuildLibrary(const KV1xLibrary& records, CKVLibrary& library);
// The records of the library's masters whose content the form holds.
void CollectLibrary(CKVLibrary& library, KV1xLibrary& records, std::vector<std::u16string>& losses);

// The records of the document; what they cannot hold goes to `losses`, one line per kind.
void CollectDocument(CKVDocument& document, KV1xDocument& records,
                     std::vector<std::u16string>& losses);

}  // namespace kvversion1
