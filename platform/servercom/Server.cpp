// The in-process COM server of the four components: class objects,
// registration under their ProgIDs, and the module's life.

#include "ComBase.h"

#include <olectl.h>
#include "ConfigWizard.h"
#include "LDAPBean.h"

#include <jx/ServerComponents.h>

#include <atomic>
#include <string>

IUnknown* CreateFileTransfer();
IUnknown* CreatePwdEncoder();

namespace {

HMODULE g_module = nullptr;
// Live objects and LockServer calls are counted apart, and DllCanUnloadNow needs both at zero.
// They are atomic because objects may be created and released on different threads.
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

// {B1C7E4A0-3D52-4E8F-9A61-0C2D4E6F8A01} and the three that follow it.
constexpr CLSID CLSID_LDAPBean = {0xB1C7E4A0, 0x3D52, 0x4E8F, {0x9A, 0x61, 0x0C, 0x2D, 0x4E, 0x6F, 0x8A, 0x01}};
constexpr CLSID CLSID_ConfigWizard = {0xB1C7E4A0, 0x3D52, 0x4E8F, {0x9A, 0x61, 0x0C, 0x2D, 0x4E, 0x6F, 0x8A, 0x02}};
constexpr CLSID CLSID_FileTransfer = {0xB1C7E4A0, 0x3D52, 0x4E8F, {0x9A, 0x61, 0x0C, 0x2D, 0x4E, 0x6F, 0x8A, 0x03}};
constexpr CLSID CLSID_PwdEncoder = {0xB1C7E4A0, 0x3D52, 0x4E8F, {0x9A, 0x61, 0x0C, 0x2D, 0x4E, 0x6F, 0x8A, 0x04}};

// One row ties a class id to its ProgID and its maker. Class lookup, registration and
// unregistration all walk the same table, so a new component needs just a row there.
struct Component {
  const CLSID* clsid;
  const wchar_t* progID;
  IUnknown* (*create)();
};

const Component kComponents[] = {
    {&CLSID_LDAPBean, JX_PROGID_LDAP_BEAN, []() -> IUnknown* { return static_cast<ILDAPBean*>(new LDAPBean()); }},
    {&CLSID_ConfigWizard, JX_PROGID_CONFIG_WIZARD,
     []() -> IUnknown* { return static_cast<IAOSConfigWizard*>(new ConfigWizard()); }},
    {&CLSID_FileTransfer, JX_PROGID_FILE_TRANSFER, CreateFileTransfer},
    {&CLSID_PwdEncoder, JX_PROGID_PWD_ENCODER, CreatePwdEncoder},
};

// Makes objects of one table row. The factory counts itself as a live object, so a client that
// holds only the factory still keeps the module loaded.
class ClassFactory : public IClassFactory {
public:
  explicit ClassFactory(const Component& component) : m_component(component) { ServerObjectCreated(); }
  virtual ~ClassFactory() { ServerObjectDestroyed(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because m_refs must not be read once the object has deleted
    // itself.
    ULONG refs = --m_refs;
    if (refs == 0)
      delete this;
    return refs;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out)
      return E_POINTER;
    *out = nullptr;
    if (outer)
      return CLASS_E_NOAGGREGATION;
    // The new object arrives with one reference, held here. QueryInterface adds the caller's, and
    // Release then drops the local one; if the interface is not supported, that Release destroys
    // the object and out stays null.
    IUnknown* object = m_component.create();
    if (!object)
      return E_OUTOFMEMORY;
    HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    lock ? ++g_locks : --g_locks;
    return S_OK;
  }

private:
  // A reference is enough, since the rows of kComponents live as long as the module.
  const Component& m_component;
  std::atomic<ULONG> m_refs{1};
};

std::wstring GuidText(const GUID& guid) {
  wchar_t text[64];
  // The text form with braces takes 38 characters and a terminator, so 64 is ample.
  StringFromGUID2(guid, text, 64);
  return text;
}

// Creates the key under HKEY_CLASSES_ROOT if it is missing and writes one string. A null name sets
// the key's default value.
bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return false;
  // The size is in bytes and includes the terminator: "Both" takes (4 + 1) * 2 = 10.
  LONG rc = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  return rc == ERROR_SUCCESS;
}

} // namespace

void ServerObjectCreated() { ++g_objects; }
void ServerObjectDestroyed() { --g_objects; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // DllRegisterServer needs this handle to find the module's own path; a null handle would give
    // the path of the host program instead.
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  for (const Component& component : kComponents)
    if (*component.clsid == clsid) {
      // The factory starts with one reference of its own. Releasing it after QueryInterface leaves
      // the caller's as the only one, or frees the factory when the interface was refused.
      ClassFactory* factory = new ClassFactory(component);
      HRESULT hr = factory->QueryInterface(iid, out);
      factory->Release();
      return hr;
    }
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(g_module, path, MAX_PATH);
  for (const Component& component : kComponents) {
    std::wstring clsid = GuidText(*component.clsid);
    std::wstring classKey = L"CLSID\\" + clsid;
    // The links go both ways: the class key names its ProgID, and the ProgID key names the class
    // id, so clients can start from either. The first write that fails ends the registration with
    // SELFREG_E_CLASS.
    if (!SetValue(classKey, nullptr, component.progID) || !SetValue(classKey + L"\\InprocServer32", nullptr, path) ||
        !SetValue(classKey + L"\\InprocServer32", L"ThreadingModel", L"Both") ||
        !SetValue(classKey + L"\\ProgID", nullptr, component.progID) ||
        !SetValue(component.progID, nullptr, component.progID) ||
        !SetValue(std::wstring(component.progID) + L"\\CLSID", nullptr, clsid))
      return SELFREG_E_CLASS;
  }
  return S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  for (const Component& component : kComponents) {
    std::wstring clsid = GuidText(*component.clsid);
    // The whole tree goes, with InprocServer32 and ProgID below it. Results are not looked at, so
    // unregistering a component that was not registered still succeeds.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + clsid).c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, component.progID);
  }
  return S_OK;
}
