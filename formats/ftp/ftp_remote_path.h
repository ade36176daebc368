#pragma once

#include <optional>
#include <string>
#include <string_view>

// A server as the user types it: an optional "ftp://" scheme, a host and an optional ":port".
struct FtpServerAddress {
  std::string host;
  int port = 21;
};

// Empty when the host is missing, the port is not a number from 1 to 65535, or the text holds a
// character that could end an FTP command line.
std::optional<FtpServerAddress> ParseFtpServer(std::string_view serverText);

// True when the text holds CR, LF or NUL: such a name would smuggle a second command to the server.
bool FtpTextIsUnsafe(std::string_view text);

// "ftp://host:port/seg/seg" with every path segment percent-encoded, so a "#", "?" or "%" in a file
// name stays part of the name. Empty when the host or the path is unsafe.
std::optional<std::string> FtpUrl(const FtpServerAddress& server, std::string_view remotePath);

// The part after the last "/" and the part up to it ("" when there is no "/").
std::string_view FtpFileName(std::string_view remotePath);
std::string_view FtpFolder(std::string_view remotePath);

