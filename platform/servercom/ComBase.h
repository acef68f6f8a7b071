#pragma once

// IUnknown and IDispatch for the components: a reference count and the
// interfaces a class answers to. Callers use the method tables directly, so
// the dispatch methods describe nothing.

#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <initializer_list>
#include <vector>

void ServerObjectCreated();
void ServerObjectDestroyed();

template <class Interface> class DispatchObject : public Interface {
public:
  DispatchObject(std::initializer_list<IID> iids) : m_iids(iids) { ServerObjectCreated(); }
  virtual ~DispatchObject() { ServerObjectDestroyed(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || Answers(iid)) {
      *out = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG refs = --m_refs;
    if (refs == 0)
      delete this;
    return refs;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count)
      *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info)
      *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

private:
  bool Answers(REFIID iid) const {
    for (const IID& known : m_iids)
      if (known == iid)
        return true;
    return false;
  }
  std::atomic<ULONG> m_refs{1};
  std::vector<IID> m_iids;
};

#define SERVER_RESERVED(n)                                                                                             \
  HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }

// The failure description of the administration and transfer components:
// "code#text" in the thread's error information.
HRESULT FailWithDescription(long code, const wchar_t* text);
