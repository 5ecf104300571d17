# Gives a module's target an include root of its own that holds the module's folder alone, so that a target sees
# "<module>/..." only of the modules it links: a header of a module not linked does not compile.
function(lunvik_module_headers target module)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${module})
  if(NOT EXISTS ${root}/${module})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${module} ${root}/${module} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
