# shellcheck shell=bash
# Runs a test script again on a D-Bus session bus of its own, on which the
# accessibility bus starts. The bus and what it starts (the accessibility
# bus's launcher keeps a cache and reads the desktop's settings) get a home
# and a runtime folder of the test's own, removed when the run ends.
#   run_on_own_bus MARK SCRIPT ARG...   runs SCRIPT with MARK=1 set, and exits with its status
run_on_own_bus() {
    local mark=$1 outside status=0
    shift
    outside=$(mktemp -d)
    mkdir -p "$outside/home" "$outside/runtime"
    chmod 700 "$outside/runtime"
    env HOME="$outside/home" XDG_CACHE_HOME="$outside/home/.cache" XDG_CONFIG_HOME="$outside/home/.config" \
        XDG_DATA_HOME="$outside/home/.local/share" XDG_RUNTIME_DIR="$outside/runtime" "$mark=1" \
        dbus-run-session -- bash "$@" || status=$?
    rm -rf "$outside"
    exit "$status"
}
