/*
 * Holds the lists of tokens that each kind of section admits in its header and its body. The
 * overrides hand their list to CheckAdmitted, which asserts when the token is not in it and has no
 * other effect. A further statement kind in a section needs its token added here. Only
 * verification and notification bodies admit SD_COND.
 */
#include "JXSections.h"

#include <JXAssert.h>
#include <definition_tokens.h>

#include <initializer_list>

namespace {

void CheckAdmitted(unsigned short token, std::initializer_list<unsigned short> admitted) {
  bool found = false;
  for (unsigned short t : admitted)
    found = found || t == token;
  JX_ASSERT(found);
}

} // namespace

JXSection::JXSection() : JXMultiLineStatement(0, false, false) {
  // A section starts out under its own rule. The plain class has no lists, so as a branch it needs
  // the holding section set instead.
  SetSection(this);
  JX_ASSERT(HasFirstLine() == 0);
}

// With an empty list, any header token asserts.
void JXReferencesSection::CheckHeaderToken(unsigned short token) { CheckAdmitted(token, {}); }

void JXReferencesSection::CheckBodyToken(unsigned short token) {
  CheckAdmitted(token, {SD_SOFTDLG, SD_DLGRES, SD_PROPSHEET, SD_DLGHELP});
}

void JXDataSection::CheckHeaderToken(unsigned short token) { CheckAdmitted(token, {SD_SRVERSION}); }

void JXDataSection::CheckBodyToken(unsigned short token) { CheckAdmitted(token, {SD_FIELD}); }

void JXVerificationSection::CheckHeaderToken(unsigned short token) { CheckAdmitted(token, {SD_SRVERSION, SD_SRSTYLE}); }

void JXVerificationSection::CheckBodyToken(unsigned short token) { CheckAdmitted(token, {SD_MSGBOX, SD_COND}); }

void JXDlgDataLinkSection::CheckHeaderToken(unsigned short token) { CheckAdmitted(token, {SD_SRVERSION}); }

void JXDlgDataLinkSection::CheckBodyToken(unsigned short token) { CheckAdmitted(token, {SD_DATALINK}); }

void JXSoftControlSection::CheckHeaderToken(unsigned short token) { CheckAdmitted(token, {SD_SRVERSION, SD_NOTIF}); }

void JXSoftControlSection::CheckBodyToken(unsigned short token) { CheckAdmitted(token, {SD_PLAINCTRL, SD_GROUPCTRL}); }

void JXNotificationSection::CheckHeaderToken(unsigned short token) { CheckAdmitted(token, {SD_NOTIF}); }

void JXNotificationSection::CheckBodyToken(unsigned short token) {
  CheckAdmitted(token, {SD_REACTION, SD_COND, SD_EXTENSION});
}
