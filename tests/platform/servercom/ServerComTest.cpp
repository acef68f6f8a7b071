// The four components found by ProgID and called through their method
// tables by position, as their callers do.

#include <jx/ServerComponents.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Calls COM components against a running directory whose address and session id come from
// environment variables. Create turns a ProgID into an object, and Slot then picks a method by its
// index in the object's table, so a method moved to another position makes these tests fail even
// if its name is unchanged. Bstr frees the strings passed in and handed back. Order matters within
// a test: the directory component must log in before it searches or changes entries, and objects
// are released before the fixture shuts COM down.
std::wstring Env(const char* name) {
  const char* value = getenv(name);
  std::string text = value ? value : "";
  return std::wstring(text.begin(), text.end());
}

class Bstr {
public:
  explicit Bstr(const std::wstring& text) : m_text(SysAllocString(text.c_str())) {}
  Bstr() = default;
  ~Bstr() { SysFreeString(m_text); }
  // Copying is ruled out because two owners would free the same string.
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  // Lends the string for a call; this object still owns it and frees it later.
  operator BSTR() const { return m_text; }
  // For a parameter through which the callee returns a new string. The old one is freed first, so
  // the same Bstr can be reused call after call without a leak.
  BSTR* Out() {
    SysFreeString(m_text);
    m_text = nullptr;
    return &m_text;
  }
  // A null BSTR stands for an empty string, so it must not reach the wstring constructor as a null
  // pointer.
  std::wstring Text() const { return m_text ? m_text : L""; }

private:
  BSTR m_text = nullptr;
};

// The caller owns the returned reference and must release it. Null means that the ProgID is not
// registered or that the object could not be created with this interface.
template <class T> T* Create(const wchar_t* progID, const IID& iid) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(progID, &clsid)))
    return nullptr;
  T* object = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

// The method at a position of an object's table.
template <class Fn> Fn Slot(void* object, int position) {
  // A COM object begins with a pointer to its method table. Entries 0 to 2 belong to IUnknown and
  // 3 to 6 to IDispatch, so a component's own methods start at 7. The cast is unchecked: Fn must
  // match the method's real signature.
  void** table = *reinterpret_cast<void***>(object);
  return reinterpret_cast<Fn>(table[position]);
}

class ServerComTest : public ::testing::Test {
protected:
  void SetUp() override {
    // COM must be running on this thread before a ProgID is looked up or an object is created.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    address = Env("JX_DIRECTORY_ADDRESS");
    context = Env("JX_CONTEXT_ID");
    ASSERT_FALSE(address.empty()) << "run through tools/with-directory";
  }
  // Runs after the test body, so interface pointers must have been released there.
  void TearDown() override { CoUninitialize(); }
  std::wstring address;
  std::wstring context;
};

TEST_F(ServerComTest, EveryProgIDCreatesItsInterface) {
  struct Case {
    const wchar_t* progID;
    const IID* iid;
  } cases[] = {{JX_PROGID_LDAP_BEAN, &IID_ILDAPBean},
               {JX_PROGID_CONFIG_WIZARD, &IID_IAOSConfigWizard},
               {JX_PROGID_FILE_TRANSFER, &IID_IAOSFileTransfer},
               {JX_PROGID_PWD_ENCODER, &IID_IPwdEncoder}};
  for (const Case& c : cases) {
    // Asks for the component's own interface but holds it as IUnknown, which is valid because the
    // table of a COM interface begins with the IUnknown methods.
    IUnknown* object = Create<IUnknown>(c.progID, *c.iid);
    ASSERT_NE(object, nullptr) << "not registered: " << std::string(c.progID, c.progID + wcslen(c.progID));
    IDispatch* dispatch = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    // QueryInterface added a reference of its own, so two releases are needed.
    dispatch->Release();
    object->Release();
  }
}

