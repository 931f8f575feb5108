// Faults outside any handler with a code whose low byte is 0, the way a
// test program's stray thread or static object would; fault_exit_test.sh
// runs it.
#include <windows.h>

int main() {
    RaiseException(0xE0000100u, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return 0;
}
