#!/usr/bin/env bash
# Installs every Debian package Corvala needs to build, test and run.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # build and test tools
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev          # libFuzzer targets, LeakSanitizer
  clang-format                      # the format check
  python3
  ccache                            # builds of an unchanged tree in another folder
  # rendering: EGL + GLES headers (the entry points are looked up at run time),
  # X11 windows and XRandR modes
  libegl-dev libgles-dev libx11-dev libxrandr-dev
  libegl-mesa0 libgl1-mesa-dri xvfb xauth
  # picture decoding (player path, linked into the player from their static
  # libraries) and encoding/thumbnails (authoring side)
  libturbojpeg0-dev libpng-dev zlib1g-dev libvips-dev libglib2.0-dev
  # audio playback
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-tools
  # video export: a show's frames turned into the encoders' YUV
  libyuv-dev
  # the command line routes ALSA's own error lines into its messages
  libasound2-dev
  # authoring application; fonts for the offscreen and
  # Xvfb runs of the windows, which have no desktop fonts of their own
  qt6-base-dev fonts-dejavu-core fonts-liberation2
  # the player's tests: synthetic input (XTest) and a real XScreenSaver to run in
  libxtst-dev xscreensaver
  # watch mode: the idle time of X (MIT-SCREEN-SAVER, loaded at run time) and the
  # Wayland protocol glue generated at build time (the library is loaded at run
  # time too); a headless wlroots compositor and its screenshot tool for the tests
  libxss-dev libwayland-dev wayland-protocols plasma-wayland-protocols sway grim
  # GNOME's compositor, headless, for the idle monitor test; Xwayland for the about
  # box in sway; a second headless compositor (weston) for the show drawn on Wayland
  # and a virtual keyboard (wtype) whose keys end it
  mutter xwayland weston wtype
  # the player's built-in font for its text screens on Wayland: X's own "fixed"
  # (xfonts-base), read at build time through pcf2bdf
  xfonts-base pcf2bdf
  # installing on a desktop: manual pages (scdoc), the icon's sizes (rsvg-convert),
  # and the checks of the menu entry and the file types
  scdoc librsvg2-bin desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl file appstream
  # the Debian package (scripts/package.sh): its build tools and its check
  dpkg-dev lintian
  # the Windows programs: cross-built with mingw-w64 (the posix threads variant,
  # for std::thread), their tests run under Wine; GoogleTest from its sources
  g++-mingw-w64-x86-64-posix wine wine64 googletest
  # a sound output of their own for the Windows audio tests: a private PulseAudio
  # server with a null sink, recorded with parec
  pulseaudio pulseaudio-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
