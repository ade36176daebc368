# build_preset <preset> [target...]: configures and builds one CMake preset (sourced by test.sh).
build_preset() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" ${1:+--target "$@"}
}
