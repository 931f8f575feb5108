#!/usr/bin/env bash
# What makes tools/test's closing line cover the whole tree: a build folder's
# cached narrowing is found and overridden, the caller's environment cannot
# narrow the test programs, ctest finding no test fails, and the tally counts
# a skipped test as skipped and a test that could not run as failed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$here/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# The cache of a narrowed folder names every narrowing; a whole one none.
(
    source "$tools/common.sh"
    mkdir -p "$scratch/narrow" "$scratch/whole"
    printf '%s\n' 'VIMBREL_ONLY:STRING=engine;app' 'VIMBREL_SANITIZE:BOOL=OFF' 'VIMBREL_FUZZ:BOOL=ON' \
        'VIMBREL_BENCHMARKS:BOOL=OFF' >"$scratch/narrow/CMakeCache.txt"
    printf '%s\n' 'VIMBREL_ONLY:STRING=' 'VIMBREL_SANITIZE:BOOL=ON' 'VIMBREL_FUZZ:BOOL=OFF' \
        'VIMBREL_BENCHMARKS:BOOL=ON' >"$scratch/whole/CMakeCache.txt"
    found=$(cached_narrowing "$scratch/narrow" | tr '\n' ' ')
    [[ $found == 'VIMBREL_ONLY=engine;app VIMBREL_SANITIZE=OFF VIMBREL_FUZZ=ON VIMBREL_BENCHMARKS=OFF ' ]] || fail "narrowed cache: got '$found'"
    [[ -z $(cached_narrowing "$scratch/whole") ]] || fail "whole cache reported as narrowed"

    # With the whole-tree options every configure overrides the cache; the
    # fuzz tree keeps its own hooks on (the last -D of a name wins).
    cmake() { printf '%s\n' "$@" >"$scratch/args"; }
    cmake_options=("${whole_tree_options[@]}")
    for configure in configure_native "configure_windows i686" configure_fuzz; do
        $configure
        for option in -DVIMBREL_ONLY= -DVIMBREL_SANITIZE=ON -DVIMBREL_BENCHMARKS=ON; do
            grep -qx -- "$option" "$scratch/args" || fail "$configure: no $option"
        done
        last=$(grep -- '-DVIMBREL_FUZZ=' "$scratch/args" | tail -1)
        want=-DVIMBREL_FUZZ=OFF
        [[ $configure == configure_fuzz ]] && want=-DVIMBREL_FUZZ=ON
        [[ $last == "$want" ]] || fail "$configure: fuzz hooks end as '$last'"
    done
    exit $((failures > 0))
) || failures=$((failures + 1))

# tools/test passes those options, and runs ctest only through run_ctest.
grep -q 'cmake_options+=("${whole_tree_options\[@\]}")' "$tools/test" || fail "tools/test keeps cached narrowing"
[[ $(grep -c '^ *ctest ' "$tools/test") -eq 0 ]] || fail "tools/test runs ctest other than through run_ctest"

# Before anything runs, tools/test clears what would narrow the test
# programs from the environment, and says what it cleared in one line.
clear_line=$(grep -n -m1 '^clear_narrowing_env$' "$tools/test" | cut -d: -f1)
first_step=$(grep -n -m1 '^step ' "$tools/test" | cut -d: -f1)
[[ -n $clear_line ]] && ((clear_line < first_step)) || fail "tools/test clears the environment late or never"
(
    source "$tools/common.sh"
    export GTEST_FILTER=NoSuchTest GTEST_REPEAT=3 ASAN_OPTIONS=detect_leaks=0 KEPT=1
    said=$(clear_narrowing_env)
    clear_narrowing_env >/dev/null
    [[ $(wc -l <<<"$said") -eq 1 && $said == *GTEST_FILTER=NoSuchTest* && $said == *ASAN_OPTIONS=detect_leaks=0* ]] ||
        fail "cleared, but said: $said"
    left=$(env | grep -E '^(GTEST_|ASAN_OPTIONS)')
    [[ -z $left && ${KEPT:-} == 1 ]] || fail "environment after clearing: '$left', KEPT=${KEPT:-}"
    [[ -z $(clear_narrowing_env) ]] || fail "says it cleared something with nothing set"
    exit $((failures > 0))
) || failures=$((failures + 1))

