// USelection: an ordered set of selected objects (the editor's actors, components and objects), with change events.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "Selection.generated.h"

UCLASS(transient)
class UNREALED_API USelection : public UObject
{
	GENERATED_BODY()

public:
	/** Params: UObject* NewSelection (the selection set that changed). */
	DECLARE_EVENT_OneParam(USelection, FOnSelectionChanged, UObject*);

	/** Broadcast when a selection set changed: at the editor's NoteSelectionChange and at the end of a batch. */
	static FOnSelectionChanged SelectionChangedEvent;
	/** Broadcast when one object is selected or deselected outside a batch. */
	static FOnSelectionChanged SelectObjectEvent;
	/** Broadcast when a selection set is emptied. */
	static FSimpleMulticastDelegate SelectNoneEvent;

	USelection();

	/** The number of selected objects that still exist. */
	int32 Num() const;
	UObject* GetSelectedObject(int32 InIndex) const;

	void BeginBatchSelectOperation();
	/** Ends a batch; with bNotify a changed selection broadcasts SelectionChangedEvent. */
	void EndBatchSelectOperation(bool bNotify = true);
	bool IsBatchSelecting() const { return BatchDepth > 0; }

	void Select(UObject* InObject);
	void Select(UObject* InObject, bool bSelect);
	void Deselect(UObject* InObject);
	void ToggleSelect(UObject* InObject);
	/** Deselects everything (of InClass only, when given). */
	void DeselectAll(UClass* InClass = nullptr);
	bool IsSelected(const UObject* InObject) const;
	bool IsClassSelected(UClass* Class) const;

	int32 GetSelectedObjects(UClass* Filter, TArray<UObject*>& OutSelectedObjects) const;
	template <class T>
	int32 GetSelectedObjects(TArray<T*>& OutSelectedObjects) const
	{
		OutSelectedObjects.Reset();
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (T* Object = Cast<T>(GetSelectedObject(Index)))
			{
				OutSelectedObjects.Add(Object);
			}
		}
		return OutSelectedObjects.Num();
	}
	UObject* GetTop(UClass* InClass) const;
	UObject* GetBottom(UClass* InClass) const;
	template <class T>
	T* GetTop() const
	{
		return static_cast<T*>(GetTop(T::StaticClass()));
	}
	template <class T>
	T* GetBottom() const
	{
		return static_cast<T*>(GetBottom(T::StaticClass()));
	}

private:
	/** The selected objects that still exist, in selection order. */
	TArray<UObject*> GetLiveObjects() const;
	void MarkBatchDirty() { bIsBatchDirty = true; }

	TArray<FWeakObjectPtr> SelectedObjects;
	int32 BatchDepth = 0;
	bool bIsBatchDirty = false;
};

/** Iterates the live objects of a selection set, in selection order. */
class UNREALED_API FSelectionIterator
{
public:
	explicit FSelectionIterator(USelection& InSelection);

	void operator++();
	UObject* operator*() const { return GetCurrentObject(); }
	UObject* operator->() const { return GetCurrentObject(); }
	explicit operator bool() const { return Index < Objects.Num(); }
	int32 GetIndex() const { return Index; }
	void Reset() { Index = 0; }

private:
	UObject* GetCurrentObject() const { return Objects.IsValidIndex(Index) ? Objects[Index] : nullptr; }

	TArray<UObject*> Objects;
	int32 Index = 0;
};
