// Slate's declarative syntax: SNew, SAssignNew, SLATE_BEGIN_ARGS and the argument, attribute, event and slot macros.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "GenericPlatform/ICursor.h"
#include "Internationalization/Text.h"
#include "Layout/Clipping.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"
#include "Types/ISlateMetaData.h"
#include "UObject/NameTypes.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

#include <tuple>
#include <type_traits>
#include <utility>

/** The arguments every widget takes; SWidgetConstruct applies them. */
struct FSlateBaseNamedArgs
{
	TAttribute<FText> _ToolTipText;
	TAttribute<EMouseCursor::Type> _Cursor;
	TAttribute<bool> _IsEnabled = true;
	TAttribute<EVisibility> _Visibility = EVisibility::Visible;
	float _RenderOpacity = 1.0f;
	FName _Tag;
	bool _ForceVolatile = false;
	EWidgetClipping _Clipping = EWidgetClipping::Inherit;
	TAttribute<FText> _AccessibleText;
	TArray<TSharedRef<ISlateMetaData>> MetaData;
};

/** FSlateBaseNamedArgs with setters that return the widget's own FArguments, so that calls chain. */
template <typename InWidgetType>
struct TSlateBaseNamedArgs : public FSlateBaseNamedArgs
{
	using WidgetArgsType = typename InWidgetType::FArguments;

	WidgetArgsType& Me() { return static_cast<WidgetArgsType&>(*this); }

	WidgetArgsType& ToolTipText(TAttribute<FText> InToolTipText)
	{
		_ToolTipText = MoveTemp(InToolTipText);
		return Me();
	}
	WidgetArgsType& ToolTipText_Lambda(TFunction<FText(void)>&& InFunctor)
	{
		_ToolTipText = TAttribute<FText>::Create(MoveTemp(InFunctor));
		return Me();
	}
	template <class UserClass>
	WidgetArgsType& ToolTipText(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, FText()>::Type InFunc)
	{
		_ToolTipText = TAttribute<FText>(InUserObject, InFunc);
		return Me();
	}
	WidgetArgsType& Cursor(TAttribute<EMouseCursor::Type> InCursor)
	{
		_Cursor = MoveTemp(InCursor);
		return Me();
	}
	WidgetArgsType& IsEnabled(TAttribute<bool> InIsEnabled)
	{
		_IsEnabled = MoveTemp(InIsEnabled);
		return Me();
	}
	WidgetArgsType& IsEnabled_Lambda(TFunction<bool(void)>&& InFunctor)
	{
		_IsEnabled = TAttribute<bool>::Create(MoveTemp(InFunctor));
		return Me();
	}
	template <class UserClass>
	WidgetArgsType& IsEnabled(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, bool()>::Type InFunc)
	{
		_IsEnabled = TAttribute<bool>(InUserObject, InFunc);
		return Me();
	}
	WidgetArgsType& Visibility(TAttribute<EVisibility> InVisibility)
	{
		_Visibility = MoveTemp(InVisibility);
		return Me();
	}
	WidgetArgsType& Visibility_Lambda(TFunction<EVisibility(void)>&& InFunctor)
	{
		_Visibility = TAttribute<EVisibility>::Create(MoveTemp(InFunctor));
		return Me();
	}
	template <class UserClass>
	WidgetArgsType& Visibility(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, EVisibility()>::Type InFunc)
	{
		_Visibility = TAttribute<EVisibility>(InUserObject, InFunc);
		return Me();
	}
	WidgetArgsType& RenderOpacity(float InRenderOpacity)
	{
		_RenderOpacity = InRenderOpacity;
		return Me();
	}
	WidgetArgsType& Tag(FName InTag)
	{
		_Tag = InTag;
		return Me();
	}
	WidgetArgsType& ForceVolatile(bool bInForceVolatile)
	{
		_ForceVolatile = bInForceVolatile;
		return Me();
	}
	WidgetArgsType& Clipping(EWidgetClipping InClipping)
	{
		_Clipping = InClipping;
		return Me();
	}
	WidgetArgsType& AccessibleText(TAttribute<FText> InAccessibleText)
	{
		_AccessibleText = MoveTemp(InAccessibleText);
		return Me();
	}
	template <typename MetaDataType, typename... Args>
	WidgetArgsType& AddMetaData(Args&&... InArgs)
	{
		MetaData.Add(MakeShared<MetaDataType>(Forward<Args>(InArgs)...));
		return Me();
	}
	WidgetArgsType& AddMetaData(const TSharedRef<ISlateMetaData>& InMetaData)
	{
		MetaData.Add(InMetaData);
		return Me();
	}
};

