// Slot mixins for padding and alignment, and TBasicLayoutWidgetSlot which combines them.
#pragma once

#include "CoreTypes.h"
#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Layout/SlotBase.h"
#include "Misc/Attribute.h"
#include "Types/SlateEnums.h"

/** Adds Padding to a slot and to its declaration arguments. */
template <typename MixedIntoType>
class TPaddingWidgetSlotMixin
{
public:
	TPaddingWidgetSlotMixin() : SlotPaddingAttribute(FMargin(0)) {}
	explicit TPaddingWidgetSlotMixin(const FMargin& InPadding) : SlotPaddingAttribute(InPadding) {}

	struct FSlotArgumentsMixin
	{
	private:
		friend TPaddingWidgetSlotMixin;
		TAttribute<FMargin> _Padding;

		typename MixedIntoType::FSlotArguments& Me() { return static_cast<typename MixedIntoType::FSlotArguments&>(*this); }

	public:
		typename MixedIntoType::FSlotArguments& Padding(TAttribute<FMargin> InPadding)
		{
			_Padding = MoveTemp(InPadding);
			return Me();
		}
		typename MixedIntoType::FSlotArguments& Padding(float Uniform)
		{
			_Padding = FMargin(Uniform);
			return Me();
		}
		typename MixedIntoType::FSlotArguments& Padding(float Horizontal, float Vertical)
		{
			_Padding = FMargin(Horizontal, Vertical);
			return Me();
		}
		typename MixedIntoType::FSlotArguments& Padding(float Left, float Top, float Right, float Bottom)
		{
			_Padding = FMargin(Left, Top, Right, Bottom);
			return Me();
		}
	};

	void SetPadding(TAttribute<FMargin> InPadding) { SlotPaddingAttribute = MoveTemp(InPadding); }
	FMargin GetPadding() const { return SlotPaddingAttribute.Get(); }

protected:
	void ConstructMixin(const FChildren& SlotOwner, FSlotArgumentsMixin&& InArgs)
	{
		if (InArgs._Padding.IsSet())
		{
			SlotPaddingAttribute = MoveTemp(InArgs._Padding);
		}
	}

	TAttribute<FMargin> SlotPaddingAttribute;
};

/** Adds HAlign and VAlign to a slot and to its declaration arguments. */
template <typename MixedIntoType>
class TAlignmentWidgetSlotMixin
{
public:
	TAlignmentWidgetSlotMixin() = default;
	TAlignmentWidgetSlotMixin(const EHorizontalAlignment InHAlign, const EVerticalAlignment InVAlign) : HAlignment(InHAlign), VAlignment(InVAlign) {}

	struct FSlotArgumentsMixin
	{
	private:
		friend TAlignmentWidgetSlotMixin;
		EHorizontalAlignment _HAlignment = HAlign_Fill;
		EVerticalAlignment _VAlignment = VAlign_Fill;
		bool bHAlignmentSet = false;
		bool bVAlignmentSet = false;

		typename MixedIntoType::FSlotArguments& Me() { return static_cast<typename MixedIntoType::FSlotArguments&>(*this); }

	public:
		typename MixedIntoType::FSlotArguments& HAlign(EHorizontalAlignment InHAlignment)
		{
			_HAlignment = InHAlignment;
			bHAlignmentSet = true;
			return Me();
		}
		typename MixedIntoType::FSlotArguments& VAlign(EVerticalAlignment InVAlignment)
		{
			_VAlignment = InVAlignment;
			bVAlignmentSet = true;
			return Me();
		}
	};

	void SetHorizontalAlignment(EHorizontalAlignment Alignment) { HAlignment = Alignment; }
	EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
	void SetVerticalAlignment(EVerticalAlignment Alignment) { VAlignment = Alignment; }
	EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }

protected:
	void ConstructMixin(const FChildren& SlotOwner, FSlotArgumentsMixin&& InArgs)
	{
		if (InArgs.bHAlignmentSet) HAlignment = InArgs._HAlignment;
		if (InArgs.bVAlignmentSet) VAlignment = InArgs._VAlignment;
	}

	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
};

