// The global object array (slots with serial numbers for weak references), the name hash and UObjectBase.
#include "ObjectArrayPrivate.h"

#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/WeakObjectHandle.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

#include <unordered_map>

DEFINE_LOG_CATEGORY(LogUObjectGlobals);
DEFINE_LOG_CATEGORY(LogGarbage);
DEFINE_LOG_CATEGORY(LogClass);
DEFINE_LOG_CATEGORY(LogProperty);
DEFINE_LOG_CATEGORY(LogObj);

namespace UE::CoreUObject::Private
{
	namespace
	{
		struct FHashKey
		{
			const UObject* Outer;
			uint32 Name;
			bool operator==(const FHashKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
		};

		struct FHashKeyHasher
		{
			size_t operator()(const FHashKey& Key) const
			{
				return std::hash<const void*>()(Key.Outer) ^ (static_cast<size_t>(Key.Name) * 0x9E3779B97F4A7C15ull);
			}
		};

		// Everything lives on the heap and is never freed: objects may be looked up until the process ends.
		struct FObjectState
		{
			std::recursive_mutex Mutex;
			std::vector<FObjectItem> Items;
			std::vector<int32> FreeSlots;
			int32 NextSerialNumber = 1;
			std::unordered_map<FHashKey, UObject*, FHashKeyHasher> Hash;
			std::unordered_map<uint32, std::vector<UObject*>> ByName;
		};

		FObjectState& State()
		{
			static FObjectState* Instance = new FObjectState();
			return *Instance;
		}

		thread_local std::vector<FObjectInitializer*> InitializerStack;

		void AddToHash(UObject* Object, const UObject* Outer, FName Name)
		{
			FObjectState& S = State();
			S.Hash[FHashKey{ Outer, Name.GetComparisonIndex() }] = Object;
			S.ByName[Name.GetComparisonIndex()].push_back(Object);
		}

		void RemoveFromHash(UObject* Object, const UObject* Outer, FName Name)
		{
			FObjectState& S = State();
			auto It = S.Hash.find(FHashKey{ Outer, Name.GetComparisonIndex() });
			if (It != S.Hash.end() && It->second == Object)
			{
				S.Hash.erase(It);
			}
			auto ByNameIt = S.ByName.find(Name.GetComparisonIndex());
			if (ByNameIt != S.ByName.end())
			{
				std::vector<UObject*>& List = ByNameIt->second;
				for (size_t Index = 0; Index < List.size(); ++Index)
				{
					if (List[Index] == Object)
					{
						List.erase(List.begin() + static_cast<ptrdiff_t>(Index));
						break;
					}
				}
				if (List.empty())
				{
					S.ByName.erase(ByNameIt);
				}
			}
		}

		FWeakObjectHandle MakeHandle(const UObject* Object)
		{
			FWeakObjectHandle Handle;
			std::lock_guard Lock(GetObjectMutex());
			if (FObjectItem* Item = FindItem(Object))
			{
				Handle.ObjectIndex = FObjectBaseAccess::GetIndex(Object);
				Handle.SerialNumber = Item->SerialNumber;
			}
			return Handle;
		}

		UObject* ResolveHandle(const FWeakObjectHandle& Handle)
		{
			std::lock_guard Lock(GetObjectMutex());
			std::vector<FObjectItem>& Items = State().Items;
			if (Handle.ObjectIndex < 0 || Handle.ObjectIndex >= static_cast<int32>(Items.size()))
			{
				return nullptr;
			}
			const FObjectItem& Item = Items[Handle.ObjectIndex];
			if (!Item.Object || Item.SerialNumber != Handle.SerialNumber ||
				(Item.Flags & (EInternalObjectFlags::Unreachable | EInternalObjectFlags::Garbage)) != EInternalObjectFlags::None)
			{
				return nullptr;
			}
			return Item.Object;
		}

		// Weak delegate bindings (BindUObject, BindDynamic) resolve through these hooks of Core.
		struct FInstallWeakObjectHooks
		{
			FInstallWeakObjectHooks()
			{
				GMakeWeakObjectHandle = &MakeHandle;
				GResolveWeakObjectHandle = &ResolveHandle;
			}
		} GInstallWeakObjectHooks;
	}

	// UObject is UObjectBase's only direct subclass and derives from nothing else, so both share one address. The
	// object array also holds objects whose UObject part is still being constructed, hence no static_cast.
	UObject* AsObject(UObjectBase* Object)
	{
		return reinterpret_cast<UObject*>(Object);
	}

	std::recursive_mutex& GetObjectMutex()
	{
		return State().Mutex;
	}

	std::vector<FObjectItem>& GetObjectItems()
	{
		return State().Items;
	}

	FObjectItem* FindItem(const UObjectBase* Object)
	{
		if (!Object)
		{
			return nullptr;
		}
		std::vector<FObjectItem>& Items = State().Items;
		const int32 Index = FObjectBaseAccess::GetIndex(Object);
		if (Index < 0 || Index >= static_cast<int32>(Items.size()) || Items[Index].Object != Object)
		{
			return nullptr;
		}
		return &Items[Index];
	}

