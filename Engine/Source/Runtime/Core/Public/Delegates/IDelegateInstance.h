// FDelegateHandle and IDelegateInstance, the type-independent part of a delegate binding.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class UObject;

// Identifies one binding; a default handle is invalid and every new binding gets a fresh id.
class FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	FDelegateHandle()
		: ID(0)
	{
	}

	explicit FDelegateHandle(EGenerateNewHandleType)
		: ID(GenerateNewID())
	{
	}

	bool IsValid() const
	{
		return ID != 0;
	}

	void Reset()
	{
		ID = 0;
	}

	bool operator==(const FDelegateHandle& Rhs) const
	{
		return ID == Rhs.ID;
	}

	bool operator!=(const FDelegateHandle& Rhs) const
	{
		return ID != Rhs.ID;
	}

	friend uint32 GetTypeHash(const FDelegateHandle& Key)
	{
		return GetTypeHash(Key.ID);
	}

private:
	static CORE_API uint64 GenerateNewID();

	uint64 ID;
};

// One bound function or callable, whatever its signature.
class IDelegateInstance
{
public:
	virtual ~IDelegateInstance() = default;

	// The bound UObject, or null when the binding is not to a UObject (or the object is gone).
	virtual UObject* GetUObject() const = 0;

	// The bound object of any kind (UObject, shared or raw), or null.
	virtual const void* GetObjectForTimerManager() const = 0;

	virtual bool HasSameObject(const void* InUserObject) const = 0;

	// False once a weakly bound object is gone.
	virtual bool IsSafeToExecute() const = 0;

	// True when the binding can never run again and may be dropped from an invocation list.
	virtual bool IsCompactable() const
	{
		return !IsSafeToExecute();
	}

	virtual FDelegateHandle GetHandle() const = 0;
};
