// FScopedTransaction: an editor transaction that lasts as long as the object (one undoable step).
#pragma once

#include "CoreMinimal.h"

class UObject;

class UNREALED_API FScopedTransaction
{
public:
	FScopedTransaction(const FText& SessionName, const bool bShouldActuallyTransact = true);
	FScopedTransaction(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject, const bool bShouldActuallyTransact = true);
	~FScopedTransaction();
	FScopedTransaction(const FScopedTransaction&) = delete;
	FScopedTransaction& operator=(const FScopedTransaction&) = delete;

	/** Drops the transaction (its changes stay, without an undo step). */
	void Cancel();
	/** True while the transaction is open. */
	bool IsOutstanding() const { return Index != -1; }

private:
	void Construct(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject, const bool bShouldActuallyTransact);

	int32 Index = -1;
};
