#!/usr/bin/env bash
# Runs the Windows audio tests under Wine twice: once with a sound output whose
# every sample the tests can read back, once with no sound output at all.
#   with-sound-output.sh WINE_RUN PREFIX PROGRAM.exe [ARGS...]
# The output is a private PulseAudio server with a null sink, which consumes
# sound at the pace of a real card, so Wine's DirectSound plays exactly as it
# would into one; its monitor is recorded, as 16-bit stereo at 48 kHz, into a
# file the tests read as it grows (CORVALA_SOUND_CAPTURE, a Windows path). The
# server is the test's own: its socket lives in a private folder, it never
# touches the user's sound, and it stops with this script.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 WINE_RUN PREFIX PROGRAM.exe [ARGS...]" >&2
  exit 2
fi
wine_run="$1" prefix="$2" program="$3"
shift 3

for tool in pulseaudio parec; do
  if ! command -v "$tool" >/dev/null; then
    echo "Windows audio tests skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 0
  fi
done

dir="$(mktemp -d "${TMPDIR:-/tmp}/corvala-sound.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

# No output: no server to reach and an ALSA set-up without devices.
: >"$dir/no-devices.conf"
echo "== without a sound output"
PULSE_SERVER="unix:$dir/none" ALSA_CONFIG_PATH="$dir/no-devices.conf" \
  "$wine_run" "$prefix" "$program" --gtest_filter='*WithoutASoundOutput*' "$@" 2>&1 | grep -v '^ALSA lib '

export HOME="$dir" PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir" PULSE_SERVER="unix:$dir/native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  -L "module-null-sink sink_name=corvala_capture rate=48000 channels=2" \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" >"$dir/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "the test's sound server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
parec --device=corvala_capture.monitor --format=s16le --rate=48000 --channels=2 --raw --latency-msec=20 \
  >"$dir/played.s16" &
pids+=($!)

echo "== into a recorded sound output"
CORVALA_SOUND_CAPTURE="Z:${dir//\//\\}\\played.s16" \
  "$wine_run" "$prefix" "$program" --gtest_filter='-*WithoutASoundOutput*' "$@" 2>&1 | grep -v '^ALSA lib '
