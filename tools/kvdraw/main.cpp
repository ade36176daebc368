// kvdraw: runs a Kalvenstrom Basic program against a new document (the program sees it as
// `thisDoc`), saves the document in the native format with its page preview (as a template when
// the output's name ends in ".kvt"; with --script, the drawing keeps the given program as its own
// script for its user to run), reads the file back and says what it holds; or opens a
// saved document and writes a PNG picture of each page, or exports it as PDF, Visio XML or DXF as
// File > Export does, or says which shapes and connectors it holds; or, in library mode, makes each shape the program drew on the first page a master of a
// library of masters, named as the shape is.
// Errors go to standard error; the exit status is 2 for a wrong command line or an unreadable
// program, 1 after any other failure.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "model/document_storage/library_file.h"
#include "documents/files/document_model_open.h"
#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "formats/dxf/export/dxf_exporter_install.h"
#include "formats/export/flash_export_params.h"
#include "formats/flash/export/flash_export_document.h"
#include "formats/html/html_export.h"
#include "formats/pdf/eps/eps_export.h"
#include "formats/pdf/pdf_export.h"
#include "formats/powerpoint/export/ppt_export_file.h"
#include "formats/text/outline_export.h"
#include "formats/text/outline_options.h"
#include "formats/visio/visio_export.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/index_decoder.h"
#include "model/document/scripts/container_script.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file.h"
#include "model/document/scripts/document_script.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/smart_connector.h"
#include "model/placed/glue_index.h"
#include "model/text/text_block.h"
#include "platform/locale_settings.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "render/qt_start_notices.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "render/library_icons.h"
#include "render/preview_renderer.h"
#include "render/raster_lib_qt.h"
#include "script/values/date_record.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/script_error.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"
#include "tools/kvdraw/page_images.h"

namespace {

// Script output goes to standard output.
class DrawingDocument : public CKVDocument {
 public:
  void WriteOutput(const std::u16string& text) override {
    std::printf("%s\n", kvplatform::Utf16ToUtf8String(text).c_str());
  }
};

// "FILE:LINE: " of an error: the included file it arose in, else the program itself.
std::string ErrorPlace(const char* program, const CBSrcModule* module, int32_t line) {
  std::string place = module != nullptr && module->FileName()
                          ? kvplatform::Utf16ToUtf8String(*module->FileName())
                          : std::string(program);
  if (line > 0) place += ":" + std::to_string(line);
  return place + ": ";
}

// Run-time errors are written as "FILE:LINE: Runtime error N: ..."; other messages of the run
// (message boxes) as the headless host writes them.
class DrawingMessages : public kvplatform::HeadlessUiHost {
 public:
  explicit DrawingMessages(const char* program) : m_program(program) {}
  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override {
    const CBErrItem& error = GetScriptError().Current();
    if (error.code <= 0) return HeadlessUiHost::ShowAppMessage(text, flags, title);
    std::fprintf(stderr, "%s%s\n", ErrorPlace(m_program, error.module, error.line).c_str(),
                 FormatRuntimeErrorMessage(error.code, error.text, 0).c_str());
    return kvplatform::DefaultMessageAnswer(flags);
  }

 private:
  const char* m_program;
};

constexpr std::uintmax_t kMaxSourceBytes = std::uintmax_t{16} << 20;

bool ReadProgram(const char* path, std::string& source) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) ||
      std::filesystem::file_size(path, error) > kMaxSourceBytes || error) {
    std::fprintf(stderr, "kvdraw: %s is not a readable program of at most 16 MB\n", path);
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  source.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return static_cast<bool>(file) || file.eof();
}

int32_t CountShapes(CKVDocument& document) {
  int32_t count = 0;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    count += document.GetPageAt(i)->CountPaintsDeep();
  }
  return count;
}

// Connectors with a line to draw: a direct one always, one that routes itself once routed.
int32_t CountRoutedConnectors(CKVDocument& document) {
  int32_t count = 0;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    for (const auto& paint : document.GetPageAt(i)->Children()) {
      if (CKVSmartConnector* smart = paint->AsSmartConnector()) {
        count += smart->GetRouteState().route.empty() ? 0 : 1;
      } else if (paint->AsConnector() != nullptr) {
        ++count;
      }
    }
  }
  return count;
}

