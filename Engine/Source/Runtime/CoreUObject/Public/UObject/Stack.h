// FFrame: the call frame handed to a native thunk (the called function, its object and its parameter block).
#pragma once

#include "CoreTypes.h"
#include "UObject/Script.h"

class UFunction;

struct FFrame
{
	UFunction* Node = nullptr;
	UObject* Object = nullptr;
	// The parameter block, laid out by the function's parameter properties.
	uint8* Locals = nullptr;

	FFrame(UObject* InObject, UFunction* InNode, void* InLocals)
		: Node(InNode), Object(InObject), Locals(static_cast<uint8*>(InLocals))
	{
	}
};
