#include "wizards/network/smb_shares.h"

#include <libsmbclient.h>

#include <cstring>
#include <mutex>

#include "platform/text_encoding.h"

namespace kvwiz {
namespace {

// A guest: no user, no password; the workgroup as the server gives it.
void SmbGuestLogin(SMBCCTX*, const char*, const char*, char* workgroup, int workgroupLength,
                   char* user, int userLength, char* password, int passwordLength) {
  (void)workgroup;
  (void)workgroupLength;
  if (userLength > 0) user[0] = 0;
  if (passwordLength > 0) password[0] = 0;
}

// libsmbclient's start-up reads the configuration into shared state: one listing starts at a time.
std::mutex& SmbStartLock() {
  static std::mutex lock;
  return lock;
}

// Bounds a listing however many entries a server sends.
constexpr size_t kSmbSharesListed = 4096;

}  // namespace

std::vector<SmbShare> ListSmbShares(const std::u16string& host, uint16_t port, int32_t timeoutMs,
                                    const std::atomic<bool>& cancel) {
  std::vector<SmbShare> shares;
  const std::string name = kvplatform::Utf16ToUtf8String(host);
  // A name that could change the address it stands in: nothing is listed.
  if (name.empty() || name.find_first_of("/\\@:?#") != std::string::npos || cancel) return shares;
  SMBCCTX* context = nullptr;
  {
    std::lock_guard<std::mutex> hold(SmbStartLock());
    context = smbc_new_context();
    if (!context) return shares;
    smbc_setFunctionAuthDataWithContext(context, SmbGuestLogin);
    smbc_setPort(context, port);
    // A listing takes a few exchanges: more than one connection's time-out, never less than 2 s.
    smbc_setTimeout(context, timeoutMs > 2000 ? timeoutMs : 2000);
    smbc_setOptionNoAutoAnonymousLogin(context, false);
    smbc_setDebug(context, 0);
    if (!smbc_init_context(context)) {
      smbc_free_context(context, 1);
      return shares;
    }
  }
  const std::string address = "smb://" + name + "/";
  if (SMBCFILE* folder = smbc_getFunctionOpendir(context)(context, address.c_str())) {
    while (!cancel && shares.size() < kSmbSharesListed) {
      struct smbc_dirent* entry = smbc_getFunctionReaddir(context)(context, folder);
      if (!entry) break;
      if (entry->smbc_type != SMBC_FILE_SHARE && entry->smbc_type != SMBC_PRINTER_SHARE) continue;
      SmbShare share;
      share.name = kvplatform::Utf8ToUtf16String(std::string(entry->name, strnlen(entry->name, entry->namelen)));
      if (entry->comment && entry->commentlen > 0)
        share.comment = kvplatform::Utf8ToUtf16String(std::string(entry->comment, strnlen(entry->comment, entry->commentlen)));
      share.printer = entry->smbc_type == SMBC_PRINTER_SHARE;
      shares.push_back(std::move(share));
    }
    smbc_getFunctionClosedir(context)(context, folder);
  }
  std::lock_guard<std::mutex> hold(SmbStartLock());
  smbc_free_context(context, 1);
  return shares;
}

}  // namespace kvwiz
