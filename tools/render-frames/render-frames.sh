#!/usr/bin/env bash
# Renders the frame pictures into resources/frames/frame00.jpg, frame01.jpg, ...
# Builds the pose and JPEG writers in a scratch folder, renders every frame with POV-Ray (one
# frame per core, jitter-free anti-aliasing, so two runs give the same bytes) and converts.
set -euo pipefail

tool_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_dir="$(cd "$tool_dir/../.." && pwd)"
out_dir="$repo_dir/resources/frames"

for cmd in povray cmake c++; do
  command -v "$cmd" >/dev/null || { echo "render-frames: $cmd is not installed" >&2; exit 1; }
done

scratch="$(mktemp -d /tmp/render-frames.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

cmake -S "$tool_dir" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/build" --parallel >/dev/null

# POV-Ray's file-access rules let it read and write only in its working folder, so each frame
# is one self-contained scene file there: its pose declarations followed by the model.
work="$scratch/work"
last=$(($("$scratch/build/frame-pose" --count) - 1))
mkdir -p "$work" "$out_dir"
for i in $(seq 0 "$last"); do
  name="$(printf 'frame%02d' "$i")"
  { "$scratch/build/frame-pose" "$i"; cat "$tool_dir/mechanism.pov"; } >"$work/$name.pov"
done

render() {
  local name="$1"
  povray "+I$name.pov" "+O$name.ppm" +W800 +H600 +FP -D -V +WT1 \
    +A0.02 +AM2 +R3 -J >"$name.log" 2>&1 || { cat "$name.log" >&2; return 1; }
}
export -f render
(cd "$work" && printf 'frame%02d\n' $(seq 0 "$last") | xargs -P "$(nproc)" -I{} bash -c 'render {}')

for i in $(seq 0 "$last"); do
  name="$(printf 'frame%02d' "$i")"
  "$scratch/build/ppm-to-jpeg" "$work/$name.ppm" "$out_dir/$name.jpg"
done
echo "render-frames: wrote $((last + 1)) frames to ${out_dir#"$repo_dir"/}"
