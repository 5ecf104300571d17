if(LUNVIK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Unoptimised with line tables only, whatever the build type: a report still names file and line, the sanitizers
  # see every access as written, and the build takes an eighth of the compile time of -O2 -g. The other builds
  # check what the optimiser warns about.
  add_compile_options(-O0 -g1)
endif()
