# Sourced by sanitize.sh and fuzz.sh: configures build-sanitize/, the one
# checked build both use. Everything is built with AddressSanitizer and
# UndefinedBehaviorSanitizer; with clang (installed by install-deps.sh) also
# with libFuzzer coverage, so the test suite and the fuzz harnesses come
# out of the same build. Line tables are enough for the sanitizers' stack
# traces and link far faster than full debug information.
checked_build_configure() {
  local dir=build-sanitize compiler=() fuzz=OFF launcher=()
  if command -v clang++ >/dev/null && command -v clang >/dev/null; then
    compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    fuzz=ON
  fi
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)}
    # Worktrees and clean clones build in other folders: debug information
    # must not tie a cache entry to the folder it was built in.
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  # A folder configured for another compiler cannot be switched in place.
  if [ -f "$dir/CMakeCache.txt" ] && [ ${#compiler[@]} -gt 0 ] \
    && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    -DSANITIZE=ON -DFUZZ="$fuzz" "${compiler[@]}" "${launcher[@]}" >/dev/null
  CHECKED_BUILD_FUZZ=$fuzz
}
