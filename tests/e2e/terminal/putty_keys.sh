#!/usr/bin/env bash
# PuTTY's arrows: with the keypad in application mode it sends ESC O D and ESC O C for Left and
# Right, and the other mode's ESC [ D and ESC [ C for Ctrl+Left and Ctrl+Right. A terminal that
# ignores the mode sends ESC [ D and ESC [ C for Left and Right themselves, and keeps them.
# PuTTY, told by its answer to the device-attributes question the program asks as it starts,
# has its Ctrl+Left and Ctrl+Right whatever arrow comes first. The bytes go to the demo exactly
# as those terminals send them; it shows the keys it got.
source "$(dirname "$0")/demo_lib.sh"

left=(1b 4f 44) right=(1b 4f 43) csi_left=(1b 5b 44) csi_right=(1b 5b 43)
putty_answer=(1b 5b 3e 30 3b 31 33 36 3b 30 63)  # ESC [ > 0 ; 136 ; 0 c

# bytes NAME EXPECTED SEQUENCE...: sends each sequence on its own, then expects the key row to
# end so.
bytes() {
  local name=$1 expected=$2
  shift 2
  local sequence
  for sequence in "$@"; do
    # shellcheck disable=SC2086
    tm send-keys -t "$name" -H $sequence
    sleep 0.06
  done
  sleep 0.1
  local row
  row=$(row_of "$name" 17 | sed 's/ *$//')
  [[ $row == *" $expected" ]] || fail "$name: bytes $* gave '$row', expected '... $expected'"
}

for term in tmux-256color xterm-256color screen; do
  start "putty-$term" LANG=C.UTF-8 "TERM=$term"
  bytes "putty-$term" "0;75 0;77 0;115 0;116 0;75" "${left[*]}" "${right[*]}" "${csi_left[*]}" \
    "${csi_right[*]}" "${left[*]}"
  press "putty-$term" q
  ended "putty-$term" 0

  start "told-$term" LANG=C.UTF-8 "TERM=$term"
  bytes "told-$term" "0;115 0;116 0;75 0;77 0;115" "${putty_answer[*]}" "${csi_left[*]}" \
    "${csi_right[*]}" "${left[*]}" "${right[*]}" "${csi_left[*]}"
  press "told-$term" q
  ended "told-$term" 0

  start "plain-$term" LANG=C.UTF-8 "TERM=$term"
  bytes "plain-$term" "0;75 0;77 0;75 0;77 0;115" "${csi_left[*]}" "${csi_right[*]}" \
    "${left[*]}" "${csi_right[*]}" "1b 5b 31 3b 35 44"
  press "plain-$term" q
  ended "plain-$term" 0
done

finish
