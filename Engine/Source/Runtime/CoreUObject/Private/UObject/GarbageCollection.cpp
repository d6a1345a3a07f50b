// Mark-and-sweep garbage collection over the object array, FGCObject referencers and TStrongObjectPtr.
#include "ObjectArrayPrivate.h"

#include "UObject/GCObject.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/Class.h"

namespace UE::CoreUObject::Private
{
	namespace
	{
		struct FGCObjectRegistry
		{
			std::recursive_mutex Mutex;
			std::vector<FGCObject*> Objects;
		};

		FGCObjectRegistry& Registry()
		{
			static FGCObjectRegistry* Instance = new FGCObjectRegistry();
			return *Instance;
		}

		bool GIsCollecting = false;

		// Marks what it is given and queues it for traversal; references to objects marked as garbage are cleared.
		class FMarkingCollector final : public FReferenceCollector
		{
		public:
			FMarkingCollector(std::vector<uint8>& InReachable, std::vector<int32>& InStack)
				: Reachable(InReachable), Stack(InStack)
			{
			}

			virtual void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) override
			{
				if (!InObject)
				{
					return;
				}
				FObjectItem* Item = FindItem(InObject);
				if (!Item)
				{
					// Not a live object (a stale pointer): nothing to keep alive.
					return;
				}
				const bool bRooted = (Item->Flags & EInternalObjectFlags::RootSet) != EInternalObjectFlags::None;
				if (!bRooted && (Item->Flags & EInternalObjectFlags::Garbage) != EInternalObjectFlags::None)
				{
					InObject = nullptr;
					return;
				}
				Mark(FObjectBaseAccess::GetIndex(InObject));
			}

			void Mark(int32 Index)
			{
				if (Index >= 0 && Index < static_cast<int32>(Reachable.size()) && !Reachable[Index])
				{
					Reachable[Index] = 1;
					Stack.push_back(Index);
				}
			}

		private:
			std::vector<uint8>& Reachable;
			std::vector<int32>& Stack;
		};

		bool IsRootObject(const FObjectItem& Item, EObjectFlags KeepFlags)
		{
			if ((Item.Flags & EInternalObjectFlags::RootSet) != EInternalObjectFlags::None)
			{
				return true;
			}
			if ((Item.Flags & EInternalObjectFlags::Garbage) != EInternalObjectFlags::None)
			{
				return false;
			}
			// Standalone assets, class default objects and the reflection objects of compiled-in types stay.
			return Item.Object->HasAnyFlags(KeepFlags | RF_Standalone | RF_ClassDefaultObject | RF_MarkAsNative);
		}
	}
}

using namespace UE::CoreUObject::Private;

FGCObject::FGCObject()
{
	std::lock_guard Lock(Registry().Mutex);
	Registry().Objects.push_back(this);
}

FGCObject::FGCObject(const FGCObject& Other)
	: FGCObject()
{
}

FGCObject::~FGCObject()
{
	std::lock_guard Lock(Registry().Mutex);
	std::vector<FGCObject*>& Objects = Registry().Objects;
	for (size_t Index = 0; Index < Objects.size(); ++Index)
	{
		if (Objects[Index] == this)
		{
			Objects.erase(Objects.begin() + static_cast<ptrdiff_t>(Index));
			break;
		}
	}
}

void UE::CoreUObject::Private::FStrongObjectReferencer::AddReferencedObjects(FReferenceCollector& Collector)
{
	Collector.AddReferencedObject(Object);
}

