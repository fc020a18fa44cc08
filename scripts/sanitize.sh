#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ (scripts/checked-build.sh) and runs every test there
# (headless). Any memory error, undefined behaviour or leak fails the test
# it happens in; only leaks inside Qt and fontconfig are let through
# (tests/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# Set before the build too: listing a test program's tests runs it.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
source scripts/checked-build.sh
checked_build_configure
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" --timeout 900
