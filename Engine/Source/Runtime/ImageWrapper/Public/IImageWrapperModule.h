// IImageWrapperModule: the ImageWrapper module's factory of image wrappers.
#pragma once

#include "CoreMinimal.h"
#include "IImageWrapper.h"
#include "Modules/ModuleInterface.h"

class IImageWrapperModule : public IModuleInterface
{
public:
	/** A wrapper for the format; null for a format this build does not handle (the stand-in does JPEG). */
	virtual TSharedPtr<IImageWrapper> CreateImageWrapper(const EImageFormat InFormat, const TCHAR* DebugImageName = nullptr) = 0;
	/** The format of compressed image bytes, by their signature; Invalid when unknown. */
	virtual EImageFormat DetectImageFormat(const void* InCompressedData, int64 InCompressedSize) = 0;
};
