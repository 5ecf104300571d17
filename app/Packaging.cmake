# Install layout of the agent beside its programs: cmake --install BUILD, or the Debian package (debian/).
set(lunvik_resources ${PROJECT_SOURCE_DIR}/resources)
install(FILES ${lunvik_resources}/io.github.lunvik.Lunvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${lunvik_resources}/io.github.lunvik.Lunvik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${lunvik_resources}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# systemd looks for user units only under lib/, never in the multiarch library folder.
install(FILES ${lunvik_resources}/lunvik.service DESTINATION lib/systemd/user)
