# Installs the game as Linux games are: bin/zelvar (from src/app), the data in
# share/zelvar, a desktop entry, icons, AppStream metainfo and the man page;
# and packs it as a .deb (cpack -G DEB in the build folder).
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${ZELVAR_INSTALL_DATADIR})
install(FILES ${packaging}/${ZELVAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/${ZELVAR_APP_ID}.metainfo.xml ${PROJECT_BINARY_DIR}/${ZELVAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ZELVAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 64 256)
  install(FILES ${packaging}/icons/${ZELVAR_APP_ID}-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${ZELVAR_APP_ID}.png)
endforeach()
install(FILES ${packaging}/icons/${ZELVAR_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(ZELVAR_MAINTAINER "Zelvar Games <zelvargames@users.noreply.github.com>" CACHE STRING "Maintainer of the .deb")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvar)
set(CPACK_PACKAGE_VENDOR "Zelvar Games")
set(CPACK_PACKAGE_CONTACT "${ZELVAR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "open-world driving game in a coastal city")
set(CPACK_PACKAGE_DESCRIPTION
  "Walk a character through a small coastal city, get into your car, drive among\n\
traffic and pedestrians, collect money, car parts and secret packs, buy houses\n\
that pay an income, and spend money and parts in a garage on engine upgrades\n\
and tuning. Every text exists in English and Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: the interface font, the GL library (libepoxy
# opens it) and Mesa's GL drivers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zelvargames.github.io/")
include(CPack)
