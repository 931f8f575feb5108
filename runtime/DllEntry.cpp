// The entry point of every DLL we ship, in place of the C runtime's: it hands
// every call on to the C runtime's entry (which runs the static constructors
// and destructors and the DLL's own DllMain), and as a thread ends frees the
// thread-local variables the thread kept in this DLL (ThreadLocalBlocks.cpp).
// On systems without fiber-local slots this is the only place the system
// tells the DLL that a thread has ended; so no DLL with this entry may turn
// the thread notifications off (DisableThreadLibraryCalls).

#include "ThreadLocalBlocks.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE instance, DWORD reason, LPVOID reserved);

extern "C" BOOL WINAPI VimbrelDllEntry(HANDLE instance, DWORD reason, LPVOID reserved) {
    const BOOL result = DllMainCRTStartup(instance, reason, reserved);
    // After the DLL's own DllMain, which may still reach a variable.
    if (reason == DLL_THREAD_DETACH) vimbrel::runtime::FreeThisThreadsLocals();
    return result;
}
