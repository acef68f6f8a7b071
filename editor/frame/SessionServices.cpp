/*
 * Holds the process's one session pointer; neither function deletes it.
 */
#include "SessionServices.h"

namespace {
UISessionServices* g_session = nullptr;
}

void SetSessionServices(UISessionServices* session) { g_session = session; }
UISessionServices* GetSessionServices() { return g_session; }
