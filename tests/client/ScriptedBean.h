/*
 * Lets a test decide how the directory answers and see afterwards what was asked of it. Add,
 * Search, Modify, Delete, LockEntry and Login pass through Next, which notes the name and then
 * hands out the scripted result. SetSSL is noted too, but uses up no result. The remaining methods
 * give fixed answers and leave no trace, so a script must not hold results for them.
 */
#pragma once

// A directory component that answers from a script: each directory call
// takes the next result of the queue (S_OK when it is empty) and is counted.

#include <jx/ServerComponents.h>

#include <deque>
#include <string>
#include <vector>

class ScriptedBean : public ILDAPBean {
public:
  std::deque<HRESULT> results;
  std::vector<std::string> calls;
  // Starts at 1 for the owner's own reference. Release only counts and never deletes, so the
  // object may live on the stack and a test can compare the count.
  LONG refs = 1;

  HRESULT Next(const char* call) {
    // The call is noted before the result is chosen, so failing calls are counted as well.
    calls.push_back(call);
    if (results.empty())
      return S_OK;
    HRESULT hr = results.front();
    results.pop_front();
    return hr;
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls)
      n += c == call;
    return n;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ILDAPBean) {
      *out = this;
      // COM requires a reference to be added for each interface pointer handed out.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
// Makes one stub for each reserved method of the interface and is undefined again, so that it does
// not reach the including file.
#define SCRIPTED_RESERVED(n)                                                                                           \
  HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }
  SCRIPTED_RESERVED(7)
  SCRIPTED_RESERVED(15)
  SCRIPTED_RESERVED(16)
  SCRIPTED_RESERVED(18)
  SCRIPTED_RESERVED(21)
  SCRIPTED_RESERVED(22)
  SCRIPTED_RESERVED(23)
#undef SCRIPTED_RESERVED
  HRESULT STDMETHODCALLTYPE Add(BSTR, BSTR, BSTR, BSTR* result) override {
    // The result is cleared even when the script reports success, so the caller never sees an
    // uninitialised string.
    if (result)
      *result = nullptr;
    return Next("Add");
  }
  HRESULT STDMETHODCALLTYPE Search(BSTR, LONG, BSTR, BSTR, SHORT, BSTR, LONG, BSTR) override { return Next("Search"); }
  // Each search is empty: a null entry with S_OK means the end.
  HRESULT STDMETHODCALLTYPE GetNext(BSTR* entry) override {
    *entry = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Modify(BSTR, BSTR, BSTR) override { return Next("Modify"); }
  HRESULT STDMETHODCALLTYPE Delete(BSTR, BSTR) override { return Next("Delete"); }
  // Allocates a new string on every call, which the caller has to free.
  HRESULT STDMETHODCALLTYPE GetContextID(BSTR* context) override {
    *context = SysAllocString(L"scripted-session");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Logout(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetErrors(ILDAPErrors** errors) override {
    *errors = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE LockEntry(BSTR, LONG, LONG, LONG, BSTR, LONG, BSTR) override { return Next("LockEntry"); }
  HRESULT STDMETHODCALLTYPE SetSSL(LONG on) override {
    // The value is part of the noted text, so a test can tell switching on from switching off and
    // see its place among the other calls.
    calls.push_back(on ? "SetSSL 1" : "SetSSL 0");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Login(LONG, BSTR, LONG, LONG, BSTR, BSTR, BSTR, BSTR, BSTR, BSTR, LONG, BSTR,
                                  BSTR) override {
    return Next("Login");
  }
};