# The tally on what ctest itself reports for a small project, run as
# tools/test runs it: passed, failed and skipped each counted once. A
# program that prints more than ctest keeps by default and then skips a
# case inside it is skipped; a fixture whose set-up fails fails, and so
# does the test that needed it. A ctest skip or a disabled test is skipped;
# a failing program that also skipped a case failed; a report that never
# came is a failure. The tally exits non-zero on any failure.
project=$scratch/project
mkdir -p "$project"
cat >"$project/gtest-like.sh" <<'SH'
head -c 2048 /dev/zero | tr '\0' '.'
echo
echo "[ RUN      ] Preview.Live"
echo "x.cpp:20: Skipped"
echo "[  SKIPPED ] Preview.Live (3 ms)"
echo "[  SKIPPED ] 2 tests, listed below:"
echo "[  SKIPPED ] Preview.Live"
echo "[  SKIPPED ] Preview.Still"
exit "${1:-0}"
SH
cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(tally_check NONE)
enable_testing()
add_test(NAME preview COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/gtest-like.sh")
add_test(NAME plain COMMAND sh -c "echo '[       OK ] A.B (0 ms)'")
add_test(NAME prefix.setup COMMAND sh -c "exit 1")
add_test(NAME uses_prefix COMMAND sh -c "exit 0")
set_tests_properties(prefix.setup PROPERTIES FIXTURES_SETUP prefix)
set_tests_properties(uses_prefix PROPERTIES FIXTURES_REQUIRED prefix)
# The rest of the cases, in a run of their own.
add_test(NAME decode COMMAND sh -c "exit 77")
add_test(NAME off COMMAND sh -c "exit 0")
add_test(NAME broken COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/gtest-like.sh" 1)
set_tests_properties(decode PROPERTIES SKIP_RETURN_CODE 77 LABELS more)
set_tests_properties(off PROPERTIES DISABLED TRUE LABELS more)
set_tests_properties(broken PROPERTIES LABELS more)
CMAKE
(
    source "$tools/common.sh"
    cmake -S "$project" -B "$project/build" >"$scratch/log" 2>&1 || { cat "$scratch/log"; exit 1; }
    run_ctest "$project/build" "$scratch/first.xml" -LE more >>"$scratch/log" 2>&1 && fail "ctest passed the first run"
    run_ctest "$project/build" "$scratch/more.xml" -L more >>"$scratch/log" 2>&1 && fail "ctest passed the second run"
    run_ctest "$project/build" "$scratch/none.xml" -R no_such_test >>"$scratch/log" 2>&1 && fail "ctest found no test and passed"
    out=$("$tools/tally" "$scratch/first.xml") && fail "tally exits 0 on failures"
    [[ $(tail -1 <<<"$out") == "1 passed, 2 failed, 1 skipped" ]] || fail "tally: $out"
    grep -qx 'skipped: preview (cases skipped inside: Preview.Live Preview.Still)' <<<"$out" || fail "tally: preview not named: $out"
    out=$("$tools/tally" "$scratch/more.xml" "$scratch/missing.xml")
    [[ $(tail -1 <<<"$out") == "0 passed, 2 failed, 2 skipped" ]] || fail "tally of the rest: $out"
    grep -qx 'skipped: decode (not run: SKIP_RETURN_CODE=77)' <<<"$out" || fail "tally: decode not named: $out"
    run_ctest "$project/build" "$scratch/good.xml" -R '^(plain|preview)$' >>"$scratch/log" 2>&1 || fail "ctest failed a good run"
    out=$("$tools/tally" "$scratch/good.xml") || fail "tally fails a run without failures: $out"
    ((failures == 0)) || cat "$scratch/log"
    exit $((failures > 0))
) || failures=$((failures + 1))

((failures == 0)) && echo "ok   whole run"
exit $((failures > 0))