void PrintUsage() {
  std::fprintf(stderr,
               "usage: kvdraw PROGRAM.kvb OUTPUT.kvd|OUTPUT.kvt\n"
               "       kvdraw --script SCRIPT.kvb PROGRAM.kvb OUTPUT.kvd|OUTPUT.kvt\n"
               "       kvdraw --png FOLDER DOCUMENT.kvd|DOCUMENT.kvx|DOCUMENT.vdx|DOCUMENT.dxf|DOCUMENT.ppt|DOCUMENT.txt\n"
               "       kvdraw --pdf OUTPUT.pdf DOCUMENT.kvd|DOCUMENT.kvx|DOCUMENT.vdx|DOCUMENT.dxf\n"
               "       kvdraw --export OUTPUT.pdf|OUTPUT.vdx|OUTPUT.dxf|OUTPUT.eps|OUTPUT.html|OUTPUT.txt|OUTPUT.swf|OUTPUT.ppt DOCUMENT.kvd|DOCUMENT.kvx|DOCUMENT.vdx|DOCUMENT.dxf\n"
               "       kvdraw --library PROGRAM.kvb OUTPUT.kvl\n"
               "       kvdraw --describe DOCUMENT.kvd|DOCUMENT.kvx|DOCUMENT.vdx|DOCUMENT.dxf|DOCUMENT.ppt|DOCUMENT.txt\n"
               "       kvdraw --frames DOCUMENT.kvd|DOCUMENT.kvx|DOCUMENT.vdx|DOCUMENT.dxf\n");
}

// What a drawable goes by in a description: its name, else its text, else "-".
std::string DescribedLabel(CKVPaint& paint) {
  std::u16string label = paint.GetNameCell().GetText();
  if (label.empty() && paint.FindTextBlock() != nullptr) label = paint.FindTextBlock()->GetText();
  return label.empty() ? "-" : kvplatform::Utf16ToUtf8String(label);
}

// The same for the object an end is glued to: "(loose)" for none, "?" for an id naming nothing.
std::string DescribedEnd(CKVDocument& document, int32_t id) {
  if (id < 0) return "(loose)";
  CKVCommonObj* object = document.FindObjectById(id);
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  return paint != nullptr ? DescribedLabel(*paint) : "?";
}

// What a saved document's pages hold, one line a drawable at the top of a page: "shape NAME",
// "group NAME of COUNT" with the number of its direct members, or "connector BEGIN -> END" with
// the shapes its ends are glued to; with several pages each page's lines follow a "page NAME"
// line.
int DescribeDocument(const char* documentPath) {
  std::unique_ptr<CKVDocument> document = OpenDocumentModelFile(std::filesystem::path(documentPath));
  if (!document) {
    std::fprintf(stderr, "kvdraw: %s: the document could not be opened\n", documentPath);
    return 1;
  }
  CKVGlueIndex& glue = document->GetGlueIndex();
  // A drawing of several pages says where each begins; a one-page drawing needs no heading.
  const bool headed = document->GetPageCount() > 1;
  for (int32_t i = 0; i < document->GetPageCount(); ++i) {
    if (headed) std::printf("page %s\n", kvplatform::Utf16ToUtf8String(document->GetPageAt(i)->GetName()).c_str());
    for (const auto& paint : document->GetPageAt(i)->Children()) {
      if (paint->AsConnector() != nullptr) {
        std::printf("connector %s -> %s\n", DescribedEnd(*document, glue.GetBeginLink(paint->GetId())).c_str(),
                    DescribedEnd(*document, glue.GetEndLink(paint->GetId())).c_str());
      } else if (CKVGroup* group = paint->AsGroup()) {
        std::printf("group %s of %d\n", DescribedLabel(*paint).c_str(), group->GetPaintCount());
      } else {
        std::printf("shape %s\n", DescribedLabel(*paint).c_str());
      }
    }
  }
  return 0;
}

// Where the drawables at the top of the first page lie: one line "NAME LEFT TOP RIGHT BOTTOM" each,
// the edges of its frame in model units.
int DescribeFrames(const char* documentPath) {
  std::unique_ptr<CKVDocument> document = OpenDocumentModelFile(std::filesystem::path(documentPath));
  if (!document || document->GetPageCount() == 0) {
    std::fprintf(stderr, "kvdraw: %s: the document could not be opened\n", documentPath);
    return 1;
  }
  for (const auto& paint : document->GetPageAt(0)->Children()) {
    KV_DRECT frame = paint->GetWorldBounds();
    frame.Normalize();
    std::printf("%s %.3f %.3f %.3f %.3f\n", DescribedLabel(*paint).c_str(), frame.left, frame.top, frame.right, frame.bottom);
  }
  return 0;
}

