/*
 * Gives C++ callers typed access to the server's components without type library or late binding.
 * A ProgID constant leads to a class, the matching IID asks the new object for its interface, and
 * the abstract struct of that interface maps each call to a table position. ILDAPBean also leads
 * to ILDAPErrors and ILDAPError, and IAOSConfigWizard to IAOSKeycode, so those objects have no
 * ProgID here. A context ID, which the bean can hand out, is an argument of many bean, wizard and
 * file transfer calls.
 */
#pragma once

// The server's COM components as their callers reach them: created in-process
// by ProgID and called straight through their method tables. After IUnknown
// and IDispatch the first own method is position 7; positions that no caller
// uses are kept as reserved slots so that every method sits where it must.

#include <windows.h>
#include <oaidl.h>

// The number only makes the name unique: JX_RESERVED_SLOT(8) declares Reserved8. The real position
// comes from the order of declaration, so a wrong number compiles unnoticed, while a repeated one
// in the same struct does not compile. The declared signature is a filler and must not be called.
// To put a slot to use, replace its line in place; adding or removing a line shifts every later
// method.
#define JX_RESERVED_SLOT(n) virtual HRESULT STDMETHODCALLTYPE Reserved##n() = 0

constexpr const wchar_t* JX_PROGID_LDAP_BEAN = L"Velmora.LDAPBean";
constexpr const wchar_t* JX_PROGID_CONFIG_WIZARD = L"Velmora.ZEVClient_ConfigWizard";
constexpr const wchar_t* JX_PROGID_FILE_TRANSFER = L"Velmora.ZEVClient_FileTransfer";
constexpr const wchar_t* JX_PROGID_PWD_ENCODER = L"Velmora.PwdEncoder";

// {3E9614DB-A1D6-4C10-8E36-6C8F76CF9615}
constexpr IID IID_ILDAPBean = {0x3E9614DB, 0xA1D6, 0x4C10, {0x8E, 0x36, 0x6C, 0x8F, 0x76, 0xCF, 0x96, 0x15}};
// {EE68A237-06C6-4E5B-BF09-5A3F7DFAF447}
constexpr IID IID_IAOSConfigWizard = {0xEE68A237, 0x06C6, 0x4E5B, {0xBF, 0x09, 0x5A, 0x3F, 0x7D, 0xFA, 0xF4, 0x47}};
// {694931F2-3FEC-497C-BBE9-B457E3A0D16A}
constexpr IID IID_IAOSFileTransfer = {0x694931F2, 0x3FEC, 0x497C, {0xBB, 0xE9, 0xB4, 0x57, 0xE3, 0xA0, 0xD1, 0x6A}};
// {FBA3A9FD-9DB2-4DC9-A880-EA1B34C3E64B}
constexpr IID IID_IPwdEncoder = {0xFBA3A9FD, 0x9DB2, 0x4DC9, {0xA8, 0x80, 0xEA, 0x1B, 0x34, 0xC3, 0xE6, 0x4B}};
// The collections and the keycode object are only reached through the methods above.
// {5B7D2C41-8E0A-4F7B-9C35-1D2E3F405162}
constexpr IID IID_ILDAPErrors = {0x5B7D2C41, 0x8E0A, 0x4F7B, {0x9C, 0x35, 0x1D, 0x2E, 0x3F, 0x40, 0x51, 0x62}};
// {5B7D2C42-8E0A-4F7B-9C35-1D2E3F405162}
constexpr IID IID_ILDAPError = {0x5B7D2C42, 0x8E0A, 0x4F7B, {0x9C, 0x35, 0x1D, 0x2E, 0x3F, 0x40, 0x51, 0x62}};
// {5B7D2C43-8E0A-4F7B-9C35-1D2E3F405162}
constexpr IID IID_IAOSKeycode = {0x5B7D2C43, 0x8E0A, 0x4F7B, {0x9C, 0x35, 0x1D, 0x2E, 0x3F, 0x40, 0x51, 0x62}};

