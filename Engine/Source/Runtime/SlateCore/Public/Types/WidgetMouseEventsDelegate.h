// FPointerEventHandler: the delegate type of a widget's mouse event handlers.
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateCombinations.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/Geometry.h"

DECLARE_DELEGATE_RetVal_TwoParams(FReply, FPointerEventHandler, const FGeometry&, const FPointerEvent&);
