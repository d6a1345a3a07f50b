// TStrongObjectPtr: an owning reference that keeps an object alive across garbage collections.
#pragma once

#include "CoreMinimal.h"
#include "UObject/GCObject.h"

#include <memory>

namespace UE::CoreUObject::Private
{
	/** Reports one object to the garbage collector. */
	class COREUOBJECT_API FStrongObjectReferencer final : public FGCObject
	{
	public:
		explicit FStrongObjectReferencer(UObject* InObject) : Object(InObject) {}
		virtual void AddReferencedObjects(FReferenceCollector& Collector) override;
		virtual FString GetReferencerName() const override { return TEXT("TStrongObjectPtr"); }
		UObject* Object = nullptr;
	};
}

template <typename ObjectType>
class TStrongObjectPtr
{
public:
	TStrongObjectPtr() = default;
	TStrongObjectPtr(std::nullptr_t) {}
	explicit TStrongObjectPtr(ObjectType* InObject) { Reset(InObject); }
	TStrongObjectPtr(const TStrongObjectPtr& Other) { Reset(Other.Get()); }
	TStrongObjectPtr(TStrongObjectPtr&& Other) noexcept = default;
	template <typename U>
	TStrongObjectPtr(const TStrongObjectPtr<U>& Other) { Reset(Other.Get()); }

	TStrongObjectPtr& operator=(const TStrongObjectPtr& Other)
	{
		if (this != &Other)
		{
			Reset(Other.Get());
		}
		return *this;
	}
	TStrongObjectPtr& operator=(TStrongObjectPtr&& Other) noexcept = default;

	ObjectType* Get() const { return Referencer ? static_cast<ObjectType*>(Referencer->Object) : nullptr; }
	ObjectType& operator*() const { return *Get(); }
	ObjectType* operator->() const { return Get(); }
	bool IsValid() const { return Get() != nullptr; }
	explicit operator bool() const { return IsValid(); }

	void Reset(ObjectType* NewObject = nullptr)
	{
		if (NewObject)
		{
			if (Referencer)
			{
				Referencer->Object = NewObject;
			}
			else
			{
				Referencer = std::make_unique<UE::CoreUObject::Private::FStrongObjectReferencer>(NewObject);
			}
		}
		else
		{
			Referencer.reset();
		}
	}

	bool operator==(const TStrongObjectPtr& Other) const { return Get() == Other.Get(); }
	friend uint32 GetTypeHash(const TStrongObjectPtr& Ptr) { return GetTypeHash(static_cast<const void*>(Ptr.Get())); }

private:
	std::unique_ptr<UE::CoreUObject::Private::FStrongObjectReferencer> Referencer;
};
