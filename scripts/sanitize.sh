#!/usr/bin/env bash
# Builds and runs the tests under sanitizers, each configuration in a build folder of its own:
#   asan  build-asan: AddressSanitizer (with leak checks) and UndefinedBehaviorSanitizer, every test;
#   tsan  build-tsan: ThreadSanitizer, the tests where threads meet: the server (started by the
#         tests, so it runs instrumented too), the proxy and connection, the background calls.
# Every process writes its reports to <build>/sanitizer-reports/ (the server's standard error is
# not shown by the tests); any report there fails the run and is printed. Suppressions
# (scripts/sanitizers/*.supp) cover faults in Qt and system libraries only, each with its reason.
# Usage: scripts/sanitize.sh [asan] [tsan] [-- ctest arguments...]   (both by default; the ctest
# arguments go to the asan run, the tsan run always runs its own set)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
supp=$root/scripts/sanitizers

configs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do configs+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
[ ${#configs[@]} -eq 0 ] && configs=(asan tsan)

# The threaded tests; the PostgreSQL variants of the server tests match too.
tsan_tests='^(tst_server_flows|tst_server_robustness|tst_proxy|tst_server_connection|tst_app_async|tst_wire_channel)'
tsan_targets=(varlenta-server varlenta-call tst_server_flows tst_server_robustness tst_proxy
    tst_server_connection tst_app_async tst_wire_channel)

# -O1 with line tables only: reports still name file and line, and the builds take much less time
# than the -O2 -g of build/.
configure() {  # folder, sanitizers
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        "-DVARLENTA_SANITIZE=$2" >/dev/null
}

# Whether every report in the folder (and there is one) is LeakSanitizer's own thread-stopping
# tracer crashing at a process's exit ("Tracer caught signal ... LeakSanitizer has encountered a
# fatal error"): a failure of the checking machinery, seen on a loaded machine with Chromium's
# threads about, that says nothing about the program.
only_tracer_crashes() {  # report folder
    local report any=0
    for report in "$1"/*; do
        [ -e "$report" ] || continue
        grep -q 'LeakSanitizer has encountered a fatal error' "$report" || return 1
        grep -q 'ERROR: ' "$report" && return 1
        any=1
    done
    [ $any = 1 ]
}

run_tests() {  # folder, ctest arguments...
    local build=$1
    shift
    rm -rf "$build/sanitizer-reports" "$build/sanitizer-reports-tracer"
    mkdir -p "$build/sanitizer-reports"
    if ! (cd "$build" && ctest --output-on-failure -j2 "$@"); then
        if only_tracer_crashes "$build/sanitizer-reports"; then
            # The tests that failed run once more; whatever they report then counts.
            echo "LeakSanitizer's tracer crashed (reports kept in $build/sanitizer-reports-tracer);" \
                "the failed tests run again"
            mv "$build/sanitizer-reports" "$build/sanitizer-reports-tracer"
            mkdir -p "$build/sanitizer-reports"
            (cd "$build" && ctest --output-on-failure --rerun-failed) || status=1
        else
            status=1
        fi
    fi
    local report
    for report in "$build"/sanitizer-reports/*; do
        [ -e "$report" ] || continue
        echo "=== sanitizer report $report"
        head -n 120 "$report"
        status=1
    done
}

status=0
for config in "${configs[@]}"; do
    start=$SECONDS
    case $config in
    asan)
        configure build-asan 'address;undefined'
        cmake --build build-asan
        reports=$root/build-asan/sanitizer-reports
        # Qt WebEngine (Chromium) frees with a sized delete of another size; nothing of ours is involved.
        export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:new_delete_type_mismatch=0:log_path=$reports/asan"
        export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp:log_path=$reports/ubsan"
        run_tests build-asan "$@"
        ;;
    tsan)
        configure build-tsan thread
        cmake --build build-tsan --target "${tsan_targets[@]}"
        reports=$root/build-tsan/sanitizer-reports
        export TSAN_OPTIONS="second_deadlock_stack=1:suppressions=$supp/tsan.supp:log_path=$reports/tsan"
        run_tests build-tsan -R "$tsan_tests"
        ;;
    *)
        echo "unknown configuration: $config (asan or tsan)" >&2
        exit 2
        ;;
    esac
    echo "sanitize $config: $((SECONDS - start)) s"
done
exit $status
