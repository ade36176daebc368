// A style's three text parts as the Define Styles dialog seeds them and the text sheet changes
// them. Only values move: a style seeded from a shape must not take the formulas that bind the
// shape's text to some other style.
#pragma once

class CKVCharacterRow;
class CKVFontPage;
class CKVParagraphPage;
class CKVParagraphRow;
class CKVTextBlockFormat;
class CKVTextBlockPage;

// Every format value of the source, tab stops included; the target's count stays.
void CopyCharacterValues(CKVCharacterRow& target, const CKVCharacterRow& source);
void CopyParagraphValues(CKVParagraphRow& target, const CKVParagraphRow& source);
void CopyTextBlockValues(CKVTextBlockFormat& target, const CKVTextBlockFormat& source);

// The values the user changed on a page of the text sheet; the others stay as they were.
void StoreFontPage(const CKVFontPage& page, CKVCharacterRow& row);
void StoreParagraphPage(const CKVParagraphPage& page, CKVParagraphRow& row);
void StoreTextBlockPage(const CKVTextBlockPage& page, CKVTextBlockFormat& format);
