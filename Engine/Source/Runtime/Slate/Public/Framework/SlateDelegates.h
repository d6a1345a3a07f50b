// Delegate types shared by Slate widgets (clicks, menus, text changes, selection, row generation).
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Internationalization/Text.h"
#include "Layout/Geometry.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

class ITableRow;
class STableViewBase;
class SWidget;

DECLARE_DELEGATE_RetVal(FReply, FOnClicked);
DECLARE_DELEGATE_RetVal(TSharedRef<SWidget>, FOnGetContent);
DECLARE_DELEGATE_RetVal(TSharedPtr<SWidget>, FOnContextMenuOpening);
DECLARE_DELEGATE_OneParam(FOnTextChanged, const FText&);
DECLARE_DELEGATE_TwoParams(FOnTextCommitted, const FText&, ETextCommit::Type);
DECLARE_DELEGATE_RetVal_TwoParams(bool, FOnVerifyTextChanged, const FText&, FText&);
DECLARE_DELEGATE_RetVal_TwoParams(FReply, FOnKeyDown, const FGeometry&, const FKeyEvent&);
DECLARE_DELEGATE_OneParam(FOnFloatValueChanged, float);
DECLARE_DELEGATE_OneParam(FOnInt32ValueChanged, int32);
DECLARE_DELEGATE_OneParam(FOnBooleanValueChanged, bool);
DECLARE_DELEGATE_OneParam(FOnTableViewScrolled, double);
DECLARE_DELEGATE_OneParam(FOnUserScrolled, float);
DECLARE_DELEGATE(FOnComboBoxOpening);
DECLARE_DELEGATE(FOnComboBoxOpened);
DECLARE_DELEGATE_OneParam(FOnIsOpenChanged, bool);
typedef TDelegate<FReply(const FGeometry&, const FPointerEvent&)> FPointerEventHandlerDelegate UE_STANDIN_ONLY;

/** Delegates whose signature depends on an item type (list views, combo boxes). */
template <typename ArgumentType>
class TSlateDelegates
{
public:
	DECLARE_DELEGATE_RetVal_OneParam(TSharedRef<SWidget>, FOnGenerateWidget, ArgumentType);
	DECLARE_DELEGATE_TwoParams(FOnSelectionChanged, ArgumentType, ESelectInfo::Type);
	DECLARE_DELEGATE_RetVal_TwoParams(TSharedRef<ITableRow>, FOnGenerateRow, ArgumentType, const TSharedRef<STableViewBase>&);
	DECLARE_DELEGATE_OneParam(FOnMouseButtonClick, ArgumentType);
	DECLARE_DELEGATE_OneParam(FOnMouseButtonDoubleClick, ArgumentType);
	DECLARE_DELEGATE_TwoParams(FOnItemScrolledIntoView, ArgumentType, const TSharedPtr<ITableRow>&);
	DECLARE_DELEGATE_TwoParams(FOnExpansionChanged, ArgumentType, bool);
	DECLARE_DELEGATE_TwoParams(FOnSetExpansionRecursive, ArgumentType, bool);
	DECLARE_DELEGATE_RetVal_OneParam(bool, FIsSelectableOrNavigable, ArgumentType);
};
