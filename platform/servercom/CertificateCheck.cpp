/*
 * Compares the certificate a server sends in a TLS handshake with trusted bytes supplied by the
 * caller. Certificate text is first reduced to DER, because the comparison is made on the encoded
 * form. ServerPresentsCertificate then opens its own TCP connection, lets Schannel produce and
 * consume the handshake tokens, and carries them over the socket itself. No application data is
 * sent; the connection and its TLS context are dropped once the certificate has been compared.
 */
#include "CertificateCheck.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#define SECURITY_WIN32
#include <schannel.h>
#include <security.h>
#include <wincrypt.h>

#include <fstream>
#include <iterator>

namespace {

// Owns one socket handle and closes it on destruction, so the early returns and breaks of the
// handshake need no close of their own.
class Socket {
public:
  ~Socket() {
    if (m_socket != INVALID_SOCKET)
      closesocket(m_socket);
  }
  bool Connect(const std::wstring& host, unsigned long port) {
    // Each wide character is cut to one byte, which keeps plain ASCII host names and dotted
    // addresses intact.
    std::string narrow(host.begin(), host.end());
    addrinfo hints = {};
    // Only IPv4 addresses are asked for, and only the first one found is tried.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(narrow.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
      return false;
    m_socket = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    bool connected = m_socket != INVALID_SOCKET && connect(m_socket, found->ai_addr, (int)found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (connected) {
      // The limit is in milliseconds. A server that stays silent for five seconds makes recv fail,
      // which ends the handshake loop instead of hanging the caller.
      DWORD timeout = 5000;
      setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    }
    return connected;
  }
  bool Send(const void* data, unsigned long size) {
    const char* bytes = static_cast<const char*>(data);
    // send may accept only part of the data: of 300 bytes it may take 200, and the next pass then
    // sends the remaining 100.
    while (size > 0) {
      int sent = send(m_socket, bytes, static_cast<int>(size), 0);
      if (sent <= 0)
        return false;
      bytes += sent;
      size -= sent;
    }
    return true;
  }
  int Receive(char* buffer, int size) { return recv(m_socket, buffer, size, 0); }

private:
  SOCKET m_socket = INVALID_SOCKET;
};

std::vector<unsigned char> FromPem(const std::string& text) {
  std::vector<unsigned char> der;
  DWORD size = 0;
  // The first call only asks for the decoded size; the second fills the buffer. Either failure
  // gives an empty result, which ServerPresentsCertificate refuses.
  if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                            nullptr, nullptr))
    return der;
  der.resize(size);
  if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64HEADER, der.data(), &size,
                            nullptr, nullptr))
    der.clear();
  return der;
}

} // namespace

