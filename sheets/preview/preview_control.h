// Live sample shapes drawn with the program's own drawing code, so that a dialog shows how a line,
// fill, shadow or text setting looks before it is applied. The samples live on the application's
// preview page, which every open preview shares: an attribute applied through any control reaches
// every sample on that page.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "model/base/draw/tool.h"

class CKVCharacterRow;
class CKVDocument;
class CKVPage;
class CKVPaint;
class CKVParagraphRow;
class CKVTextBlockFormat;

// The attributes ApplySampleAttribute sets; any other kind changes nothing.
enum KVSampleAttribute : int32_t {
  kSampleLineColor = 0,  // with its transparency
  kSampleLineWeight = 1,
  kSampleLinePattern = 2,  // 0: no line
  kSampleLineBegin = 3,    // 0: none
  kSampleLineEnd = 4,      // 0: none
  kSampleLineEndsSize = 5,
  kSampleCornersRounding = 6,
  kSampleFillPattern = 7,  // 0: no fill
  kSampleFillPatColor = 8,
  kSampleFillColor = 9,
  kSampleShadowPattern = 10,  // 0: no shadow
  kSampleShadowPatColor = 11,
  kSampleShadowColor = 12,
  kSampleText = 13,
  kSampleCharFormat = 14,
  kSampleParaFormat = 15,
  kSampleTextBlockFormat = 16,
};

// The value of one attribute; each kind reads the field its type names.
struct KVSampleValue {
  int32_t number = 0;
  double real = 0.0;
  KV_COLOR_WA color;
  std::u16string text;
  const CKVCharacterRow* charRow = nullptr;  // not owned
  const CKVParagraphRow* paraRow = nullptr;
  const CKVTextBlockFormat* blockFormat = nullptr;

  static KVSampleValue Number(int32_t value);
  static KVSampleValue Real(double value);
  static KVSampleValue Color(const KV_COLOR_WA& value);
  static KVSampleValue Text(std::u16string value);
  static KVSampleValue CharFormat(const CKVCharacterRow& row);
  static KVSampleValue ParaFormat(const CKVParagraphRow& row);
  static KVSampleValue BlockFormat(const CKVTextBlockFormat& format);
};

// The page previews place their samples on: a page of no document of its own, made by the
// application object. Null before the application made it.
CKVPage* GetPreviewPage();

class CKVPreviewControl : public QWidget {
 public:
  explicit CKVPreviewControl(QWidget* parent = nullptr);
  // Takes its samples off the preview page and deletes them.
  ~CKVPreviewControl() override;
  CKVPreviewControl(const CKVPreviewControl&) = delete;
  CKVPreviewControl& operator=(const CKVPreviewControl&) = delete;

  // Takes the place, size and id of the dialog's item, which goes; false when the dialog has no
  // such item.
  bool SubclassDlgItem(int32_t id, QWidget& dialog);

  // Whose drawing settings the samples use; null draws nothing. Not owned.
  void SetDocument(CKVDocument* document) { m_document = document; }
  CKVDocument* GetDocument() const { return m_document; }
  // The model-to-device mapping of the preview; the owner sets its zoom.
  CKVTool& GetTool() { return m_tool; }
  // A one-pixel outline around the control.
  void SetFramed(bool framed) { m_framed = framed; }
  bool IsFramed() const { return m_framed; }

  // The shape, already on the preview page, becomes one of this control's samples.
  void AddSample(CKVPaint* shape);
  // The samples leave the preview page, their ids go back to the document, and they are deleted.
  // Nothing while the preview page has no document.
  void ClearSamples();
  const std::vector<CKVPaint*>& GetSamples() const { return m_samples; }

  // Sets one attribute on every shape of the preview page (not only this control's samples) in
  // one change scope, and repaints every preview. Nothing while the page holds no shape.
  void ApplySampleAttribute(int32_t kind, const KVSampleValue& value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CKVDocument* m_document = nullptr;  // not owned
  CKVTool m_tool;
  std::vector<CKVPaint*> m_samples;  // members of the preview page, deleted by ClearSamples
  bool m_framed = false;
};
