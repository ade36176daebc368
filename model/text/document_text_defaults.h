// The text format new text takes in a document: the default character and paragraph rows and
// the default text-block format (scripts read them as DEFCHARACTER, DEFPARAGRAPH, DEFTEXTBLOCK).
#pragma once

#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

class CKVDocumentServices;

struct KVDocumentTextDefaults {
  // Margins of two points, a middle vertical alignment, single centred lines.
  KVDocumentTextDefaults() {
    constexpr float kTwoPoints = 7.056f;
    for (CKVFloatProp* margin : {&textBlock.m_leftMargin, &textBlock.m_rightMargin,
                                 &textBlock.m_topMargin, &textBlock.m_bottomMargin}) {
      margin->SetValue(kTwoPoints);
    }
    textBlock.m_verticalAlign.SetValue(1);
    paragraph.m_lineSpacing.SetValue(-100.0f);
    paragraph.m_hAlign.SetValue(1);
  }

  CKVCharacterRow character;
  CKVParagraphRow paragraph;
  CKVTextBlockFormat textBlock;
};

// What text blocks ask of their document besides its services; the document implements it.
class CKVTextDefaultsSource {
 public:
  virtual ~CKVTextDefaultsSource() = default;
  virtual KVDocumentTextDefaults& GetTextDefaults() = 0;

 protected:
  CKVTextDefaultsSource() = default;
  CKVTextDefaultsSource(const CKVTextDefaultsSource&) = default;
  CKVTextDefaultsSource& operator=(const CKVTextDefaultsSource&) = default;
};

// The text format new text takes in the document; null without a document.
KVDocumentTextDefaults* DocumentTextDefaults(CKVDocumentServices* document);
