#pragma once

// A module: an executable or library whose resources the framework loads.

#include <owl/defs.h>
#include <owl/resid.h>

#include <string>

namespace owl {

class TModule {
public:
  // The handle may be null (a library that could not be loaded): every lookup
  // then finds nothing, rather than falling back to the program's own resources.
  TModule(const char* name, HINSTANCE instance);
  virtual ~TModule() = default;
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;

  HINSTANCE GetInstance() const { return m_instance; }
  operator HINSTANCE() const { return m_instance; }
  const char* GetName() const { return m_name.c_str(); }

  HRSRC FindResource(TResId id, LPCSTR type) const;
  // Copies the string into the buffer (zero-ended); answers its length, 0 when missing.
  int LoadString(UINT id, char* buffer, int bufferSize) const;
  HMENU LoadMenu(TResId id) const;
  HACCEL LoadAccelerators(TResId id) const;
  HICON LoadIcon(TResId id) const;
  HCURSOR LoadCursor(TResId id) const;
  HBITMAP LoadBitmap(TResId id) const;

  // A framework message box (see <owl/msgbox.h>); the caption defaults to the module's name.
  int MessageBox(HWND owner, const char* text, const char* caption = nullptr, UINT type = MB_OK) const;

protected:
  void SetInstance(HINSTANCE instance) { m_instance = instance; }

private:
  std::string m_name;
  HINSTANCE m_instance;
};

// The module that windows and dialogs use when none is given: the running
// application, or the program's own module before one exists.
TModule* GetDefaultModule();

} // namespace owl
