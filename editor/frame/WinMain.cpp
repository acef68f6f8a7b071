/*
 * Hands the process start to RunEditor and returns its result.
 */
#include "EditorMain.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int) {
  return RunEditor(instance, prevInstance, cmdLine);
}
