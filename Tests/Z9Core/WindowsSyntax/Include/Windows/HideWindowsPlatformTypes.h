// Stand-in for a syntax check of the plug-in's Windows sources: ends what AllowWindowsPlatformTypes.h began.
#ifndef STANDIN_WINDOWS_PLATFORM_TYPES
#error HideWindowsPlatformTypes.h without AllowWindowsPlatformTypes.h
#endif
#undef STANDIN_WINDOWS_PLATFORM_TYPES

#undef INT
#undef UINT
#undef DWORD
#undef FLOAT
#undef TRUE
#undef FALSE
