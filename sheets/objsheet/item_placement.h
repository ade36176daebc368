// Where the owner-drawn lists of the shape property sheet's pages go.
#pragma once

#include <cstdint>

class QWidget;

// The owner-drawn list takes the place, font, tab position and id of the template's plain item,
// which goes; a template without the item leaves the list where it is, under the id.
void PutInPlaceOfItem(QWidget& page, int32_t id, QWidget& list);
