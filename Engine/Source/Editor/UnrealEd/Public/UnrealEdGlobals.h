// GUnrealEd: the running UUnrealEdEngine.
#pragma once

#include "CoreMinimal.h"

class UUnrealEdEngine;

extern UNREALED_API UUnrealEdEngine* GUnrealEd;
