// FSlateRenderer: the renderer the Slate application draws with; headless, it only answers resource requests.
#pragma once

#include "CoreTypes.h"

class SLATECORE_API FSlateRenderer
{
public:
	virtual ~FSlateRenderer() = default;

	/** Reloads every texture used by brushes; style sets call it after their images change on disk. */
	virtual void ReloadTextureResources() { ++NumTextureReloads; }
	virtual void FlushCommands() const {}
	virtual bool Initialize() { return true; }

	/** How often ReloadTextureResources was called. */
	UE_STANDIN_ONLY int32 GetNumTextureReloads() const { return NumTextureReloads; }

private:
	int32 NumTextureReloads = 0;
};
