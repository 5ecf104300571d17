# Install layout of the agent beside its programs: cmake --install BUILD, or the Debian package (debian/).
set(lunvik_resources ${PROJECT_SOURCE_DIR}/resources)
# The desktop entry and the AppStream file get their translations at build time, from the program's .qm files.
add_executable(lunvik_translate_metadata tools/TranslateMetadata.cpp)
target_link_libraries(lunvik_translate_metadata PRIVATE Qt6::Core lunvik_warnings)
set(lunvik_metadata_languages de fr es it nl)
set(lunvik_qm_folder ${PROJECT_BINARY_DIR}/qtcore)
foreach(kind desktop metainfo)
  if(kind STREQUAL "desktop")
    set(file io.github.lunvik.Lunvik.desktop)
  else()
    set(file io.github.lunvik.Lunvik.metainfo.xml)
  endif()
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${file}
    COMMAND lunvik_translate_metadata ${kind} ${lunvik_resources}/${file} ${CMAKE_CURRENT_BINARY_DIR}/${file}
            ${lunvik_qm_folder} ${lunvik_metadata_languages}
    DEPENDS lunvik_translate_metadata lunvik_qtcore_lrelease ${lunvik_resources}/${file}
    COMMENT "Translating ${file}")
  list(APPEND lunvik_metadata_files ${CMAKE_CURRENT_BINARY_DIR}/${file})
endforeach()
add_custom_target(lunvik_metadata ALL DEPENDS ${lunvik_metadata_files})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.github.lunvik.Lunvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.github.lunvik.Lunvik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${lunvik_resources}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# systemd looks for user units only under lib/, never in the multiarch library folder.
install(FILES ${lunvik_resources}/lunvik.service DESTINATION lib/systemd/user)
