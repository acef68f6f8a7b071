/*
 * Hands out the registered session services, or a default object when none are registered, so
 * callers need no null check.
 */
#include "PowerBlockItemServices.h"

#include <RegisteredService.h>

namespace {
PowerBlockItemServices g_none;
} // namespace

PowerBlockItemServices* SetPowerBlockItemServices(PowerBlockItemServices* services) {
  return RegisteredService<PowerBlockItemServices>::Set(services);
}

PowerBlockItemServices& GetPowerBlockItemServices() {
  PowerBlockItemServices* registered = RegisteredService<PowerBlockItemServices>::Get();
  return registered ? *registered : g_none;
}
