#include "scriptmodel/script_member_binding.h"

namespace kvscriptobjects {

void ReturnCellValue(KVScriptCall& call, const CKVProperty& cell, uint8_t type) {
  switch (type) {
    case kVtByte: return call.ReturnByte(cell.GetByte());
    case kVtBoolean: return call.ReturnBoolean(cell.GetBool());
    case kVtInteger: return call.ReturnInteger(cell.GetShort());
    case kVtLong: return call.ReturnLong(cell.GetLong());
    case kVtSingle: return call.ReturnSingle(cell.GetFloat());
    case kVtText: return call.ReturnText(cell.GetText());
    default: return call.ReturnDouble(cell.GetDouble());
  }
}

void StoreCellValue(KVScriptCall& call, CKVProperty& cell, uint8_t type) {
  switch (type) {
    case kVtByte: return cell.SetByte(static_cast<uint8_t>(call.Long(0)));
    case kVtBoolean: return cell.SetBool(call.Boolean(0));
    case kVtInteger: return cell.SetShort(static_cast<int16_t>(call.Long(0)));
    case kVtLong: return cell.SetLong(call.Long(0));
    case kVtSingle: return cell.SetFloat(static_cast<float>(call.Double(0)));
    case kVtText: return cell.SetText(call.Text(0));
    default: return cell.SetDouble(call.Double(0));
  }
}

}  // namespace kvscriptobjects