// The pictures of a saved document's pages, drawn from what the file holds.
int WriteDocumentPages(const char* folder, const char* documentPath) {
  std::unique_ptr<CKVDocument> document =
      OpenDocumentModelFile(std::filesystem::path(documentPath));
  if (!document) {
    std::fprintf(stderr, "kvdraw: %s: the document could not be opened\n", documentPath);
    return 1;
  }
  const std::string stem = std::filesystem::path(documentPath).stem().string();
  return WritePageImages(*document, folder, stem) ? 0 : 1;
}

// Prints a saved document's pages to a PDF file, laid out on its paper as its print setup says.
int PrintDocumentPdf(const char* pdfPath, const char* documentPath) {
  std::unique_ptr<CKVDocument> document =
      OpenDocumentModelFile(std::filesystem::path(documentPath));
  if (!document) {
    std::fprintf(stderr, "kvdraw: %s: the document could not be opened\n", documentPath);
    return 1;
  }
  CKVPrintLayout layout(document.get());
  std::u16string cause;
  if (!PrintDocumentToPdf(*document, layout, std::filesystem::path(pdfPath), KVPrintJobOptions{},
                          &cause)) {
    std::fprintf(stderr, "kvdraw: %s: %s\n", pdfPath, kvplatform::Utf16ToUtf8String(cause).c_str());
    return 1;
  }
  std::printf("Printed %s: %d sheet(s)\n", pdfPath, layout.GetSheetCount());
  return 0;
}

// Exports a saved document's pages as PDF, each at its page size, as File > Export does.
// The export of File > Export that the output's extension names: Visio XML for ".vdx", EPS (the
// document's current page) for ".eps", web pages with the document's kept options for ".html"
// and ".htm", a PowerPoint presentation for ".ppt", else PDF.
int ExportDocumentFile(const char* outputPath, const char* documentPath) {
  std::string extension = std::filesystem::path(outputPath).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::unique_ptr<CKVDocument> document = OpenDocumentModelFile(std::filesystem::path(documentPath));
  if (!document) {
    std::fprintf(stderr, "kvdraw: %s: the document could not be opened\n", documentPath);
    return 1;
  }
  const std::u16string output = kvplatform::Utf8ToUtf16String(outputPath);
  if (extension == ".txt") {
    // The outline of the tree that hangs from the first page's first shape, with the stored options.
    CKVPage* page = document->GetPageAt(0);
    std::u16string error;
    if (page == nullptr ||
        !ExportOutlineFile(*document, *page, FirstOutlineStart(*page),
                           LoadOutlineExportOptions(kvplatform::CurrentUserSettings()), output, error)) {
      std::fprintf(stderr, "kvdraw: %s: %s\n", outputPath, kvplatform::Utf16ToUtf8String(error).c_str());
      return 1;
    }
    std::printf("Exported %s\n", outputPath);
    return 0;
  }
  if (extension == ".swf") {
    // A Flash movie with the user's stored Flash settings.
    const FlashExportParams params;
    std::u16string error;
    if (!ExportDocumentAsFlash(*document, output, params, error)) {
      std::fprintf(stderr, "kvdraw: %s: %s\n", outputPath, kvplatform::Utf16ToUtf8String(error).c_str());
      return 1;
    }
    std::printf("Exported %s: %d page(s)\n", outputPath, document->GetPageCount());
    return 0;
  }
  if (extension == ".ppt") {
    std::string diagnostic;
    if (!ExportDocumentAsPowerPoint(*document, output, &diagnostic)) {
      std::fprintf(stderr, "kvdraw: %s: %s\n", outputPath, diagnostic.c_str());
      return 1;
    }
    std::printf("Exported %s: %d page(s)\n", outputPath, document->GetPageCount());
    return 0;
  }
  // The same writers the editor's File > Export dispatches to for these formats.
  const bool written = extension == ".vdx"   ? ExportDocumentAsVisioXml(*document, output)
                       : extension == ".dxf" ? document->ExportDxf(output)
                       : extension == ".eps" ? ExportDocumentAsEps(*document, output)
                       : extension == ".html" || extension == ".htm" ? ExportDocumentAsHtml(*document, output)
                                             : ExportDocumentAsPdf(*document, output);
  if (!written) return 1;
  std::printf("Exported %s: %d page(s)\n", outputPath, document->GetPageCount());
  return 0;
}

