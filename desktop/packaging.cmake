# The Debian package: `cpack -G DEB` in a build folder (scripts/package) packs what
# `cmake --install` installs, under /usr. dpkg-shlibdeps (dpkg-dev) works out the libraries
# the programs need, so the package's Depends line names exactly those.

set(CPACK_PACKAGE_NAME lumetta)
set(CPACK_PACKAGE_VENDOR "Lumetta")
set(CPACK_PACKAGE_CONTACT "Lumetta developers <lumetta@lumetta.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "download, develop and print the photos of a serial-port digital camera")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumetta works with a small digital still camera on a serial port: it downloads the camera's
index and photos, develops the raw sensor data into colour pictures and shows them as
thumbnails and in a zoomable photo view. The package also holds lumetta-cli (the camera's
commands from a terminal), lumetta-vcam (a virtual camera on a pseudo-terminal) and
libzelcolor, the camera image library, with its header and pkg-config file.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${LUMETTA_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libzelcolor.so.1 is the package's own: its programs need no other package for it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
include(CPack)
