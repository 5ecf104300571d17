# Install layout of the agent and a Debian package: cmake --install BUILD, or cpack -G DEB in BUILD.
install(FILES ${PROJECT_SOURCE_DIR}/resources/lunvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/Lunvik4MAC_menulet_icon_default.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME lunvik.png)
install(FILES
    ${PROJECT_SOURCE_DIR}/resources/icons/Lunvik4MAC_menulet_icon_default.png
    ${PROJECT_SOURCE_DIR}/resources/icons/Lunvik4MAC_menulet_icon_error.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lunvik/icons)

set(CPACK_PACKAGE_NAME lunvik)
set(CPACK_PACKAGE_VENDOR Lunvik)
set(CPACK_PACKAGE_CONTACT "Lunvik developers <lunvik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Downloads dictations from USB dictation recorders")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")
set(CPACK_GENERATOR DEB)
include(CPack)
