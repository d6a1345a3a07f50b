// Reflection of the engine's basic structs (vectors, colours, GUID, date and time) for use in UPROPERTYs.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
