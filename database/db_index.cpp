#include "database/db_index.h"

#include "database/db_connection.h"
#include "database/db_tabledef.h"
#include "platform/text_encoding.h"

namespace kvdb {

namespace {

constexpr uint32_t kIndexUsageTableDefinition = 4;
constexpr uint32_t kIndexUsageIndexDefinition = 8;

void IndexCopyProperty(CKVBCollection& fields, const CKVBProperty& property) {
  for (CKVBBase* field : fields.Committed()) {
    auto* copy = new CKVBProperty(property.GetName(), property.Value(), property.Inherit(), property.Writable());
    if (field->Properties().Add(copy, true) != kDbOk) delete copy;
  }
}

CKVBField* IndexNewField(CKVBBase* owner, CKVBCollection& fields, std::u16string_view name) {
  auto* field = new CKVBField(owner, name, 0, 0, 0);
  const int32_t code = fields.Add(field, false);
  if (code != kDbOk) {
    delete field;
    RaiseDbError(code);
  }
  return field;
}

}  // namespace

bool IsCommittedInHolder(const CKVBBase* object) {
  return object != nullptr && object->Holder() != nullptr && object->Holder()->IndexOf(object) >= 0;
}

void ReturnToPending(CKVBBase& object) {
  CKVBCollection* holder = object.Holder();
  if (holder == nullptr || holder->IndexOf(&object) < 0) return;
  holder->Remove(&object, false);
  holder->Add(&object, false);
}

CKVBCollection* IndexFieldsOf(CKVBBase& object) {
  if (object.Kind() == kObjIndex) return &static_cast<CKVBIndex&>(object).Fields();
  if (object.Kind() == kObjRelation) return &static_cast<CKVBRelation&>(object).Fields();
  return nullptr;
}

// ---------------------------------------------------------------- indexes

CKVBIndex::CKVBIndex(CKVBTableDef* table, std::u16string_view name)
    : CKVBBase(table), m_fields(this, kObjField, false) {
  SetProperty(u"Name", CKVBValue(name));
  SetProperty(u"Foreign", CKVBValue(false));
  SetProperty(u"Primary", CKVBValue(false));
  SetProperty(u"Unique", CKVBValue(false));
  SetFlags(Flags() & ~0x30);
}

CKVBIndex::~CKVBIndex() { ReleaseChildren(); }

void CKVBIndex::ReleaseChildren() { m_fields.Clear(); }

void CKVBIndex::OnPropertyAppended(const CKVBProperty& property) { IndexCopyProperty(m_fields, property); }

CKVBTableDef* CKVBIndex::Table() {
  CKVBBase* parent = Parent();
  return parent != nullptr && parent->Kind() == kObjTableDef ? static_cast<CKVBTableDef*>(parent) : nullptr;
}

CKVBField* CKVBIndex::CreateField(std::u16string_view name) {
  CKVBTableDef* table = Table();
  if (table == nullptr || table->Fields().FindByName(name) == nullptr) {
    std::string text = GetDbMessage(kDbFieldMissing);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, kvplatform::Utf16ToUtf8String(name));
    RaiseDbErrorText(text);
  }
  return IndexNewField(this, m_fields, name);
}

int32_t CKVBIndex::CheckPlaced() {
  if (!IsConnected(false) || !IsCommittedInHolder(this) || Table() == nullptr) return kDbNotConnected;
  return kDbOk;
}

std::u16string CKVBIndex::FieldList(std::u16string_view separator) {
  std::u16string list;
  for (CKVBBase* field : m_fields.Committed()) {
    if (!list.empty()) list += separator;
    list += QuoteIdentifier(field->GetName()).value_or(field->GetName());
  }
  return list;
}

int32_t CKVBIndex::AddPrimaryKey() {
  if (m_fields.Count() == 0) return kDbNoFields;
  if (const int32_t code = CheckPlaced(); code != kDbOk) return code;
  std::u16string text = u"ALTER TABLE " + Table()->QualifiedTableName(kIndexUsageTableDefinition) +
                        u" ADD CONSTRAINT " + QuoteIdentifier(GetName()).value_or(GetName()) + u" PRIMARY KEY ";
  if (GetDriverType() == 0 && GetDriverKind() == 1) text += u"NONCLUSTERED ";
  text += u"(" + FieldList(u", ") + u")";
  return ExecuteSQL(nullptr, text, nullptr);
}

int32_t CKVBIndex::DropPrimaryKey() {
  if (const int32_t code = CheckPlaced(); code != kDbOk) return code;
  return ExecuteSQL(nullptr,
                    u"ALTER TABLE " + Table()->QualifiedTableName(kIndexUsageTableDefinition) + u" DROP " +
                        QuoteIdentifier(GetName()).value_or(GetName()),
                    nullptr);
}

