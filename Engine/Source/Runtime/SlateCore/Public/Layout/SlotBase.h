// FSlotBase and TSlotBase: a slot holds one child widget of a panel, plus its layout settings.
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"
#include "Widgets/InvalidateWidgetReason.h"

class FChildren;
class SWidget;

class SLATECORE_API FSlotBase
{
public:
	/** A slot holding SNullWidget. */
	FSlotBase();
	explicit FSlotBase(const TSharedRef<SWidget>& InWidget);
	virtual ~FSlotBase();

	FSlotBase(const FSlotBase&) = delete;
	FSlotBase& operator=(const FSlotBase&) = delete;

	/** The children collection the slot belongs to; null until the slot is added to a panel. */
	const FChildren* GetOwner() const { return Owner; }
	/** The widget whose children include this slot. */
	SWidget* GetOwnerWidget() const;
	void SetOwner(const FChildren& Children);

	/** Puts the widget in the slot; the widget's parent becomes the slot's owner. */
	void AttachWidget(const TSharedRef<SWidget>& InWidget);
	const TSharedRef<SWidget>& GetWidget() const { return Widget; }
	/** Takes the widget out (the slot then holds SNullWidget); returns the widget, or null if the slot was empty. */
	const TSharedPtr<SWidget> DetachWidget();

	void Invalidate(EInvalidateWidgetReason InvalidateReason) {}

private:
	void AssignParentToContent();
	void DetachParentFromContent();

	const FChildren* Owner = nullptr;
	TSharedRef<SWidget> Widget;
};

/** A slot type with the declarative `[ ... ]` content syntax and FSlotArguments for `+ SPanel::Slot()` building. */
template <typename SlotType>
class TSlotBase : public FSlotBase
{
public:
	TSlotBase() = default;
	explicit TSlotBase(const TSharedRef<SWidget>& InWidget) : FSlotBase(InWidget) {}

	SlotType& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		this->AttachWidget(InChildWidget);
		return static_cast<SlotType&>(*this);
	}

	SlotType& Expose(SlotType*& OutVarToInit)
	{
		OutVarToInit = static_cast<SlotType*>(this);
		return static_cast<SlotType&>(*this);
	}

	/** The arguments of a slot being declared: it owns the new slot until a panel adds it. */
	struct FSlotArguments
	{
		explicit FSlotArguments(TUniquePtr<SlotType> InSlot) : Slot(MoveTemp(InSlot)) {}
		FSlotArguments(FSlotArguments&&) = default;
		FSlotArguments& operator=(FSlotArguments&&) = default;

		typename SlotType::FSlotArguments& operator[](const TSharedRef<SWidget>& InChildWidget)
		{
			ChildWidget = InChildWidget;
			return Me();
		}

		/** Keeps a pointer to the slot, valid once the panel holds it. */
		typename SlotType::FSlotArguments& Expose(SlotType*& OutVarToInit)
		{
			OutVarToInit = Slot.Get();
			return Me();
		}

		void AttachWidget(const TSharedRef<SWidget>& InWidget) { ChildWidget = InWidget; }
		const TSharedPtr<SWidget>& GetAttachedWidget() const { return ChildWidget; }
		SlotType* GetSlot() const { return Slot.Get(); }
		TUniquePtr<SlotType> StealSlot() { return MoveTemp(Slot); }

		typename SlotType::FSlotArguments& Me() { return static_cast<typename SlotType::FSlotArguments&>(*this); }

	private:
		TUniquePtr<SlotType> Slot;
		TSharedPtr<SWidget> ChildWidget;
	};

	void Construct(const FChildren& SlotOwner, FSlotArguments&& InArgs)
	{
		this->SetOwner(SlotOwner);
		if (InArgs.GetAttachedWidget().IsValid())
		{
			this->AttachWidget(InArgs.GetAttachedWidget().ToSharedRef());
		}
	}
};