bool IsGarbageCollecting()
{
	return GIsCollecting;
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	ProcessNewlyLoadedUObjects();
	if (GIsCollecting)
	{
		return;
	}
	GIsCollecting = true;

	std::vector<UObject*> Unreachable;
	{
		std::lock_guard Lock(GetObjectMutex());
		std::vector<FObjectItem>& Items = GetObjectItems();
		std::vector<uint8> Reachable(Items.size(), 0);
		std::vector<int32> Stack;
		FMarkingCollector Collector(Reachable, Stack);

		for (size_t Index = 0; Index < Items.size(); ++Index)
		{
			if (Items[Index].Object && IsRootObject(Items[Index], KeepFlags))
			{
				Collector.Mark(static_cast<int32>(Index));
			}
		}
		{
			std::lock_guard RegistryLock(Registry().Mutex);
			const std::vector<FGCObject*> Referencers = Registry().Objects;
			for (FGCObject* Referencer : Referencers)
			{
				Referencer->AddReferencedObjects(Collector);
			}
		}

		// Everything reachable from the roots: outers, classes, reflected references and each class's own report.
		TArray<FProperty*> Properties;
		while (!Stack.empty())
		{
			const int32 Index = Stack.back();
			Stack.pop_back();
			UObject* Object = Items[Index].Object;
			if (!Object)
			{
				continue;
			}
			if (UObject* Outer = Object->GetOuter())
			{
				Collector.AddReferencedObject(Outer, Object);
			}
			UClass* Class = Object->GetClass();
			if (!Class)
			{
				continue;
			}
			UObject* ClassObject = Class;
			Collector.AddReferencedObject(ClassObject, Object);
			Properties.Reset();
			CollectProperties(Class, true, Properties);
			for (FProperty* Property : Properties)
			{
				if (Property->ContainsObjectReference())
				{
					Property->AddReferencedObjects(Property->ContainerPtrToValuePtr<void>(Object), Collector, Object);
				}
			}
			if (Class->ClassAddReferencedObjects)
			{
				Class->ClassAddReferencedObjects(Object, Collector);
			}
		}

		for (size_t Index = 0; Index < Items.size(); ++Index)
		{
			if (Items[Index].Object && !Reachable[Index])
			{
				Items[Index].Flags |= EInternalObjectFlags::Unreachable;
				Unreachable.push_back(Items[Index].Object);
			}
		}
	}

	if (!Unreachable.empty())
	{
		UE_LOG(LogGarbage, Verbose, TEXT("Collecting %d unreachable objects"), static_cast<int32>(Unreachable.size()));
	}
	for (UObject* Object : Unreachable)
	{
		Object->ConditionalBeginDestroy();
	}
	for (UObject* Object : Unreachable)
	{
		Object->ConditionalFinishDestroy();
	}
	// Unregister all first, so that no destructor finds a half-destroyed object by name or weak pointer.
	for (UObject* Object : Unreachable)
	{
		UnregisterObject(Object);
	}
	for (UObject* Object : Unreachable)
	{
		DeleteObjectMemory(Object);
	}
	GIsCollecting = false;
}

namespace UE::CoreUObject::Private
{
	namespace
	{
		class FReplacingCollector final : public FReferenceCollector
		{
		public:
			explicit FReplacingCollector(const TMap<UObject*, UObject*>& InReplacements) : Replacements(InReplacements) {}

			virtual void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) override
			{
				if (UObject* const* Replacement = InObject ? Replacements.Find(InObject) : nullptr)
				{
					InObject = *Replacement;
				}
			}

		private:
			const TMap<UObject*, UObject*>& Replacements;
		};
	}

	void ReplaceObjectReferences(const TMap<UObject*, UObject*>& Replacements)
	{
		if (Replacements.IsEmpty())
		{
			return;
		}
		FReplacingCollector Collector(Replacements);
		std::vector<UObject*> Objects;
		{
			std::lock_guard Lock(GetObjectMutex());
			for (const FObjectItem& Item : GetObjectItems())
			{
				if (Item.Object && !Replacements.Contains(Item.Object))
				{
					Objects.push_back(Item.Object);
				}
			}
		}
		TArray<FProperty*> Properties;
		for (UObject* Object : Objects)
		{
			UClass* Class = Object->GetClass();
			if (!Class)
			{
				continue;
			}
			Properties.Reset();
			CollectProperties(Class, true, Properties);
			for (FProperty* Property : Properties)
			{
				if (Property->ContainsObjectReference())
				{
					Property->AddReferencedObjects(Property->ContainerPtrToValuePtr<void>(Object), Collector, Object);
				}
			}
			if (Class->ClassAddReferencedObjects)
			{
				Class->ClassAddReferencedObjects(Object, Collector);
			}
		}
		std::lock_guard RegistryLock(Registry().Mutex);
		const std::vector<FGCObject*> Referencers = Registry().Objects;
		for (FGCObject* Referencer : Referencers)
		{
			Referencer->AddReferencedObjects(Collector);
		}
	}
}
