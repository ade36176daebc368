/*
 * Fills a table of function pointers from the library's exported names and reports whether it is
 * whole. The export calls through the table without testing each pointer, so one missing name
 * makes the binding fail.
 */
#include "formats/dxf/export/dxf_writer_library.h"

// A pointer added to KVDxfWriterCalls must be tested here too, or a null one would pass as bound.
bool KVDxfWriterLibrary::Complete() const {
  const KVDxfWriterCalls& c = m_calls;
  return c.createDC && c.releaseDC && c.drawLine && c.drawText && c.drawHatch && c.writeHeader && c.writeClasses &&
         c.writeBlocks && c.writeObjects && c.writeTables && c.endEntities && c.beginEntities && c.isValid &&
         c.palette && c.addStyle && c.drawPolyline && c.setViewSize;
}

bool KVDxfWriterLibrary::BindEntryPoints() {
  // Every name is looked up, so the calls are all bound or null.
  BindEntryPoint(m_calls.createDC, u"DxfCreateDC");
  // The compiler cannot check the text against the member: a name paired with the wrong one would
  // be called with the wrong parameters.
  BindEntryPoint(m_calls.releaseDC, u"DxfReleaseDC");
  BindEntryPoint(m_calls.drawLine, u"DxfDrawLine");
  BindEntryPoint(m_calls.drawText, u"DxfDrawText");
  BindEntryPoint(m_calls.drawHatch, u"DxfDrawHatch");
  BindEntryPoint(m_calls.writeHeader, u"DxfWriteHeader");
  BindEntryPoint(m_calls.writeClasses, u"DxfWriteClassesDump");
  BindEntryPoint(m_calls.writeBlocks, u"DxfWriteBlocksDump");
  BindEntryPoint(m_calls.writeObjects, u"DxfWriteObjectsDump");
  BindEntryPoint(m_calls.writeTables, u"DxfWriteTablesDump");
  BindEntryPoint(m_calls.endEntities, u"DxfEndEntitiesSection");
  BindEntryPoint(m_calls.beginEntities, u"DxfBeginEntitiesSection");
  BindEntryPoint(m_calls.isValid, u"DxfIsValid");
  BindEntryPoint(m_calls.palette, u"GetACADPalette");
  BindEntryPoint(m_calls.addStyle, u"DxfAddStyleDesc");
  BindEntryPoint(m_calls.drawPolyline, u"DxfDrawPolyline");
  BindEntryPoint(m_calls.setViewSize, u"DxfSetWH");
  return Complete();
}
