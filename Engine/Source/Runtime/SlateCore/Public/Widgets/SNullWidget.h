// SNullWidget: the shared empty widget that fills slots nobody set.
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

class SWidget;

class SLATECORE_API SNullWidget
{
public:
	/** The one empty widget; it has no parent and no children. */
	static TSharedRef<SWidget> NullWidget;
};
