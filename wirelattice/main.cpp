// wirelattice: the diagram editor. With a display it opens the main window (and the documents the
// command line names); without one (or with --pictures) it opens the document off-screen and
// writes a PNG picture of each page and one PDF of all pages, saying where. --print-to-pdf prints
// a document to a PDF file as its print layout places it, with or without a display.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "app/desktop/desktop_handoff.h"
#include "app/desktop/desktop_registration.h"
#include "app/startup/kalvenstrom_app.h"
#include "app/startup/local_open_server.h"
#include "database/db_script_classes.h"
#include "documents/documents_context.h"
#include "documents/files/document_model_open.h"
#include "documents/files/document_opener.h"
#include "documents/files/kalven_doc_manager.h"
#include "documents/files/kalven_document_template.h"
#include "documents/kalven_doc.h"
#include "documents/printing/document_file_printing.h"
#include "documents/printing/print_command.h"
#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/system_printer.h"
#include "formats/dxf/export/dxf_exporter_install.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"
#include "model/document/scripts/container_script.h"
#include "model/document/scripts/document_script.h"
#include "model/document_storage/document_file.h"
#include "objtable/grid_frame.h"
#include "objtable/grid_view.h"
#include "objtable/grid_view_commands.h"
#include "platform/file_system.h"
#include "platform/launcher_registry.h"
#include "platform/locale_settings.h"
#include "platform/text_encoding.h"
#include "render/ports/install_ports.h"
#include "render/preview_renderer.h"
#include "render/qt_start_notices.h"
#include "render/raster_lib_qt.h"
#include "script/values/date_record.h"
#include "script/vm/run_time.h"
#include "scripteditor/script_windows.h"
#include "wirelattice/wizards_host.h"
#include "shell/frame/active_window.h"
#include "shell/frame/edit_group_frame.h"
#include "shell/frame/editor_ui_host.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/page_frame.h"
#include "shell/frame/qt_message_box.h"
#include "shell/framework/base_document.h"
#include "shell/message_box.h"
#include "tools/kvdraw/page_images.h"
#include "view/commands/text/text_sheet_runner.h"
#include "view/group/edit_group_view.h"
#include "view/kalven_view.h"

namespace {

constexpr char kPicturesSwitch[] = "--pictures";
constexpr char kPrintToPdfSwitch[] = "--print-to-pdf";
constexpr char kResetSwitch[] = "--reset-settings";
constexpr char kNoStartDialogSwitch[] = "--no-start-dialog";
constexpr char kDefaultPictureFolder[] = "wirelattice-pages";
// How long a start from the desktop waits for the running copy, which may first ask its user.
constexpr int kHandOffMilliseconds = 60000;

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && std::string(platform) == "offscreen") return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

void InstallEngines() {
  InstallDrawingPorts();
  // Pictures in documents and picture files shown as previews decode through it.
  InstallRasterLib();
  // File > Export writes DXF drawings through the DXF library beside the program.
  InstallDxfExporter();
  GetScriptLocale() = kvplatform::ReadSystemLocale();
  InstallScriptRunTime();
  InstallFormulaEngine();
  RegisterDocumentScriptClass();
  RegisterContainerScriptClasses();
  // Scripts' DBENGINE reaches databases through the ODBC driver manager.
  kvdb::InstallDatabaseScriptClasses();
}

int Usage() {
  std::fprintf(stderr, "usage: wirelattice [--reset-settings] [--no-start-dialog] [/dde] [DOCUMENT...]\n"
                       "       wirelattice --register-desktop | --unregister-desktop\n"
                       "       wirelattice --pictures FOLDER DOCUMENT\n"
                       "       wirelattice --print-to-pdf OUT.pdf DOCUMENT\n");
  return 2;
}

// A switch of two dashes that the program does not know: the command line is wrong.
bool HasUnknownSwitch(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--", 0) != 0) continue;
    if (argument != kPicturesSwitch && argument != kPrintToPdfSwitch && argument != kResetSwitch &&
        argument != kRegisterDesktopSwitch && argument != kUnregisterDesktopSwitch &&
        argument != kNoStartDialogSwitch) {
      return true;
    }
  }
  return false;
}