std::vector<unsigned char> ReadTrustedCertificate(const std::wstring& file) {
  std::ifstream in(file.c_str(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return CertificateFromText(bytes);
}

std::vector<unsigned char> CertificateFromText(const std::string& bytes) {
  // Without the PEM header the bytes are taken as DER unchanged and are not parsed here. Empty
  // input therefore stays empty.
  if (bytes.find("-----BEGIN CERTIFICATE-----") != std::string::npos)
    return FromPem(bytes);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

bool ServerPresentsCertificate(const std::wstring& host, unsigned long port, const std::vector<unsigned char>& trusted,
                               std::wstring& why) {
  // An empty trusted certificate is refused before any network traffic, so a missing file can
  // never count as a match.
  if (trusted.empty()) {
    why = L"no trusted certificate for the server";
    return false;
  }
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  Socket connection;
  if (!connection.Connect(host, port)) {
    why = L"the server does not answer on its SSL port";
    WSACleanup();
    return false;
  }
  SCHANNEL_CRED schannel = {};
  schannel.dwVersion = SCHANNEL_CRED_VERSION;
  // The certificate is compared below, against the one the client trusts.
  schannel.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS;
  CredHandle credentials;
  TimeStamp expiry;
  if (AcquireCredentialsHandleW(nullptr, const_cast<SEC_WCHAR*>(UNISP_NAME_W), SECPKG_CRED_OUTBOUND, nullptr, &schannel,
                                nullptr, nullptr, &credentials, &expiry) != SEC_E_OK) {
    why = L"no TLS available";
    WSACleanup();
    return false;
  }
  CtxtHandle context;
  bool haveContext = false;
  std::vector<char> incoming;
  char buffer[16384];
  DWORD flags = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY | ISC_REQ_ALLOCATE_MEMORY |
                ISC_REQ_STREAM | ISC_REQ_MANUAL_CRED_VALIDATION;
  SECURITY_STATUS status = SEC_I_CONTINUE_NEEDED;
  bool ok = false;
  // Each round hands Schannel the bytes received so far and sends back whatever token it produces.
  // The bound of 32 rounds ends an exchange that never completes.
  for (int round = 0; round < 32; ++round) {
    // Schannel turns the second, empty buffer into SECBUFFER_EXTRA when the input holds more bytes
    // than it consumed.
    SecBuffer inBuffers[2] = {{static_cast<unsigned long>(incoming.size()), SECBUFFER_TOKEN, incoming.data()},
                              {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc inDesc = {SECBUFFER_VERSION, 2, inBuffers};
    SecBuffer outBuffer = {0, SECBUFFER_TOKEN, nullptr};
    SecBufferDesc outDesc = {SECBUFFER_VERSION, 1, &outBuffer};
    DWORD attributes = 0;
    std::wstring target = host;
    status = InitializeSecurityContextW(&credentials, haveContext ? &context : nullptr,
                                        const_cast<SEC_WCHAR*>(target.c_str()), flags, 0, 0,
                                        haveContext ? &inDesc : nullptr, 0, &context, &outDesc, &attributes, &expiry);
    haveContext = true;
    if (outBuffer.cbBuffer && outBuffer.pvBuffer) {
      bool sent = connection.Send(outBuffer.pvBuffer, outBuffer.cbBuffer);
      FreeContextBuffer(outBuffer.pvBuffer);
      if (!sent)
        break;
    }
    if (status == SEC_E_OK) {
      ok = true;
      break;
    }
    // After SEC_E_INCOMPLETE_MESSAGE the bytes in incoming are kept and more are appended, because
    // Schannel wants the whole message again.
    if (status == SEC_E_INCOMPLETE_MESSAGE || status == SEC_I_CONTINUE_NEEDED) {
      if (status == SEC_I_CONTINUE_NEEDED) {
        // Only the unread tail is kept: with 500 bytes received and 120 reported as extra, the
        // first 380 are erased. The leftover goes to the next round without a receive, since the
        // server may have nothing more to send.
        if (inBuffers[1].BufferType == SECBUFFER_EXTRA && inBuffers[1].cbBuffer > 0)
          incoming.erase(incoming.begin(), incoming.end() - inBuffers[1].cbBuffer);
        else
          incoming.clear();
        if (!incoming.empty())
          continue;
      }
      int got = connection.Receive(buffer, sizeof buffer);
      if (got <= 0)
        break;
      incoming.insert(incoming.end(), buffer, buffer + got);
      continue;
    }
    break;
  }
  bool same = false;
  if (ok) {
    PCCERT_CONTEXT remote = nullptr;
    if (QueryContextAttributesW(&context, SECPKG_ATTR_REMOTE_CERT_CONTEXT, &remote) == SEC_E_OK && remote) {
      // The sizes are compared first, so memcmp never reads past the end of the server's
      // certificate.
      same =
          remote->cbCertEncoded == trusted.size() && memcmp(remote->pbCertEncoded, trusted.data(), trusted.size()) == 0;
      CertFreeCertificateContext(remote);
    }
    why = same ? L"" : L"the server presents another certificate than the trusted one";
  } else {
    why = L"the TLS handshake with the server failed";
  }
  if (haveContext)
    DeleteSecurityContext(&context);
  FreeCredentialsHandle(&credentials);
  WSACleanup();
  return ok && same;
}
