// A window as scripts see it (the script class WINDOW): a document view, the object table, a
// library panel or the script editor. Every operation has a neutral body (0, 1.0 for the zoom,
// null, false, nothing), so a window class overrides only what it offers and a script asking the
// rest gets the neutral answer, never an error.
#pragma once

#include <cstdint>
#include <string>

class CKVDocument;
class CKVLibrary;
class CKVPage;
class CKVPaint;
class CKVServiceObj;

// Window kinds answered by GetType (the script constants kvDOCVIEW ... kvBASICVIEW).
inline constexpr int16_t kWindowKindOther = 0;
inline constexpr int16_t kWindowKindDocumentView = 1;
inline constexpr int16_t kWindowKindTableView = 2;
inline constexpr int16_t kWindowKindLibraryPanel = 3;
inline constexpr int16_t kWindowKindScriptEditor = 4;

class CKVWindow {
 public:
  virtual ~CKVWindow() = default;

  virtual CKVDocument* GetDocument() { return nullptr; }
  virtual int32_t GetId() { return 0; }
  virtual int16_t GetType() { return kWindowKindOther; }
  // 0 normal, 1 maximised, 2 minimised.
  virtual int32_t GetState() { return 0; }
  // The normal-position rectangle of the window's frame, in screen pixels.
  virtual int32_t GetLeft() { return 0; }
  virtual int32_t GetTop() { return 0; }
  virtual int32_t GetWidth() { return 0; }
  virtual int32_t GetHeight() { return 0; }
  virtual double GetZoom() { return 1.0; }
  virtual void SetZoom(double zoom) { (void)zoom; }
  // The centre of the shown area in model units.
  virtual double GetCenterX() { return 0.0; }
  virtual double GetCenterY() { return 0.0; }
  virtual CKVPage* GetPage() { return nullptr; }
  // The group being edited (a document view) or the selected master's shape (a library panel).
  virtual CKVPaint* GetShape() { return nullptr; }
  virtual CKVLibrary* GetLibrary() { return nullptr; }
  virtual int32_t GetLibraryCount() { return 0; }
  // 1-based.
  virtual CKVLibrary* GetLibraryAt(int32_t index) {
    (void)index;
    return nullptr;
  }
  virtual CKVLibrary* GetLibraryByName(const std::u16string& name) {
    (void)name;
    return nullptr;
  }
  // The 1-based position of the library among the window's; 0 when it is not there.
  virtual int32_t FindLibrary(CKVLibrary* library) {
    (void)library;
    return 0;
  }
  // 0-based; null out of range.
  virtual CKVPaint* GetSelectedShape(int32_t index) {
    (void)index;
    return nullptr;
  }
  virtual CKVServiceObj* GetSelectedService(int32_t index) {
    (void)index;
    return nullptr;
  }
  virtual bool SelectById(int32_t id) {
    (void)id;
    return false;
  }
  virtual bool DeselectById(int32_t id) {
    (void)id;
    return false;
  }
  virtual bool SelectAll() { return false; }
  virtual bool DeselectAll() { return false; }
  virtual int32_t GetSelectionCount() { return 0; }
  virtual void SetWindowRect(int32_t left, int32_t top, int32_t width, int32_t height) {
    (void)left;
    (void)top;
    (void)width;
    (void)height;
  }
  virtual void Minimize() {}
  virtual void Maximize() {}
  virtual void Restore() {}
  // Brings the model point into view.
  virtual void ScrollTo(double x, double y) {
    (void)x;
    (void)y;
  }
};
