#pragma once

namespace vimbrel::runtime {

// Frees the thread-local variables the calling thread keeps in this DLL, if
// any; the DLL's entry point calls it as the thread detaches.
void FreeThisThreadsLocals();

}  // namespace vimbrel::runtime