// Compiles and runs the program against the document; 0 when it ran without errors.
int DrawWithProgram(const char* programPath, DrawingDocument& document) {
  std::string source;
  if (!ReadProgram(programPath, source)) return 2;

  document.InitNewDocument();
  document.ResetProgram(16, 32);
  CBProgram& program = *document.GetProgram();
  program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  bool failed = false;
  const int result = program.Compile([&](const std::u16string& text, const CBErrItem* item) {
    if (item == nullptr) {
      std::fprintf(stderr, "%s%s\n", ErrorPlace(programPath, nullptr, 0).c_str(),
                   kvplatform::Utf16ToUtf8String(text).c_str());
    } else {
      std::fprintf(stderr, "%s%s\n", ErrorPlace(programPath, item->module, item->line).c_str(),
                   FormatCompileErrorMessage(item->code, item->text, 0).c_str());
    }
    failed = true;
  });
  if (result == CBProgram::kNoSource) {
    std::fprintf(stderr, "kvdraw: %s: the program is empty: nothing to draw\n", programPath);
    return 1;
  }
  if (failed || result != CBProgram::kCompiled) {
    if (!failed) std::fprintf(stderr, "kvdraw: %s: the program did not compile\n", programPath);
    return 1;
  }
  // The run is one user action: what it changed is recalculated when it ends, as after any
  // command, so the last connector drawn is routed too.
  document.BeginUserAction(true);
  program.Run(ScriptPermission::kAllowed);
  document.EndUserAction(false);
  if (GetScriptError().reportedRuntimeErrors > 0) return 1;
  // The program made the drawing; the drawing does not carry it (a template made this way would
  // otherwise hand its maker to every new drawing as the drawing's own script).
  document.ClearScript();
  return 0;
}

// The library of masters made from the shapes of the document's first page: each master takes
// its shape's name and description, a copy of the shape and the icon drawn from it.
int WriteLibraryFromPage(DrawingDocument& document, const char* libraryPath) {
  CKVLibrary library;
  library.SetTitle(document.GetTitleCell().GetText());
  library.SetSubject(document.GetSubjectCell().GetText());
  library.SetAuthor(document.GetAuthorCell().GetText());
  library.SetCompany(document.GetCompanyCell().GetText());
  library.SetDescription(document.GetDescriptionCell().GetText());
  CKVPage* page = document.GetPageCount() > 0 ? document.GetPageAt(0) : nullptr;
  if (page == nullptr || page->Children().empty()) {
    std::fprintf(stderr, "kvdraw: %s: the program drew no shape to make a master of\n", libraryPath);
    return 1;
  }
  for (const auto& paint : page->Children()) {
    auto master = std::make_unique<CKVMasterObject>();
    master->SetName(paint->GetNameCell().GetText());
    master->SetDescription(paint->GetDescriptionCell().GetText());
    CKVMasterObject* added = library.AddMaster(std::move(master));
    if (added->MakeContentFrom(*paint) == nullptr) {
      std::fprintf(stderr, "kvdraw: %s: the shape \"%s\" could not be made a master\n", libraryPath,
                   kvplatform::Utf16ToUtf8String(added->GetName()).c_str());
      return 1;
    }
    added->RenderIcon();
  }
  const std::u16string path = kvplatform::Utf8ToUtf16String(libraryPath);
  if (!SaveFileAtomically(path, &library,
                          [&](CKVBinArch& archive) { return WriteNativeLibraryToArchive(archive, library); })) {
    std::fprintf(stderr, "kvdraw: %s: the library was not saved\n", libraryPath);
    return 1;
  }
  CKVLibrary loaded;
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr) ||
      ReadLibraryFromArchive(archive, loaded, path).read != KVLibraryFileRead::kNative) {
    std::fprintf(stderr, "kvdraw: %s: the saved library does not read back\n", libraryPath);
    return 1;
  }
  std::string names;
  for (int32_t i = 0; i < loaded.GetMasterCount(); ++i) {
    names += (i == 0 ? "" : ", ") + kvplatform::Utf16ToUtf8String(loaded.GetMaster(i)->GetName());
  }
  std::printf("Saved %s: %d master(s); read back %d: %s.\n", libraryPath, library.GetMasterCount(),
              loaded.GetMasterCount(), names.c_str());
  return 0;
}

