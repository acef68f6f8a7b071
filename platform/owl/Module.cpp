/*
 * Loads resources and strings from a module instance and shows message boxes under the module's
 * name. With a null instance a lookup gives null or zero without asking Windows. GetDefaultModule
 * serves windows that were given no module: it answers the application object if there is one,
 * otherwise a single static module for the running program.
 */
#include <owl/module.h>

#include <owl/applicat.h>
#include <owl/msgbox.h>

namespace owl {

TModule::TModule(const char* name, HINSTANCE instance) : m_name(name != nullptr ? name : ""), m_instance(instance) {}

HRSRC TModule::FindResource(TResId id, LPCSTR type) const {
  return m_instance != nullptr ? ::FindResourceA(m_instance, id, type) : nullptr;
}

int TModule::LoadString(UINT id, char* buffer, int bufferSize) const {
  if (buffer == nullptr || bufferSize <= 0)
    return 0;
  // The caller gets an empty string even when the instance is null or the id is not found.
  buffer[0] = '\0';
  return m_instance != nullptr ? ::LoadStringA(m_instance, id, buffer, bufferSize) : 0;
}

HMENU TModule::LoadMenu(TResId id) const { return m_instance != nullptr ? ::LoadMenuA(m_instance, id) : nullptr; }

HACCEL TModule::LoadAccelerators(TResId id) const {
  return m_instance != nullptr ? ::LoadAcceleratorsA(m_instance, id) : nullptr;
}

HICON TModule::LoadIcon(TResId id) const { return m_instance != nullptr ? ::LoadIconA(m_instance, id) : nullptr; }

HCURSOR TModule::LoadCursor(TResId id) const { return m_instance != nullptr ? ::LoadCursorA(m_instance, id) : nullptr; }

HBITMAP TModule::LoadBitmap(TResId id) const { return m_instance != nullptr ? ::LoadBitmapA(m_instance, id) : nullptr; }

int TModule::MessageBox(HWND owner, const char* text, const char* caption, UINT type) const {
  return ShowMessageBox(owner, text, caption != nullptr ? caption : m_name.c_str(), type);
}

TModule* GetDefaultModule() {
  if (TApplication* application = GetApplicationObject())
    return application;
  static TModule programModule("", ::GetModuleHandleA(nullptr));
  return &programModule;
}

} // namespace owl