	void RegisterObject(UObjectBase* Object)
	{
		std::lock_guard Lock(GetObjectMutex());
		FObjectState& S = State();
		int32 Index;
		if (!S.FreeSlots.empty())
		{
			Index = S.FreeSlots.back();
			S.FreeSlots.pop_back();
		}
		else
		{
			Index = static_cast<int32>(S.Items.size());
			S.Items.emplace_back();
		}
		FObjectItem& Item = S.Items[Index];
		Item.Object = AsObject(Object);
		Item.SerialNumber = S.NextSerialNumber++;
		Item.Flags = EInternalObjectFlags::None;
		FObjectBaseAccess::SetIndex(Object, Index);
		AddToHash(AsObject(Object), FObjectBaseAccess::GetOuter(Object), FObjectBaseAccess::GetName(Object));
	}

	void UnregisterObject(UObjectBase* Object)
	{
		std::lock_guard Lock(GetObjectMutex());
		FObjectItem* Item = FindItem(Object);
		if (!Item)
		{
			return;
		}
		RemoveFromHash(AsObject(Object), FObjectBaseAccess::GetOuter(Object), FObjectBaseAccess::GetName(Object));
		const int32 Index = FObjectBaseAccess::GetIndex(Object);
		Item->Object = nullptr;
		Item->SerialNumber = 0;
		Item->Flags = EInternalObjectFlags::None;
		State().FreeSlots.push_back(Index);
		FObjectBaseAccess::SetIndex(Object, -1);
	}

	UObject* FindObjectInHash(const UObject* Outer, FName Name)
	{
		std::lock_guard Lock(GetObjectMutex());
		FObjectState& S = State();
		auto It = S.Hash.find(FHashKey{ Outer, Name.GetComparisonIndex() });
		return It != S.Hash.end() ? It->second : nullptr;
	}

	void FindObjectsByName(FName Name, TArray<UObject*>& Out)
	{
		std::lock_guard Lock(GetObjectMutex());
		FObjectState& S = State();
		auto It = S.ByName.find(Name.GetComparisonIndex());
		if (It != S.ByName.end())
		{
			for (UObject* Object : It->second)
			{
				Out.Add(Object);
			}
		}
	}

	void FObjectBaseAccess::Rename(UObjectBase* Object, FName NewName, UObject* NewOuter)
	{
		std::lock_guard Lock(GetObjectMutex());
		const bool bRegistered = FindItem(Object) != nullptr;
		if (bRegistered)
		{
			RemoveFromHash(AsObject(Object), Object->OuterPrivate, Object->NamePrivate);
		}
		Object->NamePrivate = NewName;
		Object->OuterPrivate = NewOuter;
		if (bRegistered)
		{
			AddToHash(AsObject(Object), NewOuter, NewName);
		}
	}

	void FObjectBaseAccess::InitFromInitializer(UObjectBase* Object, const FObjectInitializer& Initializer)
	{
		Object->ClassPrivate = Initializer.GetClass();
		Object->NamePrivate = Initializer.GetNameForConstruction();
		Object->OuterPrivate = Initializer.GetOuterForConstruction();
		Object->ObjectFlags = Initializer.GetFlagsForConstruction();
	}

	FObjectInitializer* GetCurrentInitializer()
	{
		return InitializerStack.empty() ? nullptr : InitializerStack.back();
	}

	void PushInitializer(FObjectInitializer* Initializer)
	{
		InitializerStack.push_back(Initializer);
	}

	void PopInitializer(FObjectInitializer* Initializer)
	{
		if (!InitializerStack.empty() && InitializerStack.back() == Initializer)
		{
			InitializerStack.pop_back();
		}
	}

	int32 GetObjectArrayNum()
	{
		std::lock_guard Lock(GetObjectMutex());
		return static_cast<int32>(State().Items.size());
	}

