// FChildren and its collections: how a widget exposes its child widgets (no children, slots, or bare widgets).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Layout/SlotBase.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"
#include "Misc/AssertionMacros.h"

class SWidget;

class SLATECORE_API FChildren
{
public:
	explicit FChildren(SWidget* InOwner) : Owner(InOwner) {}
	virtual ~FChildren() = default;

	FChildren(const FChildren&) = delete;
	FChildren& operator=(const FChildren&) = delete;

	virtual int32 Num() const = 0;
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) = 0;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const = 0;

	/** The widget these children belong to. */
	SWidget& GetOwner() const { return *Owner; }
	UE_STANDIN_ONLY SWidget* GetOwnerPtr() const { return Owner; }

	template <typename Predicate>
	void ForEachWidget(Predicate Pred)
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			Pred(GetChildAt(Index).Get());
		}
	}

protected:
	/** Makes the owner the widget's parent (when the owner is already held by a shared pointer). */
	void AssignParentTo(const TSharedRef<SWidget>& Child) const;
	void DetachParentFrom(const TSharedRef<SWidget>& Child) const;

	SWidget* Owner;
};

/** The children of a widget that has none. */
class SLATECORE_API FNoChildren : public FChildren
{
public:
	static FNoChildren NoChildrenInstance;

	explicit FNoChildren(SWidget* InOwner = nullptr) : FChildren(InOwner) {}

	virtual int32 Num() const override { return 0; }
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) override;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const override;
};

/** Children held in slots of one slot type, in order. */
template <typename SlotType>
class TPanelChildren : public FChildren
{
public:
	using FChildren::FChildren;

	virtual int32 Num() const override { return Children.Num(); }
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) override { return Children[Index]->GetWidget(); }
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Children[Index]->GetWidget(); }

	/** Adds the declared slot at the end; returns its index. */
	int32 AddSlot(typename SlotType::FSlotArguments&& SlotArgument)
	{
		TUniquePtr<SlotType> NewSlot = SlotArgument.StealSlot();
		check(NewSlot.Get() != nullptr);
		NewSlot->Construct(*this, MoveTemp(SlotArgument));
		return Children.Add(MoveTemp(NewSlot));
	}

	void AddSlots(TArray<typename SlotType::FSlotArguments> SlotArguments)
	{
		for (typename SlotType::FSlotArguments& Arg : SlotArguments)
		{
			AddSlot(MoveTemp(Arg));
		}
	}

	void InsertSlot(typename SlotType::FSlotArguments&& SlotArgument, int32 Index)
	{
		TUniquePtr<SlotType> NewSlot = SlotArgument.StealSlot();
		check(NewSlot.Get() != nullptr);
		NewSlot->Construct(*this, MoveTemp(SlotArgument));
		Children.Insert(MoveTemp(NewSlot), Index < 0 || Index > Children.Num() ? Children.Num() : Index);
	}

	void RemoveAt(int32 Index) { Children.RemoveAt(Index); }

	/** Removes the slot holding the widget; returns the slot's index or INDEX_NONE. */
	int32 Remove(const TSharedRef<SWidget>& SlotWidget)
	{
		for (int32 Index = 0; Index < Children.Num(); ++Index)
		{
			if (Children[Index]->GetWidget() == SlotWidget)
			{
				Children.RemoveAt(Index);
				return Index;
			}
		}
		return INDEX_NONE;
	}

	void Empty() { Children.Empty(); }
	void Reset() { Children.Reset(); }
	bool IsValidIndex(int32 Index) const { return Children.IsValidIndex(Index); }
	SlotType& operator[](int32 Index) { return *Children[Index]; }
	const SlotType& operator[](int32 Index) const { return *Children[Index]; }

	void Move(int32 IndexToMove, int32 IndexToDestination)
	{
		TUniquePtr<SlotType> SlotToMove = MoveTemp(Children[IndexToMove]);
		Children.RemoveAt(IndexToMove);
		Children.Insert(MoveTemp(SlotToMove), IndexToDestination);
	}

	void Swap(int32 IndexA, int32 IndexB) { Children.Swap(IndexA, IndexB); }

	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		Children.StableSort([&Predicate](const TUniquePtr<SlotType>& A, const TUniquePtr<SlotType>& B) { return Predicate(*A, *B); });
	}

	/** Slot arguments that add their slot to the children when they go out of scope: Panel->AddSlot().AutoHeight()[ ... ]; */
	class FScopedWidgetSlotArguments final : public SlotType::FSlotArguments
	{
	public:
		FScopedWidgetSlotArguments(TUniquePtr<SlotType> InSlot, TPanelChildren<SlotType>& InChildren, int32 InIndex,
			TFunction<void(const SlotType*, int32)> OnAdded = TFunction<void(const SlotType*, int32)>())
			: SlotType::FSlotArguments(MoveTemp(InSlot)), Children(InChildren), Index(InIndex), Added(MoveTemp(OnAdded))
		{
		}
		FScopedWidgetSlotArguments(const FScopedWidgetSlotArguments&) = delete;
		FScopedWidgetSlotArguments& operator=(const FScopedWidgetSlotArguments&) = delete;
		FScopedWidgetSlotArguments(FScopedWidgetSlotArguments&&) = default;

		~FScopedWidgetSlotArguments()
		{
			if (const SlotType* SlotPtr = this->GetSlot())
			{
				if (Index == INDEX_NONE)
				{
					Index = Children.AddSlot(MoveTemp(*this));
				}
				else
				{
					Children.InsertSlot(MoveTemp(*this), Index);
				}
				if (Added)
				{
					Added(SlotPtr, Index);
				}
			}
		}

	private:
		TPanelChildren<SlotType>& Children;
		int32 Index;
		TFunction<void(const SlotType*, int32)> Added;
	};

private:
	TArray<TUniquePtr<SlotType>> Children;
};

/** Children held without slots (e.g. the rows of a list view). */
template <typename ChildType>
class TSlotlessChildren : public FChildren
{
public:
	explicit TSlotlessChildren(SWidget* InOwner, bool bInChangesInvalidatePrepass = true) : FChildren(InOwner) {}
	virtual ~TSlotlessChildren() override { Empty(); }

	virtual int32 Num() const override { return Children.Num(); }
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) override { return Children[Index]; }
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Children[Index]; }

	int32 Add(const TSharedRef<ChildType>& Child)
	{
		AssignParentTo(Child);
		return Children.Add(Child);
	}

	void Insert(const TSharedRef<ChildType>& Child, int32 Index)
	{
		AssignParentTo(Child);
		Children.Insert(Child, Index);
	}

	int32 Remove(const TSharedRef<ChildType>& Child)
	{
		DetachParentFrom(Child);
		return Children.Remove(Child);
	}

	void RemoveAt(int32 Index)
	{
		DetachParentFrom(Children[Index]);
		Children.RemoveAt(Index);
	}

	void Empty()
	{
		for (const TSharedRef<ChildType>& Child : Children)
		{
			DetachParentFrom(Child);
		}
		Children.Empty();
	}

	void Reset() { Empty(); }
	TSharedRef<ChildType> operator[](int32 Index) const { return Children[Index]; }
	int32 Find(const TSharedRef<ChildType>& Child) const { return Children.Find(Child); }

private:
	TArray<TSharedRef<ChildType>> Children;
};
