// "HTML Properties": the web-page export's options kept by the document (the picture format and
// its size, the page background colour, and whether the pages carry object links, previous and
// next links, the linked documents and a folder of their own), and, during an export, which
// pages are written. Opened without a page list it edits the document's stored defaults only.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/base/dialog.h"
#include "formats/export/image_export_options.h"
#include "model/document/document_file_state.h"

class CKVDocument;
class CKVFormatRegistry;
class CKVPage;
class QWidget;

inline constexpr int32_t kHtmlPropsDialogId = 556;
inline constexpr int32_t kHtmlGifRadio = 1001;
inline constexpr int32_t kHtmlPngRadio = 1002;
inline constexpr int32_t kHtmlJpegRadio = 1003;
inline constexpr int32_t kHtmlImagePropertiesButton = 1004;
inline constexpr int32_t kHtmlHyperlinksCheck = 1015;
inline constexpr int32_t kHtmlNavigationCheck = 1016;
inline constexpr int32_t kHtmlLinkedDocsCheck = 1017;
inline constexpr int32_t kHtmlCreateFolderCheck = 1018;
inline constexpr int32_t kHtmlBackgroundButton = 1021;
inline constexpr int32_t kHtmlPageList = 1022;

inline constexpr char16_t kHtmlReplaceQuestion[] = u"Target path is exist. Do you want to replace all same files?";
inline constexpr char16_t kHtmlBackgroundPageMark[] = u"     .[background page]";

// One page the exporter may write; the dialog clears the flag of a page the user left out.
struct KVHtmlPageEntry {
  std::u16string name;
  CKVPage* page = nullptr;  // not owned
  uint8_t exportFlag = 1;
};


class CKVHTMLPropDlg : public CKVDialog {
 public:
  // Starts from a copy of the document's settings.
  explicit CKVHTMLPropDlg(CKVDocument* document, QWidget* parent = nullptr);

  // The exporter's pages (they must outlive the dialog) and the index of the current one; none
  // leaves the list disabled.
  void SetPageList(std::vector<KVHtmlPageEntry>* entries, int32_t currentIndex);
  // The file the export writes; with the create-folder switch on, OK asks before it replaces the
  // folder named after it.
  void SetTargetPath(const std::u16string& path) { m_targetPath = path; }
  // The zoom of the document's active view, taken for pictures "as shown"; none: 1.0.
  void SetViewZoom(double zoom) { m_viewZoom = zoom; }
  // The rows the picture options come from; none offers every colour depth.
  void SetFormatRegistry(const CKVFormatRegistry* registry) { m_registry = registry; }

  // The options as the dialog holds them; written into the document on OK.
  const KVExportSettings& GetSettings() const { return m_settings; }
  KVImageSizeRecord GetImageRecord() const;
  int16_t GetColourDepth() const { return static_cast<int16_t>(m_settings.imageMode); }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  void FillPageList();
  void ShowBackground();
  void ChooseBackground();
  void EditImageProperties();
  bool ReplaceDeclined() const;
  // Clears the export flag of every page the user left out.
  void MarkLeftOutPages();

  CKVDocument* m_document;  // not owned
  KVExportSettings m_settings;
  uint8_t m_createFolderAtStart = 0;
  std::u16string m_targetPath;
  std::vector<KVHtmlPageEntry>* m_pages = nullptr;  // not owned
  int32_t m_currentPage = -1;
  double m_viewZoom = 1.0;
  const CKVFormatRegistry* m_registry = nullptr;  // not owned
};

// The document properties' "Default settings...": the dialog without a page list; OK stores the
// options in the document. True when they were stored.
bool EditHtmlExportDefaults(CKVDocument& document, QWidget* parent);
