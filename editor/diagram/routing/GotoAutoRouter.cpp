/*
 * Forwards registration and lookup of the goto router to RegisteredService for GotoAutoRouter.
 */
#include "GotoAutoRouter.h"

#include "RegisteredService.h"

GotoAutoRouter* SetGotoAutoRouter(GotoAutoRouter* router) { return RegisteredService<GotoAutoRouter>::Set(router); }

GotoAutoRouter* GetGotoAutoRouter() { return RegisteredService<GotoAutoRouter>::Get(); }
