// Following hyperlinks from the drawing view: the link under the pointer (shown in the status
// pane while the pointer rests on it), and a link followed to a page or object of this drawing,
// to another drawing, to a file or to an address.
#include <filesystem>

#include "app/startup/document_opening.h"
#include "app/startup/kalvenstrom_app.h"
#include "documents/files/kalven_document_template.h"
#include "documents/kalven_doc.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/base/path_helpers.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "platform/ui_host.h"
#include "shell/app_messages.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/links/link_opener.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_commands.h"

namespace {

constexpr int32_t kTextCannotOpenLinkedFile = 434;
constexpr char16_t kTextLinkNotInDrawing[] = u"The hyperlink of this shape is not in the drawing; set it again with Hyperlink...";
// The kinds a link opens as drawings of its own; anything else is handed to the desktop.
constexpr uint32_t kLinkOpenedFormats = 0x100FF;

// The file a file link names: the stored path (taken from the drawing's folder when the link keeps
// it relative), else a file of the same name in the drawing's folder. Empty when neither exists.
std::u16string ResolveLinkedFile(const KVHyperlinkDesc& link, const std::u16string& folder) {
  // The folder comes without its last separator; the same name is looked for inside it.
  const std::u16string base = folder + u"/";
  std::u16string path;
  return UseDefaultStringIfEmpty(link.text, link.local, folder.empty() ? nullptr : &base, path) ? path
                                                                                                  : std::u16string();
}

}  // namespace

int32_t kvcmd::FindLinkAt(KVEditingContext& context, CKVPlaceObject* object, KV_DPOINT point) {
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  if (paint == nullptr) return 0;
  if (CKVText* text = paint->FindTextBlock()) {
    if (const int32_t id = text->HitTestHyperlink(point)) return id;
  }
  CKVPaint* owner = paint->FindHyperlink(context.GetShownPage());
  return owner != nullptr ? owner->GetHyperlinkCell().GetInt() : 0;
}

bool kvcmd::ShowHyperlinkStatus(KVEditingContext& context, CKVPlaceObject* object, KV_DPOINT point) {
  const int32_t id = FindLinkAt(context, object, point);
  CKVDocument* document = context.GetDocument();
  if (id == 0 || document == nullptr) return false;
  const CKVHyperLink* link = document->GetIndexDecoder().GetHyperlinkBook().FindLink(id);
  if (link == nullptr) return false;
  context.SetStatusText(link->GetTargetText(document));
  return true;
}

bool kvcmd::FollowLinkById(KVEditingContext& context, int32_t linkId) {
  if (linkId == 0) return false;
  if (CKVDocument* document = context.GetDocument()) {
    if (const CKVHyperLink* link = document->GetIndexDecoder().GetHyperlinkBook().FindLink(linkId)) {
      return FollowHyperlink(context, link);
    }
  }
  // The object names a link its drawing no longer keeps (a damaged or hand-edited file).
  ShowAppMessage(kTextLinkNotInDrawing, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
  return false;
}

bool kvcmd::FollowHyperlink(KVEditingContext& context, const CKVHyperLink* link) {
  CKVDocument* document = context.GetDocument();
  if (link == nullptr || document == nullptr) return false;
  const KVHyperlinkDesc& target = link->GetDesc();
  switch (target.kind) {
    case kLinkFile: return FollowFileLink(context, target);
    case kLinkAddress:
      if (target.text.empty()) return true;
      if (CKalvenstromApp* app = GetKalvenstromApp()) return app->OpenLink(target.text);
      return OpenUrlWithShell(target.text);
    case kLinkPage:
      document->BeginUserAction(true);
      GoToLinkTarget(context, target.pageId, target.shapeId);
      document->EndUserAction(true);
      return true;
    default: return true;
  }
}

bool kvcmd::FollowFileLink(KVEditingContext& context, const KVHyperlinkDesc& target) {
  const std::u16string path = ResolveLinkedFile(target, context.GetDocument()->GetFolder());
  if (!path.empty()) {
    if ((static_cast<uint32_t>(DetectFileFormatForOpen(std::filesystem::path(path))) & kLinkOpenedFormats) != 0) {
      CKalvenstromApp* app = GetKalvenstromApp();
      CKVDocumentOpening* opening = app != nullptr ? app->GetDocumentOpening() : nullptr;
      CBaseDocument* opened = opening != nullptr ? opening->OpenDocumentFile(path, false) : nullptr;
      if (opened != nullptr) {
        auto* drawing = dynamic_cast<CKalvenDoc*>(opened);
        if (drawing != nullptr && target.pageId != -1) {
          KVEditingContext* shown =
              context.ContextOfView(drawing->FindPageView(nullptr, drawing->GetActiveDocView()));
          if (shown != nullptr) GoToLinkTarget(*shown, target.pageId, target.shapeId);
        }
        return true;
      }
    }
    // Any other file goes to the desktop's program for it, as a file address the user agrees to;
    // never through a shell.
    switch (OpenFileLink(path)) {
      case KVLinkOpenResult::kOpened: return true;
      // The user chose not to open it, or was told why it may not be: nothing to fix.
      case KVLinkOpenResult::kDeclined:
      case KVLinkOpenResult::kRefused: return false;
      default: break;
    }
  }
  const std::u16string message = FormatWithArgument(GetAppString(kTextCannotOpenLinkedFile), path.empty() ? target.text : path);
  if (ShowAppMessage(message, kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion) == kvplatform::kAnswerYes) {
    OnEditHyperlink(context);
  }
  return false;
}

void kvcmd::GoToLinkTarget(KVEditingContext& context, int32_t pageId, int32_t objectId) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  CKVPage* page = document->FindPageById(pageId);
  CKVPlaceObject* object = nullptr;
  if (objectId != -1) {
    CKVCommonObj* found = page != nullptr ? page->FindObjectById(objectId) : nullptr;
    if (found == nullptr) {
      found = document->FindObjectById(objectId);
      if (found != nullptr && found->GetPage() != nullptr) page = found->GetPage();
    }
    object = found != nullptr ? found->AsPlaceObject() : nullptr;
  }
  if (page == nullptr) return;
  if (CKalvenDoc* drawing = context.GetKalvenDoc()) {
    drawing->SwitchViewToPage(&context.GetWindow(), page);
  } else {
    context.ShowPage(page);
  }
  if (object != nullptr) context.ScrollObjectIntoView(object, 0, nullptr);
}
