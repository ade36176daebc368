/*
 * Turns a templates folder into a tree of categories and reads one template file into what the
 * gallery shows. Scanning looks only at names and file types; no template is opened until it is
 * described, which loads the whole document and is far more costly. Both report trouble through
 * their results: unreadable folders give fewer entries, an unreadable file gives a problem text.
 */
#include "app/startdlg/template_catalog.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>

#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "platform/text_encoding.h"
#include "shell/files/file_preview_loader.h"
#include "storage/file_header.h"

namespace {

// A templates folder is a shallow tree; anything deeper is a mistake or a loop.
constexpr int kMaxTemplateCategoryDepth = 8;

// A file name as text, when its bytes are UTF-8: a name in another encoding could neither be
// shown as it is nor opened again through its text.
std::optional<std::u16string> DecodedName(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  std::u16string text = kvplatform::Utf8ToUtf16String(bytes);
  if (kvplatform::Utf16ToUtf8String(text) != bytes) return std::nullopt;
  return text;
}

// A link to a regular file counts too, since the test follows links. Only ASCII letters are
// lowered, independent of the locale, so "Plan.KVT" matches; a file named just ".kvt" has no
// extension and does not.
bool IsTemplateFile(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  std::string ending = entry.path().extension().native();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return kvplatform::Utf8ToUtf16String(ending) == kTemplateExtension;
}

// Puts the folder's own templates into category and its sub-folders into the list. A null category
// marks the root, whose own files are passed over.
void FillTemplateCategory(const std::filesystem::path& folder, KVTemplateCategory* category,
                  std::vector<KVTemplateCategory>& into, int depth) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  std::vector<std::filesystem::directory_entry> sorted;
  // Stepping on reports through the error too: a folder that fails half-way keeps what was read.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) sorted.push_back(*entries);
  // Directory order is unspecified. Names compare by their bytes, so "Zoo" comes before "attic".
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entry : sorted) {
    if (category == nullptr || !IsTemplateFile(entry)) continue;
    if (std::optional<std::u16string> path = DecodedName(entry.path())) category->templates.push_back(std::move(*path));
  }
  // The root is depth 0, so categories go eight levels down; one on the eighth still lists its
  // templates but not its sub-folders.
  if (depth >= kMaxTemplateCategoryDepth) return;
  for (const auto& entry : sorted) {
    // is_directory follows links, so linked folders need the second test to be kept out.
    if (!entry.is_directory(error) || entry.is_symlink(error)) continue;
    std::optional<std::u16string> name = DecodedName(entry.path().filename());
    if (!name) continue;
    KVTemplateCategory child;
    child.name = std::move(*name);
    // The child is filled as a local and moved in afterwards, complete with its own sub-tree. A
    // folder without templates still becomes a category.
    FillTemplateCategory(entry.path(), &child, child.children, depth + 1);
    into.push_back(std::move(child));
  }
}

}  // namespace

std::vector<KVTemplateCategory> ScanTemplateFolder(const std::filesystem::path& folder) {
  std::vector<KVTemplateCategory> categories;
  FillTemplateCategory(folder, nullptr, categories, 0);
  return categories;
}

KVTemplateDescription DescribeTemplate(const std::u16string& path) {
  KVTemplateDescription description;
  description.path = path;
  // Set before the file is opened, so the title stands both when opening fails and when the stored
  // title is empty.
  description.title = std::filesystem::path(path).stem().u16string();
  std::unique_ptr<CKVDocument> document =
      OpenDocumentDetached(path, kFileKindTemplate | kFileKindDocument | kFileKindVersion1Document);
  if (!document) {
    description.problem = u"This template cannot be read: the file is damaged or is no drawing.";
    // The gallery shows only the description, so the problem is repeated there.
    description.description = description.problem;
    return description;
  }
  if (const std::u16string title = document->GetTitleCell().GetText(); !title.empty()) description.title = title;
  description.description = document->GetDescriptionCell().GetText();
  description.preview = LoadFilePreview(path);
  return description;
}