int32_t CKVBIndex::CreateIndex() {
  if (const int32_t code = CheckPlaced(); code != kDbOk) return code;
  if (m_fields.Count() == 0) return kDbNoFields;
  std::u16string text = u"CREATE ";
  if (IsUnique()) text += u"UNIQUE ";
  text += u"INDEX " + QuoteIdentifier(GetName()).value_or(GetName()) + u" ON " +
          Table()->QualifiedTableName(kIndexUsageIndexDefinition) + u" (" + FieldList(u", ") + u")";
  return ExecuteSQL(nullptr, text, nullptr);
}

int32_t CKVBIndex::DropIndex() {
  if (const int32_t code = CheckPlaced(); code != kDbOk) return code;
  const std::u16string owner = m_qualifier.empty() ? Table()->QualifiedTableName(kIndexUsageIndexDefinition)
                                                   : QuoteIdentifier(m_qualifier).value_or(m_qualifier);
  return ExecuteSQL(nullptr, u"DROP INDEX " + owner + u"." + QuoteIdentifier(GetName()).value_or(GetName()), nullptr);
}

int32_t CKVBIndex::CreateInDatabase() {
  if (!IsConnected(false)) return kDbNotConnected;
  return IsPrimary() ? AddPrimaryKey() : CreateIndex();
}

void CKVBIndex::DropFromDatabase() {
  if (!IsConnected(false)) return;
  const int32_t code = IsPrimary() ? DropPrimaryKey() : DropIndex();
  if (code != kDbOk) RaiseDbError(code);
}

int32_t CKVBIndex::Rebuild() {
  if (IsPrimary()) {
    DropPrimaryKey();
    return AddPrimaryKey();
  }
  DropIndex();
  return CreateIndex();
}

void CKVBIndex::FieldRemoved() {
  if (!IsConnected(false)) return;
  if (IsPrimary()) {
    DropPrimaryKey();
    if (m_fields.Count() > 0) AddPrimaryKey();
  } else {
    DropIndex();
    if (m_fields.Count() > 0) CreateIndex();
  }
  if (m_fields.Count() == 0) ReturnToPending(*this);
}

// ---------------------------------------------------------------- relations

CKVBRelation::CKVBRelation(CKVBDatabase* database, std::u16string_view name, std::u16string_view table,
                           std::u16string_view foreignTable)
    : CKVBBase(database), m_fields(this, kObjField, false) {
  SetProperty(u"Name", CKVBValue(name));
  SetProperty(u"Table", CKVBValue(table));
  SetProperty(u"ForeignTable", CKVBValue(foreignTable));
}

CKVBRelation::~CKVBRelation() { ReleaseChildren(); }

void CKVBRelation::ReleaseChildren() { m_fields.Clear(); }

void CKVBRelation::OnPropertyAppended(const CKVBProperty& property) { IndexCopyProperty(m_fields, property); }

CKVBField* CKVBRelation::CreateField(std::u16string_view name) { return IndexNewField(this, m_fields, name); }

int32_t CKVBRelation::CreateInDatabase() {
  if (!IsConnected(false)) return kDbNotConnected;
  if (m_fields.Count() == 0) return kDbNoFields;
  auto quote = [this](const std::u16string& name) { return QuoteIdentifier(name).value_or(name); };
  std::u16string foreignNames;
  std::u16string names;
  for (CKVBBase* field : m_fields.Committed()) {
    if (!foreignNames.empty()) foreignNames += u", ";
    if (!names.empty()) names += u",";
    foreignNames += quote(field->PropertyValue(u"ForeignName").AsString());
    names += quote(field->GetName());
  }
  const std::u16string text = u"ALTER TABLE " + quote(PropertyValue(u"ForeignTable").AsString()) +
                              u" ADD CONSTRAINT " + quote(GetName()) + u" FOREIGN KEY (" + foreignNames +
                              u") REFERENCES " + quote(PropertyValue(u"Table").AsString()) + u" (" + names + u")";
  return ExecuteSQL(nullptr, text, nullptr);
}

void CKVBRelation::DropFromDatabase() {
  if (!IsConnected(false)) RaiseDbError(kDbNotConnected);
  const std::u16string foreign = PropertyValue(u"ForeignTable").AsString();
  ExecuteSQL(nullptr,
             u"ALTER TABLE " + QuoteIdentifier(foreign).value_or(foreign) + u" DROP CONSTRAINT " +
                 QuoteIdentifier(GetName()).value_or(GetName()),
             nullptr);
}

int32_t CKVBRelation::Rebuild() {
  if (IsConnected(false)) DropFromDatabase();
  return CreateInDatabase();
}

void CKVBRelation::FieldRemoved() {
  if (!IsConnected(false)) return;
  DropFromDatabase();
  if (m_fields.Count() == 0) {
    ReturnToPending(*this);
  } else {
    CreateInDatabase();
  }
}

}  // namespace kvdb
