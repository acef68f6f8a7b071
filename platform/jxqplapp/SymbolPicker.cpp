/*
 * Lets the user pick one of a program's symbols of a given type from a modal list and turns the
 * choice into a handle. PickSymbol builds a PickState and passes its address to the dialog.
 * PickProc keeps that pointer in the dialog's user slot, has FillList add the names, and on OK or
 * a double click stores what Selected finds. Each row carries its index into the symbol vector, so
 * the mapping holds whatever order the list box shows.
 */
#include "SymbolPicker.h"

#include "ModelNames.h"
#include "ModelStrings.h"
#include "jxqplapp_ids.h"

#include <string>
#include <vector>

namespace vokmodel {

namespace {

// Lives on PickSymbol's stack; the pointer the dialog keeps stays valid because DialogBoxParamA
// returns only after the dialog has closed.
struct PickState {
  std::vector<Symbol*> symbols;
  std::string caption;
  std::string initialName;
  Symbol* chosen = nullptr;
};

void FillList(HWND dialog, const PickState& state) {
  HWND list = GetDlgItem(dialog, IDC_PICK_SYMBOL_LIST);
  for (std::size_t i = 0; i < state.symbols.size(); ++i) {
    const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(state.symbols[i]->Name));
    // LB_ADDSTRING answers with the row used, or a negative error, in which case there is no row
    // to tag.
    if (at >= 0)
      SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  if (state.initialName.empty())
    return;
  // The list's own search ignores case; names do not.
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT at = 0; at < count; ++at) {
    const auto index = static_cast<std::size_t>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
    // A failed LB_GETITEMDATA gives -1, which becomes a huge index, so the range test rejects it
    // too.
    if (index < state.symbols.size() && SameName(state.symbols[index]->Name, state.initialName)) {
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
      break;
    }
  }
}

Symbol* Selected(HWND dialog, const PickState& state) {
  HWND list = GetDlgItem(dialog, IDC_PICK_SYMBOL_LIST);
  const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (at == LB_ERR)
    return nullptr;
  const auto index = static_cast<std::size_t>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  return index < state.symbols.size() ? state.symbols[index] : nullptr;
}

INT_PTR CALLBACK PickProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<PickState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
  case WM_INITDIALOG:
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    state = reinterpret_cast<PickState*>(lParam);
    SetWindowTextA(dialog, state->caption.c_str());
    FillList(dialog, *state);
    return TRUE;
  case WM_COMMAND: {
    const int id = LOWORD(wParam);
    const bool doubleClick = id == IDC_PICK_SYMBOL_LIST && HIWORD(wParam) == LBN_DBLCLK;
    // Messages can arrive before WM_INITDIALOG has stored the state, when the slot still reads
    // null.
    if (state != nullptr && (id == IDOK || doubleClick)) {
      state->chosen = Selected(dialog, *state);
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    if (id == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    return FALSE;
  }
  }
  return FALSE;
}

} // namespace

vokHandleType PickSymbol(HWND owner, const ModelProgram& program, int16_t type, UINT captionId,
                         const char* initialName) {
  PickState state;
  state.symbols = program.SymbolsOfType(type);
  state.caption = FormatModelString(captionId, std::string());
  state.initialName = initialName != nullptr ? initialName : "";
  const INT_PTR answer = DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(IDD_PICK_SYMBOL), owner, PickProc,
                                         reinterpret_cast<LPARAM>(&state));
  if (answer != IDOK || state.chosen == nullptr)
    return nullptr;
  return program.SymbolHandle(*state.chosen);
}

} // namespace vokmodel
