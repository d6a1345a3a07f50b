// FTransaction and UTransBuffer: recording object states, undo and redo by swapping them back in.
#include "Editor/TransBuffer.h"

#include "Logging/LogMacros.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogEditorTransaction, Log, All);

namespace
{
	bool IsGarbage(const UObject* Object)
	{
		return Object->HasAnyInternalFlags(EInternalObjectFlags::Garbage);
	}
}

// Each transaction gets a fresh GUID, and a null context becomes an empty string.
FTransaction::FTransaction(const TCHAR* InContext, const FText& InTitle, UObject* InPrimaryObject)
	: Id(FGuid::NewGuid()), Context(InContext ? InContext : TEXT("")), Title(InTitle), PrimaryObject(InPrimaryObject)
{
}

FTransaction::~FTransaction()
{
	// Records are owned here. Each captured value is destroyed and freed, then the record itself
	// is deleted.
	for (FObjectRecord* Record : Records)
	{
		FreeRecord(*Record);
		delete Record;
	}
}

FTransaction::FObjectRecord* FTransaction::FindRecord(const UObject* Object)
{
	for (FObjectRecord* Record : Records)
	{
		if (Record->Object == Object)
		{
			return Record;
		}
	}
	return nullptr;
}

bool FTransaction::ContainsObject(const UObject* Object) const
{
	// FindRecord only reads, so the const_cast changes nothing.
	return const_cast<FTransaction*>(this)->FindRecord(Object) != nullptr;
}

TArray<UObject*> FTransaction::GetRecordedObjects() const
{
	TArray<UObject*> Objects;
	for (const FObjectRecord* Record : Records)
	{
		Objects.Add(Record->Object);
	}
	return Objects;
}

void FTransaction::Capture(FObjectRecord& Record)
{
	// Snapshots every property of the object's class, skipping non-transactional ones. Each value
	// gets its own buffer, at least one byte long and 16-byte aligned. The buffer is constructed,
	// then receives a complete copy, including every static array element.
	for (TFieldIterator<FProperty> It(Record.Object->GetClass()); It; ++It)
	{
		FProperty* Property = *It;
		if (Property->HasAnyPropertyFlags(CPF_NonTransactional))
		{
			continue;
		}
		FPropertyValue Value;
		Value.Property = Property;
		Value.Memory = FMemory::Malloc(FMath::Max(Property->GetSize(), 1), FMath::Max(Property->GetMinAlignment(), 16));
		Property->InitializeValue(Value.Memory);
		Property->CopyCompleteValue(Value.Memory, Property->ContainerPtrToValuePtr<void>(Record.Object));
		Record.Values.Add(Value);
	}
	// The garbage state is captured along with the values, so Apply can restore it.
	Record.bGarbage = IsGarbage(Record.Object);
}

void FTransaction::FreeRecord(FObjectRecord& Record)
{
	for (FPropertyValue& Value : Record.Values)
	{
		// Destroying before freeing mirrors Capture, which constructs after allocating.
		Value.Property->DestroyValue(Value.Memory);
		FMemory::Free(Value.Memory);
	}
	Record.Values.Empty();
}

void FTransaction::SaveObject(UObject* Object)
{
	// Only the first snapshot per object is kept, so undo returns the state from before the
	// object's first change in this transaction.
	if (!Object || FindRecord(Object))
	{
		return;
	}
	FObjectRecord* Record = new FObjectRecord();
	Record->Object = Object;
	Capture(*Record);
	Records.Add(Record);
}

void FTransaction::NoteCreated(UObject* Object)
{
	if (!Object)
	{
		return;
	}
	// Ensures a record exists. An object recorded earlier in the same transaction keeps its
	// captured values, and only its garbage state changes.
	FObjectRecord* Record = FindRecord(Object);
	if (!Record)
	{
		SaveObject(Object);
		Record = FindRecord(Object);
	}
	// Before this transaction the object did not exist.
	Record->bGarbage = true;
}

