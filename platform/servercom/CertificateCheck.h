#pragma once

// The server's certificate, checked by a TLS handshake of our own before the
// directory session is opened over SSL: the certificate the server presents
// must be the one the client trusts for it, byte for byte.

#include <string>
#include <vector>

// The trusted certificate of the server (DER or PEM file); empty when missing.
std::vector<unsigned char> ReadTrustedCertificate(const std::wstring& file);

// The certificates a certificate database (cert9.db in the folder) trusts as peers.
std::vector<std::vector<unsigned char>> ReadDatabasePeers(const std::wstring& folder);
// A DER certificate from DER or PEM text.
std::vector<unsigned char> CertificateFromText(const std::string& bytes);

// True when the server at host:port completes a TLS handshake and presents
// exactly the trusted certificate. why names the refusal.
bool ServerPresentsCertificate(const std::wstring& host, unsigned long port, const std::vector<unsigned char>& trusted,
                               std::wstring& why);
