// SHorizontalBox and SVerticalBox: panels that line their slots up side by side or top to bottom.
#pragma once

#include "CoreTypes.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Types/SlateStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SLATECORE_API SBoxPanel : public SPanel
{
public:
	/** A box slot: padding, alignment, and how it sizes along the box (Auto, or Fill with a coefficient; Fill 1 by default). */
	template <typename SlotType>
	class TSlot : public TBasicLayoutWidgetSlot<SlotType>
	{
	public:
		TSlot() : TBasicLayoutWidgetSlot<SlotType>(HAlign_Fill, VAlign_Fill), SizeParam(FStretch(1.0f)), MaxSize(0.0f) {}

		struct FSlotArguments : public TBasicLayoutWidgetSlot<SlotType>::FSlotArguments
		{
			explicit FSlotArguments(TUniquePtr<SlotType> InSlot) : TBasicLayoutWidgetSlot<SlotType>::FSlotArguments(MoveTemp(InSlot)) {}

		protected:
			friend TSlot;
			void SetSizeArgument(const FSizeParam& InSizeParam)
			{
				_SizeParam = InSizeParam;
				bSizeParamSet = true;
			}
			void SetMaxSizeArgument(TAttribute<float> InMaxSize)
			{
				_MaxSize = MoveTemp(InMaxSize);
			}

		private:
			FSizeParam _SizeParam = FStretch(1.0f);
			bool bSizeParamSet = false;
			TAttribute<float> _MaxSize;
		};

		void Construct(const FChildren& SlotOwner, FSlotArguments&& InArgs)
		{
			TBasicLayoutWidgetSlot<SlotType>::Construct(SlotOwner, MoveTemp(InArgs));
			if (InArgs.bSizeParamSet)
			{
				SizeParam = InArgs._SizeParam;
			}
			if (InArgs._MaxSize.IsSet())
			{
				MaxSize = MoveTemp(InArgs._MaxSize);
			}
		}

		void SetSizeParam(const FSizeParam& InSizeParam) { SizeParam = InSizeParam; }
		void SetSizeToAuto() { SizeParam = FAuto(); }
		void SetSizeToStretch(TAttribute<float> StretchCoefficient) { SizeParam = FStretch(StretchCoefficient); }
		FSizeParam::ESizeRule GetSizeRule() const { return SizeParam.SizeRule; }
		/** The fill coefficient (meaningful for Stretch slots). */
		float GetSizeValue() const { return SizeParam.Value.Get(); }
		/** The largest size the slot may take; 0 for no limit. */
		float GetMaxSize() const { return MaxSize.Get(); }
		void SetMaxSize(TAttribute<float> InMaxSize) { MaxSize = MoveTemp(InMaxSize); }

	private:
		FSizeParam SizeParam;
		TAttribute<float> MaxSize;
	};

	/** Removes the slot holding the widget; returns its index or INDEX_NONE. */
	virtual int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget) = 0;
	virtual void ClearChildren() = 0;
	virtual int32 NumSlots() const = 0;
	bool IsValidSlotIndex(int32 Index) const { return Index >= 0 && Index < NumSlots(); }
	EOrientation GetOrientation() const { return Orientation; }

protected:
	explicit SBoxPanel(EOrientation InOrientation) : Orientation(InOrientation) {}

	EOrientation Orientation;
};

class SLATECORE_API SHorizontalBox : public SBoxPanel
{
public:
	class FSlot : public SBoxPanel::TSlot<FSlot>
	{
	public:
		struct FSlotArguments : public SBoxPanel::TSlot<FSlot>::FSlotArguments
		{
			explicit FSlotArguments(TUniquePtr<FSlot> InSlot) : SBoxPanel::TSlot<FSlot>::FSlotArguments(MoveTemp(InSlot)) {}

			/** The slot takes its content's desired width. */
			FSlotArguments& AutoWidth()
			{
				SetSizeArgument(FAuto());
				return *this;
			}
			/** The slot takes a share of the remaining width. */
			FSlotArguments& FillWidth(TAttribute<float> StretchCoefficient)
			{
				SetSizeArgument(FStretch(StretchCoefficient));
				return *this;
			}
			FSlotArguments& MaxWidth(TAttribute<float> InMaxWidth)
			{
				SetMaxSizeArgument(MoveTemp(InMaxWidth));
				return *this;
			}
		};

		void Construct(const FChildren& SlotOwner, FSlotArguments&& InArgs) { SBoxPanel::TSlot<FSlot>::Construct(SlotOwner, MoveTemp(InArgs)); }

