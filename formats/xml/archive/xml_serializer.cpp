/*
 * Checks that archive and document fit the request, then runs the parse with this serializer as
 * the tag table's target and calls AfterRead.
 */
#include "formats/xml/archive/xml_serializer.h"

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_tag_table.h"
#include "model/document/document.h"

bool CXmlSerializer::Write(CNewXmlArch& archive, CKVDocument* document) {
  if (!archive.IsStoring() || document == nullptr) return false;
  m_document = document;
  return true;
}

bool CXmlSerializer::Read(CNewXmlArch& archive, CKVDocument* document, CTagTable* table,
                          std::u16string_view /*element*/, CKVProgressInterface* progress) {
  if (!archive.IsLoading() || document == nullptr || table == nullptr || table->IsEmpty()) {
    return false;
  }
  // A handler asks for its element's work; the overriding serializer does it after this call.
  if (archive.IsParsing()) return true;
  table->SetSerializer(this);
  m_document = document;
  // Needs m_document, set just above; without it MarkModified does nothing and returns false.
  MarkModified(progress, true);
  archive.SetTagTable(table);
  archive.Read(progress);
  // Runs before the error is looked at, so the clean-up happens for a failed parse too.
  AfterRead(progress);
  return archive.GetError() == CNewXmlArch::kErrNone;
}

bool CXmlSerializer::MarkModified(CKVProgressInterface* /*progress*/, bool modified) {
  if (m_document == nullptr) return false;
  if (modified) m_document->SetModified(true);
  return true;
}
