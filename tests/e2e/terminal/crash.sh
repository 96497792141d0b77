#!/usr/bin/env bash
# A crash still gives the terminal back, and the process still dies of its signal.
source "$(dirname "$0")/demo_lib.sh"

for crash in 'segv:!:139' 'abort:@:134'; do
  IFS=: read -r name key status <<<"$crash"
  start "$name"
  press "$name" Insert "$key"
  ended "$name" "$status"
done

finish
