// The application's preferences as held in memory, with the defaults a first start uses. The
// application reads and writes them under the registry values named beside each member.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/draw/device_types.h"

// The predefined page sizes of the page-size preference, in the order of their numbers.
struct KVPredefinedPageSize {
  const char16_t* name;
  const char16_t* width;  // length texts with their unit
  const char16_t* height;
};
inline constexpr int32_t kPredefinedPageSizeCount = 10;
// Null outside 0..9.
const KVPredefinedPageSize* GetPredefinedPageSize(int32_t index);

class CKVPreferences {
 public:
  static constexpr int32_t kPageSizeA4 = 5;

  CKVPreferences();
  virtual ~CKVPreferences();

  uint8_t m_scriptOutputWindow = 0;   // AppPrefsAdvanced BasicOutWnd
  uint8_t m_useTemplate = 1;          // AppPrefsDefault UsingTempl
  std::u16string m_templateFile;      // AppPrefsDefault TemplFileName
  int32_t m_measureUnit = 8;          // AppPrefsDefault MeasureUnit: millimetres
  int32_t m_angleUnit = 13;           // AppPrefsDefault MeasureUnitAngle: radians
  int32_t m_snapSensitivity = 15;     // AppPrefsDefault SnapSens
  int32_t m_pageSizeKind = 0;         // AppPrefsDefault PageSizeType
  int32_t m_predefinedPageSize = kPageSizeA4;  // AppPrefsDefault PagePredefSizeIndx
  std::u16string m_customPageWidth;   // AppPrefsDefault PageCustSizeX
  std::u16string m_customPageHeight;  // AppPrefsDefault PageCustSizeY
  std::u16string m_documentsFolder;   // AppPrefsPath PathDocs
  std::u16string m_templatesFolder;   // AppPrefsPath PathTempls
  std::u16string m_librariesFolder;   // AppPrefsPath PathLibs
  std::u16string m_helpFolder;        // AppPrefsPath PathHelp
  std::u16string m_browser;           // AppPrefsPath PathBrowser
  std::u16string m_searchPage;        // AppPrefsPath PathSearcher
  uint8_t m_startupDialog = 1;        // AppPrefsView UseStartupDlg
  uint8_t m_libraryTips = 1;          // AppPrefsView UseLibTips
  uint8_t m_shapeTips = 1;            // AppPrefsView UseShapeTips
  uint8_t m_controlTips = 1;          // AppPrefsView UseCtrlTips
  int32_t m_greekingSize = 4;         // AppPrefsView GreekPoints
  uint8_t m_autoZoom = 1;             // AppPrefsView UseAutoZoom
  int32_t m_autoZoomSize = 8;         // AppPrefsView AutoZoomPoints
  COLORREF m_pageColor = 0xFFFFFF;    // AppPrefsView ColorPageFore
  COLORREF m_pageBackground;          // AppPrefsView ColorPageBack
  COLORREF m_gridColor = 0xC0C0C0;    // AppPrefsView ColorGrid
  COLORREF m_libraryBackground;       // AppPrefsView ColorLibBack
  COLORREF m_libraryText;             // AppPrefsView ColorLibText
  uint8_t m_dockingWindows = 1;       // AppPrefsView UseWndDock
  uint8_t m_autoScroll = 1;           // AppPrefsView UseAutoScroll
  uint8_t m_trueSizeFonts = 1;        // AppPrefsView UseWysywygFonts
  uint8_t m_markTextLinks = 1;        // AppPrefsView MarkTextLinks
  uint8_t m_smartToolSwitching = 0;   // AppPrefsView SmartToolSwitching
  uint8_t m_autoBackup = 1;           // AppPrefsSave UseAutoBackup
  int32_t m_backupDelay = 5;          // AppPrefsSave BackupDelay
  uint8_t m_warnOnXmlSave = 1;        // AppPrefsSave XMLSaveWarn
  uint8_t m_warnOnXmlOpen = 1;        // AppPrefsSave XMLOpenWarn
  int32_t m_defaultSaveFormat = 1;    // AppPrefsSave SaveDefFormat
  uint8_t m_saveWorkspace = 1;        // AppPrefsSave SaveWorkspaceWithDoc
  uint8_t m_logFile = 1;              // AppPrefsSave UseLogFile
  std::u16string m_logFileName;       // AppPrefsSave LogFileName
  uint8_t m_plugIns = 1;              // AppPrefsAdvanced EnablePlugins
  uint8_t m_autoRunScripts = 0;       // AppPrefsAdvanced EnableAutorun: off until the user allows it
  uint8_t m_scriptEditor = 1;         // AppPrefsAdvanced EnableEditor
  uint8_t m_externalFiles = 1;        // AppPrefsAdvanced EnableExtFiles
  std::u16string m_scriptFont;        // AppPrefsAdvanced BasicFont
  int32_t m_scriptFontSize = 10;      // AppPrefsAdvanced BasicFontSize
};