	UObject* GetObjectAt(int32 Index, bool bIncludeGarbage)
	{
		std::lock_guard Lock(GetObjectMutex());
		std::vector<FObjectItem>& Items = State().Items;
		if (Index < 0 || Index >= static_cast<int32>(Items.size()))
		{
			return nullptr;
		}
		const FObjectItem& Item = Items[Index];
		if (!Item.Object || (Item.Flags & (EInternalObjectFlags::Unreachable | EInternalObjectFlags::PendingConstruction)) != EInternalObjectFlags::None)
		{
			return nullptr;
		}
		if (!bIncludeGarbage && (Item.Flags & EInternalObjectFlags::Garbage) != EInternalObjectFlags::None)
		{
			return nullptr;
		}
		return Item.Object;
	}
}

using namespace UE::CoreUObject::Private;

UObjectBase::UObjectBase()
{
	FObjectInitializer* Initializer = GetCurrentInitializer();
	if (!Initializer || Initializer->GetObj() != static_cast<void*>(this))
	{
		UE_LOG(LogUObjectGlobals, Fatal, TEXT("Objects must be created with NewObject (an object was constructed directly)"));
	}
	FObjectBaseAccess::InitFromInitializer(this, *Initializer);
	RegisterObject(this);
	std::lock_guard Lock(GetObjectMutex());
	if (FObjectItem* Item = FindItem(this))
	{
		Item->Flags |= EInternalObjectFlags::PendingConstruction;
	}
}

UObjectBase::~UObjectBase()
{
	UnregisterObject(this);
}

bool UObjectBase::IsValidLowLevel() const
{
	std::lock_guard Lock(GetObjectMutex());
	return FindItem(this) != nullptr && ClassPrivate != nullptr;
}

bool UObjectBase::IsValidLowLevelFast(bool bRecursive) const
{
	return IsValidLowLevel();
}

// FWeakObjectPtr

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	const FWeakObjectHandle Handle = Object ? GMakeWeakObjectHandle(Object) : FWeakObjectHandle();
	ObjectIndex = Handle.ObjectIndex;
	ObjectSerialNumber = Handle.SerialNumber;
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	if (ObjectIndex < 0)
	{
		return nullptr;
	}
	std::lock_guard Lock(GetObjectMutex());
	std::vector<FObjectItem>& Items = GetObjectItems();
	if (ObjectIndex >= static_cast<int32>(Items.size()))
	{
		return nullptr;
	}
	const FObjectItem& Item = Items[ObjectIndex];
	if (!Item.Object || Item.SerialNumber != ObjectSerialNumber || (Item.Flags & EInternalObjectFlags::Unreachable) != EInternalObjectFlags::None)
	{
		return nullptr;
	}
	if (!bEvenIfPendingKill && (Item.Flags & EInternalObjectFlags::Garbage) != EInternalObjectFlags::None)
	{
		return nullptr;
	}
	return Item.Object;
}

UObject* FWeakObjectPtr::GetEvenIfUnreachable() const
{
	if (ObjectIndex < 0)
	{
		return nullptr;
	}
	std::lock_guard Lock(GetObjectMutex());
	std::vector<FObjectItem>& Items = GetObjectItems();
	if (ObjectIndex >= static_cast<int32>(Items.size()))
	{
		return nullptr;
	}
	const FObjectItem& Item = Items[ObjectIndex];
	return Item.Object && Item.SerialNumber == ObjectSerialNumber ? Item.Object : nullptr;
}

bool FWeakObjectPtr::IsStale(bool bIncludingIfPendingKill, bool bThreadsafeTest) const
{
	if (ObjectIndex < 0)
	{
		return false;
	}
	return Get(!bIncludingIfPendingKill) == nullptr;
}

bool FWeakObjectPtr::operator==(const FWeakObjectPtr& Other) const
{
	if (HasSameIndexAndSerialNumber(Other))
	{
		return true;
	}
	// Stale and null pointers compare equal, as in the engine.
	return !IsValid(true) && !Other.IsValid(true);
}

// Queries over all objects.

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	ForEachObjectOfClass(ClassToLookFor, [&Results](UObject* Object) { Results.Add(Object); }, bIncludeDerivedClasses, ExcludeFlags, ExclusionInternalFlags);
}

void ForEachObjectOfClass(const UClass* ClassToLookFor, TFunctionRef<void(UObject*)> Operation, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	ProcessNewlyLoadedUObjects();
	TArray<UObject*> Matches;
	{
		std::lock_guard Lock(GetObjectMutex());
		const int32 Num = GetObjectArrayNum();
		for (int32 Index = 0; Index < Num; ++Index)
		{
			UObject* Object = GetObjectAt(Index, false);
			if (!Object || Object->HasAnyFlags(ExcludeFlags))
			{
				continue;
			}
			if (bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor)
			{
				Matches.Add(Object);
			}
		}
	}
	for (UObject* Object : Matches)
	{
		Operation(Object);
	}
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	if (!Outer)
	{
		return;
	}
	std::lock_guard Lock(GetObjectMutex());
	const int32 Num = GetObjectArrayNum();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		UObject* Object = GetObjectAt(Index, false);
		if (!Object || Object == Outer || Object->HasAnyFlags(ExclusionFlags))
		{
			continue;
		}
		if (bIncludeNestedObjects ? Object->IsIn(Outer) : Object->GetOuter() == Outer)
		{
			Results.Add(Object);
		}
	}
}

void ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	TArray<UObject*> Objects;
	GetObjectsWithOuter(Outer, Objects, bIncludeNestedObjects, ExclusionFlags, ExclusionInternalFlags);
	for (UObject* Object : Objects)
	{
		Operation(Object);
	}
}

void GetObjectsWithPackage(const UPackage* Package, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	GetObjectsWithOuter(Package, Results, bIncludeNestedObjects, ExclusionFlags, ExclusionInternalFlags);
}

void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
	TArray<UObject*> Classes;
	GetObjectsOfClass(UClass::StaticClass(), Classes, true, RF_NoFlags);
	for (UObject* Object : Classes)
	{
		UClass* Class = static_cast<UClass*>(Object);
		if (Class == ClassToLookFor)
		{
			continue;
		}
		if (bRecursive ? Class->IsChildOf(ClassToLookFor) : Class->GetSuperClass() == ClassToLookFor)
		{
			Results.Add(Class);
		}
	}
}
