/*
 * Attaches a text to the editor and resets its caret state; the text is stored first because the
 * reset takes the current rows from it, or null without a text.
 */
#include "model/text/text_editor.h"

#include "model/text/text_block.h"

void CKVTextEditor::BeginEdit(CKVText* text) {
  m_text = text;
  ResetCaretState();
}

void CKVTextEditor::ResetCaretState() {
  m_selectionStart = {};
  m_selectionEnd = {};
  m_savedSelectionStart = {};
  m_savedSelectionEnd = {};
  m_anchor = {};
  // These pointers are borrowed from the text's row lists, not owned.
  m_currentCharacterRow = m_text != nullptr ? m_text->GetCharacterRow(0) : nullptr;
  m_currentParagraphRow = m_text != nullptr ? m_text->GetParagraphRow(0) : nullptr;
  m_highlightDrawn = false;
  m_changeBits = 0;
  m_outerScope = false;
  m_typingRun = false;
  m_caretFollow = true;
}