TEST_F(ServerComTest, DirectoryComponentSlots) {
  // Held as void* because the calls below go by position and not through the declared interface.
  void* bean = Create<ILDAPBean>(JX_PROGID_LDAP_BEAN, IID_ILDAPBean);
  ASSERT_NE(bean, nullptr);
  using Text1 = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR);
  using OutText = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR*);
  using Long1 = HRESULT(STDMETHODCALLTYPE*)(void*, LONG);
  using Reserved = HRESULT(STDMETHODCALLTYPE*)(void*);
  using LoginFn =
      HRESULT(STDMETHODCALLTYPE*)(void*, LONG, BSTR, LONG, LONG, BSTR, BSTR, BSTR, BSTR, BSTR, BSTR, LONG, BSTR, BSTR);
  using SearchFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, LONG, BSTR, BSTR, SHORT, BSTR, LONG, BSTR);
  using AddFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, BSTR, BSTR*);
  using ModifyFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, BSTR);
  using DeleteFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR);
  using ErrorsFn = HRESULT(STDMETHODCALLTYPE*)(void*, ILDAPErrors**);
  using LockFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, LONG, LONG, LONG, BSTR, LONG, BSTR);

  // These positions hold methods that only answer E_NOTIMPL. They must stay in the table, or the
  // methods after them would move.
  for (int reserved : {7, 15, 16, 18, 21, 22, 23})
    EXPECT_EQ(Slot<Reserved>(bean, reserved)(bean), E_NOTIMPL) << reserved;
  Bstr out;
  // A failed HRESULT is negative, so the check accepts whichever error code is used.
  EXPECT_LT(Slot<OutText>(bean, 13)(bean, out.Out()), 0) << "no context before a login";
  EXPECT_EQ(Slot<Long1>(bean, 20)(bean, 0), S_OK);
  // Named objects keep the strings alive for the whole test, as several are passed again in later
  // calls.
  Bstr server(address), empty(L""), ctx(context), blank(L" "), user(L"100"), location(L"2"), version(L"1.0");
  ASSERT_EQ(
      Slot<LoginFn>(bean, 24)(bean, 1, server, 389, 636, empty, empty, user, location, blank, ctx, 1, version, empty),
      S_OK);
  ASSERT_EQ(Slot<OutText>(bean, 13)(bean, out.Out()), S_OK);
  // The session id given at login is the one handed back.
  EXPECT_EQ(out.Text(), context);

  Bstr suffix(L"o=velmora"), filter(L"(&(objectclass=RESTRICTIONPERMISSION))"), names(L"rplname,rplid"), sort(L"rplid");
  // Slot 9 only runs the search; its results are fetched one at a time through slot 10.
  ASSERT_EQ(Slot<SearchFn>(bean, 9)(bean, suffix, 2, filter, names, 0, sort, 0, ctx), S_OK);
  ASSERT_EQ(Slot<OutText>(bean, 10)(bean, out.Out()), S_OK);
  // Values come in the order of the names asked for, joined by ~{value}~. Sorting by rplid puts 4
  // before 6, so "RPL 2" precedes "RPL 1".
  EXPECT_EQ(out.Text(), L"RPL 2~{value}~4");
  ASSERT_EQ(Slot<OutText>(bean, 10)(bean, out.Out()), S_OK);
  EXPECT_EQ(out.Text(), L"RPL 1~{value}~6");
  // The end of the results is not an error: the call succeeds and returns an empty string.
  ASSERT_EQ(Slot<OutText>(bean, 10)(bean, out.Out()), S_OK);
  EXPECT_TRUE(out.Text().empty());

  Bstr dn(L"rplid=9+apprplid=1001+customerid=1+appvernum=2,o=velmora"), values(L"count~{value}~3");
  Bstr result;
  // The entry is added, changed and deleted again, so the test leaves it out of the directory when
  // it ends.
  EXPECT_EQ(Slot<AddFn>(bean, 8)(bean, ctx, dn, values, result.Out()), S_OK);
  Bstr changed(L"count~{value}~4");
  EXPECT_EQ(Slot<ModifyFn>(bean, 11)(bean, dn, changed, ctx), S_OK);
  EXPECT_EQ(Slot<DeleteFn>(bean, 12)(bean, dn, ctx), S_OK);
  // Fails on purpose, as the entry has just been deleted; this is the error examined next.
  EXPECT_LT(Slot<DeleteFn>(bean, 12)(bean, dn, ctx), 0);

  ILDAPErrors* errors = nullptr;
  ASSERT_EQ(Slot<ErrorsFn>(bean, 17)(bean, &errors), S_OK);
  using CountFn = HRESULT(STDMETHODCALLTYPE*)(void*, LONG*);
  using ItemFn = HRESULT(STDMETHODCALLTYPE*)(void*, LONG, ILDAPError**);
  LONG count = 0;
  ASSERT_EQ(Slot<CountFn>(errors, 10)(errors, &count), S_OK);
  // Only the failed delete is listed; the successful calls before it, and the early failure in
  // slot 13, add nothing.
  ASSERT_EQ(count, 1);
  ILDAPError* item = nullptr;
  // Items are counted from 0, so index 0 is the only one present.
  ASSERT_EQ(Slot<ItemFn>(errors, 11)(errors, 0, &item), S_OK);
  using CodeFn = HRESULT(STDMETHODCALLTYPE*)(void*, LONG*);
  LONG code = 0, level = 0;
  EXPECT_EQ(Slot<CodeFn>(item, 7)(item, &code), S_OK);
  EXPECT_EQ(code, 32) << "no such object";
  // Only the call's success is checked here, as for the three texts below; their contents may
  // vary.
  EXPECT_EQ(Slot<CodeFn>(item, 9)(item, &level), S_OK);
  for (int textSlot : {11, 13, 15}) {
    Bstr text;
    EXPECT_EQ(Slot<OutText>(item, textSlot)(item, text.Out()), S_OK) << textSlot;
  }
  // The item and the list are separate references, and both are released here.
  item->Release();
  errors->Release();

  Bstr lock(L"(&(objectclass=APPLICATION)(volumeid=1)(lockingpc=1.1.1.1)(lockinguser=100))");
  // Lock and unlock share slot 19; the argument after the filter is 0 here and 1 for the unlock
  // below.
  HRESULT locked = Slot<LockFn>(bean, 19)(bean, suffix, 2, 1, 1004, lock, 0, ctx);
  EXPECT_LT(locked, 0) << "a lock is confirmed by a failure that carries 60775";
  Bstr unlock(L"(&(objectclass=APPLICATION)(apppreviousvernum=1))");
  EXPECT_EQ(Slot<LockFn>(bean, 19)(bean, suffix, 2, 1, 1004, unlock, 1, ctx), S_OK);
  EXPECT_EQ(Slot<Text1>(bean, 14)(bean, ctx), S_OK);
  // The cast back from void* holds because the pointer came from a COM interface, which starts
  // with the IUnknown methods.
  static_cast<IUnknown*>(bean)->Release();
}

