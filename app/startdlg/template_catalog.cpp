#include "app/startdlg/template_catalog.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "app/files/file_preview_loader.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "storage/file_header.h"

namespace {

// A templates folder is a shallow tree; anything deeper is a mistake or a loop.
constexpr int kMaxTemplateCategoryDepth = 8;

bool IsTemplateFile(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  std::u16string ending = entry.path().extension().u16string();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
  return ending == kTemplateExtension;
}

void FillTemplateCategory(const std::filesystem::path& folder, KVTemplateCategory* category,
                  std::vector<KVTemplateCategory>& into, int depth) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return;
  std::vector<std::filesystem::directory_entry> sorted;
  for (const auto& entry : entries) sorted.push_back(entry);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entry : sorted) {
    if (category != nullptr && IsTemplateFile(entry)) category->templates.push_back(entry.path().u16string());
  }
  if (depth >= kMaxTemplateCategoryDepth) return;
  for (const auto& entry : sorted) {
    if (!entry.is_directory(error) || entry.is_symlink(error)) continue;
    KVTemplateCategory child;
    child.name = entry.path().filename().u16string();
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
  description.title = std::filesystem::path(path).stem().u16string();
  std::unique_ptr<CKVDocument> document =
      OpenDocumentDetached(path, kFileKindTemplate | kFileKindDocument | kFileKindVersion1Document);
  if (!document) {
    description.problem = u"This template cannot be read: the file is damaged or is no drawing.";
    description.description = description.problem;
    return description;
  }
  if (const std::u16string title = document->GetTitleCell().GetText(); !title.empty()) description.title = title;
  description.description = document->GetDescriptionCell().GetText();
  description.preview = LoadFilePreview(path);
  return description;
}
