// USelection: selection sets with batch operations and change events; FSelectionIterator.
#include "Selection.h"
#include "UObject/Class.h"

USelection::FOnSelectionChanged USelection::SelectionChangedEvent;
USelection::FOnSelectionChanged USelection::SelectObjectEvent;
FSimpleMulticastDelegate USelection::SelectNoneEvent;

USelection::USelection() = default;

// Entries are weak pointers, and only objects still alive are returned. Num and GetSelectedObject
// therefore count and index live objects only, and indices can shift when an object dies.
TArray<UObject*> USelection::GetLiveObjects() const
{
	TArray<UObject*> Objects;
	for (const FWeakObjectPtr& Weak : SelectedObjects)
	{
		if (UObject* Object = Weak.Get())
		{
			Objects.Add(Object);
		}
	}
	return Objects;
}

int32 USelection::Num() const
{
	return GetLiveObjects().Num();
}

UObject* USelection::GetSelectedObject(int32 InIndex) const
{
	const TArray<UObject*> Objects = GetLiveObjects();
	// Builds the full live list on every call before indexing into it.
	return Objects.IsValidIndex(InIndex) ? Objects[InIndex] : nullptr;
}

void USelection::BeginBatchSelectOperation()
{
	++BatchDepth;
}

// BatchDepth counts nested batches, and an End with no matching Begin is ignored. Only the
// outermost End reports, once, and only if a change marked the batch dirty. Passing bNotify false
// clears the dirty state without broadcasting.
void USelection::EndBatchSelectOperation(bool bNotify)
{
	if (BatchDepth <= 0)
	{
		return;
	}
	if (--BatchDepth == 0 && bIsBatchDirty)
	{
		bIsBatchDirty = false;
		if (bNotify)
		{
			SelectionChangedEvent.Broadcast(this);
		}
	}
}

void USelection::Select(UObject* InObject)
{
	if (!InObject || IsSelected(InObject))
	{
		return;
	}
	// Dead entries are pruned before appending, so new objects land at the end in selection order.
	SelectedObjects.RemoveAll([](const FWeakObjectPtr& Weak) { return !Weak.IsValid(); });
	SelectedObjects.Add(FWeakObjectPtr(InObject));
	MarkBatchDirty();
	// Inside a batch the per-object event is held back; the batch's end sends one change event
	// instead.
	if (!IsBatchSelecting())
	{
		SelectObjectEvent.Broadcast(InObject);
	}
}

void USelection::Select(UObject* InObject, bool bSelect)
{
	if (bSelect)
	{
		Select(InObject);
	}
	else
	{
		Deselect(InObject);
	}
}

void USelection::Deselect(UObject* InObject)
{
	if (!InObject)
	{
		return;
	}
	// Get(true) also returns objects already marked as garbage, so such objects can still be
	// deselected. No event fires when nothing matched.
	const int32 Removed = SelectedObjects.RemoveAll([InObject](const FWeakObjectPtr& Weak) { return Weak.Get(true) == InObject; });
	if (Removed > 0)
	{
		MarkBatchDirty();
		if (!IsBatchSelecting())
		{
			SelectObjectEvent.Broadcast(InObject);
		}
	}
}

void USelection::ToggleSelect(UObject* InObject)
{
	Select(InObject, !IsSelected(InObject));
}

void USelection::DeselectAll(UClass* InClass)
{
	const int32 Before = SelectedObjects.Num();
	// A null class clears everything. Dead entries are removed in every case, so pruning alone
	// counts as a change and fires SelectNoneEvent.
	SelectedObjects.RemoveAll([InClass](const FWeakObjectPtr& Weak)
	{
		const UObject* Object = Weak.Get(true);
		return !Object || !InClass || Object->IsA(InClass);
	});
	if (SelectedObjects.Num() != Before)
	{
		MarkBatchDirty();
		if (!IsBatchSelecting())
		{
			SelectNoneEvent.Broadcast();
		}
	}
}

bool USelection::IsSelected(const UObject* InObject) const
{
	if (!InObject)
	{
		return false;
	}
	for (const FWeakObjectPtr& Weak : SelectedObjects)
	{
		// Plain Get skips objects marked as garbage, so they read as not selected.
		if (Weak.Get() == InObject)
		{
			return true;
		}
	}
	return false;
}

bool USelection::IsClassSelected(UClass* Class) const
{
	return GetTop(Class) != nullptr;
}

int32 USelection::GetSelectedObjects(UClass* Filter, TArray<UObject*>& OutSelectedObjects) const
{
	OutSelectedObjects.Reset();
	for (UObject* Object : GetLiveObjects())
	{
		if (!Filter || Object->IsA(Filter))
		{
			OutSelectedObjects.Add(Object);
		}
	}
	return OutSelectedObjects.Num();
}

UObject* USelection::GetTop(UClass* InClass) const
{
	// Returns the earliest selected live object of the class, or of any class when InClass is
	// null.
	for (UObject* Object : GetLiveObjects())
	{
		if (!InClass || Object->IsA(InClass))
		{
			return Object;
		}
	}
	return nullptr;
}

UObject* USelection::GetBottom(UClass* InClass) const
{
	const TArray<UObject*> Objects = GetLiveObjects();
	// Searches from the end of the list, giving the most recently selected match.
	for (int32 Index = Objects.Num() - 1; Index >= 0; --Index)
	{
		if (!InClass || Objects[Index]->IsA(InClass))
		{
			return Objects[Index];
		}
	}
	return nullptr;
}

FSelectionIterator::FSelectionIterator(USelection& InSelection)
{
	// The iterator works on a snapshot of the live objects taken here, so later selection changes
	// don't affect it.
	InSelection.GetSelectedObjects(nullptr, Objects);
}

void FSelectionIterator::operator++()
{
	++Index;
}