void FTransaction::Apply()
{
	// Apply swaps rather than copies: stored and live values trade places, so the record then
	// holds the state it replaced. The next Apply reverses it, so the same call serves both undo
	// and redo. Records are applied in reverse recording order.
	for (int32 Index = Records.Num() - 1; Index >= 0; --Index)
	{
		FObjectRecord& Record = *Records[Index];
		UObject* Object = Record.Object;
		for (FPropertyValue& Value : Record.Values)
		{
			FProperty* Property = Value.Property;
			void* Current = Property->ContainerPtrToValuePtr<void>(Object);
			// A temporary with the property's layout carries out the three-way swap.
			void* Temp = FMemory::Malloc(FMath::Max(Property->GetSize(), 1), FMath::Max(Property->GetMinAlignment(), 16));
			Property->InitializeValue(Temp);
			Property->CopyCompleteValue(Temp, Current);
			Property->CopyCompleteValue(Current, Value.Memory);
			Property->CopyCompleteValue(Value.Memory, Temp);
			Property->DestroyValue(Temp);
			FMemory::Free(Temp);
		}
		// The garbage state swaps the same way. A record from NoteCreated holds true, so undo
		// marks the live object as garbage and stores false, and redo then clears the mark.
		const bool bWasGarbage = IsGarbage(Object);
		if (Record.bGarbage != bWasGarbage)
		{
			if (Record.bGarbage)
			{
				Object->MarkAsGarbage();
			}
			else
			{
				Object->ClearGarbage();
			}
		}
		Record.bGarbage = bWasGarbage;
	}
	// PostEditUndo runs only after every record has been swapped, so each object sees the others
	// already restored.
	for (FObjectRecord* Record : Records)
	{
		Record->Object->PostEditUndo();
	}
}

void FTransaction::AddReferencedObjects(FReferenceCollector& Collector)
{
	for (FObjectRecord* Record : Records)
	{
		for (FPropertyValue& Value : Record->Values)
		{
			// Object references held only in snapshots are reported to the garbage collector. Each
			// element of a static array is visited in turn, stepping by ElementSize.
			if (Value.Property->ContainsObjectReference())
			{
				for (int32 Index = 0; Index < Value.Property->ArrayDim; ++Index)
				{
					Value.Property->AddReferencedObjects(static_cast<uint8*>(Value.Memory) + Index * Value.Property->ElementSize, Collector, nullptr);
				}
			}
		}
	}
}

UTransactor::UTransactor() = default;

UTransBuffer::UTransBuffer()
{
	// The class default object gets no referencer.
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		Referencer = new FReferencer(*this);
	}
}

UTransBuffer::~UTransBuffer()
{
	delete Referencer;
	Referencer = nullptr;
}

void UTransBuffer::FReferencer::AddReferencedObjects(FReferenceCollector& Collector)
{
	// Reports references from every transaction, undone ones included, since redo may still need
	// them.
	for (FTransaction* Transaction : Owner.UndoBuffer)
	{
		Transaction->AddReferencedObjects(Collector);
	}
}

void UTransBuffer::BeginDestroy()
{
	// Reset releases all transactions and roots before the object is torn down.
	Reset(FText::FromString(TEXT("Shutting down")));
	Super::BeginDestroy();
}

FTransaction* UTransBuffer::GetActiveTransaction() const
{
	// While a transaction is being recorded, the newest transaction is the active one.
	return ActiveCount > 0 && UndoBuffer.Num() > 0 ? UndoBuffer.Last() : nullptr;
}

// The map value counts the transactions that record the object, starting at 1 when the buffer
// roots it.
void UTransBuffer::AddRootReference(UObject* Object)
{
	// Recorded objects stay in memory while the buffer may bring them back, also as garbage.
	if (int32* Count = RootedObjects.Find(Object))
	{
		++*Count;
		return;
	}
	if (Object->IsRooted())
	{
		// Rooted by its owner; the buffer neither adds nor removes it.
		RootedObjects.Add(Object, -1);
		return;
	}
	Object->AddToRoot();
	RootedObjects.Add(Object, 1);
}