/** The content of a named slot; SNullWidget until set. */
struct TAlwaysValidWidget
{
	TAlwaysValidWidget() : Widget(SNullWidget::NullWidget) {}
	TSharedRef<SWidget> Widget;
};

/** `.SlotName()[ ... ]`: sets a named slot's content and returns the owner's arguments. */
template <class DeclarationType>
struct NamedSlotProperty
{
	NamedSlotProperty(DeclarationType& InOwnerDeclaration, TAlwaysValidWidget& ContentToSet)
		: OwnerDeclaration(InOwnerDeclaration), SlotContent(ContentToSet)
	{
	}

	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)
	{
		SlotContent.Widget = InChild;
		return OwnerDeclaration;
	}

	DeclarationType& OwnerDeclaration;
	TAlwaysValidWidget& SlotContent;
};

/** Starts a widget's FArguments; follow with the constructor's initializer list (or {}). */
#define SLATE_BEGIN_ARGS(InWidgetType) \
public: \
	struct FArguments : public TSlateBaseNamedArgs<InWidgetType> \
	{ \
		typedef FArguments WidgetArgsType; \
		typedef InWidgetType WidgetType; \
		FORCENOINLINE FArguments()

#define SLATE_END_ARGS() \
	};

/** A plain argument: `.ArgName(Value)`, read as `InArgs._ArgName`. */
#define SLATE_ARGUMENT(ArgType, ArgName) \
	ArgType _##ArgName; \
	WidgetArgsType& ArgName(ArgType InArg) \
	{ \
		_##ArgName = InArg; \
		return static_cast<WidgetArgsType&>(*this); \
	}

