#pragma once

// The help-context library: the help topic of a dialog, found by the
// dialog's title.

// The context number of the topic, 0 when the title has none (the dialog's
// Help then opens the contents).
unsigned long FindHelpID(const char* title);
