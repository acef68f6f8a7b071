#pragma once

// The application framework as the editor uses it: application and module,
// windows with message-response tables, frame and MDI windows, controls,
// dialogs, property sheets, device contexts, DIBs and the splash window. The
// framework's names are brought into the global namespace here, as the
// editor's code names them unqualified.

#include <owl/applicat.h>
#include <owl/control.h>
#include <owl/dc.h>
#include <owl/defs.h>
#include <owl/dialog.h>
#include <owl/dib.h>
#include <owl/edit.h>
#include <owl/eventhandler.h>
#include <owl/except.h>
#include <owl/framewin.h>
#include <owl/geometry.h>
#include <owl/mdi.h>
#include <owl/mdichild.h>
#include <owl/module.h>
#include <owl/msgbox.h>
#include <owl/propsheet.h>
#include <owl/resid.h>
#include <owl/scrollbar.h>
#include <owl/splash.h>
#include <owl/window.h>

using namespace owl;
