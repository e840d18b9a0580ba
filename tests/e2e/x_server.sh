# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts: an X server of their own.
#
# start_x_server WxH WORK_DIR: starts Xvfb with a screen of that size on a
# display it picks itself (-displayfd), so that servers of other tests running
# alongside are no concern; exports DISPLAY and sets x_server_pid. Fails, with
# the reason in $problem, when the server does not start or the server that
# answers there is not this one.
start_x_server() {
  local size=$1 display_file=$2/display
  : >"$display_file"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "${size}x24" 3>"$display_file" 2>"$2/xvfb.log" &
  x_server_pid=$!
  for _ in $(seq 1 100); do
    [[ -s $display_file ]] && break
    kill -0 "$x_server_pid" 2>/dev/null || { problem="Xvfb did not start: $(cat "$2/xvfb.log")"; return 1; }
    sleep 0.05
  done
  [[ -s $display_file ]] || { problem="Xvfb did not start within 5 s"; return 1; }
  DISPLAY=:$(head -n 1 "$display_file")
  export DISPLAY
  [[ $(xdotool getdisplaygeometry 2>/dev/null) == "${size/x/ }" ]] ||
    { problem="the X server on $DISPLAY is not the one started for $size"; return 1; }
}

# stop_program_and_x_server: ends the program ($app) and the X server
# ($x_server_pid) if running, and forgets them.
stop_program_and_x_server() {
  local pid
  for pid in $app $x_server_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  app=
  x_server_pid=
}

# start_program_window SIZE WORK_DIR READY_WIDTH LOG COMMAND...: an X server of
# its own and COMMAND in it (output to LOG), until a visible window titled
# Tolvane… is READY_WIDTH wide (the laid-out main window); sets app and window.
# Another X server starting or stopping at the same moment can take the display
# from under a new one, so a start that fails is tried again, three times in
# all. Fails with the reason in $problem.
start_program_window() {
  local size=$1 work_dir=$2 ready_width=$3 log=$4 attempt candidate
  shift 4
  for attempt in 1 2 3; do
    problem=
    window=
    if start_x_server "$size" "$work_dir"; then
      "$@" >"$log" 2>&1 &
      app=$!
      for _ in $(seq 1 200); do
        for candidate in $(xdotool search --onlyvisible --name '^Tolvane' 2>/dev/null); do
          if [[ $(xdotool getwindowgeometry "$candidate" 2>/dev/null) == *"Geometry: ${ready_width}x"* ]]; then
            window=$candidate
          fi
        done
        [[ -n $window ]] && return 0
        kill -0 "$app" 2>/dev/null || { problem="the program ended early: $(cat "$log")"; break; }
        sleep 0.05
      done
      [[ -n $problem ]] || problem="the main window never became ready"
    fi
    stop_program_and_x_server
    echo "attempt $attempt at $size: $problem" >&2
  done
  return 1
}
