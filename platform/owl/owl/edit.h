#pragma once

// An edit control. Its text limit counts the terminating zero, as the
// transfer buffer does: a limit of n lets n - 1 characters be typed.

#include <owl/control.h>

namespace owl {

class TEdit : public TControl {
public:
  TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, unsigned textLimit = 0,
        bool multiline = false, TModule* module = nullptr);
  TEdit(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);

  const char* GetClassName() override { return "EDIT"; }
  void SetupWindow() override;

  // Copies at most maxChars - 1 characters and the zero; answers the number copied.
  int GetText(char* text, int maxChars) const;
  void SetText(const char* text);
  int GetTextLen() const;
  unsigned GetTextLimit() const { return m_textLimit; }
  void SetTextLimit(unsigned textLimit);

  // Moves a character buffer of the text limit's size (the whole limit when it is 0: nothing).
  unsigned Transfer(void* buffer, TTransferDirection direction) override;

private:
  unsigned m_textLimit;
};

} // namespace owl
