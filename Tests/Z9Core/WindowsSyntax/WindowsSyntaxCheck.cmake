# Checks the plug-in's Windows-only sources (every module's Private/Windows and Public/Windows folders) with a Windows
# compiler: syntax, types and the Windows API against the MinGW-w64 Windows headers, engine names against the small
# stand-in in Include/. The sources in Refused/ must not compile. Without a Windows compiler it says "skipped".
# cmake -DSOURCE_DIR=<repository> -P WindowsSyntaxCheck.cmake
cmake_minimum_required(VERSION 3.25)

find_program(MINGW_CXX NAMES x86_64-w64-mingw32-g++ x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-g++-posix)
find_program(CLANG_CXX NAMES clang++)
if(MINGW_CXX)
  set(COMPILER ${MINGW_CXX})
  set(TARGET_FLAGS "")
elseif(CLANG_CXX AND EXISTS /usr/x86_64-w64-mingw32/include/windows.h)
  set(COMPILER ${CLANG_CXX})
  set(TARGET_FLAGS --target=x86_64-w64-mingw32)
else()
  message("Windows syntax check skipped: no Windows compiler (Debian g++-mingw-w64-x86-64, or clang with mingw-w64-x86-64-dev)")
  return()
endif()

set(HERE ${CMAKE_CURRENT_LIST_DIR})
set(PLUGIN_SOURCE ${SOURCE_DIR}/Plugins/Z9VELTA/Source)
file(GLOB MODULES LIST_DIRECTORIES true ${PLUGIN_SOURCE}/*)
set(INCLUDES -I${HERE}/Include)
set(DEFINES "")
foreach(MODULE ${MODULES})
  if(IS_DIRECTORY ${MODULE})
    get_filename_component(NAME ${MODULE} NAME)
    string(TOUPPER ${NAME} UPPER)
    list(APPEND INCLUDES -I${MODULE}/Public)
    list(APPEND DEFINES -D${UPPER}_API=)
  endif()
endforeach()
# UnrealBuildTool builds Windows targets with UNICODE and _UNICODE: TCHAR is wchar_t in the Windows headers too.
set(FLAGS ${TARGET_FLAGS} -DUNICODE -D_UNICODE -std=c++20 -fsyntax-only -Wall -Wextra -Wshadow -Wundef -Wno-unused-parameter -Werror ${DEFINES})

function(compile FILE OUTVAR OUTPUTVAR)
  string(REGEX REPLACE "/(Private|Public)/.*$" "" MODULE_DIR ${FILE})
  execute_process(
    COMMAND ${COMPILER} ${FLAGS} ${INCLUDES} -I${MODULE_DIR}/Private ${FILE}
    RESULT_VARIABLE RESULT OUTPUT_VARIABLE OUTPUT ERROR_VARIABLE OUTPUT)
  set(${OUTVAR} ${RESULT} PARENT_SCOPE)
  set(${OUTPUTVAR} "${OUTPUT}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE SOURCES ${PLUGIN_SOURCE}/*/Private/Windows/*.cpp ${PLUGIN_SOURCE}/*/Public/Windows/*.cpp)
if(NOT SOURCES)
  message(FATAL_ERROR "No Windows sources found under ${PLUGIN_SOURCE}")
endif()
set(FAILED "")
foreach(FILE ${SOURCES})
  compile(${FILE} RESULT OUTPUT)
  if(RESULT EQUAL 0)
    message("ok: ${FILE}")
  else()
    message("${OUTPUT}")
    list(APPEND FAILED ${FILE})
  endif()
endforeach()

file(GLOB REFUSED ${HERE}/Refused/*.cpp)
foreach(FILE ${REFUSED})
  execute_process(
    COMMAND ${COMPILER} ${FLAGS} ${INCLUDES} -I${PLUGIN_SOURCE}/Z9Core/Private ${FILE}
    RESULT_VARIABLE RESULT OUTPUT_VARIABLE OUTPUT ERROR_VARIABLE OUTPUT)
  if(RESULT EQUAL 0)
    list(APPEND FAILED "${FILE} (compiled, but must not)")
  else()
    message("refused, as it must be: ${FILE}")
  endif()
endforeach()

if(FAILED)
  message(FATAL_ERROR "Windows sources that do not compile for Win64: ${FAILED}")
endif()
message("${COMPILER} ${TARGET_FLAGS}: every Windows source compiles")