void UTransBuffer::ReleaseTransaction(FTransaction* Transaction)
{
	// Each recorded object loses one count. At zero the buffer unroots the object and drops its
	// entry.
	for (UObject* Object : Transaction->GetRecordedObjects())
	{
		int32* Count = RootedObjects.Find(Object);
		if (!Count)
		{
			continue;
		}
		if (*Count == -1)
		{
			// Shared sentinel: counted separately below.
			continue;
		}
		if (--*Count == 0)
		{
			Object->RemoveFromRoot();
			RootedObjects.Remove(Object);
		}
	}
	// When called from RemoveTransactionsFrom, the transaction has already been popped from
	// UndoBuffer, so the scan below no longer finds its objects.
	delete Transaction;
	// Sentinel entries of objects no transaction records any more.
	TArray<UObject*> Stale;
	for (const TPair<UObject*, int32>& Pair : RootedObjects)
	{
		if (Pair.Value == -1 && !IsObjectInTransactionBuffer(Pair.Key))
		{
			Stale.Add(Pair.Key);
		}
	}
	for (UObject* Object : Stale)
	{
		RootedObjects.Remove(Object);
	}
}

void UTransBuffer::RemoveTransactionsFrom(int32 Index)
{
	// Pops transactions from the end down to Index. An Index at or past the end removes nothing.
	while (UndoBuffer.Num() > Index)
	{
		FTransaction* Transaction = UndoBuffer.Pop();
		ReleaseTransaction(Transaction);
	}
}

int32 UTransBuffer::Begin(const TCHAR* SessionContext, const FText& Description)
{
	// Nested Begin calls join the outermost transaction and return its index. Example: with 5
	// transactions and 2 undone, indices 3 and 4 are removed and the new transaction takes index
	// 3.
	if (ActiveCount++ == 0)
	{
		// A new step discards the steps that were undone.
		RemoveTransactionsFrom(UndoBuffer.Num() - UndoCount);
		UndoCount = 0;
		UndoBuffer.Add(new FTransaction(SessionContext, Description, nullptr));
	}
	return UndoBuffer.Num() - 1;
}

int32 UTransBuffer::End()
{
	// An End with no open transaction does nothing and returns 0. Otherwise the call returns the
	// remaining nesting depth.
	if (ActiveCount <= 0)
	{
		return 0;
	}
	if (--ActiveCount == 0)
	{
		// A step that changed nothing is not kept.
		if (UndoBuffer.Num() > 0 && UndoBuffer.Last()->IsTransient())
		{
			RemoveTransactionsFrom(UndoBuffer.Num() - 1);
		}
	}
	return ActiveCount;
}

void UTransBuffer::Cancel(int32 StartIndex)
{
	if (ActiveCount <= 0)
	{
		return;
	}
	// Drops every nesting level at once and deletes the newest transaction without applying it, so
	// objects keep their current values.
	ActiveCount = 0;
	RemoveTransactionsFrom(UndoBuffer.Num() - 1);
}

void UTransBuffer::Reset(const FText& Reason)
{
	if (ActiveCount > 0)
	{
		UE_LOG(LogEditorTransaction, Warning, TEXT("Resetting the undo buffer while a transaction is active (%s)"), *Reason.ToString());
	}
	ActiveCount = 0;
	UndoCount = 0;
	RemoveTransactionsFrom(0);
	// After all transactions are gone, objects still holding a positive count are unrooted.
	// Entries of -1 stay rooted.
	for (const TPair<UObject*, int32>& Pair : RootedObjects)
	{
		if (Pair.Value > 0)
		{
			Pair.Key->RemoveFromRoot();
		}
	}
	RootedObjects.Empty();
}

bool UTransBuffer::CanUndo(FText* Text)
{
	if (ActiveCount > 0)
	{
		if (Text)
		{
			*Text = FText::FromString(TEXT("A transaction is being recorded"));
		}
		return false;
	}
	// Equal counts mean every transaction is undone, or the buffer is empty.
	if (UndoBuffer.Num() == UndoCount)
	{
		if (Text)
		{
			*Text = FText::FromString(TEXT("Nothing to undo"));
		}
		return false;
	}
	return true;
}

bool UTransBuffer::CanRedo(FText* Text)
{
	if (ActiveCount > 0)
	{
		if (Text)
		{
			*Text = FText::FromString(TEXT("A transaction is being recorded"));
		}
		return false;
	}
	if (UndoCount == 0)
	{
		if (Text)
		{
			*Text = FText::FromString(TEXT("Nothing to redo"));
		}
		return false;
	}
	return true;
}

