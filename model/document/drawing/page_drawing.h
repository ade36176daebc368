// How the members of a page are drawn: the page's own drawing, which its images, its previews
// and the object icons all go through so that each shows what the page shows.
#pragma once

#include <cstdint>

class CKVMasterDoc;
class CKVMetaDC;
class CKVPage;
class CKVPaint;
class CKVTool;

// Gives the port the document's colour table, pattern list and own arrowheads, which palette
// indexes, fill patterns and line-end codes refer to. Nothing without a document.
void UseDocumentTables(CKVMetaDC& port, CKVMasterDoc* document);

// Draws the object into the tool's port as the page shows it: a group's members and then its
// text, a shape with its shadow, fill, lines and text, a connector's line and text, a picture
// or an embedded object with its text. Flags bit 0 draws objects outside the tool's visible
// area too. Nothing without a port.
void DrawPaintOnPage(CKVPaint& object, CKVTool& tool, int32_t flags);

// Every member of the page, bottom first, with the tables of the page's document.
void DrawPageMembers(CKVPage& page, CKVTool& tool, int32_t flags);
