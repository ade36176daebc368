/*
 * Points m_bitmap at the owned or borrowed picture; m_owned, declared first, is initialised first.
 */
#include "dialogs/lists/preview_item_data.h"

CPreviewItemData::CPreviewItemData(std::unique_ptr<QImage> bitmap)
    : m_owned(std::move(bitmap)), m_bitmap(m_owned.get()) {}

CPreviewItemData::CPreviewItemData(const QImage* bitmap) : m_bitmap(bitmap) {}