bool UTransBuffer::Undo(bool bCanRedo)
{
	FText Reason;
	if (!CanUndo(&Reason))
	{
		UE_LOG(LogEditorTransaction, Log, TEXT("Cannot undo: %s"), *Reason.ToString());
		return false;
	}
	// Undo walks back from the newest transaction not yet undone. With 5 transactions and
	// UndoCount 0 it applies index 4, leaving UndoCount at 1.
	FTransaction* Transaction = UndoBuffer[UndoBuffer.Num() - 1 - UndoCount];
	++UndoCount;
	UE_LOG(LogEditorTransaction, Log, TEXT("Undo %s"), *Transaction->GetTitle().ToString());
	Transaction->Apply();
	// The context is copied first because the next step may delete this transaction.
	const FTransactionContext Context = Transaction->GetContext();
	if (!bCanRedo)
	{
		// Without redo, the undone transactions, this one included, are deleted.
		RemoveTransactionsFrom(UndoBuffer.Num() - UndoCount);
		UndoCount = 0;
	}
	UndoEvent.Broadcast(Context, true);
	return true;
}

bool UTransBuffer::Redo()
{
	FText Reason;
	if (!CanRedo(&Reason))
	{
		UE_LOG(LogEditorTransaction, Log, TEXT("Cannot redo: %s"), *Reason.ToString());
		return false;
	}
	// Redo applies the oldest undone transaction. With 5 transactions and UndoCount 1 that is
	// index 4 again, and Apply swaps its values back.
	FTransaction* Transaction = UndoBuffer[UndoBuffer.Num() - UndoCount];
	--UndoCount;
	UE_LOG(LogEditorTransaction, Log, TEXT("Redo %s"), *Transaction->GetTitle().ToString());
	Transaction->Apply();
	RedoEvent.Broadcast(Transaction->GetContext(), false);
	return true;
}

const FTransaction* UTransBuffer::GetTransaction(int32 QueueIndex) const
{
	return UndoBuffer.IsValidIndex(QueueIndex) ? UndoBuffer[QueueIndex] : nullptr;
}

FTransactionContext UTransBuffer::GetUndoContext(bool bCheckWhetherUndoPossible)
{
	if (bCheckWhetherUndoPossible && !CanUndo())
	{
		return FTransactionContext();
	}
	// Without the check, the index is -1 once every transaction is undone, and an empty context is
	// still returned.
	const int32 Index = UndoBuffer.Num() - 1 - UndoCount;
	return UndoBuffer.IsValidIndex(Index) ? UndoBuffer[Index]->GetContext() : FTransactionContext();
}

FTransactionContext UTransBuffer::GetRedoContext()
{
	if (!CanRedo())
	{
		return FTransactionContext();
	}
	return UndoBuffer[UndoBuffer.Num() - UndoCount]->GetContext();
}

void UTransBuffer::SetPrimaryUndoObject(UObject* Object)
{
}

bool UTransBuffer::IsObjectInTransactionBuffer(const UObject* Object) const
{
	// Searches every transaction, undone ones too.
	for (const FTransaction* Transaction : UndoBuffer)
	{
		if (Transaction->ContainsObject(Object))
		{
			return true;
		}
	}
	return false;
}

bool UTransBuffer::SaveObject(UObject* Object)
{
	FTransaction* Transaction = GetActiveTransaction();
	// Only objects with RF_Transactional are recorded, and only while a transaction is open. An
	// object already recorded returns true without a new snapshot or an extra root count.
	if (!Transaction || !Object || !Object->HasAnyFlags(RF_Transactional))
	{
		return false;
	}
	if (!Transaction->ContainsObject(Object))
	{
		Transaction->SaveObject(Object);
		AddRootReference(Object);
	}
	return true;
}

void UTransBuffer::NoteObjectCreated(UObject* Object)
{
	FTransaction* Transaction = GetActiveTransaction();
	if (!Transaction || !Object || !Object->HasAnyFlags(RF_Transactional))
	{
		return;
	}
	const bool bRecorded = Transaction->ContainsObject(Object);
	Transaction->NoteCreated(Object);
	// Rooting only when the object is newly recorded keeps one count per transaction that records
	// it.
	if (!bRecorded)
	{
		AddRootReference(Object);
	}
}