// Strings come back as BSTRs that the caller frees with SysFreeString, as COM's rules ask for out
// parameters.
struct ILDAPError : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Code(LONG* code) = 0; // 7
  JX_RESERVED_SLOT(8);
  virtual HRESULT STDMETHODCALLTYPE get_Level(LONG* level) = 0; // 9
  JX_RESERVED_SLOT(10);
  virtual HRESULT STDMETHODCALLTYPE get_Attribute(BSTR* attribute) = 0; // 11
  JX_RESERVED_SLOT(12);
  virtual HRESULT STDMETHODCALLTYPE get_Text1(BSTR* text) = 0; // 13
  JX_RESERVED_SLOT(14);
  virtual HRESULT STDMETHODCALLTYPE get_Text2(BSTR* text) = 0; // 15
};

struct ILDAPErrors : public IDispatch {
  JX_RESERVED_SLOT(7);
  JX_RESERVED_SLOT(8);
  JX_RESERVED_SLOT(9);
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                  // 10
  // The item comes back as an interface pointer, which the caller releases separately from the
  // collection.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, ILDAPError** item) = 0; // 11
};

struct ILDAPBean : public IDispatch {
  JX_RESERVED_SLOT(7);
  // contextID is the first argument here but the last in Search, Modify and Delete. As these are
  // all BSTRs, the compiler does not notice a swap.
  virtual HRESULT STDMETHODCALLTYPE Add(BSTR contextID, BSTR dn, BSTR attrValues, BSTR* result) = 0; // 8
  // No entries come back from this call; GetNext fetches them one at a time. sizeLimit is a SHORT,
  // so a value above 32767 does not fit.
  virtual HRESULT STDMETHODCALLTYPE Search(BSTR base, LONG scope, BSTR filter, BSTR attributes, SHORT sizeLimit,
                                           BSTR sortAttribute, LONG reserved, BSTR contextID) = 0; // 9
  // Takes neither a context nor a search handle, so the bean itself has to hold the position, and
  // the arguments cannot tell two interleaved searches on one bean apart.
  virtual HRESULT STDMETHODCALLTYPE GetNext(BSTR* entry) = 0;                                      // 10
  virtual HRESULT STDMETHODCALLTYPE Modify(BSTR dn, BSTR attrValues, BSTR contextID) = 0;          // 11
  virtual HRESULT STDMETHODCALLTYPE Delete(BSTR dn, BSTR contextID) = 0;                           // 12
  virtual HRESULT STDMETHODCALLTYPE GetContextID(BSTR* contextID) = 0;                             // 13
  virtual HRESULT STDMETHODCALLTYPE Logout(BSTR contextID) = 0;                                    // 14
  JX_RESERVED_SLOT(15);
  JX_RESERVED_SLOT(16);
  virtual HRESULT STDMETHODCALLTYPE GetErrors(ILDAPErrors** errors) = 0; // 17
  JX_RESERVED_SLOT(18);
  // scope, customerID and appID are neighbouring LONGs, so their order needs care.
  virtual HRESULT STDMETHODCALLTYPE LockEntry(BSTR base, LONG scope, LONG customerID, LONG appID, BSTR filter,
                                              LONG operation, BSTR contextID) = 0; // 19
  virtual HRESULT STDMETHODCALLTYPE SetSSL(LONG on) = 0;                           // 20
  JX_RESERVED_SLOT(21);
  JX_RESERVED_SLOT(22);
  JX_RESERVED_SLOT(23);
  virtual HRESULT STDMETHODCALLTYPE Login(LONG mode, BSTR server, LONG port, LONG sslPort, BSTR certDBPath, BSTR suffix,
                                          BSTR userID, BSTR locationID, BSTR password, BSTR contextID, LONG flags,
                                          BSTR clientVersion, BSTR clientAddress) = 0; // 24
};

struct IAOSKeycode : public IDispatch {
  JX_RESERVED_SLOT(7);
  JX_RESERVED_SLOT(8);
  // Writes 16 bits; the caller's variable must be a SHORT, not a LONG.
  virtual HRESULT STDMETHODCALLTYPE get_SwitchType(SHORT* switchType) = 0; // 9
};

