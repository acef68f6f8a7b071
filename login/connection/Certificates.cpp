// The server's certificate for an SSL log-on: a copy per stored system, its
// time stamp, and the system's entry in the certificate database.

#include "ServerConnection.h"

#include "LoginApp.h"

bool CServerConnection::CheckSSLCertificate(const CString& systemName, bool forced) { return false; }
bool CServerConnection::IsNewerCertificate(const CString&) { return true; }
bool CServerConnection::RetrieveSSLCertificate(const CString&) { return false; }
bool CServerConnection::UpdateSSLDatabase(const CString&) { return false; }
bool CServerConnection::GenerateCertificatePath(const CString&, CString&) { return false; }
bool CServerConnection::GetCertificatePath(const CString&, CString&) { return false; }
bool CServerConnection::AcceptCertificate(const CString&, const CString&, bool) { return false; }
