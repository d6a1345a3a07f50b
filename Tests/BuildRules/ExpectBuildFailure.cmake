# Builds one target of the build tree and passes only when the build fails with output matching EXPECTED.
# cmake -DBUILD_DIR=<dir> -DTARGET=<target> -DEXPECTED=<regex> -P ExpectBuildFailure.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE RESULT
  OUTPUT_VARIABLE OUTPUT
  ERROR_VARIABLE OUTPUT)
message("${OUTPUT}")
if(RESULT EQUAL 0)
  message(FATAL_ERROR "${TARGET} was built, but its sources use API the engine does not offer")
endif()
if(NOT OUTPUT MATCHES "${EXPECTED}")
  message(FATAL_ERROR "${TARGET} failed to build, but without the expected message: ${EXPECTED}")
endif()
message("${TARGET} failed to build, as it must")
