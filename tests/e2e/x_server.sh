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
