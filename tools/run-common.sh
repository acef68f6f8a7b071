# Shared set-up of the scripts that show the programs on a display (tools/run,
# tools/run-login, the screenshot scripts): one X11 prefix set-up, a window
# manager beside the X server, and the stand-in server's account in a prefix.
# Sourced after common.sh, not run.

# The window manager that stands beside an X server without one. Without it,
# Wine waits about two seconds for a window manager's answer each time a
# window with a caption is hidden or destroyed (every dialog's OK), and the
# first click on a new window often only activates it.
JX_WINDOW_MANAGER=openbox

jx_ensure_display_packages() {
  jx_ensure_packages xvfb x11-apps x11-utils imagemagick "$JX_WINDOW_MANAGER"
}

# The prefix that shows the programs on X11, as an installation leaves it.
# Wine draws the frame's caption and borders itself (the window manager is
# asked for none), so frames, dialogs and message boxes look alike on every
# display.
jx_x11_prefix_setup() {
  local bin=$1
  jx_ensure_prefix x11
  "$JX_ROOT/tools/install-prefix" "$bin" || return 1
  "$JX_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f </dev/null >/dev/null 2>&1
  return 0
}

# True when a window manager runs on $DISPLAY (it announces itself on the root window).
jx_display_has_window_manager() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts the window manager on $DISPLAY when none runs there; sets JX_WM_PID
# when it started one. The window manager's own configuration stays untouched:
# it gets a private one that only shows the windows and passes focus on click.
jx_start_window_manager() {
  JX_WM_PID=
  jx_display_has_window_manager && return 0
  command -v "$JX_WINDOW_MANAGER" >/dev/null || {
    echo "no window manager on $DISPLAY and $JX_WINDOW_MANAGER is not installed: dialogs will close slowly" >&2
    return 0
  }
  "$JX_WINDOW_MANAGER" --sm-disable </dev/null >/dev/null 2>&1 &
  JX_WM_PID=$!
  local i
  for i in $(seq 1 50); do
    jx_display_has_window_manager && return 0
    kill -0 "$JX_WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the window manager did not start on $DISPLAY" >&2
  return 0
}

jx_stop_window_manager() {
  [ -n "${JX_WM_PID:-}" ] && kill "$JX_WM_PID" 2>/dev/null
  JX_WM_PID=
}

# A private X server with its window manager.
jx_start_private_display() {
  jx_start_xvfb || return 1
  jx_start_window_manager
}

jx_stop_private_display() {
  jx_stop_window_manager
  jx_stop_xvfb
}

# Stores the stand-in server's file-transfer password in the current prefix,
# as an installation does when it is pointed at a server: the account tool of
# the build reads it from its standard input and keeps it protected.
#   jx_store_transfer_account <bin folder> <password>
jx_store_transfer_account() {
  local bin=$1 secret=$2
  [ -f "$bin/jxtransferaccount.exe" ] || {
    echo "$bin/jxtransferaccount.exe is missing: cannot store the file-transfer account" >&2
    return 1
  }
  printf '%s\n' "$secret" | "$JX_WINE" "$bin/jxtransferaccount.exe" >/dev/null 2>&1 || {
    echo "the file-transfer account could not be stored in $WINEPREFIX" >&2
    return 1
  }
}
