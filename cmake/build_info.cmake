# Writes build_info.cpp with the version and the current git commit; run at
# every build, it rewrites the file only when the commit changed.
# cmake -DSOURCE_DIR=.. -DIN=.. -DOUT=.. -DZELVAR_VERSION=.. -P build_info.cmake
set(ZELVAR_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --always --dirty --abbrev=10
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE ZELVAR_COMMIT
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
configure_file(${IN} ${OUT} @ONLY)
