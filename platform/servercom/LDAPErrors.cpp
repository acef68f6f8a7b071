// The error list of the directory component's last failing call.

#include "LDAPBean.h"

namespace {

// The text runs to the first null character, and SysAllocString makes a fresh copy that belongs to
// whoever receives it.
BSTR Text(const std::wstring& text) { return SysAllocString(text.c_str()); }

// One entry of the error list. It holds its own copy of the record, so a caller may keep it after
// the list it came from is gone.
class LDAPErrorItem : public DispatchObject<ILDAPError> {
public:
  explicit LDAPErrorItem(const ServerError& error) : DispatchObject({IID_ILDAPError}), m_error(error) {}
  SERVER_RESERVED(8)
  SERVER_RESERVED(10)
  SERVER_RESERVED(12)
  SERVER_RESERVED(14)
  HRESULT STDMETHODCALLTYPE get_Code(LONG* code) override { return Out(code, m_error.code); }
  HRESULT STDMETHODCALLTYPE get_Level(LONG* level) override { return Out(level, m_error.level); }
  HRESULT STDMETHODCALLTYPE get_Attribute(BSTR* text) override { return OutText(text, m_error.attribute); }
  HRESULT STDMETHODCALLTYPE get_Text1(BSTR* text) override { return OutText(text, m_error.text1); }
  HRESULT STDMETHODCALLTYPE get_Text2(BSTR* text) override { return OutText(text, m_error.text2); }

private:
  static HRESULT Out(LONG* out, LONG value) {
    if (!out)
      return E_POINTER;
    *out = value;
    return S_OK;
  }
  static HRESULT OutText(BSTR* out, const std::wstring& value) {
    // A null pointer is refused before the string is allocated, so nothing leaks. An empty text
    // still yields an allocated BSTR of length zero, not null.
    if (!out)
      return E_POINTER;
    *out = Text(value);
    return S_OK;
  }
  ServerError m_error;
};

class LDAPErrorList : public DispatchObject<ILDAPErrors> {
public:
  explicit LDAPErrorList(const std::vector<ServerError>& errors)
      : DispatchObject({IID_ILDAPErrors}), m_errors(errors) {}
  SERVER_RESERVED(7)
  SERVER_RESERVED(8)
  SERVER_RESERVED(9)
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count)
      return E_POINTER;
    *count = static_cast<LONG>(m_errors.size());
    return S_OK;
  }
  // The index counts from zero: with two errors, 0 and 1 are valid, while 2 or -1 gives
  // E_INVALIDARG and a null item. Asking twice for one index makes two separate objects.
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, ILDAPError** item) override {
    if (!item)
      return E_POINTER;
    *item = nullptr;
    if (index < 0 || index >= static_cast<LONG>(m_errors.size()))
      return E_INVALIDARG;
    *item = new LDAPErrorItem(m_errors[index]);
    return S_OK;
  }

private:
  std::vector<ServerError> m_errors;
};

} // namespace

// The list copies the vector, so later failures do not change a list already handed out. The out
// pointer is written unchecked and must be valid.
HRESULT CreateLDAPErrors(const std::vector<ServerError>& errors, ILDAPErrors** out) {
  *out = new LDAPErrorList(errors);
  return S_OK;
}
