# Builds one target of the build tree. Passes when the build fails with output matching EXPECTED or, with
# EXPECT_SUCCESS, when it succeeds.
# cmake -DBUILD_DIR=<dir> -DTARGET=<target> (-DEXPECTED=<regex> | -DEXPECT_SUCCESS=ON) -P ExpectBuild.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE RESULT
  OUTPUT_VARIABLE OUTPUT
  ERROR_VARIABLE OUTPUT)
message("${OUTPUT}")
if(EXPECT_SUCCESS)
  if(NOT RESULT EQUAL 0)
    message(FATAL_ERROR "${TARGET} uses engine API only, but did not build")
  endif()
  return()
endif()
if(RESULT EQUAL 0)
  message(FATAL_ERROR "${TARGET} was built, but its sources use API the engine does not offer")
endif()
if(NOT OUTPUT MATCHES "${EXPECTED}")
  message(FATAL_ERROR "${TARGET} failed to build, but without the expected message: ${EXPECTED}")
endif()
message("${TARGET} failed to build, as it must")
