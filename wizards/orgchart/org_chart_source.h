// The organisation-chart wizard's view of its data source, through the database objects: the
// workspace "WizardWorkspace" and its database "WizardDatabase", opened read-only on an ODBC
// connect text; or the column names of a tab-separated file. Failures come back as the database's
// message text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wizards/orgchart/org_chart_answers.h"

namespace kvdb {
class CKVBEngine;
class CKVBWorkspace;
class CKVBDatabase;
class CKVBTableDef;
}  // namespace kvdb

class KVOrgChartSource {
 public:
  KVOrgChartSource();
  ~KVOrgChartSource();
  KVOrgChartSource(const KVOrgChartSource&) = delete;
  KVOrgChartSource& operator=(const KVOrgChartSource&) = delete;

  // Connects "WizardDatabase" to the connect text, reusing it when it is connected to that text;
  // `completed` gets the connect text as the driver manager completed it. False with the reason.
  bool OpenOdbc(const std::u16string& connect, std::u16string* completed, std::u16string* failure);
  // Reads the file's column names; false with the reason when it cannot be opened.
  bool OpenFile(const std::u16string& path, std::u16string* failure);

  struct Table {
    std::u16string name;       // as the table definition names it
    std::u16string qualified;  // with its catalog and schema, unquoted
  };
  // The database's tables, read from the data source; false with the reason.
  bool Tables(std::vector<Table>* tables, std::u16string* failure);
  // The fields of the table (ODBC) or the file's columns, in order; false with the reason.
  bool Fields(const std::u16string& table, std::vector<std::u16string>* fields, std::u16string* failure);
  // The SELECT of the answers: empty unless the table is in the database.
  std::u16string Query(const KVOrgChartAnswers& answers);
  // Disconnects and closes the workspace, which leaves the engine.
  void Close();

  kvdb::CKVBEngine& Engine() { return *m_engine; }
  bool IsFileSource() const { return m_fileSource; }

 private:
  kvdb::CKVBWorkspace& Workspace();
  kvdb::CKVBDatabase* Database();
  kvdb::CKVBTableDef* FindTable(const std::u16string& table, std::u16string* failure);

  std::unique_ptr<kvdb::CKVBEngine> m_engine;
  bool m_fileSource = false;
  std::vector<std::u16string> m_fileColumns;
};