TEST_F(ServerComTest, AdministrationComponentSlots) {
  void* wizard = Create<IAOSConfigWizard>(JX_PROGID_CONFIG_WIZARD, IID_IAOSConfigWizard);
  ASSERT_NE(wizard, nullptr);
  using ConnectFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, BSTR);
  using UnusedFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, LONG, LONG*);
  using KeycodeFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, IAOSKeycode**);
  using VersionFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, LONG, LONG);
  using CleanFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, LONG);
  using SuffixFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR*);
  using SwitchFn = HRESULT(STDMETHODCALLTYPE*)(void*, SHORT*);
  using Reserved = HRESULT(STDMETHODCALLTYPE*)(void*);
  for (int reserved : {7, 27, 29, 34, 39, 44})
    EXPECT_EQ(Slot<Reserved>(wizard, reserved)(wizard), E_NOTIMPL) << reserved;
  Bstr wrong(L"not-a-session"), ctx(context), app(L"32"), server(address), user(L"uuid-0100"), out;
  // The server answers a session it no longer knows (the client pings so
  // before it logs on again), but serves it nothing.
  ASSERT_EQ(Slot<ConnectFn>(wizard, 28)(wizard, wrong, app, server), S_OK);
  // Starts at a value the server is not expected to return, so 1006 below shows that the call
  // wrote its result.
  LONG id = -1;
  EXPECT_LT(Slot<UnusedFn>(wizard, 33)(wizard, wrong, user, 1, &id), 0) << "an unknown context is refused";
  // The same object connects again, now with the real session, and the call refused a moment ago
  // succeeds.
  ASSERT_EQ(Slot<ConnectFn>(wizard, 28)(wizard, ctx, app, server), S_OK);
  ASSERT_EQ(Slot<UnusedFn>(wizard, 33)(wizard, ctx, user, 1, &id), S_OK);
  EXPECT_EQ(id, 1006);
  IAOSKeycode* keycode = nullptr;
  // Returns a second object with a table of its own; it is called by position too and released
  // separately.
  ASSERT_EQ(Slot<KeycodeFn>(wizard, 35)(wizard, ctx, user, &keycode), S_OK);
  SHORT switchType = 0;
  EXPECT_EQ(Slot<SwitchFn>(keycode, 9)(keycode, &switchType), S_OK);
  EXPECT_EQ(switchType, 1);
  keycode->Release();
  EXPECT_EQ(Slot<VersionFn>(wizard, 40)(wizard, ctx, user, 0, 0), S_OK);
  EXPECT_EQ(Slot<CleanFn>(wizard, 41)(wizard, ctx, user, 0), S_OK);
  // The object is still connected with the valid session, yet the wrong token passed in this call
  // is refused.
  EXPECT_LT(Slot<CleanFn>(wizard, 41)(wizard, wrong, user, 0), 0) << "the token is checked on every call";
  EXPECT_EQ(Slot<SuffixFn>(wizard, 45)(wizard, out.Out()), S_OK);
  EXPECT_EQ(out.Text(), L"o=velmora");
  static_cast<IUnknown*>(wizard)->Release();
}