int RunLibraryProgram(const char* programPath, const char* libraryPath) {
  DrawingDocument document;
  const int status = DrawWithProgram(programPath, document);
  return status != 0 ? status : WriteLibraryFromPage(document, libraryPath);
}

// The document's own script, which a user of the saved drawing runs, is a file of its own so
// that it is not the program that drew the drawing.
int RunProgram(const char* programPath, const char* documentPath, const char* scriptPath) {
  DrawingDocument document;
  if (const int status = DrawWithProgram(programPath, document); status != 0) return status;
  if (scriptPath != nullptr) {
    std::string script;
    if (!ReadProgram(scriptPath, script)) return 2;
    document.ResetProgram(16, 32);
    document.GetProgram()->MainModule().SetText(script.c_str(), static_cast<int32_t>(script.size()));
  }

  const std::u16string path = kvplatform::Utf8ToUtf16String(documentPath);
  // A ".kvt" output is a template: new drawings start from it, untitled.
  document.GetFileState().isTemplate = std::filesystem::path(documentPath).extension() == ".kvt";
  if (!SaveNativeDocumentFile(document, path)) {
    std::fprintf(stderr, "kvdraw: %s: the document was not saved\n", documentPath);
    return 1;
  }
  std::unique_ptr<CKVDocument> loaded = LoadNativeDocumentFile(path);
  if (!loaded) {
    std::fprintf(stderr, "kvdraw: %s: the saved document does not read back\n", documentPath);
    return 1;
  }
  std::printf("Saved %s: %d page(s), %d shape(s); read back %d page(s), %d shape(s), "
              "%d connector(s) routed.\n",
              documentPath, document.GetPageCount(), CountShapes(document),
              loaded->GetPageCount(), CountShapes(*loaded), CountRoutedConnectors(*loaded));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool pictures = argc == 4 && std::string(argv[1]) == "--png";
  const bool pdf = argc == 4 && std::string(argv[1]) == "--pdf";
  const bool exported = argc == 4 && std::string(argv[1]) == "--export";
  const bool library = argc == 4 && std::string(argv[1]) == "--library";
  const bool describe = argc == 3 && std::string(argv[1]) == "--describe";
  const bool frames = argc == 3 && std::string(argv[1]) == "--frames";
  const bool withScript = argc == 5 && std::string(argv[1]) == "--script";
  if (argc != 3 && !pictures && !pdf && !exported && !library && !withScript) {
    PrintUsage();
    return 2;
  }
  // Every drawing is off-screen: no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  DropQtRuntimeFolderNotice();
  InstallDrawingPorts();
  // The page images of the web-page export are written through the raster library.
  InstallRasterLib();
  InstallLibraryIconHost();
  InstallDxfExporter();
  // New text names the editor's default face, so a drawing made here reads the same there.
  SetDefaultFace(kDefaultFaceName);
  // Run-time errors of a program are told with the program's name and line.
  DrawingMessages host(pictures || pdf || exported || withScript ? argv[3] : library || describe || frames ? argv[2] : argv[1]);
  SetScriptMessageSink(&host);
  GetScriptLocale() = kvplatform::ReadSystemLocale();
  InstallScriptRunTime();
  InstallFormulaEngine();
  RegisterDocumentScriptClass();
  RegisterContainerScriptClasses();
  KVDrawnPreviewFileHost fileHost;
  SetDocumentFileHost(&fileHost);
  const int status = describe  ? DescribeDocument(argv[2])
                     : frames  ? DescribeFrames(argv[2])
                     : pictures ? WriteDocumentPages(argv[2], argv[3])
                     : pdf     ? PrintDocumentPdf(argv[2], argv[3])
                     : exported ? ExportDocumentFile(argv[2], argv[3])
                     : library ? RunLibraryProgram(argv[2], argv[3])
                     : withScript ? RunProgram(argv[3], argv[4], argv[2])
                               : RunProgram(argv[1], argv[2], nullptr);
  SetDocumentFileHost(nullptr);
  ReleaseGuiApplication();
  return status;
}