		void SetAutoWidth() { SetSizeToAuto(); }
		void SetFillWidth(TAttribute<float> StretchCoefficient) { SetSizeToStretch(MoveTemp(StretchCoefficient)); }
		void SetMaxWidth(TAttribute<float> InMaxWidth) { SetMaxSize(MoveTemp(InMaxWidth)); }
	};

	using FScopedWidgetSlotArguments = TPanelChildren<FSlot>::FScopedWidgetSlotArguments;

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }

	SLATE_BEGIN_ARGS(SHorizontalBox) {}
		SLATE_SLOT_ARGUMENT(SHorizontalBox::FSlot, Slots)
	SLATE_END_ARGS()

	SHorizontalBox();
	void Construct(const FArguments& InArgs);

	/** Adds a slot at the end: Box->AddSlot().AutoWidth()[ ... ]; */
	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(MakeUnique<FSlot>(), Children, INDEX_NONE); }
	FScopedWidgetSlotArguments InsertSlot(int32 Index = INDEX_NONE) { return FScopedWidgetSlotArguments(MakeUnique<FSlot>(), Children, Index); }
	FSlot& GetSlot(int32 SlotIndex) { return Children[SlotIndex]; }
	const FSlot& GetSlot(int32 SlotIndex) const { return Children[SlotIndex]; }

	virtual int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget) override { return Children.Remove(SlotWidget); }
	virtual void ClearChildren() override { Children.Empty(); }
	virtual int32 NumSlots() const override { return Children.Num(); }
	virtual FChildren* GetChildren() override { return &Children; }

protected:
	TPanelChildren<FSlot> Children;
};

class SLATECORE_API SVerticalBox : public SBoxPanel
{
public:
	class FSlot : public SBoxPanel::TSlot<FSlot>
	{
	public:
		struct FSlotArguments : public SBoxPanel::TSlot<FSlot>::FSlotArguments
		{
			explicit FSlotArguments(TUniquePtr<FSlot> InSlot) : SBoxPanel::TSlot<FSlot>::FSlotArguments(MoveTemp(InSlot)) {}

			/** The slot takes its content's desired height. */
			FSlotArguments& AutoHeight()
			{
				SetSizeArgument(FAuto());
				return *this;
			}
			/** The slot takes a share of the remaining height. */
			FSlotArguments& FillHeight(TAttribute<float> StretchCoefficient)
			{
				SetSizeArgument(FStretch(StretchCoefficient));
				return *this;
			}
			FSlotArguments& MaxHeight(TAttribute<float> InMaxHeight)
			{
				SetMaxSizeArgument(MoveTemp(InMaxHeight));
				return *this;
			}
		};

		void Construct(const FChildren& SlotOwner, FSlotArguments&& InArgs) { SBoxPanel::TSlot<FSlot>::Construct(SlotOwner, MoveTemp(InArgs)); }

		void SetAutoHeight() { SetSizeToAuto(); }
		void SetFillHeight(TAttribute<float> StretchCoefficient) { SetSizeToStretch(MoveTemp(StretchCoefficient)); }
		void SetMaxHeight(TAttribute<float> InMaxHeight) { SetMaxSize(MoveTemp(InMaxHeight)); }
	};

	using FScopedWidgetSlotArguments = TPanelChildren<FSlot>::FScopedWidgetSlotArguments;

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }

	SLATE_BEGIN_ARGS(SVerticalBox) {}
		SLATE_SLOT_ARGUMENT(SVerticalBox::FSlot, Slots)
	SLATE_END_ARGS()

	SVerticalBox();
	void Construct(const FArguments& InArgs);

	/** Adds a slot at the end: Box->AddSlot().AutoHeight()[ ... ]; */
	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(MakeUnique<FSlot>(), Children, INDEX_NONE); }
	FScopedWidgetSlotArguments InsertSlot(int32 Index = INDEX_NONE) { return FScopedWidgetSlotArguments(MakeUnique<FSlot>(), Children, Index); }
	FSlot& GetSlot(int32 SlotIndex) { return Children[SlotIndex]; }
	const FSlot& GetSlot(int32 SlotIndex) const { return Children[SlotIndex]; }

	virtual int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget) override { return Children.Remove(SlotWidget); }
	virtual void ClearChildren() override { Children.Empty(); }
	virtual int32 NumSlots() const override { return Children.Num(); }
	virtual FChildren* GetChildren() override { return &Children; }

protected:
	TPanelChildren<FSlot> Children;
};