TEST_F(ServerComTest, FileTransferAndEncoderSlots) {
  void* transfer = Create<IAOSFileTransfer>(JX_PROGID_FILE_TRANSFER, IID_IAOSFileTransfer);
  ASSERT_NE(transfer, nullptr);
  using ConnectFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR, BSTR, BSTR, BSTR);
  using Reserved = HRESULT(STDMETHODCALLTYPE*)(void*);
  for (int reserved : {11, 16})
    EXPECT_EQ(Slot<Reserved>(transfer, reserved)(transfer), E_NOTIMPL) << reserved;
  Bstr ctx(context), app(L"32"), account(L"vlfilexfer"), wrong(L"guessed-pwd"), server(address);
  // Slot 7 gets the real session id together with a wrong password, and the result must be a
  // failure code.
  EXPECT_LT(Slot<ConnectFn>(transfer, 7)(transfer, ctx, app, account, wrong, server), 0)
      << "a wrong service password is refused";
  static_cast<IUnknown*>(transfer)->Release();

  void* encoder = Create<IPwdEncoder>(JX_PROGID_PWD_ENCODER, IID_IPwdEncoder);
  ASSERT_NE(encoder, nullptr);
  using EncodeFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR, BSTR*);
  Bstr password(L"1234"), encoded, again;
  // Encodes the same password twice into separate strings so that the results can be compared.
  ASSERT_EQ(Slot<EncodeFn>(encoder, 7)(encoder, password, encoded.Out()), S_OK);
  ASSERT_EQ(Slot<EncodeFn>(encoder, 7)(encoder, password, again.Out()), S_OK);
  // Four characters become 16, the length callers can expect for this input.
  EXPECT_EQ(encoded.Text().size(), 16u);
  // Equal input must give equal output, so an encoded password can be compared with another
  // encoded one.
  EXPECT_EQ(encoded.Text(), again.Text());
  EXPECT_NE(encoded.Text(), L"1234");
  static_cast<IUnknown*>(encoder)->Release();
}

} // namespace
