// FSlateSound: a sound a widget plays (button presses); headless Slate never plays it.
#pragma once

#include "CoreTypes.h"

class UObject;

struct FSlateSound
{
	FSlateSound() = default;

	UObject* GetResourceObject() const { return ResourceObject; }
	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }
	bool operator==(const FSlateSound& Other) const { return ResourceObject == Other.ResourceObject; }

private:
	UObject* ResourceObject = nullptr;
};
