// UTransactor, FTransaction and FTransactionContext: the editor's undo history of recorded object states.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Transactor.generated.h"

class FProperty;

/** What describes one transaction. */
struct FTransactionContext
{
	FTransactionContext() = default;
	FTransactionContext(const FGuid& InTransactionId, const FText& InTitle, const FString& InContext, UObject* InPrimaryObject)
		: TransactionId(InTransactionId), OperationId(InTransactionId), Title(InTitle), Context(InContext), PrimaryObject(InPrimaryObject)
	{
	}
	bool IsValid() const { return TransactionId.IsValid(); }

	FGuid TransactionId;
	FGuid OperationId;
	FText Title;
	FString Context;
	UObject* PrimaryObject = nullptr;
};

/**
 * One undoable step: for each object changed during it, the object's state from before (its transactional
 * properties and whether it existed). Undo and redo swap the recorded and the current states.
 */
class UNREALED_API FTransaction
{
public:
	FTransaction(const TCHAR* InContext, const FText& InTitle, UObject* InPrimaryObject);
	~FTransaction();
	FTransaction(const FTransaction&) = delete;
	FTransaction& operator=(const FTransaction&) = delete;

	FTransactionContext GetContext() const { return FTransactionContext(Id, Title, Context, PrimaryObject); }
	const FText& GetTitle() const { return Title; }
	UObject* GetPrimaryObject() const { return PrimaryObject; }
	int32 GetRecordCount() const { return Records.Num(); }
	bool ContainsObject(const UObject* Object) const;
	/** A transaction that recorded nothing. */
	bool IsTransient() const { return Records.Num() == 0; }
	/** The recorded objects, in recording order. */
	UE_STANDIN_ONLY TArray<UObject*> GetRecordedObjects() const;

	/** Records the object's current state, once per transaction. */
	void SaveObject(UObject* Object);
	/** Records that the object did not exist before this transaction. */
	UE_STANDIN_ONLY void NoteCreated(UObject* Object);
	/** Swaps the recorded and the current states (undo, and again redo). */
	void Apply();
	/** Reports the objects the recorded states refer to, and clears references to objects that are gone. */
	void AddReferencedObjects(FReferenceCollector& Collector);

private:
	struct FPropertyValue
	{
		FProperty* Property = nullptr;
		void* Memory = nullptr;
	};
	struct FObjectRecord
	{
		UObject* Object = nullptr;
		TArray<FPropertyValue> Values;
		bool bGarbage = false;
	};
	FObjectRecord* FindRecord(const UObject* Object);
	void Capture(FObjectRecord& Record);
	static void FreeRecord(FObjectRecord& Record);

	FGuid Id;
	FString Context;
	FText Title;
	UObject* PrimaryObject = nullptr;
	TArray<FObjectRecord*> Records;
	TMap<const UObject*, FObjectRecord*> RecordsByObject;
};

/** The editor's transaction system. */
UCLASS(Abstract, transient)
class UNREALED_API UTransactor : public UObject
{
	GENERATED_BODY()

public:
	UTransactor();

	/** Starts a transaction, or joins the active one; returns the index of the transaction in the queue. */
	virtual int32 Begin(const TCHAR* SessionContext, const FText& Description) { return INDEX_NONE; }
	/** Ends one level of the active transaction; returns how many levels are still open. */
	virtual int32 End() { return 0; }
	/** Drops the active transaction without undoing its changes. */
	virtual void Cancel(int32 StartIndex = 0) {}
	virtual void Reset(const FText& Reason) {}
	virtual bool Undo(bool bCanRedo = true) { return false; }
	virtual bool Redo() { return false; }
	virtual bool CanUndo(FText* Text = nullptr) { return false; }
	virtual bool CanRedo(FText* Text = nullptr) { return false; }
	virtual bool IsActive() { return false; }
	virtual int32 GetQueueLength() const { return 0; }
	virtual int32 GetUndoCount() const { return 0; }
	virtual const FTransaction* GetTransaction(int32 QueueIndex) const { return nullptr; }
	virtual FTransactionContext GetUndoContext(bool bCheckWhetherUndoPossible = true) { return FTransactionContext(); }
	virtual FTransactionContext GetRedoContext() { return FTransactionContext(); }
	virtual void SetPrimaryUndoObject(UObject* Object) {}
	virtual bool IsObjectInTransactionBuffer(const UObject* Object) const { return false; }
	/** Records an object in the active transaction; false when none is active or the object is not transactional. */
	virtual bool SaveObject(UObject* Object) { return false; }
	/** Records a new object in the active transaction, so that undo removes it. */
	UE_STANDIN_ONLY virtual void NoteObjectCreated(UObject* Object) {}
};