/** A slot with padding and alignment. */
template <typename SlotType>
class TBasicLayoutWidgetSlot : public TSlotBase<SlotType>, public TPaddingWidgetSlotMixin<SlotType>, public TAlignmentWidgetSlotMixin<SlotType>
{
public:
	TBasicLayoutWidgetSlot() = default;
	TBasicLayoutWidgetSlot(const EHorizontalAlignment InHAlign, const EVerticalAlignment InVAlign)
		: TPaddingWidgetSlotMixin<SlotType>(), TAlignmentWidgetSlotMixin<SlotType>(InHAlign, InVAlign)
	{
	}
	TBasicLayoutWidgetSlot(const FMargin& InPadding, const EHorizontalAlignment InHAlign, const EVerticalAlignment InVAlign)
		: TPaddingWidgetSlotMixin<SlotType>(InPadding), TAlignmentWidgetSlotMixin<SlotType>(InHAlign, InVAlign)
	{
	}

	struct FSlotArguments : public TSlotBase<SlotType>::FSlotArguments,
							public TPaddingWidgetSlotMixin<SlotType>::FSlotArgumentsMixin,
							public TAlignmentWidgetSlotMixin<SlotType>::FSlotArgumentsMixin
	{
		explicit FSlotArguments(TUniquePtr<SlotType> InSlot) : TSlotBase<SlotType>::FSlotArguments(MoveTemp(InSlot)) {}
	};

	void Construct(const FChildren& SlotOwner, FSlotArguments&& InArgs)
	{
		TSlotBase<SlotType>::Construct(SlotOwner, MoveTemp(InArgs));
		TPaddingWidgetSlotMixin<SlotType>::ConstructMixin(SlotOwner, MoveTemp(InArgs));
		TAlignmentWidgetSlotMixin<SlotType>::ConstructMixin(SlotOwner, MoveTemp(InArgs));
	}
};

/**
 * The single child slot of a compound widget (SCompoundWidget::ChildSlot), with padding and alignment:
 * ChildSlot.Padding(4).HAlign(HAlign_Center)[ SNew(...) ];
 */
class SLATECORE_API FSingleWidgetChildrenWithBasicLayoutSlot : public FChildren, public FSlotBase
{
public:
	explicit FSingleWidgetChildrenWithBasicLayoutSlot(SWidget* InOwner);
	FSingleWidgetChildrenWithBasicLayoutSlot(SWidget* InOwner, const FMargin& InPadding, EHorizontalAlignment InHAlign, EVerticalAlignment InVAlign);

	virtual int32 Num() const override { return 1; }
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) override;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const override;

	FSingleWidgetChildrenWithBasicLayoutSlot& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		AttachWidget(InChildWidget);
		return *this;
	}
	FSingleWidgetChildrenWithBasicLayoutSlot& Expose(FSingleWidgetChildrenWithBasicLayoutSlot*& OutVarToInit)
	{
		OutVarToInit = this;
		return *this;
	}

	FSingleWidgetChildrenWithBasicLayoutSlot& Padding(TAttribute<FMargin> InPadding) { SetPadding(MoveTemp(InPadding)); return *this; }
	FSingleWidgetChildrenWithBasicLayoutSlot& Padding(float Uniform) { SetPadding(FMargin(Uniform)); return *this; }
	FSingleWidgetChildrenWithBasicLayoutSlot& Padding(float Horizontal, float Vertical) { SetPadding(FMargin(Horizontal, Vertical)); return *this; }
	FSingleWidgetChildrenWithBasicLayoutSlot& Padding(float Left, float Top, float Right, float Bottom) { SetPadding(FMargin(Left, Top, Right, Bottom)); return *this; }
	FSingleWidgetChildrenWithBasicLayoutSlot& HAlign(EHorizontalAlignment InHAlignment) { HAlignment = InHAlignment; return *this; }
	FSingleWidgetChildrenWithBasicLayoutSlot& VAlign(EVerticalAlignment InVAlignment) { VAlignment = InVAlignment; return *this; }

	void SetPadding(TAttribute<FMargin> InPadding) { PaddingAttribute = MoveTemp(InPadding); }
	FMargin GetPadding() const { return PaddingAttribute.Get(); }
	void SetHorizontalAlignment(EHorizontalAlignment Alignment) { HAlignment = Alignment; }
	EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
	void SetVerticalAlignment(EVerticalAlignment Alignment) { VAlignment = Alignment; }
	EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }

private:
	TAttribute<FMargin> PaddingAttribute;
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
};

using FCompoundWidgetOneChildSlot = FSingleWidgetChildrenWithBasicLayoutSlot;
using FOneWidgetSlot UE_STANDIN_ONLY = FSingleWidgetChildrenWithBasicLayoutSlot;
