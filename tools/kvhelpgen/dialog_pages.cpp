/*
 * Holds the text of the dialogs' help pages as a constant table and turns it into finished HTML.
 * The table has two readers: DialogTopics hands it out as plain data, which kvhelpgen's main
 * compares with the dialog help table, and BuildDialogHelpPages makes a page from each row. There
 * a row's text passes through Paragraphs, which splits and escapes it, and then through HtmlPage,
 * which puts the heading and the document frame round it. Nothing here touches the disk; the
 * caller gets file names and contents and writes them.
 */
#include "tools/kvhelpgen/dialog_pages.h"

#include <array>
#include <string>

namespace {

// A row's file name has to equal, letter for letter, the page a dialog names in the dialog help
// table; when a dialog's page has no row here, kvhelpgen reports it and returns 1. Names must also
// differ from one another, since the generator opens each file with truncation and a second row of
// the same name would replace the first one's page. The array's length is deduced from the list,
// so a new row needs no count changed. Markup typed in a text would show as characters.
constexpr std::array kTopics{
    KVDialogTopic{"DlgMPalette.htm", "Color Palette",
                  "The colour palette lists the colours a document offers in its colour buttons. Pick a swatch to "
                  "change it, add colours of your own, and reset the palette to the program's colours.\n\nThe "
                  "palette is kept with the document, so a drawing shows the same colours wherever it is opened."},
    KVDialogTopic{"DlgMSnapGlueSet.htm", "Snap and Glue",
                  "Chooses what shapes snap to while they are moved or drawn (the grid, rulers, guides, other shapes' "
                  "points) and what a connector's end may glue to.\n\nThe snap strength says how close the pointer "
                  "must come before it jumps to the target."},
    KVDialogTopic{"DlgMLibItem.htm", "Library Item Properties",
                  "Names a library item and gives its tip, the text shown while the pointer rests on it in the "
                  "library window. The item's picture is made from its shapes."},
    KVDialogTopic{"DlgMTmplGallery.htm", "Template Gallery",
                  "Starts a new drawing from a template. The categories on the left group the shipped templates and "
                  "your own; a preview shows the chosen one. Open it with a double click or the Open button."},
    KVDialogTopic{"DlgMImpOutlineSet.htm", "Outline Import Settings",
                  "Says how an indented text outline becomes a drawing: which shape each level gets, how levels are "
                  "connected and how far apart the shapes are placed."},
    KVDialogTopic{"DlgMPictProp.htm", "Image Properties",
                  "Shows the size and resolution of a placed picture and lets you crop it, keep its proportions, or "
                  "set it back to its original size."},
    KVDialogTopic{"DlgMFlashProp.htm", "Flash Export Properties",
                  "Chooses the pages, the size and the frame rate of an animation written from the drawing."},
    KVDialogTopic{"DlgMXMLParse.htm", "XML Parser Messages",
                  "Lists what the XML reader met in a file it imported: each message names its line. A file with "
                  "errors is not opened; warnings leave it opened with what could be read."},
    KVDialogTopic{"DlgMEditUser.htm", "Edit User",
                  "Adds or changes an account for a server the program logs in to: its name, its password and what "
                  "it may do."},
    KVDialogTopic{"DlgMGridSet.htm", "Grid and Rulers",
                  "Sets the spacing of the grid, fixed or growing with the zoom, and the units and origin of the "
                  "rulers for the current page."},
    KVDialogTopic{"DlgMLogin.htm", "Login",
                  "Asks for the user name and password of the server the program is about to reach."},
    KVDialogTopic{"DlgMHTMLProp.htm", "HTML Export",
                  "Chooses how the drawing is written as web pages: the pages, the picture format, the title and "
                  "the folder. After the export the results list the files written."},
    KVDialogTopic{"DlgMBasicGotoLine.htm", "Go To Line",
                  "Moves the caret of the script editor to the line whose number you type. A number beyond the last "
                  "line is refused with its message."},
    KVDialogTopic{"DlgMExpOutlineSet.htm", "Outline Export Settings",
                  "Says how a drawing's shapes are written as an indented text outline: which shapes are taken and "
                  "how their connections give the levels."},
    KVDialogTopic{"DlgMReorderPage.htm", "Reorder Pages",
                  "Lists the document's pages in order; move a page up or down to change where it stands. The page "
                  "tabs follow the new order."},
    KVDialogTopic{"DlgMPageProp.htm", "Page Properties",
                  "Names the page and sets its size, its orientation, its drawing scale and its background page."},
    KVDialogTopic{"DlgMGotoPage.htm", "Go To Page",
                  "Lists the document's pages; choose one to show it in the active window."},
    KVDialogTopic{"DlgMDefStyles.htm", "Define Styles",
                  "Makes, changes and removes the document's styles. A style gathers a line, a fill and a text "
                  "format under one name, so shapes that use it change together."},
    KVDialogTopic{"DlgMPasteSpec.htm", "Paste Special",
                  "Chooses the format in which the clipboard's contents are pasted: as shapes, as a picture or as "
                  "text, when the clipboard offers them."},
    KVDialogTopic{"DlgMLibProp.htm", "Library Properties",
                  "Names a library and shows its file. The name is what the library window's tab shows."},
    KVDialogTopic{"DlgMHyperlink.htm", "Hyperlink",
                  "Gives the selected shape a link: a web address, a file, or a page of this document, with the text "
                  "shown for it. Web and mail addresses open in your browser; a file link asks before it opens."},
    KVDialogTopic{"DlgMFlowFormSet.htm", "Flow Data Settings",
                  "Says how a flow written as text becomes a drawing: which columns hold the steps and their "
                  "connections, and which shapes the steps get."},
    KVDialogTopic{"DlgMViewSect.htm", "View Sections",
                  "Chooses which sections of a shape's property table the object table shows."},
    KVDialogTopic{"DlgMInsTablSect.htm", "Insert Sections",
                  "Adds sections to the selected shape's property table, such as user values, connection points or "
                  "actions."},
    KVDialogTopic{"DlgMDefCustProp.htm", "Define Custom Properties",
                  "Adds, changes and removes the custom properties of a shape: each has a label, a type, a format "
                  "and a prompt."},
    KVDialogTopic{"DlgMCustProp.htm", "Custom Properties",
                  "Shows the custom properties of the selected shape and lets you type their values. A value that "
                  "does not fit the property's type is refused with its message."},
    KVDialogTopic{"DlgMColor.htm", "Color",
                  "Picks a colour from the palette or mixes one of your own by its red, green and blue parts."},
    KVDialogTopic{"DlgMPref.htm", "Preferences",
                  "The program's settings, page by page: the defaults of new drawings, the folders of templates, "
                  "libraries, help and the browser, how windows show drawings, how documents are saved and backed "
                  "up, and the advanced choices.\n\nThe changes hold from the moment you confirm them."},
    KVDialogTopic{"DlgMObjProp.htm", "Shape Properties",
                  "The selected shapes' settings, page by page: their line, their fill and shadow, how they behave "
                  "and what is protected, their information, and what a double click does."},
    KVDialogTopic{"DlgMTextProp.htm", "Text",
                  "Formats the selected text page by page: its font, its paragraphs, the text block inside the shape "
                  "and its tab stops."},
    KVDialogTopic{"DlgMDocProp.htm", "Document Properties",
                  "The document's settings, page by page: its title and author, its page size, its settings, how it "
                  "prints, its preview picture and the advanced choices."},
    KVDialogTopic{"DlgMFindRepl.htm", "Find and Replace",
                  "Finds text in the document's shapes, on the current page or on every page, and replaces it one "
                  "match at a time or all at once. Match Case and Whole Word narrow the search."},
};

// Splits the text at each pair of newlines and wraps each piece as an escaped HTML paragraph. For
// "ab", two newlines, "cd", the first search finds position 2 and takes characters 0 and 1; the
// next starts at 4, finds no pair and takes "cd" to the end. A single newline stays inside its
// paragraph, where a browser shows it as a space.
std::string Paragraphs(std::string_view text) {
  std::string body;
  size_t start = 0;
  // The start may equal the size: that happens for empty text and after a pair that ends the text,
  // and both give an empty paragraph. substr accepts that position, while one past it would throw.
  while (start <= text.size()) {
    const size_t end = text.find("\n\n", start);
    // When no pair is left, npos goes in as the count and substr cuts it down to what remains;
    // otherwise the count is the distance from start to the pair.
    const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
    body += "<p>" + HtmlEscape(paragraph) + "</p>\n";
    // The last piece leaves the loop here; without this exit, end + 2 would wrap round from npos
    // to 1 and the text would be read again from its second character.
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return body;
}

}  // namespace

// The span looks straight into the constant table, and the views in its rows point at string
// literals, so both stay valid for the whole run.
std::span<const KVDialogTopic> DialogTopics() { return kTopics; }

std::vector<KVHelpPage> BuildDialogHelpPages() {
  std::vector<KVHelpPage> pages;
  for (const KVDialogTopic& topic : kTopics) {
    // The link climbs one folder because main writes these pages into HelpHtml and index.html into
    // the folder above it. HtmlPage takes the body as ready markup and escapes only the title, so
    // the text has to be escaped before this point.
    const std::string body = Paragraphs(topic.text) + "<p><a href=\"../index.html\">Contents</a></p>\n";
    pages.push_back({std::string(topic.page), HtmlPage(topic.title, body)});
  }
  return pages;
}
