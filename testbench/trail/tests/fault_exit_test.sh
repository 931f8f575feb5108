#!/usr/bin/env bash
# A Windows test program that faults outside any handler ends through the
# fault exit every test program links, with a non-zero exit status, also
# for a fault's code whose low byte (the only byte that reaches the status)
# is 0.
#
#   fault_exit_test.sh PROBE_EXE
set -u
said=$("$(dirname "$0")/../../wine-run" "$1" 2>&1)
status=$?
if ((status != 0)) && [[ $said == *"unhandled fault 0xE0000100"* ]]; then
    echo "ok   the fault 0xE0000100 ends the program with exit status $status"
    exit 0
fi
echo "FAIL the fault 0xE0000100 ended the program with exit status $status; it said: $said"
exit 1
