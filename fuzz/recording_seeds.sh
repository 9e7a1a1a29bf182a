#!/bin/sh
# recording_seeds.sh RUNNER SCRIPTS OUT: the recording fuzzer's seeds, the
# soak's scripts played by the runner with --record, and each one's link.
set -eu
runner=$1 scripts=$2 out=$3
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
for script in "$scripts"/*; do
  n=$((n + 1))
  [ "$n" -le 10 ] || break
  name=$(basename "$script")
  rm -rf "$work/game" && mkdir "$work/game"
  "$runner" --dir "$work/game" --time 1994-03-05T10:20:30 --limit 600000 --record "$out/$name" "$script" \
    >/dev/null 2>&1 || true
  "$runner" --link "$out/$name" > "$out/link-$name" 2>/dev/null || rm -f "$out/link-$name"
done
