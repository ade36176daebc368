#include "formats/text/outline_writer.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/text_encoding.h"

namespace {

struct OutlineWriteFrame {
  int32_t id;
  std::string prefix;  // "1.2." and so on
  std::vector<int32_t> children;
  size_t nextChild = 0;
};

void AppendOutlineObjectLines(const OutlineSourceObject& object, size_t level, const std::string& prefix,
                              const OutlineExportOptions& options, std::string& out) {
  for (size_t i = 1; i < level; ++i) out += options.useSpaces ? "        " : "\t";
  if (options.useEnums) out += prefix;
  out += kvplatform::Utf16ToUtf8String(object.text);
  out += '\n';
  // The link and note lines carry no indentation: the reader knows them by their marker.
  if (options.includeLinks && !object.link.empty()) {
    out += ">>Link: ";
    out += kvplatform::Utf16ToUtf8String(object.link);
    out += '\n';
  }
  if (options.includeNotes && !object.description.empty()) {
    out += ">>Note: ";
    out += kvplatform::Utf16ToUtf8String(object.description);
    out += '\n';
  }
}

}  // namespace

bool WriteOutlineText(const OutlineSource& source, int32_t startId, const OutlineExportOptions& options,
                      std::string& out, std::u16string& error) {
  std::unordered_map<int32_t, const OutlineSourceObject*> byId;
  for (const OutlineSourceObject& object : source.objects) byId.emplace(object.id, &object);
  if (byId.find(startId) == byId.end()) {
    error = kOutlineUnknownStartText;
    return false;
  }
  // Each object's connectors in table order, so a long tree is not walked once per object.
  std::unordered_map<int32_t, std::vector<size_t>> joinsOf;
  for (size_t k = 0; k < source.joins.size(); ++k) {
    joinsOf[source.joins[k].begin].push_back(k);
    if (source.joins[k].end != source.joins[k].begin) joinsOf[source.joins[k].end].push_back(k);
  }
  std::unordered_set<int32_t> written;
  // Explicit stack: a long chain of levels must not exhaust the call stack.
  std::vector<OutlineWriteFrame> stack;
  auto enter = [&](int32_t id, int32_t parent, std::string prefix) {
    written.insert(id);
    AppendOutlineObjectLines(*byId.at(id), stack.size() + 1, prefix, options, out);
    OutlineWriteFrame frame{id, std::move(prefix), {}, 0};
    std::unordered_set<int32_t> seen;
    const auto own = joinsOf.find(id);
    const std::vector<size_t> none;
    for (size_t k : own == joinsOf.end() ? none : own->second) {
      const OutlineSourceJoin& join = source.joins[k];
      int32_t candidate = 0;
      if (join.begin == id) {
        candidate = join.end;
      } else if (join.end == id) {
        candidate = join.begin;
      } else {
        continue;
      }
      if (candidate == parent || byId.find(candidate) == byId.end()) continue;
      // Checked before any child is written: a child met twice would otherwise go out twice.
      if (written.count(candidate) != 0 || !seen.insert(candidate).second) return false;
      frame.children.push_back(candidate);
    }
    stack.push_back(std::move(frame));
    return true;
  };
  bool ok = enter(startId, 0, "1.");
  while (ok && !stack.empty()) {
    OutlineWriteFrame& frame = stack.back();
    if (frame.nextChild == frame.children.size()) {
      stack.pop_back();
      continue;
    }
    const int32_t child = frame.children[frame.nextChild++];
    std::string prefix = frame.prefix + std::to_string(frame.nextChild) + ".";
    ok = enter(child, frame.id, std::move(prefix));
  }
  if (!ok) error = kOutlineRepeatedObjectText;
  return ok;
}
