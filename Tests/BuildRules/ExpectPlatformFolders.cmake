# Builds the platform-folder probe and checks what went into its library: the Linux folder's code (an exported
# function of its own) and the OpenSSL module that only the Build.cs's Linux block names. Its Windows and Apple
# folders would not compile on Linux, and its Build.cs's Win64 and other-platform blocks name modules that do not
# exist, so the build succeeds only when those are left out.
# cmake -DBUILD_DIR=<dir> -DTARGET=<target> -DLIBRARY=<library file> -DSYMBOL=<exported name> -P ExpectPlatformFolders.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE RESULT
  OUTPUT_VARIABLE OUTPUT
  ERROR_VARIABLE OUTPUT)
message("${OUTPUT}")
if(NOT RESULT EQUAL 0)
  message(FATAL_ERROR "${TARGET} did not build: another platform's folder or Build.cs block was used")
endif()
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE SYMBOLS RESULT_VARIABLE NM_RESULT)
if(NOT NM_RESULT EQUAL 0 OR NOT SYMBOLS MATCHES "${SYMBOL}")
  message(FATAL_ERROR "${LIBRARY} lacks ${SYMBOL}: the Linux folder was not compiled")
endif()
execute_process(COMMAND readelf -d ${LIBRARY} OUTPUT_VARIABLE DYNAMIC RESULT_VARIABLE READELF_RESULT)
if(NOT READELF_RESULT EQUAL 0 OR NOT DYNAMIC MATCHES "libcrypto")
  message(FATAL_ERROR "${LIBRARY} does not link OpenSSL: the Build.cs's Linux block was not read")
endif()
message("${TARGET}: the Linux folder and Linux block only, as it must")
