# The warnings every target of ours is built with: each links zelv_warnings.
# CI (tools/test.sh) turns them into errors. Included by the program's build
# and by the host-tools build (tools/host), so both warn alike.
option(ZELV_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(zelv_warnings INTERFACE)
target_compile_options(zelv_warnings INTERFACE -Wall -Wextra -pedantic
                       $<$<BOOL:${ZELV_WARNINGS_AS_ERRORS}>:-Werror>)
