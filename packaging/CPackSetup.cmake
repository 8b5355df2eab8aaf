# Debian package of both programs: `cpack -G DEB` in the build directory
# writes sifry_<version>_<arch>.deb. Library dependencies are computed by
# dpkg-shlibdeps from the installed binaries, not listed by hand.
set(CPACK_PACKAGE_NAME "sifry")
set(CPACK_PACKAGE_VENDOR "Šifry developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
"Šifry applies simple ciphers and transpositions to Czech text: Morse code,
reversal, pair swap, letter shift, random-letter padding and its removal,
interval interleave, neighbour letters, letters to alphabet positions,
square-grid transpositions, an outward spiral and letter sets. Results can
be moved back into the input and ciphered again.

The package holds the window program sifry and the command-line program
sifry-cli, which runs the same ciphers on standard input.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_CONTACT "Šifry developers <sifry@localhost>")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")

set(CPACK_DEBIAN_PACKAGE_NAME "sifry")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Šifry developers <sifry@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads plugins at run time, where dpkg-shlibdeps cannot see them: the
# platform plugins, without which the window cannot open, and the SVG icon
# engine that draws the toolbar and panel buttons.
# Handouts are drawn in DejaVu Sans Mono, which fontconfig finds at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
if(SIFRY_BUILD_APP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, qt6-qpa-plugins, libqt6svg6")
endif()
# The panels ask for Courier New; Liberation Mono stands in for it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# `cpack --config CPackSourceConfig.cmake`: the tree without build output.
set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build[^/]*/" "/out/" "[.]user$")

include(CPack)
