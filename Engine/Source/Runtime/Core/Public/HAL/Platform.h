// Platform basics: fixed-size integer types, character types, TEXT(), inlining and export macros.
#pragma once

#include <cstddef>
#include <cstdint>

#define PLATFORM_LINUX 1
#define PLATFORM_WINDOWS 0
#define PLATFORM_MAC 0
#define WITH_EDITOR 1
#define WITH_EDITORONLY_DATA 1
#define UE_BUILD_SHIPPING 0
#define PLATFORM_LITTLE_ENDIAN 1

#define MAX_int32 ((int32)0x7fffffff)
#define MIN_int32 ((int32)0x80000000)
#define MAX_int64 ((int64)0x7fffffffffffffffLL)

// Headers of bundled third-party libraries are included between these, as in the engine (warnings of their own
// code are not the module's).
#define THIRD_PARTY_INCLUDES_START _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wall\"") _Pragma("GCC diagnostic ignored \"-Wextra\"")
#define THIRD_PARTY_INCLUDES_END _Pragma("GCC diagnostic pop")

// Marks a helper that only the stand-in has. Plug-in modules compile with UE_STANDIN_PLUGIN_MODULE set, where a use
// of such a helper is a compile error: plug-in code must build unchanged against the real engine.
#if defined(UE_STANDIN_PLUGIN_MODULE)
#define UE_STANDIN_ONLY __attribute__((unavailable("stand-in only: the real engine has no such API, so plug-in code must not use it")))
#else
#define UE_STANDIN_ONLY
#endif

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using UPTRINT = std::uintptr_t;
using PTRINT = std::intptr_t;

// As in the engine's Linux builds, TCHAR is a 16-bit UTF-16 code unit.
using ANSICHAR = char;
using WIDECHAR = char16_t;
using TCHAR = char16_t;
using UTF8CHAR = char8_t;
using UTF16CHAR = char16_t;
using UTF32CHAR = char32_t;

#define UE_TEXT_CONCAT(x) u##x
#define TEXT(x) UE_TEXT_CONCAT(x)

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
#define DLLEXPORT __attribute__((visibility("default")))
#define DLLIMPORT __attribute__((visibility("default")))
#define UE_NODISCARD [[nodiscard]]
#define LINE_TERMINATOR TEXT("\n")
#define LINE_TERMINATOR_ANSI "\n"
