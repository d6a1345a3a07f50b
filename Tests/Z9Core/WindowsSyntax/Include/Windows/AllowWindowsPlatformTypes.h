// Stand-in for a syntax check of the plug-in's Windows sources. As the engine does before Windows headers: Windows.h
// with only the parts the engine includes (no cryptography, no kernel or memory-manager extras, no min/max macros),
// and the Windows type names reachable until HideWindowsPlatformTypes.h. A source that needs more includes it.
#ifdef STANDIN_WINDOWS_PLATFORM_TYPES
#error Nesting AllowWindowsPlatformTypes.h is not allowed
#endif
#define STANDIN_WINDOWS_PLATFORM_TYPES

#ifndef STANDIN_WINDOWS_H
#define STANDIN_WINDOWS_H
#define WIN32_LEAN_AND_MEAN
#define NOGDICAPMASKS
#define OEMRESOURCE
#define NOATOM
#define NOKERNEL
#define NOMEMMGR
#define NOMETAFILE
#define NOMINMAX
#define NOOPENFILE
#define NOSCROLL
#define NOSERVICE
#define NOSOUND
#define NOCOMM
#define NOKANJI
#define NOHELP
#define NOPROFILER
#define NODEFERWINDOWPOS
#define NOMCX
#define NOCRYPT
#define NOTAPE
#define NOIMAGE
#define NOPROXYSTUB
#define NORPC
// Windows.h defines TEXT too; the engine's TEXT stays.
#pragma push_macro("TEXT")
#undef TEXT
#include <windows.h>
#undef TEXT
#pragma pop_macro("TEXT")
#endif

#define INT ::INT
#define UINT ::UINT
#define DWORD ::DWORD
#define FLOAT ::FLOAT
#define TRUE 1
#define FALSE 0
