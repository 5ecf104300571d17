# Every target of the project compiles with these; warnings are errors.
add_library(lunvik_warnings INTERFACE)
target_compile_options(lunvik_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
