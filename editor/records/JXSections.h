#pragma once

#include "JXMultiLineStatement.h"

// A section of a definition: header statements, then a body between BEGIN and
// END. It has no first line of its own and applies its own body rule. The
// plain class serves as the branch of a condition, applying the rule of the
// section that holds the condition.
class JXSection : public JXMultiLineStatement {
public:
  JXSection();
  void Validate() override {}
};

class JXReferencesSection : public JXSection {
public:
  void CheckHeaderToken(unsigned short token) override;
  void CheckBodyToken(unsigned short token) override;
};

class JXDataSection : public JXSection {
public:
  void CheckHeaderToken(unsigned short token) override;
  void CheckBodyToken(unsigned short token) override;
};

class JXVerificationSection : public JXSection {
public:
  void CheckHeaderToken(unsigned short token) override;
  void CheckBodyToken(unsigned short token) override;
};

class JXDlgDataLinkSection : public JXSection {
public:
  void CheckHeaderToken(unsigned short token) override;
  void CheckBodyToken(unsigned short token) override;
};

class JXSoftControlSection : public JXSection {
public:
  void CheckHeaderToken(unsigned short token) override;
  void CheckBodyToken(unsigned short token) override;
};

class JXNotificationSection : public JXSection {
public:
  void CheckHeaderToken(unsigned short token) override;
  void CheckBodyToken(unsigned short token) override;
};