// Off-screen: every page of the document as PNG pictures, and its sheets in one PDF printed as
// --print-to-pdf prints them (text and lines as vectors), in the folder.
int DrawDocument(const std::filesystem::path& folder, const std::string& documentPath) {
  std::unique_ptr<CKVDocument> document = OpenDocumentModelFile(std::filesystem::path(documentPath));
  if (!document) {
    std::fprintf(stderr, "wirelattice: %s: the document could not be opened\n", documentPath.c_str());
    return 1;
  }
  const std::string stem = std::filesystem::path(documentPath).stem().string();
  if (!WritePageImages(*document, folder, stem)) return 1;
  const std::filesystem::path pdf = folder / (stem + ".pdf");
  CKVPrintLayout layout(document.get());
  std::u16string cause;
  if (!PrintDocumentToPdf(*document, layout, pdf, KVPrintJobOptions{}, &cause)) {
    std::fprintf(stderr, "wirelattice: %s: %s\n", pdf.string().c_str(),
                 kvplatform::Utf16ToUtf8String(cause).c_str());
    return 1;
  }
  std::printf("Wrote %d page(s) to %s\n", document->GetPageCount(), pdf.string().c_str());
  std::printf("No display: drew %s off-screen into %s\n", documentPath.c_str(), folder.string().c_str());
  return 0;
}

// Off-screen: the document's sheets into the PDF file, as printing lays them out.
int PrintToPdf(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication qt(argc, argv);
  InstallEngines();
  KVDrawnPreviewFileHost fileHost;
  SetDocumentFileHost(&fileHost);
  const std::filesystem::path pdf(argv[2]);
  const std::filesystem::path document(argv[3]);
  std::u16string cause;
  const bool printed = PrintDocumentFileToPdf(document, pdf, &cause);
  SetDocumentFileHost(nullptr);
  if (!printed) {
    std::fprintf(stderr, "wirelattice: %s\n", kvplatform::Utf16ToUtf8String(cause).c_str());
    return 1;
  }
  std::printf("Printed %s to %s\n", argv[3], argv[2]);
  return 0;
}

// The command line's print request (/p, /pt): the opened document on the named printer.
bool PrintFromCommandLine(CBaseDocument& document, const CKVCommandLineInfo& info) {
  auto* drawing = dynamic_cast<CKalvenDoc*>(&document);
  if (drawing == nullptr) return false;
  std::u16string cause;
  if (PrintDocumentOnPrinter(*drawing, info.m_printerName, &cause)) return true;
  std::fprintf(stderr, "wirelattice: %s\n", kvplatform::Utf16ToUtf8String(cause).c_str());
  return false;
}

// A page window: the page frame with its rulers and scroll strips around a drawing view. Show
// Table and Edit Group in that view open the object's own window through the drawing.
template <class Frame, class View>
QWidget* MakePageWindow(CBaseDocument& document) {
  auto* mainFrame = dynamic_cast<CMainFrame*>(GetMainWindow());
  if (mainFrame == nullptr) return nullptr;
  auto* frame = new Frame(mainFrame);
  auto* view = new View;
  view->AttachToDocument(&document);
  if (auto* drawing = dynamic_cast<CKalvenDoc*>(&document)) {
    view->SetObjectWindowOpener([drawing](int kind, CKVPaint& object) { drawing->OpenWindowFor(kind, object); });
  }
  if (!frame->OnCreateClient(view)) {
    delete frame;
    return nullptr;
  }
  mainFrame->AddDocumentFrame(frame);
  return frame;
}

QWidget* MakeDrawingWindow(CBaseDocument& document, CKVDocTemplate&) {
  return MakePageWindow<CPageFrame, CKalvenView>(document);
}

// A group's editing window has no page switcher; the document binds the group before the
// window's first update.
QWidget* MakeEditGroupWindow(CBaseDocument& document, CKVDocTemplate&) {
  return MakePageWindow<CEditGroupFrame, CEditGroupView>(document);
}

// The object table's window; the document binds its owner before the initial update.
QWidget* MakeObjectTableWindow(CBaseDocument& document, CKVDocTemplate&) {
  auto* mainFrame = dynamic_cast<CMainFrame*>(GetMainWindow());
  if (mainFrame == nullptr) return nullptr;
  auto* frame = new CGridFrame(mainFrame);
  auto* view = new CGridView;
  view->AttachToDocument(&document);
  frame->OnCreateClient(view);
  mainFrame->AddDocumentFrame(frame);
  return frame;
}

