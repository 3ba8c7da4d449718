#pragma once
// The program's windows as a part of their own (a shared module), which the launcher (main.cpp) loads only
// when a command needs a window. This header names the part's one entry and includes nothing of the windows.

// The module's file name, beside the program in the build folder and installed in the program's own folder
// of the library folder (KVR_WINDOWS_FOLDER, relative to the program's folder).
#define KVR_WINDOWS_MODULE "kestovar-card-creator-windows.so"
// The one symbol the module exports.
#define KVR_WINDOWS_ENTRY "kvrRunWindows"

extern "C" {
// Runs `command` (a kvr::Command that opens a window) with the program's arguments as the program's main
// would, and returns its exit status.
using KvrRunWindows = int (*)(int argc, char** argv, int command);
}
