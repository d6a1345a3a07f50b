// FPlatformFileManager: the current platform file (the top of the chain that the engine reads files through).
#pragma once

#include "CoreTypes.h"

class IPlatformFile;

class CORE_API FPlatformFileManager
{
public:
	static FPlatformFileManager& Get();

	/** The platform file in use; the physical file system unless another was installed. */
	IPlatformFile& GetPlatformFile();
	/** Installs a platform file on top of the chain (nullptr restores the physical one). */
	void SetPlatformFile(IPlatformFile& NewTopmostPlatformFile);
	void RemovePlatformFile(IPlatformFile* PlatformFileToRemove);

private:
	FPlatformFileManager() = default;
	IPlatformFile* TopmostPlatformFile = nullptr;
};
