# Writes scripts of dialog activation cycles from scripts/cycles/NAME.zor, one file per dialog:
# the lines that open the dialog, "# close", the lines that close it again. Sourced by the
# scripts that drive every dialog (leaks, bench, idle); a new dialog needs only its file.

# The dialogs that have a cycle file, sorted.
zor_cycle_names() {
  local f
  for f in "$here"/scripts/cycles/*.zor; do basename "$f" .zor; done
}

# zor_cycle_lines NAME open|close: that part of the dialog's cycle, comments left out.
zor_cycle_lines() {
  awk -v part="$2" '/^# close/ { closing = 1; next } /^#/ || /^[ \t]*$/ { next }
                    (part == "close") == (closing == 1) { print }' "$here/scripts/cycles/$1.zor"
}

# zor_cycle_script COUNT NAME...: COUNT cycles of each dialog in turn, all of one before the next.
zor_cycle_script() {
  local count="$1" name i
  shift
  for name in "$@"; do
    echo "# $count cycles of $name"
    local open close
    open="$(zor_cycle_lines "$name" open)"
    close="$(zor_cycle_lines "$name" close)"
    for ((i = 0; i < count; ++i)); do
      printf '%s\n%s\n' "$open" "$close"
    done
  done
}
