// The password dialog's checks, in their order, before anything reaches the server.

#include "LoginTestSupport.h"
#include "PwdChgDialog.h"
#include "login_ids.h"

#include <gtest/gtest.h>

namespace {

// One row holds what goes into the three fields and what OK must then lead to. The focus is the id
// of the control that must hold it after the message; the row without a message leaves it
// unchecked.
struct Case {
  const char* current;
  const char* newPassword;
  const char* reentered;
  const char* message; // null: the dialog closes with OK
  int focus;
};

// The rows follow the order of the checks, and some would fail a later check too. An empty new
// password against "5829" is also a mismatch, yet the message asks for it twice, so that check
// must run first.
const Case kCases[] = {
    {"", "5829", "5829", "The current password must be entered before the account password can be changed.",
     IDC_CURRENT_PASSWORD},
    {"1111", "5829", "5829", "The old password is not correct.", IDC_CURRENT_PASSWORD},
    {"4711", "", "5829", "The new password must be entered twice before it can be changed.", IDC_REENTERED_PASSWORD},
    {"4711", "5829", "", "The new password must be entered twice before it can be changed.", IDC_REENTERED_PASSWORD},
    {"4711", "5829", "5830", "The two instances of the new password do not match.", IDC_REENTERED_PASSWORD},
    {"4711", "4711", "4711", "The new and old passwords are the same.", IDC_NEW_PASSWORD},
    // A paste gets letters past the digits-only fields.
    {"4711", "58a9", "58a9", "A password holds digits only.", IDC_NEW_PASSWORD},
    {"4711", "5829", "5829", nullptr, 0},
};

TEST(PasswordDialogTest, ChecksInOrder) {
  for (const Case& c : kCases) {
    FrameworkBoxes boxes;
    // The answer is queued before DoModal, because the box opens while that call is still running.
    if (c.message)
      boxes.Then(IDOK);
    DialogDriver driver;
    int focus = 0;
    driver.Then([&](HWND dialog) {
      SetField(dialog, IDC_CURRENT_PASSWORD, c.current);
      SetField(dialog, IDC_NEW_PASSWORD, c.newPassword);
      SetField(dialog, IDC_REENTERED_PASSWORD, c.reentered);
      Click(dialog, IDOK);
      // Read before Cancel, since closing the dialog takes the focus off its fields.
      focus = FocusedId();
      // A refused OK leaves the dialog open, and DoModal would not return without this.
      if (c.message)
        Click(dialog, IDCANCEL);
    });
    CPwdChgDialog dialog("4711", nullptr);
    INT_PTR result = dialog.DoModal();
    if (c.message) {
      // Still open after OK: only our Cancel ended it.
      EXPECT_EQ(result, IDCANCEL) << c.message;
      ASSERT_EQ(boxes.Boxes().size(), 1u) << c.message;
      EXPECT_EQ(boxes.Last().text, c.message);
      EXPECT_EQ(boxes.Last().caption, "Password Change");
      // The mask drops the button bits, so the icon alone is compared.
      EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
      EXPECT_EQ(focus, c.focus) << c.message;
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_STREQ(dialog.NewPassword(), "5829");
    }
  }
}

TEST(PasswordDialogTest, TheFieldsTakeDigitsOnlyAndMaskThem) {
  DialogDriver driver;
  driver.Then([](HWND dialog) {
    for (int id : {IDC_CURRENT_PASSWORD, IDC_NEW_PASSWORD, IDC_REENTERED_PASSWORD}) {
      LONG style = GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE);
      EXPECT_TRUE(style & ES_NUMBER) << id;
      EXPECT_TRUE(style & ES_PASSWORD) << id;
    }
    // Ends the modal loop; the fields stay empty, so no password may come out below.
    Click(dialog, IDCANCEL);
  });
  CPwdChgDialog dialog("4711", nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.NewPassword().IsEmpty());
}

} // namespace
