// Template Gallery... and Control Panel...: run their dialog and carry out what the user chose,
// through what the application offers them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

class CKVStartHost {
 public:
  virtual ~CKVStartHost() = default;
  virtual QWidget* DialogParent() = 0;
  // The templates folder as an absolute path; empty when none is set.
  virtual std::u16string TemplatesFolder() = 0;
  virtual std::vector<std::u16string> RecentFiles() = 0;
  virtual bool UseStartupDialog() = 0;
  virtual void SetUseStartupDialog(bool on) = 0;
  // "StartTemplatePage": the category the gallery opens at.
  virtual std::u16string StartTemplatePage() = 0;
  virtual void SetStartTemplatePage(const std::u16string& category) = 0;
  // File New or File Open.
  virtual void RunCommand(uint32_t id) = 0;
  // A template opens as a new untitled drawing; any other file as itself.
  virtual void OpenDocument(const std::u16string& path) = 0;
  // The address the start screen's support button writes to.
  virtual std::u16string SupportAddress() = 0;
  // Through the program's link rules.
  virtual void OpenLink(const std::u16string& address) = 0;
};

// Template Gallery...; `category`, when not empty, is selected at open in place of the last one.
void RunTemplateGallery(CKVStartHost& host, const std::u16string& category = {});
// Control Panel..., and the start at an empty start.
void RunStartDialog(CKVStartHost& host);
// What an end code of the start screen does: a template code opens the template from its category
// folder of the templates folder as a new drawing; a gallery code stores its category as the one
// the gallery opens at, then runs Template Gallery...; any other code does nothing.
void CarryOutStartCode(CKVStartHost& host, int code);
