// Taking paths apart and joining them, on text. Three characters separate path parts: the
// backslash, ':' and '/', because documents store Windows-style paths; relative paths are written
// with backslashes. Only IsAbsolutePath and FindFileInFolders touch the file system, and there a
// stored path's backslashes are read as '/' (see docs/representation.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

bool IsPathSeparator(char16_t c);

// The last separator at or before `start` (-1: from the end); -1 when there is none.
int32_t FindLastSeparator(std::u16string_view path, int32_t start = -1,
                          char16_t* found = nullptr);
// The first separator at or after `start` (-1: the last character); -1 when there is none or
// `start` is past the end.
int32_t FindNextSeparator(std::u16string_view path, int32_t start = -1,
                          char16_t* found = nullptr);

// The text before the last separator; empty when there is none or it is the first character.
std::u16string GetPathFolder(std::u16string_view path);
// The text after the last separator; without `keepExtension` an extension of at most three
// characters is dropped with its dot.
std::u16string GetPathFileTitle(std::u16string_view path, bool keepExtension);
// The text after the last dot of the file name; empty without one.
std::u16string GetPathExtension(std::u16string_view path);
// Folder (with its last separator), title and extension. False, writing nothing, for an empty
// path or when neither folder nor title is asked for.
bool SplitPath(std::u16string_view path, std::u16string* folder, std::u16string* title,
               std::u16string* extension);
// Makes every '/' and ':' a backslash, after the first ":\" when there is one.
void NormalizeSeparators(std::u16string& path);

// The file's path relative to the base folder (given without a trailing separator).
void MakeRelativePath(std::u16string_view path, std::u16string_view base, std::u16string& out);
// The relative path joined to the base folder, its leading ".." steps taken off the base.
void MakeAbsolutePath(std::u16string_view relative, std::u16string_view base,
                      std::u16string& out);

// A path that needs no folder to be found: on this system one that starts at the root '/'
// (backslashes read as '/', so a network path "\\server\share" is one too). Paths with a drive
// letter name no place here and are not absolute.
bool IsAbsolutePath(std::u16string_view path);
// An absolute path that is an existing file, or the first of the folders in which the relative
// path is an existing file (or folder, with `acceptFolders`). `out` gets the path found, in the
// file system's form, and is left alone when nothing is found.
bool FindFileInFolders(std::u16string_view path, std::u16string& out,
                       const std::u16string* folders, int32_t count, bool acceptFolders);

// A file path a document keeps (of a linked file, a library), found again: the stored path
// itself, made absolute against the base path when `relative` is set and a base is given; else,
// for a file moved with the document, the stored file name after the base path's last separator
// (a document's path gives its folder). True when the candidate in `out` is an existing regular
// file, then in the file system's form; false with `out` holding the last candidate tried.
bool ResolveStoredFilePath(std::u16string_view stored, const std::u16string* base, bool relative,
                           std::u16string& out);
// An empty text takes the holder's default path, resolved as above: true with the file found;
// false, with the text set to the default path, when it is not found. A text that is not empty
// stays and gives true; with an empty default nothing changes and the answer is false.
bool UseDefaultStringIfEmpty(std::u16string_view defaultString, bool relative, const std::u16string* base,
                             std::u16string& text);
