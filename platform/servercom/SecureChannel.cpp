/*
 * Keeps a process-wide list of SSL channels and decides how a directory connection is opened. A
 * host has at most one entry, compared without regard to case. With an entry, ConnectDirectory
 * checks the server's certificate and then connects over SSL; without one it connects plainly. The
 * list is reached under one mutex, and lookups copy the entry out, so no reference into the vector
 * outlives the lock.
 */
#include "SecureChannel.h"

#include "CertificateCheck.h"
#include "ServerConfig.h"

#include <mutex>

namespace {

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

std::vector<SecureChannel>& Channels() {
  static std::vector<SecureChannel> channels;
  return channels;
}

bool SameHost(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

} // namespace

void RememberSecureChannel(const SecureChannel& channel) {
  std::lock_guard<std::mutex> lock(Guard());
  for (auto& known : Channels())
    if (SameHost(known.host, channel.host)) {
      known = channel;
      return;
    }
  Channels().push_back(channel);
}

void ForgetSecureChannel(const std::wstring& host) {
  std::lock_guard<std::mutex> lock(Guard());
  auto& channels = Channels();
  for (auto it = channels.begin(); it != channels.end();)
    it = SameHost(it->host, host) ? channels.erase(it) : it + 1;
}

void ForgetSecureChannels() {
  std::lock_guard<std::mutex> lock(Guard());
  Channels().clear();
}

bool FindSecureChannel(const std::wstring& host, SecureChannel& channel) {
  std::lock_guard<std::mutex> lock(Guard());
  for (const auto& known : Channels())
    if (SameHost(known.host, host)) {
      channel = known;
      return true;
    }
  return false;
}

ULONG ConnectDirectory(Directory& directory, const std::wstring& address, unsigned long defaultPort) {
  std::wstring host;
  // The port in the address does not matter for the lookup: the secure path takes the channel's
  // port, and the plain path passes the whole address on.
  unsigned long ignored = 0;
  SplitAddress(address, host, ignored);
  SecureChannel channel;
  if (!FindSecureChannel(host, channel))
    return directory.Connect(address, defaultPort);
  std::wstring why;
  // A failed check ends the attempt; there is no fallback to the plain connection.
  if (!ServerPresentsCertificate(channel.host, channel.port, channel.certificate, why))
    return LDAP_CONNECT_ERROR;
  return directory.ConnectSecure(channel.host, channel.port);
}
