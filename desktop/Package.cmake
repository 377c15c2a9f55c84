# The Debian package: "cpack -G DEB" in a build folder packs what "cmake --install"
# installs, under /usr, as corvala_<version>_amd64.deb. scripts/package.sh makes it
# from a clean folder and checks it with lintian.
#
# The dependencies on libraries come from the programs themselves (dpkg-shlibdeps);
# the engine and KzoOs are private libraries in /usr/lib/corvala, found through the
# programs' RUNPATH. What no program links but the programs load at run time is
# named here: GStreamer's plugins for the audio channels and video files, and
# Mesa's drivers, which draw the shows where there is no GPU.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvala)
set(CPACK_PACKAGE_VENDOR Quillon)
set(CPACK_PACKAGE_CONTACT "Quillon <corvala@quillon.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo slideshow screen saver maker")
# Lines as the control file keeps them: CPack indents them but does not wrap them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Corvala makes photo slideshow screen savers. Gather photos, a background and"
  "up to two audio playlists, pick one of 44 animation styles or tune every"
  "parameter, preview the show, and export it as a show archive, a stand-alone"
  "screen saver or a self-installing screen saver."
  ""
  "The package holds the authoring program (corvala), its command line"
  "(corvala-cli), which also renders shows as video files, and the screen saver"
  "player (Somnara), which runs under XScreenSaver.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://corvala.quillon.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, libgl1-mesa-dri")
# The video encoders of "corvala-cli render" (H.264, AAC) and more sound formats.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, xdg-utils")
# Exported screen savers install into XScreenSaver; other desktops lock their own way.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