void InstallDocumentKinds() {
  InstallTextSheetRunner();
  CKalvenstromApp::SetDocManagerFactory([] { return std::make_unique<CKalvenDocManager>(); });
  CKalvenstromApp::SetDocumentOpeningFactory(
      [](CKVDocManager& manager, CKVApplication& application) -> std::unique_ptr<CKVDocumentOpening> {
        return std::make_unique<CKalvenDocOpener>(manager, application);
      });
  CKalvenstromApp::SetDocTemplateRegistrar([](CKVDocManager& manager) {
    KVDocumentWindowFactories windows;
    windows.drawing = MakeDrawingWindow;
    windows.editGroup = MakeEditGroupWindow;
    windows.objectTable = MakeObjectTableWindow;
    windows.script = MakeScriptEditorWindow;
    // The table's New Window opens another table on the same owner.
    SetTableWindowOpener([](CBaseDocument& document, CKVSIOwner* owner) {
      if (auto* drawing = dynamic_cast<CKalvenDoc*>(&document)) drawing->OpenObjectTableView(owner);
    });
    RegisterDocumentTemplates(manager, windows);
  });
  CKalvenstromApp::SetDirectPrinter(PrintFromCommandLine);
}

// Passes every box on and remembers what it said, so that an exit error the user was already
// shown is not printed a second time.
class KVRememberedBoxes : public KVMessageBoxFactory {
 public:
  explicit KVRememberedBoxes(KVMessageBoxFactory* shown) : m_shown(shown) {}
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    texts.push_back(request.text);
    SetMessageBoxFactory(m_shown);
    const int answer = MessageBoxFactory().ShowMessageBox(request);
    SetMessageBoxFactory(this);
    return answer;
  }
  bool Shown(const std::u16string& text) const {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  std::vector<std::u16string> texts;

 private:
  KVMessageBoxFactory* m_shown;  // null: the platform's own
};

int RunEditor(int argc, char** argv) {
  QApplication qt(argc, argv);
  // The launcher finds this program by the pair it records at every start; a key that cannot be
  // written leaves the launcher the programs it knew, and the editor starts all the same.
  std::u16string unrecorded;
  if (!kvplatform::RecordLauncherProgram(kvplatform::LauncherRegistryPath(), kvplatform::kLauncherMainProgramNumber,
                                         kvplatform::Utf8ToUtf16String(kvplatform::RunningProgramPath()),
                                         u"wirelattice", &unrecorded)) {
    std::fprintf(stderr, "wirelattice: %s\n", kvplatform::Utf16ToUtf8String(unrecorded).c_str());
  }
  InstallEngines();
  LendWizardsTheirDialogs();
  KVDrawnPreviewFileHost fileHost;
  SetDocumentFileHost(&fileHost);
  CKVQtMessageBoxFactory messageBoxes;
  // Off-screen nobody could answer a box: messages go to the error stream with their default answer.
  KVRememberedBoxes remembered(HasDisplay() ? &messageBoxes : nullptr);
  SetMessageBoxFactory(&remembered);
  // The dialogs, the tool kit and scripts ask through the platform's host: on a display it shows
  // the editor's boxes too (the headless one writes to the error stream).
  KVEditorUiHost uiHost(messageBoxes);
  if (HasDisplay()) kvplatform::SetUiHost(&uiHost);
  // The default printer, which new print layouts take; none leaves printing to a PDF file.
  std::unique_ptr<CKVSystemPrinter> printer = OpenSystemPrinter(u"");
  SetCurrentPrinterSettings(printer.get());
  InstallDocumentKinds();
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(kvplatform::Utf8ToUtf16String(argv[i]));
  // No copy took the desktop's request: this one serves it as a start of its own.
  arguments = DesktopStartOf(arguments, u"").localArguments;
  int status = 0;
  {
    CKalvenstromApp app;
    DocumentsContext().showDocumentStatus = [&app](const std::u16string& text) { app.SetStatusPaneTexts(&text); };
    if (app.InitInstance(arguments)) {
      status = QApplication::exec();
    } else {
      status = app.ExitStatus();
      if (!app.ExitError().empty() && !remembered.Shown(app.ExitError()))
        std::fprintf(stderr, "wirelattice: %s\n", kvplatform::Utf16ToUtf8String(app.ExitError()).c_str());
    }
    const int exitStatus = app.ExitInstance();
    if (status == 0) status = exitStatus;
    DocumentsContext().showDocumentStatus = nullptr;
  }
  SetCurrentPrinterSettings(nullptr);
  kvplatform::SetUiHost(nullptr);
  SetMessageBoxFactory(nullptr);
  SetDocumentFileHost(nullptr);
  return status;
}