// The 21 slots from 7 to 27 put Connect at position 28, which is byte offset 112 in a table of
// 4-byte pointers and 224 with 8-byte ones.
struct IAOSConfigWizard : public IDispatch {
  JX_RESERVED_SLOT(7);
  JX_RESERVED_SLOT(8);
  JX_RESERVED_SLOT(9);
  JX_RESERVED_SLOT(10);
  JX_RESERVED_SLOT(11);
  JX_RESERVED_SLOT(12);
  JX_RESERVED_SLOT(13);
  JX_RESERVED_SLOT(14);
  JX_RESERVED_SLOT(15);
  JX_RESERVED_SLOT(16);
  JX_RESERVED_SLOT(17);
  JX_RESERVED_SLOT(18);
  JX_RESERVED_SLOT(19);
  JX_RESERVED_SLOT(20);
  JX_RESERVED_SLOT(21);
  JX_RESERVED_SLOT(22);
  JX_RESERVED_SLOT(23);
  JX_RESERVED_SLOT(24);
  JX_RESERVED_SLOT(25);
  JX_RESERVED_SLOT(26);
  JX_RESERVED_SLOT(27);
  // appID is text here, whereas GetUnusedAppID returns a LONG, so a number obtained there must be
  // converted before it is passed.
  virtual HRESULT STDMETHODCALLTYPE Connect(BSTR contextID, BSTR appID, BSTR server) = 0; // 28
  JX_RESERVED_SLOT(29);
  JX_RESERVED_SLOT(30);
  JX_RESERVED_SLOT(31);
  JX_RESERVED_SLOT(32);
  // Whatever count is, a single LONG comes back, so the caller provides room for one ID.
  virtual HRESULT STDMETHODCALLTYPE GetUnusedAppID(BSTR contextID, BSTR userID, LONG count, LONG* appID) = 0; // 33
  JX_RESERVED_SLOT(34);
  virtual HRESULT STDMETHODCALLTYPE GetKeycode(BSTR contextID, BSTR userID, IAOSKeycode** keycode) = 0; // 35
  JX_RESERVED_SLOT(36);
  JX_RESERVED_SLOT(37);
  JX_RESERVED_SLOT(38);
  JX_RESERVED_SLOT(39);
  virtual HRESULT STDMETHODCALLTYPE StartVersionManager(BSTR contextID, BSTR userID, LONG a, LONG b) = 0; // 40
  virtual HRESULT STDMETHODCALLTYPE CleanUpDeleted(BSTR contextID, BSTR userID, LONG a) = 0;              // 41
  JX_RESERVED_SLOT(42);
  JX_RESERVED_SLOT(43);
  JX_RESERVED_SLOT(44);
  virtual HRESULT STDMETHODCALLTYPE GetLdapSuffix(BSTR* suffix) = 0; // 45
};

struct IAOSFileTransfer : public IDispatch {
  // Unlike the wizard's Connect, this one takes account and password between appID and server.
  virtual HRESULT STDMETHODCALLTYPE Connect(BSTR contextID, BSTR appID, BSTR account, BSTR password,
                                            BSTR server) = 0;                                                      // 7
  virtual HRESULT STDMETHODCALLTYPE ReceiveFile(BSTR contextID, BSTR userID, BSTR serverPath, BSTR localPath) = 0; // 8
  // The paths follow the direction of the copy, source first, so their order is the reverse of
  // ReceiveFile's.
  virtual HRESULT STDMETHODCALLTYPE SendFile(BSTR contextID, BSTR userID, BSTR localPath, BSTR serverPath) = 0;    // 9
  virtual HRESULT STDMETHODCALLTYPE SendMMFSRecord(BSTR contextID, BSTR userID, BSTR localFile, BSTR destination,
                                                   LONG record, LONG kind, LONG mode) = 0; // 10
  JX_RESERVED_SLOT(11);
  JX_RESERVED_SLOT(12);
  JX_RESERVED_SLOT(13);
  JX_RESERVED_SLOT(14);
  JX_RESERVED_SLOT(15);
  JX_RESERVED_SLOT(16);
  virtual HRESULT STDMETHODCALLTYPE GetTimeStamp(BSTR contextID, BSTR userID, BSTR serverPath,
                                                 BSTR localStampFile) = 0; // 17
  // The stamp file comes before the server path, the other way round from GetTimeStamp. The answer
  // is in same; the HRESULT only tells whether the call itself worked.
  virtual HRESULT STDMETHODCALLTYPE CompareTimeStamp(BSTR contextID, BSTR userID, BSTR localStampFile, BSTR serverPath,
                                                     LONG* same) = 0; // 18
};

struct IPwdEncoder : public IDispatch {
  // The caller keeps ownership of password and also frees the string returned in encoded.
  virtual HRESULT STDMETHODCALLTYPE Encode(BSTR password, BSTR* encoded) = 0; // 7
};