/** A plain argument with a default value: SLATE_ARGUMENT_DEFAULT(float, Size) = 1.0f; */
#define SLATE_ARGUMENT_DEFAULT(ArgType, ArgName) \
	WidgetArgsType& ArgName(ArgType InArg) \
	{ \
		_##ArgName = InArg; \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	ArgType _##ArgName

/** A style argument: a pointer to a widget style struct. */
#define SLATE_STYLE_ARGUMENT(ArgType, ArgName) \
	const ArgType* _##ArgName; \
	WidgetArgsType& ArgName(const ArgType* InArg) \
	{ \
		_##ArgName = InArg; \
		return static_cast<WidgetArgsType&>(*this); \
	}

/**
 * An attribute: a fixed value `.AttrName(Value)`, a const member function `.AttrName(this, &SFoo::GetValue)` (weakly held
 * for shared objects), `.AttrName_Lambda(...)`, `.AttrName_Raw(...)`, `.AttrName_Static(...)` or `.AttrName_UObject(...)`.
 */
#define SLATE_ATTRIBUTE(AttrType, AttrName) \
	TAttribute<AttrType> _##AttrName; \
	WidgetArgsType& AttrName(TAttribute<AttrType> InAttribute) \
	{ \
		_##AttrName = MoveTemp(InAttribute); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename... VarTypes> \
	WidgetArgsType& AttrName##_Static(std::type_identity_t<AttrType (*)(std::decay_t<VarTypes>...)> InFunc, VarTypes&&... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateStatic(InFunc, Forward<VarTypes>(Vars)...)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	WidgetArgsType& AttrName##_Lambda(TFunction<AttrType(void)>&& InFunctor) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(MoveTemp(InFunctor)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, typename... VarTypes> \
	WidgetArgsType& AttrName##_Raw(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, AttrType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateRaw(InUserObject, InFunc, Forward<VarTypes>(Vars)...)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, ESPMode Mode, typename... VarTypes> \
	WidgetArgsType& AttrName(const TSharedRef<UserClass, Mode>& InUserObjectRef, typename TMemFunPtrType<true, UserClass, AttrType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InUserObjectRef, InFunc, Forward<VarTypes>(Vars)...)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, typename... VarTypes> \
	WidgetArgsType& AttrName(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, AttrType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InUserObject, InFunc, Forward<VarTypes>(Vars)...)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, typename... VarTypes> \
	WidgetArgsType& AttrName##_UObject(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, AttrType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateUObject(InUserObject, InFunc, Forward<VarTypes>(Vars)...)); \
		return static_cast<WidgetArgsType&>(*this); \
	}

/**
 * An event: `.EventName(Delegate)`, a member function of a shared object `.EventName(this, &SFoo::OnEvent)` (weakly held),
 * `.EventName_Lambda(...)`, `.EventName_Raw(...)`, `.EventName_Static(...)` or `.EventName_UObject(...)`.
 */
#define SLATE_EVENT(DelegateName, EventName) \
	DelegateName _##EventName; \
	WidgetArgsType& EventName(const DelegateName& InDelegate) \
	{ \
		_##EventName = InDelegate; \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename... VarTypes> \
	WidgetArgsType& EventName##_Static(auto InFunc, VarTypes&&... Vars) \
	{ \
		_##EventName = DelegateName::CreateStatic(InFunc, Forward<VarTypes>(Vars)...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <typename FunctorType, typename... VarTypes> \
	WidgetArgsType& EventName##_Lambda(FunctorType&& InFunctor, VarTypes&&... Vars) \
	{ \
		_##EventName = DelegateName::CreateLambda(Forward<FunctorType>(InFunctor), Forward<VarTypes>(Vars)...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, typename FuncType, typename... VarTypes> \
	WidgetArgsType& EventName##_Raw(UserClass* InUserObject, FuncType InFunc, VarTypes&&... Vars) \
	{ \
		_##EventName = DelegateName::CreateRaw(InUserObject, InFunc, Forward<VarTypes>(Vars)...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, ESPMode Mode, typename FuncType, typename... VarTypes> \
	WidgetArgsType& EventName(const TSharedRef<UserClass, Mode>& InUserObjectRef, FuncType InFunc, VarTypes&&... Vars) \
	{ \
		_##EventName = DelegateName::CreateSP(InUserObjectRef, InFunc, Forward<VarTypes>(Vars)...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, ESPMode Mode, typename FuncType, typename... VarTypes> \
	WidgetArgsType& EventName(const TSharedPtr<UserClass, Mode>& InUserObject, FuncType InFunc, VarTypes&&... Vars) \
	{ \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Forward<VarTypes>(Vars)...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, typename FuncType, typename... VarTypes> \
	WidgetArgsType& EventName(UserClass* InUserObject, FuncType InFunc, VarTypes&&... Vars) \
	{ \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Forward<VarTypes>(Vars)...); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	template <class UserClass, typename FuncType, typename... VarTypes> \
	WidgetArgsType& EventName##_UObject(UserClass* InUserObject, FuncType InFunc, VarTypes&&... Vars) \
	{ \
		_##EventName = DelegateName::CreateUObject(InUserObject, InFunc, Forward<VarTypes>(Vars)...); \
		return static_cast<WidgetArgsType&>(*this); \
	}

/** A named slot: `.SlotName()[ SNew(...) ]`, read as `InArgs._SlotName.Widget`. */
#define SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	NamedSlotProperty<DeclarationType> SlotName() \
	{ \
		return NamedSlotProperty<DeclarationType>(*this, _##SlotName); \
	} \
	TAlwaysValidWidget _##SlotName;

/** The default slot: `SNew(SFoo)[ SNew(...) ]`, also settable as `.SlotName()[ ... ]`. */
#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName) \
	SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return static_cast<WidgetArgsType&>(*this); \
	}

/** Panel slots declared with `+ SPanel::Slot()...[ ... ]`, read as `InArgs._SlotName`. */
#define SLATE_SLOT_ARGUMENT(SlotType, SlotName) \
	TArray<typename SlotType::FSlotArguments> _##SlotName; \
	WidgetArgsType& operator+(typename SlotType::FSlotArguments& SlotToAdd) \
	{ \
		_##SlotName.Add(MoveTemp(SlotToAdd)); \
		return static_cast<WidgetArgsType&>(*this); \
	} \
	WidgetArgsType& operator+(typename SlotType::FSlotArguments&& SlotToAdd) \
	{ \
		_##SlotName.Add(MoveTemp(SlotToAdd)); \
		return static_cast<WidgetArgsType&>(*this); \
	}

namespace RequiredArgs
{
	/** The extra arguments of SNew(WidgetType, Args...), passed to Construct after FArguments. */
	template <typename... ArgTypes>
	struct TRequiredArgs
	{
		explicit TRequiredArgs(ArgTypes&&... InArgs) : Args(Forward<ArgTypes>(InArgs)...) {}

		template <class WidgetType>
		void CallConstruct(const TSharedRef<WidgetType>& OnWidget, const typename WidgetType::FArguments& WithNamedArgs)
		{
			std::apply([&OnWidget, &WithNamedArgs](auto&&... Unpacked) { OnWidget->Construct(WithNamedArgs, Forward<decltype(Unpacked)>(Unpacked)...); }, MoveTemp(Args));
		}

		std::tuple<ArgTypes&&...> Args;
	};

	template <typename... ArgTypes>
	TRequiredArgs<ArgTypes...> MakeRequiredArgs(ArgTypes&&... InArgs)
	{
		return TRequiredArgs<ArgTypes...>(Forward<ArgTypes>(InArgs)...);
	}
}

/** Widgets are allocated with MakeShared, so that AsShared works from Construct on. */
template <typename WidgetType>
struct TWidgetAllocator
{
	static TSharedRef<WidgetType> PrivateAllocateWidget() { return MakeShared<WidgetType>(); }
};

/** A widget being declared: SNew makes one, FArguments are applied with <<=. */
template <class WidgetType, typename RequiredArgsPayloadType>
struct TDecl
{
	TDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsPayloadType&& InRequiredArgs)
		: _Widget(TWidgetAllocator<WidgetType>::PrivateAllocateWidget()), _RequiredArgs(MoveTemp(InRequiredArgs))
	{
		_Widget->SetDebugInfo(InType, InFile, OnLine, sizeof(WidgetType));
	}

	/** SAssignNew: also stores the new widget in OutVarToInit. */
	template <class ExposeAsWidgetType>
	TDecl& Expose(TSharedPtr<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = _Widget;
		return *this;
	}
	template <class ExposeAsWidgetType>
	TDecl& Expose(TSharedRef<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = _Widget;
		return *this;
	}
	template <class ExposeAsWidgetType>
	TDecl& Expose(TWeakPtr<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = _Widget;
		return *this;
	}

	/** Constructs the widget from its arguments and hands it out. */
	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs)
	{
		_Widget->SWidgetConstruct(InArgs);
		_RequiredArgs.template CallConstruct<WidgetType>(_Widget, InArgs);
		return _Widget;
	}

	TSharedRef<WidgetType> _Widget;
	RequiredArgsPayloadType _RequiredArgs;
};

template <typename WidgetType, typename RequiredArgsPayloadType>
TDecl<WidgetType, RequiredArgsPayloadType> MakeTDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsPayloadType&& InRequiredArgs)
{
	return TDecl<WidgetType, RequiredArgsPayloadType>(InType, InFile, OnLine, Forward<RequiredArgsPayloadType>(InRequiredArgs));
}

/** Creates and constructs a widget: SNew(STextBlock).Text(...), or SNew(SMyRow, OwnerTable).Item(...) with required arguments. */
#define SNew(WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)) <<= typename WidgetType::FArguments()

/** SNew that also stores the widget in ExposeAs (a TSharedPtr, TSharedRef or TWeakPtr). */
#define SAssignNew(ExposeAs, WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)).Expose(ExposeAs) <<= typename WidgetType::FArguments()

/** Makes a widget argument struct for use outside SNew: SArgumentNew(FArgs, SWidgetType) */
#define SArgumentNew(InArgs, WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)) <<= InArgs