// Registration with the desktop, asked for on the command line; the program ends once done.
int RegisterWithDesktop(bool remove) {
  const std::filesystem::path dataHome = DesktopDataHome();
  std::string failure;
  const bool done = remove ? UnregisterDesktop(dataHome, &failure)
                           : RegisterDesktop(dataHome, kvplatform::RunningProgramPath(), &failure);
  if (!done) {
    std::fprintf(stderr, "wirelattice: %s\n", failure.c_str());
    return 1;
  }
  std::printf(remove ? "Removed the desktop registration from %s\n" : "Registered with the desktop in %s\n",
              dataHome.c_str());
  return 0;
}

// A start from the desktop that the running copy served ends here with its answer: -1 when no
// copy runs (or the request cannot go there) and this one starts.
int HandOffFromDesktop(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(kvplatform::Utf8ToUtf16String(argv[i]));
  std::error_code error;
  const KVDesktopStart start =
      DesktopStartOf(arguments, kvplatform::Utf8ToUtf16String(std::filesystem::current_path(error).string()));
  if (!start.fromDesktop || start.message.empty()) return -1;
  QCoreApplication qt(argc, argv);
  std::string answer;
  switch (HandOffToRunningCopy(DefaultOpenServerPath(), start.message, &answer, kHandOffMilliseconds)) {
    case KVHandOff::NoCopyRunning:
      return -1;
    case KVHandOff::Served:
      return 0;
    case KVHandOff::Failed:
      if (answer.empty()) {
        std::fprintf(stderr, "wirelattice: the running copy did not answer\n");
      } else {
        std::fprintf(stderr, "wirelattice: the running copy answered: %s", answer.c_str());
      }
      return 1;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  DropQtRuntimeFolderNotice();
  if (argc >= 2 && std::string(argv[1]) == kPrintToPdfSwitch) {
    if (argc != 4) return Usage();
    return PrintToPdf(argc, argv);
  }
  if (HasUnknownSwitch(argc, argv)) return Usage();
  for (int i = 1; i < argc; ++i) {
    // Registration stands alone: with anything else the command line is wrong.
    if (argv[i] != kRegisterDesktopSwitch && argv[i] != kUnregisterDesktopSwitch) continue;
    if (argc != 2) return Usage();
    return RegisterWithDesktop(argv[1] == kUnregisterDesktopSwitch);
  }
  if (const int handed = HandOffFromDesktop(argc, argv); handed >= 0) return handed;
  // A print request (/p, /pt) needs the editor's documents but no window: off-screen without a display.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "/p" || argument == "-p" || argument == "/pt" || argument == "-pt") {
      if (!HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
      return RunEditor(argc, argv);
    }
  }
  const bool pictures = argc >= 2 && std::string(argv[1]) == kPicturesSwitch;
  if (pictures && argc != 4) return Usage();
  if (pictures || !HasDisplay()) {
    // The first document named is drawn; without a display there is no editor to open.
    std::string document;
    for (int i = pictures ? 3 : 1; i < argc && document.empty(); ++i) {
      if (argv[i][0] != '-') document = argv[i];
    }
    if (document.empty()) {
      std::fprintf(stderr, "wirelattice: no display, and no document to draw off-screen\n");
      return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication qt(argc, argv);
    InstallEngines();
    KVDrawnPreviewFileHost fileHost;
    SetDocumentFileHost(&fileHost);
    const int status = DrawDocument(pictures ? argv[2] : kDefaultPictureFolder, document);
    SetDocumentFileHost(nullptr);
    return status;
  }
  return RunEditor(argc, argv);
}
