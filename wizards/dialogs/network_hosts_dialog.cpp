#include "wizards/dialogs/network_hosts_dialog.h"

#include <QPlainTextEdit>

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_ids.h"
#include "platform/ui_host.h"

namespace kvwiz {
namespace {

KVDialogTemplate NetHostsTemplate() {
  return {.id = kNetHostsDialogId,
          .caption = u"Network Scanner",
          .cx = 220,
          .cy = 140,
          .items = {
              {KVItemKind::kStatic, -1, u"Hosts to scan, a name or address a line:", 7, 7, 206, 8},
              {KVItemKind::kMultiLineEdit, kNetHostsEditId, u"", 7, 18, 206, 94},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 102, 119, 52, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 161, 119, 52, 14},
          }};
}

std::u16string NetHostsText(const std::vector<std::u16string>& hosts) {
  std::u16string text;
  for (const std::u16string& host : hosts) text += host + u"\n";
  return text;
}

}  // namespace

CNWHostsDlg::CNWHostsDlg(kvplatform::SettingsStore& store, QWidget* parent)
    : CKVDialog(NetHostsTemplate(), parent), m_store(store), m_settings(LoadNetworkScanSettings(store)) {}

bool CNWHostsDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  if (QWidget* edit = GetDlgItem(kNetHostsEditId)) {
    WriteItemText(*edit, NetHostsText(m_settings.hosts));
    // Tab goes on to the buttons, as in every other dialog; lines end with Return.
    if (auto* text = qobject_cast<QPlainTextEdit*>(edit)) text->setTabChangesFocus(true);
  }
  return true;
}

void CNWHostsDlg::OnOK() {
  QWidget* edit = GetDlgItem(kNetHostsEditId);
  std::vector<std::u16string> hosts = edit ? ParseHostLines(ReadItemText(*edit)) : std::vector<std::u16string>{};
  if (hosts.empty()) {
    kvplatform::GetUiHost().ShowAppMessage(std::u16string(kNetNoHostsMessage), kvplatform::kMessageIconExclamation,
                                           u"Network Scanner");
    return;
  }
  m_settings.hosts = std::move(hosts);
  SaveNetworkScanSettings(m_store, m_settings);
  CKVDialog::OnOK();
}

}  // namespace kvwiz
