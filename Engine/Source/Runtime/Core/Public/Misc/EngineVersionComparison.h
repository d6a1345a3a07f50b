// UE_VERSION_NEWER_THAN / UE_VERSION_OLDER_THAN: compile-time comparisons with the engine's version.
#pragma once

#include "Runtime/Launch/Resources/Version.h"

#define UE_VERSION_NEWER_THAN(MajorVersion, MinorVersion, PatchVersion) \
	(((MajorVersion) < ENGINE_MAJOR_VERSION) || \
	 ((MajorVersion) == ENGINE_MAJOR_VERSION && (MinorVersion) < ENGINE_MINOR_VERSION) || \
	 ((MajorVersion) == ENGINE_MAJOR_VERSION && (MinorVersion) == ENGINE_MINOR_VERSION && (PatchVersion) < ENGINE_PATCH_VERSION))

#define UE_VERSION_OLDER_THAN(MajorVersion, MinorVersion, PatchVersion) \
	(((MajorVersion) > ENGINE_MAJOR_VERSION) || \
	 ((MajorVersion) == ENGINE_MAJOR_VERSION && (MinorVersion) > ENGINE_MINOR_VERSION) || \
	 ((MajorVersion) == ENGINE_MAJOR_VERSION && (MinorVersion) == ENGINE_MINOR_VERSION && (PatchVersion) > ENGINE_PATCH_VERSION))
