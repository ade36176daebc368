// What the templates folder offers: its sub-folders as categories (templates lying in the folder
// itself are the program's defaults, not a category), and for each template file its title,
// description and preview as the gallery shows them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QImage>

// The file name ending of a template.
inline constexpr std::u16string_view kTemplateExtension = u".kvt";

struct KVTemplateCategory {
  std::u16string name;
  // The full paths of the category's own templates, sorted by name.
  std::vector<std::u16string> templates;
  std::vector<KVTemplateCategory> children;
};

// The categories under the folder, sorted by name; none when it is no readable folder. Folders
// nested deeper than a few levels, and links that lead back up, are not followed.
std::vector<KVTemplateCategory> ScanTemplateFolder(const std::filesystem::path& folder);

struct KVTemplateDescription {
  std::u16string path;
  // The stored title, else the file name without its ending.
  std::u16string title;
  std::u16string description;
  // The stored picture of the first page; null when the file keeps none.
  QImage preview;
  // Why the file cannot be used, for the user; empty for a readable template.
  std::u16string problem;
};

// Reads the template's stored properties and picture; a file that is no readable drawing or
// template keeps its file-name title and says so in `problem`.
KVTemplateDescription DescribeTemplate(const std::u16string& path);
