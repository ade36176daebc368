#include "app/about/credits_scroll.h"

namespace {

// The first row is blank: the still intro shows the rows from just below it.
constexpr KVCreditRow kCreditRows[] = {
    {u"", 0},
    {u"A diagram editor for networks,", 0},
    {u"racks, flows and plans,", 0},
    {u"with libraries of shapes and", 0},
    {u"scripts that draw for you.", 0},
    {u"", 0},
    {u"", 0},
    {u"Kalvenstrom Wirelattice", 1},
    {u"developed by Brennoch", 0},
    {u"", 0},
    {u"All rights reserved.", 2},
    {u"", 0},
    {u"", 0},
    {u"Drawing and shapes", 1},
    {u"The page and view team", 0},
    {u"The shape library team", 0},
    {u"", 0},
    {u"Scripts", 1},
    {u"The Kalvenstrom Basic team", 0},
    {u"The object model team", 0},
    {u"", 0},
    {u"Files and formats", 1},
    {u"The document format team", 0},
    {u"The import and export team", 0},
    {u"", 0},
    {u"User interface", 1},
    {u"The tool bars and panels team", 0},
    {u"The dialogs team", 0},
    {u"", 0},
    {u"Testing", 1},
    {u"Everyone who drew, broke", 0},
    {u"and told us", 0},
    {u"", 0},
    {u"Built with", 1},
    {u"Qt", 0},
    {u"GoogleTest", 0},
    {u"libffi", 0},
    {u"", 0},
    {u"Thanks", 1},
    {u"to our users for every", 0},
    {u"diagram and every report.", 0},
};

}  // namespace

std::span<const KVCreditRow> CreditRows() { return kCreditRows; }
